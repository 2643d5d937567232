// TinyXML with its standard-string interface: write a document, read it back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <tinyxml.h>

TEST(TinyXmlSmoke, WritesAndReadsBackWithStdStrings) {
  TiXmlDocument doc;
  // LinkEndChild takes ownership, so the nodes made with new are deleted with the document.
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  auto* root = new TiXmlElement("Preset");
  doc.LinkEndChild(root);
  auto* gain = new TiXmlElement("gain");
  gain->LinkEndChild(new TiXmlText("  -6.5 dB"));
  root->LinkEndChild(gain);

  std::ostringstream out;
  // Streaming prints without indentation or line breaks, which is why the elements can be searched
  // for as one run.
  out << doc;
  std::string text = out.str();
  EXPECT_NE(text.find("<Preset><gain>  -6.5 dB</gain></Preset>"), std::string::npos) << text;

  // A static setting shared by every document; left on, parsing would drop the two leading spaces.
  TiXmlBase::SetCondenseWhiteSpace(false);
  TiXmlDocument back;
  std::istringstream in(text);
  in >> back;
  ASSERT_FALSE(back.Error()) << back.ErrorDesc();
  const TiXmlElement* g = back.RootElement()->FirstChildElement("gain");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(std::string(g->GetText()), "  -6.5 dB");
}

TEST(TinyXmlSmoke, ReportsMalformedInput) {
  TiXmlDocument doc;
  // b is still open when a closes.
  doc.Parse("<a><b></a>");
  EXPECT_TRUE(doc.Error());
}
