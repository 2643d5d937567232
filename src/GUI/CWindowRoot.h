#pragma once

#include <windows.h>

#include <climits>

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "Core/TCommand.h"
#include "Core/TOwnership.h"
#include "GUI/CNativeObjectState.h"
#include "GUI/IWindow.h"
#include "GUI/IWindowProc.h"
#include "GUI/Widgets/CDefaultButtonManager.h"

namespace Vexa::GUI {

// What a top-level window keeps whether or not its native window exists:
// title, position, outer size, shown and enabled flags, opacity, the content
// widget, the default-button manager and the change events, and the
// operations that act directly on an existing handle. Without a handle every
// setter only stores, so a window is configured before Create and re-created
// later with the same values. The window keeps its client area as large as
// its content: the fit command runs on every size change of the content and
// of the own native window. CWindowBase binds it to a real window. GUI thread.
class CWindowRoot : public virtual IWindow, public CNativeObjectState, public virtual IWindowProc {
 public:
  CWindowRoot();
  // Notifies the deletion event, detaches the fit command from the content
  // and deletes an owned content. A content that is not owned may be deleted
  // before the window.
  ~CWindowRoot() override;
  CWindowRoot(const CWindowRoot&) = delete;
  CWindowRoot& operator=(const CWindowRoot&) = delete;

  // IWindow
  HWND GetHandle() const override { return m_window; }
  void MakeTopMost() override;
  void SetTitle(const char* title) override;
  const char* GetTitle() override;
  IWidget* GetContent() override;
  // Does not resize the window: the next size change of the content or of
  // the window fits it.
  void SetContent(IWidget* widget, bool owned) override;
  CDefaultButtonManager* GetDefaultButtonManager() override { return &m_defaultButtons; }
  void SetCloseOnEscape(bool close) override { m_closeOnEscape = close; }

  // IObject
  // The owner window.
  HWND GetTopLevelWindowHandle() const override;
  // Screen coordinates of the top-left corner.
  void SetPosition(const Core::C2DPoint& position) override;
  void Move(const Core::C2DPoint& offset) override;
  Core::C2DPoint GetPosition() const override;
  // The native window is layered.
  bool IsTransparent() const override;
  // Clamped to 0..1 and applied at once with ApplyWindowOpacity.
  void SetOpacity(float opacity) override;

  // I2DSize, IConst2DSize: the outer size; an unset component reads as 0.
  const Core::C2DSize& GetSize(Core::C2DSize& size) const override;
  // The size-changed event follows the WM_SIZE, not this call.
  void SetSize(const Core::C2DSize& size) override;

  // ISystemObject
  void Destroy() override;
  Core::C2DSize GetClientSize() const override;
  // The client rectangle relative to the window rectangle; empty without a
  // handle.
  Core::C2DRectangle GetClientArea() const override;

  // IWindowProc
  void CallDefaultProc(INativeEvent& event) override;

  // The stored size before anything set it (CW_USEDEFAULT at creation).
  static const int kUnset = INT_MIN;

 protected:
  // Makes the window's client area as large as its content.
  void FitToContent();
  // A content deleted by someone else before the window: forgotten, so the
  // window never reaches a freed widget.
  void ForgetContent();
  // Adds or removes both content listeners.
  void ListenToContent(IWidget* content, bool listen);

  Core::CCharString m_title;
  Core::C2DSize m_size;
  Core::C2DPoint m_position;
  // Destroyed after the manager: a button an owned content deletes has had
  // its listeners released by then.
  Core::TOwnership<IWidget> m_content;
  Core::TCommand<CWindowRoot> m_fitCommand;
  Core::TCommand<CWindowRoot> m_contentDeletionCommand;
  CDefaultButtonManager m_defaultButtons;
  bool m_closeOnEscape;
  WNDPROC m_previousProc;
};

}  // namespace Vexa::GUI
