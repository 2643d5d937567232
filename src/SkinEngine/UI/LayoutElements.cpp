/*
 * Turns the layout elements of a skin into layout cells and places widgets inside them. An open
 * call reads the element's attributes into a new cell, exposes model rows named after its id, and
 * hands the cell to AttachCell, which hangs it under the current parent and pushes it on m_layouts
 * for nested elements to find. Widgets take the same route through BuildWidgetCell and
 * FinishWidgetCell, and are then queued for opening or added to a light parent. A false or null
 * result reports a refusal; it does not undo cells already attached or stacks already pushed.
 */
#include <cstring>
#include <memory>
#include <string>

#include "Core/IDisconnect.h"
#include "DataModel/Wrappers/LayoutWrappers.h"
#include "GUI/CCursor.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CLightWidgetLayoutCell.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/ILightWidget.h"
#include "GUI/IWidget.h"
#include "Layout/CGroupLayoutCell.h"
#include "Layout/CLayoutOptions.h"
#include "Layout/CTableLayoutCell.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/SkinSectionTables.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::SkinEngine {

namespace {

using DataModel::ICaptureParamWrapper;

// The outcome of one exposed row: not used (nothing made), added, refused.
enum class EExposed { kUnused, kAdded, kRefused };

// Makes the row named id + suffix when the skin uses the name and adds it to
// the model (owned). A refused row stays with the model, off its disconnect
// list: it is cut from its target at once.
template <class F>
EExposed ExposeRow(CSkinModelFactory& builder, const char* id, const char* suffix, F make) {
  // Without an exposure or a model nothing can ask for a row, so this counts as unused and not as
  // a failure.
  ISkinModelExposure* exposure = builder.GetExposure();
  ISkinModel* model = builder.GetModel();
  if (!exposure || !model) return EExposed::kUnused;
  const std::string name = std::string(id) + suffix;
  // Zero flags mean the skin does not use the name. The maker is then not called, so there is no
  // row to free.
  const int flags = exposure->GetParamExposure(name.c_str());
  if (!flags) return EExposed::kUnused;
  ICaptureParamWrapper* row = make(name.c_str());
  if (!row) return EExposed::kRefused;
  if (!model->AddDisconnectableParam(name.c_str(), row, flags, 1)) {
    row->Disconnect();
    return EExposed::kRefused;
  }
  return EExposed::kAdded;
}

// A missing id and an empty one count the same; otherwise an empty id would expose rows with bare
// names such as ".h_margin".
const char* NonEmptyId(const Containers::IConstNamedAttributes& attributes) {
  const char* id = attributes.GetValue("id");
  return id && *id ? id : nullptr;
}

// "25%": the fraction 0.25; false for anything else (plain pixels included).
bool ReadRelativeSize(const char* text, float& fraction) {
  if (!text || !*text) return false;
  // The sign must be the last character, so "25% " with a trailing blank is not a relative size.
  const int percent = FindLastPercentSign(text);
  if (percent < 0 || text[percent + 1] != '\0') return false;
  double value = 0.;
  // "%" alone passes the sign test above; the number parse is what turns such text down. On
  // failure the caller's fraction stays untouched, and OpenTableRow relies on that.
  if (ParseDoublePrefix(text, value) <= 0) return false;
  // The value is not clamped: "150%" gives 1.5.
  fraction = static_cast<float>(value * 0.01);
  return true;
}

// Only the two edge names are recognized. Other text, "center" included, gives the caller's
// fallback: the centre for internal alignment, the current option for placement.
Layout::EHAlign ReadHAlign(const Containers::IConstNamedAttributes& attributes, const char* name,
                           Layout::EHAlign otherwise) {
  if (AttributeEquals(attributes, name, "left")) return Core::Align::eLeft;
  if (AttributeEquals(attributes, name, "right")) return Core::Align::eRight;
  return otherwise;
}

Layout::EVAlign ReadVAlign(const Containers::IConstNamedAttributes& attributes, const char* name,
                           Layout::EVAlign otherwise) {
  if (AttributeEquals(attributes, name, "top")) return Core::Align::eTop;
  if (AttributeEquals(attributes, name, "bottom")) return Core::Align::eBottom;
  return otherwise;
}

// "row" 0, "layer_stack" 2, anything else vertical.
Layout::ELayoutType ReadLayoutType(const Containers::IConstNamedAttributes& attributes) {
  if (AttributeEquals(attributes, "layout_type", "row")) return Layout::eHorizontal;
  if (AttributeEquals(attributes, "layout_type", "layer_stack")) return Layout::eLayerStack;
  return Layout::eVertical;
}

// Values in the order in which the cell constructors take them: both margins, then the gap between
// children.
struct SMargins {
  int h;
  int v;
  int spacing;
};

// "margin" is the fallback for both directions, but not for the spacing: margin 4 with h_margin 10
// gives h 10, v 4 and spacing 0.
SMargins ReadMargins(const Containers::IConstNamedAttributes& attributes) {
  const int margin = ReadIntAttribute(attributes, "margin", 0);
  return SMargins{ReadIntAttribute(attributes, "h_margin", margin),
                  ReadIntAttribute(attributes, "v_margin", margin),
                  ReadIntAttribute(attributes, "spacing", 0)};
}

// Fit flags on; a given "width" ("height") clears its flag; the fixed size
// keeps -1 for a dimension not given.
void ApplyGivenSize(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes) {
  cell.SetHFit(true);
  cell.SetVFit(true);
  // Width 120 without a height ends as horizontal fit off, vertical fit on and a fixed size of
  // (120, -1). An explicit -1 reads the same as a missing attribute.
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  if (width != -1) cell.SetHFit(false);
  if (height != -1) cell.SetVFit(false);
  cell.SetFixedSize(Core::C2DSize(width, height));
}

// A row a collection item added to its parent skin's table: taken out of the
// table when the item's skin is cleared, which happens once (the skin's
// destruction clears it too).
class CTableRowRemover : public Core::IDisconnect {
 public:
  explicit CTableRowRemover(Layout::ITableLayoutRow& row) : m_row(row) {}
  void Disconnect() override {
    m_row.Remove();
    // The remover frees itself, so it must be created with new and must not be touched after this
    // call. The row is held by reference and has to exist until then.
    delete this;
  }

 private:
  Layout::ITableLayoutRow& m_row;
};

}  // namespace

// The innermost table opened by this handler wins; otherwise the table handed in through m_state,
// which lets a collection item add rows to its parent skin's table. Null when there is neither.
Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const {
  return m_tables.empty() ? m_state.table : m_tables.back();
}

// Same rule as GetCurrentTable: own stack first, then the container from m_state.
void* CSkinUIElementsHandler::GetCurrent3DContainer() const {
  return m_containers3D.empty() ? m_state.container3D : m_containers3D.back();
}

// Popping an empty stack does nothing, and the container in m_state is out of its reach.
void CSkinUIElementsHandler::Pop3DViewer() {
  if (!m_containers3D.empty()) m_containers3D.pop_back();
}

bool CSkinUIElementsHandler::OpenColumn(const Attributes& attributes) {
  return OpenGroupCell(attributes, Layout::eVertical);
}

bool CSkinUIElementsHandler::OpenRow(const Attributes& attributes) {
  return OpenGroupCell(attributes, Layout::eHorizontal);
}

// The direction comes from "layout_type" here, while OpenColumn, OpenRow and OpenLayerStack fix it
// and ignore that attribute. With an id, the exposed ".layout_type" row exists for all four.
bool CSkinUIElementsHandler::OpenCell(const Attributes& attributes) {
  return OpenGroupCell(attributes, ReadLayoutType(attributes));
}

bool CSkinUIElementsHandler::OpenLayerStack(const Attributes& attributes) {
  return OpenGroupCell(attributes, Layout::eLayerStack);
}

// Shared body of the four group elements. The cell is attached and pushed even when exposing its
// rows was refused, so the layout stack stays in step with the open elements.
bool CSkinUIElementsHandler::OpenGroupCell(const Attributes& attributes, Layout::ELayoutType type) {
  BeginElement(attributes);
  const SMargins margins = ReadMargins(attributes);
  auto* cell = new Layout::CGroupLayoutCell(ReadIntAttribute(attributes, "width", 0),
                                            ReadIntAttribute(attributes, "height", 0), margins.h, margins.v,
                                            margins.spacing, type);
  // The cell is passed twice: as the general interface, and as the group cell that also gets the
  // layout type and spacing rows.
  const bool group = ApplyGroupAttributes(*cell, cell, attributes);
  ApplyGivenSize(*cell, attributes);
  // Kept in a local so that the attach runs whatever the result above; joining the two calls with
  // && would skip it after a refusal.
  const bool attached = AttachCell(cell, attributes);
  return group && attached;
}

bool CSkinUIElementsHandler::OpenTable(const Attributes& attributes) {
  BeginElement(attributes);
  const SMargins margins = ReadMargins(attributes);
  // h_spacing and v_spacing each fall back to "spacing": spacing 6 with v_spacing 2 gives 6 across
  // and 2 down.
  auto* table = new Layout::CTableLayoutCell(margins.h, margins.v,
                                             ReadIntAttribute(attributes, "h_spacing", margins.spacing),
                                             ReadIntAttribute(attributes, "v_spacing", margins.spacing));
  // Pushed before anything can fail, so rows nested in this element find the table through
  // GetCurrentTable.
  m_tables.push_back(table);
  // A refused exposure fails the open like any element's (the table stays).
  const bool group = ApplyGroupAttributes(*table, nullptr, attributes);
  ApplyGivenSize(*table, attributes);
  const bool attached = AttachCell(table, attributes);
  return group && attached;
}

bool CSkinUIElementsHandler::OpenTableRow(const Attributes& attributes) {
  // Pushes font and colour, which the row's close pops, also on failure.
  BeginElement(attributes);
  Layout::CTableLayoutCell* table = GetCurrentTable();
  if (!table) {
    if (m_pLog) m_pLog->Log(0, "Cannot TABLE_ROW element outside a TABLE element.", 0);
    return false;
  }
  float relative = -1.f;
  int height = -1;
  const char* text = attributes.GetValue("height");
  // "25%" gives relative 0.25 and height -1; "40" gives relative -1 and height 40. Without a
  // leading number both stay -1.
  if (!ReadRelativeSize(text, relative)) {
    int value = 0;
    if (ParseIntPrefix(text, value) > 0) height = value;
  }
  Layout::ITableLayoutRow* row = table->AddRow(relative, height);
  // Only rows added to the table from m_state get a remover, because that table belongs to another
  // skin and stays when this one is cleared. Rows of tables opened here need none.
  if (row && m_tables.empty() && table == m_state.table) m_skin.AddDisconnect(new CTableRowRemover(*row));
  return true;
}

// Alignment and display apply to any cell; the rows need an id. A non-null group is the same cell
// seen as a group cell and adds the two rows that only it supports; tables pass null. A row the
// skin does not use counts as success.
bool CSkinUIElementsHandler::ApplyGroupAttributes(Layout::IGroupLayoutCell& cell,
                                                  Layout::CGroupLayoutCell* group,
                                                  const Attributes& attributes) {
  using namespace DataModel;
  cell.SetInternalAlign(ReadHAlign(attributes, "internal_h_align", Core::Align::eHCenter),
                        ReadVAlign(attributes, "internal_v_align", Core::Align::eVCenter));
  cell.SetDisplayed(!AttributeEquals(attributes, "display", "false"));
  const char* id = NonEmptyId(attributes);
  if (!id) return true;
  // The limits go to the margin rows and do not clamp the margins read from the attributes. With
  // id "box" and min_h_margin 0, the row "box.h_margin" is made with the limits 0 and 100.
  const int minH = ReadIntAttribute(attributes, "min_h_margin", -100);
  const int maxH = ReadIntAttribute(attributes, "max_h_margin", 100);
  const int minV = ReadIntAttribute(attributes, "min_v_margin", -100);
  const int maxV = ReadIntAttribute(attributes, "max_v_margin", 100);
  // Stops at the first refusal; later rows are not made.
  bool ok = ExposeRow(m_modelBuilder, id, ".h_margin", [&](const char*) {
              // ExposeRow calls the maker before it returns, so the locals captured by reference
              // are still alive.
              return CreateHMarginWrapper(&cell, minH, maxH);
            }) != EExposed::kRefused;
  ok = ok && ExposeRow(m_modelBuilder, id, ".v_margin", [&](const char*) {
               return CreateVMarginWrapper(&cell, minV, maxV);
             }) != EExposed::kRefused;
  ok = ok && ExposeRow(m_modelBuilder, id, ".internal_h_align",
                       [&](const char*) { return CreateInternalHAlignWrapper(&cell); }) != EExposed::kRefused;
  ok = ok && ExposeRow(m_modelBuilder, id, ".internal_v_align",
                       [&](const char*) { return CreateInternalVAlignWrapper(&cell); }) != EExposed::kRefused;
  ok = ok && ExposeRow(m_modelBuilder, id, ".display",
                       [&](const char*) { return CreateDisplayWrapper(&cell); }) != EExposed::kRefused;
  // Leaves with the outcome so far: a refusal stops here, and a cell without a group view is done.
  if (!ok || !group) return ok;
  const int minSpacing = ReadIntAttribute(attributes, "min_spacing", -100);
  const int maxSpacing = ReadIntAttribute(attributes, "max_spacing", 100);
  ok = ExposeRow(m_modelBuilder, id, ".layout_type",
                 [&](const char*) { return CreateLayoutTypeWrapper(group); }) != EExposed::kRefused;
  ok = ok && ExposeRow(m_modelBuilder, id, ".spacing", [&](const char*) {
               return CreateSpacingWrapper(group, minSpacing, maxSpacing);
             }) != EExposed::kRefused;
  return ok;
}

// Works on the options the parent keeps for this child, not on the cell itself. The rows
// ".h_align" and ".v_align" place the cell within its parent, while the "internal" ones of
// ApplyGroupAttributes align its content.
bool CSkinUIElementsHandler::ApplyPlacementAttributes(Layout::ILayoutOptions& options,
                                                      const Attributes& attributes) {
  using namespace DataModel;
  // The current values serve as fallbacks, so a missing attribute changes nothing.
  options.SetHAlign(ReadHAlign(attributes, "h_align", options.GetHAlign()));
  options.SetVAlign(ReadVAlign(attributes, "v_align", options.GetVAlign()));
  // Presence is tested first because 0 is a valid position and could not stand for "not given".
  if (attributes.GetValue("h_position")) options.SetHPosition(ReadIntAttribute(attributes, "h_position", 0));
  if (attributes.GetValue("v_position")) options.SetVPosition(ReadIntAttribute(attributes, "v_position", 0));
  float fraction = 0.f;
  // Only percentages count here: width "50%" sets 0.5. Plain pixel sizes go through SetFixedSize
  // on the cell.
  if (ReadRelativeSize(attributes.GetValue("width"), fraction)) options.SetWidth(fraction);
  if (ReadRelativeSize(attributes.GetValue("height"), fraction)) options.SetHeight(fraction);
  // Unlike the other options, flex is written on each call and becomes 0 when the attribute is
  // missing.
  options.SetFlex(ParseFloatOrDefault(attributes.GetValue("flex"), 0.f));
  const char* id = NonEmptyId(attributes);
  if (!id) return true;
  bool ok = ExposeRow(m_modelBuilder, id, ".h_align",
                      [&](const char*) { return CreateHAlignWrapper(&options); }) != EExposed::kRefused;
  ok = ok && ExposeRow(m_modelBuilder, id, ".v_align",
                       [&](const char*) { return CreateVAlignWrapper(&options); }) != EExposed::kRefused;
  ok = ok && ExposeRow(m_modelBuilder, id, ".flex",
                       [&](const char*) { return CreateFlexWrapper(&options); }) != EExposed::kRefused;
  return ok;
}

// Gives the cell an owner or a parent and makes it the current one. It is pushed even when the
// parent refuses it or a placement row fails; only a null cell leaves the stack as it was.
bool CSkinUIElementsHandler::AttachCell(Layout::IGroupLayoutCell* cell, const Attributes& attributes) {
  if (!cell) return false;
  bool result = true;
  if (Layout::IGroupLayoutCell* parent = GetCurrentParentCell()) {
    Layout::ILayoutOptions* options = parent->AddChild(cell, Layout::CLayoutOptions(), true);
    if (options)
      result = ApplyPlacementAttributes(*options, attributes);
    else
      result = false;
    // The top-level content of a collection item: its skin hands the cell
    // back when it is cleared.
    if (m_layouts.empty()) m_skin.AddOwnedObject(cell);
  } else {
    // Nothing to attach to: the skin keeps the cell, so it is not lost.
    m_skin.AddOwnedObject(cell);
  }
  // Must come last: the test for an empty m_layouts above has to see the stack without this cell
  // to recognize top-level content.
  m_layouts.push_back(cell);
  return result;
}

// Common end for both widget cell types. Null only reports a refusal: the cell has been through
// AttachCell by then and must not be deleted by the caller.
template <class TCell>
TCell* CSkinUIElementsHandler::FinishWidgetCell(TCell* cell, const Attributes& attributes,
                                                const Core::C2DSize& size, bool hFit, bool vFit,
                                                bool sizeApplies) {
  cell->SetHFit(hFit);
  cell->SetVFit(vFit);
  // A fixed size matters only if at least one direction does not fit its content; callers can also
  // suppress it with sizeApplies.
  if ((!hFit || !vFit) && sizeApplies) cell->SetFixedSize(size);
  const bool group = ApplyGroupAttributes(*cell, cell, attributes);
  const bool attached = AttachCell(cell, attributes);
  const char* id = NonEmptyId(attributes);
  if (!id) return cell;
  if (!group || !attached) return nullptr;
  const EExposed visible = ExposeRow(m_modelBuilder, id, ".visible", [&](const char* name) {
    // This maker needs the full row name, which is why ExposeRow passes it to each maker.
    return DataModel::CreateWidgetVisibleWrapper(cell, name);
  });
  return visible == EExposed::kRefused ? nullptr : cell;
}

// Size and fit flags come from the caller, which knows the widget's natural size, and not from
// ApplyGivenSize as for plain cells. The overload below does the same for light widgets.
GUI::CWidgetLayoutCell* CSkinUIElementsHandler::BuildWidgetCell(const Attributes& attributes,
                                                                GUI::IWidget& widget,
                                                                const Core::C2DSize& size, bool hFit,
                                                                bool vFit, bool sizeApplies) {
  const SMargins margins = ReadMargins(attributes);
  auto* cell =
      new GUI::CWidgetLayoutCell(widget, margins.h, margins.v, margins.spacing, ReadLayoutType(attributes));
  return FinishWidgetCell(cell, attributes, size, hFit, vFit, sizeApplies);
}

GUI::CLightWidgetLayoutCell* CSkinUIElementsHandler::BuildWidgetCell(const Attributes& attributes,
                                                                     GUI::ILightWidget& widget,
                                                                     const Core::C2DSize& size, bool hFit,
                                                                     bool vFit, bool sizeApplies) {
  const SMargins margins = ReadMargins(attributes);
  auto* cell = new GUI::CLightWidgetLayoutCell(widget, margins.h, margins.v, margins.spacing,
                                               ReadLayoutType(attributes));
  return FinishWidgetCell(cell, attributes, size, hFit, vFit, sizeApplies);
}

bool CSkinUIElementsHandler::ApplyLightWidgetAttributes(GUI::ILightWidget& widget,
                                                        const Attributes& attributes) {
  // The unique_ptr frees the cursor as soon as this statement ends. Without a cursor the widget
  // keeps the one it has.
  if (std::unique_ptr<GUI::CCursor> cursor{ReadCursor(attributes)}) widget.SetCursor(cursor.get());
  // Without the attribute the widget's state is left alone; with it, any value other than "false"
  // shows the widget.
  if (const char* visible = attributes.GetValue("visible")) widget.Show(std::strcmp(visible, "false") != 0);
  if (const char* autoFocus = attributes.GetValue("auto_focus"))
    widget.SetAutoFocus(std::strcmp(autoFocus, "false") != 0);
  m_modelBuilder.ReadEnabledControl(static_cast<Core::IEnable*>(&widget), attributes, nullptr);
  float opacity = 1.f;
  if (ReadSkinOpacity(attributes.GetValue("opacity"), opacity)) widget.SetOpacity(opacity);
  // "buffered" hides "anti_flicker" whenever it is present: buffered "false" with anti_flicker
  // "true" does not turn buffering on.
  const char* buffered = attributes.GetValue("buffered");
  if (!buffered) buffered = attributes.GetValue("anti_flicker");
  if (buffered && std::strcmp(buffered, "true") == 0) widget.SetBuffered(true);
  return ExposeWidgetObjects(widget, attributes);
}

// Places a light widget directly in a light parent when light mode allows it and the element does
// not ask for a system widget; otherwise wraps it in an adapter that acts as a native widget. Both
// paths build the cell and push the widget even after a refusal.
bool CSkinUIElementsHandler::PlaceLightWidget(const Attributes& attributes, GUI::ILightWidget* widget,
                                              bool mouseSensitiveDefault, const Core::C2DSize& size,
                                              bool hFit, bool vFit, bool sizeApplies) {
  if (!widget) return false;
  bool result = false;
  GUI::ILightWidget* lightParent = GetCurrentLightParent();
  if (lightParent && m_state.lightMode && !AttributeEquals(attributes, "system_widget", "true")) {
    // Attributes and cell come first, so the widget is already configured when it joins its
    // parent.
    const bool applied = ApplyLightWidgetAttributes(*widget, attributes);
    const bool cellBuilt = BuildWidgetCell(attributes, *widget, size, hFit, vFit, sizeApplies) != nullptr;
    lightParent->AddChild(*widget, true);
    m_skin.AddDeletableInterface(widget);
    PushWidget(nullptr, widget);
    result = applied && cellBuilt;
  } else {
    auto* adapter = new GUI::CLightWidgetAdapter(*widget, true);
    m_skin.AddDeletable(adapter);
    const bool applied = ApplyNativeWidgetAttributes(*adapter, attributes);
    const bool cellBuilt = BuildWidgetCell(attributes, *adapter, size, hFit, vFit, sizeApplies) != nullptr;
    // Queued before the push, because queuing looks up the current parent, which must not be the
    // adapter itself.
    QueueWidgetOpen(*adapter);
    PushWidget(adapter, adapter->GetLightWidget());
    result = applied && cellBuilt;
  }
  // Only the value opposite to the default changes it: "false" when the default is on, "true" when
  // it is off. Other text keeps the default.
  const bool sensitive = mouseSensitiveDefault ? !AttributeEquals(attributes, "mouse_sensitive", "false")
                                               : AttributeEquals(attributes, "mouse_sensitive", "true");
  widget->SetMouseSensitive(sensitive);
  return result;
}

// Builds the cell, queues the opening and gives the widget to the skin for deletion. Widget
// attributes are not applied here, unlike in PlaceLightWidget. The push comes after the queuing so
// that the parent is still the current one.
bool CSkinUIElementsHandler::PlaceNativeWidget(const Attributes& attributes, GUI::IChildCreate& create,
                                               GUI::IWidget& widget, const Core::C2DSize& size, bool hFit,
                                               bool vFit) {
  const bool cellBuilt = BuildWidgetCell(attributes, widget, size, hFit, vFit, true) != nullptr;
  QueueWidgetOpen(create, widget);
  m_skin.AddDeletable(&create);
  PushWidget(&widget, nullptr);
  return cellBuilt;
}

}  // namespace Vexa::SkinEngine
