/*
 * Pins down how CXmlDataObject keeps keyed values as XML and gives them back, from the live
 * document, from printed text and from files. The usual path is to write into an object with the
 * root Preset, print it with ToText, parse that text in a second object and compare. Record and
 * its nested parts provide a composite value for this, and kSampleLayout holds the exact file text
 * that Record::Sample() has to produce. Strings and blocks come back as heap arrays that the
 * caller owns, so the helpers and tests wrap them before use. Failure tests look at the false
 * result and also at the outputs, which must keep their earlier values.
 */
#include "Serialization/CXmlDataObject.h"

#include "../Support/CommaLocale.h"
#include "Serialization/ISerializable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Vexa::Serialization;

namespace {

// ---------------------------------------------------------------------------
// Helpers

std::string Take(char* text) {
  // Ownership is taken before the string is built, so the array is freed even if that copy throws.
  // A null pointer becomes a marker text, which makes a comparison fail readably instead of
  // crashing.
  std::unique_ptr<char[]> owner(text);
  return text ? std::string(text) : std::string("<null>");
}

// Uses EXPECT_TRUE because the ASSERT macros contain a plain return and so cannot stand in a
// function with a result. If printing fails and text stays null, Take supplies its marker.
std::string ToText(const CXmlDataObject& xml) {
  char* text = nullptr;
  EXPECT_TRUE(xml.ToText(text));
  return Take(text);
}

bool FromText(CXmlDataObject& xml, const std::string& text) {
  // The length comes from the string object and not from a terminator, so a text with a zero byte
  // inside is passed on whole.
  return xml.FromText(text.c_str(), static_cast<int>(text.size()));
}

// A failed read and a stored empty string give different results here, so one comparison checks
// both success and content.
std::string ReadString(const IReadDataStream& stream, const char* key) {
  char* text = nullptr;
  if (!stream.ReadString(key, text)) return "<missing>";
  return Take(text);
}

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

#ifdef _WIN32
const char kNewLine[] = "\r\n";  // files are written in text mode
#else
const char kNewLine[] = "\n";
#endif

// A fresh temp folder, removed with its content at the end.
class TempFolder {
 public:
  // The clock's tick count makes the folder name differ from run to run. Creating the folder
  // throws on failure, so a test does not go on without it.
  TempFolder() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_path = std::filesystem::temp_directory_path() / ("vexa-xml-" + std::to_string(stamp));
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    // The overload with an error code does not throw. An exception leaving a destructor would end
    // the whole test process, for instance when a file in the folder is still open.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  std::string Path(const char* name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// Binary mode keeps carriage returns and a byte order mark as they are on disk. A file that cannot
// be opened gives an empty string, which then fails the comparison.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is closed when the function returns, so the bytes are on disk before a test loads the
// file. An existing file of that name is overwritten, and zero bytes are written like any others.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Turns an expected text into the bytes of a file in text mode: on Windows a line feed becomes
// carriage return plus line feed, elsewhere the text stays the same.
std::string WithNewLines(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += kNewLine;
    else
      out += c;
  }
  return out;
}

// ---------------------------------------------------------------------------
// A record with nested objects and every kind of value

struct EmptyPart : ISerializable {
  // Writes nothing, so its element has no content and shows up as the self-closed Empty in
  // kSampleLayout. Reading succeeds as long as that element is found.
  bool Serialize(IWriteDataStream&) const override { return true; }
  bool DeSerialize(const IReadDataStream&) override { return true; }
};

// The smallest nested record. Its key count is also used at root level in one test, to show that
// equal keys at two depths stay apart.
struct InnerPart : ISerializable {
  int count = 0;
  bool Serialize(IWriteDataStream& s) const override { return s.WriteInt("count", count); }
  bool DeSerialize(const IReadDataStream& s) override { return s.ReadInt("count", count); }
};

// Adds a second level of nesting: Inner and Empty are objects inside an object, so the layout test
// sees indentation down to three levels.
struct GuiPart : ISerializable {
  bool useDefault = false;
  InnerPart inner;
  EmptyPart empty;
  bool Serialize(IWriteDataStream& s) const override {
    bool ok = s.WriteBool("useDefault", useDefault);
    // The call stands to the left of the && on purpose of order: with ok first, one failure would
    // short-circuit and skip the remaining writes.
    ok = s.WriteObject("Inner", inner) && ok;
    ok = s.WriteObject("Empty", empty) && ok;
    return ok;
  }
  bool DeSerialize(const IReadDataStream& s) override {
    bool ok = s.ReadBool("useDefault", useDefault);
    ok = s.ReadObject("Inner", inner) && ok;
    ok = s.ReadObject("Empty", empty) && ok;
    return ok;
  }
};

// The defaults differ from Sample() in each compared field, so a field that DeSerialize forgets is
// noticed as a mismatch. The same defaults serve as the reference for failed loads, where nothing
// may change.
struct Record : ISerializable {
  int version = 0;
  std::string progName = "default";
  bool bypass = true;
  float gain = -1.0f;
  double ratio = -1.0;
  double big = -1.0;
  std::vector<unsigned char> data{9, 9};
  GuiPart gui;

  // Picks values that are easy to get wrong: markup characters in the name, 0.1 both as float and
  // as double, a large double that prints without exponent, a zero byte in the data and a negative
  // count.
  static Record Sample() {
    Record r;
    r.version = 2;
    r.progName = "Bass & <Drums>";
    r.bypass = false;
    r.gain = 0.1f;
    r.ratio = 0.1;
    r.big = 1e18;
    r.data = {0x00, 0x01, 0x02, 0xFF};
    r.gui.useDefault = true;
    r.gui.inner.count = -5;
    return r;
  }

  // The order of these calls is the order of the elements in the document. Swapping two of them
  // breaks the comparison with kSampleLayout, although reading by key would still work.
  bool Serialize(IWriteDataStream& s) const override {
    bool ok = s.WriteInt("version", version);
    ok = s.WriteString("progName", progName.c_str()) && ok;
    ok = s.WriteBool("bypass", bypass) && ok;
    ok = s.WriteFloat("gain", gain) && ok;
    ok = s.WriteDouble("ratio", ratio) && ok;
    ok = s.WriteDouble("big", big) && ok;
    ok = s.WriteData("data", data.data(), static_cast<int>(data.size())) && ok;
    ok = s.WriteObject("GUI", gui) && ok;
    return ok;
  }

  // Goes on after a failed read, as every persistent class does.
  bool DeSerialize(const IReadDataStream& s) override {
    bool ok = s.ReadInt("version", version);
    char* text = nullptr;
    // progName is replaced only after a successful read, and Take then frees the array. On failure
    // the default stays and just the overall result turns false.
    if (s.ReadString("progName", text))
      progName = Take(text);
    else
      ok = false;
    ok = s.ReadBool("bypass", bypass) && ok;
    ok = s.ReadFloat("gain", gain) && ok;
    ok = s.ReadDouble("ratio", ratio) && ok;
    ok = s.ReadDouble("big", big) && ok;
    unsigned char* block = nullptr;
    int size = 0;
    if (s.ReadData("data", block, size)) {
      // The block is owned before assign runs, since assign can throw. An empty block may arrive
      // as a null pointer with size 0; null plus 0 is a valid range, and data ends up empty.
      std::unique_ptr<unsigned char[]> owner(block);
      data.assign(block, block + size);
    } else {
      ok = false;
    }
    ok = s.ReadObject("GUI", gui) && ok;
    return ok;
  }

  // Floating-point members are compared exactly, so the round trips demand that the printed digits
  // restore the same bits. A member added to Record has to be added here too, or no test notices
  // its loss. The part named empty has no state to compare.
  bool operator==(const Record& o) const {
    return version == o.version && progName == o.progName && bypass == o.bypass && gain == o.gain &&
           ratio == o.ratio && big == o.big && data == o.data && gui.useDefault == o.gui.useDefault &&
           gui.inner.count == o.gui.inner.count;
  }
};

// The text of a saved file, with four spaces for a level. The data line is base64: the bytes 00 01
// 02 give AAEC, and the single FF left over gives /w plus two padding signs. The float 0.1 is
// really 0.10000000149..., which is why gain and ratio print differently.
const char kSampleLayout[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<Preset>\n"
    "    <version>2</version>\n"
    "    <progName>Bass &amp; &lt;Drums&gt;</progName>\n"
    "    <bypass>0</bypass>\n"
    "    <gain>0.10000000149</gain>\n"
    "    <ratio>0.10000000000000001</ratio>\n"
    "    <big>1000000000000000000</big>\n"
    "    <data>AAEC/w==</data>\n"
    "    <GUI>\n"
    "        <useDefault>1</useDefault>\n"
    "        <Inner>\n"
    "            <count>-5</count>\n"
    "        </Inner>\n"
    "        <Empty />\n"
    "    </GUI>\n"
    "</Preset>\n";

// Derives the ToText form from the file form by dropping line breaks and indentation. Spaces after
// the first other character of a line stay, so the name, the declaration and the self-closed tag
// are kept intact. This works only while no value in the layout contains a line break itself.
std::string OneLine(const char* layout) {
  std::string out;
  bool lineStart = true;
  for (const char* p = layout; *p; ++p) {
    if (*p == '\n') {
      lineStart = true;
      continue;
    }
    if (lineStart && *p == ' ') continue;
    // From the first character that is no indentation, spaces belong to the content until the next
    // line break.
    lineStart = false;
    out += *p;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Layout and round trips

TEST(CXmlDataObjectTest, NewObjectIsDeclarationAndEmptyRoot) {
  // The root exists from construction on, before any write, and prints self-closed directly behind
  // the declaration.
  CXmlDataObject xml("Preset");
  EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<Preset />");
}

// One document is checked in both printed forms: ToText packs it into a single line, SaveFile
// indents it. A change that affects just one of them is caught here.
TEST(CXmlDataObjectTest, RecordPrintsInTheFileLayout) {
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(Record::Sample().Serialize(xml));
  EXPECT_EQ(ToText(xml), OneLine(kSampleLayout));

  TempFolder temp;
  const std::string path = temp.Path("sample.preset");
  ASSERT_TRUE(xml.SaveFile(path.c_str()));
  EXPECT_EQ(ReadBytes(path), WithNewLines(kSampleLayout));
}

// The record is read back along three paths, each into a fresh Record with default values, so a
// key that was not read cannot pass by accident.
TEST(CXmlDataObjectTest, RecordReadsBackFromTextAndFromFile) {
  const Record sample = Record::Sample();
  CXmlDataObject written("Preset");
  ASSERT_TRUE(sample.Serialize(written));

  CXmlDataObject fromText("Preset");
  ASSERT_TRUE(FromText(fromText, ToText(written)));
  Record a;
  EXPECT_TRUE(a.DeSerialize(fromText));
  EXPECT_TRUE(a == sample);

  TempFolder temp;
  const std::string path = temp.Path("state.preset");
  ASSERT_TRUE(written.SaveFile(path.c_str()));
  CXmlDataObject fromFile("Preset");
  ASSERT_TRUE(fromFile.LoadFile(path.c_str()));
  Record b;
  EXPECT_TRUE(b.DeSerialize(fromFile));
  EXPECT_TRUE(b == sample);

  // The same document read directly, before any printing.
  Record c;
  EXPECT_TRUE(c.DeSerialize(written));
  EXPECT_TRUE(c == sample);
}

TEST(CXmlDataObjectTest, NumberTextsInTheDocument) {
  // Floats are printed with up to 11 significant digits: 137438953472 has 12, so it turns into
  // 1.3743895347e+11. Doubles get 17, and stay plain for longer: 1e19 is written out, 1e20 is not.
  // In 123456789012345680 the last 0 only fills the place after the 17 digits.
  const struct {
    bool isFloat;
    double value;
    const char* text;
  } cases[] = {
      {true, 0.1, "0.10000000149"},
      {true, 1e-5, "9.9999997474e-06"},
      {true, 12345678848.0, "12345678848"},        // 11 digits: plain
      {true, 137438953472.0, "1.3743895347e+11"},  // exponent 11
      {true, -2.5, "-2.5"},
      {true, 0.0, "0"},
      {false, 0.1, "0.10000000000000001"},
      {false, 1e18, "1000000000000000000"},
      {false, 1e19, "10000000000000000000"},
      {false, 1e20, "1e+20"},
      {false, 0.30000000000000004, "0.30000000000000004"},  // needs all 17 digits
      {false, 123456789012345678.0, "123456789012345680"},
      {false, 0.0001, "0.0001"},
      {false, 0.00001, "1.0000000000000001e-05"},
      {false, -1234.5, "-1234.5"},
  };
  for (const auto& c : cases) {
    CXmlDataObject xml("Preset");
    // The cast picks the float nearest to the table's double, and the comparison after reading
    // casts in the same way, so 0.1 is compared as 0.1f.
    if (c.isFloat)
      ASSERT_TRUE(xml.WriteFloat("v", static_cast<float>(c.value)));
    else
      ASSERT_TRUE(xml.WriteDouble("v", c.value));
    // Looks at the stored text first; the parsed copy below then shows that those digits are
    // enough to get the same number back.
    EXPECT_EQ(ReadString(xml, "v"), c.text);

    CXmlDataObject parsed("Preset");
    ASSERT_TRUE(FromText(parsed, ToText(xml)));
    if (c.isFloat) {
      // 99 is not in the table, so a reader that reports success without setting the output is
      // caught. The double and int checks do the same.
      float f = 99.0f;
      EXPECT_TRUE(parsed.ReadFloat("v", f));
      EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
    } else {
      double d = 99.0;
      EXPECT_TRUE(parsed.ReadDouble("v", d));
      EXPECT_EQ(d, c.value) << c.text;
    }
  }

  // Covers both ends of the int range. The lowest value is written as a subtraction because the
  // literal 2147483648 does not fit in an int.
  const struct {
    int value;
    const char* text;
  } ints[] = {{0, "0"}, {-7, "-7"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  for (const auto& c : ints) {
    CXmlDataObject xml("Preset");
    ASSERT_TRUE(xml.WriteInt("v", c.value));
    EXPECT_EQ(ReadString(xml, "v"), c.text);
    int back = 99;
    EXPECT_TRUE(xml.ReadInt("v", back));
    EXPECT_EQ(back, c.value);
  }
}

TEST(CXmlDataObjectTest, NumbersUseTheClassicLocaleWhateverTheProcessLocale) {
  // Stays alive to the end of the test, so printing and parsing both run under it. If the texts
  // followed the process locale, 1234.5 could be printed with a decimal comma or digit grouping,
  // and a file from one machine would not read on another.
  VexaTest::CCommaLocale comma;
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(xml.WriteDouble("d", 1234.5));
  ASSERT_TRUE(xml.WriteFloat("f", 0.25f));
  ASSERT_TRUE(xml.WriteInt("i", 1234567));
  EXPECT_EQ(ToText(xml),
            std::string(kDeclaration) + "<Preset><d>1234.5</d><f>0.25</f><i>1234567</i></Preset>");

  CXmlDataObject parsed("Preset");
  ASSERT_TRUE(FromText(parsed, ToText(xml)));
  double d = 0;
  float f = 0;
  int i = 0;
  EXPECT_TRUE(parsed.ReadDouble("d", d));
  EXPECT_TRUE(parsed.ReadFloat("f", f));
  EXPECT_TRUE(parsed.ReadInt("i", i));
  EXPECT_EQ(d, 1234.5);
  EXPECT_EQ(f, 0.25f);
  EXPECT_EQ(i, 1234567);
}

// ---------------------------------------------------------------------------
// Malformed input

TEST(CXmlDataObjectTest, MalformedDocumentsAreRejectedAndValuesUntouched) {
  // OneLine drops the final line break, so this text ends exactly with the root's end tag. Cutting
  // off that tag's length leaves a document that is complete except for the end of its root.
  const std::string good = OneLine(kSampleLayout);
  // The last text is built with its length, 6, because the zero byte inside would otherwise end it
  // early.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"not XML", "this is no document"},
      {"empty", ""},
      {"declaration only", kDeclaration},
      {"truncated in an element", good.substr(0, good.size() / 2)},
      {"truncated before the root's end", good.substr(0, good.size() - std::string("</Preset>").size())},
      {"mismatched end tag", "<Preset><version>2</verzion></Preset>"},
      {"unclosed start tag", "<Preset><version"},
      {"binary noise", std::string("\x01\x02\xFF<\x00>", 6)},
  };
  TempFolder temp;
  for (const auto& c : cases) {
    CXmlDataObject xml("Preset");
    EXPECT_FALSE(FromText(xml, c.text)) << c.name;
    // DeSerialize goes on after a failed read, so one call tries the whole set of keys against the
    // object that failed to load. The comparison with the defaults then shows that none of them
    // touched its output.
    Record record;
    const Record defaults;
    EXPECT_FALSE(record.DeSerialize(xml)) << c.name;
    EXPECT_TRUE(record == defaults) << c.name;
    // Without a current element every operation fails.
    EXPECT_FALSE(xml.WriteInt("version", 3)) << c.name;
    EXPECT_FALSE(xml.HasValue("version")) << c.name;
    EXPECT_FALSE(xml.RemoveValue("version")) << c.name;

    // The name is reused in each round; opening the file for writing empties it first, so no bytes
    // of the previous case remain.
    const std::string path = temp.Path("bad.preset");
    WriteBytes(path, c.text);
    CXmlDataObject fromFile("Preset");
    EXPECT_FALSE(fromFile.LoadFile(path.c_str())) << c.name;
    Record fromFileRecord;
    EXPECT_FALSE(fromFileRecord.DeSerialize(fromFile)) << c.name;
    EXPECT_TRUE(fromFileRecord == defaults) << c.name;
  }

  CXmlDataObject xml("Preset");
  EXPECT_FALSE(xml.LoadFile(temp.Path("missing.preset").c_str()));
  // A null text is refused even though the length claims that there is something to read.
  EXPECT_FALSE(xml.FromText(nullptr, 10));
  // Only the given length is read.
  EXPECT_FALSE(xml.FromText(good.c_str(), static_cast<int>(good.size()) - 3));
  // The same object has failed three times before this, so a failed load does not block a later
  // good one.
  EXPECT_TRUE(xml.FromText(good.c_str(), static_cast<int>(good.size())));
}

TEST(CXmlDataObjectTest, OtherRootNameIsReadButOtherContentLeavesValuesAlone) {
  // Another root is accepted: checking it is the caller's business.
  CXmlDataObject renamed("Preset");
  ASSERT_TRUE(FromText(renamed, "<GlobalSettings><version>4</version></GlobalSettings>"));
  int version = 0;
  EXPECT_TRUE(renamed.ReadInt("version", version));
  EXPECT_EQ(version, 4);

  // A root that holds some other record: every read fails, nothing changes.
  CXmlDataObject other("Preset");
  ASSERT_TRUE(FromText(other, "<Skin><Model><knob>1</knob></Model></Skin>"));
  // Skin holds just Model, and the keys of Record are looked up among the root's direct children,
  // so none of them is found.
  Record record;
  EXPECT_FALSE(record.DeSerialize(other));
  EXPECT_TRUE(record == Record());
}

TEST(CXmlDataObjectTest, WrongValueTextsFailAndLeaveTheOutput) {
  enum Kind { Int, Float, Double, Bool, Data };
  // The numeric cases are texts without a leading number or values out of range: 1e39 is above the
  // largest float, about 3.4e38, and 1e400 above the largest double, about 1.8e308. The data cases
  // have a length that is no multiple of 4, padding in the wrong place, or a character outside the
  // base64 alphabet, a space included.
  const struct {
    Kind kind;
    const char* content;
  } cases[] = {
      {Int, "abc"},         {Int, ""},         {Int, "   "},   {Int, "--1"},
      {Int, "99999999999"}, {Int, "<x>1</x>"},  // a nested element, no text
      {Float, "x1"},        {Float, "1e39"},   {Float, ""},    {Double, "e5"},
      {Double, "."},        {Double, "1e400"}, {Bool, "2"},    {Bool, "yes"},
      {Bool, "-1"},         {Bool, ""},        {Data, "Zg="},  {Data, "Zm9vY"},  // 5 characters
      {Data, "Zm9v!A=="},   {Data, "=m9v"},    {Data, "Zg=a"}, {Data, "Zm 9v2A=="},
  };
  for (const auto& c : cases) {
    CXmlDataObject xml("Preset");
    // The document itself is well formed in all these cases; the failure has to come from the
    // typed read and not from parsing.
    ASSERT_TRUE(FromText(xml, std::string("<Preset><v>") + c.content + "</v></Preset>")) << c.content;
    switch (c.kind) {
      case Int: {
        int value = 42;
        EXPECT_FALSE(xml.ReadInt("v", value)) << c.content;
        EXPECT_EQ(value, 42) << c.content;
        break;
      }
      case Float: {
        float value = 4.5f;
        EXPECT_FALSE(xml.ReadFloat("v", value)) << c.content;
        EXPECT_EQ(value, 4.5f) << c.content;
        break;
      }
      case Double: {
        double value = 4.5;
        EXPECT_FALSE(xml.ReadDouble("v", value)) << c.content;
        EXPECT_EQ(value, 4.5) << c.content;
        break;
      }
      case Bool: {
        // Both start values are needed: a reader that stores false on failure would go unnoticed
        // if the variable were false already.
        for (bool preset : {false, true}) {
          bool value = preset;
          EXPECT_FALSE(xml.ReadBool("v", value)) << c.content;
          EXPECT_EQ(value, preset) << c.content;
        }
        break;
      }
      case Data: {
        // The pointer only serves as a recognizable value. It is compared and never freed, since
        // it refers to a local variable.
        unsigned char sentinel = 0;
        unsigned char* block = &sentinel;
        int size = 3;
        EXPECT_FALSE(xml.ReadData("v", block, size)) << c.content;
        EXPECT_EQ(block, &sentinel) << c.content;
        EXPECT_EQ(size, 3) << c.content;
        break;
      }
    }
  }
}

TEST(CXmlDataObjectTest, NumberReadersTakeTheLeadingNumber) {
  CXmlDataObject xml("Preset");
  // Leading white space is skipped and reading stops at the first character that cannot continue
  // the number: 12abc gives 12, and 3.7 dB gives 3.7 as a float but 3 as an int. A text without
  // any leading number fails, as the test above shows.
  ASSERT_TRUE(FromText(xml, "<Preset><i> 12abc</i><f>3.7 dB</f><b>1</b><z>0</z></Preset>"));
  int i = 0;
  float asFloat = 0;
  int truncated = 0;
  // Both start with the opposite of the expected result, so a read that leaves them alone is seen.
  bool b = false, z = true;
  EXPECT_TRUE(xml.ReadInt("i", i));
  EXPECT_TRUE(xml.ReadFloat("f", asFloat));
  EXPECT_TRUE(xml.ReadInt("f", truncated));
  EXPECT_TRUE(xml.ReadBool("b", b));
  EXPECT_TRUE(xml.ReadBool("z", z));
  EXPECT_EQ(i, 12);
  EXPECT_EQ(asFloat, 3.7f);
  EXPECT_EQ(truncated, 3);
  EXPECT_TRUE(b);
  EXPECT_FALSE(z);
}

// ---------------------------------------------------------------------------
// Keys

TEST(CXmlDataObjectTest, KeysThatAreNoElementNamesRoundTrip) {
  // A key that is no usable element name gets the prefix _- and has its unsuitable bytes replaced
  // by a dot and two hex digits: Gain dB becomes _-Gain.20dB, as a space is 20. A digit needs just
  // the prefix, since XML names cannot start with one. The hyphen in dsp-gain_2 stays because that
  // key needs no escaping.
  const struct {
    const char* key;
    const char* element;  // the name in the document
  } cases[] = {
      {"version", "version"},
      {"midi.input1.channel", "midi.input1.channel"},
      {"OUT:Level", "OUT:Level"},
      {"dsp-gain_2", "dsp-gain_2"},
      {"0", "_-0"},
      {"12", "_-12"},
      {"3d", "_-3d"},
      {"Gain dB", "_-Gain.20dB"},
      {"-x", "_-.2Dx"},
      {"", "_-"},
      {"\xB5s", "_-.B5s"},
      {"a<b", "_-a.3Cb"},
      {"_-0", "_-_.2D0"},  // a key that looks escaped is escaped too
  };
  // All keys go into one object with values counting up from 100. If two keys were mapped to the
  // same element, the later write would replace the earlier one and the values read back would no
  // longer match.
  CXmlDataObject xml("Preset");
  int value = 100;
  for (const auto& c : cases) ASSERT_TRUE(xml.WriteInt(c.key, value++)) << c.key;
  const std::string text = ToText(xml);
  for (const auto& c : cases) {
    // The closing bracket is part of the search, so an element whose name merely begins with the
    // expected one does not count.
    const std::string open = std::string("<") + c.element + ">";
    EXPECT_NE(text.find(open), std::string::npos) << c.key << " in " << text;
  }

  CXmlDataObject parsed("Preset");
  ASSERT_TRUE(FromText(parsed, text)) << text;
  value = 100;
  for (const auto& c : cases) {
    int back = -1;
    EXPECT_TRUE(parsed.HasValue(c.key)) << c.key;
    EXPECT_TRUE(parsed.ReadInt(c.key, back)) << c.key;
    EXPECT_EQ(back, value++) << c.key;
  }
  // The keys 0 and _-0 are the pair most likely to collide. Removing the first must leave the
  // second, which works because the second is stored as _-_.2D0.
  EXPECT_TRUE(parsed.RemoveValue("0"));
  EXPECT_FALSE(parsed.HasValue("0"));
  EXPECT_TRUE(parsed.HasValue("_-0"));
}

// A write takes out the old element and appends a new one, so elements stand in the order of their
// last write. Writing version, progName and version again leaves progName first and version, now
// 2, behind it.
TEST(CXmlDataObjectTest, RewritingAKeyMovesItToTheEnd) {
  CXmlDataObject xml("Preset");
  xml.WriteInt("version", 1);
  xml.WriteString("progName", "a");
  xml.WriteInt("version", 2);
  EXPECT_EQ(ToText(xml),
            std::string(kDeclaration) + "<Preset><progName>a</progName><version>2</version></Preset>");
  // A write of another kind replaces too.
  xml.WriteBool("progName", true);
  EXPECT_EQ(ToText(xml),
            std::string(kDeclaration) + "<Preset><version>2</version><progName>1</progName></Preset>");
}

TEST(CXmlDataObjectTest, EqualKeysAtDifferentDepthsDoNotMeet) {
  CXmlDataObject xml("Preset");
  InnerPart inner;
  inner.count = 7;
  // One count sits directly under the root and one inside Inner. Lookups cover direct children
  // only, so reading at the root gives 1 and the nested record gets 7.
  xml.WriteInt("count", 1);
  xml.WriteObject("Inner", inner);
  int count = 0;
  EXPECT_TRUE(xml.ReadInt("count", count));
  EXPECT_EQ(count, 1);
  InnerPart back;
  EXPECT_TRUE(xml.ReadObject("Inner", back));
  EXPECT_EQ(back.count, 7);
}

TEST(CXmlDataObjectTest, MissingKeysLeaveOutputsUntouched) {
  CXmlDataObject xml("Preset");
  xml.WriteInt("present", 1);
  int i = 5;
  float f = 5;
  double d = 5;
  bool b = true;
  // Both pointers start at a non-null address that is only compared, never used as text or data.
  // Starting from null would hide a reader that sets its output to null on failure.
  char* text = reinterpret_cast<char*>(&i);
  unsigned char* block = reinterpret_cast<unsigned char*>(&i);
  int size = 5;
  InnerPart inner;
  inner.count = 5;
  EXPECT_FALSE(xml.ReadInt("missing", i));
  EXPECT_FALSE(xml.ReadFloat("missing", f));
  EXPECT_FALSE(xml.ReadDouble("missing", d));
  EXPECT_FALSE(xml.ReadBool("missing", b));
  EXPECT_FALSE(xml.ReadString("missing", text));
  EXPECT_FALSE(xml.ReadData("missing", block, size));
  EXPECT_FALSE(xml.ReadObject("missing", inner));
  EXPECT_FALSE(xml.ReadInt("Present", i));  // keys are case-sensitive
  EXPECT_EQ(i, 5);
  EXPECT_EQ(f, 5);
  EXPECT_EQ(d, 5);
  EXPECT_TRUE(b);
  EXPECT_EQ(text, reinterpret_cast<char*>(&i));
  EXPECT_EQ(block, reinterpret_cast<unsigned char*>(&i));
  EXPECT_EQ(size, 5);
  EXPECT_EQ(inner.count, 5);
}

TEST(CXmlDataObjectTest, FailingObjectKeepsItsElement) {
  // Writes a value and then reports failure, which shows that WriteObject passes the false on but
  // does not roll back. The element and its partial content stay in the document; a caller that
  // does not want them has to remove the key.
  struct Failing : ISerializable {
    bool Serialize(IWriteDataStream& s) const override {
      s.WriteInt("partial", 1);
      return false;
    }
    bool DeSerialize(const IReadDataStream&) override { return false; }
  };
  CXmlDataObject xml("Preset");
  EXPECT_FALSE(xml.WriteObject("bad", Failing()));
  EXPECT_TRUE(xml.HasValue("bad"));
  EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<Preset><bad><partial>1</partial></bad></Preset>");
  Failing reader;
  EXPECT_FALSE(xml.ReadObject("bad", reader));
}

TEST(CXmlDataObjectTest, ClearAndRemove) {
  CXmlDataObject xml("Preset");
  xml.WriteInt("a", 1);
  xml.WriteInt("b", 2);
  EXPECT_TRUE(xml.RemoveValue("a"));
  EXPECT_TRUE(xml.RemoveValue("a"));  // nothing left to remove: still true
  EXPECT_FALSE(xml.HasValue("a"));
  EXPECT_TRUE(xml.HasValue("b"));
  // Clearing removes the content but keeps the root element, its name and the declaration, so the
  // object can be written to again at once.
  xml.Clear();
  EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<Preset />");
}

// ---------------------------------------------------------------------------
// Texts

TEST(CXmlDataObjectTest, StringTextsAfterPrintingAndParsing) {
  // The line breaks survive the round trip although the printed text contains no line feed, so
  // they must be printed as character references. Markup characters are escaped and come back as
  // written.
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"   ", ""},  // white space only is not kept by the parser
      {"  lead, inner  spaces and trail  ", "  lead, inner  spaces and trail  "},
      {"line1\nline2\r\n", "line1\nline2\r\n"},
      {"<&>\"'", "<&>\"'"},
      {"tab\there", "tab\there"},
  };
  for (const auto& c : cases) {
    CXmlDataObject xml("Preset");
    ASSERT_TRUE(xml.WriteString("s", c.value));
    EXPECT_EQ(ReadString(xml, "s"), c.value);  // before printing: as written
    const std::string text = ToText(xml);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "texts have no line breaks";

    CXmlDataObject parsed("Preset");
    ASSERT_TRUE(FromText(parsed, text));
    EXPECT_EQ(ReadString(parsed, "s"), c.expected) << text;
  }
}

TEST(CXmlDataObjectTest, AnsiTextsAreUtf8InTheDocument) {
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(xml.WriteString("unit", "\xB5s"));       // micro sign in the ANSI code page
  // A hex escape takes in all hex digits that follow it, so it is the space that ends this one
  // before the 5.
  ASSERT_TRUE(xml.WriteString("currency", "\x80 5"));  // euro sign
  ASSERT_TRUE(xml.WriteString("plain", "dB"));
  // Printing converts from the code page to UTF-8: byte B5 becomes C2 B5, and byte 80, the euro
  // sign U+20AC, becomes E2 82 AC. Plain ASCII is unchanged.
  const std::string text = ToText(xml);
  EXPECT_EQ(text, std::string(kDeclaration) +
                      "<Preset><unit>\xC2\xB5s</unit><currency>\xE2\x82\xAC 5</currency>"
                      "<plain>dB</plain></Preset>");
  // Reading converts back, so callers see code page bytes although the document holds UTF-8.
  EXPECT_EQ(ReadString(xml, "unit"), "\xB5s");

  TempFolder temp;
  const std::string path = temp.Path("units.preset");
  ASSERT_TRUE(xml.SaveFile(path.c_str()));
  CXmlDataObject loaded("Preset");
  ASSERT_TRUE(loaded.LoadFile(path.c_str()));
  EXPECT_EQ(ReadString(loaded, "unit"), "\xB5s");
  EXPECT_EQ(ReadString(loaded, "currency"), "\x80 5");
}

TEST(CXmlDataObjectTest, ForeignAndLegacyTextsAreRead) {
  // Reading maps characters to the code page, so C3 A9 becomes the single byte E9. A character
  // without a place there turns into a question mark. A lone B5 is no valid UTF-8 and is passed on
  // unchanged.
  const struct {
    const char* content;
    const char* expected;
  } cases[] = {
      {"&#xB5;s", "\xB5s"},  // a character reference
      {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
      {"\xD0\x96", "?"},   // not in the code page
      {"\xB5s", "\xB5s"},  // raw ANSI bytes, as older files hold them
  };
  for (const auto& c : cases) {
    CXmlDataObject xml("Preset");
    ASSERT_TRUE(FromText(xml, std::string(kDeclaration) + "<Preset><s>" + c.content + "</s></Preset>"))
        << c.content;
    EXPECT_EQ(ReadString(xml, "s"), c.expected) << c.content;
  }
}

TEST(CXmlDataObjectTest, StringOfAnElementWithoutTextIsEmpty) {
  CXmlDataObject xml("Preset");
  // The element exists, so the read succeeds with an empty string. ReadInt fails on the same kind
  // of content, because no number can be made from it.
  ASSERT_TRUE(FromText(xml, "<Preset><s><nested>1</nested></s></Preset>"));
  EXPECT_EQ(ReadString(xml, "s"), "");
}

// ---------------------------------------------------------------------------
// Binary blocks

TEST(CXmlDataObjectTest, EmptyBlockIsABlockBeforeAndAfterPrinting) {
  CXmlDataObject xml("Preset");
  const unsigned char none = 0;
  // A valid pointer with length 0 is accepted and stores an element, so an empty block differs
  // from a missing key.
  ASSERT_TRUE(xml.WriteData("block", &none, 0));

  unsigned char* block = nullptr;
  int size = 9;
  EXPECT_TRUE(xml.ReadData("block", block, size));
  // The test leaves open whether the block is null here; the owner copes with both.
  std::unique_ptr<unsigned char[]> owner(block);
  EXPECT_EQ(size, 0);

  CXmlDataObject parsed("Preset");
  ASSERT_TRUE(FromText(parsed, ToText(xml)));
  // Starts at a dummy non-null address and size at 9, so the null and the 0 below can only come
  // from the call. Nothing may free this address.
  unsigned char* parsedBlock = reinterpret_cast<unsigned char*>(&size);
  size = 9;
  EXPECT_TRUE(parsed.ReadData("block", parsedBlock, size));
  EXPECT_EQ(parsedBlock, nullptr);
  EXPECT_EQ(size, 0);  // no stale size beside a null block
}

TEST(CXmlDataObjectTest, BlocksOfEveryLengthRoundTrip) {
  std::vector<unsigned char> bytes;
  // 37 is odd, so the first 256 bytes take on all 256 values before the pattern repeats.
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<unsigned char>(i * 37));
  // The sizes cover all three remainders of a division by 3, and thus no, one and two padding
  // signs, for short and for long blocks.
  for (int size : {1, 2, 3, 4, 299, 300}) {
    CXmlDataObject xml("Preset");
    ASSERT_TRUE(xml.WriteData("b", bytes.data(), size));
    const std::string text = ReadString(xml, "b");
    // Each started group of 3 bytes gives 4 characters: 4 bytes make 2 groups and 8 characters,
    // 299 and 300 bytes both make 400.
    EXPECT_EQ(text.size(), static_cast<size_t>((size + 2) / 3 * 4));
    CXmlDataObject parsed("Preset");
    ASSERT_TRUE(FromText(parsed, ToText(xml)));
    unsigned char* block = nullptr;
    int readSize = 0;
    ASSERT_TRUE(parsed.ReadData("b", block, readSize));
    std::unique_ptr<unsigned char[]> owner(block);
    // Has to stop the test on a mismatch, since the comparison below would otherwise run past the
    // end of a shorter block.
    ASSERT_EQ(readSize, size);
    EXPECT_TRUE(std::equal(block, block + size, bytes.begin()));
  }
  CXmlDataObject xml("Preset");
  // A null pointer is refused when a length is given, and so is a negative length.
  EXPECT_FALSE(xml.WriteData("b", nullptr, 4));
  EXPECT_FALSE(xml.WriteData("b", bytes.data(), -1));
}

// ---------------------------------------------------------------------------
// Files

TEST(CXmlDataObjectTest, LoadedByteOrderMarkIsWrittenAgain) {
  TempFolder temp;
  const std::string in = temp.Path("bom.preset");
  // The mark must not disturb parsing, and it has to be remembered from loading until saving. A
  // document that was never loaded is saved without one, as the layout test shows.
  WriteBytes(
      in, std::string("\xEF\xBB\xBF") + kDeclaration + "\n<Preset>\n    <version>3</version>\n</Preset>\n");
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(xml.LoadFile(in.c_str()));
  int version = 0;
  EXPECT_TRUE(xml.ReadInt("version", version));
  EXPECT_EQ(version, 3);
  const std::string out = temp.Path("bom-out.preset");
  ASSERT_TRUE(xml.SaveFile(out.c_str()));
  EXPECT_EQ(ReadBytes(out).substr(0, 3), "\xEF\xBB\xBF");
}

TEST(CXmlDataObjectTest, SaveFileFailsWhereNoFileCanBeWritten) {
  TempFolder temp;
  CXmlDataObject xml("Preset");
  // SaveFile does not create missing folders; it reports failure instead. A null path is refused
  // as well.
  EXPECT_FALSE(xml.SaveFile(temp.Path("no-such-folder/x.preset").c_str()));
  EXPECT_FALSE(xml.SaveFile(nullptr));
}

TEST(CXmlDataObjectTest, LoadingTakesTheFirstElementAndReplacesTheDocument) {
  CXmlDataObject xml("Preset");
  xml.WriteInt("old", 1);
  // The declaration and the note are skipped, and Preset, the first element, becomes the current
  // one. The earlier content is gone completely and is not merged with the new.
  ASSERT_TRUE(FromText(xml, "<?xml version=\"1.0\"?><!-- note --><Preset><new>2</new></Preset>"));
  EXPECT_FALSE(xml.HasValue("old"));
  EXPECT_TRUE(xml.HasValue("new"));
  // A failed load leaves no current element.
  EXPECT_FALSE(FromText(xml, "<Preset>"));
  EXPECT_FALSE(xml.HasValue("new"));
}

}  // namespace

namespace {

// Equal names under one parent come from parsed text, since a write replaces an existing key. The
// values go from 1, 2, 3 to 2, 3 after the removal, and to 3, 9 after the write. So the read that
// follows returns 3 and not the 9 just written.
TEST(CXmlDataObjectTest, FirstOfEqualNamesIsReadAndTheNextTakesOverWhenRemoved) {
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(FromText(xml, "<Preset><a>1</a><b>5</b><a>2</a><a>3</a></Preset>"));
  int value = 0;
  EXPECT_TRUE(xml.ReadInt("a", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(xml.RemoveValue("a"));
  EXPECT_TRUE(xml.ReadInt("a", value));
  EXPECT_EQ(value, 2);
  // A write removes only the first one and appends the new value.
  EXPECT_TRUE(xml.WriteInt("a", 9));
  EXPECT_TRUE(xml.ReadInt("a", value));
  EXPECT_EQ(value, 3);
  // No declaration is printed because the parsed text had none.
  EXPECT_EQ(ToText(xml), "<Preset><b>5</b><a>3</a><a>9</a></Preset>");
}

TEST(CXmlDataObjectTest, LookupsFollowEveryChangeOfAWideRecord) {
  CXmlDataObject xml("Preset");
  const int count = 2000;
  // The key string is gone at the end of the statement, so the later lookups depend on the
  // document having its own copy of the name.
  for (int i = 0; i < count; ++i) ASSERT_TRUE(xml.WriteInt(("k" + std::to_string(i)).c_str(), i));
  int value = -1;
  // This lookup comes before the changes on purpose of order: an answer remembered here must not
  // be returned once elements are removed, replaced, added or cleared below.
  ASSERT_TRUE(xml.ReadInt("k1500", value));
  EXPECT_EQ(value, 1500);
  // Changes after the first lookup.
  EXPECT_TRUE(xml.RemoveValue("k10"));
  EXPECT_FALSE(xml.HasValue("k10"));
  EXPECT_TRUE(xml.WriteString("k20", "twenty"));
  EXPECT_EQ(ReadString(xml, "k20"), "twenty");
  EXPECT_TRUE(xml.WriteInt("new", 7));
  EXPECT_TRUE(xml.ReadInt("new", value));
  EXPECT_EQ(value, 7);
  xml.Clear();
  EXPECT_FALSE(xml.HasValue("k1500"));
  // The key existed before Clear, so this read has to find the new element and not the one that
  // was dropped.
  EXPECT_TRUE(xml.WriteInt("k1500", 3));
  EXPECT_TRUE(xml.ReadInt("k1500", value));
  EXPECT_EQ(value, 3);

  // Read back after printing, every key in order of writing.
  CXmlDataObject source("Preset");
  for (int i = 0; i < count; ++i) source.WriteInt(("k" + std::to_string(i)).c_str(), i);
  CXmlDataObject copy("Preset");
  ASSERT_TRUE(FromText(copy, ToText(source)));
  // Goes backwards, against the order in the document, so lookups cannot rely on keys being asked
  // for in the order in which they were written. A write that failed above would show up here as a
  // missing key.
  for (int i = count - 1; i >= 0; --i) {
    ASSERT_TRUE(copy.ReadInt(("k" + std::to_string(i)).c_str(), value));
    ASSERT_EQ(value, i);
  }
}

}  // namespace
