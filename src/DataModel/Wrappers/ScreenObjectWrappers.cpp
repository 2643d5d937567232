/*
 * Turns properties of graphs, the scratch pad, 3D nodes and the OpenGL view into skin parameters
 * and strings. Each creator checks its target, and the axis where there is one, then fills a
 * temporary info record with the range, type and default. It passes the record with pointers to
 * the target's getter and setter to the shared creation functions, which copy it into a new
 * wrapper that the caller owns. Values are read live through the getter, but a default taken from
 * the target is a snapshot from the moment of creation. Ranges only describe a parameter: writes
 * reach the setters unclamped.
 */
#include "DataModel/Wrappers/ScreenObjectWrappers.h"

#include "DataModel/Objects/CEnumToText.h"

namespace Vexa::DataModel {

using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;
using GUIWidgets::C3DColorSurface;
using GUIWidgets::C3DXYZCurves;
using GUIWidgets::CCurveGraphics;
using GUIWidgets::CGridGraphics;
using GUIWidgets::CGUISurfaceColorMapDrawer;
using GUIWidgets::CParamScratchPad;
using GUIWidgets::CXYCurvesGraphics;
using Objects::CParamInfo;
using Objects::IConstParamInfo;

// Explicit instantiation compiles every member of these classes here, so a getter result the
// templates cannot convert fails in this file.
template class TConstCaptureValueWrapper<CGridGraphics, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<CCurveGraphics, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<CXYCurvesGraphics, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<CGUISurfaceColorMapDrawer, IConstParamInfo, CParamInfo, float>;
template class TCaptureValueWrapper<CCurveGraphics, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<CXYCurvesGraphics, IConstParamInfo, CParamInfo, bool>;
// For an enumeration the written float goes through int before the cast to the style: 1.7 arrives
// at the setter as the style numbered 1.
template class TCaptureValueWrapper<CXYCurvesGraphics, IConstParamInfo, CParamInfo,
                                    CXYCurvesGraphics::EGraphStyle>;
template class TCaptureValueWrapper<CXYCurvesGraphics, IConstParamInfo, CParamInfo, int>;
template class TCaptureValueWrapper<CParamScratchPad, IConstParamInfo, CParamInfo, int>;
template class TCaptureValueWrapper<I3DObject, IConstParamInfo, CParamInfo, float>;
template class TCaptureValueWrapper<I3DObject, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<C3DColorSurface, IConstParamInfo, CParamInfo, GUIWidgets::E3DDrawStyle>;
template class TCaptureValueWrapper<C3DXYZCurves, IConstParamInfo, CParamInfo, int>;
template class TCaptureValueWrapper<COpenGLWidget, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<CGUI3DObjectViewer, Objects::IConstStringInfo, Objects::CStringInfo,
                                         const char*>;

namespace {

// 2^31 as a float: the largest count a skin is offered.
const float kLargestCount = 2147483648.f;

// An integer record with the record's own "%.0f" text.
CParamInfo IntegerInfo(const char* name, float minimum, float maximum, float defaultValue) {
  // The record takes its type between minimum and maximum, unlike this helper. The numbers are all
  // floats, so a swapped pair at a call still compiles.
  return CParamInfo(name, minimum, Objects::kParamTypeInteger, maximum, defaultValue);
}

CParamInfo FloatInfo(const char* name, float minimum, float maximum, float defaultValue) {
  return CParamInfo(name, minimum, Objects::kParamTypeFloat, maximum, defaultValue);
}

// A boolean or an enumeration whose items are named from firstValue on.
CParamInfo EnumInfo(const char* name, Objects::EParamType type, int firstValue, float maximum,
                    float defaultValue, const char* texts) {
  // firstValue is both the minimum and the number of the first text, so maximum must be firstValue
  // plus the count of texts minus one: two texts from 1 need maximum 2. The converter is handed to
  // the record; no pointer to it is kept here.
  return CParamInfo(name, static_cast<float>(firstValue), type, maximum, defaultValue, nullptr,
                    new Objects::CEnumToText(firstValue, texts));
}

template <class T>
IConstCaptureParamWrapper* ExtraPixelsWrapper(T* target, EScreenAxis axis, const char* name) {
  // Z is turned away here because the choice below would otherwise give it the Y getter.
  if (!target || axis == kScreenAxisZ) return nullptr;
  // Both axes listen to the same event, so a change on one axis also makes the other axis' wrapper
  // notify. The getter's float is passed on unrounded, although the record's type is integer.
  return CreateConstCaptureValueWrapper(target, IntegerInfo(name, 0.f, kLargestCount, 0.f),
                                        axis == kScreenAxisX ? &T::GetXExtraPixels : &T::GetYExtraPixels,
                                        &target->GetExtraPixelsChangedEvent());
}

template <class T>
ICaptureParamWrapper* AntiAliasWrapper(T* target, const char* name) {
  if (!target) return nullptr;
  // With no event source, a change made directly on the target is seen by the next GetValue but
  // notified to nobody. The two nulls stand for the capture members, so StartCapture and
  // StopCapture only switch the wrapper's own flag and notify.
  return CreateCaptureValueWrapper(
      target, EnumInfo(name, Objects::kParamTypeBoolean, 0, 1.f, target->IsAntiAlias() ? 1.f : 0.f, "Off;On"),
      &T::IsAntiAlias, &T::SetAntiAlias, nullptr, nullptr);
}

template <class T>
ICaptureParamWrapper* CountWrapper(T* target, const char* name) {
  if (!target) return nullptr;
  // Counts travel as floats, which are exact only up to 2^24: 16777217 reads as 16777216. Writing
  // the maximum 2147483648 calls the setter with 2147483647.
  return CreateCaptureValueWrapper(
      target, IntegerInfo(name, 0.f, kLargestCount, static_cast<float>(target->GetPositionsCount())),
      &T::GetPositionsCount, &T::SetPositionsCount, nullptr, nullptr);
}

using ViewGetter = float (COpenGLWidget::*)() const;
using ViewSetter = void (COpenGLWidget::*)(float);
using ViewEvent = Core::IEventProvider& (COpenGLWidget::*)();

// The members behind one property on one axis. A row whose changed is null must not be given to
// TransformWrapper, which calls that member unchecked.
struct SViewMembers {
  ViewGetter get;
  ViewSetter set;
  ViewEvent changed;
};

// The three tables are indexed directly by EScreenAxis, so their rows must stay in the order X, Y,
// Z (0, 1, 2).
const SViewMembers kRatios[] = {
    {&COpenGLWidget::GetXRatio, &COpenGLWidget::SetXRatio, nullptr},
    {&COpenGLWidget::GetYRatio, &COpenGLWidget::SetYRatio, nullptr},
    {&COpenGLWidget::GetZRatio, &COpenGLWidget::SetZRatio, nullptr},
};
const SViewMembers kRotations[] = {
    {&COpenGLWidget::GetRotationX, &COpenGLWidget::SetRotationX, &COpenGLWidget::GetRotationXChangedEvent},
    {&COpenGLWidget::GetRotationY, &COpenGLWidget::SetRotationY, &COpenGLWidget::GetRotationYChangedEvent},
    {&COpenGLWidget::GetRotationZ, &COpenGLWidget::SetRotationZ, &COpenGLWidget::GetRotationZChangedEvent},
};
const SViewMembers kTranslations[] = {
    {&COpenGLWidget::GetTranslationX, &COpenGLWidget::SetTranslationX,
     &COpenGLWidget::GetTranslationXChangedEvent},
    {&COpenGLWidget::GetTranslationY, &COpenGLWidget::SetTranslationY,
     &COpenGLWidget::GetTranslationYChangedEvent},
    {&COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ,
     &COpenGLWidget::GetTranslationZChangedEvent},
};

// Guards every table lookup by axis: the enumeration can hold a 3, which would index past the
// three rows.
bool IsAxis(EScreenAxis axis) { return axis == kScreenAxisX || axis == kScreenAxisY || axis == kScreenAxisZ; }

// A transform row: its own change event, and the view's capture for all.
ICaptureParamWrapper* TransformWrapper(COpenGLWidget* view, const SViewMembers& members, const char* name,
                                       float minimum, float maximum) {
  // The wrapper's listeners are attached to this capture object's events, so the wrapper must be
  // disconnected or deleted before the capture goes, not just before the view does.
  Core::ICapture& capture = view->GetCapture();
  // Because a change event is given, SetValue does not notify by itself and relies on the view's
  // setter firing it. All transform rows share one capture, so a drag that only rotates also marks
  // the translations as captured. The capture members are null, so StartCapture called on a
  // wrapper marks that wrapper alone and leaves the view untouched.
  return CreateCaptureValueWrapper(view, FloatInfo(name, minimum, maximum, (view->*members.get)()),
                                   members.get, members.set, nullptr, nullptr, &(view->*members.changed)(),
                                   &capture.GetCaptureStartedEvent(), &capture.GetCaptureEndedEvent());
}

}  // namespace

// These overloads only fix the target class for the template, which is local to this file; another
// graph class needs its own overload and an instantiation above.
IConstCaptureParamWrapper* CreateExtraPixelsWrapper(CGridGraphics* graphics, EScreenAxis axis,
                                                    const char* name) {
  return ExtraPixelsWrapper(graphics, axis, name);
}

IConstCaptureParamWrapper* CreateExtraPixelsWrapper(CCurveGraphics* graphics, EScreenAxis axis,
                                                    const char* name) {
  return ExtraPixelsWrapper(graphics, axis, name);
}

IConstCaptureParamWrapper* CreateExtraPixelsWrapper(CXYCurvesGraphics* graphics, EScreenAxis axis,
                                                    const char* name) {
  return ExtraPixelsWrapper(graphics, axis, name);
}

IConstCaptureParamWrapper* CreateExtraPixelsWrapper(CGUISurfaceColorMapDrawer* drawer, EScreenAxis axis,
                                                    const char* name) {
  return ExtraPixelsWrapper(drawer, axis, name);
}

ICaptureParamWrapper* CreateAntiAliasWrapper(CCurveGraphics* graphics, const char* name) {
  return AntiAliasWrapper(graphics, name);
}

ICaptureParamWrapper* CreateAntiAliasWrapper(CXYCurvesGraphics* graphics, const char* name) {
  return AntiAliasWrapper(graphics, name);
}

ICaptureParamWrapper* CreateGraphStyleWrapper(CXYCurvesGraphics* graphics, const char* name) {
  if (!graphics) return nullptr;
  // The texts are numbered from 0, so their order must match the numeric values of EGraphStyle: 0
  // shows "Dots" and 1 shows "Curve".
  return CreateCaptureValueWrapper(graphics,
                                   EnumInfo(name, Objects::kParamTypeInteger, 0, 1.f,
                                            static_cast<float>(graphics->GetGraphStyle()), "Dots;Curve"),
                                   &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle,
                                   nullptr, nullptr);
}

ICaptureParamWrapper* CreatePositionsCountWrapper(CXYCurvesGraphics* graphics, const char* name) {
  return CountWrapper(graphics, name);
}

ICaptureParamWrapper* CreatePositionsCountWrapper(C3DXYZCurves* curves, const char* name) {
  return CountWrapper(curves, name);
}

ICaptureParamWrapper* CreatePixelRangeWrapper(CParamScratchPad* pad, EScreenAxis axis, const char* name) {
  if (!pad || !IsAxis(axis)) return nullptr;
  using Getter = int (CParamScratchPad::*)() const;
  using Setter = void (CParamScratchPad::*)(int);
  // Getters and setters are two parallel arrays in EScreenAxis order; a row moved in one only
  // would read one axis and write another.
  const Getter getters[] = {&CParamScratchPad::GetXPixelRange, &CParamScratchPad::GetYPixelRange,
                            &CParamScratchPad::GetZPixelRange};
  const Setter setters[] = {&CParamScratchPad::SetXPixelRange, &CParamScratchPad::SetYPixelRange,
                            &CParamScratchPad::SetZPixelRange};
  const Getter getter = getters[axis];
  // The getter runs once now for the default and later for each read. A write of 150.9 sets 150,
  // and -5 is passed on as -5 despite the minimum of 0.
  return CreateCaptureValueWrapper(
      pad, IntegerInfo(name, 0.f, kLargestCount, static_cast<float>((pad->*getter)())), getter, setters[axis],
      nullptr, nullptr);
}

ICaptureParamWrapper* CreateOpacityWrapper(I3DObject* object, const char* name) {
  if (!object) return nullptr;
  // Since the default is fixed, a wrapper disconnected from a node at opacity 0.8 reads 0 from
  // then on. A write of 1.5 goes to SetOpacity as it is; NaN is dropped.
  return CreateCaptureValueWrapper(object, FloatInfo(name, 0.f, 1.f, 0.f), &I3DObject::GetOpacity,
                                   &I3DObject::SetOpacity, nullptr, nullptr);
}

ICaptureParamWrapper* CreateVisibleWrapper(I3DObject* object, const char* name) {
  if (!object) return nullptr;
  // Any nonzero write counts as true, so 0.5 shows the node, and reads give exactly 0 or 1.
  return CreateCaptureValueWrapper(object,
                                   EnumInfo(name, Objects::kParamTypeBoolean, 0, 1.f, 0.f, "false;true"),
                                   &I3DObject::IsVisible, &I3DObject::SetVisible, nullptr, nullptr);
}

ICaptureParamWrapper* CreateDrawStyleWrapper(C3DColorSurface* surface, const char* name) {
  if (!surface) return nullptr;
  // Numbering starts at 1, so 1 is "wireframe" and 2 is "solid". The surface's style is read
  // unfiltered, so a style outside 1..2 at creation becomes a default outside the range.
  return CreateCaptureValueWrapper(surface,
                                   EnumInfo(name, Objects::kParamTypeInteger, 1, 2.f,
                                            static_cast<float>(surface->GetDrawStyle()), "wireframe;solid"),
                                   &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle, nullptr,
                                   nullptr);
}

ICaptureParamWrapper* CreateRatioWrapper(COpenGLWidget* view, EScreenAxis axis, const char* name) {
  if (!view || !IsAxis(axis)) return nullptr;
  const SViewMembers& members = kRatios[axis];
  // Ratios bypass TransformWrapper because their rows have no change event. The wrapper therefore
  // notifies after each of its own writes, even of an unchanged value, and does not follow the
  // view's drags.
  return CreateCaptureValueWrapper(view, FloatInfo(name, 0.f, 1.f, (view->*members.get)()), members.get,
                                   members.set, nullptr, nullptr);
}

ICaptureParamWrapper* CreateRotationWrapper(COpenGLWidget* view, EScreenAxis axis, const char* name) {
  if (!view || !IsAxis(axis)) return nullptr;
  // The range is not enforced on writes: 270 is handed to the view's setter as 270, not wrapped to
  // -90.
  return TransformWrapper(view, kRotations[axis], name, -180.f, 180.f);
}

ICaptureParamWrapper* CreateTranslationWrapper(COpenGLWidget* view, EScreenAxis axis, const char* name) {
  if (!view || !IsAxis(axis)) return nullptr;
  // Z alone has a one-sided range: 5 lies within the X and Y range but above Z's maximum of 0.
  if (axis == kScreenAxisZ) return TransformWrapper(view, kTranslations[axis], name, -20.f, 0.f);
  return TransformWrapper(view, kTranslations[axis], name, -10.f, 10.f);
}

IConstCaptureStringWrapper* CreateGLTextWrapper(CGUI3DObjectViewer* viewer, EGLText text, const char* name) {
  if (!viewer) return nullptr;
  // The record's type selects the text overload of the creation function. That copies the record,
  // so this local may end with the call.
  const Objects::CStringInfo info(name);
  // The getter runs at each read, so a wrapper made before the context exists picks up the text
  // later without being rebuilt. Nothing announces that change; readers have to ask again.
  switch (text) {
    case kGLTextVendor:
      return CreateConstCaptureValueWrapper(viewer, info, &CGUI3DObjectViewer::GetGLVendor);
    case kGLTextRenderer:
      return CreateConstCaptureValueWrapper(viewer, info, &CGUI3DObjectViewer::GetGLRenderer);
    case kGLTextVersion:
      return CreateConstCaptureValueWrapper(viewer, info, &CGUI3DObjectViewer::GetGLVersion);
  }
  // Reached only for a value outside the three enumerators, so callers must be ready for null even
  // with a valid viewer.
  return nullptr;
}

}  // namespace Vexa::DataModel
