#pragma once

#include "Audio/Plugin/IMIDIController.h"
#include "Serialization/CXmlDataObject.h"

namespace Vexa::Audio::Plugin {

// Copy the first min(source count, destination count) items through the
// destination's setters, so every item that changes fires its own events.
// Both answer whether any destination item changed.

// Channel, enabled, controller number, curve, maximum and minimum, in this order.
bool CopyMIDICCSettings(const IConstMIDICCSettings& source, IMIDICCSettings& destination);
// The enabled switch.
bool CopyAutomationSettings(const IConstAutomationSettings& source, IAutomationSettings& destination);

// Saves the document as path + ".tmp" and moves that over path, so that a
// failed write leaves the old file whole; the temporary file goes on failure.
bool SaveDocumentReplacing(const Serialization::CXmlDataObject& document, const char* path);

}  // namespace Vexa::Audio::Plugin
