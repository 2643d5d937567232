/*
 * Holds the SKIN element and collector data as static tables and turns the collector rows into
 * open handlers on a parser. While a skin is pre-parsed, a handler walks its row's attribute list
 * and passes the values it finds to the exposure of the model factory, which has to outlive the
 * handlers. MODEL gets its own pair of handlers, with or without a log. The remaining functions
 * keep no state: they turn attribute texts and sizes into plain values.
 */
#include "SkinEngine/SkinSectionTables.h"

#include <cstring>
#include <string>

#include "Core/TCommand.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"

namespace Vexa::SkinEngine {

namespace {

using Attributes = Containers::IConstNamedAttributes;
using K = ESkinCloseKind;

// MODEL has no row here; its handlers come from RegisterModelGroupingElement or from the pre-parse
// registration.
const SSkinElementEntry kElements[] = {
    {"LOAD_FONT", K::kNone},
    {"COLUMN", K::kLayout},
    {"ROW", K::kLayout},
    {"CELL", K::kLayout},
    {"LAYER_STACK", K::kLayout},
    {"TABLE", K::kTable},
    {"TABLE_ROW", K::kTableRow},
    {"IMAGE_GROUP_BOX", K::kWidget},
    {"TEXT", K::kWidget},
    {"TEXT_FIELD", K::kWidget},
    {"TEXT_EDIT_BOX", K::kWidget},
    {"IMAGE", K::kWidget},
    {"IMAGE_PARAM_BUTTON", K::kWidget},
    {"IMAGE_PARAM_TOGGLE_SWITCH", K::kWidget},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", K::kWidget},
    {"IMAGE_PARAM_SLIDER", K::kWidget},
    {"IMAGE_PARAM_METER", K::kWidget},
    {"IMAGE_PARAM_LINEAR_METER", K::kWidget},
    {"IMAGE_PARAM_KNOB", K::kWidget},
    {"IMAGE_PARAM_MENU_BUTTON", K::kWidget},
    {"INVISIBLE_PARAM_MENU_BUTTON", K::kWidget},
    {"XYZ_PARAM_SCRATCH_PAD", K::kWidget},
    {"XYZ_IMAGE_PARAM_JOYSTICK", K::kWidget},
    {"XY_PARAM_PAD", K::kWidget},
    {"XY_ZOOM_SELECT_PAD", K::kWidget},
    {"PARAM_TEXT", K::kWidget},
    {"PARAM_TEXT_EDIT_BOX", K::kWidget},
    {"INVISIBLE_PARAM_BUTTON", K::kWidget},
    {"PARAM_TEXT_CONTROL", K::kWidget},
    {"PARAM_TOOLTIP", K::kReturnTrue},
    {"TOOLTIP", K::kReturnTrue},
    {"RULER", K::kWidget},
    {"COLOR_SCALE", K::kWidget},
    {"GRID", K::kWidget},
    {"CURVE_GRAPH", K::kWidget},
    {"XY_CURVES_GRAPH", K::kWidget},
    {"CURVE_GRID", K::kWidget},
    {"CURVE_XSCALE", K::kWidget},
    {"CURVE_YSCALE", K::kWidget},
    {"SURFACE_COLORMAP_2DPLOT", K::kWidget},
    {"IMAGE_ACTION_BUTTON", K::kWidget},
    {"INVISIBLE_ACTION_BUTTON", K::kWidget},
    {"VIEW_3D", K::kViewer3D},
    {"XY_CURVES_3D", K::kObject3D},
    {"COLOR_SURFACE_3D", K::kObject3D},
    {"GRID_3D", K::kObject3D},
    {"COLLECTION", K::kCollection},
    {"FOREACH", K::kForeach},
};

// Attribute lists of the collectors, null-terminated.
const char* const kString[] = {"string_id", nullptr};
const char* const kParam[] = {"param_id", nullptr};
const char* const kXyzParams[] = {"x_param_id", "y_param_id", "z_param_id", nullptr};
// Exposed in this order; an attribute the element lacks is skipped, so a pad may name just some of
// them.
const char* const kZoomPad[] = {
    "x_param_id",        "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id",
    "y_offset_param_id", nullptr};
const char* const kParamInfo[] = {"param_info_id", nullptr};
const char* const kXyzParamInfos[] = {"x_param_info_id", "y_param_info_id", "z_param_info_id", nullptr};
const char* const kCurve[] = {"curve_id", nullptr};
const char* const kXyCurves[] = {"x_curve_id", "y_curve_id", nullptr};
const char* const kSurface[] = {"surface_id", nullptr};
// These are not alternatives: an element that carries both attributes exposes both values.
const char* const kAction[] = {"action_id", "action", nullptr};

// Handlers keep the attributes pointer without copying the list, so a list must have static
// lifetime and end in nullptr.
struct SCollector {
  const char* element;
  const char* const* attributes;  // null: the 3D viewpoint collector
};

// In registration order.
const SCollector kCollectors[] = {
    {"TEXT", kString},
    {"TEXT_FIELD", kString},
    {"TEXT_EDIT_BOX", kString},
    {"TOOLTIP", kString},
    {"IMAGE_PARAM_BUTTON", kParam},
    {"IMAGE_PARAM_TOGGLE_SWITCH", kParam},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", kParam},
    {"IMAGE_PARAM_SLIDER", kParam},
    {"IMAGE_PARAM_METER", kParam},
    {"IMAGE_PARAM_LINEAR_METER", kParam},
    {"IMAGE_PARAM_KNOB", kParam},
    {"IMAGE_PARAM_MENU_BUTTON", kParam},
    {"INVISIBLE_PARAM_MENU_BUTTON", kParam},
    {"PARAM_TEXT", kParam},
    {"PARAM_TEXT_EDIT_BOX", kParam},
    {"INVISIBLE_PARAM_BUTTON", kParam},
    {"PARAM_TEXT_CONTROL", kParam},
    {"PARAM_TOOLTIP", kParam},
    {"XYZ_PARAM_SCRATCH_PAD", kXyzParams},
    {"XYZ_IMAGE_PARAM_JOYSTICK", kXyzParams},
    {"XY_PARAM_PAD", kXyzParams},
    {"XY_ZOOM_SELECT_PAD", kZoomPad},
    {"COLOR_SCALE", kParamInfo},
    {"RULER", kParamInfo},
    {"GRID", kXyzParamInfos},
    {"GRID_3D", kXyzParamInfos},
    {"CURVE_GRAPH", kCurve},
    // The figure names its curves "x_curve_id" and "y_curve_id"; recording
    // "curve_id" left them unmade unless another element named them.
    {"XY_CURVES_GRAPH", kXyCurves},
    {"CURVE_GRID", kCurve},
    {"CURVE_XSCALE", kCurve},
    {"CURVE_YSCALE", kCurve},
    {"SURFACE_COLORMAP_2DPLOT", kSurface},
    {"COLOR_SURFACE_3D", kSurface},
    {"IMAGE_ACTION_BUTTON", kAction},
    {"INVISIBLE_ACTION_BUTTON", kAction},
    {"XY_CURVES_3D", kXyCurves},
    {"VIEW_3D", nullptr},
};

// Appended directly to the id, hence the leading dot: "view" gives "view.transform.tx" and five
// more.
const char* const kViewpointSuffixes[] = {".transform.tx", ".transform.ty", ".transform.tz",
                                          ".transform.rx", ".transform.ry", ".transform.rz"};

// One collector: an open handler owned by the parser.
class CCollector : public Core::TIArgReturnCommand<bool, const Attributes&> {
 public:
  CCollector(CSkinModelFactory& builder, const char* const* attributes)
      : m_builder(builder), m_attributes(attributes) {}

  // Returns true on every path, so an element without identifiers does not count as a failure.
  bool Execute(const Attributes& attributes) override {
    // Asked for on each call, not at registration, so handlers can be registered before an
    // exposure exists; while there is none, nothing is recorded.
    ISkinModelExposure* exposure = m_builder.GetExposure();
    if (!exposure) return true;
    if (m_attributes) {
      // Only a missing attribute is skipped; an empty value still reaches Expose.
      for (const char* const* name = m_attributes; *name; ++name)
        if (const char* value = attributes.GetValue(*name)) exposure->Expose(value);
      return true;
    }
    const char* id = attributes.GetValue("id");
    // An empty id is turned away because it would expose bare names such as ".transform.tx".
    if (!id || !*id || !AttributeEquals(attributes, "persistent_viewpoint", "true")) return true;
    // The joined string is a temporary that lives just until Expose returns.
    for (const char* suffix : kViewpointSuffixes) exposure->Expose((std::string(id) + suffix).c_str());
    return true;
  }

 private:
  CSkinModelFactory& m_builder;
  const char* const* m_attributes;
};

class CModelGroupingOpen : public Core::TIArgReturnCommand<bool, const Attributes&> {
 public:
  explicit CModelGroupingOpen(Core::IMessageLog* log) : m_pLog(log) {}
  bool Execute(const Attributes&) override {
    // Logged as a warning (1), not as 0, the kind the skin window counts when it decides whether a
    // load failed.
    if (m_pLog)
      m_pLog->Log(1, "MODEL: element inside SKIN is ignored, its content belongs to the skin's model", 0);
    return true;
  }

 private:
  Core::IMessageLog* m_pLog;
};

class CReturnTrue : public Core::TIReturnCommand<bool> {
 public:
  bool Execute() override { return true; }
};

}  // namespace

// The array is static and must not be freed; count follows from its size, so a new row needs no
// other change.
const SSkinElementEntry* GetSkinElementTable(int& count) {
  count = static_cast<int>(sizeof(kElements) / sizeof(kElements[0]));
  return kElements;
}

// Elements that name no model object, such as COLUMN or IMAGE, get no collector.
void RegisterSkinPreParseCollectors(CSkinParser& parser, CSkinModelFactory& modelBuilder) {
  for (const SCollector& collector : kCollectors)
    parser.RegisterOpenHandler(collector.element, new CCollector(modelBuilder, collector.attributes));
  // The pre-parse has no log of its own to warn in; the parse warns once.
  parser.RegisterOpenHandler("MODEL", new CModelGroupingOpen(nullptr));
  parser.RegisterCloseHandler("MODEL", new CReturnTrue);
}

void RegisterModelGroupingElement(CSkinParser& parser, Core::IMessageLog* log) {
  parser.RegisterOpenHandler("MODEL", new CModelGroupingOpen(log));
  parser.RegisterCloseHandler("MODEL", new CReturnTrue);
}

// The output is written only when the result is true, so a caller's earlier value survives a null
// or empty text.
bool ReadSkinOpacity(const char* text, float& opacity) {
  if (!text || !*text) return false;
  float value;
  // The sign counts anywhere in the text: "50%" gives 0.5, while a plain "50" is clamped to 1.
  if (std::strchr(text, '%')) {
    const int start = FindNumberStart(text);
    value = ParseFloatOrDefault(start >= 0 ? text + start : text, 100.f) * 0.01f;
  } else {
    value = ParseFloatOrDefault(text, 1.f);
  }
  // Written as a negated comparison because a NaN fails every ordering test and would slip through
  // value < 0.
  if (!(value >= 0.f)) value = 0.f;  // a NaN reads as 0 too
  if (value > 1.f) value = 1.f;
  opacity = value;
  return true;
}

// The comparison is case-sensitive, so "High" gives 0. The skin window runs its timer threaded for
// 1 and 2.
int ReadRefreshPriority(const char* text) {
  if (!text) return 0;
  if (std::strcmp(text, "normal") == 0) return 1;
  if (std::strcmp(text, "high") == 0) return 2;
  return 0;
}

SSkinRootSize ComputeSkinRootSize(int width, int height, int currentWidth, int currentHeight,
                                  bool hasNaturalSize, int naturalWidth, int naturalHeight) {
  SSkinRootSize size;
  // Zero counts as set. Width 300 with height -1 and a current size of 640 by 480 gives 300 by
  // 480.
  if (width >= 0 || height >= 0) {
    size.width = width >= 0 ? width : currentWidth;
    size.height = height >= 0 ? height : currentHeight;
  } else {
    size.width = hasNaturalSize ? naturalWidth : 0;
    size.height = hasNaturalSize ? naturalHeight : 0;
  }
  // Independent of the branch above: in that example vFit is set, but a natural size of 200 by 100
  // would clear it although the height still comes from the current size.
  size.hFit = width < 0 && !hasNaturalSize;
  size.vFit = height < 0 && !hasNaturalSize;
  return size;
}

}  // namespace Vexa::SkinEngine
