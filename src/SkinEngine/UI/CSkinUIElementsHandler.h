#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Containers/INamedAttributes.h"
#include "Core/IMessageLog.h"
#include "Graphics/CFontDescription.h"
#include "Graphics/CRGBColor.h"
#include "Layout/IGroupLayoutCell.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/SkinParseReport.h"
#include "SkinEngine/SkinSectionTables.h"
#include "SkinEngine/UI/ISkinUI.h"
#include "SkinEngine/UI/ISkinWidgetOpenList.h"
#include "SkinEngine/UI/SkinConnectors.h"

namespace Vexa::GUI {
class CCursor;
class CResourcesManager;
class IWidget;
class IWidgetBase;
class ILightWidget;
}  // namespace Vexa::GUI
namespace Vexa::Graphics {
class ISharedImage;
class ISharedBitmap;
}  // namespace Vexa::Graphics
namespace Vexa::GUI {
namespace OpenGL {
class I3DObject;
}
class CWidgetLayoutCell;
class CLightWidgetLayoutCell;
}  // namespace Vexa::GUI
namespace Vexa::Layout {
class CGroupLayoutCell;
class CTableLayoutCell;
class ILayoutOptions;
}  // namespace Vexa::Layout
namespace Vexa::Graphics {
class CTextDrawer;
}  // namespace Vexa::Graphics
namespace Vexa::GUI::Widgets {
class CTextEditBoxBase;
}  // namespace Vexa::GUI::Widgets
namespace Vexa::DataModel::Controls {
class CParamControl;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
}  // namespace Vexa::DataModel::Controls
namespace Vexa::DataModel::GUIWidgets {
class CPushableImageWidgetGraphics;
// Graphs and scales
class CGridGraphics;
class CGUIRulerGraphics;
}  // namespace Vexa::DataModel::GUIWidgets
// Tooltips and action buttons
namespace Vexa::Graphics {
class IFont;
}  // namespace Vexa::Graphics
namespace Vexa::GUI::Widgets {
class CTooltipBase;
}  // namespace Vexa::GUI::Widgets

namespace Vexa::SkinEngine {

class CSkinParser;
class CSkinUICollectionItemFactory;
struct CSkinItemReports;

// The SKIN element builder: registers the SKIN elements in the parser (the
// MODEL builder's first, then the SKIN table of SkinSectionTables.h in its
// order), keeps the stacks that say where the next element goes (layout
// cell, table, 3D container, widget pair, font, text colour), the inherited
// defaults (CHandlerState), a MODEL builder for the skin's model objects, and
// the commands that open the widgets once the tree is built. Widget elements
// whose builders are not here yet are not registered, so the parser skips
// them with its "unknown tag" information. GUI thread; skin, parser, log and
// resources manager must outlive it.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList {
 public:
  using Attributes = Containers::IConstNamedAttributes;
  using CWidgetPair = std::pair<GUI::IWidget*, GUI::ILightWidget*>;

  // The defaults an element inherits when the stacks are empty.
  struct CHandlerState {
    Layout::IGroupLayoutCell* parentCell = nullptr;
    Layout::ILayoutCell* insertionPoint = nullptr;
    Layout::CTableLayoutCell* table = nullptr;
    Layout::ILayoutCell* tableInsertionPoint = nullptr;
    GUI::IWidget* nativeParent = nullptr;
    GUI::ILightWidget* lightParent = nullptr;
    CWidgetPair referencePair{nullptr, nullptr};
    void* container3D = nullptr;
    // The system's default GUI font (stock DEFAULT_GUI_FONT), weight 400,
    // no underline.
    Graphics::CFontDescription font;
    uint32_t textColor = 0;  // COLORREF: red in the low byte
    bool lightMode = true;
    CHandlerState();
    CHandlerState(const CHandlerState& source) = default;
    // Every field, the font through its own copy.
    CHandlerState& operator=(const CHandlerState& source);
  };

  CSkinUIElementsHandler(ISkinUI& skin, CSkinParser& parser, Core::IMessageLog* log,
                         GUI::CResourcesManager* resources, ISkinUI* parentSkin);
  CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
  CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;
  ~CSkinUIElementsHandler() override;

  // A default state applied, then Clear.
  void Reset();
  // Runs nothing: deletes the queued open commands, empties the layout,
  // table, widget, colour and font stacks (not the 3D stack), and empties the
  // MODEL builder's pending lists and ids.
  void Clear();
  void ApplyState(const CHandlerState& state);
  CHandlerState CaptureState() const;

  void RegisterElements();
  void RegisterPreParseElements();
  // An element builder of the embedding (a host's own widget, a test's
  // probe), registered after the SKIN table by every RegisterElements; the
  // close pops as the kind says; the pre-parse records the values of
  // usedAttributes (the ids it names) as used. A name of the table is not
  // replaced.
  using CExtraBuilder = std::function<bool(CSkinUIElementsHandler& handler, const Attributes& attributes)>;
  void AddExtraElement(const char* name, CExtraBuilder builder, ESkinCloseKind close,
                       std::vector<std::string> usedAttributes = {});

  // ISkinWidgetOpenList
  void AddOpenCommand(const void* key, Core::ICommand* command) override;
  bool RemoveOpenCommand(const void* key) override;
  // Runs every queued open command in the order of arrival, deleting each.
  void RunOpenCommands();

  // The stacks: top, or the state's field when empty.
  Layout::IGroupLayoutCell* GetCurrentParentCell() const;
  GUI::IWidget* GetCurrentNativeParent() const;
  GUI::ILightWidget* GetCurrentLightParent() const;
  const Graphics::CFontDescription& GetCurrentFont() const;
  uint32_t GetCurrentTextColor() const;
  const CWidgetPair& GetReferencePair() const { return m_referencePair; }

  // The font attributes of the element, in place (SkinFontAttributes.h).
  static void ApplyFontAttributes(Graphics::IFontDescription& font, const Attributes& attributes);
  // Pushes a copy of the current font changed by the element's font
  // attributes, and the current colour or "text_color" ("#RRGGBB").
  void BeginElement(const Attributes& attributes);
  // Pops font, colour and layout stacks, each when not empty.
  void EndElement();
  void PushWidget(GUI::IWidget* native, GUI::ILightWidget* light) { m_widgets.emplace_back(native, light); }
  void PopWidget();
  void PushCell(Layout::IGroupLayoutCell* cell) { m_layouts.push_back(cell); }

  // "cursor", "visible", "auto_focus", buffering ("offscreen_type", then
  // "anti_flicker" and "buffered"), the high-priority redraw of a skin whose
  // refresh priority is above 1, "enabled" (with its "<id>.enabled"
  // control), "opacity", then the widget's exposed objects; false when an
  // exposed object could not be added.
  bool ApplyNativeWidgetAttributes(GUI::IWidget& widget, const Attributes& attributes);
  // "<id>.mouse_over" (read-only), "<id>.focus" and "<id>.opacity", each only
  // when the exposure reports it used; after a refused ".mouse_over" the
  // others are not made. True when nothing was refused.
  bool ExposeWidgetObjects(GUI::IWidgetBase& widget, const Attributes& attributes);
  // "cursor" from the skin's root folder: "system::" + a name of the cursor
  // table, or a cursor file. Null (with a warning for an unknown name or a
  // file that does not load) otherwise; the caller owns the cursor.
  GUI::CCursor* ReadCursor(const Attributes& attributes);

  // An image found by its attribute parts, with its "_mask" (the image's
  // transparency) and its mouse mask ("_mouse", "_mask"), all resolved from
  // the skin's root folder and loaded through the resources manager. Both
  // objects are new shares owned by the caller; null when not found.
  struct SImageRead {
    Graphics::ISharedImage* image = nullptr;
    Graphics::ISharedBitmap* mouseMask = nullptr;
    bool hasMask = false;
  };
  SImageRead ReadImage(const Attributes& attributes, const char* const* parts, int count);
  SImageRead ReadImageAttribute(const Attributes& attributes, const char* name) {
    return ReadImage(attributes, &name, 1);
  }

  // Open and connect commands (SkinConnectors.cpp)
  // Queues the opening of the widget's window (keyed by create): in the
  // current light parent when there is one, else in the current native
  // parent, above the reference pair's native widget; with neither parent
  // nothing is queued and the window is never created.
  void QueueWidgetOpen(GUI::IChildCreate& create, GUI::IWidget& widget);
  template <class W>
  void QueueWidgetOpen(W& widget) {
    QueueWidgetOpen(static_cast<GUI::IChildCreate&>(widget), static_cast<GUI::IWidget&>(widget));
  }
  // The same for a window object (a tooltip) attached to the parent, keyed
  // by the object.
  void QueueWindowOpen(GUI::IChildCreate& window);
  // Each binds target to the object its attribute names once the section is
  // read (a command in the MODEL builder's link list: an unknown id or an
  // object of another kind fails the close with the lookup's message, and
  // the target stays where it is) and hands the skin a command that connects
  // target to the model's placeholder of its kind when the skin is cleared.
  // The widget is built on the placeholder; an absent attribute queues
  // nothing. prefix: "" or an axis prefix ("x_", "y_", "z_"); null is "".
  void ConnectParam(IParamConnect* target, const Attributes& attributes, const char* prefix);  // "param_id"
  void ConnectConstParam(IConstParamConnect* target, const Attributes& attributes);            // "param_id"
  void ConnectCurve(IConstCurveConnect* target, const Attributes& attributes, const char* prefix);
  void ConnectConstString(IConstStringConnect* target, const Attributes& attributes, const char* prefix);
  void ConnectString(IStringConnect* target, const Attributes& attributes, const char* prefix);
  void ConnectSurface(IConstSurfaceConnect* target, const Attributes& attributes);  // "surface_id"
  // prefix + "param_info_id"; the placeholder is the placeholder parameter's
  // description.
  void ConnectParamInfo(DataModel::Controls::CParamViewerConfig* target, const Attributes& attributes,
                        const char* prefix);
  // "action", else "action_id".
  void ConnectAction(IActionConnect* target, const Attributes& attributes);

  // Layout elements (LayoutElements.cpp)
  Layout::CTableLayoutCell* GetCurrentTable() const;
  void* GetCurrent3DContainer() const;
  void Pop3DViewer();
  // A widget built light: light inside the current light parent when there
  // is one, light mode is on and "system_widget" is not "true" (the parent
  // owns it, the skin is told); else in a CLightWidgetAdapter of its own
  // (owned by the skin, opened at the end of the build). Either way its cell
  // (BuildWidgetCell) is attached and pushed with the widget, and
  // "mouse_sensitive" follows the element's default. False when the
  // attributes failed or no cell was built; the widget is owned either way.
  bool PlaceLightWidget(const Attributes& attributes, GUI::ILightWidget* widget, bool mouseSensitiveDefault,
                        const Core::C2DSize& size, bool hFit, bool vFit, bool sizeApplies);
  // A widget that is always native (VIEW_3D, the edit boxes): its cell
  // attached and pushed, its opening queued, the skin owns it, pushed as
  // (widget, null). The caller applies the native attributes. False when no
  // cell was built.
  bool PlaceNativeWidget(const Attributes& attributes, GUI::IChildCreate& create, GUI::IWidget& widget,
                         const Core::C2DSize& size, bool hFit, bool vFit);
  template <class W>
  bool PlaceNativeWidget(const Attributes& attributes, W* widget, const Core::C2DSize& size, bool hFit,
                         bool vFit) {
    return widget && PlaceNativeWidget(attributes, static_cast<GUI::IChildCreate&>(*widget),
                                       static_cast<GUI::IWidget&>(*widget), size, hFit, vFit);
  }
  // "cursor", "visible", "auto_focus", "enabled" (and its control),
  // "opacity", "buffered" (else "anti_flicker") exactly "true", then the
  // exposed objects; false only when an exposed object was refused.
  bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const Attributes& attributes);
  // The cell of a widget ("layout_type", margins, "spacing"), its fit flags
  // and, when a dimension does not fit and the size applies, its fixed size;
  // the group attributes, attached (AttachCell), then "<id>.visible" when
  // used. Null when any step failed for an element with an "id" (the cell is
  // attached and owned by its parent all the same).
  GUI::CWidgetLayoutCell* BuildWidgetCell(const Attributes& attributes, GUI::IWidget& widget,
                                          const Core::C2DSize& size, bool hFit, bool vFit, bool sizeApplies);
  GUI::CLightWidgetLayoutCell* BuildWidgetCell(const Attributes& attributes, GUI::ILightWidget& widget,
                                               const Core::C2DSize& size, bool hFit, bool vFit,
                                               bool sizeApplies);
  // Adds the cell (owned) to the current parent cell with the placement
  // attributes (also handing it to the skin when the parent is the state's),
  // and pushes it on the layout stack, with or without a parent. False when
  // a placement exposure was refused.
  bool AttachCell(Layout::IGroupLayoutCell* cell, const Attributes& attributes);

  // Text elements and attribute readers
  // A COLORREF (red in the low byte) as a colour.
  static Graphics::CRGBColor ToRGBColor(uint32_t colorRef) {
    return Graphics::CRGBColor(static_cast<uint8_t>(colorRef & 0xFF),
                               static_cast<uint8_t>((colorRef >> 8) & 0xFF),
                               static_cast<uint8_t>((colorRef >> 16) & 0xFF));
  }
  // "draw_style" of a 3D surface: "points" 0, "wireframe" 1, else 2 (solid).
  static int ReadDrawStyle(const Attributes& attributes);
  // The five-state picture set of "image": index 1 from the picture itself,
  // then 0 "_disabled", 3 "_hover", 2 "_focus", 4 "_pushed" (a missing one
  // leaves its slot as it was); then the graphics take the pictures' size.
  // Always true.
  bool ReadStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                       const Attributes& attributes);
  // A widget's value mapping from prefix + "positions_count" (kept unless a
  // number other than -1), "response_curve", "reverse", "zoom", "offset",
  // "zoom_positions" and "scale"; with an "id", the used "<id>.<prefix>"
  // + "positions_count" / "zoom" (up to "max_zoom") / "offset" rows. False
  // when an exposed row was refused; the configuration is set either way.
  bool ReadViewerConfig(DataModel::Controls::IParamViewerConfig& config, const Attributes& attributes,
                        const char* prefix);
  // The three axes of a surface view, prefixes "x_", "y_", "z_".
  bool ReadXYZViewerConfig(DataModel::Controls::ISurfaceViewer& view, const Attributes& attributes);
  // Both axes of a curve view (prefix + "x_", prefix + "y_") and its
  // "orientation" ("vertical" or horizontal), with "<id>.<prefix>orientation".
  bool ReadCurveViewerConfig(DataModel::Controls::ICurveViewer& view, const Attributes& attributes,
                             const char* prefix);
  // A meter: its mapping without prefix and the read-only "<id>.value".
  bool ReadMeterConfig(DataModel::Controls::IParamViewer& meter, const Attributes& attributes);
  // An editing control: its mapping, prefix + "fine_ratio" (10 by default),
  // the writable "<id>.<prefix>value" (type 1, 0..1) and the control as a
  // capture source of the skin.
  bool ReadControlConfig(DataModel::Controls::CParamControl& control, const Attributes& attributes,
                         const char* prefix);
  // The drawn texts: current font and colour, transparent background,
  // "multiline", "word_break", "text_h_align", "text_v_align". Always true.
  bool ApplyTextLook(Graphics::CTextDrawer& drawer, const Attributes& attributes);
  // The size of a drawn text: "width" and "height" as given, each absent one
  // measured (ComputeTextRectangle) with the drawer's text, format and font,
  // laid out in the given width; without a width the text never wraps. The
  // drawer sizes itself to its text in each absent dimension.
  Core::C2DSize ReadTextSize(Graphics::CTextDrawer& drawer, const Attributes& attributes);
  // The native edit boxes: colours, "show_edges", the current font (sent
  // with WM_SETFONT), "change_on_type", the native attributes and the
  // placement at "width" x "height" (100 x 20 by default).
  bool ApplyEditBoxLook(GUI::Widgets::CTextEditBoxBase& box, const Attributes& attributes);

  // The six text elements (open handlers; the close is the end of widget).
  bool OpenText(const Attributes& attributes);
  bool OpenTextField(const Attributes& attributes);
  bool OpenTextEditBox(const Attributes& attributes);
  bool OpenParamText(const Attributes& attributes);
  bool OpenParamTextEditBox(const Attributes& attributes);
  bool OpenParamTextControl(const Attributes& attributes);

  // Tooltips and action buttons (TooltipElements.cpp). The tooltips take
  // no place in the layout: handed to the skin, attached to the enclosing
  // widget when the widgets open.
  bool OpenParamTooltip(const Attributes& attributes);
  bool OpenTooltip(const Attributes& attributes);
  bool OpenImageActionButton(const Attributes& attributes);
  bool OpenInvisibleActionButton(const Attributes& attributes);
  // "background_color", "text_color", "delay_ms" (initial and reshow) and
  // "show_time_ms", sent only when the tooltip's window exists; then
  // "show_on_click" and the tooltip font changed by the font attributes.
  void ApplyTooltipLook(GUI::Widgets::CTooltipBase& tooltip, const Attributes& attributes);
  // The system's tooltip font (read from a temporary tooltip in a hidden
  // frame window, else the default font), made once per handler.
  const Graphics::IFont& GetTooltipFont();

  CSkinModelFactory& GetModelBuilder() { return m_modelBuilder; }
  ISkinUI& GetSkin() { return m_skin; }
  ISkinUI* GetParentSkin() const { return m_pParentSkin; }
  CHandlerState& GetState() { return m_state; }

 private:
  using Handler = bool (CSkinUIElementsHandler::*)(const Attributes&);
  using CloseHandler = bool (CSkinUIElementsHandler::*)();

  // Every element of the skin UI, from one table.
  static Handler FindOpenHandler(const char* name);
  // Layout elements
  bool OpenColumn(const Attributes& attributes);
  bool OpenRow(const Attributes& attributes);
  bool OpenCell(const Attributes& attributes);
  bool OpenLayerStack(const Attributes& attributes);
  bool OpenGroupCell(const Attributes& attributes, Layout::ELayoutType type);
  bool OpenTable(const Attributes& attributes);
  bool OpenTableRow(const Attributes& attributes);
  bool ApplyPlacementAttributes(Layout::ILayoutOptions& options, const Attributes& attributes);
  // The internal part, then (with group) the layout part.
  bool ApplyGroupAttributes(Layout::IGroupLayoutCell& cell, Layout::CGroupLayoutCell* group,
                            const Attributes& attributes);
  template <class TCell>
  TCell* FinishWidgetCell(TCell* cell, const Attributes& attributes, const Core::C2DSize& size, bool hFit,
                          bool vFit, bool sizeApplies);
  static CloseHandler GetCloseHandler(ESkinCloseKind kind);
  // LOAD_FONT: "file" from the skin's root folder, acquired in the process's
  // private font registry and handed to the skin, which releases it.
  bool OpenLoadFont(const Attributes& attributes);

  // Image controls, knobs, sliders, meters and pictures (ImageElements.cpp)
  bool OpenImageParamKnob(const Attributes& attributes);
  bool OpenImageParamSlider(const Attributes& attributes);
  bool OpenImageParamMeter(const Attributes& attributes);
  bool OpenImageParamLinearMeter(const Attributes& attributes);
  bool OpenImageParamButton(const Attributes& attributes);
  bool OpenImageParamToggleSwitch(const Attributes& attributes);
  bool OpenImageParamMenuButton(const Attributes& attributes);
  bool OpenInvisibleParamButton(const Attributes& attributes);
  bool OpenInvisibleParamToggleSwitch(const Attributes& attributes);
  bool OpenInvisibleParamMenuButton(const Attributes& attributes);
  bool OpenImage(const Attributes& attributes);
  bool OpenImageGroupBox(const Attributes& attributes);
  // The invisible forms: (width or 0, height or 0), fitting where absent.
  bool PlaceInvisibleWidget(const Attributes& attributes, GUI::ILightWidget* widget);

  // Pads and 3D views (PadElements.cpp, View3DElements.cpp)
  bool OpenXYParamPad(const Attributes& attributes);
  bool OpenXYZoomSelectPad(const Attributes& attributes);
  bool OpenXYZParamScratchPad(const Attributes& attributes);
  bool OpenXYZImageParamJoystick(const Attributes& attributes);
  // The warning of a pad without any axis: the element's name, then
  // ", not connected to any parameter (" + axes + ")".
  void WarnNotConnected(const char* axes);
  bool OpenView3D(const Attributes& attributes);
  bool OpenGrid3D(const Attributes& attributes);
  bool OpenXYCurves3D(const Attributes& attributes);
  bool OpenColorSurface3D(const Attributes& attributes);
  // "opacity", "visible", the position and the used "<id>.opacity" and
  // "<id>.visible"; false when a row was refused.
  bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Attributes& attributes);
  // True when there is a 3D container; else logs and answers false.
  bool Has3DContainer();
  // Adds the object to the current container and pushes it; without a
  // container the object is deleted and the answer is false.
  bool Add3DObject(GUI::OpenGL::I3DObject* object);

  // Graphs and scales (GraphElements.cpp): display-only light widgets, none
  // mouse-sensitive; the close is the end of widget.
 public:
  bool OpenCurveGraph(const Attributes& attributes);
  bool OpenXYCurvesGraph(const Attributes& attributes);
  bool OpenCurveGrid(const Attributes& attributes);
  bool OpenGrid(const Attributes& attributes);
  bool OpenCurveXScale(const Attributes& attributes);
  bool OpenCurveYScale(const Attributes& attributes);
  bool OpenRuler(const Attributes& attributes);
  bool OpenColorScale(const Attributes& attributes);
  bool OpenSurfaceColormap2DPlot(const Attributes& attributes);

 private:
  // Sized (width or 0, height or 0) and placed, fitting each absent dimension.
  bool PlaceGraphWidget(const Attributes& attributes, GUI::ILightWidget* widget);
  // Begins the element of a one-curve widget of type TWidget: made on the
  // model's placeholder curve, connected and its viewer configured from the
  // attributes; result tells whether the viewer's attributes were read.
  template <class TWidget>
  TWidget* BeginCurveWidget(const Attributes& attributes, bool& result);
  // The curve rulers of either axis; the margin and the centring come from
  // the axis's own attributes.
  template <class TRuler>
  bool OpenCurveScale(const Attributes& attributes, const char* marginKey, const char* alignKey);
  // The origin, main and subdivision lines' colours and pen styles and the
  // subdivision counts of both grids.
  bool ReadGridLines(DataModel::GUIWidgets::CGridGraphics& graphics, const Attributes& attributes);
  // The labels' value-to-text attributes and "color" of the rulers and scales.
  bool ReadScaleLabels(DataModel::GUIWidgets::CGUIRulerGraphics& graphics, const Attributes& attributes);

  bool CloseReturnTrue();
  bool CloseWidget();
  bool CloseElement();
  bool CloseTable();
  bool CloseTableRow();
  bool CloseViewer3D();
  bool CloseObject3D();

  class CExtraOpenCommand;
  struct SExtraElement {
    std::string name;
    CExtraBuilder builder;
    ESkinCloseKind close;
    std::vector<std::string> usedAttributes;
  };
  bool OpenExtraElement(size_t index, const Attributes& attributes);

  CSkinParser& m_parser;
  std::vector<SExtraElement> m_extraElements;
  std::deque<Layout::IGroupLayoutCell*> m_layouts;
  std::deque<Layout::CTableLayoutCell*> m_tables;
  std::deque<void*> m_containers3D;
  std::deque<CWidgetPair> m_widgets;
  std::deque<Graphics::CFontDescription> m_fonts;
  std::deque<uint32_t> m_colors;
  CWidgetPair m_referencePair{nullptr, nullptr};
  std::vector<std::pair<const void*, std::unique_ptr<Core::ICommand>>> m_openList;
  Core::IMessageLog* m_pLog;
  GUI::CResourcesManager* m_pResources;
  CSkinModelFactory m_modelBuilder;
  ISkinUI& m_skin;
  ISkinUI* m_pParentSkin;
  CHandlerState m_state;

  // Collections (CollectionElements.cpp)
 public:
  // The present values: cells, table, parents and 3D container from the
  // tops of the stacks, insertion points read from the cell and the table,
  // a copy of the current font and the current colour; light mode as stored.
  CHandlerState GetCurrentState() const;
  // The SKIN closes of COLLECTION and FOREACH: the recorded body becomes a
  // UI item factory queuing into this handler's open list, handed to the
  // pending collection of the kind (or deleted without one). Always true.
  bool CloseCollection();
  bool CloseForEach();
  // Hands every queued open command, in order, to the list (which owns it
  // from then on) and appends its key to keys.
  void MoveOpenCommandsTo(ISkinWidgetOpenList& list, std::vector<const void*>& keys);
  // End of the SKIN section: the UI item factories made in this parse stop
  // queuing into this handler, and the list forgets them.
  void ReleaseItemFactories();
  // Start of a parse: forgets the factories of an earlier one (their skin
  // was cleared) and starts a new item report flag.
  void BeginCollectionParse();
  // Shared by the item factories of one skin load: one item report box.
  void SetItemReports(std::shared_ptr<CSkinItemReports> reports) { m_pItemReports = std::move(reports); }
  // Where the item reports of the loads that follow go: box for the one box
  // of a load, trace for the later ones (null: the message box, resp. the
  // diagnostic output).
  void SetItemReportDisplays(CSkinReportDisplay box, CSkinReportDisplay trace);

 private:
  bool CloseSkinCollection(bool forEach);
  void RegisterCollectionCloses();
  std::vector<CSkinUICollectionItemFactory*> m_itemFactories;
  std::shared_ptr<CSkinItemReports> m_pItemReports;
  CSkinReportDisplay m_itemReportBox;
  CSkinReportDisplay m_itemReportTrace;

  // Tooltips and action buttons
  struct CFontDeleter {
    void operator()(Graphics::IFont* font) const;
  };
  std::unique_ptr<Graphics::IFont, CFontDeleter> m_pTooltipFont;
};

}  // namespace Vexa::SkinEngine
