#pragma once

#include <windows.h>

#include "Core/C2DRectangle.h"
#include "Core/C2DSize.h"
#include "Core/IEventProvider.h"
#include "System/IThreadInvoker.h"
#include "System/ITimerProvider.h"

namespace Vexa::GUI {

// An object backed by a native window: native widgets and top-level windows.
class ISystemObject {
 public:
  // DestroyWindow of the own window when there is one; the handle is cleared
  // in every case.
  virtual void Destroy() = 0;
  // Notified after the window's WM_DESTROY was handled.
  virtual Core::IEventProvider& GetDestroyedEvent() const = 0;
  virtual bool IsCreated() const = 0;
  // The window's client size; without a window the size the object was given.
  virtual Core::C2DSize GetClientSize() const = 0;
  // The client rectangle relative to the window rectangle; {0, 0, stored
  // size} without a window.
  virtual Core::C2DRectangle GetClientArea() const = 0;
  // Commands run periodically on the GUI thread by this window.
  virtual System::ITimerProvider& GetTimerProvider() = 0;
  // Commands run by this window's thread.
  virtual System::IThreadInvoker& GetThreadInvoker() = 0;
  virtual ~ISystemObject() = default;
};

}  // namespace Vexa::GUI
