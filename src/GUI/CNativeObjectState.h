#pragma once

#include <windows.h>

#include "Core/CEventProvider.h"
#include "GUI/CObjectState.h"
#include "GUI/ISystemObject.h"

namespace Vexa::GUI {

// What a native widget and a top-level window share: their window handle,
// the deletion and destroyed events, and the operations that act on the
// handle at once, the same for both. Without a handle the setters only store
// and notify. The owners notify the deletion event from their destructors
// and set the handle as their window comes and goes. GUI thread.
class CNativeObjectState : public CObjectState, public virtual ISystemObject {
 public:
  // Notified once, by the owner's destructor; its listeners see an object
  // whose window is already gone.
  virtual Core::IEventProvider& GetDeletionEvent() { return m_deletionEvent; }

  // IObject: ShowWindow (SW_SHOWNORMAL or SW_HIDE) directly; the window-bound
  // layers post it to the window's thread.
  void Show(bool show) override;
  bool IsVisible() const override;
  void BringToFront() override;
  void SetFocus(bool take) override;
  bool HasFocus() const override;

  // IEnable: EnableWindow directly.
  void Enable(bool enable) override;

  // ISystemObject
  Core::IEventProvider& GetDestroyedEvent() const override { return m_destroyedEvent; }
  bool IsCreated() const override { return m_window != nullptr; }

 protected:
  CNativeObjectState() = default;
  ~CNativeObjectState() override = default;

  void SetWindowHandle(HWND window) { m_window = window; }

  mutable Core::CEventProvider m_deletionEvent;
  mutable Core::CEventProvider m_destroyedEvent;
  HWND m_window = nullptr;
};

}  // namespace Vexa::GUI
