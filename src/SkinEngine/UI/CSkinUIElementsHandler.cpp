/*
 * Turns the elements of a parsed skin into widgets, layout cells and model rows. Nesting is kept
 * in separate stacks for fonts, colours, layouts, widgets and tables: an open handler pushes what
 * its children inherit, and the close kind chosen for the element must pop exactly that. Where a
 * stack is empty, the current values come from m_state, the state the handler was started with,
 * which is how a collection item continues inside another skin's layout. Commands that open
 * widgets are queued during the build and run, moved or dropped afterwards.
 */
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

#include <cstring>
#include <string>

#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "GUI/CCursor.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CResourcesManager.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/ILightWidget.h"
#include "GUI/IWidget.h"
#include "Graphics/Win32/CFont.h"
#include "Layout/CLayoutOptions.h"
#include "Layout/CTableLayoutCell.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/SkinFontAttributes.h"
#include "SkinEngine/SkinSectionTables.h"
#include "SkinEngine/UI/SkinFontRegistry.h"

namespace Vexa::SkinEngine {

// The open command of an embedding's element.
class CSkinUIElementsHandler::CExtraOpenCommand : public Core::TIArgReturnCommand<bool, const Attributes&> {
 public:
  // Keeps an index and not a reference, because adding another element may reallocate the list and
  // move its entries.
  CExtraOpenCommand(CSkinUIElementsHandler& handler, size_t index) : m_handler(handler), m_index(index) {}
  bool Execute(const Attributes& attributes) override {
    return m_handler.OpenExtraElement(m_index, attributes);
  }

 private:
  CSkinUIElementsHandler& m_handler;
  size_t m_index;
};

namespace {

// Records the ids an embedding's element names as used.
class CExtraCollector : public Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&> {
 public:
  CExtraCollector(CSkinModelFactory& builder, const std::vector<std::string>& names)
      : m_builder(builder), m_names(names) {}
  bool Execute(const Containers::IConstNamedAttributes& attributes) override {
    // With no exposure there is nothing to record into, and the element still counts as handled so
    // that the pre-parse goes on.
    if (ISkinModelExposure* exposure = m_builder.GetExposure())
      for (const std::string& name : m_names)
        if (const char* value = attributes.GetValue(name.c_str())) exposure->Expose(value);
    return true;
  }

 private:
  CSkinModelFactory& m_builder;
  std::vector<std::string> m_names;
};

}  // namespace

CSkinUIElementsHandler::CHandlerState::CHandlerState() {
  // The stock DEFAULT_GUI_FONT, not an empty description.
  font.Assign(Graphics::GetDefaultFontDescription());
  // Weight and underline are set explicitly, so that these two do not depend on how the system's
  // stock font is configured.
  font.SetWeight(400);
  font.SetUnderline(false);
}

CSkinUIElementsHandler::CHandlerState& CSkinUIElementsHandler::CHandlerState::operator=(
    const CHandlerState& source) {
  // Every field is copied by hand: one added to the struct has to be added here too, or ApplyState
  // silently loses it.
  parentCell = source.parentCell;
  insertionPoint = source.insertionPoint;
  table = source.table;
  tableInsertionPoint = source.tableInsertionPoint;
  nativeParent = source.nativeParent;
  lightParent = source.lightParent;
  referencePair = source.referencePair;
  container3D = source.container3D;
  font.Assign(source.font);
  textColor = source.textColor;
  lightMode = source.lightMode;
  return *this;
}

CSkinUIElementsHandler::CSkinUIElementsHandler(ISkinUI& skin, CSkinParser& parser, Core::IMessageLog* log,
                                               GUI::CResourcesManager* resources, ISkinUI* parentSkin)
    : m_parser(parser),
      m_pLog(log),
      m_pResources(resources),
      m_modelBuilder(log, &parser, skin.GetModel(), nullptr),
      m_skin(skin),
      m_pParentSkin(parentSkin) {
  if (parentSkin) m_modelBuilder.SetOtherModel(parentSkin->GetModel());
  Clear();
  RegisterElements();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler() { Clear(); }

void CSkinUIElementsHandler::Reset() {
  // A default state has no cells, so this moves no insertion point; it only makes the base level
  // and the reference pair neutral before the stacks are emptied.
  ApplyState(CHandlerState());
  Clear();
}

void CSkinUIElementsHandler::Clear() {
  // Commands still queued are destroyed without being run. The base state and the reference pair
  // are not touched here, which is why Reset applies a default state as well.
  m_openList.clear();
  m_layouts.clear();
  m_tables.clear();
  m_widgets.clear();
  m_colors.clear();
  m_fonts.clear();
  // Emptied through its close with nothing pending would enable the model;
  // the builder's own reset drops the lists and ids instead.
  m_modelBuilder.ResetPending();
}

void CSkinUIElementsHandler::ApplyState(const CHandlerState& state) {
  // The insertion points live in the cells themselves and not in this handler, so storing the
  // state is not enough: the cells must be moved back to where the captured build stopped, or the
  // next element would land wherever the cell was last left.
  m_state = state;
  if (state.parentCell) state.parentCell->SetInsertionPoint(state.insertionPoint);
  if (state.table) state.table->SetInsertionPoint(state.tableInsertionPoint);
  m_referencePair = state.referencePair;
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::CaptureState() const {
  // Only the reference pair and the insertion points are read live. Parents, font and colour come
  // from the base state and not from the stacks, so the result describes the level this handler
  // started at, not an element that is still open.
  CHandlerState state = m_state;
  state.referencePair = m_referencePair;
  state.insertionPoint = state.parentCell ? state.parentCell->GetInsertionPoint() : nullptr;
  state.tableInsertionPoint = state.table ? state.table->GetInsertionPoint() : nullptr;
  return state;
}

void CSkinUIElementsHandler::RegisterElements() {
  m_modelBuilder.RegisterElements();
  // A MODEL inside a SKIN file only groups; the passes run at the SKIN close.
  RegisterModelGroupingElement(m_parser, m_pLog);
  int count = 0;
  const SSkinElementEntry* table = GetSkinElementTable(count);
  for (int i = 0; i < count; ++i) {
    // An element whose builder is not here yet is left to the parser
    // ("unknown tag"), its close too, so that no close pops what no open
    // pushed.
    const Handler open = FindOpenHandler(table[i].name);
    if (!open) continue;
    m_parser.RegisterOpenHandler(
        table[i].name,
        new Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const Attributes&>(this, open));
    // A null result means that this table brings no close for the element, and none is registered
    // in this loop.
    const CloseHandler close = GetCloseHandler(table[i].close);
    if (close)
      m_parser.RegisterCloseHandler(table[i].name,
                                    new Core::TReturnCommand<CSkinUIElementsHandler, bool>(this, close));
  }
  RegisterCollectionCloses();
  for (size_t index = 0; index < m_extraElements.size(); ++index) {
    const SExtraElement& extra = m_extraElements[index];
    // A built-in element wins over an added one of the same name, whose builder is then never
    // registered.
    if (FindOpenHandler(extra.name.c_str())) continue;
    m_parser.RegisterOpenHandler(extra.name.c_str(), new CExtraOpenCommand(*this, index));
    if (const CloseHandler close = GetCloseHandler(extra.close))
      m_parser.RegisterCloseHandler(extra.name.c_str(),
                                    new Core::TReturnCommand<CSkinUIElementsHandler, bool>(this, close));
  }
}

void CSkinUIElementsHandler::AddExtraElement(const char* name, CExtraBuilder builder, ESkinCloseKind close,
                                             std::vector<std::string> usedAttributes) {
  // An entry without a name or a builder is ignored. A valid one is only recorded here; it reaches
  // the parser at the next RegisterElements or, for its used attributes, RegisterPreParseElements.
  if (!name || !*name || !builder) return;
  m_extraElements.push_back(SExtraElement{name, std::move(builder), close, std::move(usedAttributes)});
}

bool CSkinUIElementsHandler::OpenExtraElement(size_t index, const Attributes& attributes) {
  // An index outside the list makes the open fail instead of reading past the end.
  return index < m_extraElements.size() && m_extraElements[index].builder(*this, attributes);
}

CSkinUIElementsHandler::Handler CSkinUIElementsHandler::FindOpenHandler(const char* name) {
  static const struct {
    const char* name;
    Handler open;
  } kHandlers[] = {
      {"LOAD_FONT", &CSkinUIElementsHandler::OpenLoadFont},
      // Text elements
      {"TEXT", &CSkinUIElementsHandler::OpenText},
      {"TEXT_FIELD", &CSkinUIElementsHandler::OpenTextField},
      {"TEXT_EDIT_BOX", &CSkinUIElementsHandler::OpenTextEditBox},
      {"PARAM_TEXT", &CSkinUIElementsHandler::OpenParamText},
      {"PARAM_TEXT_EDIT_BOX", &CSkinUIElementsHandler::OpenParamTextEditBox},
      {"PARAM_TEXT_CONTROL", &CSkinUIElementsHandler::OpenParamTextControl},
      // Tooltips and action buttons
      {"PARAM_TOOLTIP", &CSkinUIElementsHandler::OpenParamTooltip},
      {"TOOLTIP", &CSkinUIElementsHandler::OpenTooltip},
      {"IMAGE_ACTION_BUTTON", &CSkinUIElementsHandler::OpenImageActionButton},
      {"INVISIBLE_ACTION_BUTTON", &CSkinUIElementsHandler::OpenInvisibleActionButton},
      // Layout elements (LayoutElements.cpp)
      {"COLUMN", &CSkinUIElementsHandler::OpenColumn},
      {"ROW", &CSkinUIElementsHandler::OpenRow},
      {"CELL", &CSkinUIElementsHandler::OpenCell},
      {"LAYER_STACK", &CSkinUIElementsHandler::OpenLayerStack},
      {"TABLE", &CSkinUIElementsHandler::OpenTable},
      {"TABLE_ROW", &CSkinUIElementsHandler::OpenTableRow},
      // Image controls, knobs, sliders, meters and pictures (ImageElements.cpp)
      {"IMAGE_PARAM_KNOB", &CSkinUIElementsHandler::OpenImageParamKnob},
      {"IMAGE_PARAM_SLIDER", &CSkinUIElementsHandler::OpenImageParamSlider},
      {"IMAGE_PARAM_METER", &CSkinUIElementsHandler::OpenImageParamMeter},
      {"IMAGE_PARAM_LINEAR_METER", &CSkinUIElementsHandler::OpenImageParamLinearMeter},
      {"IMAGE_PARAM_BUTTON", &CSkinUIElementsHandler::OpenImageParamButton},
      {"IMAGE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::OpenImageParamToggleSwitch},
      {"IMAGE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::OpenImageParamMenuButton},
      {"INVISIBLE_PARAM_BUTTON", &CSkinUIElementsHandler::OpenInvisibleParamButton},
      {"INVISIBLE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::OpenInvisibleParamToggleSwitch},
      {"INVISIBLE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::OpenInvisibleParamMenuButton},
      {"IMAGE", &CSkinUIElementsHandler::OpenImage},
      {"IMAGE_GROUP_BOX", &CSkinUIElementsHandler::OpenImageGroupBox},
      // Pads (PadElements.cpp)
      {"XYZ_PARAM_SCRATCH_PAD", &CSkinUIElementsHandler::OpenXYZParamScratchPad},
      {"XYZ_IMAGE_PARAM_JOYSTICK", &CSkinUIElementsHandler::OpenXYZImageParamJoystick},
      {"XY_PARAM_PAD", &CSkinUIElementsHandler::OpenXYParamPad},
      {"XY_ZOOM_SELECT_PAD", &CSkinUIElementsHandler::OpenXYZoomSelectPad},
      // 3D views (View3DElements.cpp)
      {"VIEW_3D", &CSkinUIElementsHandler::OpenView3D},
      {"XY_CURVES_3D", &CSkinUIElementsHandler::OpenXYCurves3D},
      {"COLOR_SURFACE_3D", &CSkinUIElementsHandler::OpenColorSurface3D},
      {"GRID_3D", &CSkinUIElementsHandler::OpenGrid3D},
      // Graphs, rulers and colour maps (GraphElements.cpp)
      {"RULER", &CSkinUIElementsHandler::OpenRuler},
      {"COLOR_SCALE", &CSkinUIElementsHandler::OpenColorScale},
      {"GRID", &CSkinUIElementsHandler::OpenGrid},
      {"CURVE_GRAPH", &CSkinUIElementsHandler::OpenCurveGraph},
      {"XY_CURVES_GRAPH", &CSkinUIElementsHandler::OpenXYCurvesGraph},
      {"CURVE_GRID", &CSkinUIElementsHandler::OpenCurveGrid},
      {"CURVE_XSCALE", &CSkinUIElementsHandler::OpenCurveXScale},
      {"CURVE_YSCALE", &CSkinUIElementsHandler::OpenCurveYScale},
      {"SURFACE_COLORMAP_2DPLOT", &CSkinUIElementsHandler::OpenSurfaceColormap2DPlot},
  };
  // The comparison is exact and case-sensitive, so "table" does not find "TABLE". The null result
  // carries meaning for the callers: no built-in builder exists, and the name is free for an added
  // element.
  for (const auto& entry : kHandlers)
    if (std::strcmp(name, entry.name) == 0) return entry.open;
  return nullptr;
}

CSkinUIElementsHandler::CloseHandler CSkinUIElementsHandler::GetCloseHandler(ESkinCloseKind kind) {
  // The kind must mirror what the open handler pushed. kWidget pops a widget, font, colour and
  // layout; kLayout the same without the widget; kTableRow only font and colour. A wrong kind
  // shifts the stacks for all the elements that follow.
  switch (kind) {
    case ESkinCloseKind::kReturnTrue:
      return &CSkinUIElementsHandler::CloseReturnTrue;
    case ESkinCloseKind::kWidget:
      return &CSkinUIElementsHandler::CloseWidget;
    case ESkinCloseKind::kLayout:
      return &CSkinUIElementsHandler::CloseElement;
    case ESkinCloseKind::kTable:
      return &CSkinUIElementsHandler::CloseTable;
    case ESkinCloseKind::kTableRow:
      return &CSkinUIElementsHandler::CloseTableRow;
    case ESkinCloseKind::kViewer3D:
      return &CSkinUIElementsHandler::CloseViewer3D;
    case ESkinCloseKind::kObject3D:
      return &CSkinUIElementsHandler::CloseObject3D;
    default:
      // None, and the collection closes that come with their builders.
      return nullptr;
  }
}

bool CSkinUIElementsHandler::OpenLoadFont(const Attributes& attributes) {
  std::unique_ptr<char[]> path(m_parser.GetFileAttribute(attributes, "file"));
  if (!path) {
    if (m_pLog) m_pLog->Log(0, "Cannot load font. \"file\" attribute missing.", 0);
    return false;
  }
  // Counted per process, so that another skin using the file keeps it.
  if (!GetPrivateFontRegistry().Acquire(path.get())) {
    if (m_pLog) m_pLog->Log(0, (std::string("Could not load font ") + path.get()).c_str(), 0);
    return false;
  }
  // Recorded only after the registry has accepted the file, so that the skin's list matches the
  // references it really took; a path that failed to load must not get into it.
  m_skin.AddFontFile(path.get());
  return true;
}

// For elements whose open left nothing on the stacks: the close succeeds and pops nothing.
bool CSkinUIElementsHandler::CloseReturnTrue() { return true; }

void CSkinUIElementsHandler::RegisterPreParseElements() {
  m_modelBuilder.RegisterPreParseElements();
  RegisterSkinPreParseCollectors(m_parser, m_modelBuilder);
  // An added element is collected only if it names attributes that hold ids; otherwise the ids it
  // uses stay unrecorded by this pass.
  for (const SExtraElement& extra : m_extraElements)
    if (!FindOpenHandler(extra.name.c_str()) && !extra.usedAttributes.empty())
      m_parser.RegisterOpenHandler(extra.name.c_str(),
                                   new CExtraCollector(m_modelBuilder, extra.usedAttributes));
}

void CSkinUIElementsHandler::AddOpenCommand(const void* key, Core::ICommand* command) {
  // The queue takes ownership of the command. The key is an identity only, compared by address,
  // and the same key may be queued more than once.
  m_openList.emplace_back(key, std::unique_ptr<Core::ICommand>(command));
}

bool CSkinUIElementsHandler::RemoveOpenCommand(const void* key) {
  // Removes just the first entry with this key; a duplicate needs another call. The erase
  // invalidates the iterator, so the loop must end there.
  for (auto entry = m_openList.begin(); entry != m_openList.end(); ++entry) {
    if (entry->first != key) continue;
    m_openList.erase(entry);
    return true;
  }
  return false;
}

void CSkinUIElementsHandler::RunOpenCommands() {
  // Moved out first: an open may queue or remove entries.
  std::vector<std::pair<const void*, std::unique_ptr<Core::ICommand>>> list;
  list.swap(m_openList);
  // While this runs, RemoveOpenCommand cannot cancel an entry of the local list; it sees only
  // commands queued since the swap, and those wait for the next run. Each command is freed right
  // after its own execution, before the next one opens.
  for (auto& entry : list) {
    if (entry.second) entry.second->Execute();
    entry.second.reset();
  }
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentParentCell() const {
  return m_layouts.empty() ? m_state.parentCell : m_layouts.back();
}

GUI::IWidget* CSkinUIElementsHandler::GetCurrentNativeParent() const {
  // The innermost pair decides alone: if its native half is null, the result is null, and no outer
  // widget is searched.
  return m_widgets.empty() ? m_state.nativeParent : m_widgets.back().first;
}

GUI::ILightWidget* CSkinUIElementsHandler::GetCurrentLightParent() const {
  return m_widgets.empty() ? m_state.lightParent : m_widgets.back().second;
}

const Graphics::CFontDescription& CSkinUIElementsHandler::GetCurrentFont() const {
  return m_fonts.empty() ? m_state.font : m_fonts.back();
}

uint32_t CSkinUIElementsHandler::GetCurrentTextColor() const {
  return m_colors.empty() ? m_state.textColor : m_colors.back();
}

void CSkinUIElementsHandler::ApplyFontAttributes(Graphics::IFontDescription& font,
                                                 const Attributes& attributes) {
  ApplySkinFontAttributes(font, attributes);
}

void CSkinUIElementsHandler::BeginElement(const Attributes& attributes) {
  // Starts from a copy of the inherited font, so attributes the element leaves out keep the
  // parent's values and the parent's own entry stays unchanged. Font and colour are pushed even
  // when the element sets neither, since the close pops both without asking.
  m_fonts.push_back(GetCurrentFont());
  ApplyFontAttributes(m_fonts.back(), attributes);
  uint32_t color = GetCurrentTextColor();
  if (const char* text = attributes.GetValue("text_color")) {
    // The colour is packed with red in the lowest byte. The bytes are seeded with the inherited
    // colour, so a component that the parser leaves unwritten keeps its old value.
    unsigned char rgb[3] = {static_cast<unsigned char>(color & 0xFF),
                            static_cast<unsigned char>((color >> 8) & 0xFF),
                            static_cast<unsigned char>((color >> 16) & 0xFF)};
    ParseHexColor(text, rgb);
    // Red 255, green 128 and blue 0 give 0x000080FF; the top byte becomes zero.
    color = uint32_t{rgb[0]} | (uint32_t{rgb[1]} << 8) | (uint32_t{rgb[2]} << 16);
  }
  m_colors.push_back(color);
}

void CSkinUIElementsHandler::EndElement() {
  // Each stack is checked separately, so a surplus close cannot underflow one. BeginElement pushes
  // only font and colour, so an open that ends here must push its layout itself, or this pops the
  // layout of an enclosing element.
  if (!m_fonts.empty()) m_fonts.pop_back();
  if (!m_colors.empty()) m_colors.pop_back();
  if (!m_layouts.empty()) m_layouts.pop_back();
}

void CSkinUIElementsHandler::PopWidget() {
  if (m_widgets.empty()) {
    // With no widget open, the reference returns to the one the handler was started with.
    m_referencePair = m_state.referencePair;
    return;
  }
  // The widget being closed becomes the reference for whatever is opened next at the outer level.
  m_referencePair = m_widgets.back();
  m_widgets.pop_back();
}

bool CSkinUIElementsHandler::ApplyNativeWidgetAttributes(GUI::IWidget& widget, const Attributes& attributes) {
  if (std::unique_ptr<GUI::CCursor> cursor{ReadCursor(attributes)}) widget.SetCursor(cursor.get());
  // Just the exact text "false" hides the widget; any other value shows it, and without the
  // attribute its visibility is left alone.
  if (const char* visible = attributes.GetValue("visible")) widget.Show(std::string(visible) != "false");
  if (const char* autoFocus = attributes.GetValue("auto_focus"))
    widget.SetAutoFocus(std::string(autoFocus) != "false");
  // Type 2 applies when the attribute is missing or has an unknown value.
  int type = 2;
  if (AttributeEquals(attributes, "offscreen_type", "card"))
    type = 1;
  else if (AttributeEquals(attributes, "offscreen_type", "none"))
    type = 0;
  widget.SetBuffered(type);
  // These two switches can only turn buffering off, and they come after offscreen_type to override
  // it: "card" with buffered="false" ends at 0, while "card" with buffered="true" stays at 1. Any
  // value other than "true" counts as off.
  for (const char* name : {"anti_flicker", "buffered"}) {
    const char* value = attributes.GetValue(name);
    if (value && std::string(value) != "true") widget.SetBuffered(0);
  }
  // The toolkit's high-priority redraw: a repaint posted with every
  // invalidation. Set both ways, since the skin window outlives its skins.
  widget.SetImmediateUpdate(m_skin.GetRefreshPriority() > 1);
  m_modelBuilder.ReadEnabledControl(static_cast<Core::IEnable*>(&widget), attributes, nullptr);
  float opacity = 1.f;
  // Must come before the objects are exposed, because the opacity row takes the widget's opacity
  // at that moment into its description.
  if (ReadSkinOpacity(attributes.GetValue("opacity"), opacity)) widget.SetOpacity(opacity);
  return ExposeWidgetObjects(widget, attributes);
}

bool CSkinUIElementsHandler::ExposeWidgetObjects(GUI::IWidgetBase& widget, const Attributes& attributes) {
  const char* id = attributes.GetValue("id");
  ISkinModelExposure* exposure = m_modelBuilder.GetExposure();
  ISkinModel* model = m_modelBuilder.GetModel();
  // A widget without an id, or a build without exposure or model, has nothing to publish, which is
  // not a failure.
  if (!id || !*id || !exposure || !model) return true;
  using DataModel::Objects::CParamInfo;
  bool result = true;
  // For the id "knob1" the three rows are named "knob1.mouse_over", "knob1.focus" and
  // "knob1.opacity".
  const std::string over = std::string(id) + ".mouse_over";
  // Zero flags mean that the skin does not use this name, so no row is created for it.
  if (const int flags = exposure->GetParamExposure(over.c_str())) {
    // Built with a getter and a change event but no setter: the skin can read this state and not
    // write it, unlike the focus and opacity rows.
    DataModel::IConstCaptureParamWrapper* row = DataModel::CreateConstCaptureValueWrapper(
        &widget, CParamInfo(over.c_str(), 0.f, DataModel::Objects::kParamTypeBoolean, 1.f, 0.f),
        &GUI::IWidgetBase::IsMouseOver, &widget.GetMouseOverChangedEvent());
    // A refused row stays with the model, off its disconnect list: cut it
    // from the widget now.
    if (!model->AddDisconnectableConstParam(over.c_str(), row, flags, 1)) {
      row->Disconnect();
      // A refusal here ends the method before focus and opacity are tried; a refusal of either of
      // those is only remembered in the result.
      return false;
    }
  }
  const std::string focus = std::string(id) + ".focus";
  if (const int flags = exposure->GetParamExposure(focus.c_str())) {
    DataModel::ICaptureParamWrapper* row = DataModel::CreateCaptureValueWrapper(
        &widget, CParamInfo(focus.c_str(), 0.f, DataModel::Objects::kParamTypeBoolean, 1.f, 0.f),
        &GUI::IObject::HasFocus, &GUI::IObject::SetFocus, nullptr, nullptr, &widget.GetFocusChangedEvent());
    if (!model->AddDisconnectableParam(focus.c_str(), row, flags, 1)) {
      row->Disconnect();
      result = false;
    }
  }
  const std::string opacity = std::string(id) + ".opacity";
  if (const int flags = exposure->GetParamExposure(opacity.c_str())) {
    DataModel::ICaptureParamWrapper* row = DataModel::CreateCaptureValueWrapper(
        &widget,
        CParamInfo(opacity.c_str(), 0.f, DataModel::Objects::kParamTypeFloat, 1.f, widget.GetOpacity()),
        &GUI::IObject::GetOpacity, &GUI::IObject::SetOpacity, nullptr, nullptr,
        &widget.GetOpacityChangedEvent());
    if (!model->AddDisconnectableParam(opacity.c_str(), row, flags, 1)) {
      row->Disconnect();
      result = false;
    }
  }
  return result;
}

GUI::CCursor* CSkinUIElementsHandler::ReadCursor(const Attributes& attributes) {
  static const char* const kSystemCursors[] = {"normal", "hand",    "cross",  "wait",         "up",
                                               "size",   "size_h",  "size_v", "size_up_left", "size_up_right",
                                               "no",     "working", "Ibeam",  "open_hand"};
  // The caller owns the returned cursor. Null means that no cursor was given or none could be
  // made, and the widget then keeps the one it has.
  std::unique_ptr<char[]> path(m_parser.GetFileAttribute(attributes, "cursor"));
  if (!path || !path[0]) return nullptr;
  const std::string text(path.get());
  // Looked for anywhere in the text and not just at its start, so a directory in front of it does
  // no harm: "skins/system::hand" yields "hand", the 8 being the length of the prefix.
  const std::string::size_type system = text.find("system::");
  if (system != std::string::npos) {
    const std::string name = text.substr(system + 8);
    // The position in the table is the code handed to the toolkit, "hand" being 1 and "Ibeam" 12,
    // so the names must not be reordered.
    for (int code = 0; code < static_cast<int>(sizeof(kSystemCursors) / sizeof(kSystemCursors[0])); ++code)
      if (name == kSystemCursors[code]) return GUI::CCursor::CreateByName(code);
    // Logged at level 1, a warning: a bad cursor does not fail the element, and for a collection
    // item it does not bring up the error report by itself.
    if (m_pLog)
      m_pLog->Log(1, ("'" + name + "': unknown system cursor. Using default cursor instead.").c_str(), 0);
    return nullptr;
  }
  GUI::CCursor* cursor = GUI::CCursor::CreateFromFile(path.get());
  if (!cursor && m_pLog)
    m_pLog->Log(1, ("'" + text + "': could not load cursor. Using default cursor instead.").c_str(), 0);
  return cursor;
}

CSkinUIElementsHandler::SImageRead CSkinUIElementsHandler::ReadImage(const Attributes& attributes,
                                                                     const char* const* parts, int count) {
  static const char* const kMaskSuffix[] = {"_mask"};
  static const char* const kMouseSuffixes[] = {"_mouse", "_mask"};
  SImageRead read;
  std::unique_ptr<char[]> path(m_parser.FindStateFile(attributes, parts, count));
  std::unique_ptr<char[]> mask(m_parser.FindStateFileWithSuffixes(attributes, parts, count, kMaskSuffix, 1));
  read.hasMask = m_parser.FileExists(mask.get());
  // Without a manager of its own the handler uses the process-wide one.
  GUI::CResourcesManager& resources = m_pResources ? *m_pResources : GUI::CResourcesManager::GetInstance();
  // The mask is passed on only when its file exists, so a picture without one is loaded unmasked.
  // The image is requested only when a file was found for the given state parts.
  if (path)
    read.image = resources.GetGraphicResources().GetImage(path.get(), read.hasMask ? mask.get() : nullptr);
  std::unique_ptr<char[]> mouse(
      m_parser.FindStateFileWithSuffixes(attributes, parts, count, kMouseSuffixes, 2));
  // The hit bitmap is looked up independently of the picture, so one can be present without the
  // other.
  if (mouse) read.mouseMask = resources.GetGraphicResources().GetHitBitmap(mouse.get());
  return read;
}

bool CSkinUIElementsHandler::CloseWidget() {
  PopWidget();
  return CloseElement();
}

bool CSkinUIElementsHandler::CloseElement() {
  EndElement();
  return true;
}

bool CSkinUIElementsHandler::CloseTable() {
  // Pops the table in addition to the layout level, which CloseElement removes together with font
  // and colour.
  if (!m_tables.empty()) m_tables.pop_back();
  return CloseElement();
}

bool CSkinUIElementsHandler::CloseTableRow() {
  // EndElement must not be used here: a row has no layout entry of its own, and the extra pop
  // would remove that of the table around it.
  if (!m_fonts.empty()) m_fonts.pop_back();
  if (!m_colors.empty()) m_colors.pop_back();
  return true;
}

bool CSkinUIElementsHandler::CloseViewer3D() {
  // A viewer is a 3D container and a widget at once, so both levels have to be left.
  Pop3DViewer();
  return CloseWidget();
}

bool CSkinUIElementsHandler::CloseObject3D() {
  // An object inside a viewer leaves only the 3D level. Its open must therefore put no font,
  // colour, layout or widget on the stacks, since nothing here would take them off.
  Pop3DViewer();
  return true;
}

}  // namespace Vexa::SkinEngine
