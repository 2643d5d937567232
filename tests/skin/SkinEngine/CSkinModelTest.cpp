/*
 * Builds skin models in memory and checks what they register, find, write through, notify and
 * save. Objects enter a model under an id, with a mask that selects what becomes visible and, as
 * the last argument, whether the model owns them; lookups then reach them by id. The first half
 * builds a model inside each test, while the second half shares a fixture whose persistent objects
 * travel as XML through ToText and FromText. Objects on the stack are registered with ownership 0
 * so that the model never deletes them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/Objects/CAction.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CXmlDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "SkinEngine/ValueKeywords.h"
#include "skin/Support/ProbedSkinModel.h"

namespace {

using namespace Vexa::DataModel::Objects;
using namespace Vexa::SkinEngine;
using Vexa::CoreUtilities::CMemMessageLog;
using Strings = std::vector<std::string>;

// Copies the texts out, so the result stays valid when the log is emptied afterwards. The kind of
// each message is dropped.
Strings Texts(const CMemMessageLog& log) {
  Strings texts;
  for (int i = 0; i < log.GetMessages().GetSize(); ++i) texts.push_back(log.GetMessages()[i].text.GetText());
  return texts;
}

// A parameter 0..10, default 5, that reports its destruction.
SkinTest::CTrackedParam* NewParam(bool* destroyed, const char* name = "Gain") {
  // The lambda holds the pointer, not a copy of the flag, so the destruction shows in the caller's
  // own variable.
  auto* param = new SkinTest::CTrackedParam([destroyed] { *destroyed = true; });
  CParamInfo& info = param->GetWritableInfo();
  info.SetName(name);
  info.SetMax(10.f);
  info.SetDefaultValue(5.f);
  return param;
}

// The first number is a mask: 1 registers the object itself, 2 its .info, 4 .default, 8 .min and
// 16 .max. The last one is 1 when the model takes the object over.
TEST(CSkinModelTest, RegistrationOutcomesFollowFlagsAndOwnership) {
  CMemMessageLog log;
  // These flags live outside the block that holds the model, so they still exist when the model
  // and its parameters are destroyed.
  bool q = false, r = false, s = false;
  bool aGone = false;
  {
    SkinTest::CProbedSkinModel model(&log);
    EXPECT_TRUE(model.AddParam("a", NewParam(&aGone), 1, 1));
    // A refused object has still changed hands: the caller must not delete it, and the model frees
    // it on Clear, where q turns true.
    EXPECT_FALSE(model.AddParam("a", NewParam(&q), 1, 1));
    EXPECT_EQ(Strings{"'a' : this object identifier already exists, use another identifier."}, Texts(log));
    EXPECT_FALSE(q);  // still handed to the model

    // Mask 0 registers nothing, so an owned parameter has no user left and is gone before the call
    // returns. The result is true all the same.
    EXPECT_TRUE(model.AddParam("z", NewParam(&r), 0, 1));
    EXPECT_TRUE(r);  // nothing uses it

    // Mask 2 leaves b itself out and registers its description as b.info. Neither the refused
    // duplicate nor z has left a trace in the list.
    EXPECT_TRUE(model.AddParam("b", NewParam(&s), 2, 1));
    EXPECT_EQ((Strings{"a", "b.info"}), model.Objects().Ids());

    // A stack object must go in with ownership 0. With 1, the same unused registration would
    // delete it, as happened to z.
    CCaptureParam kept;
    EXPECT_TRUE(model.AddParam("k", &kept, 0, 0));
    EXPECT_EQ(nullptr, model.GetObjects()->Find("k"));

    model.Clear();
    EXPECT_TRUE(q);
    EXPECT_TRUE(s);
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(model.Objects().Ids().empty());
    // Still just the duplicate's message: the registrations with mask 0, the failed Find and Clear
    // have logged nothing.
    EXPECT_EQ(1, log.GetMessages().GetSize());
  }
}

TEST(CSkinModelTest, RefusedDuplicateMakesNoDescriptionOrDerivedObjects) {
  CCaptureParam first, second;
  SkinTest::CProbedSkinModel model;
  ASSERT_TRUE(model.AddParam("p", &first, 1, 0));
  EXPECT_FALSE(model.AddParam("p", &second, 31, 0));
  EXPECT_EQ(Strings{"p"}, model.Objects().Ids());
}

TEST(CSkinModelTest, PlaceholdersDescribeWhatIsMissing) {
  // Both pointers are null and there is no log, yet every placeholder must exist: the checks below
  // use the returned pointers without testing them.
  CSkinModel model(nullptr, nullptr);
  // A model without an id answers with an empty string, not with null, which this comparison would
  // reject.
  EXPECT_STREQ("", model.GetId());
  const IConstParamInfo& param = model.GetNotFoundParam()->GetInfo();
  EXPECT_STREQ("?", param.GetName());
  EXPECT_STREQ("Parameter not found", param.GetComment());
  EXPECT_STREQ("?", param.GetUnit());
  EXPECT_EQ(kParamTypeFloat, param.GetType());
  // Minimum and maximum are both 0, so the placeholder's value of 0 is the only one in its range.
  EXPECT_EQ(0.f, param.GetMin());
  EXPECT_EQ(0.f, param.GetMax());
  EXPECT_EQ(0.f, model.GetNotFoundParam()->GetValue());
  EXPECT_STREQ("Curve not found", model.GetNotFoundCurve()->GetInfo().GetComment());
  EXPECT_STREQ("?", model.GetNotFoundCurve()->GetInfo().GetYInfo().GetUnit());
  EXPECT_STREQ("Surface not found", model.GetNotFoundSurface()->GetInfo().GetComment());
  EXPECT_STREQ("?", model.GetNotFoundSurface()->GetInfo().GetZInfo().GetName());
  EXPECT_STREQ("String not found", model.GetNotFoundString()->GetInfo().GetComment());
  EXPECT_STREQ("?", model.GetNotFoundString()->GetValue());
  EXPECT_STREQ("Action not found", model.GetNotFoundAction()->GetInfo().GetComment());
  EXPECT_STREQ("?", model.GetNotFoundAction()->GetInfo().GetName());
}

// Which lookups find an object, per registration kind.
TEST(CSkinModelTest, LookupsFindOnlyTheInterfacesEachKindExposes) {
  CMemMessageLog log;
  CCaptureParam param, constParam;
  CCaptureCurve curve;
  CCaptureString text;
  CAction action(nullptr, 0);
  SkinTest::CFakeCollection collection, constCollection;
  CSkinModel model(nullptr, nullptr, &log);
  // Mask 3 is 1 + 2, so this call registers p.info besides p; the last case below needs it.
  // Actions and collections take no mask, only the ownership argument.
  model.AddParam("p", &param, 3, 0);
  // The Const variants expose the read-only interface alone, so the writable lookup for the same
  // kind of object must fail on them.
  model.AddConstParam("ro", &constParam, 1, 0);
  model.AddCurve("c", &curve, 1, 0);
  model.AddConstString("s", &text, 1, 0);
  model.AddAction("act", &action, 0);
  model.AddCollection("col", &collection, 0);
  model.AddConstCollection("rocol", &constCollection, 0);
  ISkinDynamicObjectsDictionary* objects = model.GetObjects();

  const struct {
    const char* id;
    const char* found;  // initials of the lookups that succeed
  } cases[] = {
      {"p", "P rP"}, {"ro", "rP"},    {"c", "C rC"},   {"s", "rS"},
      {"act", "A"},  {"col", "L rL"}, {"rocol", "rL"}, {"p.info", "I"},
  };
  for (const auto& c : cases) {
    std::string found;
    // Joins the names of successful lookups with single spaces, in the order of the calls below. A
    // null hit adds nothing, so p ends as "P rP".
    auto note = [&found](const void* hit, const char* name) {
      if (hit) found += found.empty() ? name : std::string(" ") + name;
    };
    note(FindCollectionObject(c.id, objects), "L");
    note(FindParamObject(c.id, objects), "P");
    note(FindCurveObject(c.id, objects), "C");
    note(FindSurfaceObject(c.id, objects), "U");
    note(FindStringObject(c.id, objects), "S");
    note(FindReadOnlyParamObject(c.id, objects), "rP");
    note(FindReadOnlyCurveObject(c.id, objects), "rC");
    note(FindReadOnlyStringObject(c.id, objects), "rS");
    note(FindReadOnlySurfaceObject(c.id, objects), "rU");
    note(FindParamInfoObject(c.id, objects), "I");
    note(FindActionObject(c.id, objects), "A");
    note(FindReadOnlyCollectionObject(c.id, objects), "rL");
    std::string sorted = found;
    // Together with the search for each expected name below, equal length rules out an additional
    // hit: "P rP" has 4 characters, and one more lookup succeeding would make it at least 6. The
    // order of the names is not compared.
    EXPECT_EQ(std::string(c.found).size(), sorted.size()) << c.id << ": " << found;
    for (const char* part = c.found; *part;) {
      std::string name;
      while (*part && *part != ' ') name += *part++;
      while (*part == ' ') ++part;
      // The spaces around both strings make whole names match. Without them the expected "P" would
      // be found inside "rP", and a failed writable lookup would pass unnoticed.
      EXPECT_NE(std::string::npos, (" " + found + " ").find(" " + name + " ")) << c.id << ": " << name;
    }
  }
  EXPECT_EQ(param.GetValue(), FindParamObject("p", objects)->GetValue());

  // The loop ran every lookup on every id, and the failed ones filled the log. It has to be empty
  // before the exact messages are compared.
  log.RemoveMessages(0);
  EXPECT_EQ(nullptr, FindParamObject("ro", objects));
  EXPECT_NE(nullptr, FindReadOnlyParamObject("ro", objects));
  // Asked twice on purpose: each miss is logged again, so repeated messages are not merged. An id
  // of the wrong type gets a different text from an id that does not exist.
  EXPECT_EQ(nullptr, FindActionObject("missing", objects));
  EXPECT_EQ(nullptr, FindActionObject("missing", objects));
  EXPECT_EQ((Strings{"ro: Unknown parameter identifier (wrong object type).",
                     "missing: Unknown identifier (object does not exist).",
                     "missing: Unknown identifier (object does not exist)."}),
            Texts(log));
  // The persistent dictionary has no log: the same answers, silently.
  log.RemoveMessages(0);
  EXPECT_EQ(nullptr, FindParamObject("ro", model.GetPersistentObjects()));
  EXPECT_EQ(0, log.GetMessageCount());
}

// An exposure holds ids and patterns, and the answers are masks like those given to AddParam. One
// exposed axis is enough for flag 2: eq.y_info gives 2 for a curve and for a surface, but
// sf.z_info only for a surface, as a curve has no z axis. A parameter's description is called
// .info, so neither counts for it. Contains asks about the id itself, hence false for eq.
TEST(CSkinModelTest, ExposureFlagsForIdentifiersAndPatterns) {
  const struct {
    Strings exposed;
    const char* id;
    int param, curve, surface;
    bool contains;
  } cases[] = {
      {{"*"}, "x", 31, 3, 3, true},          {{"g", "g.min", "g.max"}, "g", 1 | 8 | 16, 1, 1, true},
      {{"eq.y_info"}, "eq", 0, 2, 2, false}, {{"sf.z_info"}, "sf", 0, 0, 2, false},
      {{"a"}, "A", 0, 0, 0, false},          {{"a*"}, "abc", 31, 3, 3, true},
      {{"abc*"}, "ab", 0, 0, 0, false},      {{"voices[*].gain.info"}, "voices[3].gain", 2, 0, 0, false},
  };
  for (const auto& c : cases) {
    CSkinModelExposure exposure;
    // The ids add up within one exposure: g, g.min and g.max together give 1 + 8 + 16 = 25 for a
    // parameter.
    for (const std::string& id : c.exposed) exposure.Expose(id.c_str());
    EXPECT_EQ(c.param, exposure.GetParamExposure(c.id)) << c.id;
    EXPECT_EQ(c.curve, exposure.GetCurveExposure(c.id)) << c.id;
    EXPECT_EQ(c.surface, exposure.GetSurfaceExposure(c.id)) << c.id;
    EXPECT_EQ(c.contains, exposure.Contains(c.id)) << c.id;
    EXPECT_EQ(c.contains, exposure.IsExposed(c.id)) << c.id;
  }
}

// Flag 2 brings all axis descriptions at once, two for a curve and three for a surface. With mask
// 2 the curve itself stays out of the list, while mask 3 includes the surface.
TEST(CSkinModelTest, CurveAndSurfaceAxesComeTogether) {
  CCaptureCurve curve;
  CCaptureSurface surface;
  SkinTest::CProbedSkinModel model;
  EXPECT_TRUE(model.AddCurve("eq", &curve, 2, 0));
  EXPECT_TRUE(model.AddConstSurface("map", &surface, 3, 0));
  EXPECT_EQ((Strings{"eq.x_info", "eq.y_info", "map", "map.x_info", "map.y_info", "map.z_info"}),
            model.Objects().Ids());
}

TEST(CSkinModelTest, WritableMinimumWritesThroughAndCannotPassTheMaximum) {
  SkinTest::CProbedSkinModel model;
  bool gone = false;
  SkinTest::CTrackedParam* param = NewParam(&gone, "Gain");
  ASSERT_TRUE(model.AddParam("p", param, 1 | 8 | 16, 1));
  ICaptureParam* minimum = FindParamObject("p.min", model.GetObjects());
  ICaptureParam* maximum = FindParamObject("p.max", model.GetObjects());
  ASSERT_NE(nullptr, minimum);
  ASSERT_NE(nullptr, maximum);
  EXPECT_EQ(0.f, minimum->GetValue());
  // The derived parameter's own range is unbounded, so the limiting seen in the writes below comes
  // from the opposite limit, not from this description.
  EXPECT_EQ(-FLT_MAX, minimum->GetInfo().GetMin());
  EXPECT_EQ(FLT_MAX, minimum->GetInfo().GetMax());
  EXPECT_EQ(0.f, minimum->GetInfo().GetDefaultValue());
  // The name is put together from the parameter's own name and the kind of limit.
  EXPECT_STREQ("Gain Min", minimum->GetInfo().GetName());

  // Each row starts from the range the previous one left, so their order matters. From 0..10,
  // writing 2 to the minimum gives 2..10, and 20 stops at the maximum, giving 10..10. A maximum of
  // 4 is held up at the minimum, 10. Later -5 lands on the minimum, 1. Infinities are ignored, not
  // limited: otherwise the minimum would end at 8 and not stay at 1.
  const struct {
    ICaptureParam* limit;
    float written, min, max;
  } writes[] = {
      {minimum, 2.f, 2.f, 10.f},     {minimum, 20.f, 10.f, 10.f},    {maximum, 4.f, 10.f, 10.f},
      {minimum, 1.f, 1.f, 10.f},     {maximum, -5.f, 1.f, 1.f},      {maximum, 8.f, 1.f, 8.f},
      {minimum, INFINITY, 1.f, 8.f}, {maximum, -INFINITY, 1.f, 8.f},
  };
  for (const auto& w : writes) {
    w.limit->SetValue(w.written);
    EXPECT_EQ(w.min, param->GetInfo().GetMin()) << w.written;
    EXPECT_EQ(w.max, param->GetInfo().GetMax()) << w.written;
  }
  // After the ignored infinity the derived parameter still reads the last accepted minimum, so it
  // follows the real limit and not the last value written.
  EXPECT_EQ(1.f, minimum->GetValue());
}

TEST(CSkinModelTest, WritableDefaultIsNotClampedToTheRange) {
  CCaptureParam param;
  param.GetWritableInfo().SetMax(10.f);
  SkinTest::CProbedSkinModel model;
  ASSERT_TRUE(model.AddParam("p", &param, 4, 0));
  ICaptureParam* defaultValue = FindParamObject("p.default", model.GetObjects());
  ASSERT_NE(nullptr, defaultValue);
  // 42 lies outside 0..10 and must arrive unchanged. The two limits hold each other back, but the
  // default is not held to them.
  defaultValue->SetValue(42.f);
  EXPECT_EQ(42.f, param.GetInfo().GetDefaultValue());
}

TEST(CSkinModelTest, ReadOnlyParameterHasReadOnlyDerivedObjectsAtItsLimits) {
  CMemMessageLog log;
  CCaptureParam param;
  SkinTest::CProbedSkinModel model(&log);
  param.GetWritableInfo().SetMax(10.f);
  param.GetWritableInfo().SetDefaultValue(5.f);
  ASSERT_TRUE(model.AddConstParam("p", &param, 4 | 8 | 16, 0));
  // p.default keeps the parameter's range, while p.min and p.max have a range that shrinks to
  // their single value, such as 10..10. This differs from the writable limits, whose range is
  // unbounded.
  const struct {
    const char* id;
    float value, min, max, defaultValue;
  } cases[] = {{"p.default", 5, 0, 10, 5}, {"p.min", 0, 0, 0, 0}, {"p.max", 10, 10, 10, 10}};
  for (const auto& c : cases) {
    IConstCaptureParam* derived = FindReadOnlyParamObject(c.id, model.GetObjects());
    ASSERT_NE(nullptr, derived) << c.id;
    // The derived objects inherit the read-only nature of the registration: they exist, but the
    // writable lookup must not hand them out.
    EXPECT_EQ(nullptr, FindParamObject(c.id, model.GetObjects())) << c.id;
    EXPECT_EQ(c.value, derived->GetValue()) << c.id;
    EXPECT_EQ(c.min, derived->GetInfo().GetMin()) << c.id;
    EXPECT_EQ(c.max, derived->GetInfo().GetMax()) << c.id;
    EXPECT_EQ(c.defaultValue, derived->GetInfo().GetDefaultValue()) << c.id;
  }
}

// Records the order in which links are disconnected and paused.
struct CLinkProbe : public Vexa::DataModel::IDisconnectAndPause {
  // The probes of a test share one list that they do not own; separate lists could not show the
  // order between two links.
  CLinkProbe(std::string name, Strings* log) : m_name(std::move(name)), m_pLog(log) {}
  void Disconnect() override { m_pLog->push_back("disconnect " + m_name); }
  void Pause(bool pause) override { m_pLog->push_back((pause ? "pause " : "resume ") + m_name); }
  std::string m_name;
  Strings* m_pLog;
};

TEST(CSkinModelTest, DisconnectRunsTheDisconnectListBeforeTheLinks) {
  Strings calls;
  CLinkProbe link("link", &calls), wrapper("wrapper", &calls);
  CSkinModel model(nullptr, nullptr);
  // The link is registered before the wrapper but disconnected after it, so the kind of list
  // decides the order, not the order of registration.
  model.AddDisconnectAndPause(&link, 0);
  model.AddDisconnect(&wrapper, 0);
  model.Enable(true);
  // Disconnecting also switches the model off, which is why it is enabled first: otherwise the
  // check of IsEnabled would prove nothing.
  model.Disconnect();
  EXPECT_EQ((Strings{"disconnect wrapper", "disconnect link"}), calls);
  EXPECT_FALSE(model.IsEnabled());
  model.Disconnect();
  EXPECT_EQ(2u, calls.size());  // the lists were emptied
}

TEST(CSkinModelTest, ApplyingAStatePausesLinksAndEndsEnabled) {
  Strings calls;
  CLinkProbe first("first", &calls), second("second", &calls);
  CSkinModel model(nullptr, nullptr);
  model.AddDisconnectAndPause(&first, 0);
  model.AddDisconnectAndPause(&second, 0);
  // An empty state is enough to run the whole sequence. All links are paused before the first one
  // resumes, so no link is active while another is still to be paused. The model was never enabled
  // here and is so afterwards.
  model.ApplyState(CSkinModel::CState());
  EXPECT_EQ((Strings{"pause first", "pause second", "resume first", "resume second"}), calls);
  EXPECT_TRUE(model.IsEnabled());
}

TEST(CSkinModelTest, PersistentObjectsNotifyUntilRemoved) {
  CCaptureParam quiet, edited;
  CSkinModel model(nullptr, nullptr);
  model.AddParam("quiet", &quiet, 1, 0);
  model.AddParam("edited", &edited, 1, 0);
  int changed = 0, edits = 0;
  struct CCounter {
    int* count;
    void Count() { ++*count; }
  } changedCounter{&changed}, editCounter{&edits};
  Vexa::Core::TCommand<CCounter> onChanged(&changedCounter, &CCounter::Count);
  Vexa::Core::TCommand<CCounter> onEdited(&editCounter, &CCounter::Count);
  model.GetPersistentStateChangedEvent()->AppendListener(&onChanged);
  model.GetPersistentValueEditedEvent()->AppendListener(&onEdited);

  // Only a registered id that is not yet persistent is accepted, so the unknown id and the second
  // call for edited both return false.
  EXPECT_FALSE(model.MakePersistent("unknown", false));
  EXPECT_TRUE(model.MakePersistent("quiet", false));
  EXPECT_TRUE(model.MakePersistent("edited", true));
  EXPECT_FALSE(model.MakePersistent("edited", true));
  quiet.SetValue(0.5f);
  edited.SetValue(0.5f);
  // Both writes count as a change of state, but only edited was made persistent with true, so the
  // edit event fires once.
  EXPECT_EQ(2, changed);
  EXPECT_EQ(1, edits);

  // Removal must detach the model from the parameter. The parameter lives on the stack and still
  // takes values, so a listener left behind would raise the counts to 3 and 2.
  model.RemoveObject("edited");
  edited.SetValue(0.25f);
  EXPECT_EQ(2, changed);
  EXPECT_EQ(1, edits);
  // Removal also frees the id, so the same object can be registered under it again.
  EXPECT_TRUE(model.AddParam("edited", &edited, 1, 0));
  EXPECT_TRUE(model.Expose("quiet"));
  EXPECT_FALSE(model.Expose("quiet"));
  // The commands were declared after the model and are destroyed before it, so they are taken off
  // the events while both sides exist.
  model.GetPersistentStateChangedEvent()->RemoveListener(&onChanged);
  model.GetPersistentValueEditedEvent()->RemoveListener(&onEdited);
}

// Every word goes through both parsers, and a word unknown to one gets its fallback: type 2, the
// same as "float", and curve 6. So "exp" is type 2 and "boolean" is curve 6, while "Exp" and
// "Boolean" fall back in both.
TEST(CSkinModelTest, KeywordsAreExactAndCaseSensitive) {
  const struct {
    const char* text;
    int type;
    int curve;
  } cases[] = {
      {"boolean", 0, 6},     {"integer", 1, 6}, {"enumeration", 1, 6}, {"float", 2, 6}, {"", 2, 6},
      {"exp", 2, 7},         {"Exp", 2, 6},     {"log", 2, 5},         {"exp1", 2, 10}, {"log1", 2, 2},
      {"exp2", 2, 11},       {"log2", 2, 1},    {"exp3", 2, 12},       {"log3", 2, 0},  {"square", 2, 8},
      {"square_root", 2, 4}, {"Boolean", 2, 6}, {"linear", 2, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type, ParseValueTypeName(c.text)) << c.text;
    EXPECT_EQ(c.curve, ParseResponseCurveName(c.text)) << c.text;
  }
}

}  // namespace

namespace {

using Vexa::Math::CConstantFunction;
using Vexa::Math::CFunctionsComposition;
using Vexa::Math::IBinaryFunction;
using Vexa::Math::IFunction;

void RegisterStateFactories() {
  // The registry is shared by the whole process. The static initialiser runs once, however many
  // tests call this from their SetUp.
  static const bool done = [] {
    auto& registry = Vexa::Runtime::CObjectsFactory::GetInstance();
    auto add = [&registry](const char* classId, const char* interfaceId,
                           Vexa::Runtime::IObjectFactory* factory) {
      registry.Register(classId, interfaceId, factory);
    };
    // Reading a state creates functions from the class identifier stored in the text, so each
    // class has to be registered under the interface it is wanted as.
    add(Vexa::Core::GetIdentifier<CConstantFunction>(), Vexa::Core::GetIdentifier<IFunction>(),
        &Vexa::Runtime::TObjectFactory<CConstantFunction, IFunction>::GetInstance());
    add(Vexa::Core::GetIdentifier<CFunctionsComposition>(), Vexa::Core::GetIdentifier<IFunction>(),
        &Vexa::Runtime::TObjectFactory<CFunctionsComposition, IFunction>::GetInstance());
    // Registered as a binary function only. The test with a foreign class depends on this: it puts
    // this identifier where a curve's function is expected.
    add(Vexa::Core::GetIdentifier<Vexa::Math::CBinaryFunctionComposition>(),
        Vexa::Core::GetIdentifier<IBinaryFunction>(),
        &Vexa::Runtime::TObjectFactory<Vexa::Math::CBinaryFunctionComposition,
                                       IBinaryFunction>::GetInstance());
    return true;
  }();
  (void)done;
}

// Failures come back as a text in brackets instead of an assertion, so they show up in the
// caller's comparison.
std::string ToText(const Vexa::Serialization::ISerialize& object) {
  Vexa::Serialization::CXmlDataObject xml("State");
  if (!object.Serialize(xml)) return "(write failed)";
  char* text = nullptr;
  if (!xml.ToText(text)) return "(no text)";
  std::string result(text);
  // The text arrives as an array that the caller has to free, hence the copy into a string first.
  delete[] text;
  return result;
}

bool FromText(const std::string& text, Vexa::Serialization::IDeSerialize& object) {
  Vexa::Serialization::CXmlDataObject xml("State");
  // The object is not touched when the text is no valid XML, because the second call is then
  // skipped.
  return xml.FromText(text.c_str(), static_cast<int>(text.size())) && object.DeSerialize(xml);
}

// A file that cannot be opened gives an empty string, which fails the comparison in the test. Line
// ends at the close of the file are cut because the written state has none.
std::string Golden(const char* name) {
  std::ifstream file(std::string(VEXA_TEST_FIXTURES) + "/state/" + name);
  std::stringstream content;
  content << file.rdbuf();
  std::string text = content.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // The assertion leaves only this helper, so the caller goes on with its text unchanged. Just the
  // first match is replaced.
  ASSERT_NE(std::string::npos, at) << from;
  text.replace(at, from.size(), to);
}

// A model with persistent a (5, default 0), b (3, its default), string s
// ("hi", its default) and a collection c of two items.
class CSkinModelStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStateFactories();
    // The range is widened first, so that the 5 and 3 set below lie inside it.
    for (CCaptureParam* param : {&a, &b}) param->GetWritableInfo().SetMax(10.f);
    b.GetWritableInfo().SetDefaultValue(3.f);
    a.SetValue(5.f);
    b.SetValue(3.f);
    s.GetWritableInfo().SetDefaultValue("hi");
    s.SetValue("hi");
    c.SetCount(2);
    model.AddParam("a", &a, 1, 0);
    model.AddParam("b", &b, 1, 0);
    model.AddString("s", &s, 1, 0);
    model.AddCollection("c", &c, 0);
    // Registration alone does not put an object into the state; only the ids made persistent here
    // are written and reset.
    for (const char* id : {"a", "b", "s", "c"}) model.MakePersistent(id, false);
  }

  CCaptureParam a, b;
  CCaptureString s;
  SkinTest::CFakeCollection c;
  CCaptureCurve curve;
  // Declared last and therefore destroyed first, while the objects it refers to still exist.
  CSkinModel model{nullptr, nullptr};
};

TEST_F(CSkinModelStateTest, StateMatchesTheGoldenFileAndReadsBackEqual) {
  const std::string text = ToText(model);
  EXPECT_EQ(Golden("skin_model_state.xml"), text);

  CSkinModel::CState state;
  // The same text is read twice: here into the model, which applies it, and below into a bare
  // state, whose content can then be inspected.
  ASSERT_TRUE(FromText(text, model));
  Vexa::Serialization::CXmlDataObject xml("State");
  ASSERT_TRUE(xml.FromText(text.c_str(), static_cast<int>(text.size())));
  // The state sits under the name "state" inside the root element, so it needs a reader that goes
  // down one level before filling it.
  struct CReader : public Vexa::Serialization::IDeSerialize {
    CSkinModel::CState* state;
    bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
      return stream.ReadObject("state", *state);
    }
  } reader;
  reader.state = &state;
  ASSERT_TRUE(reader.DeSerialize(xml));
  ASSERT_EQ(2u, state.params.size());
  ASSERT_EQ(1u, state.strings.size());
  ASSERT_EQ(1u, state.counts.size());
  // A collection is saved as its size, under the collection's id with ".count" added.
  EXPECT_STREQ("c.count", state.counts[0].GetName().GetText());
  EXPECT_EQ(2, state.counts[0].GetValue());
  EXPECT_STREQ("hi", state.strings[0].GetValue().GetText());
  EXPECT_TRUE(model.IsEnabled());
}

TEST_F(CSkinModelStateTest, UnmentionedObjectsGoBackToTheirDefaults) {
  // Both are moved away from their defaults, 3 and "hi", so that the reset is visible.
  b.SetValue(9.f);
  s.SetValue("changed");
  std::string text = Golden("skin_model_state.xml");
  // The state lists b as item 0 and a as item 1, although a was registered first.
  Replace(text, "<paramCount>2</paramCount><param0><name>b</name><value>3</value></param0>",
          "<paramCount>1</paramCount>");
  // Items are numbered from 0 without gaps, so with b gone, a has to become param0 to match the
  // count of 1.
  Replace(text, "<param1><name>a</name><value>5</value></param1>",
          "<param0><name>a</name><value>7</value></param0>");
  Replace(text, "<stringCount>1</stringCount><string0><name>s</name><value>hi</value></string0>",
          "<stringCount>0</stringCount>");
  Replace(
      text,
      "<collectionCount>1</collectionCount><collection0><name>c.count</name><value>2</value></collection0>",
      "<collectionCount>0</collectionCount>");
  ASSERT_TRUE(FromText(text, model)) << text;
  EXPECT_EQ(7.f, a.GetValue());
  EXPECT_EQ(3.f, b.GetValue());
  EXPECT_STREQ("hi", s.GetValue());
  EXPECT_EQ(2, c.GetCount());  // collections are left alone
  EXPECT_TRUE(model.IsEnabled());
}

// The ending is cut by length and not compared: "c.count" and "c.xxxxx" both lead to c. Names of
// six characters or fewer leave no id, and "d.count" leads to an unknown one, so they change
// nothing.
TEST_F(CSkinModelStateTest, CountsApplyByNameWithoutItsLastSixCharacters) {
  const struct {
    const char* name;
    int count;
  } cases[] = {{"c.count", 5}, {"c.xxxxx", 6}, {"cccccc", 6}, {"c", 7}, {"d.count", 8}};
  // The collection is not reset between cases, so the expected count carries over: 2, then 5, then
  // 6 until the end.
  int expected = 2;
  for (const auto& item : cases) {
    CSkinModel::CState state;
    state.counts.emplace_back(item.name, item.count);
    model.ApplyState(state);
    if (std::string(item.name).substr(0, 2) == "c.") expected = item.count;
    EXPECT_EQ(expected, c.GetCount()) << item.name;
  }
}

TEST_F(CSkinModelStateTest, DamagedStatesChangeNothing) {
  const std::string good = ToText(model);
  std::vector<std::string> damaged;
  {
    std::string text = good;  // second parameter item without its value
    // Searching from the second item makes sure that the value cut out belongs to it. The first
    // item stays complete, so applying items while reading would change b before the failure is
    // noticed.
    const size_t second = text.find("<param1>");
    ASSERT_NE(std::string::npos, second);
    const size_t value = text.find("<value>", second);
    const size_t end = text.find("</value>", value);
    // 8 is the length of "</value>", so the closing tag goes too and the XML stays well formed.
    text.erase(value, end + 8 - value);
    damaged.push_back(text);
  }
  {
    std::string text = good;  // an absurd count
    Replace(text, "<paramCount>2</paramCount>", "<paramCount>2000000000</paramCount>");
    damaged.push_back(text);
  }
  {
    std::string text = good;  // no count
    Replace(text, "<paramCount>2</paramCount>", "");
    damaged.push_back(text);
  }
  for (const std::string& text : damaged) {
    // 1 and 2 differ from the 5 and 3 in the text, so even a partly applied state would be
    // noticed.
    a.SetValue(1.f);
    b.SetValue(2.f);
    EXPECT_FALSE(FromText(text, model)) << text;
    EXPECT_EQ(1.f, a.GetValue());
    EXPECT_EQ(2.f, b.GetValue());
  }
}

TEST_F(CSkinModelStateTest, OldVersionsIgnoreCollectionCounts) {
  std::string text = ToText(model);
  // The text was taken while the count was 2. With 4 in the collection, an applied count and an
  // ignored one can be told apart.
  c.SetCount(4);
  // A state without any version counts as old and is still accepted; just its collection counts
  // are skipped.
  for (const char* version : {"<version>1</version>", ""}) {
    std::string old = text;
    Replace(old, "<version>2</version>", version);
    ASSERT_TRUE(FromText(old, model)) << version;
    EXPECT_EQ(4, c.GetCount()) << version;
  }
  ASSERT_TRUE(FromText(text, model));
  EXPECT_EQ(2, c.GetCount());
}

TEST_F(CSkinModelStateTest, CurvesRoundTripAndForeignOrDeepFunctionsAreRefused) {
  CConstantFunction four(4.f);
  curve.SetValue(four);
  model.AddCurve("k", &curve, 1, 0);
  model.MakePersistent("k", false);
  const std::string text = ToText(model);
  // Another function is put in first, so the 4 read afterwards must come from the text.
  curve.SetValue(CConstantFunction(1.f));
  ASSERT_TRUE(FromText(text, model));
  EXPECT_EQ(4.f, curve.GetValue().GetValue(0.f));

  // A class registered only as a surface cannot become a curve.
  std::string foreign = text;
  Replace(foreign, Vexa::Core::GetIdentifier<CConstantFunction>(),
          Vexa::Core::GetIdentifier<Vexa::Math::CBinaryFunctionComposition>());
  // The text holds 5 for a. The 1 has to survive, as one refused function must stop the whole
  // state, parameters included.
  a.SetValue(1.f);
  EXPECT_FALSE(FromText(foreign, model));
  EXPECT_EQ(1.f, a.GetValue());

  // A composition holding a composition ... around a constant.
  auto nest = [](int depth) {
    // Built from the inside outwards: depth 40 means 40 compositions around one constant, and the
    // result is still 2.
    IFunction* function = new CConstantFunction(2.f);
    for (int i = 0; i < depth; ++i) function = new CFunctionsComposition(function, nullptr, 1);
    return std::unique_ptr<IFunction>(function);
  };
  // Deep but buildable nesting reads back.
  curve.SetValue(*nest(40));
  const std::string fine = ToText(model);
  curve.SetValue(four);
  ASSERT_TRUE(FromText(fine, model));
  EXPECT_EQ(2.f, curve.GetValue().GetValue(0.f));

  // Past the bound, in memory: the item fails, so nothing is applied.
  curve.SetValue(*nest(200));
  Vexa::Serialization::CMemDataObject memory;
  // Writing 200 levels succeeds; the depth is limited on reading.
  ASSERT_TRUE(model.Serialize(memory));
  curve.SetValue(four);
  a.SetValue(1.f);
  EXPECT_FALSE(model.DeSerialize(memory));
  EXPECT_EQ(4.f, curve.GetValue().GetValue(0.f));
  EXPECT_EQ(1.f, a.GetValue());

  // 10,000 levels as text, made without recursion: refused, no crash.
  curve.SetValue(four);
  // Taken with a plain constant in the curve. The leaf below must match the written text exactly,
  // as it is the place where the nested text goes in.
  std::string deep = ToText(model);
  const std::string leaf = std::string("<isNull>0</isNull><type>") +
                           Vexa::Core::GetIdentifier<CConstantFunction>() +
                           "</type><content><value>4</value></content>";
  // Leaves item0 open, so the next level lands inside it. Each repetition needs one closing part,
  // hence two loops of the same length.
  const std::string open = std::string("<isNull>0</isNull><type>") +
                           Vexa::Core::GetIdentifier<CFunctionsComposition>() +
                           "</type><content><functions><itemCount>1</itemCount><item0>";
  const std::string close = "</item0></functions></content>";
  std::string nested;
  nested.reserve((open.size() + close.size()) * 10000 + leaf.size());
  for (int i = 0; i < 10000; ++i) nested += open;
  nested += leaf;
  for (int i = 0; i < 10000; ++i) nested += close;
  Replace(deep, leaf, nested);
  EXPECT_FALSE(FromText(deep, model));
  EXPECT_EQ(1.f, a.GetValue());
}

}  // namespace
