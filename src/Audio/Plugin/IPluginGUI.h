#pragma once

#include "Core/C2DSize.h"
#include "Core/IEventProvider.h"
#include "Serialization/ISerializable.h"
#include "System/IIdleListener.h"

namespace Vexa::Audio::Plugin {

class IPluginGUIConnections;

// The plug-in's editor as the plug-in core and the property page see it.
// The core owns it, connects it, stores its "GUI" part of the plug-in state
// through ISerialize/IDeSerialize (any thread: the editor marshals the work
// to its GUI thread) and deletes it through this interface. The window
// operations run on the GUI thread. Window handles are the platform's
// (HWND on Windows), carried as void* so that the core stays portable.
class IPluginGUI : public virtual System::IIdleListener,
                   public virtual Serialization::ISerialize,
                   public virtual Serialization::IDeSerialize {
 public:
  using NativeWindow = void*;

  // Connects the editor to the plug-in (the record stays valid until the next
  // call), or disconnects it with null.
  virtual void SetConnections(const IPluginGUIConnections* connections) = 0;
  // Opens the editor inside the parent window, or moves it there when it is
  // already open; false for a null parent.
  virtual bool Open(NativeWindow parent) = 0;
  virtual void Close() = 0;
  virtual void Show(bool show) = 0;
  // Moves the editor to (left, top) and gives it the rectangle's size.
  virtual void SetRect(int left, int top, int right, int bottom) = 0;
  virtual void Redraw() = 0;
  virtual const Core::C2DSize& GetSize(Core::C2DSize& size) const = 0;
  virtual const char* GetTitle() const = 0;
  // The editor's own native window; null while closed.
  virtual NativeWindow GetWindowHandle() const = 0;
  // Fired on the GUI thread some time after the editor changed size.
  virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
  // Fired on the GUI thread when a persistent value of the editor changed.
  virtual Core::IEventProvider& GetStateChangedEvent() = 0;
  virtual float GetOpacity() const = 0;
  virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
  ~IPluginGUI() override = default;
};

}  // namespace Vexa::Audio::Plugin
