#pragma once

#include "DataModel/GUIWidgets/C3DColorSurface.h"
#include "DataModel/GUIWidgets/C3DXYZCurves.h"
#include "DataModel/GUIWidgets/CCurveGraphics.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "DataModel/GUIWidgets/CGridGraphics.h"
#include "DataModel/GUIWidgets/CParamScratchPad.h"
#include "DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "GUI/OpenGL/CGUI3DObjectViewer.h"
#include "GUI/OpenGL/COpenGLWidget.h"
#include "GUI/OpenGL/I3DObject.h"

namespace Vexa::DataModel {

// Windows only. The wrappers of graphs, the scratch pad, 3D objects and the
// OpenGL view: the
// skin's builders name them (element id, ".", the property) and register
// them with the skin model, which disconnects and deletes them before the
// widgets go. Every helper answers null for a null target; name is the
// whole registered name and becomes the info's name.

// The extra pixels of a zoomed graph, read-only.
using CGridGraphicsFloatWrapper = TConstParamValueWrapper<GUIWidgets::CGridGraphics, float>;
using CCurveGraphicsFloatWrapper = TConstParamValueWrapper<GUIWidgets::CCurveGraphics, float>;
using CXYCurvesGraphicsFloatWrapper = TConstParamValueWrapper<GUIWidgets::CXYCurvesGraphics, float>;
using CColorMapDrawerFloatWrapper = TConstParamValueWrapper<GUIWidgets::CGUISurfaceColorMapDrawer, float>;
// The graphs' anti-aliasing, the XY graph's style and positions count; their
// setters fire nothing, so the wrappers notify their own writes only.
using CCurveGraphicsBoolWrapper = TParamValueWrapper<GUIWidgets::CCurveGraphics, bool>;
using CXYCurvesGraphicsBoolWrapper = TParamValueWrapper<GUIWidgets::CXYCurvesGraphics, bool>;
using CXYCurvesGraphicsStyleWrapper =
    TParamValueWrapper<GUIWidgets::CXYCurvesGraphics, GUIWidgets::CXYCurvesGraphics::EGraphStyle>;
using CXYCurvesGraphicsIntWrapper = TParamValueWrapper<GUIWidgets::CXYCurvesGraphics, int>;
// A scratch pad's pixel ranges; the pad fires nothing for them.
using CScratchPadIntWrapper = TParamValueWrapper<GUIWidgets::CParamScratchPad, int>;
// 3D objects: opacity and visibility of any node, the colour surface's draw
// style, the XYZ curves' positions count. No events.
using C3DObjectFloatWrapper = TParamValueWrapper<GUI::OpenGL::I3DObject, float>;
using C3DObjectBoolWrapper = TParamValueWrapper<GUI::OpenGL::I3DObject, bool>;
using C3DColorSurfaceStyleWrapper = TParamValueWrapper<GUIWidgets::C3DColorSurface, GUIWidgets::E3DDrawStyle>;
using C3DXYZCurvesIntWrapper = TParamValueWrapper<GUIWidgets::C3DXYZCurves, int>;
// One class for the view's nine numbers (ratios, rotations, translations).
using COpenGLWidgetFloatWrapper = TParamValueWrapper<GUI::OpenGL::COpenGLWidget, float>;
// The view's OpenGL texts, read-only strings.
using C3DObjectViewerTextWrapper =
    TConstCaptureValueWrapper<GUI::OpenGL::CGUI3DObjectViewer, Objects::IConstStringInfo,
                              Objects::CStringInfo, const char*>;

enum EScreenAxis { kScreenAxisX, kScreenAxisY, kScreenAxisZ };

// "x_extra_pixels" / "y_extra_pixels" (kScreenAxisZ answers null): (zoom - 1)
// x the axis' size in pixels, read-only, following the graphics' (the
// drawer's) extra-pixels-changed event; integer 0..2^31, default 0.
IConstCaptureParamWrapper* CreateExtraPixelsWrapper(GUIWidgets::CGridGraphics* graphics, EScreenAxis axis,
                                                    const char* name);
IConstCaptureParamWrapper* CreateExtraPixelsWrapper(GUIWidgets::CCurveGraphics* graphics, EScreenAxis axis,
                                                    const char* name);
IConstCaptureParamWrapper* CreateExtraPixelsWrapper(GUIWidgets::CXYCurvesGraphics* graphics, EScreenAxis axis,
                                                    const char* name);
IConstCaptureParamWrapper* CreateExtraPixelsWrapper(GUIWidgets::CGUISurfaceColorMapDrawer* drawer,
                                                    EScreenAxis axis, const char* name);

// "anti_alias": boolean "Off;On", default the graphics' setting.
ICaptureParamWrapper* CreateAntiAliasWrapper(GUIWidgets::CCurveGraphics* graphics, const char* name);
ICaptureParamWrapper* CreateAntiAliasWrapper(GUIWidgets::CXYCurvesGraphics* graphics, const char* name);
// "graph_style": integer 0..1, "Dots;Curve", default the graphics' style.
ICaptureParamWrapper* CreateGraphStyleWrapper(GUIWidgets::CXYCurvesGraphics* graphics, const char* name);
// "positions_count": integer 0..2^31, default the current count. Writes
// saturate to the int range; the targets bound what they draw.
ICaptureParamWrapper* CreatePositionsCountWrapper(GUIWidgets::CXYCurvesGraphics* graphics, const char* name);
ICaptureParamWrapper* CreatePositionsCountWrapper(GUIWidgets::C3DXYZCurves* curves, const char* name);

// A scratch pad's "x_pixel_range" / "y_pixel_range" / "z_pixel_range": the
// drag distance that covers the axis, integer 0..2^31, default the current
// range; writes truncate and saturate, the pad does not clamp.
ICaptureParamWrapper* CreatePixelRangeWrapper(GUIWidgets::CParamScratchPad* pad, EScreenAxis axis,
                                              const char* name);

// A 3D node's "opacity" (float 0..1) and "visible" (boolean "false;true"),
// both with default 0 whatever the node's state.
ICaptureParamWrapper* CreateOpacityWrapper(GUI::OpenGL::I3DObject* object, const char* name);
ICaptureParamWrapper* CreateVisibleWrapper(GUI::OpenGL::I3DObject* object, const char* name);
// "draw_style": integer 1..2, "wireframe;solid" from 1 (the point style is
// not offered), default the surface's style.
ICaptureParamWrapper* CreateDrawStyleWrapper(GUIWidgets::C3DColorSurface* surface, const char* name);

// The view's "x_ratio" / "y_ratio" / "z_ratio": float 0..1, no event (the
// ratio setters only redraw), default the current ratio.
ICaptureParamWrapper* CreateRatioWrapper(GUI::OpenGL::COpenGLWidget* view, EScreenAxis axis,
                                         const char* name);
// "transform.rx" / "ry" / "rz": degrees -180..180 read and written through
// the view, which keeps radians. "transform.tx" / "ty" (-10..10) and "tz"
// (-20..0). Each follows its own change event, and all six follow the view's
// capture: its drags are the parameters' edit gestures. Default the current
// value.
ICaptureParamWrapper* CreateRotationWrapper(GUI::OpenGL::COpenGLWidget* view, EScreenAxis axis,
                                            const char* name);
ICaptureParamWrapper* CreateTranslationWrapper(GUI::OpenGL::COpenGLWidget* view, EScreenAxis axis,
                                               const char* name);

enum EGLText { kGLTextVendor, kGLTextRenderer, kGLTextVersion };

// "vendor", "renderer", "version": the view's context texts as read-only
// strings named by name; "" until the view has made its context. No event.
IConstCaptureStringWrapper* CreateGLTextWrapper(GUI::OpenGL::CGUI3DObjectViewer* viewer, EGLText text,
                                                const char* name);

}  // namespace Vexa::DataModel
