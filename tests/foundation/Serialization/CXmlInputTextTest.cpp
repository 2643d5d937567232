/*
 * Checks the guard in front of TinyXML: input that ends in the middle of a UTF-8 character or
 * nests too deeply must be refused by CXmlDataObject, from memory as well as from a file. The
 * probes EndsInsideSequence and MeasureDepth are also called directly, and a random test compares
 * the measured depth with the tree that TinyXML builds from the same prepared text. The helpers
 * make the inputs: nested documents, blocks without a terminator and files in a temporary folder.
 */
#include "Serialization/CXmlInputText.h"

#include "Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vexa::Serialization;

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

class TempFolder {
 public:
  TempFolder() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_path = std::filesystem::temp_directory_path() / ("vexa-input-" + std::to_string(stamp));
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    // Errors are swallowed here, as a destructor that throws would end the test process.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  // The stream closes on return, so the file is complete before the caller opens it. Returning the
  // path lets a test write and load in one expression.
  std::string Write(const char* name, const std::string& bytes) const {
    const std::string path = (m_path / name).string();
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
  }

 private:
  std::filesystem::path m_path;
};

// Depth 2 gives two start tags, the inner text and two end tags, so inner sits one level below the
// deepest element.
std::string Nested(int depth, const std::string& inner = "") {
  std::string text = kDeclaration;
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += inner;
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

// The text in a heap block of exactly its size, no terminator: a reader that
// looks one byte further is caught by the address sanitizer.
bool FromExactBlock(CXmlDataObject& xml, const std::string& text) {
  std::unique_ptr<char[]> block(new char[text.size()]);
  std::copy(text.begin(), text.end(), block.get());
  return xml.FromText(block.get(), static_cast<int>(text.size()));
}

// Counts levels of elements below the node, without the node itself: a document with one root that
// has one child element gives 2. Text and comments add nothing. It recurses once for a level, so
// it suits the small random documents but not the very deep ones.
int TreeDepth(const TiXmlNode* node) {
  int deepest = 0;
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
    if (child->ToElement()) deepest = std::max(deepest, 1 + TreeDepth(child));
  }
  return deepest;
}

// ---------------------------------------------------------------------------

TEST(CXmlInputTextTest, TextCutInsideAUtf8SequenceIsRefusedWithoutReadingPastIt) {
  // The texts end with a lead byte that still lacks some of its followers: E2 needs two more
  // bytes, F0 and F2 need three. The first one passes its length, so its size does not depend on a
  // terminator.
  const std::string cases[] = {
      std::string("\x3c\x3f\x78\x6d\x6c\x20\x01\x3e\x3c\x74\x3e\xff\xf2", 13),
      std::string(kDeclaration) + "<Preset><progName>\xE2",
      std::string(kDeclaration) + "<Preset><progName>\xE2\x82",
      std::string(kDeclaration) + "<Preset><progName>\xF0\x9F\x8E",
      std::string(kDeclaration) + "<Preset><progName>\xF0\x9F",
  };
  TempFolder temp;
  for (const std::string& text : cases) {
    CXmlDataObject xml("Preset");
    EXPECT_FALSE(FromExactBlock(xml, text)) << text;
    EXPECT_FALSE(xml.HasValue("progName"));
    CXmlDataObject fromFile("Preset");
    EXPECT_FALSE(fromFile.LoadFile(temp.Write("cut.preset", text).c_str())) << text;
  }
  // The given length excludes the terminator, so the probe has to decide from the counted bytes
  // alone. After E2 82 one byte is missing; with AC added the character is complete.
  EXPECT_TRUE(CXmlInputText::EndsInsideSequence("ab\xE2\x82", 4));
  EXPECT_TRUE(CXmlInputText::EndsInsideSequence("\xF4", 1));
  EXPECT_FALSE(CXmlInputText::EndsInsideSequence("ab\xE2\x82\xAC", 5));
  // Bytes TinyXML takes as single characters end nothing.
  EXPECT_FALSE(CXmlInputText::EndsInsideSequence("ab\xFF", 3));
  EXPECT_FALSE(CXmlInputText::EndsInsideSequence("ab\xC1", 3));
}

TEST(CXmlInputTextTest, CompleteMultiByteTextsStillRead) {
  CXmlDataObject xml("Preset");
  // Uses the same three bytes that the cut cases break off, now complete, so the check cannot
  // simply refuse multi-byte text.
  ASSERT_TRUE(FromExactBlock(xml, std::string(kDeclaration) + "<Preset><euro>\xE2\x82\xAC</euro></Preset>"));
  EXPECT_TRUE(xml.HasValue("euro"));
}

TEST(CXmlInputTextTest, DocumentsNestedDeeperThanTheLimitAreRefusedByEveryLoader) {
  const int limit = CXmlInputText::kMaxDepth;
  const struct {
    // The pair limit and limit + 1 fixes the exact boundary. The huge depths matter because
    // TinyXML parses elements recursively and uses stack for each level, so they have to be
    // refused before it starts.
    int depth;
    bool read;
  } cases[] = {{1, true}, {limit, true}, {limit + 1, false}, {10000, false}, {100000, false}};
  TempFolder temp;
  for (const auto& c : cases) {
    const std::string text = Nested(c.depth);
    CXmlDataObject xml("a");
    EXPECT_EQ(FromExactBlock(xml, text), c.read) << c.depth;
    // The key is looked up below the root, which is itself named a. At depth 1 the document is
    // read but its root has no child, so the result is false there too.
    EXPECT_EQ(xml.HasValue("a"), c.read && c.depth > 1) << c.depth;
    CXmlDataObject fromFile("a");
    EXPECT_EQ(fromFile.LoadFile(temp.Write("deep.xml", text).c_str()), c.read) << c.depth;
  }
}

TEST(CXmlInputTextTest, MarkupThatNestsNothingDoesNotCountAsDepth) {
  // Counted as real elements, these thousand start tags would push the depth far above the
  // expected 4. Inside a comment or a CDATA section they are mere characters.
  std::string hidden;
  for (int i = 0; i < 1000; ++i) hidden += "<a>";
  const std::string inner[] = {
      "<!--" + hidden + "-->",
      "<![CDATA[" + hidden + "]]>",
      "<b c=\"" + std::string(">") + "&lt;a&gt;\"/>",
      "<!DOCTYPE x>",
      "<?pi x?>",
  };
  for (const std::string& text : inner) {
    const std::string document = Nested(3, text);
    CXmlInputText input;
    ASSERT_TRUE(input.SetText(document.c_str(), document.size()));
    EXPECT_TRUE(input.IsParsable()) << text;
    // The three outer elements give 3, and the piece with the element b gives 4, which is
    // therefore the upper bound for all pieces.
    EXPECT_LE(CXmlInputText::MeasureDepth(input.GetText(), 100), 4) << text;
  }
}

// Documents built from pieces that change how TinyXML reads what follows
// (comments, sections, quotes, entities whose ';' lies far ahead, multi-byte
// lead bytes that swallow markup in UTF-8 but not in other encodings): the
// depth the probe tells is at least the depth of what TinyXML built, and the
// same when TinyXML read the document to its end.
TEST(CXmlInputTextTest, ProbeAgreesWithTheParsersTreeDepth) {
  // Start and end tags are listed more than once to be picked more often, so that elements nest
  // and close again often enough.
  const char* pieces[] = {"<a>",
                          "<a>",
                          "<a>",
                          "</a>",
                          "</a>",
                          "<b/>",
                          "<!--",
                          "-->",
                          "<![CDATA[",
                          "]]>",
                          "\"",
                          "'",
                          " x='",
                          " y=\"",
                          "&#x",
                          "&#",
                          ";",
                          "1",
                          "x",
                          "\xE2",
                          "\xF0",
                          "\xC3",
                          "\xEF\xBB\xBF",
                          "<?xml encoding='latin1'?>",
                          "<?xml?>",
                          "<!",
                          ">",
                          "<",
                          "/",
                          " ",
                          "=",
                          "<a b=",
                          "&amp;",
                          "\r",
                          "text"};
  const int pieceCount = static_cast<int>(sizeof(pieces) / sizeof(pieces[0]));
  // The fixed seed repeats the same documents on each run with one standard library. Another
  // library may map the numbers to the ranges differently and so build other documents.
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> pick(0, pieceCount - 1);
  std::uniform_int_distribution<int> length(1, 40);
  const std::string heads[] = {"", kDeclaration, "<?xml version='1.0' encoding='ISO-8859-1'?>",
                               "\xEF\xBB\xBF"};
  int completed = 0;
  for (int round = 0; round < 20000; ++round) {
    // Takes the heads in turn, 5000 rounds for each, because the encoding decides whether a lead
    // byte swallows the characters behind it.
    std::string text = heads[round % 4];
    const int n = length(random);
    for (int i = 0; i < n; ++i) text += pieces[pick(random)];
    CXmlInputText input;
    // Texts that would be refused anyway are skipped, so the parser gets no text that ends inside
    // a character.
    if (!input.SetText(text.c_str(), text.size()) ||
        CXmlInputText::EndsInsideSequence(text.c_str(), text.size()))
      continue;
    TiXmlDocument document;
    document.Parse(input.GetText(), nullptr, TIXML_DEFAULT_ENCODING);
    const int built = TreeDepth(&document);
    // A piece opens one element at most and there are at most 40 pieces, so the bound of 1000 is
    // never reached.
    const int probed = CXmlInputText::MeasureDepth(input.GetText(), 1000);
    // The probe may err on the high side only: a depth told too low would let a document through
    // that is deeper than the limit. After a parse error the tree is incomplete, so equality is
    // asked for just when the parser got to the end.
    ASSERT_GE(probed, built) << text;
    if (!document.Error()) {
      ASSERT_EQ(probed, built) << text;
      ++completed;
    }
  }
  // The mix must also produce readable documents, or nothing was compared.
  EXPECT_GT(completed, 100);
}

TEST(CXmlInputTextTest, FileLineBreaksAreReadAsTinyXmlReadsThem) {
  TempFolder temp;
  // Holds both kinds of break: the pairs of carriage return and line feed become one line feed,
  // and so do the lone carriage returns around the end of b.
  const std::string path = temp.Write("breaks.xml", "<a>\r\n<b>x\ry</b>\r</a>\r\n");
  CXmlInputText input;
  ASSERT_TRUE(input.ReadFile(path.c_str()));
  EXPECT_EQ(std::string(input.GetText()), "<a>\n<b>x\ny</b>\n</a>\n");
  // An empty file counts as a failure, just like one that does not exist.
  EXPECT_FALSE(input.ReadFile(temp.Write("empty.xml", "").c_str()));
  EXPECT_FALSE(input.ReadFile((temp.Write("x", "") + ".missing").c_str()));
}

}  // namespace
