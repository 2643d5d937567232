/*
 * Sizes the setting lists of one instance once, at construction.
 */
#include "Audio/Plugin/CMIDIController.h"

namespace Vexa::Audio::Plugin {

namespace {

int CountOrZero(int count) { return count > 0 ? count : 0; }

}  // namespace

// Outputs come first: counts of 8 and 2 make 2 input settings, 8 output settings and 8 automation
// settings.
CMIDIController::CMIDIController(int outputCount, int inputCount)
    : m_inputCCSettings(CountOrZero(inputCount)),
      m_outputCCSettings(CountOrZero(outputCount)),
      m_automationSettings(CountOrZero(outputCount)) {}

CMIDIController::~CMIDIController() = default;

Core::IEventProvider& CMIDIController::GetEventProvider() { return m_event; }

}  // namespace Vexa::Audio::Plugin
