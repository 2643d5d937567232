#pragma once

#include "GUI/IChildCreate.h"
#include "GUI/IObject.h"
#include "GUI/ISystemObject.h"

namespace Vexa::GUI {

class CDefaultButtonManager;
class IWidget;

// A top-level (overlapped) window. It holds at most one content widget, a
// native child widget that fills the client area; the window keeps its client
// area as large as the content. Every setter stores first and touches the
// native window only when there is one, so a window can be configured before
// it is created.
class IWindow : public virtual IObject, public virtual ISystemObject {
 public:
  // Null when not created.
  virtual HWND GetHandle() const = 0;
  // HWND_TOPMOST without move, size or activation; there is no way back.
  virtual void MakeTopMost() = 0;
  // Copies the title, then SetWindowTextA when created.
  virtual void SetTitle(const char* title) = 0;
  // When created, first re-reads the native window's text; never null.
  virtual const char* GetTitle() = 0;
  // The content widget; without one, the widget that wraps the window's own
  // native window; null when not created and without content.
  virtual IWidget* GetContent() = 0;
  // Replaces the content (an owned old content is deleted).
  virtual void SetContent(IWidget* widget, bool owned) = 0;
  virtual CDefaultButtonManager* GetDefaultButtonManager() = 0;
  virtual void SetCloseOnEscape(bool close) = 0;
};

// A top-level window that creates its native window itself.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate {
 public:
  // Creates the native window with that owner (null: none); true when created.
  virtual bool Create(HWND owner) = 0;
};

}  // namespace Vexa::GUI
