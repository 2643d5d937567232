#pragma once

#include "GUI/IEvent.h"

namespace Vexa::GUI {

// Events that decode one window message on demand. Each wraps the native
// event it is built over (not copied), which must outlive it; a window
// procedure builds them on the stack for the call it makes. The signed low
// and high words are bits 0-15 and 16-31 read as signed 16-bit integers.

// The framework key code of a virtual key (IKeyEvent::EKeyCode); keys without
// a code of their own, Control among them, give kOther.
int TranslateVirtualKey(WPARAM virtualKey);

class IKeyboardTarget;
class IWidgetBaseEventsTarget;

// The messages native widgets and windows hand to their targets alike:
// WM_SETFOCUS, WM_KILLFOCUS and WM_HOTKEY to the keyboard target, WM_ENABLE
// to the events target. False, with nothing called, for any other message.
bool DispatchFocusAndEnable(INativeEvent& event, IKeyboardTarget& keyboard, IWidgetBaseEventsTarget& events);

// What every decoding event shares: the native event it wraps, answered by
// GetNativeEvent of the interface it implements.
template <class TInterface>
class TWin32Event : public virtual TInterface {
 public:
  explicit TWin32Event(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }

 protected:
  INativeEvent& m_native;
};

namespace Private {

// An event with nothing to decode (WM_DESTROY, WM_SETFOCUS, WM_KILLFOCUS).
class CEvent : public TWin32Event<IEvent> {
 public:
  using TWin32Event<IEvent>::TWin32Event;
};

// Modifier state of the keyboard as the calling thread sees it (GetKeyState).
bool IsModifierKeyDown(int key);

}  // namespace Private

// lParam's signed words plus the origin (0, 0 as native widgets build it).
class CWin32PositionEvent : public TWin32Event<IPositionEvent> {
 public:
  explicit CWin32PositionEvent(INativeEvent& native, const Core::C2DPoint& origin = Core::C2DPoint());
  Core::C2DPoint GetPosition() const override;

 private:
  Core::C2DPoint m_origin;
};

// Mouse button messages and moves: position from lParam, buttons from
// wParam's MK_ flags, modifiers from the keyboard state.
class CWin32MouseEvent : public virtual IMouseEvent, public CWin32PositionEvent {
 public:
  explicit CWin32MouseEvent(INativeEvent& native, const Core::C2DPoint& origin = Core::C2DPoint());
  INativeEvent& GetNativeEvent() const override { return CWin32PositionEvent::GetNativeEvent(); }
  Core::C2DPoint GetPosition() const override { return CWin32PositionEvent::GetPosition(); }
  bool IsModifierDown(int key) const override;
  bool IsButtonDown(int button) const override;
  // wParam & 0x73: left, right, middle or an X button.
  bool IsAnyButtonDown() const override;
};

// WM_MOUSEWHEEL: the signed high word of wParam in notches of 120.
class CWin32MouseWheelEvent : public TWin32Event<IMouseWheelEvent> {
 public:
  using TWin32Event<IMouseWheelEvent>::TWin32Event;
  int GetWheelSteps() const override;
  bool IsModifierDown(int key) const override;
};

// WM_KEYDOWN, WM_KEYUP and WM_CHAR.
class CWin32KeyEvent : public TWin32Event<IKeyEvent> {
 public:
  using TWin32Event<IKeyEvent>::TWin32Event;
  int GetKeyCode() const override;
  int GetCharacter() const override;
  bool IsModifierDown(int key) const override;
  // lParam & 0xFFFF.
  int GetRepeatCount() const override;
};

// WM_HOTKEY: virtual key in lParam's high word, MOD_ flags in its low word.
class CWin32HotKeyEvent : public TWin32Event<IHotKeyEvent> {
 public:
  using TWin32Event<IHotKeyEvent>::TWin32Event;
  int GetVirtualKey() const override;
  int GetModifiers() const override;
};

// WM_SIZE: lParam's signed words.
class CWin32SizeEvent : public TWin32Event<ISizeEvent> {
 public:
  using TWin32Event<ISizeEvent>::TWin32Event;
  Core::C2DSize GetSize() const override;
};

// WM_ENABLE: wParam == 1.
class CWin32EnableEvent : public TWin32Event<IEnableEvent> {
 public:
  using TWin32Event<IEnableEvent>::TWin32Event;
  bool IsEnabled() const override;
};

// WM_CREATE (and WM_NCCREATE): lParam is the CREATESTRUCT; a null one reads
// as an empty rectangle.
class CWin32OpenEvent : public TWin32Event<IWindowCreateEvent> {
 public:
  using TWin32Event<IWindowCreateEvent>::TWin32Event;
  Core::C2DRectangle GetRectangle() const override;
};

}  // namespace Vexa::GUI
