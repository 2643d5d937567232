/*
 * Carries out the editor's commands: the popup menu, the about box, the manual and web links,
 * preset loading and saving, and the MIDI reset. A command is reached by name through FindAction
 * or as an item of the menu built in OpenMenu, and then works on the objects m_connections offers,
 * which may be null. File choosing, document opening and message boxes go through m_pPrompts, for
 * which CSystemPrompts supplies the real dialogs and the shell. Loading a preset and resetting the
 * MIDI settings end by saving to the history manager, so the saved state holds the whole change.
 */
#include <io.h>

#include <cstring>
#include <string>

#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Audio/Plugin/IAudioPluginDataPath.h"
#include "Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Audio/Plugin/IMIDIController.h"
#include "Audio/Plugin/IPreset.h"
#include "DataModel/Objects/CAction.h"
#include "DataModel/Objects/IConstProductInfo.h"
#include "GUI/CMenu.h"
#include "GUI/CPopupMenu.h"
#include "GUI/Dialogs/CFileOpenDialog.h"
#include "GUI/Dialogs/CFileSaveDialog.h"
#include "GUI/WindowUtilities.h"
#include "Serialization/CXmlDataObject.h"
#include "System/CFileSystem.h"

#ifndef VANTREL_WEB_ADDRESS
#define VANTREL_WEB_ADDRESS ""
#endif
#ifndef VANTREL_LICENSE_HOST
#define VANTREL_LICENSE_HOST "https://www.apache.org"
#endif

namespace Vexa::Audio::Plugin {

namespace {

const char* const kPresetFilter = "Presets Files (*.preset)";
const char* const kPresetExtension = "preset";

// The maker's site without a trailing separator, so paths append cleanly.
std::string SiteAddress() {
  std::string address = VANTREL_WEB_ADDRESS;
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// Decides whether the menu offers the manual. The tests run left to right, so path[2] is read only
// after two backslashes and a short string is not overrun. A path such as \\.\name is refused,
// while a share such as \\server\manual.pdf has 's' in third place and goes on to the file system.
bool ManualExists(const char* path) {
  // A device-namespace path never reaches the file system.
  if (!path || !*path || (path[0] == '\\' && path[1] == '\\' && (path[2] == '.' || path[2] == '?')))
    return false;
  // Mode 0 asks for existence only, not for read or write permission.
  return _access(path, 0) == 0;
}

// One item of the "Factory Presets" sub menu.
class CFactoryPresetCommand : public virtual Core::ICommand {
 public:
  // Keeps the index rather than the preset, so LoadFactoryPreset looks the bank up again and
  // checks the range when the item is chosen. The editor is borrowed and must outlive the item.
  CFactoryPresetCommand(CAudioPluginSkinGUI* editor, int index) : m_pEditor(editor), m_index(index) {}
  void Execute() override { m_pEditor->LoadFactoryPreset(m_index); }

 private:
  CAudioPluginSkinGUI* m_pEditor;
  int m_index;
};

}  // namespace

// The buffer left in path belongs to the caller. ChoosePresetFor frees it with delete[], so
// another implementation of these prompts must allocate it with new[].
bool CAudioPluginSkinGUI::CSystemPrompts::ChoosePresetFile(GUI::IObject* owner, const char* title, bool save,
                                                           char** path) {
  if (save) {
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle(title);
    dialog.AddFilter(kPresetFilter, kPresetExtension);
    dialog.SetDefaultExtension(kPresetExtension);
    // Lets the user type the name of a preset that does not exist yet.
    dialog.SetFileMustExist(false);
    return dialog.Run(owner, path);
  }
  GUI::Dialogs::CFileOpenDialog dialog;
  dialog.SetTitle(title);
  dialog.AddFilter(kPresetFilter, kPresetExtension);
  return dialog.Run(owner, path);
}

void CAudioPluginSkinGUI::CSystemPrompts::OpenDocument(const char* target) {
  System::CFileSystem::OpenWithShell(target);
}

// Gives null for a null name, an unknown name, and a known command that is not available now. The
// table is rebuilt on each call, so the two preset entries follow the plug-in state of that
// moment. The editor keeps ownership of the action returned.
DataModel::Objects::IConstAction* CAudioPluginSkinGUI::FindAction(const char* name) {
  if (!name) return nullptr;
  const bool hasState = m_connections.GetPluginState() != nullptr;
  struct SEntry {
    const char* name;
    DataModel::Objects::IConstAction* action;
  };
  const SEntry entries[] = {
      {"OpenMenu", &m_openMenuAction},
      {"DisplayAbout", &m_aboutAction},
      {"OpenManual", &m_manualAction},
      {"OpenWebsite", &m_websiteAction},
      {"Undo", m_pUndoAction.get()},
      {"Redo", m_pRedoAction.get()},
      {"LoadPreset", hasState ? &m_loadPresetAction : nullptr},
      {"SavePreset", hasState ? &m_savePresetAction : nullptr},
      {"ResetPresetMIDISettings", &m_resetMIDIAction},
  };
  // Names must match whole and in case: "openmenu" finds nothing.
  for (const SEntry& entry : entries)
    if (std::strcmp(entry.name, name) == 0) return entry.action;
  return nullptr;
}

void CAudioPluginSkinGUI::OpenMenu() {
  // These five actions exist for one run of the menu and are added with false, so the menu does
  // not delete them. The commands that FindAction also hands out are members instead.
  CEditorAction moreSkins(this, &CAudioPluginSkinGUI::GetMoreSkins, "Get More Skins");
  CEditorAction presetSkin(this, &CAudioPluginSkinGUI::SetPresetSkin, "Set Preset Skin...");
  CEditorAction globalSkin(this, &CAudioPluginSkinGUI::UseGlobalSkin, "Use Global Skin",
                           &CAudioPluginSkinGUI::UsesPresetSkin);
  CEditorAction presetSettings(this, &CAudioPluginSkinGUI::EditPresetSettings, "Preset Settings...");
  CEditorAction globalSettings(this, &CAudioPluginSkinGUI::EditGlobalSettings, "Global Settings...");

  GUI::CPopupMenu menu;
  const Core::C2DPoint cursor = GUI::GetCursorPosition();
  // CheckItem below addresses "Use Global Skin" by position, counted from 0 with separators
  // included. Without factory presets the order is preset skin 0, global skin 1. With them the sub
  // menu takes 0 and its separator 1, which moves the global skin to 3. An item added above it
  // must change both numbers.
  int globalSkinPosition = 1;
  if (IPresets* bank = m_connections.GetPresets()) {
    const int count = bank->GetCount();
    if (count > 0) {
      // The sub menu and its items are created with new and handed over with true, which makes
      // their new parent responsible for deleting them.
      auto* presets = new GUI::CMenu("Factory Presets");
      for (int i = 0; i < count; ++i) {
        const IPreset* preset = bank->GetAt(i);
        auto* item = new DataModel::Objects::CAction(new CFactoryPresetCommand(this, i), 1);
        // A null preset or name still gets an item, with an empty label. Choosing an item whose
        // preset is null does nothing, as LoadFactoryPreset tests for it again.
        item->GetWritableInfo().SetName(preset && preset->GetName() ? preset->GetName() : "");
        presets->AddActionItem(item, true);
      }
      menu.AddSubMenu(presets, true);
      menu.AddSeparator();
      globalSkinPosition = 3;
    }
  }
  menu.AddActionItem(&presetSkin, false);
  menu.AddActionItem(&globalSkin, false);
  menu.AddSeparator();
  if (m_pUndoAction) menu.AddActionItem(m_pUndoAction.get(), false);
  if (m_pRedoAction) menu.AddActionItem(m_pRedoAction.get(), false);
  menu.AddSeparator();
  if (m_connections.GetPluginState()) {
    menu.AddActionItem(&m_loadPresetAction, false);
    menu.AddActionItem(&m_savePresetAction, false);
  }
  menu.AddActionItem(&presetSettings, false);
  menu.AddActionItem(&globalSettings, false);
  menu.AddSeparator();
  const IAudioPluginDataPath* paths = m_connections.GetDataPath();
  // OpenManual tests only for an empty path, so this is the check that keeps a manual absent from
  // the disk out of the menu.
  if (paths && ManualExists(paths->GetManualFile())) menu.AddActionItem(&m_manualAction, false);
  menu.AddActionItem(&m_websiteAction, false);
  menu.AddActionItem(&moreSkins, false);
  menu.AddActionItem(&m_aboutAction, false);
  menu.CheckItem(globalSkinPosition, m_useGlobalSkin);
  // The menu, declared last, goes before the temporary actions its items use.
  menu.Track(&m_skinWindow, cursor);
}

// With the name "Echo" and version "1.2", the caption is "About Echo" and the text begins "Echo
// (v1.2)". Without product information, "This Plug-in" serves as the name and no version is shown.
void CAudioPluginSkinGUI::DisplayAbout() {
  const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
  const std::string name = product && product->GetName() ? product->GetName() : "This Plug-in";
  const std::string caption = "About " + name;
  std::string text =
      product ? name + " (v" + (product->GetVersion() ? product->GetVersion() : "") + ")" : name;
  text += "\nby Vantrel Audio (" + std::string(VANTREL_WEB_ADDRESS) + ")\n\n";
  const struct {
    const char* label;
    const char* value;
  } skinLines[] = {
      {"Skin: ", m_skinWindow.GetSkinName()},
      {"Skin design: ", m_skinWindow.GetSkinAuthor()},
      {"Skin comment: ", m_skinWindow.GetSkinComment()},
      {"Skin requires engine version: ", m_skinWindow.GetSkinLanguageVersion()},
  };
  // A detail the skin leaves null or empty gets no line at all, not even its label.
  for (const auto& line : skinLines)
    if (line.value && *line.value) text += std::string(line.label) + line.value + "\n";
  const char* engine = m_skinWindow.GetEngineVersion();
  text += std::string("Skinning engine version: ") + (engine ? engine : "") + "\n\n";
  text += "This software uses the Xercesc XML parser under the Apache licence,\n";
  text += std::string("available at ") + VANTREL_LICENSE_HOST + "/licenses/LICENSE-2.0";
  ShowBox(false, text.c_str(), caption.c_str());
}

void CAudioPluginSkinGUI::OpenManual() {
  const IAudioPluginDataPath* paths = m_connections.GetDataPath();
  const char* manual = paths ? paths->GetManualFile() : nullptr;
  // An empty path would open whatever the shell makes of "".
  if (!manual || !*manual) return;
  m_pPrompts->OpenDocument(manual);
}

// SiteAddress has removed trailing slashes, so the one added here is not doubled. The temporary
// string lives until the end of the full expression, which keeps c_str() valid throughout the
// call.
void CAudioPluginSkinGUI::OpenWebsite() { m_pPrompts->OpenDocument((SiteAddress() + "/?plugin").c_str()); }

void CAudioPluginSkinGUI::GetMoreSkins() {
  m_pPrompts->OpenDocument((SiteAddress() + "/Skins/?plugin").c_str());
}

// Needs both the controller and the defaults, and changes nothing if either is null. Automation
// settings and their flag are left as they are.
void CAudioPluginSkinGUI::ResetPresetMIDISettings() {
  IMIDIController* controller = m_connections.GetMIDIController();
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  if (!controller || !settings) return;
  // The defaults are written straight into the controller's own settings objects.
  settings->GetInputCCSettings(controller->GetInputCCSettings());
  settings->GetOutputCCSettings(controller->GetOutputCCSettings());
  // The flags are set after the copying, so they end up true even if writing the settings cleared
  // them on the way.
  if (DataModel::IBool* input = m_connections.GetMIDIInputDefault()) input->SetValue(true);
  if (DataModel::IBool* output = m_connections.GetMIDIOutputDefault()) output->SetValue(true);
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->SaveState();
}

void CAudioPluginSkinGUI::LoadFactoryPreset(int index) {
  IPresets* bank = m_connections.GetPresets();
  // The bank is fetched anew, so an index taken when the menu was built may no longer fit; it is
  // then ignored.
  if (!bank || index < 0 || index >= bank->GetCount()) return;
  IPreset* preset = bank->GetAt(index);
  if (!preset) return;
  preset->Apply();
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->SaveState();
}

void CAudioPluginSkinGUI::ClearMIDIInputDefault() {
  ClearDefaultDuringGesture(m_connections.GetMIDIInputDefault());
}

void CAudioPluginSkinGUI::ClearMIDIOutputDefault() {
  ClearDefaultDuringGesture(m_connections.GetMIDIOutputDefault());
}

// Only the user's own edits detach the preset from the global settings,
// not values the plug-in itself changes.
void CAudioPluginSkinGUI::ClearDefaultDuringGesture(DataModel::IBool* flag) {
  if (flag && m_skinWindow.GetSkinData().IsCaptured()) flag->SetValue(false);
}

void CAudioPluginSkinGUI::ShowBox(bool error, const char* text, const char* caption) {
  HWND owner = m_skinWindow.GetHandle();
  if (error)
    m_pPrompts->ShowError(owner, text, caption);
  else
    m_pPrompts->ShowInformation(owner, text, caption);
}

// The returned state doubles as the go-ahead: null means there is no state to work on or the user
// cancelled, and the callers then stop silently. An accepted dialog without a file name returns
// the state with an empty path, which the callers report as an error.
Serialization::ISerializable* CAudioPluginSkinGUI::ChoosePresetFor(const char* title, bool save,
                                                                   std::string& path) {
  Serialization::ISerializable* state = m_connections.GetPluginState();
  if (!state) return nullptr;
  char* chosen = nullptr;
  const bool accepted = m_pPrompts->ChoosePresetFile(&m_skinWindow, title, save, &chosen);
  path = chosen ? chosen : "";
  // Runs after a cancelled dialog too, in case a buffer was allocated. Deleting null is harmless.
  delete[] chosen;
  return accepted ? state : nullptr;
}

void CAudioPluginSkinGUI::SavePreset() {
  std::string path;
  Serialization::ISerializable* state = ChoosePresetFor("Save Preset As", true, path);
  if (!state) return;
  Serialization::CXmlDataObject xml("Preset");
  // The state is serialized into memory first, so a failure here touches no file.
  bool saved = !path.empty() && state->Serialize(xml);
  if (saved) {
    // Written beside the target and moved over it: a write that fails half
    // way leaves the preset that was there.
    const std::string temporary = path + ".tmp";
    // "Lead.preset" is written as "Lead.preset.tmp" in the same folder, and the move is tried only
    // after a complete write. If either step fails, the temporary file is removed.
    saved = xml.SaveFile(temporary.c_str()) &&
            System::CFileSystem::MoveReplacing(temporary.c_str(), path.c_str());
    if (!saved) System::CFileSystem::RemoveFile(temporary.c_str());
  }
  if (!saved) ShowBox(true, "Could not save preset file.", "Save Preset Error");
}

void CAudioPluginSkinGUI::LoadPreset() {
  std::string path;
  Serialization::ISerializable* state = ChoosePresetFor("Load Preset", false, path);
  if (!state) return;
  // The root's name is not checked; the state decides what it accepts.
  Serialization::CXmlDataObject xml("Preset");
  // The steps stop at the first failure, so the state is not asked to read a document that did not
  // load.
  const bool loaded = !path.empty() && xml.LoadFile(path.c_str()) && state->DeSerialize(xml);
  if (!loaded) ShowBox(true, "Could not load preset file. Invalid preset file.", "Load Preset Error");
  // Reached after a failed load as well; only a missing state or a cancelled dialog skips it.
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->SaveState();
}

}  // namespace Vexa::Audio::Plugin
