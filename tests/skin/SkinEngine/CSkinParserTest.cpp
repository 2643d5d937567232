/*
 * Runs the skin parser on small skins and compares its results, events and messages with exact
 * expected texts. Registered handlers turn elements into lines, Messages turns the log into text,
 * and a failed parse must not influence the next one. The tests of file names and error callbacks
 * do not parse at all: they load the root folder and current file into the parser's public state.
 * Others cover formulas, the shared XML library with parsers on several threads, and content
 * recorded by one parser and replayed by another.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "Core/TCommand.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "Serialization/CMemDataObject.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/CXercesLibrary.h"
#include "SkinTrace.h"
#include "skin/Support/SkinFixtures.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::Containers::IConstNamedAttributes;
using Vexa::CoreUtilities::CMemMessageLog;
using Vexa::SkinEngine::CSkinParser;

// Puts the kind in front of each text: errors appear here with 0, XML warnings with 1 and skipped
// tags with 2. Comparing the whole log also catches messages nobody expected.
std::string Messages(const CMemMessageLog& log) {
  std::string text;
  for (int i = 0; i < log.GetMessages().GetSize(); ++i)
    text += std::to_string(log.GetMessages()[i].kind) + " " + log.GetMessages()[i].text.GetText() + "\n";
  return text;
}

// Element events of one name as "open NAME a=b" / "close NAME" lines.
class CEvents {
 public:
  class CHandler {
   public:
    CHandler(CEvents& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    bool Open(const IConstNamedAttributes& attributes) {
      std::string line = "open " + m_name;
      // Looks up a fixed list in a fixed order, so a line does not depend on how the skin orders
      // its attributes. Absent ones are left out.
      for (const char* key : {"a", "index", "from", "file"})
        if (const char* value = attributes.GetValue(key)) line += std::string(" ") + key + "=" + value;
      m_events.m_lines.push_back(line);
      return true;
    }
    bool Close() {
      m_events.m_lines.push_back("close " + m_name);
      return true;
    }

   private:
    CEvents& m_events;
    std::string m_name;
  };

  void Register(CSkinParser& parser, const std::string& name) {
    // Each handler is allocated separately so that its address stays the same when the vector
    // grows; the commands registered below keep that pointer.
    m_handlers.emplace_back(new CHandler(*this, name));
    CHandler* handler = m_handlers.back().get();
    parser.RegisterOpenHandler(
        name.c_str(), new Vexa::Core::TArgReturnCommand<CHandler, bool, const IConstNamedAttributes&>(
                          handler, &CHandler::Open));
    parser.RegisterCloseHandler(name.c_str(),
                                new Vexa::Core::TReturnCommand<CHandler, bool>(handler, &CHandler::Close));
  }

  std::vector<std::string> m_lines;

 private:
  std::vector<std::unique_ptr<CHandler>> m_handlers;
};

// A folder of the test's own, removed afterwards.
class CTempFolder {
 public:
  explicit CTempFolder(const std::string& name)
      : m_path(std::filesystem::temp_directory_path() / ("vexa_skin_" + name)) {
    // Clears what an interrupted run may have left. The folder is shared by name, so each test
    // needs a name of its own.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~CTempFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = m_path / name;
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before a parser opens it. Binary mode keeps line ends as given.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  // Only builds the path and does not create the file; the cache test needs a file that is not
  // there yet.
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// Loads the two paths a parse would otherwise have set. The folder must end with a separator
// because the file name is attached directly.
void SetRootFolder(CSkinParser& parser, const std::string& folder) {
  Vexa::Serialization::CMemDataObject state;
  state.WriteString("rootFilePath", folder.c_str());
  state.WriteString("currentFile", (folder + "skin.xml").c_str());
  ASSERT_TRUE(parser.GetPublicState().DeSerialize(state));
}

// Frees the array a search returns and makes a null result comparable as "(null)".
std::string Take(char* path) {
  std::string text = path ? path : "(null)";
  delete[] path;
  return text;
}

// ---------------------------------------------------------------- state images

class StateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = SkinTest::SkinFixturePath("images/");
    SetRootFolder(m_parser, m_folder);
  }
  std::string Found(char* path) {
    std::string text = Take(path);
    // Cuts the root folder only when the path really starts with it, so a result from elsewhere
    // shows up in full.
    if (text.compare(0, m_folder.size(), m_folder) == 0) text = text.substr(m_folder.size());
    return text;
  }

  CMemMessageLog m_log;
  CSkinParser m_parser{&m_log};
  std::string m_folder;
};

TEST_F(StateFileTest, ExistingStateFileTriesLongerAttributeNamesFirst) {
  struct Case {
    const char* attribute;
    const char* value;
    std::vector<const char*> parts;
    const char* expected;
  };
  // The parts are joined into an attribute name, longest first, and those left over go into the
  // file name. With image_over=knob.png and the parts image, _over, _mask, the full name is not
  // set but image_over is, so _mask is left and gives knob_mask.png. The result must exist: with
  // _over and _down left the answer is null, not the shorter knob_over.png.
  const Case cases[] = {
      {"image", "knob.png", {"image", "_over"}, "knob_over.png"},
      {"image", "knob.png", {"image", "_over", "_down"}, "(null)"},
      {"image_over", "knob.png", {"image", "_over", "_mask"}, "knob_mask.png"},
      {"image_over", "knob.png", {"image", "_over"}, "knob.png"},
      {"image", "plain", {"image"}, "plain"},
      {"image", "plain", {"image", "_x"}, "(null)"},
      // Only the file name's extension takes the suffix, never a folder's dot.
      {"image", "my.skins/knob", {"image", "_over"}, "my.skins\\knob_over"},
      {"image", "missing.png", {"image"}, "(null)"},
  };
  for (const Case& c : cases) {
    CNamedAttributes attributes;
    // One attribute per case, in a fresh object, so that no other name can answer the search.
    attributes.SetValue(c.attribute, c.value);
    EXPECT_EQ(c.expected, Found(m_parser.FindExistingStateFile(attributes, c.parts.data(),
                                                               static_cast<int>(c.parts.size()))))
        << c.attribute << "=" << c.value;
  }
}

TEST_F(StateFileTest, StateFileTakesTheFullNameWithoutTestThenSearchesShorterLists) {
  const char* parts[] = {"image", "_over"};
  CNamedAttributes named;
  // Both names are set to show which wins: the full one is returned although its file does not
  // exist and knob_over.png does.
  named.SetValue("image_over", "not-there.png");
  named.SetValue("image", "knob.png");
  EXPECT_EQ("not-there.png", Found(m_parser.FindStateFile(named, parts, 2)));
  CNamedAttributes base;
  base.SetValue("image", "knob.png");
  // Without the full name the search falls back to image and adds _over, as in the test above.
  EXPECT_EQ("knob_over.png", Found(m_parser.FindStateFile(base, parts, 2)));
  CNamedAttributes none;
  EXPECT_EQ("(null)", Found(m_parser.FindStateFile(none, parts, 2)));
}

TEST_F(StateFileTest, SuffixSearchDropsLeadingSuffixesBeforeParts) {
  const char* parts[] = {"image", "_over"};
  const char* suffixes[] = {"_mouse", "_mask"};
  CNamedAttributes attributes;
  attributes.SetValue("image", "knob.png");
  // The full combination would be knob_over_mouse_mask.png. The first suffix, _mouse, is given up
  // before the part _over, which leads to knob_over_mask.png.
  EXPECT_EQ("knob_over_mask.png",
            Found(m_parser.FindStateFileWithSuffixes(attributes, parts, 2, suffixes, 2)));
  // An attribute named after all parts and suffixes beats the name derived from image, which is
  // still set.
  attributes.SetValue("image_over_mouse_mask", "given.png");
  EXPECT_EQ("given.png", Found(m_parser.FindStateFileWithSuffixes(attributes, parts, 2, suffixes, 2)));
  const char* onlyImage[] = {"image"};
  CNamedAttributes plain;
  plain.SetValue("image", "knob.png");
  EXPECT_EQ("knob_mask.png", Found(m_parser.FindStateFileWithSuffixes(plain, onlyImage, 1, suffixes, 2)));
}

TEST_F(StateFileTest, FileAttributesResolveAgainstTheRootAndRefuseForeignNetworkPaths) {
  CNamedAttributes attributes;
  // The step into sub and back is resolved, so the result is the plain file in the root folder.
  attributes.SetValue("image", "sub/../knob.png");
  attributes.SetValue("share", "\\\\host\\share\\knob.png");
  attributes.SetValue("device", "\\\\.\\pipe\\knob");
  EXPECT_EQ("knob.png", Found(m_parser.GetFileAttribute(attributes, "image")));
  // An attribute that is not set gives null without a message; the two refused paths give null and
  // one error each.
  EXPECT_EQ("(null)", Found(m_parser.GetFileAttribute(attributes, "missing")));
  EXPECT_EQ("(null)", Found(m_parser.GetFileAttribute(attributes, "share")));
  EXPECT_EQ("(null)", Found(m_parser.GetFileAttribute(attributes, "device")));
  EXPECT_EQ(
      "0 \\\\host\\share\\knob.png: network or device path refused\n"
      "0 \\\\.\\pipe\\knob: network or device path refused\n",
      Messages(m_log));
}

TEST(FileExistsCacheTest, AnswersFromTheCacheUntilCleared) {
  CTempFolder folder("cache");
  CMemMessageLog log;
  CSkinParser parser(&log);
  const std::string path = folder.File("late.png");
  EXPECT_FALSE(parser.FileExists(path.c_str()));
  folder.Write("late.png", "x");
  // The first answer was stored, so the new file stays unseen until the cache is cleared. Code
  // that creates files during a parser's life has to clear it.
  EXPECT_FALSE(parser.FileExists(path.c_str()));
  parser.ClearFileExistsCache();
  EXPECT_TRUE(parser.FileExists(path.c_str()));
  // An empty and a null path are answered with false, so callers need no test of their own.
  EXPECT_FALSE(parser.FileExists(""));
  EXPECT_FALSE(parser.FileExists(nullptr));
}

// ---------------------------------------------------------------- numbers

TEST(NumberConversionTest, IntOrFormulaAttributeRefusesWhatIsNoFiniteInt) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Results are cut towards zero: 7/2 gives 3 and -7/2 gives -3, not -4. An empty text counts as
  // 0. Anything outside the int range is refused, such as 3000000*1000 = 3000000000, and so is the
  // infinite 1/0. The smallest int is written as a subtraction because 2147483648 does not fit an
  // int literal.
  const Case cases[] = {{"12", true, 12},
                        {"", true, 0},
                        {"2*3", true, 6},
                        {"7/2", true, 3},
                        {"-7/2", true, -3},
                        {"x", false, 0},
                        {"3000000000", false, 0},
                        {"1/0", false, 0},
                        {"-2147483648", true, -2147483647 - 1},
                        {"2147483647", true, 2147483647},
                        {"3000000*1000", false, 0}};
  for (const Case& c : cases) {
    CMemMessageLog log;
    CSkinParser parser(&log);
    CNamedAttributes attributes;
    attributes.SetValue("count", c.text);
    // No case expects -99, so a successful call that leaves the value unwritten is noticed.
    int value = -99;
    EXPECT_EQ(c.ok, parser.ReadIntOrFormulaAttribute(attributes, "count", value)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.value, value) << c.text;
      EXPECT_EQ(0, log.GetMessageCount()) << c.text;
    } else {
      EXPECT_EQ("0 Line 0, REPEAT:'" + std::string(c.text) + "' is an invalid formula.\n", Messages(log));
    }
  }
}

// One parser reads all its formulas with the same parser objects: a formula
// read after any other (a failing one included) reads as it does alone.
TEST(NumberConversionTest, FormulasReadByOneParserReadAsTheyDoAlone) {
  const char* texts[] = {"2*3", "x", "(1+", "7/2", "1/0", "-7/2", "3000000*1000", "((2))", "2+*", "12/4"};
  // A new parser for each formula gives the reference result that no earlier formula can have
  // influenced.
  auto alone = [](const char* text, int& value) {
    CMemMessageLog log;
    CSkinParser parser(&log);
    CNamedAttributes attributes;
    attributes.SetValue("count", text);
    return parser.ReadIntOrFormulaAttribute(attributes, "count", value);
  };
  // Running the list in both directions changes what comes before each formula: 7/2 follows the
  // unclosed "(1+" the first time and 1/0 the second.
  for (int order = 0; order < 2; ++order) {
    CMemMessageLog log;
    CSkinParser parser(&log);
    for (size_t i = 0; i < std::size(texts); ++i) {
      const char* text = texts[order == 0 ? i : std::size(texts) - 1 - i];
      CNamedAttributes attributes;
      attributes.SetValue("count", text);
      // Both start with the same value, so they also compare equal when a failed read leaves them
      // alone.
      int shared = -99, own = -99;
      const bool ok = parser.ReadIntOrFormulaAttribute(attributes, "count", shared);
      EXPECT_EQ(alone(text, own), ok) << text;
      EXPECT_EQ(own, shared) << text;
    }
  }
}

TEST(NumberConversionTest, VariableValuesUseTheIntFormOnlyInsideTheIntRange) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers lose their decimal point, others keep up to eleven digits. 2147483520 is the
  // largest float below 2^31. For 4e9 and 1e10 a conversion to int would be undefined behaviour,
  // yet they must still be written in full and without an exponent.
  const Case cases[] = {{2.5f, "2.5"},        {2.0f, "2"},
                        {-3.0f, "-3"},        {1.0f / 3.0f, "0.33333334327"},
                        {0.0f, "0"},          {1e10f, "10000000000"},
                        {4e9f, "4000000000"}, {2147483520.0f, "2147483520"}};
  for (const Case& c : cases) EXPECT_STREQ(c.text, Vexa::SkinEngine::FormatVariableValue(c.value).GetText());
}

// ---------------------------------------------------------------- parse life cycle

TEST(SkinParserTest, MissingFileIsReportedWithoutReading) {
  CMemMessageLog log;
  CSkinParser parser(&log);
  const std::string path = SkinTest::NativeFixturePath("no-such-skin.xml");
  // The check comes before any state is set up, so the root folder stays empty as well.
  EXPECT_FALSE(parser.ParseFile(path.c_str()));
  EXPECT_EQ("0 " + path + ": file does not exist\n", Messages(log));
  EXPECT_STREQ("", parser.GetRootFolder());
}

TEST(SkinParserTest, FolderInPlaceOfAFileIsReportedWithItsPath) {
  CMemMessageLog log;
  CSkinParser parser(&log);
  std::string path = SkinTest::NativeFixturePath("");
  path.pop_back();  // the fixture folder itself
  // The path exists, so the check for a missing file lets it through and a separate test has to
  // catch it.
  EXPECT_FALSE(parser.ParseFile(path.c_str()));
  EXPECT_EQ("0 " + path + ": is a folder, not a file\n", Messages(log));
}

TEST(SkinParserTest, ParsingTwiceGivesTheSameEventsAndMessages) {
  CMemMessageLog log;
  CSkinParser parser(&log);
  CEvents events;
  events.Register(parser, "E");
  events.Register(parser, "ROW");
  const std::string path = SkinTest::NativeFixturePath("variables.xml");
  // This skin makes the parse fail, so the second run also shows that nothing is left over from a
  // failed one.
  EXPECT_FALSE(parser.ParseFile(path.c_str()));
  const std::vector<std::string> first = events.m_lines;
  const std::string firstMessages = Messages(log);
  // Events and messages would otherwise add up over both runs and could not be compared with the
  // first.
  events.m_lines.clear();
  log.Clear();
  EXPECT_FALSE(parser.ParseFile(path.c_str()));
  EXPECT_EQ(first, events.m_lines);
  EXPECT_EQ(firstMessages, Messages(log));
  // Guards the comparison: two empty lists would be equal too.
  EXPECT_EQ(16u, first.size());
}

TEST(SkinParserTest, ClearedHandlersTakeThePreprocessorElementsWithThem) {
  CMemMessageLog log;
  CSkinParser parser(&log);
  // SCRIPT is normally handled by the parser itself. Once cleared, it is reported like any unknown
  // tag, and the parse still succeeds, because skipped tags are no errors. The content of a
  // skipped element is visited all the same.
  parser.ClearElementHandlers();
  const std::string path = SkinTest::NativeFixturePath("scripts.xml");
  EXPECT_TRUE(parser.ParseFile(path.c_str()));
  EXPECT_EQ(
      "2 Skipping 'SKIN': unknown tag\n2 Skipping 'SCRIPT': unknown tag\n2 Skipping 'SCRIPT': unknown tag\n"
      "2 Skipping 'E': unknown tag\n",
      Messages(log));
}

TEST(SkinParserTest, IncludesNestDeeperThan32FilesAreRefused) {
  CTempFolder folder("deep");
  // Each file opens P and includes the next one inside it, so the nesting grows by one per file
  // and passes the limit before the chain ends.
  for (int i = 0; i < 40; ++i)
    folder.Write("f" + std::to_string(i) + ".xml", "<P n=\"" + std::to_string(i) + "\"><INCLUDE file=\"f" +
                                                       std::to_string(i + 1) + ".xml\"/></P>");
  CMemMessageLog log;
  CSkinParser parser(&log);
  CEvents events;
  events.Register(parser, "P");
  EXPECT_FALSE(parser.ParseFile(folder.File("f0.xml").c_str()));
  // The file given and 32 nested includes are read.
  EXPECT_EQ(66u, events.m_lines.size());
  // f0 and the includes f1 to f32 make 33 files with an open and a close line each, 66 in all. The
  // refusal of f33 is reported once, not again by each enclosing file.
  ASSERT_EQ(1, log.GetMessageCount());
  const std::string message = log.GetMessages()[0].text.GetText();
  EXPECT_NE(std::string::npos, message.find("f33.xml: INCLUDE nested more than 32 files deep, file not read"))
      << message;
}

TEST(SkinParserTest, FatalErrorLeavesNothingForTheNextParse) {
  CTempFolder folder("fatal");
  // The parse breaks off with as much pending as possible: a template, a global and a local
  // variable, a running REPEAT inside a template call, and open elements.
  const std::string broken =
      folder.Write("broken.xml",
                   "<SKIN><TEMPLATE id=\"T\"><ROW><TEMPLATE_INNER_CONTENT/></ROW></TEMPLATE>"
                   "<VARIABLE id=\"g\" value=\"global\"/><ROW><LOCAL_VARIABLE id=\"l\" value=\"local\"/>"
                   "<T><REPEAT count=\"2\"><ROW a=\"$l$\"/>\n<ROW></SKIN>");
  // Uses every name the broken skin defined. Unknown variables stay in the text as written and T
  // is an ordinary unknown tag, so any leftover would change the result.
  const std::string next = folder.Write("next.xml", "<SKIN><ROW a=\"$g$$l$\"/><T/></SKIN>");
  CMemMessageLog log;
  CSkinParser parser(&log);
  CEvents events;
  events.Register(parser, "ROW");
  EXPECT_FALSE(parser.ParseFile(broken.c_str()));
  EXPECT_EQ(1, log.GetMessageCount(0));
  events.m_lines.clear();
  log.Clear();
  EXPECT_TRUE(parser.ParseFile(next.c_str()));
  EXPECT_EQ((std::vector<std::string>{"open ROW a=$g$$l$", "close ROW"}), events.m_lines);
  EXPECT_EQ("2 Skipping 'SKIN': unknown tag\n2 Skipping 'T': unknown tag\n", Messages(log));
}

TEST(SkinParserTest, HandlerThatRestartsTheParseIsRefused) {
  CTempFolder folder("reentry");
  const std::string path = folder.Write("skin.xml", "<SKIN><AGAIN/><ROW/></SKIN>");
  CMemMessageLog log;
  CSkinParser parser(&log);
  struct CReentry {
    CSkinParser* parser;
    std::string path;
    // Starts as true, so the test also fails if the handler is never called.
    bool inner = true;
    bool Open(const IConstNamedAttributes&) {
      // The nested call must return false without disturbing the parse in progress: ROW, which
      // comes after AGAIN, is still delivered and the outer call succeeds.
      inner = parser->ParseFile(path.c_str());
      return true;
    }
  } reentry{&parser, path};
  parser.RegisterOpenHandler("AGAIN",
                             new Vexa::Core::TArgReturnCommand<CReentry, bool, const IConstNamedAttributes&>(
                                 &reentry, &CReentry::Open));
  CEvents events;
  events.Register(parser, "ROW");
  EXPECT_TRUE(parser.ParseFile(path.c_str()));
  EXPECT_FALSE(reentry.inner);
  EXPECT_EQ((std::vector<std::string>{"open ROW", "close ROW"}), events.m_lines);
  EXPECT_EQ(1, log.GetMessageCount(0));
}

// ---------------------------------------------------------------- the XML library

TEST(XercesLibraryTest, EveryParserHoldsTheLibraryAndTheLastOneReleasesIt) {
  // Counts are compared with this starting value, as the library is shared by the whole process.
  const int before = Vexa::SkinEngine::CXercesLibrary::GetReferenceCount();
  CMemMessageLog log;
  std::unique_ptr<CSkinParser> first(new CSkinParser(&log));
  std::unique_ptr<CSkinParser> second(new CSkinParser(&log));
  EXPECT_EQ(before + 2, Vexa::SkinEngine::CXercesLibrary::GetReferenceCount());
  // The second parser still needs the library, so the first may only give back its own reference.
  // The parse below would suffer if it shut the library down.
  first.reset();
  const std::string path = SkinTest::NativeFixturePath("templates.xml");
  CEvents events;
  events.Register(*second, "E");
  EXPECT_FALSE(second->ParseFile(path.c_str()));
  EXPECT_EQ(6u, events.m_lines.size());
  second.reset();
  EXPECT_EQ(before, Vexa::SkinEngine::CXercesLibrary::GetReferenceCount());
  // Initialised afresh for a parser made after all others were gone.
  CSkinParser third(&log);
  // The events of this parser are compared with those of the second one, so the library has to
  // work the same after being released and started again.
  CEvents again;
  again.Register(third, "E");
  EXPECT_FALSE(third.ParseFile(path.c_str()));
  EXPECT_EQ(events.m_lines, again.m_lines);
}

TEST(XercesLibraryTest, ParsersOnSeveralThreadsWhileOthersComeAndGo) {
  const char* names[] = {"templates", "includes"};
  // The expected traces are made before any other thread starts, so they cannot be affected by
  // one.
  std::string expected[2];
  for (int i = 0; i < 2; ++i) {
    SkinTrace::CTraceOptions options;
    options.file = SkinTest::NativeFixturePath(std::string(names[i]) + ".xml");
    ASSERT_TRUE(SkinTrace::ReadOptionsFromFile(options));
    expected[i] = SkinTrace::RunTrace(options);
  }
  std::atomic<bool> stop(false);
  std::atomic<int> mismatches(0);
  // Each thread works with its own options and only counts differences in an atomic. The
  // comparison with 0 waits until all threads have ended.
  auto reader = [&](int which) {
    SkinTrace::CTraceOptions options;
    options.file = SkinTest::NativeFixturePath(std::string(names[which]) + ".xml");
    SkinTrace::ReadOptionsFromFile(options);
    for (int i = 0; i < 15; ++i)
      if (SkinTrace::RunTrace(options) != expected[which]) ++mismatches;
  };
  // Creates and destroys parsers without pause, so the library's reference count keeps moving
  // while the readers use it.
  std::thread churn([&] {
    CMemMessageLog log;
    while (!stop) {
      CSkinParser parser(&log);
    }
  });
  std::thread a(reader, 0);
  std::thread b(reader, 1);
  a.join();
  b.join();
  // Set after both readers have finished, so they had company all the time. It must come before
  // the last join, as the loop ends in no other way.
  stop = true;
  churn.join();
  EXPECT_EQ(0, mismatches.load());
}

TEST(XmlErrorsTest, EachCallbackHasItsPrefixLevelAndTheFileRelativeToTheRoot) {
  CMemMessageLog log;
  CSkinParser parser(&log);
  Vexa::Serialization::CMemDataObject state;
  state.WriteString("rootFilePath", "C:\\skins\\");
  state.WriteString("currentFile", "C:\\skins\\sub\\part.xml");
  ASSERT_TRUE(parser.GetPublicState().DeSerialize(state));
  // Transcoding needs the library to be initialised, which the parser created above takes care of.
  XMLCh* message = XERCES_CPP_NAMESPACE::XMLString::transcode("something odd");
  const XERCES_CPP_NAMESPACE::SAXParseException exception(message, nullptr, nullptr, 7, 3);
  // The exception keeps its own copy of the text, so the transcoded string can be released at
  // once.
  XERCES_CPP_NAMESPACE::XMLString::release(&message);
  parser.warning(exception);
  parser.error(exception);
  parser.fatalError(exception);
  // This file lies outside the root folder, so its path is printed in full, while the earlier one
  // was shortened to sub\part.xml. The column, 3, appears in none of the messages.
  state.WriteString("currentFile", "D:\\elsewhere\\x.xml");
  ASSERT_TRUE(parser.GetPublicState().DeSerialize(state));
  parser.error(exception);
  EXPECT_EQ(
      "1 7: something odd (sub\\part.xml)\n"
      "0 line 7: something odd (sub\\part.xml)\n"
      "0 Fatal error line 7: something odd (sub\\part.xml)\n"
      "0 line 7: something odd (D:\\elsewhere\\x.xml)\n",
      Messages(log));
}

// ---------------------------------------------------------------- recorded content

TEST(ContentRecordingTest, RecordedBodyReplaysIntoAFreshParserWithItsRootFolder) {
  CTempFolder folder("content");
  folder.Write("part.xml", "<PART from=\"include\"/>");
  // The template uses two kinds of variables: x is known when the body is recorded, while index is
  // supplied only at the replay.
  const std::string skin = folder.Write(
      "skin.xml",
      "<SKIN><TEMPLATE id=\"T\"><ITEM a=\"$index$-$x$\"/></TEMPLATE><VARIABLE id=\"x\" value=\"known\"/>"
      "<COLLECTION><T/><INCLUDE file=\"part.xml\"/></COLLECTION><ITEM a=\"outside\"/></SKIN>");
  CMemMessageLog log;
  // These outlive the block below, as the recording has to be usable after its parser is
  // destroyed.
  std::unique_ptr<Vexa::Containers::INamedAttributes> kept;
  std::unique_ptr<Vexa::SkinEngine::IParsedTemplate> recorded;
  Vexa::Serialization::CMemDataObject state;
  CEvents outer;
  {
    CSkinParser parser(&log);
    struct CCollection {
      CSkinParser* parser;
      Vexa::Serialization::CMemDataObject* state;
      std::unique_ptr<Vexa::SkinEngine::IParsedTemplate>* recorded;
      std::unique_ptr<Vexa::Containers::INamedAttributes>* kept;
      bool Open(const IConstNamedAttributes&) {
        CNamedAttributes* attributes = new CNamedAttributes;
        attributes->SetValue("kept", "yes");
        // The attributes travel with the recording and come back from StopContentRecording, where
        // the caller takes them over again.
        parser->StartContentRecording(attributes);
        // Saved while the skin is being parsed, when the root folder is set. The later parser
        // needs it to find part.xml.
        parser->GetPublicState().Serialize(*state);
        return true;
      }
      bool Close() {
        Vexa::Containers::INamedAttributes* attributes = nullptr;
        // The recording and the attributes both belong to the caller from here on, so they go
        // straight into unique pointers.
        recorded->reset(parser->StopContentRecording(attributes));
        kept->reset(attributes);
        return true;
      }
    } collection{&parser, &state, &recorded, &kept};
    parser.RegisterOpenHandler(
        "COLLECTION", new Vexa::Core::TArgReturnCommand<CCollection, bool, const IConstNamedAttributes&>(
                          &collection, &CCollection::Open));
    parser.RegisterCloseHandler(
        "COLLECTION", new Vexa::Core::TReturnCommand<CCollection, bool>(&collection, &CCollection::Close));
    outer.Register(parser, "ITEM");
    EXPECT_TRUE(parser.ParseFile(skin.c_str()));
  }
  // The ITEM inside COLLECTION produced no event: while recording, the body is stored and not
  // passed to the handlers. Delivery resumes after the closing tag.
  EXPECT_EQ((std::vector<std::string>{"open ITEM a=outside", "close ITEM"}), outer.m_lines);
  ASSERT_TRUE(recorded);
  ASSERT_TRUE(kept);
  EXPECT_STREQ("yes", kept->GetValue("kept"));

  // The recording parser is gone: the replay's INCLUDE still reads its file.
  CSkinParser item(&log);
  ASSERT_TRUE(item.GetPublicState().DeSerialize(state));
  CEvents events;
  events.Register(item, "ITEM");
  events.Register(item, "PART");
  CNamedAttributes call;
  call.SetValue("index", "3");
  // The events are delivered during this call. The returned object is not needed and belongs to
  // the caller, hence the delete.
  delete recorded->Instantiate(&call, &item);
  // $index$ becomes 3 from the call's attributes, and $x$ becomes known although this parser never
  // read the VARIABLE element.
  EXPECT_EQ(
      (std::vector<std::string>{"open ITEM a=3-known", "close ITEM", "open PART from=include", "close PART"}),
      events.m_lines);
  EXPECT_EQ(0, log.GetMessageCount(0)) << Messages(log);
}

}  // namespace
