// The pads of the SKIN section: the XY mouse pad, the zoom selector, the
// scratch pad and the image joystick, each binding one parameter control per
// axis through prefixed attributes.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "DataModel/GUIWidgets/CParamScratchPad.h"
#include "DataModel/Wrappers/ScreenObjectWrappers.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"
#include "SkinEngine/UI/ImageReaders.h"

namespace Vexa::SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;

// Presence alone counts, even of an empty value. The prefix "x_zoom_" looks for "x_zoom_param_id".
bool HasAxis(const Containers::IConstNamedAttributes& attributes, const char* prefix) {
  return attributes.GetValue((std::string(prefix) + "param_id").c_str()) != nullptr;
}

// The selector reads the view's zoom and offset from the X and Y controls'
// configurations: these follow the four zoom and offset parameters that
// are bound, so that a second band zooms further into the first.
class CSkinXYZoomSelector : public CGUIXYZoomSelector {
 public:
  // All six controls start on the placeholder, so an axis the skin does not bind still has a
  // parameter to read.
  explicit CSkinXYZoomSelector(DataModel::Objects::ICaptureParam* placeholder)
      : CGUIXYZoomSelector(placeholder, placeholder, placeholder, placeholder, placeholder, placeholder),
        m_follow(this, &CSkinXYZoomSelector::Follow) {}
  // The events hold the address of m_follow, so it is taken off them before the members go. The
  // followed controls belong to the base class and still exist here.
  ~CSkinXYZoomSelector() override {
    for (DataModel::Controls::CParamControl* control : m_followed)
      control->GetNormalizedValueChangedEvent().RemoveListener(&m_follow);
  }
  // From now on, and at once, the view follows the control's parameter.
  void FollowControl(DataModel::Controls::CParamControl& control) {
    // One command serves all followed controls. Only the zoom and offset controls may be passed,
    // since Follow treats whatever is not a zoom as an offset.
    control.GetNormalizedValueChangedEvent().AddListener(&m_follow);
    m_followed.push_back(&control);
    Follow();
  }

 private:
  void Follow() {
    // A change in one control applies the values of all followed ones again; there is no record of
    // which one fired.
    for (DataModel::Controls::CParamControl* control : m_followed) {
      const float value = control->GetParam().GetValue();
      // The negated comparison also catches NaN, for which value >= 1 is false. With 0.5, NaN or
      // infinity the view keeps its last zoom; 4 sets a zoom of 4 on the matching axis.
      if (control == &GetXZoomControl() || control == &GetYZoomControl()) {
        // A zoom below 1 would map the view outside its range.
        if (!(value >= 1.f) || std::isinf(value)) continue;
        (control == &GetXZoomControl() ? GetXControl() : GetYControl()).SetZoom(value);
      } else if (std::isfinite(value)) {
        (control == &GetXOffsetControl() ? GetXControl() : GetYControl()).SetOffset(value);
      }
    }
  }

  // Its address is registered with the events, so it must stay in place while any control is
  // followed.
  Core::TCommand<CSkinXYZoomSelector> m_follow;
  // Not owned; kept so that the destructor can unregister and Follow can go through them.
  std::vector<DataModel::Controls::CParamControl*> m_followed;
};

}  // namespace

// Only logs: a pad without any parameter still opens, on its placeholders.
void CSkinUIElementsHandler::WarnNotConnected(const char* axes) {
  if (!m_pLog) return;
  const char* element = m_parser.GetCurrentElementName();
  m_pLog->Log(
      1, (std::string(element ? element : "") + ", not connected to any parameter (" + axes + ")").c_str(),
      0);
}

bool CSkinUIElementsHandler::OpenXYParamPad(const Attributes& attributes) {
  BeginElement(attributes);
  // The model is dereferenced unchecked: these pads may be opened only while the builder has one.
  ISkinModel& model = *m_modelBuilder.GetModel();
  auto* pad = new CGUIParamMouseCoordinates(model.GetNotFoundParam(), model.GetNotFoundParam());
  const bool hasX = HasAxis(attributes, "x_");
  const bool hasY = HasAxis(attributes, "y_");
  // ConnectParam only queues the link, so the control stays on the placeholder until the link
  // commands run.
  if (hasX) ConnectParam(&pad->GetXControl(), attributes, "x_");
  if (hasY) ConnectParam(&pad->GetYControl(), attributes, "y_");
  if (!hasX && !hasY) WarnNotConnected("x or y");
  // Both axes are configured, bound or not. The &= operator does not short-circuit, so later
  // steps, the placing included, run after a failure too.
  bool result = ReadControlConfig(pad->GetXControl(), attributes, "x_");
  result &= ReadControlConfig(pad->GetYControl(), attributes, "y_");
  result &= PlaceInvisibleWidget(attributes, pad);
  return result;
}

bool CSkinUIElementsHandler::OpenXYZoomSelectPad(const Attributes& attributes) {
  BeginElement(attributes);
  ISkinModel& model = *m_modelBuilder.GetModel();
  auto* selector = new CSkinXYZoomSelector(model.GetNotFoundParam());
  // The order matters: the two view axes come first, and the loop that sets up following starts at
  // index 2 to skip them.
  const struct {
    const char* prefix;
    DataModel::Controls::CParamControl& control;
  } kAxes[] = {
      {"x_", selector->GetXControl()},
      {"y_", selector->GetYControl()},
      {"x_zoom_", selector->GetXZoomControl()},
      {"y_zoom_", selector->GetYZoomControl()},
      {"x_offset_", selector->GetXOffsetControl()},
      {"y_offset_", selector->GetYOffsetControl()},
  };
  for (const auto& axis : kAxes)
    if (HasAxis(attributes, axis.prefix)) ConnectParam(&axis.control, attributes, axis.prefix);
  Graphics::CRGBColor color(255, 255, 255);
  if (const char* text = attributes.GetValue("color")) {
    // Starts white as well, so a component the parser does not write stays 255.
    unsigned char rgb[3] = {255, 255, 255};
    ParseHexColor(text, rgb);
    color = Graphics::CRGBColor(rgb[0], rgb[1], rgb[2]);
  }
  selector->GetSelectorGraphics().SetSelectionColor(color);
  bool result = true;
  for (const auto& axis : kAxes) result &= ReadControlConfig(axis.control, attributes, axis.prefix);
  // Comes after the configurations are read, because FollowControl applies zoom and offset to the
  // X and Y controls at once.
  for (size_t i = 2; i < sizeof(kAxes) / sizeof(kAxes[0]); ++i)
    if (HasAxis(attributes, kAxes[i].prefix)) selector->FollowControl(kAxes[i].control);
  result &= PlaceInvisibleWidget(attributes, selector);
  return result;
}

bool CSkinUIElementsHandler::OpenXYZParamScratchPad(const Attributes& attributes) {
  BeginElement(attributes);
  ISkinModel& model = *m_modelBuilder.GetModel();
  auto* pad =
      new CParamScratchPad(model.GetNotFoundParam(), model.GetNotFoundParam(), model.GetNotFoundParam());
  // The member pointer ties each prefix to its setter, so one loop can handle the pixel ranges of
  // all three axes.
  const struct {
    const char* prefix;
    DataModel::Controls::CParamControl& control;
    DataModel::EScreenAxis axis;
    void (CParamScratchPad::*setRange)(int);
  } kAxes[] = {
      {"x_", pad->GetXControl(), DataModel::kScreenAxisX, &CParamScratchPad::SetXPixelRange},
      {"y_", pad->GetYControl(), DataModel::kScreenAxisY, &CParamScratchPad::SetYPixelRange},
      {"z_", pad->GetZControl(), DataModel::kScreenAxisZ, &CParamScratchPad::SetZPixelRange},
  };
  bool any = false;
  for (const auto& axis : kAxes) {
    if (!HasAxis(attributes, axis.prefix)) continue;
    ConnectParam(&axis.control, attributes, axis.prefix);
    any = true;
  }
  // No Z to edit: a double click or "E" must open no dialog.
  if (!HasAxis(attributes, "z_")) pad->DisableFineEdit();
  if (!any) WarnNotConnected("x, y or z");
  bool result = true;
  for (const auto& axis : kAxes) result &= ReadControlConfig(axis.control, attributes, axis.prefix);
  const char* id = attributes.GetValue("id");
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  // With id "pad", x_pixel_range "300" calls SetXPixelRange(300), and the row "pad.x_pixel_range"
  // is made if the skin uses that name. A missing or -1 range keeps the pad's own value.
  for (const auto& axis : kAxes) {
    const std::string name = std::string(axis.prefix) + "pixel_range";
    int range = -1;
    if (ParseIntPrefix(attributes.GetValue(name.c_str()), range) > 0 && range != -1)
      (pad->*axis.setRange)(range);
    // Leaves only the exposure out; the range above has been applied already.
    if (!id || !*id || !exposure) continue;
    const std::string published = std::string(id) + "." + name;
    const int flags = exposure->GetParamExposure(published.c_str());
    if (!flags) continue;
    DataModel::ICaptureParamWrapper* row =
        DataModel::CreatePixelRangeWrapper(pad, axis.axis, published.c_str());
    // A row that cannot be made is passed over here, while ExposeRow would count it as a refusal.
    if (!row) continue;
    // A refused row is cut from the pad at once and fails the open, but the remaining axes are
    // still handled.
    if (!model.AddDisconnectableParam(published.c_str(), row, flags, 1)) {
      row->Disconnect();
      result = false;
    }
  }
  result &= PlaceInvisibleWidget(attributes, pad);
  return result;
}

bool CSkinUIElementsHandler::OpenXYZImageParamJoystick(const Attributes& attributes) {
  BeginElement(attributes);
  ISkinModel& model = *m_modelBuilder.GetModel();
  auto* joystick = new CGUIImageParamJoystick(model.GetNotFoundParam(), model.GetNotFoundParam(),
                                              model.GetNotFoundParam());
  const struct {
    const char* prefix;
    DataModel::Controls::CParamControl& control;
  } kAxes[] = {
      {"x_", joystick->GetXControl()},
      {"y_", joystick->GetYControl()},
      {"z_", joystick->GetZControl()},
  };
  bool result = true;
  bool any = false;
  for (const auto& axis : kAxes) {
    // An axis without a parameter is disabled rather than left active on the placeholder. The
    // prefixed enable attributes are read for bound axes only.
    if (HasAxis(attributes, axis.prefix)) {
      ConnectParam(&axis.control, attributes, axis.prefix);
      result &= m_modelBuilder.ReadEnabledControl(static_cast<Core::IEnable*>(&axis.control), attributes,
                                                  axis.prefix);
      any = true;
    } else {
      axis.control.Enable(false);
    }
  }
  if (!HasAxis(attributes, "z_")) joystick->DisableFineEdit();
  if (!any) WarnNotConnected("x, y or z");
  for (const auto& axis : kAxes) result &= ReadControlConfig(axis.control, attributes, axis.prefix);
  // Pairs each image slot with the suffix of its attribute; the null suffix stands for the plain
  // "thumb_image".
  static const struct {
    int index;
    const char* suffix;
  } kStates[] = {{1, nullptr}, {0, "_disabled"}, {3, "_hover"}, {2, "_focus"}, {4, "_pushed"}};
  CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
  for (const auto& state : kStates) {
    const char* parts[2] = {"thumb_image", state.suffix};
    // The count leaves the null suffix out of the parts. The "_hover" images go to slot 3.
    LoadCatalogImage(state.index, parts, state.suffix ? 2 : 1, *this, graphics.GetImages(), attributes);
  }
  // The setters relayout the thumb and invalidate only on a change.
  graphics.SetHMargin(ReadIntAttribute(attributes, "h_margin", graphics.GetHMargin()));
  // The current margin is the fallback, so a missing attribute sets the same value and causes no
  // relayout.
  graphics.SetVMargin(ReadIntAttribute(attributes, "v_margin", graphics.GetVMargin()));
  result &= PlaceInvisibleWidget(attributes, joystick);
  return result;
}

}  // namespace Vexa::SkinEngine
