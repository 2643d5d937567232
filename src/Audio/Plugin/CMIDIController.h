#pragma once

#include "Audio/Plugin/CAutomationSetting.h"
#include "Audio/Plugin/CMIDICCMessage.h"
#include "Audio/Plugin/CMIDICCSetting.h"
#include "Audio/Plugin/IMIDIController.h"
#include "Core/CEventProvider.h"
#include "CoreUtilities/TDynamicCollection.h"

namespace Vexa::Audio::Plugin {

using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
using CAutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

// The settings of one instance, all with their default values at first (the
// core then copies the global defaults in). The counts are fixed here; a
// negative count counts as 0.
class CMIDIController : public virtual IMIDIController {
 public:
  CMIDIController(int outputCount, int inputCount);
  CMIDIController(const CMIDIController&) = delete;
  CMIDIController& operator=(const CMIDIController&) = delete;
  ~CMIDIController() override;

  // Handed out for the owner's use; the controller never fires it.
  virtual Core::IEventProvider& GetEventProvider();

  const IMIDICCSettings& GetInputCCSettings() const override { return m_inputCCSettings; }
  IMIDICCSettings& GetInputCCSettings() override { return m_inputCCSettings; }
  const IMIDICCSettings& GetOutputCCSettings() const override { return m_outputCCSettings; }
  IMIDICCSettings& GetOutputCCSettings() override { return m_outputCCSettings; }
  const IAutomationSettings& GetAutomationSettings() const override { return m_automationSettings; }
  IAutomationSettings& GetAutomationSettings() override { return m_automationSettings; }
  const IConstMIDICCMessage& GetLastMessage() const override { return m_lastMessage; }
  // The writable record, for the MIDI input of the host adapter.
  CMIDICCMessage& GetLastMessageRecord() { return m_lastMessage; }

  // The concrete lists, for the state's vector serialisers.
  CMIDICCSettings& GetInputCCCollection() { return m_inputCCSettings; }
  CMIDICCSettings& GetOutputCCCollection() { return m_outputCCSettings; }
  CAutomationSettings& GetAutomationCollection() { return m_automationSettings; }

 private:
  CMIDICCSettings m_inputCCSettings;
  CMIDICCSettings m_outputCCSettings;
  CAutomationSettings m_automationSettings;
  CMIDICCMessage m_lastMessage;
  Core::CEventProvider m_event;
};

}  // namespace Vexa::Audio::Plugin
