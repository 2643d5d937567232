// The graphs and scales of the SKIN section: curve graphs, XY figures, grids,
// rulers and curve scales, the colour scale and the surface colour map.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "DataModel/Controls/CCoordinateClamp.h"
#include "DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "DataModel/GUIWidgets/CGUICurveViewer.h"
#include "DataModel/GUIWidgets/CGUIGrid.h"
#include "DataModel/GUIWidgets/CGUIRuler.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "DataModel/Wrappers/ScreenObjectWrappers.h"
#include "Graphics/Win32/CFont.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"
#include "SkinEngine/ValueKeywords.h"

namespace Vexa::SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;
using DataModel::Objects::IConstCaptureCurve;
using DataModel::Objects::IConstCaptureSurface;

// The curve widgets hold their viewer as a member; the connectors hand them
// plain read-only curves.
template <class W>
class TSkinCurveWidget : public W, public IConstCurveConnect {
 public:
  using W::W;
  // The explicit this-> is required: W is a template parameter, so GetViewer() would not be looked
  // up in the base without it.
  void Connect(IConstCaptureCurve* curve) override { this->GetViewer().Connect(curve); }
};

// One connect target per axis of the XY figure.
class CSkinXYCurvesViewer : public CXYCurvesViewer {
 public:
  class CAxis : public IConstCurveConnect {
   public:
    // Keeps a reference to a viewer of the enclosing figure, so an axis must not outlive that
    // figure.
    explicit CAxis(DataModel::Controls::CCurveViewer& viewer) : m_viewer(viewer) {}
    void Connect(IConstCaptureCurve* curve) override { m_viewer.Connect(curve); }

   private:
    DataModel::Controls::CCurveViewer& m_viewer;
  };

  // The base is constructed before m_x and m_y, so both viewers exist when the axes bind to them.
  // A copied figure would have axes still bound to the viewers of the first one.
  CSkinXYCurvesViewer(const IConstCaptureCurve* x, const IConstCaptureCurve* y)
      : CXYCurvesViewer(x, y), m_x(GetXViewer()), m_y(GetYViewer()) {}
  CAxis& GetXConnect() { return m_x; }
  CAxis& GetYConnect() { return m_y; }

 private:
  CAxis m_x;
  CAxis m_y;
};

// The map is its own connect target: ConnectSurface receives the widget and the surface goes
// straight to its viewer.
class CSkinSurfaceColorMap : public CGUISurfaceColorMap, public IConstSurfaceConnect {
 public:
  using CGUISurfaceColorMap::CGUISurfaceColorMap;
  void Connect(IConstCaptureSurface* surface) override { GetViewer().Connect(surface); }
};

// "#RRGGBB", else the default.
Graphics::CRGBColor ReadColor(const Containers::IConstNamedAttributes& attributes, const char* name,
                              const Graphics::CRGBColor& defaultColor) {
  const char* text = attributes.GetValue(name);
  // A value without '#' counts as no colour, so a plain word such as "red" gives the default.
  if (!text || !std::strchr(text, '#')) return defaultColor;
  // Starts from the default colour, so a component that ParseHexColor leaves unwritten keeps its
  // default. With "#FF8000" the result is 255, 128, 0.
  unsigned char rgb[3] = {defaultColor.red, defaultColor.green, defaultColor.blue};
  ParseHexColor(text, rgb);
  return Graphics::CRGBColor(rgb[0], rgb[1], rgb[2]);
}

int ReadPenStyle(const Containers::IConstNamedAttributes& attributes, const char* name) {
  // A missing attribute arrives as null, which leaves the default style to ParsePenStyle.
  return ParsePenStyle(attributes.GetValue(name));
}

// A sampling step of 0, below 0, infinite or NaN would make the graph step
// by nothing or draw nothing at all: anything but a positive finite number
// is the default 1.
float ReadSampleRate(const Containers::IConstNamedAttributes& attributes) {
  double rate = 0.;
  // Covers both a missing attribute and text that does not begin with a number.
  if (ParseDoublePrefix(attributes.GetValue("sample_rate"), rate) <= 0) return 1.f;
  const float narrowed = static_cast<float>(rate);
  // The test is made on the float, since narrowing can spoil a good double: 1e-60 is above 0 as a
  // double but becomes 0 as a float, and so gives 1.
  return std::isfinite(narrowed) && narrowed > 0.f ? narrowed : 1.f;
}

// A skin could ask for billions of points: the count is kept within what
// the figure draws at most.
int ReadPointsCount(const Containers::IConstNamedAttributes& attributes) {
  const int count = ReadIntAttribute(attributes, "positions_count", 1024);
  // A missing attribute gives 1024 before the limits apply, and a negative one such as -5 gives 0.
  return std::min(std::max(count, 0), DataModel::Controls::CCoordinateClamp::kMaxSamples);
}

// (width or 0, height or 0).
Core::C2DSize ReadGivenSize(const Containers::IConstNamedAttributes& attributes) {
  // The 0 stands for both "not given" and "negative". Callers that must tell them apart test the
  // attribute itself, as PlaceGraphWidget does for its fit flags.
  return Core::C2DSize(std::max(ReadIntAttribute(attributes, "width", -1), 0),
                       std::max(ReadIntAttribute(attributes, "height", -1), 0));
}

// The two overloads let Publish stay generic: the static type of the row that make returns decides
// whether it is added as a constant or as a settable parameter.
bool AddRow(ISkinModel& model, const char* name, DataModel::IConstCaptureParamWrapper* row, int flags) {
  return model.AddDisconnectableConstParam(name, row, flags, 1);
}
bool AddRow(ISkinModel& model, const char* name, DataModel::ICaptureParamWrapper* row, int flags) {
  return model.AddDisconnectableParam(name, row, flags, 1);
}

// "<id>.<suffix>" from make(name) when the element has an id and the skin
// uses the name; false when the model refused it (cut from its target then,
// since the model keeps it off its disconnect list).
template <class Make>
bool Publish(CSkinModelFactory& builder, const Containers::IConstNamedAttributes& attributes,
             const char* suffix, Make make) {
  const char* id = attributes.GetValue("id");
  ISkinModelExposure* exposure = builder.GetExposure();
  ISkinModel* model = builder.GetModel();
  // Having nowhere to publish is no error: an element without an id simply has no rows.
  if (!id || !*id || !exposure || !model) return true;
  // For example, id "scope" and suffix "anti_alias" give "scope.anti_alias".
  const std::string name = std::string(id) + "." + suffix;
  // Zero flags mean that the skin does not use the name. make is not called then, so no row is
  // created for nothing.
  const int flags = exposure->GetParamExposure(name.c_str());
  if (!flags) return true;
  auto* row = make(name.c_str());
  if (!row) return true;
  if (AddRow(*model, name.c_str(), row, flags)) return true;
  row->Disconnect();
  return false;
}

// Works for any graphics type that CreateExtraPixelsWrapper accepts; the curve, XY, grid and
// colour map elements all share it.
template <class G>
bool PublishExtraPixels(CSkinModelFactory& builder, const Containers::IConstNamedAttributes& attributes,
                        G* graphics) {
  using DataModel::CreateExtraPixelsWrapper;
  bool result = Publish(builder, attributes, "x_extra_pixels", [graphics](const char* name) {
    return CreateExtraPixelsWrapper(graphics, DataModel::kScreenAxisX, name);
  });
  // The &= does not short-circuit, so the y row is still attempted when the x row was refused. The
  // element handlers below combine their results the same way, and one failure does not stop the
  // rest of the build.
  result &= Publish(builder, attributes, "y_extra_pixels", [graphics](const char* name) {
    return CreateExtraPixelsWrapper(graphics, DataModel::kScreenAxisY, name);
  });
  return result;
}

template <class G>
bool PublishAntiAlias(CSkinModelFactory& builder, const Containers::IConstNamedAttributes& attributes,
                      G* graphics) {
  return Publish(builder, attributes, "anti_alias",
                 [graphics](const char* name) { return DataModel::CreateAntiAliasWrapper(graphics, name); });
}

// On by default; "false" is what turns it off.
bool ReadAntiAlias(const Containers::IConstNamedAttributes& attributes) {
  return !AttributeEquals(attributes, "anti_alias", "false");
}

}  // namespace

// Last step of most graph elements. Fitting depends on whether the attribute is present, not on
// its value: height="50" alone gives a size of (0, 50) that fits horizontally and is fixed
// vertically, while width="0" is a fixed width of 0.
bool CSkinUIElementsHandler::PlaceGraphWidget(const Attributes& attributes, GUI::ILightWidget* widget) {
  const Core::C2DSize size = ReadGivenSize(attributes);
  widget->SetSize(size);
  return PlaceLightWidget(attributes, widget, false, size, !attributes.GetValue("width"),
                          !attributes.GetValue("height"), true);
}

// Used by both grid elements. BeginElement must have run, because the current text colour is the
// fallback here. The result is constant, so callers can combine it like the other readers.
bool CSkinUIElementsHandler::ReadGridLines(CGridGraphics& graphics, const Attributes& attributes) {
  const Graphics::CRGBColor text = ToRGBColor(GetCurrentTextColor());
  graphics.SetOriginColor(ReadColor(attributes, "origin_color", text));
  graphics.SetOriginPenStyle(ReadPenStyle(attributes, "origin_pen_style"));
  const Graphics::CRGBColor color = ReadColor(attributes, "color", text);
  graphics.SetColor(color);
  graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
  // Subdivisions fall back to the main line colour, whereas the origin falls back to the text
  // colour. With only color="#00FF00" given, lines and subdivisions are green and the origin keeps
  // the text colour.
  graphics.SetSubdivColor(ReadColor(attributes, "subdiv_color", color));
  graphics.SetSubdivPenStyle(ReadPenStyle(attributes, "subdiv_pen_style"));
  graphics.SetXSubdivCount(ReadIntAttribute(attributes, "x_subdiv_count", 0));
  graphics.SetYSubdivCount(ReadIntAttribute(attributes, "y_subdiv_count", 0));
  return true;
}

// Shared by the rulers and curve scales. The element name and the log are passed along for
// ReadTextFormat's messages; its result is the only one that can fail here.
bool CSkinUIElementsHandler::ReadScaleLabels(CGUIRulerGraphics& graphics, const Attributes& attributes) {
  const bool result = ReadTextFormat(attributes, graphics.GetLabelTextViewer().GetConverter(),
                                     m_parser.GetCurrentElementName(), m_pLog);
  graphics.SetTextColor(ReadColor(attributes, "color", ToRGBColor(GetCurrentTextColor())));
  return result;
}

// Common start of the elements that follow one curve. TWidget needs a GetViewer() and must be a
// curve connect target, which TSkinCurveWidget provides. The model must exist, as it is used
// without a test.
template <class TWidget>
TWidget* CSkinUIElementsHandler::BeginCurveWidget(const Attributes& attributes, bool& result) {
  BeginElement(attributes);
  // The widget starts on the model's not-found curve, so it has a curve to hold before
  // ConnectCurve binds the real one.
  auto* widget = new TWidget(m_modelBuilder.GetModel()->GetNotFoundCurve());
  ConnectCurve(widget, attributes, nullptr);
  // Overwrites result instead of combining with it, so this has to be the first step that sets it.
  // The null prefix means plain attribute names; the XY figure passes one prefix per axis.
  result = ReadCurveViewerConfig(widget->GetViewer(), attributes, nullptr);
  return widget;
}

bool CSkinUIElementsHandler::OpenCurveGraph(const Attributes& attributes) {
  bool result = true;
  auto* graph = BeginCurveWidget<TSkinCurveWidget<CGUICurveViewer>>(attributes, result);
  CCurveGraphics& graphics = graph->GetCurveGraphics();
  graphics.SetColor(ReadColor(attributes, "color", ToRGBColor(GetCurrentTextColor())));
  graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
  // Any other value, or none, draws a curve.
  graphics.SetBargraph(AttributeEquals(attributes, "graph_style", "bargraph") ? 1 : 0);
  graphics.SetAntiAlias(ReadAntiAlias(attributes));
  graphics.SetSampleRate(ReadSampleRate(attributes));
  // Rows come after the attributes have been applied, so they are made over graphics that already
  // hold the skin's settings.
  result &= PublishExtraPixels(m_modelBuilder, attributes, &graphics);
  result &= PublishAntiAlias(m_modelBuilder, attributes, &graphics);
  result &= PlaceGraphWidget(attributes, graph);
  return result;
}

// Two curves drive one figure, one per axis. Each axis has its own connect target and viewer, so
// either can be bound and configured without the other.
bool CSkinUIElementsHandler::OpenXYCurvesGraph(const Attributes& attributes) {
  BeginElement(attributes);
  ISkinModel* model = m_modelBuilder.GetModel();
  auto* graph = new CSkinXYCurvesViewer(model->GetNotFoundCurve(), model->GetNotFoundCurve());
  ConnectCurve(&graph->GetXConnect(), attributes, "x_");
  ConnectCurve(&graph->GetYConnect(), attributes, "y_");
  // The viewer settings use the prefix "x_curve.", not the "x_" used to connect the curve; the y
  // axis mirrors this.
  bool result = ReadCurveViewerConfig(graph->GetXViewer(), attributes, "x_curve.");
  result &= ReadCurveViewerConfig(graph->GetYViewer(), attributes, "y_curve.");
  CXYCurvesGraphics& graphics = graph->GetXYGraphics();
  graphics.SetColor(ReadColor(attributes, "color", ToRGBColor(GetCurrentTextColor())));
  graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
  // Dots are the default here, and "curve" has to be asked for.
  graphics.SetGraphStyle(AttributeEquals(attributes, "graph_style", "curve") ? CXYCurvesGraphics::eCurve
                                                                             : CXYCurvesGraphics::eDots);
  graphics.SetAntiAlias(ReadAntiAlias(attributes));
  graphics.SetPositionsCount(ReadPointsCount(attributes));
  result &= PublishExtraPixels(m_modelBuilder, attributes, &graphics);
  result &= PublishAntiAlias(m_modelBuilder, attributes, &graphics);
  // Capturing graphics by reference is fine: Publish calls the lambda before it returns, or not at
  // all.
  result &= Publish(m_modelBuilder, attributes, "graph_style", [&graphics](const char* name) {
    return DataModel::CreateGraphStyleWrapper(&graphics, name);
  });
  result &= Publish(m_modelBuilder, attributes, "positions_count", [&graphics](const char* name) {
    return DataModel::CreatePositionsCountWrapper(&graphics, name);
  });
  result &= PlaceGraphWidget(attributes, graph);
  return result;
}

// Takes both axes from a single curve, unlike OpenGrid, which takes each from a parameter's
// information.
bool CSkinUIElementsHandler::OpenCurveGrid(const Attributes& attributes) {
  bool result = true;
  auto* grid = BeginCurveWidget<TSkinCurveWidget<CGUICurveGridViewer>>(attributes, result);
  result &= ReadGridLines(grid->GetGridGraphics(), attributes);
  result &= PublishExtraPixels(m_modelBuilder, attributes, &grid->GetGridGraphics());
  result &= PlaceGraphWidget(attributes, grid);
  return result;
}

// Each axis is independent: it is connected and configured when its attribute is present, and its
// lines are turned off otherwise.
bool CSkinUIElementsHandler::OpenGrid(const Attributes& attributes) {
  BeginElement(attributes);
  // Both axes start from the information of the model's not-found parameter, since the grid needs
  // one for each even when an axis stays unconnected.
  const DataModel::Objects::IConstParamInfo& placeholder =
      m_modelBuilder.GetModel()->GetNotFoundParam()->GetInfo();
  auto* grid = new CGUIGrid(placeholder, placeholder);
  CGridGraphics& graphics = grid->GetGridGraphics();
  bool result = true;
  // Presence alone counts: an empty x_param_info_id still keeps the x lines and goes through the
  // connection.
  const bool hasX = attributes.GetValue("x_param_info_id") != nullptr;
  const bool hasY = attributes.GetValue("y_param_info_id") != nullptr;
  if (hasX) {
    ConnectParamInfo(&grid->GetXConfig(), attributes, "x_");
    result &= ReadViewerConfig(grid->GetXConfig(), attributes, "x_");
  } else {
    graphics.DisableXLines();
  }
  if (hasY) {
    ConnectParamInfo(&grid->GetYConfig(), attributes, "y_");
    result &= ReadViewerConfig(grid->GetYConfig(), attributes, "y_");
  } else {
    graphics.DisableYLines();
  }
  // Only reported. The grid is still built and placed, and result is not affected.
  if (!hasX && !hasY && m_pLog)
    m_pLog->Log(1,
                (std::string(m_parser.GetCurrentElementName()) +
                 ", not connected to any parameter information (x or y)")
                    .c_str(),
                0);
  result &= ReadGridLines(graphics, attributes);
  result &= PublishExtraPixels(m_modelBuilder, attributes, &graphics);
  result &= PlaceGraphWidget(attributes, grid);
  return result;
}

// Body of both curve scales; the ruler type and the names of the margin and alignment attributes
// are all that differ between them.
template <class TRuler>
bool CSkinUIElementsHandler::OpenCurveScale(const Attributes& attributes, const char* marginKey,
                                            const char* alignKey) {
  bool result = true;
  auto* scale = BeginCurveWidget<TSkinCurveWidget<TRuler>>(attributes, result);
  CGUIRulerGraphics& graphics = scale->GetRulerGraphics();
  result &= ReadScaleLabels(graphics, attributes);
  graphics.SetMargin(ReadIntAttribute(attributes, marginKey, 0));
  graphics.SetCentred(AttributeEquals(attributes, alignKey, "center"));
  // The font is the one in force after BeginElement, so it includes what this element set itself.
  graphics.SetFont(Graphics::CFont(GetCurrentFont()));
  result &= PlaceGraphWidget(attributes, scale);
  return result;
}

bool CSkinUIElementsHandler::OpenCurveXScale(const Attributes& attributes) {
  return OpenCurveScale<CGUIXCurveRuler>(attributes, "h_margin", "text_h_align");
}

bool CSkinUIElementsHandler::OpenCurveYScale(const Attributes& attributes) {
  return OpenCurveScale<CGUIYCurveRuler>(attributes, "v_margin", "text_v_align");
}

// Ruler of a parameter's information rather than of a curve. Unlike the curve scales, it takes its
// direction from an attribute and its default height from its label.
bool CSkinUIElementsHandler::OpenRuler(const Attributes& attributes) {
  BeginElement(attributes);
  auto* ruler = new CGUIRuler(m_modelBuilder.GetModel()->GetNotFoundParam()->GetInfo());
  ConnectParamInfo(&ruler->GetConfig(), attributes, nullptr);
  bool result = ReadViewerConfig(ruler->GetConfig(), attributes, nullptr);
  CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
  result &= ReadScaleLabels(graphics, attributes);
  const bool vertical = AttributeEquals(attributes, "orientation", "vertical");
  graphics.SetVertical(vertical ? 1 : 0);
  const int margin = ReadIntAttribute(attributes, "margin", 0);
  // The margin of the ruler's own direction wins over the general one. For a vertical ruler,
  // margin="4" with v_margin="10" gives 10, margin="4" alone gives 4, and h_margin is not looked
  // at.
  graphics.SetMargin(ReadIntAttribute(attributes, vertical ? "v_margin" : "h_margin", margin));
  graphics.SetCentred(AttributeEquals(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
  graphics.SetFont(Graphics::CFont(GetCurrentFont()));
  // Must come after the text format and font, on which the label's height depends, and before
  // GetSize, so that the fitted height becomes the default.
  graphics.FitHeightToLabel();
  Core::C2DSize size;
  ruler->GetSize(size);
  // The current size fills in for what is missing: with a fitted height of 14 and no height
  // attribute, the ruler stays 14 high.
  size.width = ReadIntAttribute(attributes, "width", size.width);
  size.height = ReadIntAttribute(attributes, "height", size.height);
  ruler->SetSize(size);
  // Placed directly because PlaceGraphWidget would turn a missing height into 0 and let it fit,
  // losing the label's height. Vertical fitting is therefore off even without a height attribute.
  result &= PlaceLightWidget(attributes, ruler, false, size, !attributes.GetValue("width"), false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenColorScale(const Attributes& attributes) {
  BeginElement(attributes);
  auto* scale = new CGUIColorScaleViewer(m_modelBuilder.GetModel()->GetNotFoundParam()->GetInfo());
  ConnectParamInfo(&scale->GetConfig(), attributes, nullptr);
  bool result = ReadViewerConfig(scale->GetConfig(), attributes, nullptr);
  CColorScaleGraphics& graphics = scale->GetScaleGraphics();
  // The ends default to black and white rather than to the text colour, so an unconfigured scale
  // still shows a gradient. The surface colour map uses the same defaults, so the two match when
  // neither sets its colours.
  graphics.SetLowColor(ReadColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
  graphics.SetHighColor(ReadColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
  graphics.SetVertical(AttributeEquals(attributes, "orientation", "vertical"));
  result &= PlaceGraphWidget(attributes, scale);
  return result;
}

bool CSkinUIElementsHandler::OpenSurfaceColormap2DPlot(const Attributes& attributes) {
  BeginElement(attributes);
  // Starts on the model's not-found surface, as the curve widgets start on the not-found curve,
  // until ConnectSurface binds the real one.
  auto* map = new CSkinSurfaceColorMap(m_modelBuilder.GetModel()->GetNotFoundSurface());
  ConnectSurface(map, attributes);
  bool result = ReadXYZViewerConfig(map->GetViewer(), attributes);
  CGUISurfaceColorMapDrawer& drawer = map->GetColorMapDrawer();
  drawer.SetLowColor(ReadColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
  drawer.SetHighColor(ReadColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
  drawer.SetAntiAlias(ReadAntiAlias(attributes));
  // Goes through the same check as the curve graph's rate: zero, negative and non-finite steps
  // become 1.
  drawer.SetSampleRate(ReadSampleRate(attributes));
  result &= PublishExtraPixels(m_modelBuilder, attributes, &drawer);
  result &= PlaceGraphWidget(attributes, map);
  return result;
}

}  // namespace Vexa::SkinEngine
