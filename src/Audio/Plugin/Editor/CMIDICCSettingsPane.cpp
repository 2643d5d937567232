#include "Audio/Plugin/Editor/CMIDICCSettingsPane.h"

#include "GUI/CLightWidgetAdapter.h"

namespace Vexa {
namespace Audio {
namespace Plugin {

struct CMIDICCSettingsPane::SOwned {};

CMIDICCSettingsPane::CMIDICCSettingsPane(IMIDICCSettings& settings, const IConstSettingsParams& params,
                                         const IConstMIDICCMessage& lastMessage, DataModel::IBool* useGlobal,
                                         bool output)
    : CWidgetEventsTarget(CScrollablePane::GetEventsTarget()),
      m_settings(settings),
      m_params(params),
      m_lastMessage(lastMessage),
      m_output(output),
      m_pUseGlobal(useGlobal),
      m_pOwned(new SOwned) {
  SetHorizontalStep(5);
  SetVerticalStep(20);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane() { Release(); }

int CMIDICCSettingsPane::GetRowCount() const {
  const int settings = m_settings.GetCount();
  const int params = m_params.GetCount();
  return settings < params ? settings : params;
}

bool CMIDICCSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event) {
  if (!CWidgetEventsTarget::OnCreate(event)) return false;
  Build();
  return true;
}

void CMIDICCSettingsPane::OnDestroy(const GUI::IEvent& event) {
  Release();
  CWidgetEventsTarget::OnDestroy(event);
}

void CMIDICCSettingsPane::Build() {}

void CMIDICCSettingsPane::Release() {}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
