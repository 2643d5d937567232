#pragma once

#include "Core/TCommand.h"
#include "Core/THolder.h"
#include "Core/TIValue.h"
#include "DataModel/CCaptureText.h"
#include "GUI/CWidget.h"
#include "GUI/CWidgetEventsTarget.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {
class IFont;
}  // namespace Vexa::Graphics
namespace Vexa::GUI {
class ILightWidget;
namespace Widgets {

// A tooltip over the system's "tooltips_class32" class that describes one
// object: a native widget (CreateInWidget with the widget) or a light widget
// (CreateAt with the light widget; the tool is its host window). The text
// comes from a value it does not own and follows its changes; an empty text
// shows no tip. The tooltip hears the described object's input events and
// relays the mouse to the control; a button press hides the tip until the
// release unless keep-active is set. Deleting the described object first is
// safe: the tooltip then lets go of it. Delays and colours apply to a created
// tooltip only. GUI thread.
class CTooltipBase : public CWidget, public CWidgetEventsTarget {
 public:
  // balloon 1: the balloon style.
  CTooltipBase(const Core::TIConstValue<const char*>& text, int balloon);
  ~CTooltipBase() override;

  // Describes the native widget: a hidden tooltip owned by its window.
  bool CreateNativeWindow(IWidget& widget) override;
  // Describes the light widget through its host window; false without a host.
  bool CreateAt(ILightWidget& light) override;
  IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  // The own window's destruction lets go of the described object's events.
  void OnDestroy(const IEvent& event) override;

  // The wait before the tip shows, and before it shows again (milliseconds).
  void SetDelay(int milliseconds);
  // How long the tip stays up.
  void SetAutoPopDelay(int milliseconds);
  // True: a button press over the object leaves the tip up.
  void SetKeepActiveOnClick(bool keep) { m_keepActiveOnClick = keep; }
  // Keeps a clone of the font and gives it to the control.
  void SetFont(const Graphics::IFont& font);
  // The control's font (the system's tooltip font unless SetFont gave one);
  // owned by the tooltip.
  Graphics::IFont* GetFont();
  // The colours of the tip's text and background (RGB only).
  void SetTextColor(const Graphics::CRGBColor& color);
  void SetBackgroundColor(const Graphics::CRGBColor& color);
  // The widget of the described window; null without a tool.
  IWidget* GetToolWidget();
  // Gives the control the text value's current text.
  void UpdateText();

 private:
  bool Create(IWidget& widget);
  void Relay(const IEvent& event);
  void RelayMouseMove(const INativeEvent& event);
  void OnMouseOverChanged();
  void OnDescribedDeleted();
  // Releases the relay and mouse-over listeners from the described object.
  void ReleaseDescribedListeners();
  // Lets go of the described object entirely (its deletion listener too).
  void ForgetDescribed();
  void Activate(bool active);
  Core::IEventProvider* DeletionEventOf(IWidgetBase* described, ILightWidget* light) const;

  Core::TArgCommand<CTooltipBase, const IEvent&>* m_pRelayCommand;
  Core::ICommand* m_pMouseOverCommand;
  HWND m_toolWindow;
  const Core::TIConstValue<const char*>& m_text;
  int m_balloon;
  bool m_keepActiveOnClick;
  Graphics::IFont* m_pFont;
  bool m_fontSet;
  // The control's font handle the stored font was read from (not owned).
  HFONT m_nativeFont;
  IWidgetBase* m_pDescribed;
  ILightWidget* m_pDescribedLight;
  Core::TCommand<CTooltipBase> m_textCommand;
  Core::TCommand<CTooltipBase> m_deletionCommand;
};

// A tooltip that owns its text, empty at first; set it through GetText().
class CTooltip : public Core::THolder<DataModel::CCaptureText>, public CTooltipBase {
 public:
  explicit CTooltip(int balloon = 0);
  DataModel::CCaptureText& GetText() { return GetHeld(); }
};

}  // namespace Widgets
}  // namespace Vexa::GUI
