#pragma once

#include <memory>
#include <vector>

#include "Audio/Plugin/IMIDICCMessage.h"
#include "Audio/Plugin/IMIDIController.h"
#include "Audio/Plugin/IPluginGUIConnections.h"
#include "Containers/TIVector.h"
#include "DataModel/IBool.h"
#include "DataModel/Objects/IParamInfo.h"
#include "GUI/CWidgetEventsTarget.h"
#include "GUI/Widgets/CScrollablePane.h"

namespace Vexa::GUI {
class CLightWidgetAdapter;
}  // namespace Vexa::GUI

namespace Vexa::Audio::Plugin {

// The parameters a settings page reads names, ranges, units and texts from.
using IConstSettingsParams = Containers::TIConstVector<DataModel::Objects::IConstCaptureParam>;

// The writable input parameters seen as a read-only list, for the pages that
// take IConstSettingsParams (the outputs already are one). The list is
// borrowed and must outlive the view.
class CConstInputParamsView : public virtual IConstSettingsParams {
 public:
  explicit CConstInputParamsView(const IInputParams& params) : m_params(params) {}
  int GetCount() const override { return m_params.GetCount(); }
  const DataModel::Objects::IConstCaptureParam* GetAt(int index) const override {
    return m_params.GetAt(index);
  }

 private:
  const IInputParams& m_params;
};

// The "MIDI Input" or "MIDI Output" page of the settings dialog: a table with
// one row per parameter (channel, controller number, enable, "Learn",
// response curve, the minimum and maximum the controller's 0..127 spans), an
// "All Parameters " row that sets a column of every row at once, and, when a
// use-global flag is given, a "Use global setting" check box that greys out
// the whole table while it is ticked.
//
// Every control is bound straight to the settings it is given (the caller's
// copies), so the page has no apply step. Everything is borrowed and must
// outlive the pane: the settings, the parameters, the last message (a copy
// refreshed on the GUI thread), the flag. A settings list and a parameter
// list of different lengths give rows for the shorter one only.
//
// The table is built when the pane's native window is created and released
// when it is destroyed; a new window builds it again from the current
// values. GUI thread only.
//
//   CMIDICCSettingsPane pane(settings, params, lastMessage, &useGlobal, false);
//   pane.SetSize(C2DSize(665, 510));
//   pane.SetPosition(C2DPoint(5, 24));
//   pane.CreateInWidget(tabs);
//   tabs.AddPage("MIDI Input", pane);
class CMIDICCSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget {
 public:
  // output: true for "MIDI Output" (channels 1..16), false for "MIDI Input"
  // (0..16, 0 = any channel). useGlobal may be null (the global scope): no
  // check box then, and nothing is greyed.
  CMIDICCSettingsPane(IMIDICCSettings& settings, const IConstSettingsParams& params,
                      const IConstMIDICCMessage& lastMessage, DataModel::IBool* useGlobal, bool output);
  CMIDICCSettingsPane(const CMIDICCSettingsPane&) = delete;
  CMIDICCSettingsPane& operator=(const CMIDICCSettingsPane&) = delete;
  // Releases whatever the window left (the window is normally gone first).
  ~CMIDICCSettingsPane() override;

  bool IsOutput() const { return m_output; }
  // The number of parameter rows the table has (or will have).
  int GetRowCount() const;

  // The pane receives its own window's create and destroy notifications.
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  // Builds the table (the window is created); false only when the inner
  // target refuses the creation.
  bool OnCreate(const GUI::IWindowCreateEvent& event) override;
  // Unlinks and deletes every control, wrapper, link and label of the table.
  void OnDestroy(const GUI::IEvent& event) override;

 private:
  struct SOwned;
  void Build();
  void Release();

  IMIDICCSettings& m_settings;
  const IConstSettingsParams& m_params;
  const IConstMIDICCMessage& m_lastMessage;
  const bool m_output;
  DataModel::IBool* m_pUseGlobal;
  // The scrolled content: one native child hosting every label.
  std::unique_ptr<GUI::CLightWidgetAdapter> m_pContent;
  std::unique_ptr<SOwned> m_pOwned;
};

}  // namespace Vexa::Audio::Plugin
