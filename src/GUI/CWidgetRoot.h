#pragma once

#include <windows.h>

#include "Core/CEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "GUI/CNativeObjectState.h"
#include "GUI/IWidget.h"
#include "GUI/IWindowProc.h"

namespace Vexa::GUI {

// What every native widget keeps whether or not its window exists (flags,
// position, size, opacity, events), and the operations that act directly on
// the window handle. Without a window every setter only stores. GUI thread,
// except what IObject allows from other threads. CWidgetBase binds it to a
// real window; the operations left abstract come from there or from CWidget.
class CWidgetRoot : public virtual IWidget, public CNativeObjectState, public virtual IWindowProc {
 public:
  CWidgetRoot();
  // Notifies the deletion event once, then deletes the kept cursor.
  ~CWidgetRoot() override;
  CWidgetRoot(const CWidgetRoot&) = delete;
  CWidgetRoot& operator=(const CWidgetRoot&) = delete;

  // IObject
  HWND GetTopLevelWindowHandle() const override;
  void SetPosition(const Core::C2DPoint& position) override;
  void Move(const Core::C2DPoint& offset) override;
  Core::C2DPoint GetPosition() const override;
  bool IsTransparent() const override { return false; }
  void SetOpacity(float opacity) override;

  // I2DSize, IConst2DSize
  const Core::C2DSize& GetSize(Core::C2DSize& size) const override;
  void SetSize(const Core::C2DSize& size) override;

  // IWidgetBase
  void SetAutoFocus(bool autoFocus) override { m_autoFocus = autoFocus; }
  bool IsAutoFocus() const override { return m_autoFocus; }
  bool IsMouseOver() const override { return m_mouseOver; }
  // Asks the window with WM_NCHITTEST (screen coordinates); false without one.
  bool HitTest(const Core::C2DPoint& point) const override;
  Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() const override { return m_pointEvent; }
  Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_mouseOverEvent; }
  void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
  bool IsMouseSensitive() const override { return m_mouseSensitive; }
  void Invalidate() override;
  void SetCursor(const ICursor* cursor) override;
  ICursor* GetCursor() const override { return m_pCursor; }
  Core::C2DPoint GetPositionInWindow() const override { return GetPositionInParent(); }

  // ISystemObject
  void Destroy() override;
  Core::C2DSize GetClientSize() const override;
  Core::C2DRectangle GetClientArea() const override;

  // IWidget
  HWND GetHandle() const override { return m_window; }
  IWidget* GetParent() const override;
  void SetParent(IWidget& parent) override;
  void PlaceAbove(IWidget& other) override;
  Core::C2DPoint GetPositionInParent() const override;
  Core::C2DPoint GetScreenPosition() const override;

 protected:
  static bool IsChildWindow(HWND window);
  void SetMouseOver(bool over) { m_mouseOver = over; }
  // The stored values, for the window-bound layers.
  Core::C2DSize m_size;
  Core::C2DPoint m_position;

  mutable Core::CEventProvider m_mouseOverEvent;
  mutable Core::TArgEventProvider<const Core::C2DPoint&> m_pointEvent;

 private:
  ICursor* m_pCursor;
  bool m_mouseOver;
  bool m_mouseSensitive;
  bool m_autoFocus;
};

}  // namespace Vexa::GUI
