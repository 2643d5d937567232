// The text elements of the SKIN section and the two looks they share.
#include <cstring>
#include <memory>

#include "DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "DataModel/GUIWidgets/CGUIStringViewer.h"
#include "DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "GUI/Widgets/CTextEditBoxBase.h"
#include "Graphics/CTextFormat.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/CTextDrawer.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"
#include "SkinEngine/UI/SkinConnectors.h"

namespace Vexa::SkinEngine {

namespace {

// "#RRGGBB" into color; false (color unchanged) for text without '#'.
bool ReadColor(const char* text, Graphics::CRGBColor& color) {
  if (!text || !std::strchr(text, '#')) return false;
  // The parser starts from the colour passed in, so a component it does not write keeps its old
  // value.
  unsigned char rgb[3] = {color.red, color.green, color.blue};
  ParseHexColor(text, rgb);
  color = Graphics::CRGBColor(rgb[0], rgb[1], rgb[2]);
  return true;
}

// The text viewers connect to const objects; the connectors hand them plain
// read-only ones. The widget itself takes the connection, so it lives as
// long as the commands that use it.
class CSkinStringViewer : public DataModel::GUIWidgets::CGUIStringViewer, public IConstStringConnect {
 public:
  using CGUIStringViewer::CGUIStringViewer;
  void Connect(DataModel::Objects::IConstCaptureString* text) override { GetViewer().Connect(text); }
};

class CSkinParamTextWidget : public DataModel::GUIWidgets::CGUIParamTextWidget, public IConstParamConnect {
 public:
  using CGUIParamTextWidget::CGUIParamTextWidget;
  void Connect(DataModel::Objects::IConstCaptureParam* param) override { GetViewer().Connect(param); }
};

// Connect binds the text viewer alone. The control that edits the parameter is a separate part,
// bound through GetControl(), so an element needs both connections.
class CSkinParamTextControl : public DataModel::GUIWidgets::CGUIParamTextControl, public IConstParamConnect {
 public:
  using CGUIParamTextControl::CGUIParamTextControl;
  void Connect(DataModel::Objects::IConstCaptureParam* param) override { GetTextViewer().Connect(param); }
};

}  // namespace

// The two branches differ in the widget they make and where its text comes from. Both leave the
// widget and its drawer in the shared variables, so look, size and placement follow one path.
bool CSkinUIElementsHandler::OpenText(const Attributes& attributes) {
  BeginElement(attributes);
  GUI::ILightWidget* widget = nullptr;
  Graphics::CTextDrawer* drawer = nullptr;
  // With "string_id" the string object's text; "value" is then not read.
  if (attributes.GetValue("string_id")) {
    // The viewer is built on the model's not-found string, so it has an object to refer to before
    // a connector binds the real one.
    auto* viewer = new CSkinStringViewer(m_modelBuilder.GetModel()->GetNotFoundString());
    ConnectConstString(viewer, attributes, nullptr);
    widget = viewer;
    drawer = &viewer->GetTextDrawer();
  } else {
    auto* text = new GUI::LightWidgets::CTextLightWidget(true);
    // The text has to be in place before ReadTextSize below, which measures it when width or
    // height is missing.
    if (const char* value = attributes.GetValue("value")) text->GetText().SetValue(value);
    widget = text;
    drawer = &text->GetTextDrawer();
  }
  // The look comes before the size: ReadTextSize measures with the font and format set here, and
  // may change that format.
  bool result = ApplyTextLook(*drawer, attributes);
  const Core::C2DSize size = ReadTextSize(*drawer, attributes);
  result &= PlaceLightWidget(attributes, widget, false, size, false, false, true);
  return result;
}

// The editable form of the text element. Without "string_id" no connection is queued and the field
// stays on the not-found string; "value" is not read here.
bool CSkinUIElementsHandler::OpenTextField(const Attributes& attributes) {
  BeginElement(attributes);
  auto* field =
      new DataModel::GUIWidgets::CGUIStringEditableViewer(m_modelBuilder.GetModel()->GetNotFoundString());
  if (attributes.GetValue("string_id")) ConnectString(&field->GetControl(), attributes, nullptr);
  bool result = ApplyTextLook(field->GetTextDrawer(), attributes);
  const Core::C2DSize size = ReadTextSize(field->GetTextDrawer(), attributes);
  result &= PlaceLightWidget(attributes, field, true, size, false, false, true);
  // The control is registered whether or not it was connected, and after placement, whose result
  // does not affect it.
  m_skin.AddCaptureSource(&field->GetControl());
  return result;
}

// A native edit box rather than a drawn text: ApplyEditBoxLook sets its look, reads its size and
// places it, so ReadTextSize and PlaceLightWidget are not used.
bool CSkinUIElementsHandler::OpenTextEditBox(const Attributes& attributes) {
  BeginElement(attributes);
  auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox(m_modelBuilder.GetModel()->GetNotFoundString());
  if (attributes.GetValue("string_id")) ConnectString(&box->GetStringControl(), attributes, nullptr);
  const bool result = ApplyEditBoxLook(*box, attributes);
  m_skin.AddCaptureSource(&box->GetStringControl());
  return result;
}

bool CSkinUIElementsHandler::OpenParamText(const Attributes& attributes) {
  BeginElement(attributes);
  auto* text = new CSkinParamTextWidget(m_modelBuilder.GetModel()->GetNotFoundParam());
  if (attributes.GetValue("param_id")) ConnectConstParam(text, attributes);
  bool result = ApplyTextLook(text->GetTextDrawer(), attributes);
  // The converter gets its format before the size is read, so that a measured size can follow the
  // text in its final form. The operator &= still runs this step when an earlier one failed.
  result &=
      ReadTextFormat(attributes, text->GetViewer().GetConverter(), m_parser.GetCurrentElementName(), m_pLog);
  // The last argument of the placement below tells whether the skin gave a width. With width="80"
  // the size is 80 wide and the flag is true; without it the width is measured and the flag is
  // false.
  const Core::C2DSize size = ReadTextSize(text->GetTextDrawer(), attributes);
  result &=
      PlaceLightWidget(attributes, text, false, size, false, false, attributes.GetValue("width") != nullptr);
  return result;
}

bool CSkinUIElementsHandler::OpenParamTextEditBox(const Attributes& attributes) {
  BeginElement(attributes);
  auto* box =
      new DataModel::GUIWidgets::CGUISysParamTextEditBox(m_modelBuilder.GetModel()->GetNotFoundParam());
  // One connection is enough here, as the text control both shows and edits the parameter;
  // OpenParamTextControl needs two.
  if (attributes.GetValue("param_id")) ConnectParam(&box->GetTextControl(), attributes, nullptr);
  bool result = ReadTextFormat(attributes, box->GetTextControl().GetConverter(),
                               m_parser.GetCurrentElementName(), m_pLog);
  result &= ApplyEditBoxLook(*box, attributes);
  m_skin.AddCaptureSource(&box->GetTextControl());
  return result;
}

bool CSkinUIElementsHandler::OpenParamTextControl(const Attributes& attributes) {
  BeginElement(attributes);
  auto* control = new CSkinParamTextControl(m_modelBuilder.GetModel()->GetNotFoundParam(), true);
  // Both halves bind to the same "param_id": the control through the writable connection, the text
  // viewer through the const one. With only one of them the element would show one object and edit
  // another.
  if (attributes.GetValue("param_id")) {
    ConnectParam(&control->GetControl(), attributes, nullptr);
    ConnectConstParam(control, attributes);
  }
  DataModel::GUIWidgets::CTextControlGraphics& graphics = control->GetTextGraphics();
  bool result = ApplyTextLook(graphics.GetTextDrawer(), attributes);
  result &= ReadTextFormat(attributes, control->GetTextViewer().GetConverter(),
                           m_parser.GetCurrentElementName(), m_pLog);
  const Core::C2DSize size = ReadTextSize(graphics.GetTextDrawer(), attributes);
  // Per state: hover defaults to normal, focus to hover, pushed to focus.
  const Graphics::CRGBColor normal = ToRGBColor(GetCurrentTextColor());
  // Each state starts as a copy of the one it falls back to, and ReadColor overwrites it only for
  // a value with '#'. With just text_color_hover="#FF0000", hover, focus and pushed become red
  // while normal and disabled keep the current text colour.
  Graphics::CRGBColor disabled = normal, hover = normal;
  ReadColor(attributes.GetValue("text_color_disabled"), disabled);
  ReadColor(attributes.GetValue("text_color_hover"), hover);
  // Copied only after hover has been read; an earlier copy would miss the skin's hover colour.
  Graphics::CRGBColor focus = hover;
  ReadColor(attributes.GetValue("text_color_focus"), focus);
  Graphics::CRGBColor pushed = focus;
  ReadColor(attributes.GetValue("text_color_pushed"), pushed);
  // The state numbers do not follow the fallback order: 0 is disabled, 1 normal, 2 focus, 3 hover
  // and 4 pushed.
  graphics.SetStateTextColor(1, normal);
  graphics.SetStateTextColor(0, disabled);
  graphics.SetStateTextColor(3, hover);
  graphics.SetStateTextColor(2, focus);
  graphics.SetStateTextColor(4, pushed);
  // Called once all five colours are stored, so the update works from the complete set.
  graphics.UpdateTextColor();
  int pixelRange = -1;
  // An absent or non-numeric attribute and an explicit -1 all leave the control's own range alone.
  if (ParseIntPrefix(attributes.GetValue("pixel_range"), pixelRange) > 0 && pixelRange != -1)
    control->SetPixelRange(pixelRange);
  // Any other orientation, or none, gives a control that is not horizontal.
  control->SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
  result &= ReadControlConfig(control->GetControl(), attributes, nullptr);
  result &= PlaceLightWidget(attributes, control, true, size, false, false,
                             attributes.GetValue("width") != nullptr);
  return result;
}

// Shared by the string and parameter edit boxes. It also places the box, so the caller has to
// finish connecting and formatting that it wants done earlier before this call.
bool CSkinUIElementsHandler::ApplyEditBoxLook(GUI::Widgets::CTextEditBoxBase& box,
                                              const Attributes& attributes) {
  box.SetTextColor(ToRGBColor(GetCurrentTextColor()));
  // "background_color" colours both areas, "background_edit_color" then the
  // edit area alone; an attribute without '#' keeps the box's colour.
  Graphics::CRGBColor background;
  // With background_color="#202020" alone both areas turn dark; adding
  // background_edit_color="#FFFFFF" then makes the edit area white again. The edit colour must
  // therefore be applied second.
  if (ReadColor(attributes.GetValue("background_color"), background)) {
    box.SetBackgroundColor(background);
    box.SetEditBackgroundColor(background);
  }
  Graphics::CRGBColor edit = background;
  if (ReadColor(attributes.GetValue("background_edit_color"), edit)) box.SetEditBackgroundColor(edit);
  // Edges are on by default: only the value "false" removes them.
  box.SetClientEdge(!AttributeEquals(attributes, "show_edges", "false"));
  // Kept as a clone and sent to the control with WM_SETFONT.
  box.SetFont(Graphics::CFont(GetCurrentFont()));
  // Off unless asked: the model changes at Return or when the focus leaves.
  box.SetLiveUpdate(AttributeEquals(attributes, "change_on_type", "true"));
  bool result = ApplyNativeWidgetAttributes(box, attributes);
  // Unlike the drawn texts nothing is measured: a missing width is 100 and a missing height 20, so
  // placement gets a fixed size.
  const Core::C2DSize size(ReadIntAttribute(attributes, "width", 100),
                           ReadIntAttribute(attributes, "height", 20));
  result &= PlaceNativeWidget(attributes, &box, size, false, false);
  return result;
}

}  // namespace Vexa::SkinEngine
