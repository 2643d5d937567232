#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "Audio/Plugin/CGUIConnections.h"
#include "Audio/Plugin/Editor/TActionWrapper.h"
#include "Audio/Plugin/IPluginGUI.h"
#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/CPostedCommandGuard.h"
#include "GUI/CWidget.h"
#include "Serialization/IHistoryManager.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "SkinEngine/UI/CGUISkinWindow.h"
#include "System/CCriticalSection.h"

namespace Vexa::Audio::Plugin {

// The plug-in's editor: a skin window inside a host widget (a native child
// window that can move from one parent window to another). The plug-in core
// creates it, connects it and keeps its state as the "GUI" part of the
// plug-in state:
//   "useDefault" (bool: the preset follows the global skin),
//   "skinFile" (only when "useDefault" is false: relative to the data folder
//   when inside it), then the skin window's "version" and "state".
// The property page opens it in the host's window. Window operations run on
// the GUI thread; the state may be written and read on any thread: the work
// is handed to the GUI thread while the skin window exists, and no lock is
// held while waiting for it.
//
// Every failure the user must know of is a modal box owned by the host
// widget, shown through the prompts (the system's boxes and open dialog by
// default; tests put their own in).
class CAudioPluginSkinGUI : public virtual IPluginGUI {
 public:
  // The message boxes and the skin file chooser of the fallback chain.
  class IPrompts {
   public:
    virtual void ShowError(HWND owner, const char* text, const char* caption) = 0;
    virtual void ShowInformation(HWND owner, const char* text, const char* caption) = 0;
    // The chosen path (delete[]) or false on cancel; initialPath may be null.
    virtual bool ChooseFile(GUI::IObject* owner, const char* title, const char* initialPath, char** path) = 0;
    // The preset file dialogs ("Presets Files (*.preset)"; the save dialog
    // adds "preset" to a name without extension), as ChooseFile.
    virtual bool ChoosePresetFile(GUI::IObject* owner, const char* title, bool save, char** path) = 0;
    // The user's default program on a document or web address
    // (ShellExecuteA "open"); its failures are ignored.
    virtual void OpenDocument(const char* target) = 0;
    virtual ~IPrompts() = default;
  };

  // The data folder (base of relative skin paths) of the process-wide
  // configuration, or the given one.
  CAudioPluginSkinGUI();
  explicit CAudioPluginSkinGUI(const char* dataFolder);
  CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
  CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
  ~CAudioPluginSkinGUI() override;

  // IPluginGUI
  void SetConnections(const IPluginGUIConnections* connections) override;
  bool Open(NativeWindow parent) override;
  void Close() override;
  void Show(bool show) override;
  void SetRect(int left, int top, int right, int bottom) override;
  void Redraw() override;
  const Core::C2DSize& GetSize(Core::C2DSize& size) const override;
  const char* GetTitle() const override { return ""; }
  NativeWindow GetWindowHandle() const override { return m_hostWidget.GetHandle(); }
  Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
  Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
  float GetOpacity() const override { return m_skinWindow.GetOpacity(); }
  Core::IEventProvider& GetOpacityChangedEvent() override { return m_skinWindow.GetOpacityChangedEvent(); }
  void OnIdle() override {}
  // Always true; on the GUI thread (waited for) while the skin window exists.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  virtual void SerializeState(Serialization::IWriteDataStream& stream) const;
  // Missing keys leave the skin choice as it is; the skin is reloaded only
  // when the choice changed and the skin window exists.
  virtual void DeSerializeState(const Serialization::IReadDataStream& stream);

  // Skin choice, GUI thread. LoadSkin loads the skin path without fallback;
  // LoadSkinWithFallback asks the user and falls back to the global, then
  // the factory default skin; ChooseSkinFile lets the user pick files until
  // one loads or the user cancels. UseGlobalSkin and SetPresetSkin are the
  // main menu's "Use Global Skin" and "Set Preset Skin...".
  bool LoadSkin();
  bool LoadSkinWithFallback();
  bool ChooseSkinFile();
  void UseGlobalSkin();
  void SetPresetSkin();
  // The main menu's "Global Settings..." and "Preset Settings...": the modal
  // settings dialog over copies, applied only when it is closed with "Ok".
  // GUI thread; nothing without the global settings (respectively the MIDI
  // controller).
  void EditGlobalSettings();
  void EditPresetSettings();

  // The named actions and the main menu's commands, GUI thread. OpenMenu
  // tracks the menu at the cursor; the preset commands show their dialogs
  // and boxes owned by the skin window.
  void OpenMenu();
  void DisplayAbout();
  void OpenManual();
  void OpenWebsite();
  void GetMoreSkins();
  void ResetPresetMIDISettings();
  void LoadFactoryPreset(int index);
  void SavePreset();
  void LoadPreset();
  // The action a skin reaches under the name ("OpenMenu", ..., "Undo" and
  // "Redo" while a history manager is connected), or null.
  DataModel::Objects::IConstAction* FindAction(const char* name);

  // Not owned; null: the system's boxes and dialog.
  void SetPrompts(IPrompts* prompts) { m_pPrompts = prompts ? prompts : &m_systemPrompts; }
  bool UsesGlobalSkin() const { return m_useGlobalSkin; }
  const char* GetSkinPath() const { return m_skinPath.GetText(); }
  const char* GetDataFolder() const { return m_dataFolder.GetText(); }
  SkinEngine::CGUISkinWindow& GetSkinWindow() { return m_skinWindow; }
  GUI::CWidget& GetHostWidget() { return m_hostWidget; }

 private:
  class CSystemPrompts : public virtual IPrompts {
   public:
    void ShowError(HWND owner, const char* text, const char* caption) override;
    void ShowInformation(HWND owner, const char* text, const char* caption) override;
    bool ChooseFile(GUI::IObject* owner, const char* title, const char* initialPath, char** path) override;
    bool ChoosePresetFile(GUI::IObject* owner, const char* title, bool save, char** path) override;
    void OpenDocument(const char* target) override;
  };

  void GetGlobalSkinPath(Core::CCharString& path) const;
  void GetDefaultSkinPath(Core::CCharString& path) const;
  // A path the global settings hand out through get; path unchanged without
  // settings.
  void GetSettingsPath(void (IAudioPluginDefaultSettings::*get)(char**) const, Core::CCharString& path) const;
  void SetGlobalSkinPath(const char* path);
  void ShowError(const char* text);
  // The skin choice under the lock; GetChoice answers the flag.
  void SetChoice(const char* path, bool useGlobal);
  bool GetChoice(Core::CCharString& path) const;
  void OnSkinSizeChanged();
  void NotifySizeChanged() { m_sizeChangedEvent.Notify(); }
  void NotifyStateChanged() { m_stateChangedEvent.Notify(); }
  void FitHostToSkin();
  void AddModelListeners();
  void RemoveModelListeners();
  bool UsesPresetSkin() const { return !m_useGlobalSkin; }
  void ClearMIDIInputDefault();
  void ClearMIDIOutputDefault();
  void ClearDefaultDuringGesture(DataModel::IBool* flag);
  void ShowBox(bool error, const char* text, const char* caption);
  // The plugin state and the preset file the user chose for it (title and
  // save as the file dialog takes them); null without a state or when the
  // choice was cancelled.
  Serialization::ISerializable* ChoosePresetFor(const char* title, bool save, std::string& path);

  bool m_useGlobalSkin = true;
  Core::CCharString m_skinPath;
  Core::CCharString m_dataFolder;
  Core::TCommand<CAudioPluginSkinGUI> m_sizeHandler;
  Core::TCommand<CAudioPluginSkinGUI> m_sizeNotifier;
  Core::CEventProvider m_sizeChangedEvent;
  Core::CEventProvider m_stateChangedEvent;
  Core::TCommand<CAudioPluginSkinGUI> m_stateForwarder;
  mutable SkinEngine::CGUISkinWindow m_skinWindow;
  GUI::CIsolationWidget m_hostWidget;
  CGUIConnections m_connections;
  // Revoked first in the destructor: a post of the actions below still
  // queued when the host releases the filter never runs on a freed editor.
  DataModel::CPostedCommandGuard m_actionGuard;
  using CEditorAction = DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI>;
  using CPostedAction = DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>;
  using CHistoryAction = DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>;
  CPostedAction m_openMenuAction;
  CPostedAction m_loadPresetAction;
  CEditorAction m_savePresetAction;
  CEditorAction m_aboutAction;
  CEditorAction m_manualAction;
  CEditorAction m_websiteAction;
  CEditorAction m_resetMIDIAction;
  Core::TCommand<CAudioPluginSkinGUI> m_inputDefaultClearer;
  Core::TCommand<CAudioPluginSkinGUI> m_outputDefaultClearer;
  // Renewed with the actions over each history manager.
  std::unique_ptr<DataModel::CPostedCommandGuard> m_historyGuard;
  std::unique_ptr<CHistoryAction> m_pUndoAction;
  std::unique_ptr<CHistoryAction> m_pRedoAction;
  mutable System::CCriticalSection m_lock;
  // Revoked in Close and the destructor: a size notification still queued
  // then never runs on an editor that is closed or gone.
  std::unique_ptr<DataModel::CPostedCommandGuard> m_pSizeGuard;
  CSystemPrompts m_systemPrompts;
  IPrompts* m_pPrompts;
};

}  // namespace Vexa::Audio::Plugin
