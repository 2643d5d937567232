/*
 * Checks how the model factory turns model text into objects. A pre-parse collects the used ids,
 * the parse creates the objects, and closing the model runs the pre-link, count and link commands
 * before the persistent and exposed ids are stored. Tests mostly go through a harness whose Parse
 * lets the factory pre-parse by itself, while PreParseThenParse does so explicitly first and
 * thereby gets unused objects too. The log's order and kinds serve as evidence next to the model's
 * contents. Two tests build the factory by hand and give it probe commands that trace when they
 * run and are deleted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/IRefreshTime.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "skin/Support/ModelHarness.h"

namespace {

using SkinTest::CModelHarness;
using Vexa::DataModel::Objects::CCaptureParam;

// In the order in which closing a model logs its passes; the first test compares the log entry by
// entry.
const char* const kPassMessages[] = {"Pre-Linking objects (managing dynamic collections)...",
                                     "Setting up collections count...", "Linking objects...",
                                     "Storing objects information...", "Cleaning..."};

// The persistent flags make these objects count as used, so they are created with or without an
// explicit pre-parse.
const char kStoredObjects[] = R"(<PARAM id="a" min="0" max="10" default="5" persistent="true"/>)"
                              R"(<PARAM id="b" min="0" max="10" default="3" persistent="true"/>)"
                              R"(<STRING id="s" default="hi" persistent="true"/>)";

TEST(CSkinModelFactoryTest, PreParseThenParseLogsThePassesInOrderAndCreatesTheObjects) {
  CModelHarness h;
  ASSERT_TRUE(h.PreParseThenParse(kStoredObjects));
  std::vector<std::string> expected = {"Pre-Parsing the model...", "Skipping 'MODEL': unknown tag",
                                       "Parsing the model..."};
  for (const char* pass : kPassMessages) expected.push_back(pass);
  EXPECT_EQ(expected, h.log.Texts());
  // Kind 2 marks progress. Other tests here expect 1 for warnings and 0 for the fatal message.
  for (const auto& entry : h.log.entries) EXPECT_EQ(2, entry.first) << entry.second;
  ASSERT_NE(nullptr, h.Param("a"));
  EXPECT_FLOAT_EQ(5.f, h.Param("a")->GetValue());
  EXPECT_FLOAT_EQ(3.f, h.Param("b")->GetValue());
  ASSERT_NE(nullptr, h.String("s"));
  EXPECT_STREQ("hi", h.String("s")->GetValue());
  // The persistent ids were stored and the model enabled at the end.
  EXPECT_NE(nullptr, h.model.GetPersistentObjects()->Find("a"));
  EXPECT_NE(nullptr, h.model.GetPersistentObjects()->Find("s"));
  EXPECT_TRUE(h.model.IsEnabled());
  // The close cleared what the pre-parse left.
  EXPECT_FALSE(h.factory.IsPreParsed());
}

TEST(CSkinModelFactoryTest, ParseAloneCreatesOnlyWhatItsPreParseFoundUsed) {
  // Nothing refers to "loose" and it is neither exposed nor persistent, so its presence shows
  // which way of parsing was taken.
  const std::string body = std::string(kStoredObjects) + R"(<PARAM id="loose" default="1"/>)";
  CModelHarness alone("alone");
  ASSERT_TRUE(alone.Parse(body));
  EXPECT_TRUE(alone.Has("a"));
  EXPECT_FALSE(alone.Has("loose"));
  EXPECT_EQ(1, alone.log.Count("Pre-Parsing the model..."));

  CModelHarness explicitFirst("explicit");
  ASSERT_TRUE(explicitFirst.PreParseThenParse(body));
  EXPECT_TRUE(explicitFirst.Has("loose"));
  // The pre-parse ran once: ParseModel did not start a second one.
  EXPECT_EQ(1, explicitFirst.log.Count("Pre-Parsing the model..."));
}

TEST(CSkinModelFactoryTest, OwnIdCountsAsUsedOnlyForExactTrue) {
  struct Case {
    const char* attributes;
    bool created;
  } const cases[] = {
      {R"(exposed="true")", true},  {R"(persistent="true")", true}, {R"(persistent="TRUE")", false},
      {R"(exposed="True")", false}, {R"(persistent="1")", false},   {"", false},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    // The attribute under test is the sole reason for the object to exist, since nothing else
    // mentions "p".
    ASSERT_TRUE(h.Parse(std::string(R"(<PARAM id="p" )") + c.attributes + "/>")) << c.attributes;
    EXPECT_EQ(c.created, h.Has("p")) << c.attributes;
  }
}

TEST(CSkinModelFactoryTest, FailedPreParseStopsWithTheFatalMessage) {
  CModelHarness h;
  // The root is not a MODEL element, so the pre-parse already fails.
  EXPECT_FALSE(h.ParseText("<SKIN/>"));
  const int fatal = h.log.IndexOf("Fatal error: model parsing failed");
  ASSERT_GE(fatal, 0);
  EXPECT_EQ(0, h.log.KindOf("Fatal error: model parsing failed"));
  // IndexOf gives -1 for a text that was not logged: the second phase did not begin.
  EXPECT_EQ(-1, h.log.IndexOf("Parsing the model..."));
}

TEST(CSkinModelFactoryTest, ExposedObjectsWithOnlyParamIdsExposesNothing) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<PARAM id="p"/><PARAM id="q"/><EXPOSED_OBJECTS param_ids="p"/>)"
                      R"(<EXPOSED_OBJECTS object_ids="q"/>)"));
  // Both were made used by the pre-parse, so both exist ...
  EXPECT_TRUE(h.Has("p"));
  EXPECT_TRUE(h.Has("q"));
  // ... but only "object_ids" reaches the exposed dictionary.
  EXPECT_EQ(nullptr, h.model.GetExposedObjects()->Find("p"));
  EXPECT_NE(nullptr, h.model.GetExposedObjects()->Find("q"));
}

TEST(CSkinModelFactoryTest, PersistentParamsPrefersParamIdsOverObjectIds) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<PARAM id="p"/><PARAM id="q"/><PERSISTENT_PARAMS param_ids="p" object_ids="q"/>)"));
  EXPECT_NE(nullptr, h.model.GetPersistentObjects()->Find("p"));
  // With both lists present, the ids in "object_ids" are not added.
  EXPECT_EQ(nullptr, h.model.GetPersistentObjects()->Find("q"));
}

TEST(CSkinModelFactoryTest, IdPersistentTwiceWarnsOnceAndKeepsTheResult) {
  CModelHarness h;
  // The load succeeds although two ids are refused: one is already persistent, the other belongs
  // to no object. Both are mere warnings.
  EXPECT_TRUE(
      h.Parse(R"(<PARAM id="p"/><PERSISTENT_OBJECTS object_ids="p"/><PERSISTENT_OBJECTS object_ids="p"/>)"
              R"(<EXPOSED_OBJECTS object_ids="nobody"/>)"));
  const std::string persistent = "p: cannot make object persistent (already persistent or unknown object).";
  EXPECT_EQ(1, h.log.Count(persistent));
  EXPECT_EQ(1, h.log.KindOf(persistent));
  const std::string exposed = "nobody: cannot expose object (already exposed or unknown object).";
  EXPECT_EQ(1, h.log.Count(exposed));
  EXPECT_EQ(1, h.log.KindOf(exposed));
  // These two comparisons place the warnings inside the storing pass, after the objects were
  // linked and before the clean-up.
  EXPECT_GT(h.log.IndexOf(persistent), h.log.IndexOf("Storing objects information..."));
  EXPECT_LT(h.log.IndexOf(exposed), h.log.IndexOf("Cleaning..."));
}

TEST(CSkinModelFactoryTest, ModelIdAndAliveControl) {
  CModelHarness h;
  // The link names "shown" before it is declared, which works because links are resolved after the
  // whole model was read. Naming "alive" in it also makes that control count as used, so it is
  // created.
  ASSERT_TRUE(h.ParseText(
      R"(<MODEL id="main"><PARAM_LINK from="alive" to="shown"/><PARAM id="shown" max="1"/></MODEL>)"));
  EXPECT_STREQ("main", h.model.GetId());
  Vexa::DataModel::Objects::IConstCaptureParam* alive = h.ConstParam("alive");
  ASSERT_NE(nullptr, alive);
  // The control can be read but is not offered as a writable parameter.
  EXPECT_EQ(nullptr, h.Param("alive"));
  // Fixed flags 7: the parameter, its ".info" and its ".default".
  EXPECT_TRUE(h.Has("alive.info"));
  EXPECT_TRUE(h.Has("alive.default"));
  EXPECT_FALSE(h.Has("alive.min"));
  EXPECT_FLOAT_EQ(1.f, alive->GetValue());
  EXPECT_FLOAT_EQ(1.f, h.Param("shown")->GetValue()) << testing::PrintToString(h.log.Texts());
  // Disabling the model drops the control to 0, and the link carries the change on to "shown".
  h.model.Enable(false);
  EXPECT_FLOAT_EQ(0.f, alive->GetValue());
  EXPECT_FLOAT_EQ(0.f, h.Param("shown")->GetValue());
}

TEST(CSkinModelFactoryTest, NoAliveControlWithAnOtherModel) {
  CModelHarness h;
  Vexa::SkinEngine::CSkinModel other(nullptr, nullptr, &h.log);
  h.factory.SetOtherModel(&other);
  // Marks "alive" as used, so that its absence below comes from the other model and not from a
  // missing use.
  other.GetExposure()->Expose("alive");
  ASSERT_TRUE(h.ParseText(R"(<MODEL><PARAM id="p" exposed="true"/></MODEL>)"));
  EXPECT_FALSE(h.Has("alive"));
  EXPECT_EQ(nullptr, other.GetObjects()->Find("alive"));
}

TEST(CSkinModelFactoryTest, OtherModelReceivesEveryObjectAndAnswersLookups) {
  CModelHarness h;
  Vexa::SkinEngine::CSkinModel other(nullptr, nullptr, &h.log);
  auto* outside = new CCaptureParam;
  // Leaves room for the value 4 that the link delivers at the end.
  outside->GetWritableInfo().SetMax(10.f);
  ASSERT_TRUE(other.AddParam("outside", outside, 1, 1));
  h.factory.SetOtherModel(&other);
  // The used ids are read in the other model: "inner" is used there only.
  other.GetExposure()->Expose("inner");
  ASSERT_TRUE(h.ParseText(R"(<MODEL><PARAM id="inner" max="10"/><PARAM_LINK from="inner" to="outside"/>)"
                          R"(<PARAM id="ignored"/></MODEL>)"));
  ASSERT_TRUE(h.Has("inner"));
  EXPECT_FALSE(h.Has("ignored"));
  EXPECT_NE(nullptr, other.GetObjects()->Find("inner"));
  // The link joins an object from the parsed text to one that existed only in the other model, so
  // a value set here must arrive there.
  h.Param("inner")->SetValue(4.f);
  EXPECT_FLOAT_EQ(4.f, outside->GetValue());

  // Null makes the factory work on its own model again.
  h.factory.SetOtherModel(nullptr);
  EXPECT_EQ(h.model.GetObjects(), h.factory.GetObjects());
  EXPECT_EQ(h.model.GetExposure(), h.factory.GetExposure());
}

TEST(CSkinModelFactoryTest, ModelRefreshTimesReachRegisteredTimerObjects) {
  // The object's own attribute, its id followed by "_refresh_time", wins over the general
  // "refresh_time_ms" when it is usable: 30 beats 100. With -1 the general value applies, and if
  // that is absent too, or the text is no number, the object keeps the time it had.
  struct Case {
    const char* attributes;
    int expected;
  } const cases[] = {
      {R"(refresh_time_ms="100" timed_refresh_time="-1")", 100},
      {R"(refresh_time_ms="100" timed_refresh_time="30")", 30},
      {R"(timed_refresh_time="-1")", 20},
      {R"(timed_refresh_time="x")", 20},
      {R"(refresh_time_ms="77")", 77},
      {"", 20},
  };
  for (const Case& c : cases) {
    CCaptureParam source;  // outlives the model that holds its proxy
    CModelHarness h;
    auto* proxy = new Vexa::DataModel::Objects::CConstCaptureParamTimerProxy(&source, &h.timers);
    // The starting value, so a case that expects 20 expects no change.
    proxy->SetRefreshTime(20);
    ASSERT_TRUE(h.model.AddTimerProxyConstParam("timed", proxy, 1, 1));
    ASSERT_TRUE(h.ParseText(std::string("<MODEL ") + c.attributes + "/>")) << c.attributes;
    EXPECT_EQ(c.expected, proxy->GetRefreshTime()) << c.attributes;
  }
}

// A command that records its run and its deletion.
class CProbeCommand : public Vexa::Core::TIReturnCommand<bool> {
 public:
  // The trace is kept by reference and written to in the destructor, so it must outlive the
  // factory that owns the command. The given result is what Execute reports to the close.
  CProbeCommand(std::vector<std::string>& trace, std::string name, bool result)
      : m_trace(trace), m_name(std::move(name)), m_result(result) {}
  ~CProbeCommand() override { m_trace.push_back("delete " + m_name); }
  bool Execute() override {
    m_trace.push_back("run " + m_name);
    return m_result;
  }

 private:
  std::vector<std::string>& m_trace;
  std::string m_name;
  bool m_result;
};

// Count commands return nothing, so unlike the others they cannot make the close fail.
class CProbeCountCommand : public Vexa::Core::ICommand {
 public:
  explicit CProbeCountCommand(std::vector<std::string>& trace) : m_trace(trace) {}
  ~CProbeCountCommand() override { m_trace.push_back("delete count"); }
  void Execute() override { m_trace.push_back("run count"); }

 private:
  std::vector<std::string>& m_trace;
};

TEST(CSkinModelFactoryTest, CloseRunsThePassesInOrderAndAFailingCommandFailsOnlyTheResult) {
  SkinTest::CRecordingLog log;
  Vexa::SkinEngine::CSkinParser parser(&log);
  Vexa::SkinEngine::CSkinModel model(nullptr, nullptr, &log);
  Vexa::SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
  std::vector<std::string> trace;
  // Appended in an order different from the one expected below, so the trace shows that the passes
  // decide the order and not the sequence of these calls.
  factory.AppendLinkCommand(new CProbeCommand(trace, "link1", false));
  factory.AppendLinkCommand(new CProbeCommand(trace, "link2", true));
  factory.AppendCollectionCountCommand(new CProbeCountCommand(trace));
  factory.AppendPreLinkCommand(new CProbeCommand(trace, "prelink", true));
  EXPECT_FALSE(factory.CloseModelElement());
  // A command is deleted right after its run, before the next one starts. "link1" fails, yet
  // "link2" still runs and the model is enabled; the failure shows only in the return value.
  EXPECT_EQ((std::vector<std::string>{"run prelink", "delete prelink", "run count", "delete count",
                                      "run link1", "delete link1", "run link2", "delete link2"}),
            trace);
  EXPECT_TRUE(model.IsEnabled());
  // Empty lists: the next close succeeds.
  EXPECT_TRUE(factory.CloseModelElement());
}

TEST(CSkinModelFactoryTest, PendingCommandsAreDeletedUnexecutedWithTheFactory) {
  SkinTest::CRecordingLog log;
  Vexa::SkinEngine::CSkinParser parser(&log);
  Vexa::SkinEngine::CSkinModel model(nullptr, nullptr, &log);
  std::vector<std::string> trace;
  {
    Vexa::SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
    factory.AppendPreLinkCommand(new CProbeCommand(trace, "prelink", true));
    factory.AppendCollectionCountCommand(new CProbeCountCommand(trace));
    factory.AppendLinkCommand(new CProbeCommand(trace, "link", true));
  }
  // No "run" entry may appear: the factory owns what was appended and deletes it even if the model
  // is not closed.
  EXPECT_EQ((std::vector<std::string>{"delete prelink", "delete count", "delete link"}), trace);
}

// After an explicit pre-parse everything is used, "alive" too; a second MODEL
// into the same model has its "alive" refused, which fails nothing.
TEST(CSkinModelFactoryTest, RefusedAliveControlLeavesTheOpenSuccessful) {
  CModelHarness h;
  ASSERT_TRUE(h.PreParseThenParse(R"(<PARAM id="first" max="5"/>)"));
  ASSERT_NE(nullptr, h.ConstParam("alive"));
  // Succeeds because the refusal of the second control is only logged.
  EXPECT_TRUE(h.PreParseThenParse(R"(<PARAM id="second" max="5"/>)"));
  EXPECT_EQ(1, h.log.Count("'alive' : this object identifier already exists, use another identifier."));
  EXPECT_TRUE(h.Has("second"));
  // The control of the first load is still in place and working.
  EXPECT_FLOAT_EQ(1.f, h.ConstParam("alive")->GetValue());
}

TEST(CSkinModelFactoryTest, OneFactoryParsesTwoFilesOneAfterTheOther) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<PARAM id="first" max="5" persistent="true"/>)"));
  // The close must reset what the pre-parse collected, or ids of the first text would count as
  // used in the second.
  EXPECT_FALSE(h.factory.IsPreParsed());
  EXPECT_STREQ("", h.factory.GetPersistentIds());
  // "first" is not declared in this text, so the link has to find it in the model from the earlier
  // load. The link also makes "second" used, and its default of 2 is what arrives in "first".
  ASSERT_TRUE(h.Parse(R"(<PARAM id="second" max="5" default="2"/><PARAM_LINK from="second" to="first"/>)"))
      << testing::PrintToString(h.log.Texts());
  EXPECT_TRUE(h.Has("second"));
  EXPECT_FLOAT_EQ(2.f, h.Param("first")->GetValue());
}

TEST(CSkinModelFactoryTest, UnresolvedVariableInAFormulaFailsTheLoadAtLinking) {
  CModelHarness h;
  // Exposed so that the object is created at all; an unused one would be left out and its formula
  // would not be linked.
  EXPECT_FALSE(h.Parse(R"(<FORMULA_PARAM id="f" formula="$gain$ * 2" exposed="true"/>)"));
  const int linking = h.log.IndexOf("Linking objects...");
  ASSERT_GE(linking, 0);
  // The three positions show the sequence: linking starts, the identifier is reported as unknown,
  // then the load is given up.
  const int unknown = h.log.IndexOf("$gain$: Unknown identifier (object does not exist).");
  EXPECT_GT(unknown, linking) << testing::PrintToString(h.log.Texts());
  EXPECT_GT(h.log.IndexOf("Fatal error: model parsing failed"), unknown);
}

}  // namespace
