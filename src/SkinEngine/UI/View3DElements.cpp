// The 3D view of the SKIN section and the scene objects nested in it: the
// view pushes its scene root on the 3D stack, each object joins the
// container on top and pushes itself.
#include <cmath>
#include <cstring>
#include <string>

#include "Core/Vector3.h"
#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/Controls/CSurfaceViewer.h"
#include "DataModel/GUIWidgets/C3DColorSurface.h"
#include "DataModel/GUIWidgets/C3DGrid.h"
#include "DataModel/GUIWidgets/C3DXYZCurves.h"
#include "DataModel/Wrappers/ScreenObjectWrappers.h"
#include "GUI/OpenGL/C3DCompositeObject.h"
#include "GUI/OpenGL/CGUI3DObjectViewer.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::I3DObject;

// The 3D stack holds scene nodes.
void* AsContainer(I3DObject* object) { return static_cast<void*>(object); }
// The inverse of AsContainer. The stack keeps untyped pointers, so what goes in must be an
// I3DObject pointer: a derived pointer stored directly could have another address and would come
// back wrong.
I3DObject* AsObject(void* container) { return static_cast<I3DObject*>(container); }

// "nan" reads as a number; it is not one, so it takes the default too.
float ReadFloat(const Containers::IConstNamedAttributes& attributes, const char* name, float defaultValue) {
  const float value = ParseFloatOrDefault(attributes.GetValue(name), defaultValue);
  return std::isnan(value) ? defaultValue : value;
}

Graphics::CRGBColor ReadColor(const Containers::IConstNamedAttributes& attributes, const char* name,
                              const Graphics::CRGBColor& defaultColor) {
  // The default fills the components first, so those the parser does not write keep it.
  unsigned char rgb[3] = {defaultColor.red, defaultColor.green, defaultColor.blue};
  ParseHexColor(attributes.GetValue(name), rgb);
  return Graphics::CRGBColor(rgb[0], rgb[1], rgb[2]);
}

// Adds a read-write row when the skin uses its name; a refused row is cut
// from its target at once. True when nothing was refused.
template <class TMake>
bool AddUsedParam(ISkinModel& model, ISkinModelExposure* exposure, const std::string& name, TMake make,
                  bool* added = nullptr) {
  // Cleared before the early returns, so that the caller sees true only for a row that really
  // joined the model.
  if (added) *added = false;
  const int flags = exposure ? exposure->GetParamExposure(name.c_str()) : 0;
  // A name the skin does not use costs nothing: no wrapper is made and the call still succeeds. A
  // maker that returns null below counts as success too; only a row the model refuses gives false.
  if (!flags) return true;
  DataModel::ICaptureParamWrapper* row = make(name.c_str());
  if (!row) return true;
  if (!model.AddDisconnectableParam(name.c_str(), row, flags, 1)) {
    row->Disconnect();
    return false;
  }
  if (added) *added = true;
  return true;
}

// The viewers bind const curves and surfaces; the connectors hand them the
// model's objects through these. The scene object owns them, so they live as
// long as the commands that use them.
template <class TViewer, class TObject>
class TViewerConnect : public Core::TIConnect<TObject> {
 public:
  // Keeps a reference to the viewer, not a copy, so the connector must not outlive the object that
  // holds the viewer.
  explicit TViewerConnect(TViewer& viewer) : m_viewer(viewer) {}
  void Connect(TObject* object) override { m_viewer.Connect(object); }

 private:
  TViewer& m_viewer;
};

// One connector for each curve. They are members initialised after the base class, so the viewers
// they refer to already exist at that point.
class CSkin3DXYZCurves : public C3DXYZCurves {
 public:
  using C3DXYZCurves::C3DXYZCurves;
  TViewerConnect<DataModel::Controls::CCurveViewer, DataModel::Objects::IConstCaptureCurve> xConnect{
      GetFirstViewer()};
  TViewerConnect<DataModel::Controls::CCurveViewer, DataModel::Objects::IConstCaptureCurve> yConnect{
      GetSecondViewer()};
};

// Built like the curves above, with a single connector because one surface supplies the data.
class CSkin3DColorSurface : public C3DColorSurface {
 public:
  using C3DColorSurface::C3DColorSurface;
  TViewerConnect<DataModel::Controls::CSurfaceViewer, DataModel::Objects::IConstCaptureSurface> connect{
      GetViewer()};
};

// The point counts a skin may ask of a curve: beyond this a skin could make
// every frame draw billions of points.
constexpr int kMaxPositionsCount = 65536;

}  // namespace

// Builds the scene root and the viewer, sets the viewpoint, offers the view's values to the model
// under its id, and places the viewer as a native widget. Elements nested in it find the root
// through the 3D stack.
bool CSkinUIElementsHandler::OpenView3D(const Attributes& attributes) {
  BeginElement(attributes);
  // A container on the stack means that a view is still open. The refusal comes before anything is
  // allocated or pushed, so the outer view's stack stays as it was.
  if (GetCurrent3DContainer()) {
    if (m_pLog) m_pLog->Log(0, "Cannot instantiate a 3D viewer within another", 0);
    return false;
  }
  // The same root goes to the stack and to the viewer, so objects that later join the top
  // container appear in this viewer.
  auto* root = new GUI::OpenGL::C3DCompositeObject();
  m_containers3D.push_back(AsContainer(root));
  auto* viewer = new CGUI3DObjectViewer(root);

  viewer->SetXRatio(ReadFloat(attributes, "x_ratio", 1.f));
  viewer->SetYRatio(ReadFloat(attributes, "y_ratio", 1.f));
  viewer->SetZRatio(ReadFloat(attributes, "z_ratio", 1.f));
  const float tx = ReadFloat(attributes, "transform.tx", 0.f);
  const float ty = ReadFloat(attributes, "transform.ty", 0.f);
  // The only default that is not neutral: without attributes the scene is moved by -2 along z,
  // while the other translations and the rotations are 0.
  const float tz = ReadFloat(attributes, "transform.tz", -2.f);
  const float rx = ReadFloat(attributes, "transform.rx", 0.f);
  const float ry = ReadFloat(attributes, "transform.ry", 0.f);
  const float rz = ReadFloat(attributes, "transform.rz", 0.f);
  // The skin's viewpoint is also where a reset of the view returns.
  viewer->SetDefaultTranslationX(tx);
  viewer->SetDefaultTranslationY(ty);
  viewer->SetDefaultTranslationZ(tz);
  viewer->SetDefaultRotationX(rx);
  viewer->SetDefaultRotationY(ry);
  viewer->SetDefaultRotationZ(rz);
  viewer->SetTranslationX(tx);
  viewer->SetTranslationY(ty);
  viewer->SetTranslationZ(tz);
  viewer->SetRotationX(rx);
  viewer->SetRotationY(ry);
  viewer->SetRotationZ(rz);

  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  // A missing side becomes 0 here, and the placement at the end is told which sides were missing.
  // It tests width and height for -1, as a size of 0 alone would not show whether the skin had
  // asked for it.
  const Core::C2DSize size(width != -1 ? width : 0, height != -1 ? height : 0);
  viewer->SetSize(size);
  const bool persistent = AttributeEquals(attributes, "persistent_viewpoint", "true");

  bool result = true;
  ISkinModel& model = *m_modelBuilder.GetModel();
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  const char* id = attributes.GetValue("id");
  const bool named = id && *id;
  // The prefix of the names below: id="main" gives "main.x_ratio" and "main.transform.rx". A view
  // without an id gets none of these rows.
  const std::string stem = named ? std::string(id) + "." : std::string();
  if (named) {
    const struct {
      const char* suffix;
      DataModel::EScreenAxis axis;
    } kRatios[] = {{"x_ratio", DataModel::kScreenAxisX},
                   {"y_ratio", DataModel::kScreenAxisY},
                   {"z_ratio", DataModel::kScreenAxisZ}};
    // These rows are never marked persistent, even with "persistent_viewpoint"; that applies to
    // the rotations and translations further down.
    for (const auto& ratio : kRatios)
      result &= AddUsedParam(model, exposure, stem + ratio.suffix, [&](const char* name) {
        return DataModel::CreateRatioWrapper(viewer, ratio.axis, name);
      });
  }
  // Turning the view is an edit gesture of the skin.
  m_skin.AddCaptureSource(&viewer->GetCapture());
  if (named) {
    const struct {
      const char* suffix;
      DataModel::EScreenAxis axis;
      bool rotation;
    } kViewpoint[] = {
        {"transform.rx", DataModel::kScreenAxisX, true},  {"transform.ry", DataModel::kScreenAxisY, true},
        {"transform.rz", DataModel::kScreenAxisZ, true},  {"transform.tx", DataModel::kScreenAxisX, false},
        {"transform.ty", DataModel::kScreenAxisY, false}, {"transform.tz", DataModel::kScreenAxisZ, false},
    };
    // Only a row that was really added gets a persistent id. With id="main",
    // persistent_viewpoint="true" and a skin that uses just "main.transform.rx", one row is added
    // and one id recorded; the other five entries do nothing.
    for (const auto& entry : kViewpoint) {
      const std::string name = stem + entry.suffix;
      bool added = false;
      result &= AddUsedParam(
          model, exposure, name,
          [&](const char* full) {
            // The table's flag selects the kind of wrapper, so the axis alone is not enough: the x
            // axis occurs once as a rotation and once as a translation.
            return entry.rotation ? DataModel::CreateRotationWrapper(viewer, entry.axis, full)
                                  : DataModel::CreateTranslationWrapper(viewer, entry.axis, full);
          },
          &added);
      if (added && persistent) m_modelBuilder.AddPersistentId(name.c_str());
    }
    const struct {
      const char* suffix;
      DataModel::EGLText text;
    } kTexts[] = {{"vendor", DataModel::kGLTextVendor},
                  {"renderer", DataModel::kGLTextRenderer},
                  {"version", DataModel::kGLTextVersion}};
    // The driver texts are const strings with their own wrapper type and add call, so AddUsedParam
    // does not fit. The loop keeps its rules: an unused name or a null row is skipped, and a
    // refused row is disconnected and makes the result false.
    for (const auto& entry : kTexts) {
      const std::string name = stem + entry.suffix;
      // Without an exposure object no name counts as used, which matches AddUsedParam.
      if (!exposure || !exposure->IsExposed(name.c_str())) continue;
      DataModel::IConstCaptureStringWrapper* row =
          DataModel::CreateGLTextWrapper(viewer, entry.text, name.c_str());
      if (!row) continue;
      if (!model.AddDisconnectableConstString(name.c_str(), row, 7, 1)) {
        row->Disconnect();
        result = false;
      }
    }
  }
  // The placement runs even if a row was refused above; the failure shows only in the result, and
  // the viewer still gets its place.
  result &= ApplyNativeWidgetAttributes(*viewer, attributes);
  result &= PlaceNativeWidget(attributes, viewer, size, width == -1, height == -1);
  return result;
}

// The part common to all scene objects. Values are set on the object first, then the rows over
// opacity and visibility are made; the position gets no row.
bool CSkinUIElementsHandler::Apply3DObjectAttributes(I3DObject& object, const Attributes& attributes) {
  object.SetOpacity(ReadFloat(attributes, "opacity", 1.f));
  // Visible unless the attribute is exactly "false".
  object.SetVisible(!AttributeEquals(attributes, "visible", "false"));
  object.SetPosition(Core::Vector3<float>(ReadFloat(attributes, "x_position", 0.f),
                                          ReadFloat(attributes, "y_position", 0.f),
                                          ReadFloat(attributes, "z_position", 0.f)));
  const char* id = attributes.GetValue("id");
  // Without an id there is no name to offer, which is not an error. With id="floor" the rows are
  // "floor.opacity" and "floor.visible".
  if (!id || !*id) return true;
  ISkinModel& model = *m_modelBuilder.GetModel();
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  const std::string stem = std::string(id) + ".";
  bool result = AddUsedParam(model, exposure, stem + "opacity", [&](const char* name) {
    return DataModel::CreateOpacityWrapper(&object, name);
  });
  result &= AddUsedParam(model, exposure, stem + "visible",
                         [&](const char* name) { return DataModel::CreateVisibleWrapper(&object, name); });
  return result;
}

// Takes over the object in both cases. On false it has already been deleted, so the caller must
// return without touching it. On true it is a child of the former top and is itself the new top,
// so elements nested in it become its children.
bool CSkinUIElementsHandler::Add3DObject(I3DObject* object) {
  I3DObject* container = AsObject(GetCurrent3DContainer());
  if (!container) {
    delete object;
    return false;
  }
  container->AddChild(object);
  m_containers3D.push_back(AsContainer(object));
  return true;
}

// Asked before an object is built, so that the log gets the reason. Add3DObject makes the same
// test without a message.
bool CSkinUIElementsHandler::Has3DContainer() {
  if (GetCurrent3DContainer()) return true;
  if (m_pLog) m_pLog->Log(0, "Cannot create 3D Object outside of a 3D Viewer", 0);
  return false;
}

bool CSkinUIElementsHandler::OpenGrid3D(const Attributes& attributes) {
  if (!Has3DContainer()) return false;
  // All three axes start on the info of the not-found parameter, as the grid needs one for each at
  // construction; ConnectParamInfo below deals with the real ones.
  const DataModel::Objects::IConstParamInfo& placeholder =
      m_modelBuilder.GetModel()->GetNotFoundParam()->GetInfo();
  auto* grid = new C3DGrid(placeholder, placeholder, placeholder);
  if (!Add3DObject(grid)) return false;
  bool result = Apply3DObjectAttributes(*grid, attributes);
  // The table holds references into the grid, so the loop configures the grid's own axes and not
  // copies.
  const struct {
    const char* prefix;
    DataModel::Controls::CParamViewerConfig& config;
  } kAxes[] = {{"x_", grid->GetXConfig()}, {"y_", grid->GetYConfig()}, {"z_", grid->GetZConfig()}};
  // The prefix keeps the axes apart: the same readers run three times and look for attributes that
  // begin with "x_", "y_" or "z_".
  for (const auto& axis : kAxes) {
    result &= ReadViewerConfig(axis.config, attributes, axis.prefix);
    ConnectParamInfo(&axis.config, attributes, axis.prefix);
  }
  return result;
}

bool CSkinUIElementsHandler::OpenXYCurves3D(const Attributes& attributes) {
  if (!Has3DContainer()) return false;
  ISkinModel& model = *m_modelBuilder.GetModel();
  // Both curves begin as the model's not-found curve until their connectors bind others.
  auto* curves = new CSkin3DXYZCurves(model.GetNotFoundCurve(), model.GetNotFoundCurve());
  if (!Add3DObject(curves)) return false;
  bool result = Apply3DObjectAttributes(*curves, attributes);
  // The short prefixes choose the curve to connect, while the longer "x_curve." and "y_curve."
  // ones below carry the viewer settings.
  ConnectCurve(&curves->xConnect, attributes, "x_");
  ConnectCurve(&curves->yConnect, attributes, "y_");
  result &= ReadCurveViewerConfig(curves->GetFirstViewer(), attributes, "x_curve.");
  result &= ReadCurveViewerConfig(curves->GetSecondViewer(), attributes, "y_curve.");
  curves->SetColor(ReadColor(attributes, "color", ToRGBColor(GetCurrentTextColor())));
  // The attribute is held to the range 0 to 65536: a missing value gives 1024, -5 gives 0 and
  // 100000 gives 65536.
  int count = ReadIntAttribute(attributes, "positions_count", 1024);
  if (count < 0) count = 0;
  if (count > kMaxPositionsCount) count = kMaxPositionsCount;
  curves->SetPositionsCount(count);
  // The extra row is made after the count is set. For id="trace" it is called
  // "trace.positions_count", beside the opacity and visibility rows from Apply3DObjectAttributes.
  const char* id = attributes.GetValue("id");
  if (id && *id)
    result &=
        AddUsedParam(model, m_modelBuilder.GetExposure(), std::string(id) + ".positions_count",
                     [&](const char* name) { return DataModel::CreatePositionsCountWrapper(curves, name); });
  return result;
}

// Follows the same order as the curves: check, build on a placeholder, join the stack, then read
// the attributes. Nothing may use the surface before Add3DObject has accepted it.
bool CSkinUIElementsHandler::OpenColorSurface3D(const Attributes& attributes) {
  if (!Has3DContainer()) return false;
  ISkinModel& model = *m_modelBuilder.GetModel();
  auto* surface = new CSkin3DColorSurface(model.GetNotFoundSurface());
  if (!Add3DObject(surface)) return false;
  bool result = Apply3DObjectAttributes(*surface, attributes);
  ConnectSurface(&surface->connect, attributes);
  result &= ReadXYZViewerConfig(surface->GetViewer(), attributes);
  // Without attributes the surface runs from black at the low end to white at the high end.
  surface->SetLowColor(ReadColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
  surface->SetHighColor(ReadColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
  // The reader returns a plain number, so its values have to match those of E3DDrawStyle; a change
  // to one needs the same change in the other.
  surface->SetDrawStyle(static_cast<E3DDrawStyle>(ReadDrawStyle(attributes)));
  const char* id = attributes.GetValue("id");
  if (id && *id)
    result &=
        AddUsedParam(model, m_modelBuilder.GetExposure(), std::string(id) + ".draw_style",
                     [&](const char* name) { return DataModel::CreateDrawStyleWrapper(surface, name); });
  return result;
}

}  // namespace Vexa::SkinEngine
