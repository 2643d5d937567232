#pragma once

#include <memory>
#include <mutex>

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/CPostedCommandGuard.h"
#include "GUI/CMouseTarget.h"
#include "GUI/CWidget.h"
#include "GUI/CWidgetEventsTarget.h"
#include "Serialization/IHistoryManager.h"
#include "Serialization/ISerializable.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/UI/CGUISkinData.h"
#include "SkinEngine/UI/CSkinUIFactory.h"
#include "SkinEngine/UI/ISkinWindow.h"
#include "System/CThreadInvokerSerializer.h"
#include "System/CThreadedTimer.h"
#include "System/CTimerSerializer.h"

namespace Vexa::SkinEngine {

// The native child widget that hosts one skin. The owner sets the skin file
// path and creates the native window; creating it loads the skin (a failed
// load makes the creation fail, and the toolkit destroys the half-made
// window), destroying it unloads the skin. The persistent values of the
// skin's model are kept across unload and reload and saved with the window's
// state ({"version" 2, "state"}).
//
//   window.SetSkinFilePath(path);
//   window.Show(true);
//   bool ok = window.CreateInWidget(hostWidget);  // LoadSkin
//   ...
//   window.Destroy();                            // UnloadSkin
//
// All skin timers share one base timer (the window's own timers, or a timer
// thread whose ticks reach the GUI thread for refresh priorities 1 and 2);
// commands other threads post to the skin run in one batch per 50 ms tick.
// GUI thread, apart from OnPersistentStateChanged.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget {
 public:
  CGUISkinWindow();
  CGUISkinWindow(const CGUISkinWindow&) = delete;
  CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;
  ~CGUISkinWindow() override;

  // ISkinWindow
  void SetSkinAuthor(const char* text) override { m_author = text ? text : ""; }
  void SetSkinComment(const char* text) override { m_comment = text ? text : ""; }
  void SetSkinName(const char* text) override { m_name = text ? text : ""; }
  void SetSkinLanguageVersion(const char* text) override { m_languageVersion = text ? text : ""; }
  void SetEngineVersion(const char* text) override { m_engineVersion = text ? text : ""; }
  void SetShowInfo(bool show) override { m_showInfo = show; }
  void SetShowWarnings(bool show) override { m_showWarnings = show; }
  ISkinUI& GetSkinUI() override { return m_skinData; }
  void SetRefreshPriority(int priority) override;
  bool IsLoaded() const override { return m_loaded; }
  Core::IEventProvider& GetLoadedChangedEvent() override { return m_loadedChanged; }
  void SetBackgroundDrawer(Graphics::I2DGraphics* drawer) override;
  void SetOpacity(float opacity) override;
  float GetOpacity() const override;

  // The window's own operations.
  virtual const char* GetSkinAuthor() const { return m_author.GetText(); }
  virtual const char* GetSkinComment() const { return m_comment.GetText(); }
  virtual const char* GetSkinName() const { return m_name.GetText(); }
  virtual const char* GetSkinLanguageVersion() const { return m_languageVersion.GetText(); }
  virtual const char* GetEngineVersion() const { return m_engineVersion.GetText(); }
  virtual void SetShowReport(bool show) { m_showReport = show; }
  virtual Core::IEventProvider& GetOpacityChangedEvent() { return m_opacityChanged; }
  // Notified on the GUI thread, once per change of a persistent value.
  Core::IEventProvider& GetPersistentStateChangedEvent() { return m_persistentStateChanged; }

  // The file loaded at the next creation of the native window.
  void SetSkinFilePath(const char* path) { m_skinFilePath = path ? path : ""; }
  const char* GetSkinFilePath() const { return m_skinFilePath.GetText(); }
  // Not owned; null: none.
  void SetGestureListener(Serialization::IHistoryManager* listener) { m_pGestureListener = listener; }
  void SetContextCommand(Core::ICommand* command) { m_pContextCommand = command; }

  // The identifiers the skin uses, or null when the pre-parse failed or
  // logged an error (the report is shown first). The next load does not
  // pre-parse again.
  ISkinModelExposure* PreParseSkin(const char* path);

  // Posts the persistent-state-changed notification to the GUI thread while
  // the native window exists. Any thread.
  void OnPersistentStateChanged();
  Core::ICommand& GetPersistentChangeCommand() { return m_persistentChangeCommand; }
  Core::ICommand& GetEditedCommand() { return m_editedCommand; }

  // ISerializable: {"version" 2, "state"}; the older layout without
  // "state" is read in place.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  // CWidget: painting uses the background drawer; events come here.
  Graphics::I2DGraphics* GetDrawer() const override { return m_pDrawer.get(); }
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  GUI::IMouseTarget& GetMouseTarget() override { return *this; }

  // IWidgetEventsTarget
  bool OnCreate(const GUI::IWindowCreateEvent& event) override { return LoadSkin(event); }
  void OnDestroy(const GUI::IEvent& event) override { UnloadSkin(event); }
  void OnOtherEvent(const GUI::IEvent& event) override;

  // IMouseTarget: the context command on a right click or a Ctrl + left click.
  void OnRightClick(const GUI::IMouseEvent& event) override;
  void OnLeftClick(const GUI::IMouseEvent& event) override;

  bool LoadSkin(const GUI::IWindowCreateEvent& event);
  void UnloadSkin(const GUI::IEvent& event);
  void ClearSkin();

  // What tests and the owner read.
  CGUISkinData& GetSkinData() { return m_skinData; }
  // The SKIN builder (an embedding adds its own elements to it).
  CSkinUIElementsHandler& GetElementsHandler() { return m_builder.GetHandler(); }
  CSkinModel& GetSkinModel() { return m_skinData.GetSkinModel(); }
  const CSkinModel::CState& GetSavedState() const { return m_savedState; }
  System::ITimerProvider& GetSkinTimerProvider() { return m_timerSerializer; }
  System::IThreadInvoker& GetSkinThreadInvoker() { return m_invokerSerializer; }
  bool IsThreadedTimerEnabled() const { return m_threadedTimer.IsEnabled(); }
  bool IsBaseTimerThreaded() const { return m_baseThreaded; }

 private:
  void OnEdited() { m_editedDuringGesture = true; }
  void OnGestureBegun() { m_editedDuringGesture = false; }
  void OnGestureEnded();
  void NotifyPersistentStateChanged() { m_persistentStateChanged.Notify(); }
  HWND GetTopLevel() const;
  void KeepState();
  void RestoreTopLevelStyle();
  void Subscribe(bool subscribe);

  CoreUtilities::CMemMessageLog m_log;
  std::unique_ptr<Graphics::I2DGraphics> m_pDrawer;
  Core::TCommand<CGUISkinWindow> m_persistentChangeCommand;
  Core::TCommand<CGUISkinWindow> m_editedCommand;
  Core::TCommand<CGUISkinWindow> m_gestureBeginCommand;
  Core::TCommand<CGUISkinWindow> m_gestureEndCommand;
  Core::TCommand<CGUISkinWindow> m_notifyCommand;
  bool m_editedDuringGesture = false;
  Core::CCharString m_author;
  Core::CCharString m_name;
  Core::CCharString m_comment;
  Core::CCharString m_languageVersion;
  Core::CCharString m_engineVersion;
  Core::CCharString m_skinFilePath;
  bool m_showWarnings = true;
  bool m_showInfo = false;
  bool m_showReport = true;
  bool m_loaded = false;
  Core::CEventProvider m_loadedChanged;
  Core::CEventProvider m_persistentStateChanged;
  Core::CEventProvider m_opacityChanged;
  System::CThreadedTimer m_threadedTimer;
  System::CTimerSerializer m_timerSerializer;
  System::CThreadInvokerSerializer m_invokerSerializer;
  bool m_baseThreaded = false;
  CGUISkinData m_skinData;
  CSkinParser m_parser;
  CSkinUIFactory m_builder;
  float m_opacity = 1.f;
  bool m_topLevelWasLayered = false;
  Serialization::IHistoryManager* m_pGestureListener = nullptr;
  Core::ICommand* m_pContextCommand = nullptr;
  // Serialize captures into it while the window exists.
  mutable CSkinModel::CState m_savedState;
  // Revoked when the skin is cleared, so that a notification queued for a
  // window that goes away never runs on it; renewed for the next skin. The
  // lock guards the renewal against a post from another thread.
  std::unique_ptr<DataModel::CPostedCommandGuard> m_pPostGuard;
  std::mutex m_postGuardLock;
};

}  // namespace Vexa::SkinEngine
