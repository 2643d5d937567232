/*
 * Checks the two window rows, a writable opacity and a read-only loaded state, against a small
 * fake window that counts writes and fires its own events. The opacity row reports the writes made
 * through it and ignores the window's event, while the loaded row reports when the provider passed
 * to its factory fires. The factories are templates over the window class, so the fake needs just
 * the members they use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Core/CEventProvider.h"
#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "datamodel/Support/DataModelTestSupport.h"

namespace {

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureParamWrapper;
namespace Wrappers = Vexa::DataModel;
namespace Objects = Vexa::DataModel::Objects;

// What the two rows read and write of a skin window.
class CFakeWindow {
 public:
  float GetOpacity() const { return m_opacity; }
  void SetOpacity(float opacity) {
    // Counted before the equality check, so a write that changes nothing still proves that the row
    // called the setter.
    ++writes;
    // An unchanged opacity fires no event, which lets the test tell the row's notifications from
    // the window's.
    if (opacity == m_opacity) return;
    m_opacity = opacity;
    // Fired after the new value is stored, so a listener that reads the window back sees it.
    opacityChanged.Notify();
  }
  bool IsLoaded() const { return m_loaded; }
  void SetLoaded(bool loaded) {
    m_loaded = loaded;
    // Unlike opacity, this fires on every call, even when the state stays the same.
    loadedChanged.Notify();
  }
  Vexa::Core::CEventProvider opacityChanged;
  Vexa::Core::CEventProvider loadedChanged;
  int writes = 0;

 private:
  float m_opacity = 1.f;
  bool m_loaded = false;
};

TEST(WindowWrappers, OpacityNotifiesEveryWriteThroughItAndNoOtherWriter) {
  CFakeWindow window;
  // The 0.5 is the row's default and is not written to the window, which starts at 1 and has seen
  // no write until the next SetValue.
  std::unique_ptr<ICaptureParamWrapper> opacity(Wrappers::CreateWindowOpacityWrapper(&window, 0.5f));
  ASSERT_TRUE(opacity);
  CEventRecorder events;
  events.Listen(opacity->GetValueChangedEvent(), "v");
  opacity->SetValue(0.25f);
  EXPECT_EQ(1, window.writes);
  EXPECT_EQ(0.25f, window.GetOpacity());
  EXPECT_EQ("v", events.Log());
  // The window fires nothing for an unchanged opacity; the row still does.
  CEventRecorder windowEvents;
  // Listens to the window directly, next to the recorder on the row, so the two logs can be
  // compared for the same write.
  windowEvents.Listen(window.opacityChanged, "w");
  opacity->SetValue(0.25f);
  EXPECT_EQ(2, window.writes);
  EXPECT_EQ("", windowEvents.Log());
  EXPECT_EQ("v v", events.Log());
  // Another writer's change is read but not notified.
  window.SetOpacity(0.75f);
  // The window did fire, so the row's unchanged log shows that it is not connected to this event.
  EXPECT_EQ("w", windowEvents.Log());
  EXPECT_EQ("v v", events.Log());
  EXPECT_EQ(0.75f, opacity->GetValue());
  // Written unclamped: the window decides.
  opacity->SetValue(1.5f);
  EXPECT_EQ(1.5f, window.GetOpacity());
  const Objects::IConstParamInfo& info = opacity->GetInfo();
  EXPECT_STREQ("Window Opacity", info.GetName());
  EXPECT_EQ(Objects::kParamTypeFloat, info.GetType());
  EXPECT_EQ(0.f, info.GetMin());
  EXPECT_EQ(1.f, info.GetMax());
  EXPECT_EQ(0.5f, info.GetDefaultValue());
  // The row brings its own text converter, which prints the opacity as a plain fraction and not as
  // a percentage.
  EXPECT_EQ("0.25", ToText(*info.GetValueToText(), 0.25f));
}

TEST(WindowWrappers, LoadedIsAReadOnlyBooleanFollowingTheLoadedEvent) {
  CFakeWindow window;
  // The provider is passed separately from the window, so the row follows exactly the event it is
  // given.
  std::unique_ptr<IConstCaptureParamWrapper> loaded(
      Wrappers::CreateWindowLoadedWrapper(&window, &window.loadedChanged));
  ASSERT_TRUE(loaded);
  CEventRecorder events;
  events.Listen(loaded->GetValueChangedEvent(), "v");
  // The fake starts unloaded, and false reads as 0 before any event has fired.
  EXPECT_EQ(0.f, loaded->GetValue());
  window.SetLoaded(true);
  EXPECT_EQ(1.f, loaded->GetValue());
  EXPECT_EQ("v", events.Log());
  // Going back to unloaded must be reported too, which makes the second entry in the log.
  window.SetLoaded(false);
  EXPECT_EQ(0.f, loaded->GetValue());
  EXPECT_EQ("v v", events.Log());
  const Objects::IConstParamInfo& info = loaded->GetInfo();
  EXPECT_STREQ("Window Loaded", info.GetName());
  EXPECT_EQ(Objects::kParamTypeBoolean, info.GetType());
  EXPECT_EQ(0.f, info.GetDefaultValue());
  EXPECT_EQ("Not loaded", ToText(*info.GetValueToText(), 0.f));
  EXPECT_EQ("Loaded", ToText(*info.GetValueToText(), 1.f));
}

TEST(WindowWrappers, ANullWindowGivesNoRow) {
  // The window type has to be spelled out because a bare nullptr gives the template nothing to
  // deduce it from.
  EXPECT_EQ(nullptr, Wrappers::CreateWindowOpacityWrapper<CFakeWindow>(nullptr, 1.f));
  EXPECT_EQ(nullptr, Wrappers::CreateWindowLoadedWrapper<CFakeWindow>(nullptr, nullptr));
}

}  // namespace
