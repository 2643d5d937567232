#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "Containers/INamedAttributes.h"
#include "Core/IMessageLog.h"
#include "Graphics/CFontDescription.h"
#include "Graphics/CRGBColor.h"
#include "Layout/IGroupLayoutCell.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/SkinSectionTables.h"
#include "SkinEngine/UI/ISkinUI.h"
#include "SkinEngine/UI/ISkinWidgetOpenList.h"

namespace Vexa {
namespace GUI {
class CCursor;
class CResourcesManager;
class IWidget;
class IWidgetBase;
class ILightWidget;
}  // namespace GUI
namespace Graphics {
class ISharedImage;
class ISharedBitmap;
}  // namespace Graphics
namespace Layout {
class CTableLayoutCell;
}
namespace Graphics {
class CTextDrawer;
}
namespace GUI {
namespace Widgets {
class CTextEditBoxBase;
}
}  // namespace GUI
namespace DataModel {
namespace Controls {
class CParamControl;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
}  // namespace Controls
namespace GUIWidgets {
class CPushableImageWidgetGraphics;
}
}  // namespace DataModel
namespace SkinEngine {

class CSkinParser;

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

  // A widget built light that has no light parent to go into (or must be
  // native): hosted in a CLightWidgetAdapter owned by the skin, its cell
  // added to the current parent cell, opened at the end of the build.
  // "mouse_sensitive" follows the default as the SKIN builders read it.
  bool PlaceLightWidget(const Attributes& attributes, GUI::ILightWidget* widget, bool mouseSensitiveDefault,
                        const Core::C2DSize& size, bool hFit, bool vFit, bool sizeApplies);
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

  CSkinModelFactory& GetModelBuilder() { return m_modelBuilder; }
  ISkinUI& GetSkin() { return m_skin; }
  ISkinUI* GetParentSkin() const { return m_pParentSkin; }
  CHandlerState& GetState() { return m_state; }

 private:
  using Handler = bool (CSkinUIElementsHandler::*)(const Attributes&);
  using CloseHandler = bool (CSkinUIElementsHandler::*)();

  static Handler FindOpenHandler(const char* name);
  static CloseHandler GetCloseHandler(ESkinCloseKind kind);
  // LOAD_FONT: "file" from the skin's root folder, acquired in the process's
  // private font registry and handed to the skin, which releases it.
  bool OpenLoadFont(const Attributes& attributes);

  bool CloseReturnTrue();
  bool CloseWidget();
  bool CloseElement();
  bool CloseTable();
  bool CloseTableRow();
  bool CloseViewer3D();
  bool CloseObject3D();

  CSkinParser& m_parser;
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
};

}  // namespace SkinEngine
}  // namespace Vexa
