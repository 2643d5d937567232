#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/TICaptureValue.h"
#include "GUI/CWidget.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {
class IFont;
}  // namespace Vexa::Graphics
namespace Vexa::GUI::Widgets {

// A one-line edit control over the system's "Edit" class, bound to a text
// value it does not own (the value must outlive the box). It shows the
// value and writes the typing back: at once with live update on (the
// default), else at Return and when the focus leaves. Each stretch of
// editing is one capture gesture: focus in starts it, Return commits and
// starts a new one (and notifies the commit event), focus out commits and
// stops it. 75 x 23 with the I-beam cursor until laid out. Without a window
// every setter only stores. GUI thread.
class CTextEditBoxBase : public CWidget {
 public:
  explicit CTextEditBoxBase(DataModel::TICaptureValue<const char*>& value);
  ~CTextEditBoxBase() override;

  // An "Edit" window (client edge as set), visible, with the font and the value's text.
  bool CreateNativeWindow(IWidget& parent) override;
  void HandleNativeEvent(INativeEvent& event) override;
  // Invalidates, then shows the value's text when the control shows another.
  void Invalidate() override;

  // The control's text, read into a buffer the box keeps (valid until the next read).
  const char* GetWindowText();
  // WM_SETTEXT: the control's text, not the value.
  void SetWindowText(const char* text);
  // Selects the whole text.
  void SelectAll();
  // Keeps a clone of the font and gives it to the control.
  void SetFont(const Graphics::IFont& font);
  // The colours of the text, of the edit area and behind the characters;
  // a colour equal to the stored one changes nothing.
  void SetTextColor(const Graphics::CRGBColor& color);
  void SetBackgroundColor(const Graphics::CRGBColor& color);
  void SetEditBackgroundColor(const Graphics::CRGBColor& color);
  // Off: typing reaches the value only at Return or when the focus leaves.
  void SetLiveUpdate(bool live) { m_liveUpdate = live; }
  // Takes effect at the next creation.
  void SetClientEdge(bool edge) { m_clientEdge = edge; }

  DataModel::TICaptureValue<const char*>& GetValue() { return m_value; }
  // Notified after each Return in the box.
  Core::IEventProvider& GetCommitEvent() { return m_commitEvent; }

 private:
  void Commit();
  LRESULT OnControlColor(INativeEvent& event);
  void DeleteBrush();

  DataModel::TICaptureValue<const char*>& m_value;
  Core::ICommand* m_pRefreshCommand;
  char* m_pReadBuffer;
  int m_readLength;
  bool m_refreshing;
  bool m_liveUpdate;
  Core::CEventProvider m_commitEvent;
  Graphics::CRGBColor m_textColor;
  Graphics::CRGBColor m_backgroundColor;
  Graphics::CRGBColor m_editBackgroundColor;
  HBRUSH m_brush;
  Graphics::IFont* m_pFont;
  bool m_clientEdge;
};

}  // namespace Vexa::GUI::Widgets
