/*
 * Runs a plug-in's editor as a skin window inside a native host widget and keeps the user's skin
 * choice, a path plus a flag for following the global skin. SetConnections comes first and
 * supplies the model, history manager and settings; Open then creates the host, and the fallback
 * chain loads the chosen, a user-picked, the global or the factory default skin into it. State
 * calls from other threads are handed to the GUI thread while the skin window exists. m_lock
 * guards the choice and is released around message boxes and the file chooser, whose modal loops
 * let other calls in.
 */
#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include <io.h>

#include <cstring>
#include <functional>
#include <utility>

#include "Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Audio/Plugin/Editor/RegisterPluginSkinObjects.h"
#include "Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Audio/Plugin/IAudioPluginModel.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "Core/CAutoLock.h"
#include "CoreUtilities/PathHelpers.h"
#include "GUI/Dialogs/CFileOpenDialog.h"
#include "GUI/WindowUtilities.h"
#include "Serialization/IHistoryManager.h"
#include "SkinEngine/ModelFiles.h"

namespace Vexa::Audio::Plugin {

namespace {

// Shared by the first load attempt and by each failed pick in the chooser loop, so the user sees
// the same text for both.
const char* const kLoadFailedText = "Could not load skin. Please choose a valid skin file.";
const char* const kErrorCaption = "Error";

// A command that runs one state operation of the editor on the GUI thread.
class CStateCommand : public virtual Core::ICommand {
 public:
  explicit CStateCommand(std::function<void()> body) : m_body(std::move(body)) {}
  void Execute() override { m_body(); }

 private:
  // Holds a lambda that refers to the caller's stream, so the command must have run before the
  // calling Serialize or DeSerialize returns.
  std::function<void()> m_body;
};

// Gives "" when the configured data path is not of the file-paths base type, which leaves the
// editor without a base folder for relative skin paths.
const char* ProcessDataFolder() {
  const auto* paths = dynamic_cast<const CAudioPluginFilePathsBase*>(&GetStaticConfig().GetDataPath());
  return paths ? paths->GetDataFolder() : "";
}

// A device-namespace path ("\\.\", "\\?\") from a preset or project never
// reaches the file system: it counts as a missing file.
bool IsDevicePath(const char* path) {
  // The tests run left to right and stop at the first mismatch, so a string shorter than four
  // characters is not read past its terminator. "\\.\x" matches, while "\\server\share" fails at
  // index 2 and stays an ordinary network path.
  return path && path[0] == '\\' && path[1] == '\\' && (path[2] == '.' || path[2] == '?') && path[3] == '\\';
}

// Mode 0 asks only whether the path exists, not whether it can be read, and a folder passes too.
// Null and empty paths count as missing.
bool FileExists(const char* path) { return path && *path && !IsDevicePath(path) && _access(path, 0) == 0; }

}  // namespace

void CAudioPluginSkinGUI::CSystemPrompts::ShowError(HWND owner, const char* text, const char* caption) {
  GUI::ShowErrorBox(owner, text, caption);
}

void CAudioPluginSkinGUI::CSystemPrompts::ShowInformation(HWND owner, const char* text, const char* caption) {
  GUI::ShowInformationBox(owner, text, caption);
}

// On success the caller owns the text stored in path and frees it with delete[]; ChooseSkinFile
// hands it to a string instead.
bool CAudioPluginSkinGUI::CSystemPrompts::ChooseFile(GUI::IObject* owner, const char* title,
                                                     const char* initialPath, char** path) {
  GUI::Dialogs::CFileOpenDialog dialog;
  dialog.SetTitle(title);
  dialog.AddFilter("Skin Files (*.xml)", "xml");
  if (initialPath) dialog.SetInitialPath(initialPath);
  return dialog.Run(owner, path);
}

CAudioPluginSkinGUI::CAudioPluginSkinGUI() : CAudioPluginSkinGUI(ProcessDataFolder()) {}

// The editor starts with an empty path and the global flag set, so a first Open without restored
// state takes the global skin. The menu and load-preset actions keep the addresses of the skin
// window's invoker and of m_actionGuard, both declared ahead of them in the class and therefore
// already constructed here; keep that order.
CAudioPluginSkinGUI::CAudioPluginSkinGUI(const char* dataFolder)
    : m_skinPath(""),
      m_dataFolder(dataFolder ? dataFolder : ""),
      m_sizeHandler(this, &CAudioPluginSkinGUI::OnSkinSizeChanged),
      m_sizeNotifier(this, &CAudioPluginSkinGUI::NotifySizeChanged),
      m_stateForwarder(this, &CAudioPluginSkinGUI::NotifyStateChanged),
      m_openMenuAction(&m_skinWindow.GetThreadInvoker(), &m_actionGuard, this, &CAudioPluginSkinGUI::OpenMenu,
                       ""),
      m_loadPresetAction(&m_skinWindow.GetThreadInvoker(), &m_actionGuard, this,
                         &CAudioPluginSkinGUI::LoadPreset, "Load Preset..."),
      m_savePresetAction(this, &CAudioPluginSkinGUI::SavePreset, "Save Preset..."),
      m_aboutAction(this, &CAudioPluginSkinGUI::DisplayAbout, "About"),
      m_manualAction(this, &CAudioPluginSkinGUI::OpenManual, "User Manual"),
      m_websiteAction(this, &CAudioPluginSkinGUI::OpenWebsite, "Check for Updates"),
      m_resetMIDIAction(this, &CAudioPluginSkinGUI::ResetPresetMIDISettings, ""),
      m_inputDefaultClearer(this, &CAudioPluginSkinGUI::ClearMIDIInputDefault),
      m_outputDefaultClearer(this, &CAudioPluginSkinGUI::ClearMIDIOutputDefault),
      m_historyGuard(new DataModel::CPostedCommandGuard),
      m_pSizeGuard(new DataModel::CPostedCommandGuard),
      m_pPrompts(&m_systemPrompts) {
  // Passes the skin window's state changes on as the editor's own state-changed event.
  m_skinWindow.GetPersistentStateChangedEvent().AppendListener(&m_stateForwarder);
  // The action itself, not its registration: a skin without "OpenMenu"
  // still gets the menu.
  m_skinWindow.SetContextCommand(&m_openMenuAction);
}

// Guards are revoked before the windows go, so queued posts cannot reach members being torn down.
// SetConnections(nullptr) comes last: it still needs the old connections to detach from the model,
// then destroys the skin window and deletes the undo and redo actions.
CAudioPluginSkinGUI::~CAudioPluginSkinGUI() {
  m_actionGuard.Revoke();
  m_historyGuard->Revoke();
  m_skinWindow.SetContextCommand(nullptr);
  m_pSizeGuard->Revoke();
  m_skinWindow.GetPersistentStateChangedEvent().RemoveListener(&m_stateForwarder);
  m_skinWindow.GetSizeChangedEvent().RemoveListener(&m_sizeHandler);
  m_hostWidget.Destroy();
  SetConnections(nullptr);
}

// The plug-in model's changes (on the message-loop thread) reach the skin
// window's commands, which only post to the GUI thread: the editor's state
// changes with the model's persistent values.
void CAudioPluginSkinGUI::AddModelListeners() {
  IAudioPluginModel* model = m_connections.GetAudioPluginModel();
  if (!model) return;
  model->GetPersistentStateChangedEvent()->AppendListener(&m_skinWindow.GetPersistentChangeCommand());
  model->GetPersistentValueEditedEvent()->AppendListener(&m_skinWindow.GetEditedCommand());
}

// Finds the model through m_connections, so it must run before the connections are replaced;
// afterwards the old model would keep pointers to this window's commands.
void CAudioPluginSkinGUI::RemoveModelListeners() {
  IAudioPluginModel* model = m_connections.GetAudioPluginModel();
  if (!model) return;
  model->GetPersistentStateChangedEvent()->RemoveListener(&m_skinWindow.GetPersistentChangeCommand());
  model->GetPersistentValueEditedEvent()->RemoveListener(&m_skinWindow.GetEditedCommand());
}

void CAudioPluginSkinGUI::SetConnections(const IPluginGUIConnections* connections) {
  // Before the lock: revoking waits for an "Undo" running on the GUI thread,
  // which reads the state under the lock. A queued one then never reaches
  // the actions deleted below.
  m_historyGuard->Revoke();
  Core::CAutoLock guard(&m_lock);
  // The order matters from here on: listeners leave the old model while m_connections still names
  // it, and the skin window goes before the undo and redo actions, which LoadSkin may have added
  // to its model.
  RemoveModelListeners();
  m_hostWidget.Destroy();
  m_skinWindow.Destroy();
  m_pUndoAction.reset();
  m_pRedoAction.reset();
  m_connections.CopyFrom(connections);
  Serialization::IHistoryManager* history = m_connections.GetHistoryManager();
  // Replaced only now because the old actions held a pointer to the previous guard. A revoked
  // guard is not reused; the new actions need a fresh one.
  m_historyGuard.reset(new DataModel::CPostedCommandGuard);
  if (history) {
    using History = Serialization::IHistoryManager;
    m_pUndoAction.reset(new CHistoryAction(&m_skinWindow.GetThreadInvoker(), m_historyGuard.get(), history,
                                           &History::Undo, "Undo", &History::CanUndo,
                                           &History::GetUndoStateChangedEvent));
    m_pRedoAction.reset(new CHistoryAction(&m_skinWindow.GetThreadInvoker(), m_historyGuard.get(), history,
                                           &History::Redo, "Redo", &History::CanRedo,
                                           &History::GetRedoStateChangedEvent));
  }
  m_skinWindow.SetGestureListener(history);
  AddModelListeners();
  // Only the path is taken from the settings; the flag keeps its value.
  if (m_connections.GetDefaultSettings()) GetGlobalSkinPath(m_skinPath);
}

// Has two ways through. With host and skin window both alive, it only moves the host under the new
// parent, keeping the loaded skin. Otherwise it creates a hidden host and runs the fallback chain.
// It fails for a null parent, when the host cannot be created, or when the host is gone after the
// chain; a chain that ends without a skin does not by itself make it fail.
bool CAudioPluginSkinGUI::Open(NativeWindow parent) {
  if (!parent) return false;
  HWND parentWindow = static_cast<HWND>(parent);
  {
    Core::CAutoLock guard(&m_lock);
    if (m_hostWidget.IsCreated() && m_skinWindow.IsCreated()) {
      GUI::SetWindowParent(m_hostWidget.GetHandle(), parentWindow);
      FitHostToSkin();
      m_skinWindow.SetOpacity(m_skinWindow.GetOpacity());
      return true;
    }
    m_hostWidget.SetPosition(Core::C2DPoint(0, 0));
    m_hostWidget.Show(false);
    if (!m_hostWidget.CreateWithOwnClass(parentWindow, false, false, 0)) return false;
    // Attached before the skin loads, so size changes during loading already resize the host.
    // Close detaches it again.
    m_skinWindow.GetSizeChangedEvent().AppendListener(&m_sizeHandler);
  }
  // Not under the lock: its boxes and chooser run modal loops, while which
  // the host's threads still reach the editor.
  LoadSkinWithFallback();
  {
    Core::CAutoLock guard(&m_lock);
    // Closed or disconnected from within one of those loops.
    if (!m_hostWidget.IsCreated()) return false;
    FitHostToSkin();
    m_hostWidget.BringToFront();
  }
  // Captures the state reached (host automation, a restored project) into the
  // current snapshot; re-applying that snapshot would undo it.
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->RefreshState();
  return true;
}

// Drops size notifications still queued and installs a new guard so that the next Open can post
// again. Connections, model listeners and the skin choice stay, ready for reopening.
void CAudioPluginSkinGUI::Close() {
  Core::CAutoLock guard(&m_lock);
  m_skinWindow.GetSizeChangedEvent().RemoveListener(&m_sizeHandler);
  m_pSizeGuard->Revoke();
  m_pSizeGuard.reset(new DataModel::CPostedCommandGuard);
  m_hostWidget.Destroy();
}

void CAudioPluginSkinGUI::Show(bool show) {
  if (show != m_skinWindow.IsVisible()) m_hostWidget.Show(show);
}

// Takes edges, not a size: (10, 20, 810, 620) puts the host at (10, 20) and makes both windows 800
// by 600. The skin window is only resized, since its position is relative to the host.
void CAudioPluginSkinGUI::SetRect(int left, int top, int right, int bottom) {
  const Core::C2DSize size(right - left, bottom - top);
  m_hostWidget.SetPosition(Core::C2DPoint(left, top));
  m_hostWidget.SetSize(size);
  m_skinWindow.SetSize(size);
}

void CAudioPluginSkinGUI::Redraw() { m_hostWidget.InvalidateNativeRect(m_hostWidget.GetClientArea(), true); }

const Core::C2DSize& CAudioPluginSkinGUI::GetSize(Core::C2DSize& size) const {
  return m_skinWindow.GetSize(size);
}

void CAudioPluginSkinGUI::FitHostToSkin() {
  Core::C2DSize size;
  m_skinWindow.GetSize(size);
  m_hostWidget.SetSize(size);
}

// The host is resized at once, but the editor's own size event is posted, so its listeners run
// later from the GUI thread's queue and not inside the skin window's notification.
void CAudioPluginSkinGUI::OnSkinSizeChanged() {
  if (!m_skinWindow.IsCreated()) return;
  FitHostToSkin();
  m_pSizeGuard->Post(&m_skinWindow.GetThreadInvoker(), &m_sizeNotifier);
}

// The lock is taken by the command on the GUI thread, never held while this
// thread waits for it: Open, Close and SetConnections take it there.
bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const {
  const auto run = [this, &stream] {
    Core::CAutoLock guard(&m_lock);
    SerializeState(stream);
  };
  // When there is no skin window, or the invoker reports failure, the work runs on the calling
  // thread instead, so the state is written either way.
  if (m_skinWindow.IsCreated()) {
    CStateCommand command(run);
    if (m_skinWindow.GetThreadInvoker().Invoke(&command, false)) return true;
  }
  run();
  return true;
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream) {
  // DeSerializeState takes the lock itself, not across a reload.
  const auto run = [this, &stream] { DeSerializeState(stream); };
  // Follows the same pattern as Serialize, with the same fallback to the calling thread.
  if (m_skinWindow.IsCreated()) {
    CStateCommand command(run);
    if (m_skinWindow.GetThreadInvoker().Invoke(&command, false)) return true;
  }
  run();
  return true;
}

// With the global skin no path is written, so a restored state picks up whatever skin is global
// then. Expects the caller to hold m_lock, as Serialize does.
void CAudioPluginSkinGUI::SerializeState(Serialization::IWriteDataStream& stream) const {
  stream.WriteBool("useDefault", m_useGlobalSkin);
  if (!m_useGlobalSkin) {
    // Works on a copy, leaving m_skinPath as it is. With data folder "C:\Data",
    // "C:\Data\Skins\a.xml" is stored as "Skins\a.xml", which lets the state move to a machine
    // with another data folder.
    Core::CCharString path(m_skinPath);
    CoreUtilities::MakeRelativePath(path, m_dataFolder.GetText());
    stream.WriteString("skinFile", path.GetText());
  }
  m_skinWindow.Serialize(stream);
}

void CAudioPluginSkinGUI::DeSerializeState(const Serialization::IReadDataStream& stream) {
  bool changed = false;
  {
    Core::CAutoLock guard(&m_lock);
    // The old choice is kept to decide below whether a reload is needed.
    const Core::CCharString previousPath(m_skinPath);
    const bool previousFlag = m_useGlobalSkin;
    bool flag = m_useGlobalSkin;
    if (stream.ReadBool("useDefault", flag)) {
      m_useGlobalSkin = flag;
      char* text = nullptr;
      if (!flag && stream.ReadString("skinFile", text)) {
        Core::CCharString path;
        path.Attach(text);
        // Undoes the relative form written by SerializeState. Normalizing matters because the
        // comparison below is purely textual.
        CoreUtilities::MakeAbsolutePath(path, m_dataFolder.GetText());
        CoreUtilities::NormalizePath(path);
        m_skinPath = path;
      }
    }
    // Runs even when the stream had no "useDefault", so a global skin changed in the settings
    // since the last load also counts as a change and triggers the reload.
    if (m_useGlobalSkin && m_connections.GetDefaultSettings()) GetGlobalSkinPath(m_skinPath);
    changed =
        previousFlag != m_useGlobalSkin || std::strcmp(previousPath.GetText() ? previousPath.GetText() : "",
                                                       m_skinPath.GetText() ? m_skinPath.GetText() : "") != 0;
  }
  // Not under the lock: a skin that does not load shows its report box, a
  // modal loop.
  if (changed && m_skinWindow.IsCreated()) LoadSkin();
  // Taken again after the reload. The window's state must be read last, because LoadSkin destroys
  // the window and the state has to reach the one that replaces it.
  Core::CAutoLock guard(&m_lock);
  m_skinWindow.DeSerialize(stream);
}

void CAudioPluginSkinGUI::GetGlobalSkinPath(Core::CCharString& path) const {
  GetSettingsPath(&IAudioPluginDefaultSettings::GetSkinFile, path);
}

void CAudioPluginSkinGUI::GetDefaultSkinPath(Core::CCharString& path) const {
  GetSettingsPath(&IAudioPluginDefaultSettings::GetDefaultSkinFile, path);
}

// One body serves both settings getters, chosen by member pointer. The text returned by the getter
// becomes owned by path through Attach.
void CAudioPluginSkinGUI::GetSettingsPath(void (IAudioPluginDefaultSettings::*get)(char**) const,
                                          Core::CCharString& path) const {
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  if (!settings) return;
  char* text = nullptr;
  (settings->*get)(&text);
  path.Attach(text);
}

void CAudioPluginSkinGUI::SetGlobalSkinPath(const char* path) {
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  if (!settings) return;
  settings->SetSkinFile(path);
  settings->Save();
}

void CAudioPluginSkinGUI::ShowError(const char* text) {
  m_pPrompts->ShowError(m_hostWidget.GetHandle(), text, kErrorCaption);
}

// Path and flag change under one lock, so a state call on another thread never sees the new path
// with the old flag.
void CAudioPluginSkinGUI::SetChoice(const char* path, bool useGlobal) {
  Core::CAutoLock guard(&m_lock);
  m_skinPath = path;
  m_useGlobalSkin = useGlobal;
}

bool CAudioPluginSkinGUI::GetChoice(Core::CCharString& path) const {
  Core::CAutoLock guard(&m_lock);
  path = m_skinPath;
  return m_useGlobalSkin;
}

// Destroys the old window first, so a failed load leaves no skin window at all; callers must load
// something else or accept an empty host. The pre-parse then tells which names the skin uses, the
// matching plug-in objects are added to its model, and only after that is the window created.
bool CAudioPluginSkinGUI::LoadSkin() {
  m_skinWindow.Destroy();
  Core::CCharString chosen;
  GetChoice(chosen);
  const char* path = chosen.GetText();
  if (IsDevicePath(path)) return false;
  SkinEngine::ISkinModelExposure* exposure = m_skinWindow.PreParseSkin(path);
  if (!exposure) return false;
  // Names a skin may refer to. FindAction must answer the same names; "Undo" and "Redo" give null
  // without a history manager and are then skipped.
  static const char* const kActionNames[] = {"OpenMenu",    "DisplayAbout", "OpenManual",
                                             "OpenWebsite", "Undo",         "Redo",
                                             "LoadPreset",  "SavePreset",   "ResetPresetMIDISettings"};
  if (SkinEngine::ISkinModel* model = m_skinWindow.GetSkinUI().GetModel()) {
    RegisterPluginSkinObjects(m_connections, *model, exposure, &m_skinWindow.GetPersistentChangeCommand(),
                              &m_skinWindow.GetEditedCommand(), &m_inputDefaultClearer,
                              &m_outputDefaultClearer);
    for (const char* name : kActionNames) {
      DataModel::Objects::IConstAction* action = FindAction(name);
      if (action && exposure->Contains(name)) model->AddAction(name, action, 0);
    }
    // The plug-in models live on the message-loop thread: proxies only.
    if (IAudioPluginModel* pluginModel = m_connections.GetAudioPluginModel()) {
      if (SkinEngine::ISkinModel* own = pluginModel->GetModel())
        SkinEngine::ExportModelObjectsAsProxies(model, own, exposure);
      if (SkinEngine::ISkinModel* shared = pluginModel->GetSharedModel())
        SkinEngine::ExportModelObjectsAsProxies(model, shared, exposure);
    }
  }
  m_skinWindow.SetSkinFilePath(path);
  m_skinWindow.Show(true);
  return m_skinWindow.CreateInWidget(m_hostWidget);
}

// The choice is read and written under the lock, the boxes and the chooser
// run without it: state calls from the host's threads go on meanwhile.
bool CAudioPluginSkinGUI::LoadSkinWithFallback() {
  Core::CCharString path;
  // GetChoice fills path before its length is tested, so a preset choice with an empty path also
  // turns into the global one.
  if (GetChoice(path) || path.GetLength() == 0) {
    GetGlobalSkinPath(path);
    SetChoice(path.GetText(), true);
  }
  bool loaded = LoadSkin();
  if (!loaded) {
    ShowError(kLoadFailedText);
    // The flag is kept while the user picks, so a file chosen for a global skin becomes the new
    // global skin at the end.
    loaded = ChooseSkinFile();
  }
  // Reached with a false flag only when the user cancelled the choice of a preset skin. A failed
  // global skin skips this step, as retrying it would gain nothing.
  if (!loaded && !GetChoice(path)) {
    // Sets the flag before the box opens, so a state saved while the box is up already says that
    // the global skin is used.
    SetChoice(path.GetText(), true);
    m_pPrompts->ShowInformation(m_hostWidget.GetHandle(), "Loading global skin.", "Information");
    GetGlobalSkinPath(path);
    SetChoice(path.GetText(), true);
    loaded = LoadSkin();
    if (!loaded) ShowError("Could not load global skin. Loading factory default skin instead.");
  }
  if (!loaded) {
    GetDefaultSkinPath(path);
    Core::CCharString global;
    GetGlobalSkinPath(global);
    // The flag is true only when the factory skin differs from the global setting. With global
    // "a.xml" and factory "d.xml" it is true, and a successful load stores "d.xml" as the global
    // skin below; with "d.xml" for both it is false and the settings are left alone.
    SetChoice(path.GetText(), std::strcmp(global.GetText() ? global.GetText() : "",
                                          path.GetText() ? path.GetText() : "") != 0);
    loaded = LoadSkin();
    if (!loaded) {
      ShowError("Could not load factory default skin. Please reinstall the software.");
      return false;
    }
  }
  // Written only after a successful load, so a path that failed is not saved as the global skin
  // here.
  if (GetChoice(path)) SetGlobalSkinPath(path.GetText());
  return true;
}

// Stores each pick before trying it and does not restore the earlier choice on cancel: the last
// failed path stays, and the callers deal with it.
bool CAudioPluginSkinGUI::ChooseSkinFile() {
  Core::CCharString initial;
  GetChoice(initial);
  for (;;) {
    Core::CCharString current;
    // Read anew each round, because a state restored during the modal dialog may have changed the
    // flag.
    const bool useGlobal = GetChoice(current);
    const char* title = useGlobal ? "Choose global skin" : "Choose skin for current preset";
    // The dialog starts from the path held on entry, not from the last failed pick, and gets no
    // start path when that file is missing.
    const char* start = FileExists(initial.GetText()) ? initial.GetText() : nullptr;
    char* chosen = nullptr;
    if (!m_pPrompts->ChooseFile(&m_hostWidget, title, start, &chosen)) {
      delete[] chosen;
      return false;
    }
    Core::CCharString path;
    path.Attach(chosen);
    SetChoice(path.GetText(), useGlobal);
    if (LoadSkin()) return true;
    ShowError(kLoadFailedText);
  }
}

namespace {
bool SameText(const Core::CCharString& a, const Core::CCharString& b) {
  return std::strcmp(a.GetText() ? a.GetText() : "", b.GetText() ? b.GetText() : "") == 0;
}
}  // namespace

void CAudioPluginSkinGUI::UseGlobalSkin() {
  Core::CCharString previous;
  if (GetChoice(previous)) return;
  // Starts as the previous path because GetGlobalSkinPath leaves it unchanged without settings;
  // the comparison below then ends the call without a reload.
  Core::CCharString path(previous);
  GetGlobalSkinPath(path);
  SetChoice(path.GetText(), true);
  if (SameText(previous, path)) return;
  LoadSkin();
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->SaveState();
}

void CAudioPluginSkinGUI::SetPresetSkin() {
  Core::CCharString previousPath;
  const bool previousFlag = GetChoice(previousPath);
  // Read before the chooser, since loading a skin destroys the window that holds the position.
  const Core::C2DPoint position = m_skinWindow.GetPositionInParent();
  // Clears the flag first, so the chooser shows its preset title and stores the picks as preset
  // skins.
  SetChoice(previousPath.GetText(), false);
  bool loaded = ChooseSkinFile();
  if (!loaded) {
    Core::CCharString current;
    GetChoice(current);
    SetChoice(previousPath.GetText(), previousFlag);
    // Equal paths mean that no other file was tried, so the window is still up and needs no
    // reload. If "a.xml" was in use and the user picked a broken "b.xml" before cancelling, the
    // paths differ and "a.xml" is loaded again.
    if (SameText(previousPath, current)) return;
    loaded = LoadSkin();
  }
  if (!loaded) return;
  // Puts the newly created window where the old one was, before the history records the state.
  m_skinWindow.SetPosition(position);
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->SaveState();
}

}  // namespace Vexa::Audio::Plugin
