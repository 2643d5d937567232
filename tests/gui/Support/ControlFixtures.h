#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Core/CEventProvider.h"
#include "DataModel/TICaptureValue.h"
#include "gui/Support/TestDialogs.h"
#include "gui/Support/TestWindow.h"

namespace VexaTest {

// A text value that records what the controls do with it: every SetValue
// (notifying only on a change, as values do) and the capture calls in order
// ("start", "stop", "set:<text>").
class CRecordingText : public Vexa::DataModel::TICaptureValue<const char*> {
 public:
  explicit CRecordingText(const char* text = "") : m_text(text) {}
  const char* GetValue() const override { return m_text.c_str(); }
  Vexa::Core::IEventProvider& GetValueChangedEvent() const override { return m_changed; }
  void SetValue(const char* text) override {
    const std::string next = text ? text : "";
    m_log.push_back("set:" + next);
    if (next == m_text) return;
    m_text = next;
    m_changed.Notify();
  }
  Vexa::Core::IEventProvider& GetCaptureStartedEvent() const override { return m_started; }
  Vexa::Core::IEventProvider& GetCaptureEndedEvent() const override { return m_ended; }
  bool IsCaptured() const override { return m_captured; }
  void StartCapture() override {
    m_log.push_back("start");
    m_captured = true;
  }
  void StopCapture() override {
    m_log.push_back("stop");
    m_captured = false;
  }
  // Stores without a trace in the log, notifying as SetValue does.
  void Assign(const char* text) {
    if (m_text == text) return;
    m_text = text;
    m_changed.Notify();
  }

  std::vector<std::string> m_log;

 private:
  std::string m_text;
  bool m_captured = false;
  mutable Vexa::Core::CEventProvider m_changed;
  mutable Vexa::Core::CEventProvider m_started;
  mutable Vexa::Core::CEventProvider m_ended;
};

// A dialog like the plug-in's settings dialog with one content widget for
// the controls. With an owner that was activated the dialog is made the
// foreground window, for focus and real input.
class CSettingsFrame {
 public:
  explicit CSettingsFrame(HWND owner = nullptr, bool shown = true, int width = 420, int height = 300) {
    m_dialog.SetTitle("Vantrel's Gain settings");
    m_dialog.Show(shown);
    m_dialog.SetPosition(Vexa::Core::C2DPoint(120, 120));
    m_created = m_dialog.Create(owner);
    m_content.SetSize(Vexa::Core::C2DSize(width, height));
    m_created = m_created && m_content.CreateInWindow(m_dialog);
    if (m_created && owner) {
      m_dialog.MakeTopMost();
      SetForegroundWindow(m_dialog.GetHandle());
      PumpFor(30);
    }
  }
  bool IsCreated() const { return m_created; }
  CTestDialog& Dialog() { return m_dialog; }
  CTestContent& Content() { return m_content; }

 private:
  CTestDialog m_dialog;
  CTestContent m_content;
  bool m_created;
};

// Records the class and styles every window made on this thread asks for
// while it lives (a CBT hook), before the class's own code changes them:
// some system controls strip bits they were created with.
class CCreationRecorder {
 public:
  struct SWindow {
    std::string className;
    LONG style;
    DWORD exStyle;
  };
  CCreationRecorder() {
    Current() = this;
    m_hook = SetWindowsHookExA(WH_CBT, &CCreationRecorder::Hook, nullptr, GetCurrentThreadId());
  }
  ~CCreationRecorder() { Stop(); }
  void Stop() {
    if (m_hook) UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
    if (Current() == this) Current() = nullptr;
  }
  std::vector<SWindow> m_windows;

 private:
  static CCreationRecorder*& Current() {
    static thread_local CCreationRecorder* current = nullptr;
    return current;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && Current()) {
      const CBT_CREATEWNDA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
      const CREATESTRUCTA* cs = create->lpcs;
      std::string name;
      if (HIWORD(reinterpret_cast<UINT_PTR>(cs->lpszClass)) != 0) name = cs->lpszClass;
      Current()->m_windows.push_back(SWindow{name, cs->style, cs->dwExStyle});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK m_hook = nullptr;
};

// Types the characters with SendInput as key presses (letters, digits, Return).
inline bool TypeKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(down);
    inputs.push_back(up);
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Posts the characters to the window as WM_CHAR, then dispatches them.
inline void PostChars(HWND window, const char* text) {
  for (const char* c = text; *c; ++c) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(*c), 1);
  PumpFor(20);
}

}  // namespace VexaTest
