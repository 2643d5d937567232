/*
 * Loads skins with probe elements and checks which model object each probe holds during its life:
 * the placeholder at first, then the named object, and the placeholder again before it is deleted.
 * The probes write to logs that outlive the host's skin, so the end of a probe can still be read
 * after the unload. Loads that must fail are checked through the same logs and through the text of
 * the error box. The last test uses no skin: it runs the open command on bare widgets and reads
 * the resulting window order.
 */
#include "SkinEngine/UI/SkinConnectors.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "GUI/CWindow.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/BoxWatcher.h"
#include "skin/Support/ProbeWidget.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using namespace Vexa::DataModel::Objects;
using SkinWindowTest::CProbeLogs;
using SkinWindowTest::CSkinWindowHost;

// Both pointers are compared as bare addresses. One object can have a different address for each
// of its interfaces, so they must be converted to the interface the probe's connector uses before
// they become void pointers.
struct SBoundCase {
  const char* probe;
  const void* bound;        // the object the load binds it to
  const void* placeholder;  // the model's placeholder of its kind
};

TEST(SkinConnectors, EachConnectorBindsItsWidgetAtTheEndAndBackToThePlaceholderBeforeTheWidgetGoes) {
  // Declared before the host, as the probes still write here while the host is torn down.
  CProbeLogs logs;
  CSkinWindowHost host;
  SkinWindowTest::RegisterProbeElement(host.skin, &logs);
  {
    VexaTest::CInputLock lock;
    VexaTest::CBoxWatcher watcher("Skin Parsing Error", 3000);
    // Kept in a variable so that the watcher finishes first and its text can explain a failed
    // load.
    const bool loaded = host.Load("connect_all.xml");
    watcher.Wait();
    ASSERT_TRUE(loaded) << watcher.Text();
  }
  Vexa::SkinEngine::CSkinModel& model = host.skin.GetSkinModel();
  Vexa::SkinEngine::ISkinDynamicObjectsDictionary* objects = model.GetObjects();
  using namespace Vexa::SkinEngine;
  ICaptureParam* param = FindParamObject("level", objects);
  ASSERT_TRUE(param);
  // The casts to the const interfaces pick the address a read-only connector hands out. Storing
  // the plain pointer instead could give another address for the same object.
  const SBoundCase cases[] = {
      {"p", param, model.GetNotFoundParam()},
      {"cp", static_cast<IConstCaptureParam*>(param),
       static_cast<IConstCaptureParam*>(model.GetNotFoundParam())},
      {"xp", FindParamObject("later", objects), model.GetNotFoundParam()},
      {"c", FindReadOnlyCurveObject("shape", objects),
       static_cast<IConstCaptureCurve*>(model.GetNotFoundCurve())},
      {"cs", FindReadOnlyStringObject("label", objects),
       static_cast<IConstCaptureString*>(model.GetNotFoundString())},
      {"s", FindStringObject("label", objects), model.GetNotFoundString()},
      {"sf", FindReadOnlySurfaceObject("plane", objects),
       static_cast<IConstCaptureSurface*>(model.GetNotFoundSurface())},
      {"pi", FindParamInfoObject("level.info", objects), &model.GetNotFoundParam()->GetInfo()},
  };
  for (const SBoundCase& c : cases) {
    SCOPED_TRACE(c.probe);
    ASSERT_TRUE(c.bound);
    // If the two were equal, the checks below could not tell a bound probe from an unbound one.
    ASSERT_NE(c.bound, c.placeholder);
    const SkinWindowTest::SProbeLog& log = logs[c.probe];
    // Built on the placeholder, bound when the section is read (a viewer
    // configuration takes its description without the probe hearing it).
    ASSERT_FALSE(log.connected.empty());
    EXPECT_EQ(c.placeholder, log.connected[0]);
    if (std::string(c.probe) != "pi") {
      // Exactly one rebinding: the placeholder, then the object.
      EXPECT_EQ(2u, log.connected.size());
    }
    ASSERT_TRUE(log.current);
    EXPECT_EQ(c.bound, log.current());
  }
  host.Unload();
  for (const SBoundCase& c : cases) {
    SCOPED_TRACE(c.probe);
    const SkinWindowTest::SProbeLog& log = logs[c.probe];
    ASSERT_TRUE(log.deleted);
    // The widget is gone, so the value noted at its deletion is used. From the unload on, the
    // pointers in the table are only compared, never followed.
    EXPECT_EQ(c.placeholder, log.atDeletion) << "reconnected to the placeholder before it was deleted";
  }
}

// The expected message includes the start of its list entry and the offending id, so a similar
// error about another id does not match.
struct SFailureCase {
  const char* fixture;
  const char* probe;
  const char* message;
};

TEST(SkinConnectors, AnIdNamingNothingOrAnObjectOfAnotherKindFailsTheLoadAndLeavesThePlaceholder) {
  VexaTest::CInputLock lock;
  for (const SFailureCase& c :
       {SFailureCase{"connect_unknown.xml", "p",
                     "\n- error: nope: Unknown identifier (object does not exist)."},
        SFailureCase{"connect_wrong_type.xml", "p",
                     "\n- error: shape: Unknown parameter identifier (wrong object type)."},
        SFailureCase{"connect_unknown_action.xml", "a",
                     "\n- error: missing: Unknown identifier (object does not exist)."}}) {
    SCOPED_TRACE(c.fixture);
    CProbeLogs logs;
    CSkinWindowHost host;
    SkinWindowTest::RegisterProbeElement(host.skin, &logs);
    // Has to be watching before the load, which puts up the box.
    VexaTest::CBoxWatcher watcher("Skin Parsing Error");
    EXPECT_FALSE(host.Load(c.fixture));
    watcher.Wait();
    ASSERT_TRUE(watcher.Found());
    EXPECT_NE(std::string::npos, watcher.Text().find(c.message)) << watcher.Text();
    Vexa::SkinEngine::CSkinModel& model = host.skin.GetSkinModel();
    // The action probe has a placeholder of its own kind. Both branches are cast to const void* to
    // give the expression one type.
    const void* placeholder = std::string(c.probe) == "a"
                                  ? static_cast<const void*>(model.GetNotFoundAction())
                                  : static_cast<const void*>(model.GetNotFoundParam());
    const SkinWindowTest::SProbeLog& log = logs[c.probe];
    ASSERT_TRUE(log.deleted) << "the failed skin was cleared";
    ASSERT_FALSE(log.connected.empty());
    // Checks every recorded connection, so a brief binding to a wrong object would be noticed as
    // well.
    for (const void* object : log.connected) EXPECT_EQ(placeholder, object);
    EXPECT_EQ(placeholder, log.atDeletion);
  }
}

// Three sibling windows in one parent; the open command of the third names
// the first as its reference.
TEST(SkinConnectors, AnOpenedWidgetsWindowLiesDirectlyAboveItsReference) {
  Vexa::GUI::CFrameWindow frame;
  frame.SetSize(Vexa::Core::C2DSize(100, 100));
  ASSERT_TRUE(frame.Create(nullptr));
  Vexa::GUI::IWidget& parent = *frame.GetContent();
  Vexa::GUI::CCustomWidget first, second, third;
  ASSERT_TRUE(first.CreateInWidget(parent));
  ASSERT_TRUE(second.CreateInWidget(parent));
  TOpenWidgetCommand<Vexa::GUI::IWidget>(third, third, parent, &first).Execute();
  ASSERT_TRUE(third.GetHandle());
  // GW_HWNDPREV gives the next window up in the stacking order. Together the two checks fix the
  // order from the top as second, third, first.
  EXPECT_EQ(third.GetHandle(), GetWindow(first.GetHandle(), GW_HWNDPREV)) << "directly above the reference";
  EXPECT_EQ(second.GetHandle(), GetWindow(third.GetHandle(), GW_HWNDPREV));
  // Without a reference the window goes where the toolkit puts it.
  Vexa::GUI::CCustomWidget fourth;
  TOpenWidgetCommand<Vexa::GUI::IWidget>(fourth, fourth, parent, nullptr).Execute();
  EXPECT_TRUE(fourth.GetHandle());
  // The children go before the frame, whose destruction would take their windows with it.
  fourth.Destroy();
  third.Destroy();
  second.Destroy();
  first.Destroy();
  frame.Destroy();
}

}  // namespace
