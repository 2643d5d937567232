#pragma once

#include "Audio/Plugin/IPluginGUI.h"
#include "Core/CEventProvider.h"

namespace PluginTest {

// The window side of an editor for fakes that only care about connections
// and state: it never opens, has no size and fires nothing.
class CNullPluginGUI : public virtual Vexa::Audio::Plugin::IPluginGUI {
 public:
  void OnIdle() override {}
  bool Open(NativeWindow) override { return false; }
  void Close() override {}
  void Show(bool) override {}
  void SetRect(int, int, int, int) override {}
  void Redraw() override {}
  const Vexa::Core::C2DSize& GetSize(Vexa::Core::C2DSize& size) const override {
    size = Vexa::Core::C2DSize();
    return size;
  }
  const char* GetTitle() const override { return ""; }
  NativeWindow GetWindowHandle() const override { return nullptr; }
  Vexa::Core::IEventProvider& GetSizeChangedEvent() override { return m_events; }
  Vexa::Core::IEventProvider& GetStateChangedEvent() override { return m_events; }
  float GetOpacity() const override { return 1.f; }
  Vexa::Core::IEventProvider& GetOpacityChangedEvent() override { return m_events; }

 private:
  Vexa::Core::CEventProvider m_events;
};

}  // namespace PluginTest
