// Xerces-C SAX2: parse from memory, see elements, attributes and text, and the
// location of a malformed document.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace xercesc;

namespace {

// transcode allocates the narrow string in the local code page, so it is copied and then handed
// back through XMLString::release.
std::string Narrow(const XMLCh* s) {
  char* c = XMLString::transcode(s);
  std::string r(c);
  XMLString::release(&c);
  return r;
}

// Serves as content handler and error handler at once. End tags are not overridden, so they leave
// nothing in the log.
struct Recorder : DefaultHandler {
  std::string log;
  int errorLine = 0;
  void startElement(const XMLCh*, const XMLCh* localname, const XMLCh*, const Attributes& attrs) override {
    log += "<" + Narrow(localname);
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
      log += " " + Narrow(attrs.getLocalName(i)) + "=" + Narrow(attrs.getValue(i));
    log += ">";
  }
  // The text comes with a length and need not end in a null, so a terminated copy is made for
  // Narrow. Appending also copes with text delivered in several calls.
  void characters(const XMLCh* chars, const XMLSize_t length) override {
    std::u16string s(chars, chars + length);
    XMLCh* copy = XMLString::replicate(s.c_str());
    log += Narrow(copy);
    XMLString::release(&copy);
  }
  // Recording without throwing lets parse return to the test; 0 means no fatal error.
  void fatalError(const SAXParseException& e) override { errorLine = (int)e.getLineNumber(); }
};

struct XercesSmoke : ::testing::Test {
  // Xerces must be initialized before any other call and terminated after the last one.
  static void SetUpTestSuite() { XMLPlatformUtils::Initialize(); }
  static void TearDownTestSuite() { XMLPlatformUtils::Terminate(); }

  void Parse(const std::string& xml, Recorder& handler) {
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    // The source reads the caller's bytes in place, so xml has to outlive the parse.
    MemBufInputSource src(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "smoke");
    reader->parse(src);
  }
};

TEST_F(XercesSmoke, ReportsElementsAttributesAndText) {
  Recorder r;
  Parse("<?xml version=\"1.0\" encoding=\"utf-8\"?><SKIN><KNOB id=\"gain\">x</KNOB></SKIN>", r);
  EXPECT_EQ(r.errorLine, 0);
  EXPECT_EQ(r.log, "<SKIN><KNOB id=gain>x");
}

TEST_F(XercesSmoke, ReadsIso88591Input) {
  Recorder r;
  Parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A b=\"\xe9\"/>", r);
  EXPECT_EQ(r.errorLine, 0);
  // The comparison stops before the value, whose narrow form depends on the local code page.
  EXPECT_EQ(r.log.substr(0, 5), "<A b=");
}

TEST_F(XercesSmoke, MalformedDocumentGivesItsLine) {
  Recorder r;
  Parse("<A>\n<B>\n</A>", r);
  EXPECT_EQ(r.errorLine, 3);
}

}  // namespace
