#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/ICommand.h"
#include "GUI/CWidget.h"
#include "GUI/CWindow.h"
#include "GUI/IKeyboardTarget.h"
#include "GUI/IWidgetEventsTarget.h"
#include "GUI/Widgets/CCheckBoxBase.h"

namespace VexaTest {

// A dialog-class window, as the settings dialogs make theirs. A test may
// handle messages before the window does (answer true to stop them) and
// replace the keyboard and events targets.
class CTestDialog : public Vexa::GUI::CWindow {
 public:
  bool Create(HWND owner) override {
    return m_frame ? CreateFrameWindow(owner, 0) : CreateDialogWindow(owner);
  }
  Vexa::GUI::IKeyboardTarget& GetKeyboardTarget() override {
    return m_pKeyboard ? *m_pKeyboard : CWindow::GetKeyboardTarget();
  }
  Vexa::GUI::IWidgetEventsTarget& GetEventsTarget() override {
    return m_pEvents ? *m_pEvents : CWindow::GetEventsTarget();
  }
  void HandleNativeEvent(Vexa::GUI::INativeEvent& event) override {
    if (m_onMessage && m_onMessage(*this, event.GetMessage())) return;
    CWindow::HandleNativeEvent(event);
  }

  bool m_frame = false;
  Vexa::GUI::IKeyboardTarget* m_pKeyboard = nullptr;
  Vexa::GUI::IWidgetEventsTarget* m_pEvents = nullptr;
  std::function<bool(CTestDialog&, UINT)> m_onMessage;
};

// A keyboard target that wants every key and records what reaches it.
class CRecordingKeyboard : public Vexa::GUI::IKeyboardTarget {
 public:
  void OnKeyDown(const Vexa::GUI::IKeyEvent& event) override { m_downs.push_back(event.GetKeyCode()); }
  void OnKeyUp(const Vexa::GUI::IKeyEvent&) override {}
  void OnHotKey(const Vexa::GUI::IHotKeyEvent&) override {}
  bool WantsKey(const Vexa::GUI::IKeyEvent&) override { return true; }
  void OnFocusGained(const Vexa::GUI::IEvent&) override {}
  void OnFocusLost(const Vexa::GUI::IEvent&) override {}

  std::vector<int> m_downs;
};

// A check box whose handler counts the clicks it hears.
class CTestCheckBox : public Vexa::GUI::Widgets::CCheckBoxBase, private Vexa::GUI::IButtonEventsHandler {
 public:
  Vexa::GUI::IButtonEventsHandler& GetEventsHandler() override { return *this; }
  int m_clicks = 0;
  // The box's state when the handler heard the click.
  std::vector<bool> m_checkedAtClick;

 private:
  void OnClick() override {
    ++m_clicks;
    m_checkedAtClick.push_back(IsChecked());
  }
};

// Counts how often an event fired and, optionally, runs something then.
class CCountingCommand : public virtual Vexa::Core::ICommand {
 public:
  explicit CCountingCommand(std::function<void()> action = std::function<void()>())
      : m_action(std::move(action)) {}
  void Execute() override {
    ++m_count;
    if (m_action) m_action();
  }
  int m_count = 0;

 private:
  std::function<void()> m_action;
};

// The plain content widget of the test dialogs.
using CTestContent = Vexa::GUI::CIsolationWidget;

// Places a widget inside its parent at the rectangle.
inline bool PlaceWidget(Vexa::GUI::CWidget& widget, Vexa::GUI::IWidget& parent, int x, int y, int width,
                        int height) {
  widget.SetPosition(Vexa::Core::C2DPoint(x, y));
  widget.SetSize(Vexa::Core::C2DSize(width, height));
  return widget.CreateInWidget(parent);
}

inline std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// The thread's keyboard state with only these keys down (none: all up).
inline void SetKeysDown(std::initializer_list<int> keys) {
  BYTE state[256] = {};
  for (int key : keys) state[key] = 0x80;
  SetKeyboardState(state);
}

}  // namespace VexaTest
