/*
 * Copies settings lists item by item through their setters and writes XML documents by way of a
 * temporary file. Both copy functions stop at the shorter list and read each destination item
 * before and after writing it, which is how they know whether anything changed. The save function
 * is independent of them.
 */
#include "Audio/Plugin/SettingsHelpers.h"

#include "Core/CCharString.h"
#include "System/CFileSystem.h"

namespace Vexa::Audio::Plugin {

namespace {

int MinCount(const Containers::IConstCount& first, const Containers::IConstCount& second) {
  const int a = first.GetCount();
  const int b = second.GetCount();
  return a < b ? a : b;
}

bool HasSameValues(const IMIDICCSetting& a, int channel, bool enabled, int number, int curve, float maximum,
                   float minimum) {
  return a.GetChannel() == channel && a.IsEnabled() == enabled && a.GetCCNumber() == number &&
         a.GetCurve() == curve && a.GetMax() == maximum && a.GetMin() == minimum;
}

}  // namespace

bool CopyMIDICCSettings(const IConstMIDICCSettings& source, IMIDICCSettings& destination) {
  bool changed = false;
  const int count = MinCount(source, destination);
  for (int i = 0; i < count; ++i) {
    const IMIDICCSetting& from = *source.GetAt(i);
    IMIDICCSetting& to = *destination.GetAt(i);
    // When both lists hold the same object there is nothing to copy, and its setters are not
    // called.
    if (&from == &to) continue;
    const int channel = to.GetChannel();
    const bool enabled = to.IsEnabled();
    const int number = to.GetCCNumber();
    const int curve = to.GetCurve();
    const float maximum = to.GetMax();
    const float minimum = to.GetMin();
    to.SetChannel(from.GetChannel());
    to.Enable(from.IsEnabled());
    to.SetCCNumber(from.GetCCNumber());
    to.SetCurve(from.GetCurve());
    to.SetMax(from.GetMax());
    to.SetMin(from.GetMin());
    // Compares the destination with its own old values, not with the source, so a value that a
    // setter refused does not count as a change.
    if (!HasSameValues(to, channel, enabled, number, curve, maximum, minimum)) changed = true;
  }
  return changed;
}

bool CopyAutomationSettings(const IConstAutomationSettings& source, IAutomationSettings& destination) {
  bool changed = false;
  const int count = MinCount(source, destination);
  for (int i = 0; i < count; ++i) {
    IAutomationSetting& to = *destination.GetAt(i);
    const bool enabled = to.IsEnabled();
    to.Enable(source.GetAt(i)->IsEnabled());
    if (to.IsEnabled() != enabled) changed = true;
  }
  return changed;
}

bool SaveDocumentReplacing(const Serialization::CXmlDataObject& document, const char* path) {
  Core::CCharString temporary(path);
  temporary.Append(".tmp");
  // The move is tried only after the save succeeded, so an incomplete temporary file never
  // replaces the one at path.
  if (!document.SaveFile(temporary.GetText()) ||
      !System::CFileSystem::MoveReplacing(temporary.GetText(), path)) {
    // Also runs when the save itself failed, since that may leave a partial file behind.
    System::CFileSystem::RemoveFile(temporary.GetText());
    return false;
  }
  return true;
}

}  // namespace Vexa::Audio::Plugin
