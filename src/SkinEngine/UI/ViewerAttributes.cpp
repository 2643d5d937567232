// The value-mapping attributes of the parameter widgets and the rows that
// expose them to the skin's model.
#include <string>

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/Controls/ICurveViewer.h"
#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "DataModel/Controls/ISurfaceViewer.h"
#include "DataModel/Wrappers/ViewerWrappers.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"
#include "SkinEngine/ValueKeywords.h"

namespace Vexa::SkinEngine {

namespace {

// A null prefix counts as empty, so Join(nullptr, "zoom") gives "zoom" and Join("x_", "zoom")
// gives "x_zoom". The result is a temporary: a c_str() taken from it holds only to the end of the
// calling expression.
std::string Join(const char* prefix, const char* base) { return std::string(prefix ? prefix : "") + base; }

// Adds a row when the skin uses its name; a refused row is cut from its
// target at once, since the model keeps it off its disconnect list.
bool AddUsedRow(ISkinModel& model, ISkinModelExposure& exposure, const std::string& name,
                DataModel::ICaptureParamWrapper* (*make)(const std::string&, void*), void* target) {
  const int flags = exposure.GetParamExposure(name.c_str());
  // A name without exposure flags is no failure, and neither is a null row below; false is kept
  // for a row the model refused.
  if (!flags) return true;
  DataModel::ICaptureParamWrapper* row = make(name, target);
  if (!row) return true;
  if (model.AddDisconnectableParam(name.c_str(), row, flags, 1)) return true;
  row->Disconnect();
  return false;
}

}  // namespace

// Applies the attributes straight to the config first, then offers positions count, zoom and
// offset as model rows. The prefix picks the axis, so one element can carry several configs. The
// result turns false when the reverse control or a row fails, but the remaining steps still run.
bool CSkinUIElementsHandler::ReadViewerConfig(DataModel::Controls::IParamViewerConfig& config,
                                              const Attributes& attributes, const char* prefix) {
  int count = 0;
  // The config keeps its own count when no number is parsed or when the number is -1.
  if (ParseIntPrefix(attributes.GetValue(Join(prefix, "positions_count").c_str()), count) > 0 && count != -1)
    config.SetPositionsCount(count);
  // Set in every case: a null or unknown name gives code 6, the linear curve.
  config.SetResponseCurve(static_cast<DataModel::Objects::EParamValueCurve>(
      ParseResponseCurveName(attributes.GetValue(Join(prefix, "response_curve").c_str()))));
  bool result = m_modelBuilder.ReadReverseControl(&config, attributes, prefix);
  config.SetZoom(ParseFloatOrDefault(attributes.GetValue(Join(prefix, "zoom").c_str()), 1.f));
  config.SetOffset(ParseFloatOrDefault(attributes.GetValue(Join(prefix, "offset").c_str()), 0.f));
  // On unless the text is "false", whereas the log scale below is off unless the text is "log".
  config.SetZoomPositions(!AttributeEquals(attributes, Join(prefix, "zoom_positions").c_str(), "false"));
  config.SetLogScale(AttributeEquals(attributes, Join(prefix, "scale").c_str(), "log"));

  const char* id = attributes.GetValue("id");
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  ISkinModel* model = m_modelBuilder.GetModel();
  // Only the rows need an id, an exposure and a model; without them the values set above still
  // stand.
  if (!id || !*id || !exposure || !model) return result;
  // With id "eq" and prefix "x_" the stem is "eq.x_", so the zoom row is named "eq.x_zoom".
  const std::string stem = std::string(id) + "." + (prefix ? prefix : "");
  const float maxZoom = ParseFloatOrDefault(attributes.GetValue(Join(prefix, "max_zoom").c_str()), 10.f);
  // AddUsedRow takes a plain function pointer and one void pointer, so the lambdas cannot capture
  // and the zoom row's two inputs travel in this struct. It may live on the stack because
  // AddUsedRow calls the maker before it returns and the lambda passes on the members, not the
  // struct's address.
  struct SZoomTarget {
    DataModel::Controls::IParamViewerConfig* config;
    float maxZoom;
  } zoomTarget{&config, maxZoom};
  result &= AddUsedRow(
      *model, *exposure, stem + "positions_count",
      [](const std::string& name, void* target) {
        return DataModel::CreatePositionsCountWrapper(
            static_cast<DataModel::Controls::IParamViewerConfig*>(target), name.c_str());
      },
      &config);
  result &= AddUsedRow(
      *model, *exposure, stem + "zoom",
      [](const std::string& name, void* target) {
        auto* zoom = static_cast<SZoomTarget*>(target);
        return DataModel::CreateZoomWrapper(zoom->config, name.c_str(), zoom->maxZoom);
      },
      &zoomTarget);
  result &= AddUsedRow(
      *model, *exposure, stem + "offset",
      [](const std::string& name, void* target) {
        return DataModel::CreateOffsetWrapper(static_cast<DataModel::Controls::IParamViewerConfig*>(target),
                                              name.c_str());
      },
      &config);
  return result;
}

bool CSkinUIElementsHandler::ReadXYZViewerConfig(DataModel::Controls::ISurfaceViewer& view,
                                                 const Attributes& attributes) {
  // Using &= rather than && means that a failure on one axis does not keep the next from being
  // read.
  bool result = ReadViewerConfig(view.GetXConfig(), attributes, "x_");
  result &= ReadViewerConfig(view.GetYConfig(), attributes, "y_");
  result &= ReadViewerConfig(view.GetZConfig(), attributes, "z_");
  return result;
}

// The axis letter follows the caller's prefix: "a_" leads to attributes such as "a_x_zoom" and
// "a_y_zoom". The joined prefix lives until the ReadViewerConfig call is over, which is as long as
// it is needed.
bool CSkinUIElementsHandler::ReadCurveViewerConfig(DataModel::Controls::ICurveViewer& view,
                                                   const Attributes& attributes, const char* prefix) {
  bool result = ReadViewerConfig(view.GetXConfig(), attributes, Join(prefix, "x_").c_str());
  result &= ReadViewerConfig(view.GetYConfig(), attributes, Join(prefix, "y_").c_str());
  view.SetVertical(AttributeEquals(attributes, "orientation", "vertical"));
  const char* id = attributes.GetValue("id");
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  ISkinModel* model = m_modelBuilder.GetModel();
  if (!id || !*id || !exposure || !model) return result;
  result &= AddUsedRow(
      *model, *exposure, std::string(id) + "." + Join(prefix, "orientation"),
      [](const std::string& name, void* target) {
        return DataModel::CreateOrientationWrapper(static_cast<DataModel::Controls::ICurveViewer*>(target),
                                                   name.c_str());
      },
      &view);
  return result;
}

// A meter has a single value axis, so its attributes carry no prefix and its rows are named like
// "id.zoom". The value row is added by hand because it is a const wrapper, which AddUsedRow does
// not accept; the steps are the same, down to disconnecting a refused row.
bool CSkinUIElementsHandler::ReadMeterConfig(DataModel::Controls::IParamViewer& meter,
                                             const Attributes& attributes) {
  bool result = ReadViewerConfig(meter, attributes, nullptr);
  const char* id = attributes.GetValue("id");
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  ISkinModel* model = m_modelBuilder.GetModel();
  if (!id || !*id || !exposure || !model) return result;
  const std::string name = std::string(id) + ".value";
  const int flags = exposure->GetParamExposure(name.c_str());
  if (!flags) return result;
  DataModel::IConstCaptureParamWrapper* row = DataModel::CreateMeterValueWrapper(&meter, name.c_str());
  if (!model->AddDisconnectableConstParam(name.c_str(), row, flags, 1)) {
    row->Disconnect();
    result = false;
  }
  return result;
}

bool CSkinUIElementsHandler::ReadControlConfig(DataModel::Controls::CParamControl& control,
                                               const Attributes& attributes, const char* prefix) {
  bool result = ReadViewerConfig(control, attributes, prefix);
  // The ratio is 10 when the attribute gives none.
  control.SetFineRatio(ReadIntAttribute(attributes, Join(prefix, "fine_ratio").c_str(), 10));
  const char* id = attributes.GetValue("id");
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  ISkinModel* model = m_modelBuilder.GetModel();
  // No early return here, unlike the other readers: the control must still be added as a capture
  // source below when it has no id or no model.
  if (id && *id && exposure && model)
    result &= AddUsedRow(
        *model, *exposure, std::string(id) + "." + Join(prefix, "value"),
        [](const std::string& name, void* target) {
          // The void pointer must be cast back to the exact type it was made from, here
          // CParamControl; naming a base class instead could give a wrong address.
          return DataModel::CreateControlValueWrapper(
              static_cast<DataModel::Controls::CParamControl*>(target), name.c_str());
        },
        &control);
  // Edit gestures on the control count in the skin's captures.
  m_skin.AddCaptureSource(&control);
  return result;
}

int CSkinUIElementsHandler::ReadDrawStyle(const Attributes& attributes) {
  return ParseDrawStyleName(attributes.GetValue("draw_style"));
}

}  // namespace Vexa::SkinEngine
