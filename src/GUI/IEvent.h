#pragma once

#include <windows.h>

#include "Core/C2DPoint.h"
#include "Core/C2DRectangle.h"
#include "Core/C2DSize.h"

namespace Vexa::GUI {

class INativeEvent;

// A window message as widget code sees it. An event refers to the message it
// decodes (nothing is copied) and is valid only during the call it is passed to.
class IEvent {
 public:
  virtual INativeEvent& GetNativeEvent() const = 0;
  virtual ~IEvent() = default;
};

// A window message and the answer its window procedure returns. The
// parameters and the answer are pointer-sized: a message may answer a handle
// or a pointer.
class INativeEvent {
 public:
  virtual UINT GetMessage() const = 0;
  virtual WPARAM GetWParam() const = 0;
  virtual LPARAM GetLParam() const = 0;
  virtual HWND GetWindowHandle() const = 0;
  virtual LRESULT GetResult() const = 0;
  virtual void SetResult(LRESULT result) = 0;
  virtual ~INativeEvent() = default;
};

// Modifier keys of IsModifierDown: any other index answers false.
enum EModifierKey { kModifierAlt = 0, kModifierShift = 1, kModifierControl = 2 };

class IPositionEvent : public virtual IEvent {
 public:
  virtual Core::C2DPoint GetPosition() const = 0;
};

// Buttons of IsButtonDown: 0 left, 1 right, 2 middle, 3 either X button.
class IMouseEvent : public virtual IPositionEvent {
 public:
  virtual bool IsModifierDown(int key) const = 0;
  virtual bool IsButtonDown(int button) const = 0;
  virtual bool IsAnyButtonDown() const = 0;
};

class IMouseWheelEvent : public virtual IEvent {
 public:
  // Whole notches, truncated toward zero: a partial notch gives 0.
  virtual int GetWheelSteps() const = 0;
  virtual bool IsModifierDown(int key) const = 0;
};

class IKeyEvent : public virtual IEvent {
 public:
  // The framework's key codes (TranslateVirtualKey).
  enum EKeyCode {
    kNone = 0,  // character messages
    kReturn = 1,
    kSpace = 2,
    kTab = 3,
    kEscape = 4,
    kShift = 5,
    kAlt = 6,
    kUp = 7,
    kDown = 8,
    kLeft = 9,
    kRight = 10,
    kPageUp = 11,
    kPageDown = 12,
    kDelete = 13,
    kBackspace = 14,
    kOther = 15
  };

  // kNone for WM_CHAR.
  virtual int GetKeyCode() const = 0;
  // For WM_CHAR the character byte (0 to 255), else -1.
  virtual int GetCharacter() const = 0;
  virtual bool IsModifierDown(int key) const = 0;
  virtual int GetRepeatCount() const = 0;
};

class IHotKeyEvent : public virtual IEvent {
 public:
  virtual int GetVirtualKey() const = 0;
  // The MOD_ flags of WM_HOTKEY.
  virtual int GetModifiers() const = 0;
};

class ISizeEvent : public virtual IEvent {
 public:
  virtual Core::C2DSize GetSize() const = 0;
};

class IEnableEvent : public virtual IEvent {
 public:
  virtual bool IsEnabled() const = 0;
};

class IWindowCreateEvent : public virtual IEvent {
 public:
  // The CREATESTRUCT's {x, y, cx, cy}.
  virtual Core::C2DRectangle GetRectangle() const = 0;
};

}  // namespace Vexa::GUI
