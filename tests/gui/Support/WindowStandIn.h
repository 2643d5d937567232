/*
 * Lets code that expects a window object run against plain fields. The test sets the owner and the
 * handle to answer, runs the code, then reads which content was handed over and how often.
 * Position and size are stored, requests to show, focus, enable or destroy do nothing, and the
 * input, timer and thread services come from an embedded test widget.
 */
#pragma once

#include <windows.h>

#include "GUI/IWindow.h"
#include "gui/Support/TestWidgets.h"

namespace VexaTest {

using Vexa::GUI::CDefaultButtonManager;
using Vexa::GUI::IEvent;
using Vexa::GUI::IWidget;
using Vexa::GUI::IWindow;

// A top-level window object without a native window of its own: the test
// sets its owner and the handle it answers, and reads what it was given.
class CWindowStandIn : public IWindow {
 public:
  // Two separate answers: GetTopLevelWindowHandle returns m_owner and GetHandle returns m_handle,
  // so setting one leaves the other as it was.
  HWND m_owner = nullptr;
  HWND m_handle = nullptr;
  IWidget* m_pContent = nullptr;
  bool m_contentOwned = false;
  int m_contentSets = 0;

  HWND GetTopLevelWindowHandle() const override { return m_owner; }
  void Show(bool) override {}
  bool IsShown() const override { return true; }
  bool IsVisible() const override { return false; }
  Vexa::Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_event; }
  void SetPosition(const C2DPoint& position) override { m_position = position; }
  void Move(const C2DPoint& offset) override { m_position += offset; }
  C2DPoint GetPosition() const override { return m_position; }
  void BringToFront() override {}
  bool IsTransparent() const override { return false; }
  void SetFocus(bool) override {}
  bool HasFocus() const override { return false; }
  Vexa::Core::IEventProvider& GetFocusChangedEvent() const override { return m_event; }
  void SetOpacity(float) override {}
  float GetOpacity() const override { return 1.0f; }
  Vexa::Core::IEventProvider& GetOpacityChangedEvent() const override { return m_event; }
  Vexa::Core::TIArgEventProvider<const IEvent&>& GetInputEventProvider() const override {
    return m_services.GetInputEventProvider();
  }
  bool IsEnabled() const override { return true; }
  Vexa::Core::IEventProvider& GetEnableChangedEvent() const override { return m_event; }
  void Enable(bool) override {}
  const C2DSize& GetSize(C2DSize& size) const override { return size = m_size; }
  Vexa::Core::IEventProvider& GetSizeChangedEvent() const override { return m_event; }
  void SetSize(const C2DSize& size) override { m_size = size; }
  HWND GetHandle() const override { return m_handle; }
  void MakeTopMost() override {}
  void SetTitle(const char*) override {}
  const char* GetTitle() override { return ""; }
  IWidget* GetContent() override { return m_pContent; }
  // Only records the call. The previous content is not deleted, even when it was handed over as
  // owned, so that duty stays with the test. SetContent(a, true) followed by SetContent(nullptr,
  // false) leaves a null pointer, a false flag and a count of 2.
  void SetContent(IWidget* widget, bool owned) override {
    m_pContent = widget;
    m_contentOwned = owned;
    ++m_contentSets;
  }
  CDefaultButtonManager* GetDefaultButtonManager() override { return nullptr; }
  void SetCloseOnEscape(bool) override {}
  void Destroy() override {}
  Vexa::Core::IEventProvider& GetDestroyedEvent() const override { return m_event; }
  // Stays false even when the test has set m_handle.
  bool IsCreated() const override { return false; }
  C2DSize GetClientSize() const override { return C2DSize(); }
  C2DRectangle GetClientArea() const override { return C2DRectangle(); }
  Vexa::System::ITimerProvider& GetTimerProvider() override { return m_services.GetTimerProvider(); }
  Vexa::System::IThreadInvoker& GetThreadInvoker() override { return m_services.GetThreadInvoker(); }

 private:
  C2DPoint m_position;
  C2DSize m_size;
  mutable Vexa::Core::CEventProvider m_event;
  // m_handle is not passed on: this widget's own handle stays null, so the timer provider given
  // out belongs to a widget without a window.
  mutable CTestWidget m_services;
};

}  // namespace VexaTest
