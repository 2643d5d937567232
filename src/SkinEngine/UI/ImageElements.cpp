// The drawn parameter controls of the SKIN section (knob, slider, meters,
// buttons, switches, menu buttons and their invisible forms) and the two
// plain pictures (IMAGE, IMAGE_GROUP_BOX).

#include "DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "GUI/LightWidgets/CBitmapLightWidget.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"
#include "SkinEngine/UI/ImageReaders.h"

namespace Vexa::SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;

// The meters bind read-only parameters; the connectors hand them plain
// read-only ones. The widget takes the connection, so it lives as long as
// the commands that use it.
class CSkinImageParamMeter : public CGUIImageParamMeter, public IConstParamConnect {
 public:
  using CGUIImageParamMeter::CGUIImageParamMeter;
  // Forwards to the viewer inside the meter, so code that holds only an IConstParamConnect can
  // bind the meter without knowing its widget type.
  void Connect(DataModel::Objects::IConstCaptureParam* param) override { GetViewer().Connect(param); }
};

// Same pattern as CSkinImageParamMeter for the bar-shaped meter. The inherited constructor takes
// the starting parameter, and Connect later replaces it through the viewer.
class CSkinImageParamLinearMeter : public CGUIImageParamLinearMeter, public IConstParamConnect {
 public:
  using CGUIImageParamLinearMeter::CGUIImageParamLinearMeter;
  void Connect(DataModel::Objects::IConstCaptureParam* param) override { GetViewer().Connect(param); }
};

// A frame count read from the skin. A count of 0, a negative one would
// divide the strip's size by zero or less: below 1 it is 1. A text that
// starts with no digit is absent (2).
int ReadFramesCount(const Containers::IConstNamedAttributes& attributes) {
  // The default of 2 applies only to a missing or non-numeric text. A written number is kept and
  // then limited below, so "0" gives 1 frame while no attribute gives 2.
  const int count = ReadIntAttribute(attributes, "images_count", 2);
  return count < 1 ? 1 : count;
}

// "pixel_range", when a number other than -1.
bool ReadPixelRange(const Containers::IConstNamedAttributes& attributes, int& range) {
  // Set before parsing so that the caller's variable has a defined value even when nothing is
  // read. Callers still have to test the result before they use it.
  range = -1;
  // Both tests are needed: the first rejects a text without a number, the second treats a written
  // -1 like a missing attribute. For example, "120" gives true with range 120, while "-1" gives
  // false.
  return ParseIntPrefix(attributes.GetValue("pixel_range"), range) > 0 && range != -1;
}

// Catalog images at (index, suffix) of one base attribute, read in order.
struct SStateSlot {
  // Slot in the target graphics, independent of the entry's place in its table: the tables list
  // slot 1 before slot 0.
  int index;
  // Appended to the attribute parts; null means the base name is used as it is.
  const char* suffix;
};
// The entry without a suffix fills slot 1, the normal state, from the plain attribute. The full
// set, with "_pushed" in slot 4, serves the knob and the button.
const SStateSlot kFiveStates[] = {
    {1, nullptr}, {0, "_disabled"}, {3, "_hover"}, {2, "_focus"}, {4, "_pushed"}};
// For the slider's bar and thumb, which read no "_pushed" picture, so slot 4 is not filled from
// here.
const SStateSlot kFourStates[] = {{1, nullptr}, {0, "_disabled"}, {3, "_hover"}, {2, "_focus"}};
// For the meters, which read only a normal and a disabled picture.
const SStateSlot kTwoStates[] = {{1, nullptr}, {0, "_disabled"}};

// parts = base, [extra], [state suffix]
template <class Graphics, size_t N>
void LoadStates(CSkinUIElementsHandler& handler, Graphics& graphics,
                const Containers::IConstNamedAttributes& attributes, const char* base, const char* extra,
                const SStateSlot (&slots)[N]) {
  // N is deduced from the table, so a table can grow without a count to keep in step.
  for (const SStateSlot& slot : slots) {
    // Room for the longest case, which is base, extra and suffix. Base "image", extra "_selected"
    // and suffix "_hover" give three parts with count 3, loaded into slot 3; with neither extra
    // nor suffix, count stays 1.
    const char* parts[3] = {base, nullptr, nullptr};
    int count = 1;
    if (extra) parts[count++] = extra;
    if (slot.suffix) parts[count++] = slot.suffix;
    // The result is dropped on purpose: a state without a picture leaves its slot unchanged and
    // does not make the element fail.
    LoadCatalogImage(slot.index, parts, count, handler, graphics, attributes);
  }
}

// "width", "height" (-1 when absent) over the natural size, when one is given.
void ApplyGivenSize(GUI::ILightWidget& widget, const Core::C2DSize& natural,
                    const Containers::IConstNamedAttributes& attributes) {
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  // With neither side given the widget is left alone and keeps the size its graphics worked out.
  if (width == -1 && height == -1) return;
  // A side that was not given falls back to the natural one: a natural 40 x 200 with only
  // width="60" becomes 60 x 200.
  widget.SetSize(Core::C2DSize(width != -1 ? width : natural.width, height != -1 ? height : natural.height));
}

// Turns the out-parameter of GetSize into a value that can be passed straight to PlaceLightWidget.
// Call it after the graphics have been sized, or it reports the size from before the pictures were
// loaded.
Core::C2DSize SizeOf(const GUI::ILightWidget& widget) {
  Core::C2DSize size;
  widget.GetSize(size);
  return size;
}

}  // namespace

bool CSkinUIElementsHandler::OpenImageParamKnob(const Attributes& attributes) {
  BeginElement(attributes);
  // The control starts on the model's placeholder parameter, so it has one to work with even when
  // the element has no "param_id" and ConnectParam is skipped.
  auto* knob = new CGUIImageParamKnob(m_modelBuilder.GetModel()->GetNotFoundParam());
  if (attributes.GetValue("param_id")) ConnectParam(&knob->GetControl(), attributes, nullptr);
  CParamKnobGraphics& graphics = knob->GetKnobGraphics();
  graphics.SetImagesCount(ReadFramesCount(attributes));
  bool result = ReadControlConfig(knob->GetControl(), attributes, nullptr);
  int range = -1;
  // Called only for a usable value; otherwise the knob keeps the pixel range it was built with.
  if (ReadPixelRange(attributes, range)) knob->SetPixelRange(range);
  // "orientation" concerns the knob itself, while "image_orientation" below concerns how the
  // frames lie in the picture; the two are independent. Any other text, or none, means not
  // horizontal.
  knob->SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
  if (AttributeEquals(attributes, "image_orientation", "horizontal")) graphics.SetFramesSideBySide();
  LoadStates(*this, graphics, attributes, "image", nullptr, kFiveStates);
  // Has to follow the frame count, the frame layout and the pictures, and precede SizeOf, because
  // the size handed to placement comes from all of them.
  graphics.UpdateSize();
  // The &= still makes the call when an earlier read failed; a short-circuiting && would leave the
  // new widget unplaced.
  result &= PlaceLightWidget(attributes, knob, true, SizeOf(*knob), false, false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenImageParamSlider(const Attributes& attributes) {
  BeginElement(attributes);
  auto* slider = new CSkinLinearParamSlider(m_modelBuilder.GetModel()->GetNotFoundParam());
  if (attributes.GetValue("param_id")) ConnectParam(&slider->GetControl(), attributes, nullptr);
  // A missing attribute is passed on as -1 rather than skipped, so the call is made either way.
  slider->GetControl().SetPositionsCount(ReadIntAttribute(attributes, "positions_count", -1));
  slider->SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
  bool result = ReadControlConfig(slider->GetControl(), attributes, nullptr);
  CSkinParamLinearSliderGraphics& graphics = slider->GetSliderGraphics();
  graphics.GetBar().SetMarginBefore(ReadIntAttribute(attributes, "margin_before", 0));
  graphics.GetBar().SetMarginAfter(ReadIntAttribute(attributes, "margin_after", 0));
  // Each coordinate is read on its own, so one may be given and the other left at -1, the value
  // for absent.
  graphics.SetBarCenter(Core::C2DPoint(ReadIntAttribute(attributes, "h_center", -1),
                                       ReadIntAttribute(attributes, "v_center", -1)));
  graphics.SetThumbCenter(Core::C2DPoint(ReadIntAttribute(attributes, "thumb_h_center", -1),
                                         ReadIntAttribute(attributes, "thumb_v_center", -1)));
  LoadStates(*this, graphics.GetBar().GetBackgroundCatalog(), attributes, "image", nullptr, kFourStates);
  // The selected part of the bar has its own catalog and its own attribute names: "image" with
  // "_selected", then the state suffix. It uses the same slot numbers as the background.
  LoadStates(*this, graphics.GetBar().GetSelectedCatalog(), attributes, "image", "_selected", kFourStates);
  LoadStates(*this, graphics.GetThumb().GetCatalog(), attributes, "thumb_image", nullptr, kFourStates);
  graphics.UpdateSize();
  // Must come after UpdateSize, which the natural size depends on, and before SizeOf below, so
  // that a given width or height reaches the placement.
  ApplyGivenSize(*slider, graphics.GetNaturalSize(), attributes);
  int range = -1;
  if (ReadPixelRange(attributes, range)) slider->SetPixelRange(range);
  result &= PlaceLightWidget(attributes, slider, true, SizeOf(*slider), false, false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenImageParamMeter(const Attributes& attributes) {
  BeginElement(attributes);
  auto* meter = new CSkinImageParamMeter(m_modelBuilder.GetModel()->GetNotFoundParam());
  // The widget itself is the connection here, where the knob and the slider pass their inner
  // control to ConnectParam.
  if (attributes.GetValue("param_id")) ConnectConstParam(meter, attributes);
  CGUIImageParamMeterGraphics& graphics = meter->GetMeterGraphics();
  graphics.SetImagesCount(ReadFramesCount(attributes));
  if (AttributeEquals(attributes, "image_orientation", "horizontal")) graphics.SetFramesSideBySide();
  // Meters only show a value, so the settings go to the viewer; there is no user control to
  // configure, and the widget is placed with the third argument false.
  bool result = ReadMeterConfig(meter->GetViewer(), attributes);
  LoadStates(*this, graphics, attributes, "image", nullptr, kTwoStates);
  graphics.UpdateSize();
  result &= PlaceLightWidget(attributes, meter, false, SizeOf(*meter), false, false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenImageParamLinearMeter(const Attributes& attributes) {
  BeginElement(attributes);
  auto* meter = new CSkinImageParamLinearMeter(m_modelBuilder.GetModel()->GetNotFoundParam());
  if (attributes.GetValue("param_id")) ConnectConstParam(meter, attributes);
  CGUIImageParamLinearMeterGraphics& graphics = meter->GetMeterGraphics();
  graphics.GetBar().SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
  bool result = ReadMeterConfig(meter->GetViewer(), attributes);
  graphics.GetBar().SetMarginBefore(ReadIntAttribute(attributes, "margin_before", 0));
  graphics.GetBar().SetMarginAfter(ReadIntAttribute(attributes, "margin_after", 0));
  LoadStates(*this, graphics.GetBar().GetBackgroundCatalog(), attributes, "image", nullptr, kTwoStates);
  LoadStates(*this, graphics.GetBar().GetSelectedCatalog(), attributes, "image", "_selected", kTwoStates);
  LoadStates(*this, graphics.GetThumb().GetCatalog(), attributes, "thumb_image", nullptr, kTwoStates);
  graphics.UpdateSize();
  // Unlike the frame-strip meter above, this one accepts "width" and "height" here, each replacing
  // one side of the natural size.
  ApplyGivenSize(*meter, graphics.GetNaturalSize(), attributes);
  result &= PlaceLightWidget(attributes, meter, false, SizeOf(*meter), false, false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenImageParamButton(const Attributes& attributes) {
  BeginElement(attributes);
  auto* button = new CGUIImageParamButton(m_modelBuilder.GetModel()->GetNotFoundParam());
  if (attributes.GetValue("param_id")) ConnectParam(&button->GetControl(), attributes, nullptr);
  CParamKnobGraphics& graphics = button->GetWidgetGraphics();
  graphics.SetImagesCount(ReadFramesCount(attributes));
  if (AttributeEquals(attributes, "image_orientation", "horizontal")) graphics.SetFramesSideBySide();
  // Looping is on by default: only "false" switches it off, and a missing attribute or another
  // text leaves it on.
  button->GetUserControl().SetLoop(!AttributeEquals(attributes, "loop", "false"));
  bool result = ReadControlConfig(button->GetControl(), attributes, nullptr);
  LoadStates(*this, graphics, attributes, "image", nullptr, kFiveStates);
  graphics.UpdateSize();
  result &= PlaceLightWidget(attributes, button, true, SizeOf(*button), false, false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenImageParamToggleSwitch(const Attributes& attributes) {
  BeginElement(attributes);
  auto* toggle = new CGUIImageParamToggleSwitch(m_modelBuilder.GetModel()->GetNotFoundParam());
  bool result = ReadControlConfig(toggle->GetControl(), attributes, nullptr);
  if (attributes.GetValue("param_id")) ConnectParam(&toggle->GetControl(), attributes, nullptr);
  // ReadStateImages fills the slots and also updates the size of the graphics, so no UpdateSize is
  // needed before SizeOf. It returns true even when pictures are absent, so it cannot turn the
  // result false.
  result &= ReadStateImages(toggle->GetWidgetGraphics(), attributes);
  result &= PlaceLightWidget(attributes, toggle, true, SizeOf(*toggle), false, false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenImageParamMenuButton(const Attributes& attributes) {
  BeginElement(attributes);
  auto* menu = new CGUIImageParamDropDownList(m_modelBuilder.GetModel()->GetNotFoundParam());
  // The bound control and the text viewer both belong to the menu's action, not to the widget, so
  // the settings, the text format and the connection all go through this reference.
  CDropDownListButtonAction& action = menu->GetAction();
  bool result = ReadControlConfig(action.GetControl(), attributes, nullptr);
  result &= ReadTextFormat(attributes, action.GetTextViewer().GetConverter(),
                           m_parser.GetCurrentElementName(), m_pLog);
  if (attributes.GetValue("param_id")) ConnectParam(&action.GetControl(), attributes, nullptr);
  result &= ReadStateImages(menu->GetWidgetGraphics(), attributes);
  result &= PlaceLightWidget(attributes, menu, true, SizeOf(*menu), false, false, true);
  return result;
}

// Shared by the three invisible controls. With no picture to measure, the size can come only from
// the attributes, and a side that is not given counts as 0.
bool CSkinUIElementsHandler::PlaceInvisibleWidget(const Attributes& attributes, GUI::ILightWidget* widget) {
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  const Core::C2DSize size(width != -1 ? width : 0, height != -1 ? height : 0);
  // The empty graphics are hit over their whole rectangle: size them.
  widget->SetSize(size);
  // The two flags tell the placement which sides were not given. With only width="80" the size is
  // 80 x 0 and the flags are false, true.
  return PlaceLightWidget(attributes, widget, true, size, !attributes.GetValue("width"),
                          !attributes.GetValue("height"), true);
}

bool CSkinUIElementsHandler::OpenInvisibleParamButton(const Attributes& attributes) {
  BeginElement(attributes);
  auto* button = new CGUIInvisibleParamButton(m_modelBuilder.GetModel()->GetNotFoundParam());
  if (attributes.GetValue("param_id")) ConnectParam(&button->GetControl(), attributes, nullptr);
  // Same default as the drawn button: looping unless the text is "false".
  button->GetUserControl().SetLoop(!AttributeEquals(attributes, "loop", "false"));
  bool result = ReadControlConfig(button->GetControl(), attributes, nullptr);
  result &= PlaceInvisibleWidget(attributes, button);
  return result;
}

bool CSkinUIElementsHandler::OpenInvisibleParamToggleSwitch(const Attributes& attributes) {
  BeginElement(attributes);
  auto* toggle = new CGUIInvisibleParamToggleSwitch(m_modelBuilder.GetModel()->GetNotFoundParam());
  // Apart from the pictures, the steps match those of the drawn toggle switch; keep the two in
  // line when one changes.
  bool result = ReadControlConfig(toggle->GetControl(), attributes, nullptr);
  if (attributes.GetValue("param_id")) ConnectParam(&toggle->GetControl(), attributes, nullptr);
  result &= PlaceInvisibleWidget(attributes, toggle);
  return result;
}

bool CSkinUIElementsHandler::OpenInvisibleParamMenuButton(const Attributes& attributes) {
  BeginElement(attributes);
  auto* menu = new CGUIInvisibleParamDropDownList(m_modelBuilder.GetModel()->GetNotFoundParam());
  // As with the drawn menu button, the control and the text converter are reached through the
  // action.
  CDropDownListButtonAction& action = menu->GetAction();
  bool result = ReadControlConfig(action.GetControl(), attributes, nullptr);
  result &= ReadTextFormat(attributes, action.GetTextViewer().GetConverter(),
                           m_parser.GetCurrentElementName(), m_pLog);
  if (attributes.GetValue("param_id")) ConnectParam(&action.GetControl(), attributes, nullptr);
  result &= PlaceInvisibleWidget(attributes, menu);
  return result;
}

bool CSkinUIElementsHandler::OpenImage(const Attributes& attributes) {
  BeginElement(attributes);
  auto* picture = new GUI::LightWidgets::CBitmapLightWidget();
  Graphics::CImageGraphics& graphics = picture->GetImageGraphics();
  {
    // The read hands over raw pointers that this method must release. The two unique_ptr do so at
    // the end of the block, also when there is a mask but no picture. Without a picture the widget
    // is still placed, just with no image set.
    const SImageRead read = ReadImageAttribute(attributes, "image");
    std::unique_ptr<Graphics::ISharedImage> image(read.image);
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask(read.mouseMask);
    if (image) {
      if (read.hasMask)
        graphics.SetAlphaImage(*image, mouseMask.get());
      else
        graphics.SetNormalImage(*image, mouseMask.get());
    }
  }
  const bool repeat = AttributeEquals(attributes, "repeat", "true");
  if (repeat) graphics.SetDrawMode(1);
  // Read after "repeat": stretching wins when both are on.
  if (AttributeEquals(attributes, "stretch", "true")) graphics.SetDrawMode(2);
  // Gives the widget's graphics the picture's size, which SizeOf then reads as the starting point
  // for the sides not given.
  graphics.SizeToImage();
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  Core::C2DSize size = SizeOf(*picture);
  // Replaces one side only: a 32 x 16 picture with width="100" is placed as 100 x 16. The result
  // goes to the placement; the picture widget is not resized here.
  if (width != -1) size.width = width;
  if (height != -1) size.height = height;
  // A side is flagged only for a repeated picture without that attribute; a plain picture keeps
  // its own size there. The flags follow "repeat" even when "stretch" has won the draw mode.
  return PlaceLightWidget(attributes, picture, false, size, repeat && !attributes.GetValue("width"),
                          repeat && !attributes.GetValue("height"), true);
}

bool CSkinUIElementsHandler::OpenImageGroupBox(const Attributes& attributes) {
  BeginElement(attributes);
  auto* box = new CGUIImageGroupBox();
  CImageGroupBoxGraphics& graphics = box->GetBoxGraphics();
  // In reading order: corners 0..3, edges 4..7, the centre 8.
  static const SStateSlot kParts[] = {
      {CImageGroupBoxGraphics::eTopLeft, "_top_left"},
      {CImageGroupBoxGraphics::eTop, "_top"},
      {CImageGroupBoxGraphics::eTopRight, "_top_right"},
      {CImageGroupBoxGraphics::eLeft, "_left"},
      {CImageGroupBoxGraphics::eCenter, "_center"},
      {CImageGroupBoxGraphics::eRight, "_right"},
      {CImageGroupBoxGraphics::eBottomLeft, "_bottom_left"},
      {CImageGroupBoxGraphics::eBottom, "_bottom"},
      {CImageGroupBoxGraphics::eBottomRight, "_bottom_right"},
  };
  // The slots here are parts of the frame, not widget states, but the loader treats them alike:
  // "image" with "_top_left" goes to slot eTopLeft. All nine entries have a suffix, so plain
  // "image" is not read.
  LoadStates(*this, graphics, attributes, "image", nullptr, kParts);
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  // Presence is tested apart from the number, because the flags passed to the placement depend on
  // whether the attribute exists.
  const bool hasWidth = attributes.GetValue("width") != nullptr;
  const bool hasHeight = attributes.GetValue("height") != nullptr;
  const Core::C2DSize size(width != -1 ? width : 0, height != -1 ? height : 0);
  const bool result = PlaceLightWidget(attributes, box, false, size, !hasWidth, !hasHeight, true);
  // The box is sized directly only when both sides are given. With one or none, the placement gets
  // 0 and a raised flag for each missing side, and no size is set here.
  if (hasWidth && hasHeight) box->SetSize(Core::C2DSize(width, height));
  return result;
}

}  // namespace Vexa::SkinEngine
