/*
 * Builds a scrollable table whose controls edit MIDI controller settings in place, and takes it
 * apart when the native window goes. OnCreate runs Build, which wraps the accessors of each
 * setting as capture parameters, binds controls to them and places the cells in a grid. Links
 * carry the behaviour between controls: the master row writes down a column, "Learn" routes the
 * last message into a row, and the use-global flag disables controls. These objects point at one
 * another without owning, so SOwned holds them and Release undoes them in dependency order, also
 * before a rebuild.
 */
#include "Audio/Plugin/Editor/CMIDICCSettingsPane.h"

#include <string>

#include "DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamLink.h"
#include "DataModel/Objects/CMultipleCaptureParamLink.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "GUI/CCursor.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CLightWidgetLayoutCell.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "GUI/SystemCursors.h"
#include "Graphics/CTextFormat.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/SystemColor.h"
#include "Layout/CGroupLayoutCell.h"
#include "Layout/CLayoutOptions.h"
#include "Layout/CTableLayoutCell.h"

namespace Vexa::Audio::Plugin {

namespace {

using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::ICaptureParam;
using DataModel::Objects::IConstCaptureParam;
using DataModel::Objects::IConstParamInfo;

// In the order of the curve codes (EParamValueCurve).
const char* const kCurveNames[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                   "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
const int kCurveCount = static_cast<int>(sizeof(kCurveNames) / sizeof(kCurveNames[0]));
// Position of "Linear" in kCurveNames counted from 0: the six "Fast" names take 0 to 5. It is the
// default curve code, so a name inserted before it would shift both this index and the codes
// already held in settings.
const int kLinearCurve = 6;

// The CParamInfo constructor wants the type between minimum and maximum; here it comes first, so
// calls read type, minimum, maximum, default.
CParamInfo MakeInfo(DataModel::Objects::EParamType type, float minimum, float maximum, float defaultValue) {
  CParamInfo info(nullptr, minimum, type, maximum, defaultValue);
  return info;
}

// Mux function of the learn group. It ignores the source values and yields 0, so what that link
// writes to a "Learn" parameter is the released state, whichever button triggered it.
float MuxZero(CMultipleCaptureParamLink::ValueIterator&) { return 0.f; }

Layout::CLayoutOptions Aligned(Core::Align::EHAlign h, Core::Align::EVAlign v) {
  Layout::CLayoutOptions options;
  options.SetHAlign(h);
  options.SetVAlign(v);
  return options;
}

// A zero-sized placeholder that takes up one table column, so that later cells of the row stay
// under their headers.
Layout::CGroupLayoutCell* EmptyCell() {
  return new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eHorizontal);
}

}  // namespace

// Everything one build of the table made. Links go first at release (they
// leave their sources' events), then the cells and controls (which leave the
// wrappers' and parameters' events), then the wrappers and parameters.
struct CMIDICCSettingsPane::SOwned {
  // The fonts are passed by reference to labels, lists and text drawers, so Release frees them
  // after those.
  std::unique_ptr<Graphics::CFont> headerFont;
  std::unique_ptr<Graphics::CFont> normalFont;
  std::unique_ptr<Graphics::CFont> masterFont;
  std::unique_ptr<Layout::CGroupLayoutCell> outer;
  std::vector<std::unique_ptr<GUI::CWidget>> widgets;
  std::vector<std::unique_ptr<GUI::CLightWidget>> lightWidgets;
  std::vector<std::unique_ptr<DataModel::IConstCaptureParamWrapper>> wrappers;
  std::vector<std::unique_ptr<CCaptureParam>> params;
  // Two per row, message channel then controller number. The wrappers that switch them on and off
  // are targets of entries in links, which is why links is emptied first.
  std::vector<std::unique_ptr<CCaptureParamLink>> learnLinks;
  std::vector<std::unique_ptr<CMultipleCaptureParamLink>> links;
  // Borrowed from links, and set just when there is a use-global flag. While it is null, newly
  // made controls are not tied to the flag.
  CMultipleCaptureParamLink* greyOut = nullptr;
};

// The inner events target is fetched with a qualified call to the scrollable pane. An unqualified
// GetEventsTarget would name this class's override, which returns this object, and events would be
// forwarded back to their sender.
CMIDICCSettingsPane::CMIDICCSettingsPane(IMIDICCSettings& settings, const IConstSettingsParams& params,
                                         const IConstMIDICCMessage& lastMessage, DataModel::IBool* useGlobal,
                                         bool output)
    : CWidgetEventsTarget(CScrollablePane::GetEventsTarget()),
      m_settings(settings),
      m_params(params),
      m_lastMessage(lastMessage),
      m_output(output),
      m_pUseGlobal(useGlobal),
      m_pContent(new GUI::CLightWidgetAdapter(
          *new GUI::LightWidgets::CGraphicsLightWidget(
              new Graphics::CColorDrawer(Graphics::SystemColor(COLOR_WINDOW), true)),
          true)),
      m_pOwned(new SOwned) {
  SetHorizontalStep(5);
  SetVerticalStep(20);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane() {
  Release();
  // The base forgets the content in its own destructor, after ours is gone.
  SetContent(nullptr);
}

// The lists are paired by index, so the shorter one sets the limit: 3 settings and 5 parameters
// give 3. Build additionally skips an index where either entry is null.
int CMIDICCSettingsPane::GetRowCount() const {
  const int settings = m_settings.GetCount();
  const int params = m_params.GetCount();
  return settings < params ? settings : params;
}

// The inner target handles the creation first, and if it refuses, no table is built. Build reports
// no result, so a content widget that cannot be created leaves an empty pane and still answers
// true.
bool CMIDICCSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event) {
  if (!CWidgetEventsTarget::OnCreate(event)) return false;
  Build();
  return true;
}

// The table is taken apart before the inner target handles the destruction, so controls and links
// are unbound while the pane is still whole.
void CMIDICCSettingsPane::OnDestroy(const GUI::IEvent& event) {
  Release();
  CWidgetEventsTarget::OnDestroy(event);
}

void CMIDICCSettingsPane::Build() {
  // Starts from an empty SOwned, so a second window does not add its rows to those of the first.
  Release();
  SOwned& owned = *m_pOwned;
  GUI::ILightWidget& root = *m_pContent->GetLightWidget();
  // The native controls below are created inside this widget, so without it there is nothing to
  // build on.
  if (!m_pContent->CreateInWidget(*this)) return;

  // Channel 0 exists on the input page only. This lower bound feeds the row channels, the master
  // channel and the last message's channel alike.
  const float channelMin = m_output ? 1.f : 0.f;
  // Takes ownership but returns the pointer with its original type, so callers can still use a
  // writable wrapper as a link target although the list stores the read-only base. The pointer is
  // valid until Release.
  const auto keepWrapper = [&owned](auto* wrapper) {
    owned.wrappers.emplace_back(wrapper);
    return wrapper;
  };
  // Makes a free-standing parameter for state that no setting holds: the master row's values and
  // the "Learn" buttons. The start value serves as both default and current value.
  const auto keepParam = [&owned](DataModel::Objects::EParamType type, float minimum, float maximum,
                                  float start) {
    auto* param = new CCaptureParam;
    param->GetWritableInfo().SetType(type);
    param->GetWritableInfo().SetMin(minimum);
    param->GetWritableInfo().SetMax(maximum);
    param->GetWritableInfo().SetDefaultValue(start);
    param->SetValue(start);
    owned.params.emplace_back(param);
    return param;
  };
  const auto keepLink = [&owned]() {
    auto* link = new CMultipleCaptureParamLink;
    owned.links.emplace_back(link);
    return link;
  };
  // A link that writes only when one of its sources changes.
  const auto keepModificationLink = [&keepLink]() {
    CMultipleCaptureParamLink* link = keepLink();
    link->SetTriggerOnModification(true);
    link->Enable(true);
    return link;
  };
  const CParamInfo switchInfo = MakeInfo(DataModel::Objects::kParamTypeBoolean, 0.f, 1.f, 0.f);
  // Presents anything that can be enabled as a 0/1 parameter, so that a link can drive it. It
  // serves three kinds of target: controls to grey out, a setting's own enable state and the learn
  // links.
  const auto enableWrapper = [&](Core::IEnable* target) {
    return (keepWrapper(DataModel::CreateCaptureValueWrapper(
        target, switchInfo, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable, nullptr, nullptr)));
  };
  // Every control joins the grey-out link when there is a flag.
  const auto greyed = [&](Core::IEnable& control) {
    if (owned.greyOut) owned.greyOut->AddTarget(enableWrapper(&control));
  };
  // The widget is kept in lightWidgets and the root merely shows it, which is why Release detaches
  // the root's children before deleting them. The returned cell goes into the layout.
  const auto label = [&](const char* text, const Graphics::IFont& font) {
    auto* widget = new GUI::LightWidgets::CTextLightWidget(true);
    owned.lightWidgets.emplace_back(widget);
    widget->GetText().SetValue(text);
    widget->GetTextDrawer().SetFont(font);
    widget->GetTextDrawer().SetTextColor(Graphics::SystemColor(COLOR_WINDOWTEXT));
    root.AddChild(*widget, false);
    return new GUI::CLightWidgetLayoutCell(*widget, 0, 0, 0, Layout::eHorizontal);
  };
  // The control is created in the content at its own size, and is greyed.
  const auto native = [&](GUI::CWidget* widget, int width, int height) -> GUI::CWidget* {
    owned.widgets.emplace_back(widget);
    // A width of 0 leaves the control at its own size, and the height is then ignored too; the
    // plain check boxes use this.
    if (width > 0) widget->SetSize(Core::C2DSize(width, height));
    widget->CreateInWidget(*m_pContent);
    greyed(*widget);
    return widget;
  };
  const auto nativeCell = [](GUI::CWidget& widget) {
    return new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::eHorizontal);
  };
  const auto editBox = [&](ICaptureParam* param) {
    auto* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox(param);
    // "{value}" alone would print the converter's one decimal.
    box->GetTextControl().GetConverter().SetTemplate("{value}");
    // Prints whole numbers, so controller 65 appears as "65" and not "65.0".
    box->GetTextControl().GetConverter().SetFormat("%.0f");
    native(box, 30, 20);
    return box;
  };
  const auto checkBox = [&](ICaptureParam* param) {
    auto* box = new DataModel::GUIWidgets::CGUISysParamCheckBox(param);
    native(box, 0, 0);
    box->Invalidate();
    return box;
  };
  const auto curveList = [&](ICaptureParam* param) {
    auto* list = new DataModel::GUIWidgets::CGUISysParamDropDownList(param);
    native(list, 72, 22);
    list->SetFont(*owned.normalFont);
    // The names go in by curve code, so list positions 0 to 12 match the 0 to 12 range of the
    // bound parameter.
    for (const char* name : kCurveNames) list->AddString(name);
    list->Invalidate();
    return list;
  };

  const Layout::CLayoutOptions center = Aligned(Core::Align::eHCenter, Core::Align::eVCenter);
  const Layout::CLayoutOptions header = Aligned(Core::Align::eHCenter, Core::Align::eTop);
  const Layout::CLayoutOptions name = Aligned(Core::Align::eLeft, Core::Align::eVCenter);
  const Layout::CLayoutOptions left = Aligned(Core::Align::eLeft, Core::Align::eTop);

  // 1, 2: the last message's channel and controller number, the learn group.
  const CParamInfo channelInfo =
      MakeInfo(DataModel::Objects::kParamTypeInteger, channelMin, 16.f, channelMin);
  const CParamInfo ccInfo = MakeInfo(DataModel::Objects::kParamTypeInteger, 0.f, 127.f, 0.f);
  // Read-only views of the last message. They are given its event provider, so the learn links
  // that use them as sources can follow new messages.
  DataModel::IConstCaptureParamWrapper* lastChannel = keepWrapper(DataModel::CreateConstCaptureValueWrapper(
      &m_lastMessage, channelInfo, &IConstMIDICCMessage::GetChannel, &m_lastMessage.GetEventProvider()));
  DataModel::IConstCaptureParamWrapper* lastCC = keepWrapper(DataModel::CreateConstCaptureValueWrapper(
      &m_lastMessage, ccInfo, &IConstMIDICCMessage::GetCCNumber, &m_lastMessage.GetEventProvider()));
  // Each row adds its "Learn" parameter to this link as both source and target. Triggering on
  // modification keeps the constant 0 from being written before a button changes.
  CMultipleCaptureParamLink* learnGroup = keepModificationLink();
  learnGroup->SetMuxFunction(&MuxZero);

  // 3, 4: the outer cell, the grey-out link and the use-global row.
  owned.outer.reset(new Layout::CGroupLayoutCell(0, 0, 15, 5, 15, Layout::eVertical));
  CMultipleCaptureParamLink* greyOut = keepLink();
  // Inverts the flag on its way to the controls: a ticked box (1) writes 0 to their enable state,
  // an unticked one writes 1.
  greyOut->SetReverse(true);
  greyOut->Enable(true);
  // 6 (fonts first: the rows below use them).
  owned.normalFont.reset(new Graphics::CFont(Graphics::GetDefaultFontDescription()));
  owned.normalFont->SetHeight(14);
  // The copies build on each other, so the height must be set before this line: the header font
  // takes over 14 and adds weight 700, and the master font takes over both and adds italics.
  owned.headerFont.reset(new Graphics::CFont(*owned.normalFont));
  owned.headerFont->SetWeight(700);
  owned.masterFont.reset(new Graphics::CFont(*owned.headerFont));
  owned.masterFont->SetItalic(true);
  if (m_pUseGlobal) {
    auto* flag = (keepWrapper(
        DataModel::CreateCaptureValueWrapper(m_pUseGlobal, switchInfo, &DataModel::IConstBool::GetValue,
                                             &DataModel::IBool::SetValue, nullptr, nullptr)));
    greyOut->AddSource(flag);
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::eHorizontal);
    row->AddChild(nativeCell(*checkBox(flag)), center, true);
    row->AddChild(label("Use global setting", *owned.normalFont), name, true);
    owned.outer->AddChild(row, left, true);
    // Published only after the flag's own check box has been made. Set any earlier, that box would
    // join the targets, and ticking it would disable the one control that can untick it.
    owned.greyOut = greyOut;
  }

  // 5: the table.
  auto* table = new Layout::CTableLayoutCell(0, 0, 10, 5);
  owned.outer->AddChild(table, left, true);
  // Cells fill the current row from left to right, so each row has to add them in the same order.
  // Counted from 0: name 0, gap 1, channel 2, controller 3, enable 4, "Learn" 5, gaps 6 and 7,
  // response 8, minimum 9, maximum 10. The header covers 5 to 7 with three empty cells, and the
  // master row stops after 8.
  const auto column = [&](Layout::ILayoutCell* cell, const Layout::CLayoutOptions& options) {
    table->AddChild(cell, options, true);
  };
  const auto emptyColumns = [&](int count) {
    for (int i = 0; i < count; ++i) column(EmptyCell(), center);
  };

  // 7: the header row.
  table->AddRow(-1.f, -1);
  column(label("Parameter Name", *owned.headerFont), header);
  emptyColumns(1);
  const auto twoLines = [&](const char* top, const Graphics::IFont& topFont, const char* bottom,
                            const Graphics::IFont& bottomFont) {
    auto* cell = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eVertical);
    cell->AddChild(label(top, topFont), header, true);
    cell->AddChild(label(bottom, bottomFont), header, true);
    column(cell, header);
  };
  twoLines("Channel", *owned.headerFont, m_output ? "(1-16)" : "(0-16)", *owned.normalFont);
  twoLines("CC", *owned.headerFont, "(0-127)", *owned.normalFont);
  twoLines("Enable", *owned.headerFont, "MIDI", *owned.headerFont);
  emptyColumns(3);
  column(label("Response", *owned.headerFont), header);
  column(label("Min", *owned.headerFont), header);
  column(label("Max", *owned.headerFont), header);

  // 8: an empty row, then the master row; its links write only on a change.
  table->AddRow(-1.f, -1);
  table->AddRow(-1.f, -1);
  column(label("All Parameters ", *owned.masterFont), name);
  emptyColumns(1);
  // The master controls have values of their own and do not reflect the rows. With rows on
  // channels 3 and 7, opening the page shows the master at its lower bound and changes neither;
  // entering 5 there writes 5 to both.
  CCaptureParam* masterChannel =
      keepParam(DataModel::Objects::kParamTypeInteger, channelMin, 16.f, channelMin);
  column(nativeCell(*editBox(masterChannel)), center);
  emptyColumns(1);
  CCaptureParam* masterEnable = keepParam(DataModel::Objects::kParamTypeBoolean, 0.f, 1.f, 0.f);
  column(nativeCell(*checkBox(masterEnable)), center);
  emptyColumns(3);
  CCaptureParam* masterCurve = keepParam(DataModel::Objects::kParamTypeInteger, 0.f,
                                         static_cast<float>(kCurveCount - 1), kLinearCurve);
  column(nativeCell(*curveList(masterCurve)), center);
  // These three links must react to modifications only. Otherwise the master's start values could
  // overwrite the channel, enable state and curve of the rows as they are added as targets.
  CMultipleCaptureParamLink* channelLink = keepModificationLink();
  channelLink->AddSource(masterChannel);
  CMultipleCaptureParamLink* enableLink = keepModificationLink();
  enableLink->AddSource(masterEnable);
  CMultipleCaptureParamLink* curveLink = keepModificationLink();
  curveLink->AddSource(masterCurve);

  // 9: a gap.
  table->AddRow(-1.f, 5);

  // 10: one row per parameter.
  const CParamInfo curveInfo =
      MakeInfo(DataModel::Objects::kParamTypeInteger, 0.f, static_cast<float>(kCurveCount - 1), kLinearCurve);
  const CParamInfo rowCCInfo = MakeInfo(DataModel::Objects::kParamTypeInteger, 0.f, 127.f, 65.f);
  const int rows = GetRowCount();
  for (int i = 0; i < rows; ++i) {
    IMIDICCSetting* setting = m_settings.GetAt(i);
    const IConstCaptureParam* param = m_params.GetAt(i);
    // Checked before AddRow, so a skipped index leaves no empty or half-filled row behind.
    if (!setting || !param) continue;
    const IConstParamInfo& paramInfo = param->GetInfo();
    table->AddRow(-1.f, -1);
    column(label(paramInfo.GetName() ? paramInfo.GetName() : "", *owned.normalFont), name);
    emptyColumns(1);

    // Bound to the setting's own getter and setter, so typing, the master row and "Learn" all
    // write through this one wrapper.
    auto* channel = (keepWrapper(DataModel::CreateCaptureValueWrapper(
        setting, channelInfo, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr, nullptr)));
    column(nativeCell(*editBox(channel)), center);
    channelLink->AddTarget(channel);

    auto* cc = (keepWrapper(DataModel::CreateCaptureValueWrapper(
        setting, rowCCInfo, &IMIDICCSetting::GetCCNumber, &IMIDICCSetting::SetCCNumber, nullptr, nullptr)));
    column(nativeCell(*editBox(cc)), center);

    // The setting itself is the object being enabled here, so the check box turns the controller
    // assignment on or off.
    DataModel::ICaptureParamWrapper* enabled = enableWrapper(setting);
    column(nativeCell(*checkBox(enabled)), center);
    enableLink->AddTarget(enabled);

    // "Learn" switches the row's two learn links; pressing it releases the others.
    CCaptureParam* learn = keepParam(DataModel::Objects::kParamTypeBoolean, 0.f, 1.f, 0.f);
    auto* learnBox = new DataModel::GUIWidgets::CGUISysParamCheckBox(learn);
    learnBox->SetPushLike(true);
    learnBox->SetText("Learn");
    native(learnBox, 60, 25);
    learnBox->Invalidate();
    column(nativeCell(*learnBox), center);
    // While enabled, this link copies the last message's channel into the row, and the next one
    // does the same for the controller number. With "Learn" pressed, a message on channel 3 for
    // controller 74 sets this row to 3 and 74.
    auto* learnChannel = new CCaptureParamLink(lastChannel);
    owned.learnLinks.emplace_back(learnChannel);
    learnChannel->SetTarget(channel);
    auto* learnCC = new CCaptureParamLink(lastCC);
    owned.learnLinks.emplace_back(learnCC);
    learnCC->SetTarget(cc);
    // Turns the button's 0 or 1 into the enable state of both learn links. When the group link
    // writes 0 to the button's parameter, the same path stops the row from learning.
    CMultipleCaptureParamLink* learnSwitch = keepLink();
    learnSwitch->AddSource(learn);
    learnSwitch->AddTarget(enableWrapper(learnChannel));
    learnSwitch->AddTarget(enableWrapper(learnCC));
    learnSwitch->Enable(true);
    learnGroup->AddSource(learn);
    learnGroup->AddTarget(learn);
    emptyColumns(2);

    auto* curve = (keepWrapper(DataModel::CreateCaptureValueWrapper(
        setting, curveInfo, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, nullptr, nullptr)));
    column(nativeCell(*curveList(curve)), center);
    curveLink->AddTarget(curve);

    // The range columns: the parameter's own description and texts.
    const char* unit = paramInfo.GetUnit();
    const bool hasUnit = unit && *unit;
    // Pass 0 makes the minimum cell and pass 1 the maximum cell. Both keep the parameter's type
    // and full range and differ in default and name: for a range of 0 to 10 the defaults are 0 and
    // 10.
    for (int end = 0; end < 2; ++end) {
      CParamInfo rangeInfo(paramInfo);
      rangeInfo.SetDefaultValue(end == 0 ? paramInfo.GetMin() : paramInfo.GetMax());
      // A missing name is replaced by an empty text, because appending a null pointer to a
      // std::string is undefined.
      rangeInfo.SetName(
          (std::string(end == 0 ? "Min " : "Max ") + (paramInfo.GetName() ? paramInfo.GetName() : ""))
              .c_str());
      auto* range = (keepWrapper(
          end == 0 ? DataModel::CreateCaptureValueWrapper(setting, rangeInfo, &IMIDICCSetting::GetMin,
                                                          &IMIDICCSetting::SetMin, nullptr, nullptr)
                   : DataModel::CreateCaptureValueWrapper(setting, rangeInfo, &IMIDICCSetting::GetMax,
                                                          &IMIDICCSetting::SetMax, nullptr, nullptr)));
      auto* control = new DataModel::GUIWidgets::CGUIParamTextControl(range, false);
      owned.lightWidgets.emplace_back(control);
      // The unit is left out of the template when it is null or empty, so no trailing space pushes
      // the right-aligned number away from the edge.
      control->GetTextViewer().GetConverter().SetTemplate(hasUnit ? "{text_value} {unit}" : "{text_value}");
      Graphics::CTextDrawer& drawer = control->GetTextGraphics().GetTextDrawer();
      drawer.SetFont(*owned.normalFont);
      drawer.SetTextFormat(Graphics::CTextFormat(Graphics::CTextFormat::eSingleLine, Core::Align::eVCenter,
                                                 Core::Align::eRight));
      DataModel::GUIWidgets::CTextControlGraphics& graphics = control->GetTextGraphics();
      const Graphics::CRGBColor text = Graphics::SystemColor(COLOR_WINDOWTEXT);
      // States 1 to 4 share the normal text colour and state 0 alone is grey. UpdateTextColor
      // follows once all five are set.
      for (int state = 1; state < 5; ++state) graphics.SetStateTextColor(state, text);
      graphics.SetStateTextColor(0, Graphics::SystemColor(COLOR_GRAYTEXT));
      graphics.UpdateTextColor();
      // Width is fixed and height follows the text, so the font has to be set beforehand. The
      // measured height is then combined with a width of 70, which lines the cells up.
      drawer.SetAutoSize(false, true);
      Core::C2DSize size;
      drawer.GetSize(size);
      control->SetSize(Core::C2DSize(70, size.height));
      control->SetPixelRange(100);
      std::unique_ptr<GUI::CCursor> cursor(GUI::CCursor::CreateByName(GUI::kCursorSizeNS));
      control->SetCursor(cursor.get());
      root.AddChild(*control, false);
      // Light widgets do not pass through native(), so they have to join the grey-out link here.
      greyed(*control);
      column(new GUI::CLightWidgetLayoutCell(*control, 0, 0, 0, Layout::eHorizontal), center);
    }
  }

  // 11: the content takes the laid-out size; both bars.
  owned.outer->Show(true);
  owned.outer->Layout(Core::C2DPoint(0, 0));
  Core::C2DSize size;
  owned.outer->GetSize(size);
  root.SetSize(size);
  m_pContent->SyncSize();
  SetContent(m_pContent.get());
  ShowVerticalScrollBar();
  ShowHorizontalScrollBar();
}

// Can run repeatedly: after the first pass the lists are empty and the pointers null, so the steps
// find nothing to do.
void CMIDICCSettingsPane::Release() {
  SOwned& owned = *m_pOwned;
  // All links are detached before any is deleted, since a link can act on another through an
  // enable wrapper and their sources and targets must still exist at this point.
  for (auto& link : owned.links) {
    link->ClearSources();
    link->ClearTargets();
  }
  for (auto& link : owned.learnLinks) {
    link->SetTarget(nullptr);
    link->SetSource(nullptr);
  }
  owned.links.clear();
  owned.learnLinks.clear();
  owned.greyOut = nullptr;
  // The cells refer to the widgets, so the layout goes before them.
  owned.outer.reset();
  if (GUI::ILightWidget* root = m_pContent->GetLightWidget()) root->RemoveAllChildren();
  owned.widgets.clear();
  owned.lightWidgets.clear();
  // The controls and links that used the wrappers are gone by now. Disconnecting comes before
  // deletion, so the wrappers stop listening to objects that outlive them, such as the last
  // message.
  for (auto& wrapper : owned.wrappers) wrapper->Disconnect();
  owned.wrappers.clear();
  owned.params.clear();
  owned.headerFont.reset();
  owned.normalFont.reset();
  owned.masterFont.reset();
  if (GetContent()) SetContent(nullptr);
}

}  // namespace Vexa::Audio::Plugin
