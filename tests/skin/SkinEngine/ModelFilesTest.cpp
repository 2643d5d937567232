/*
 * Parses model files into a CSkinModel and exports the exposed objects of one model into another,
 * as the same objects or as proxies. Sources come from a CModelFile or are filled by hand, the
 * export is filtered by an optional CSkinModelExposure, and the outcome is read from the target's
 * dictionary and the recorded log. Exported names are the source's id, a dot and the object's
 * name, or the bare name without an id. Logs and invokers are declared before the models that use
 * them, and targets are destroyed before their sources. The closing fixture runs the proxy export
 * across two threads.
 */
#include "SkinEngine/ModelFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DataModel/IProxyValueUpdate.h"
#include "DataModel/Objects/CAction.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelExposure.h"
#include "SkinEngine/CXercesLibrary.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/ObjectLookups.h"
#include "System/CMessageLoop.h"
#include "foundation/Support/TestHelpers.h"
#include "foundation/System/CPumpedInvoker.h"
#include "foundation/System/ThreadTestHelpers.h"
#include "skin/Support/ModelHarness.h"
#include "skin/Support/ProbedSkinModel.h"

namespace {

using SkinTest::CModelFile;
using SkinTest::CProbedSkinModel;
using SkinTest::CRecordingLog;
using Vexa::SkinEngine::CSkinModel;
using Vexa::SkinEngine::CSkinModelExposure;
using Vexa::SkinEngine::ExportModelObjects;
using Vexa::SkinEngine::ExportModelObjectsAsProxies;
using Vexa::SkinEngine::ParseModelFile;
using namespace Vexa::DataModel::Objects;
namespace Skin = Vexa::SkinEngine;

// Looked up in the recorded log by its text; a failed parse is expected to log it once, also when
// the model or the path is null.
const char kFatal[] = "Fatal error: model parsing failed";

// Builds the message logged when an add is refused because the id is taken, with the full dotted
// id in quotes, such as 'common.level'.
std::string Duplicate(const std::string& id) {
  return "'" + id + "' : this object identifier already exists, use another identifier.";
}

// An empty list still gives an exposure object, and exporting with it registers nothing. That
// differs from passing a null exposure, which lets every exposed object of a supported kind
// through. Entries such as "common.*" are handed on unchanged. The caller owns the result and must
// keep it alive during the export, which gets a raw pointer.
std::unique_ptr<CSkinModelExposure> ExposureOf(const std::vector<std::string>& ids) {
  auto exposure = std::make_unique<CSkinModelExposure>();
  for (const std::string& id : ids) exposure->Expose(id.c_str());
  return exposure;
}

TEST(ModelFilesTest, ParseModelFileCreatesEveryDeclaredObjectWithThePassesInOrder) {
  CRecordingLog log;
  CSkinModel model(nullptr, nullptr, &log);
  CModelFile file("all", R"(<MODEL><PARAM id="a" persistent="true"/><PARAM id="b"/></MODEL>)");
  ASSERT_TRUE(ParseModelFile(&log, file.Path().c_str(), &model));
  // b is used by nothing: only the pre-parse ahead of the parse creates it.
  EXPECT_NE(nullptr, model.GetObjects()->Find("a"));
  EXPECT_NE(nullptr, model.GetObjects()->Find("b"));
  // Only "a" carries persistent="true", so it is looked up in the second dictionary as well.
  EXPECT_NE(nullptr, model.GetPersistentObjects()->Find("a"));
  // The whole log is compared, so an extra, lost or reordered message fails the test. The unknown
  // tag message for the root element belongs to a successful parse.
  const std::vector<std::string> expected = {"Pre-Parsing the model...",
                                             "Skipping 'MODEL': unknown tag",
                                             "Parsing the model...",
                                             "Pre-Linking objects (managing dynamic collections)...",
                                             "Setting up collections count...",
                                             "Linking objects...",
                                             "Storing objects information...",
                                             "Cleaning..."};
  EXPECT_EQ(expected, log.Texts());
  EXPECT_TRUE(model.IsEnabled());
}

// Each case gets a fresh model that already holds "kept", so the test sees both that the parse
// fails and that it leaves earlier content alone.
TEST(ModelFilesTest, BrokenModelFileGivesFalseOnceAndKeepsWhatTheModelHad) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
  } const cases[] = {
      {"unclosed", R"(<MODEL><PARAM id="a")"},
      {"not_xml", "this is no model"},
      {"empty", ""},
      {"wrong_root", R"(<SKIN><PARAM id="a"/></SKIN>)"},
      {"missing", nullptr},
  };
  for (const Case& c : cases) {
    CRecordingLog log;
    CSkinModel model(nullptr, nullptr, &log);
    CCaptureParam kept;
    // The maximum is set before the value so that 3 lies inside the range when it is written.
    kept.GetWritableInfo().SetMax(10.f);
    kept.SetValue(3.f);
    ASSERT_TRUE(model.AddParam("kept", &kept, 1, 0));
    std::unique_ptr<CModelFile> file;
    std::string path = "/nonexistent/vexa/missing.model";
    // A null text leaves the path pointing at a file that does not exist. Otherwise the file
    // object is held outside this block so that it lives through the parse.
    if (c.text) {
      file = std::make_unique<CModelFile>(c.name, c.text);
      path = file->Path();
    }
    EXPECT_FALSE(ParseModelFile(&log, path.c_str(), &model)) << c.name;
    // A broken file is read once: the parse does not pre-parse it again.
    EXPECT_EQ(1, log.Count("Pre-Parsing the model...")) << c.name;
    EXPECT_EQ(1, log.Count(kFatal)) << c.name;
    EXPECT_EQ(0, log.KindOf(kFatal)) << c.name;
    // The unclosed and wrong root texts both declare "a", so its absence shows that a broken file
    // adds nothing, not even the part before the error.
    EXPECT_EQ(nullptr, model.GetObjects()->Find("a")) << c.name;
    // The lookup must give the very object added above, still with its value of 3.
    EXPECT_EQ(&kept, Skin::FindParamObject("kept", model.GetObjects())) << c.name;
    EXPECT_FLOAT_EQ(3.f, kept.GetValue()) << c.name;
  }
}

// A null model and a null path each return false and log the fatal message once, which makes the
// count of 2. The last call comes after that count because it has no log to write to.
TEST(ModelFilesTest, ParseModelFileRefusesAMissingModelOrPath) {
  CRecordingLog log;
  CModelFile file("fine", R"(<MODEL><PARAM id="a"/></MODEL>)");
  EXPECT_FALSE(ParseModelFile(&log, file.Path().c_str(), nullptr));
  CSkinModel model(nullptr, nullptr, &log);
  EXPECT_FALSE(ParseModelFile(&log, nullptr, &model));
  EXPECT_EQ(2, log.Count(kFatal));
  // Without a log the failure is silent, and still a failure.
  EXPECT_FALSE(ParseModelFile(nullptr, "/nonexistent/vexa/missing.model", &model));
}

// A source model parsed from a file, with one exposed parameter "level".
class CLevelSource {
 public:
  // The file object is local to the constructor, so the model has to take everything it needs
  // during the parse. An empty modelId leaves the id attribute out instead of writing an empty
  // one: "common" leads to the exported name "common.level", while "" leads to plain "level".
  explicit CLevelSource(const std::string& modelId) {
    const std::string idAttribute = modelId.empty() ? "" : " id=\"" + modelId + "\"";
    CModelFile file("source", "<MODEL" + idAttribute +
                                  R"(><PARAM id="level" max="10" default="4" exposed="true"/>)"
                                  R"(<PARAM id="hidden" default="1" persistent="true"/></MODEL>)");
    // The result is stored for the test to check, because a fatal gtest assertion cannot be used
    // in a constructor.
    parsed = ParseModelFile(&log, file.Path().c_str(), &model);
  }
  // Gives the source's own object, so tests can compare its address with what the target holds.
  Vexa::Runtime::IDynamicObject* Level() { return model.GetObjects()->Find("level"); }

  // Declared before the model, which is given its address: members are destroyed in reverse order,
  // so the log outlives the model.
  CRecordingLog log;
  CSkinModel model{nullptr, nullptr, &log};
  bool parsed = false;
};

// Covers the plain export, where the target gets the source's object itself. The table pairs the
// names in use with whether the parameter is exported: "common.level.x_info" is enough to export
// "common.level", but "common.level.info" is not, and the bare "level" does not match once the
// model has an id.
TEST(ModelFilesTest, ExportAddsTheSameObjectUnderTheDottedNameWhenItsCurveExposureIsUsed) {
  struct Case {
    const char* modelId;
    std::vector<std::string> used;  // {"-"}: no exposure at all
    const char* name;
    bool exported;
  } const cases[] = {
      {"", {"-"}, "level", true},
      {"common", {"-"}, "common.level", true},
      {"common", {"common.level"}, "common.level", true},
      {"common", {"common.*"}, "common.level", true},
      {"", {"level"}, "level", true},
      // The curve exposure decides for every kind: an axis description
      // counts, a parameter's own derived names do not.
      {"common", {"common.level.x_info"}, "common.level", true},
      {"common", {"common.level.info"}, "common.level", false},
      {"common", {"common.level.default", "common.level.max"}, "common.level", false},
      {"common", {"level"}, "common.level", false},
      {"common", {}, "common.level", false},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.modelId) + " / " + c.name + " / " + std::to_string(c.used.size());
    CLevelSource source(c.modelId);
    ASSERT_TRUE(source.parsed) << label;
    CRecordingLog targetLog;
    CProbedSkinModel target(&targetLog);
    // A lone "-" becomes a null exposure, while an empty list becomes an exposure without entries;
    // the two have opposite results.
    const bool noExposure = c.used.size() == 1 && c.used[0] == "-";
    auto exposure = ExposureOf(noExposure ? std::vector<std::string>() : c.used);
    // The export succeeds even when the filter leaves nothing to add; being filtered out is not an
    // error.
    EXPECT_TRUE(ExportModelObjects(&target, &source.model, noExposure ? nullptr : exposure.get())) << label;
    // Only the exposed object; "hidden" is persistent, not exposed.
    const std::vector<std::string> ids =
        c.exported ? std::vector<std::string>{c.name} : std::vector<std::string>();
    // Comparing the complete id list also shows that a plain export adds no derived names such as
    // "common.level.info".
    EXPECT_EQ(ids, target.Objects().Ids()) << label;
    if (c.exported) {
      EXPECT_EQ(source.Level(), target.Objects().Find(c.name)) << label;
    }
    EXPECT_TRUE(targetLog.entries.empty()) << label;
  }
  // Each target went first and left the source's objects alone (not owned).
}

// Both sources use the id "common", so their parameters compete for the name "common.level". The
// second export has to report failure without replacing or breaking the first object.
TEST(ModelFilesTest, ExportingTwiceFailsOnTheDuplicateAndKeepsTheFirstObject) {
  CLevelSource source("common");
  CLevelSource other("common");
  ASSERT_TRUE(source.parsed && other.parsed);
  CRecordingLog targetLog;
  CProbedSkinModel target(&targetLog);
  ASSERT_TRUE(ExportModelObjects(&target, &source.model, nullptr));
  EXPECT_FALSE(ExportModelObjects(&target, &other.model, nullptr));
  EXPECT_EQ(1, targetLog.Count(Duplicate("common.level")));
  EXPECT_EQ(source.Level(), target.Objects().Find("common.level"));
  // The object still works through the target after the refused add.
  ICaptureParam* level = Skin::FindParamObject("common.level", target.GetObjects());
  ASSERT_NE(nullptr, level);
  // A write through the target shows up in the first source because both dictionaries hold the
  // same object. The second source stays at its default of 4, so the refused object was not
  // connected in any way.
  level->SetValue(6.f);
  EXPECT_FLOAT_EQ(6.f, Skin::FindParamObject("level", source.model.GetObjects())->GetValue());
  EXPECT_FLOAT_EQ(4.f, Skin::FindParamObject("level", other.model.GetObjects())->GetValue());
}

// Both kinds of export return false for a null target and for a null source. The target has no log
// here, so the return value alone tells of the failure.
TEST(ModelFilesTest, ExportRefusesAMissingModel) {
  CLevelSource source("common");
  CSkinModel target(nullptr, nullptr, nullptr);
  EXPECT_FALSE(ExportModelObjects(nullptr, &source.model, nullptr));
  EXPECT_FALSE(ExportModelObjects(&target, nullptr, nullptr));
  EXPECT_FALSE(ExportModelObjectsAsProxies(nullptr, &source.model, nullptr));
  EXPECT_FALSE(ExportModelObjectsAsProxies(&target, nullptr, nullptr));
}

// Which typed lookups find the name in the dictionary: S s C c P p T t for the
// writable and read-only surface, curve, parameter and string; "" for none.
std::string KindsFound(const char* id, Skin::ISkinDynamicObjectsDictionary* objects) {
  std::string kinds;
  // An unknown id gives the same empty string as an object that offers none of the value kinds.
  if (!objects->Find(id)) return kinds;
  // The letters are added in a fixed order, writable before read-only, and the expected strings
  // depend on it: a writable curve gives "Cc". The last letter is thus the read-only one, on which
  // the proxy test switches.
  kinds += Skin::FindSurfaceObject(id, objects) ? "S" : "";
  kinds += Skin::FindReadOnlySurfaceObject(id, objects) ? "s" : "";
  kinds += Skin::FindCurveObject(id, objects) ? "C" : "";
  kinds += Skin::FindReadOnlyCurveObject(id, objects) ? "c" : "";
  kinds += Skin::FindParamObject(id, objects) ? "P" : "";
  kinds += Skin::FindReadOnlyParamObject(id, objects) ? "p" : "";
  kinds += Skin::FindStringObject(id, objects) ? "T" : "";
  kinds += Skin::FindReadOnlyStringObject(id, objects) ? "t" : "";
  return kinds;
}

// One exposed object of every kind, and one that offers two kinds at once.
struct SEveryKindSource {
  SEveryKindSource() {
    // With this id the exported names start with "src.", a prefix of four characters that the
    // proxy test skips to get back to the source's name.
    model.SetId("src");
    model.AddParam("wparam", &wparam, 1, 0);
    model.AddConstParam("cparam", &cparam, 1, 0);
    model.AddCurve("wcurve", &wcurve, 1, 0);
    model.AddConstCurve("ccurve", &ccurve, 1, 0);
    model.AddString("wstring", &wstring, 1, 0);
    model.AddConstString("cstring", &cstring, 1, 0);
    model.AddConstSurface("csurface", &csurface, 1, 0);
    // No registration makes a writable surface of a plain object: by hand.
    Vexa::Runtime::CDynamicObject* surface = Skin::CreateConstSurfaceObject(&wsurface);
    Skin::AddSurfaceInterface(*surface, &wsurface);
    model.GetObjects()->Add("wsurface", surface, 1);
    // Offers a writable and a read-only parameter plus a read-only curve. The proxy test expects
    // just "c" for it, which shows that curves are tried before parameters and that a single kind
    // is chosen.
    Vexa::Runtime::CDynamicObject* mixed = new Vexa::Runtime::CDynamicObject;
    Skin::AddParamInterface(*mixed, &mixedParam);
    Skin::AddConstParamInterface(*mixed, &mixedParam);
    Skin::AddConstCurveInterface(*mixed, &mixedCurve);
    model.GetObjects()->Add("mixed", mixed, 1);
    // Actions, collections and the bare dynamic object below have no value kind that a proxy could
    // mirror.
    model.AddAction("action", new CAction(nullptr, 0), 1);
    model.AddCollection("collection", new SkinTest::CFakeCollection, 1);
    model.GetObjects()->Add("plain", new Vexa::Runtime::CDynamicObject, 1);
    // The unsupported objects are exposed too, so when they are missing from the target it is due
    // to their kind and not to the exposure.
    for (const char* id : kIds) model.Expose(id);
  }

  // Has to name each object registered in the constructor, since one left out would not be exposed
  // and so not exported.
  static constexpr const char* kIds[] = {"wparam",   "cparam",   "wcurve", "ccurve", "wstring",    "cstring",
                                         "csurface", "wsurface", "mixed",  "action", "collection", "plain"};
  // The value objects and the log stand before the model, which is given their addresses, so that
  // they are destroyed after it.
  CCaptureParam wparam, cparam, mixedParam;
  CCaptureCurve wcurve;
  CConstCaptureCurve ccurve, mixedCurve;
  CCaptureString wstring;
  CConstCaptureString cstring;
  CCaptureSurface wsurface;
  CConstCaptureSurface csurface;
  CRecordingLog log;
  CSkinModel model{nullptr, nullptr, &log};
};

TEST(ModelFilesTest, ProxyExportMakesAProxyOfTheFirstMatchingKindAndSkipsTheRest) {
  SEveryKindSource source;
  VexaTest::CPumpedInvoker gui;
  CSkinModel target(nullptr, &gui, nullptr);
  // True although three of the exposed objects cannot be proxied: skipping them does not count as
  // a failure.
  ASSERT_TRUE(ExportModelObjectsAsProxies(&target, &source.model, nullptr));

  struct Case {
    const char* name;
    const char* kinds;
  } const cases[] = {
      {"src.wsurface", "Ss"}, {"src.csurface", "s"}, {"src.wcurve", "Cc"},   {"src.ccurve", "c"},
      {"src.wparam", "Pp"},   {"src.cparam", "p"},   {"src.wstring", "Tt"},  {"src.cstring", "t"},
      {"src.mixed", "c"},     {"src.action", ""},    {"src.collection", ""}, {"src.plain", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kinds, KindsFound(c.name, target.GetObjects())) << c.name;
    Vexa::Runtime::IDynamicObject* exported = target.GetObjects()->Find(c.name);
    // Names without a kind are done after the check above, as there is no proxy to look at.
    if (!*c.kinds) continue;
    // Never the source's object itself: a proxy that the target pulls from.
    ASSERT_NE(nullptr, exported) << c.name;
    // Adding 4 skips "src." and leaves the id used in the source.
    EXPECT_NE(source.model.GetObjects()->Find(c.name + 4), exported) << c.name;
    void* valueObject = nullptr;
    // Non-empty kinds end in a lower-case letter, so the read-only lookup reaches writable and
    // read-only proxies alike: "Ss" and "s" both take the surface case. The dynamic_cast in each
    // case then shows that the value object found is one that takes proxy updates.
    switch (c.kinds[strlen(c.kinds) - 1]) {
      case 's': {
        auto* s = Skin::FindReadOnlySurfaceObject(c.name, target.GetObjects());
        EXPECT_NE(nullptr, dynamic_cast<Vexa::DataModel::IProxyValueUpdate*>(s)) << c.name;
        valueObject = s;
        break;
      }
      case 'c': {
        auto* curve = Skin::FindReadOnlyCurveObject(c.name, target.GetObjects());
        EXPECT_NE(nullptr, dynamic_cast<Vexa::DataModel::IProxyValueUpdate*>(curve)) << c.name;
        valueObject = curve;
        break;
      }
      case 'p': {
        auto* param = Skin::FindReadOnlyParamObject(c.name, target.GetObjects());
        EXPECT_NE(nullptr, dynamic_cast<Vexa::DataModel::IProxyValueUpdate*>(param)) << c.name;
        valueObject = param;
        break;
      }
      case 't': {
        auto* text = Skin::FindReadOnlyStringObject(c.name, target.GetObjects());
        EXPECT_NE(nullptr, dynamic_cast<Vexa::DataModel::IProxyValueUpdate*>(text)) << c.name;
        valueObject = text;
        break;
      }
    }
    // Stays null if the table gets a letter that the switch does not handle, so such a row fails
    // instead of passing unchecked.
    EXPECT_NE(nullptr, valueObject) << c.name;
  }
  // Flags 7 without an exposure: the object, its descriptions, ".default".
  const std::vector<std::string> derived = {"src.wparam.info", "src.wparam.default", "src.wcurve.x_info",
                                            "src.wcurve.y_info", "src.wsurface.z_info"};
  for (const std::string& id : derived) EXPECT_NE(nullptr, target.GetObjects()->Find(id.c_str())) << id;
  // The limits are left out when there is no exposure; the table in the next test shows them
  // registered when they are asked for by name.
  EXPECT_EQ(nullptr, target.GetObjects()->Find("src.wparam.min"));
  EXPECT_EQ(nullptr, target.GetObjects()->Find("src.wparam.max"));
}

// Each case exports the same source into a fresh target and compares the full sorted id list.
// Descriptions come as a group: asking for "m.curve.y_info" alone registers the x and y
// descriptions without the curve. A parameter's names are separate: "m.level" and "m.level.max"
// give exactly those two.
TEST(ModelFilesTest, ProxyFlagsComeFromTheExposureQueryOfTheObjectsKind) {
  struct Case {
    std::vector<std::string> used;
    std::vector<std::string> registered;  // sorted
  } const cases[] = {
      {{}, {}},
      // A parameter's descriptions alone: flag 2 only, not the object.
      {{"m.level.info"}, {"m.level.info"}},
      {{"m.level", "m.level.max"}, {"m.level", "m.level.max"}},
      {{"m.curve.y_info"}, {"m.curve.x_info", "m.curve.y_info"}},
      {{"m.surface", "m.surface.z_info"},
       {"m.surface", "m.surface.x_info", "m.surface.y_info", "m.surface.z_info"}},
      {{"m.name"}, {"m.name"}},
      // A string is all or nothing, by its own name.
      {{"m.name.info", "m.name.default"}, {}},
      {{"m.*"},
       {"m.curve", "m.curve.x_info", "m.curve.y_info", "m.level", "m.level.default", "m.level.info",
        "m.level.max", "m.level.min", "m.name", "m.surface", "m.surface.x_info", "m.surface.y_info",
        "m.surface.z_info"}},
  };
  CCaptureParam level;
  CCaptureCurve curve;
  CConstCaptureSurface surface;
  CCaptureString name;
  CSkinModel source(nullptr, nullptr, nullptr);
  source.SetId("m");
  source.AddParam("level", &level, 1, 0);
  source.AddCurve("curve", &curve, 1, 0);
  source.AddConstSurface("surface", &surface, 1, 0);
  source.AddString("name", &name, 1, 0);
  // All four are exposed in the source, so the differences between the cases come from the
  // target's exposure alone.
  for (const char* id : {"level", "curve", "surface", "name"}) source.Expose(id);

  for (const Case& c : cases) {
    const std::string label = c.used.empty() ? "(none)" : c.used[0];
    CProbedSkinModel target;
    auto exposure = ExposureOf(c.used);
    EXPECT_TRUE(ExportModelObjectsAsProxies(&target, &source, exposure.get())) << label;
    EXPECT_EQ(c.registered, target.Objects().Ids()) << label;
  }
}

TEST(ModelFilesTest, ProxyExportTwiceFailsOnTheDuplicateAndKeepsTheFirstProxy) {
  CLevelSource source("common");
  ASSERT_TRUE(source.parsed);
  VexaTest::CPumpedInvoker gui;
  CRecordingLog targetLog;
  CSkinModel target(nullptr, &gui, &targetLog);
  // Naming only the object keeps the export to a single add, so the second run gives exactly one
  // duplicate message.
  auto exposure = ExposureOf({"common.level"});
  ASSERT_TRUE(ExportModelObjectsAsProxies(&target, &source.model, exposure.get()));
  Vexa::Runtime::IDynamicObject* first = target.GetObjects()->Find("common.level");
  ASSERT_NE(nullptr, first);
  EXPECT_FALSE(ExportModelObjectsAsProxies(&target, &source.model, exposure.get()));
  EXPECT_EQ(1, targetLog.Count(Duplicate("common.level")));
  EXPECT_EQ(first, target.GetObjects()->Find("common.level"));
  // The kept proxy still follows its source.
  ICaptureParam* proxy = Skin::FindParamObject("common.level", target.GetObjects());
  ASSERT_NE(nullptr, proxy);
  Skin::FindParamObject("level", source.model.GetObjects())->SetValue(9.f);
  // The proxy belongs to this thread's invoker, so the invoker is pumped before the new value is
  // read.
  gui.Pump();
  EXPECT_FLOAT_EQ(9.f, proxy->GetValue());
}

// The real arrangement: the source model lives on a message-loop thread, the
// test thread is the skin's GUI thread and pumps its invoker.
class ModelFilesThreadTest : public ::testing::Test {
 protected:
  // The XML library is first initialised here, not on the loop's thread: its
  // first initialisation sets up per-thread state of the TLS library under
  // it, which that library leaks when its thread ends before the process.
  ModelFilesThreadTest() : m_xmlLibrary(Vexa::SkinEngine::CXercesLibrary::Acquire()) {}
  // Released only if Acquire succeeded, to keep the two calls balanced.
  ~ModelFilesThreadTest() override {
    if (m_xmlLibrary) Vexa::SkinEngine::CXercesLibrary::Release();
  }

  // Runs body on the loop's thread and relies on Invoke to return only when it is done: the
  // command lives on this stack frame, and callers read the variables filled by body right
  // afterwards. A failed assertion here leaves this helper but not the calling test.
  void OnLoop(std::function<void()> body) {
    VexaTest::CLambdaCommand command(std::move(body));
    ASSERT_TRUE(m_loop.Invoke(&command, false));
  }
  // Pumps before each check, so that changes waiting for this thread are delivered before the
  // condition looks at them.
  bool PumpUntil(const std::function<bool()>& condition) {
    return VexaTest::WaitUntil([&] {
      m_gui.Pump();
      return condition();
    });
  }

  // Comes first so that the XML library is acquired before the loop member below is constructed.
  const bool m_xmlLibrary;
  VexaTest::CPumpedInvoker m_gui;
  Vexa::System::CMessageLoopThread m_loop;
};

TEST_F(ModelFilesThreadTest, ProxiesWriteOnTheSourceThreadAndShowItsChangesOnTheTargetThread) {
  CRecordingLog sourceLog;
  std::unique_ptr<CSkinModel> source;
  CModelFile file("shared", R"(<MODEL id="shared"><PARAM id="level" max="100" default="2" exposed="true"/>)"
                            R"(<STRING id="label" default="one" exposed="true"/></MODEL>)");
  std::thread::id loopThread;
  OnLoop([&] {
    loopThread = std::this_thread::get_id();
    // Built, parsed and later destroyed on the loop's thread, with the loop as its invoker and
    // source of timers.
    source = std::make_unique<CSkinModel>(&m_loop.GetTimerSerializer(), &m_loop, &sourceLog);
    EXPECT_TRUE(ParseModelFile(&sourceLog, file.Path().c_str(), source.get()));
  });
  ASSERT_TRUE(source);
  ICaptureParam* level = nullptr;
  ICaptureString* label = nullptr;
  // Atomic because the probe would raise it from another thread in just the case that it is there
  // to catch.
  std::atomic<int> writesOffLoop(0);
  VexaTest::CLambdaCommand writeProbe([&] {
    if (std::this_thread::get_id() != loopThread) ++writesOffLoop;
  });
  OnLoop([&] {
    level = Skin::FindParamObject("level", source->GetObjects());
    label = Skin::FindStringObject("label", source->GetObjects());
    ASSERT_TRUE(level && label);
    level->GetValueChangedEvent().AppendListener(&writeProbe);
    label->GetValueChangedEvent().AppendListener(&writeProbe);
  });
  // Checked again because the assertion inside the lambda ends only the lambda.
  ASSERT_TRUE(level && label);

  {
    CRecordingLog targetLog;
    CSkinModel target(nullptr, &m_gui, &targetLog);
    ASSERT_TRUE(ExportModelObjectsAsProxies(&target, source.get(), nullptr));
    ICaptureParam* levelProxy = Skin::FindParamObject("shared.level", target.GetObjects());
    ICaptureString* labelProxy = Skin::FindStringObject("shared.label", target.GetObjects());
    ASSERT_TRUE(levelProxy && labelProxy);
    // The source's values are there straight after the export, before anything has been pumped.
    EXPECT_FLOAT_EQ(2.f, levelProxy->GetValue());
    EXPECT_STREQ("one", labelProxy->GetValue());

    // Writes reach the source on its own thread before the call returns.
    levelProxy->SetValue(7.f);
    labelProxy->SetValue("two");
    float seen = 0.f;
    std::string seenText;
    OnLoop([&] {
      seen = level->GetValue();
      seenText = label->GetValue();
    });
    EXPECT_FLOAT_EQ(7.f, seen);
    EXPECT_EQ("two", seenText);

    // Changes on the source's thread arrive here, and fire here.
    std::atomic<int> eventsOffGui(0);
    int events = 0;
    const std::thread::id gui = std::this_thread::get_id();
    VexaTest::CLambdaCommand onChange([&] {
      ++events;
      if (std::this_thread::get_id() != gui) ++eventsOffGui;
    });
    levelProxy->GetValueChangedEvent().AppendListener(&onChange);
    // A burst from the loop while this thread keeps publishing.
    std::atomic<bool> done(false);
    // Posted without waiting, so the loop writes while this thread pumps. The command uses locals
    // by reference and sets done as its last step.
    m_loop.PostInvoke(new VexaTest::CLambdaCommand([&] {
                        // The values run from 0 to 49, within the maximum of 100, and end on 200 %
                        // 50 = 0, so the final 42 is a real change. Since 42 also turns up during
                        // the burst, the wait below has to check done as well.
                        for (int i = 1; i <= 200; ++i) level->SetValue(static_cast<float>(i % 50));
                        level->SetValue(42.f);
                        label->SetValue("three");
                        done.store(true);
                      }),
                      true);
    EXPECT_TRUE(PumpUntil([&] {
      return done.load() && levelProxy->GetValue() == 42.f && std::string(labelProxy->GetValue()) == "three";
    }));
    // No exact number is expected, only that changes were announced, and on this thread.
    EXPECT_GT(events, 0);
    EXPECT_EQ(0, eventsOffGui.load());
    // The listener is a local declared after the target, so it has to be taken off before this
    // block ends.
    levelProxy->GetValueChangedEvent().RemoveListener(&onChange);
    EXPECT_TRUE(targetLog.entries.empty());
    // The target and its proxies go first; they leave the source on its thread.
  }
  // Checked after the block, so it also covers the destruction of the target and its proxies.
  EXPECT_EQ(0, writesOffLoop.load());
  // The probe is a local of the test, so it is detached before the source goes, and both happen on
  // the thread that owns the source.
  OnLoop([&] {
    level->GetValueChangedEvent().RemoveListener(&writeProbe);
    label->GetValueChangedEvent().RemoveListener(&writeProbe);
    source.reset();
  });
  EXPECT_FALSE(source);
}

}  // namespace
