#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/ICapture.h"
#include "Core/ICommand.h"
#include "Core/IDisconnect.h"
#include "Core/TCommand.h"
#include "Layout/ILayoutCell.h"
#include "SkinEngine/CSkinModel.h"

namespace Vexa::SkinEngine {

// Everything one built skin owns: its skin model and the lists the SKIN
// builders fill (native widgets, light widgets, layout cells of the root,
// objects to disconnect, private font files, capture sources, connect
// commands), torn down in a fixed order. It also reports one edit gesture
// for any number of nested or overlapping gestures of its capture sources.
//
// TInterface is the registration interface it implements (ISkinUI on
// Windows, UI/CGUISkinData.h); TTraits names the widget types and the few
// operations on them that need the toolkit:
//   CNativeWidget, CLightWidget; DeleteNativeWidget, DeleteLightWidget,
//   UnparentLightWidget (no parent, owned), ReleaseFontFile (one reference).
// Every list keeps the order of arrival and allows duplicates; nulls are
// ignored. GUI thread only (capture events arrive there too).
template <class TInterface, class TTraits>
class TSkinData : public virtual TInterface,
                  public virtual Core::IConstCapture,
                  public virtual Core::IDisconnect {
 public:
  using CNativeWidget = typename TTraits::CNativeWidget;
  using CLightWidget = typename TTraits::CLightWidget;

  TSkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* invoker, Core::IMessageLog* log)
      : m_model(timerProvider, invoker, log),
        m_sourceStarted(this, &TSkinData::OnSourceCaptureStarted),
        m_sourceEnded(this, &TSkinData::OnSourceCaptureEnded) {}
  TSkinData(const TSkinData&) = delete;
  TSkinData& operator=(const TSkinData&) = delete;
  ~TSkinData() override { Clear(); }

  // The registration slots, in order. AddFontFile takes over one reference
  // of the process's font registry, released by Clear.
  void AddFontFile(const char* path) override {
    if (path) m_fontFiles.emplace_back(path);
  }
  void AddDeletable(CNativeWidget* widget) override {
    if (widget) m_nativeWidgets.push_back(widget);
  }
  void AddDeletableInterface(CLightWidget* widget) override {
    if (widget) m_lightWidgets.push_back(widget);
  }
  void AddOwnedObject(Layout::ILayoutCell* cell) override {
    if (cell) m_cells.push_back(cell);
  }
  void AddDisconnect(Core::IDisconnect* object) override {
    if (object) m_disconnectables.push_back(object);
  }
  void AddConnectCommand(Core::ICommand* command) override {
    if (command) m_connectCommands.push_back(command);
  }
  void AddCaptureSource(const Core::IConstCapture* source) override {
    if (!source) return;
    m_captureSources.push_back(source);
    source->GetCaptureStartedEvent().AddListener(&m_sourceStarted);
    source->GetCaptureEndedEvent().AddListener(&m_sourceEnded);
  }
  void RemoveCaptureSource(const Core::IConstCapture* source) override {
    const auto end = std::remove(m_captureSources.begin(), m_captureSources.end(), source);
    for (auto entry = end; entry != m_captureSources.end(); ++entry) Unsubscribe(*entry);
    m_captureSources.erase(end, m_captureSources.end());
  }
  int GetRefreshPriority() const override { return m_refreshPriority; }
  void SetRefreshPriority(int priority) override { m_refreshPriority = priority; }
  ISkinModel* GetModel() override { return &m_model; }

  // IConstCapture: the skin's own gesture.
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStarted; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEnded; }
  bool IsCaptured() const override { return m_captureCount > 0; }

  // Cuts the skin loose without deleting anything: the model disconnects,
  // cells are hidden and then removed from their parent (last to first),
  // light widgets are unparented (last to first), and the connect commands
  // run and are deleted (first to last), so bound widgets show the model's
  // placeholder objects from here on.
  void Disconnect() override {
    m_model.Disconnect();
    for (auto cell = m_cells.rbegin(); cell != m_cells.rend(); ++cell) (*cell)->Show(false);
    for (auto cell = m_cells.rbegin(); cell != m_cells.rend(); ++cell) (*cell)->RemoveFromParent();
    for (auto widget = m_lightWidgets.rbegin(); widget != m_lightWidgets.rend(); ++widget)
      TTraits::UnparentLightWidget(*widget);
    std::vector<Core::ICommand*> commands;
    commands.swap(m_connectCommands);
    for (Core::ICommand* command : commands) {
      command->Execute();
      delete command;
    }
  }

  // Empties the skin: capture sources dropped (no gesture-end notification
  // for an open gesture), Disconnect, the model cleared before any widget
  // goes, cells deleted, disconnectables disconnected, native then light
  // widgets deleted (last to first each), private fonts released last.
  void Clear() {
    for (const Core::IConstCapture* source : m_captureSources) Unsubscribe(source);
    m_captureSources.clear();
    m_captureCount = 0;
    Disconnect();
    m_model.Clear();
    DeleteLastToFirst(m_cells, [](Layout::ILayoutCell* cell) { delete cell; });
    DeleteLastToFirst(m_disconnectables, [](Core::IDisconnect* object) { object->Disconnect(); });
    DeleteLastToFirst(m_nativeWidgets, [](CNativeWidget* widget) { TTraits::DeleteNativeWidget(widget); });
    DeleteLastToFirst(m_lightWidgets, [](CLightWidget* widget) { TTraits::DeleteLightWidget(widget); });
    std::vector<Core::CCharString> fonts;
    fonts.swap(m_fontFiles);
    for (const Core::CCharString& font : fonts) TTraits::ReleaseFontFile(font.GetText());
  }

  // The concrete model (state capture and apply).
  CSkinModel& GetSkinModel() { return m_model; }
  int GetCaptureCount() const { return m_captureCount; }

 private:
  template <class T, class F>
  static void DeleteLastToFirst(std::vector<T*>& list, F action) {
    std::vector<T*> items;
    items.swap(list);
    for (auto item = items.rbegin(); item != items.rend(); ++item) action(*item);
  }

  void Unsubscribe(const Core::IConstCapture* source) {
    source->GetCaptureStartedEvent().RemoveListener(&m_sourceStarted);
    source->GetCaptureEndedEvent().RemoveListener(&m_sourceEnded);
  }

  void OnSourceCaptureStarted() {
    if (m_captureCount++ == 0) m_captureStarted.Notify();
  }
  void OnSourceCaptureEnded() {
    if (m_captureCount <= 0) return;
    if (m_captureCount-- == 1) m_captureEnded.Notify();
  }

  CSkinModel m_model;
  int m_refreshPriority = 0;
  std::vector<CNativeWidget*> m_nativeWidgets;
  std::vector<CLightWidget*> m_lightWidgets;
  std::vector<Layout::ILayoutCell*> m_cells;
  std::vector<Core::IDisconnect*> m_disconnectables;
  std::vector<Core::CCharString> m_fontFiles;
  std::vector<const Core::IConstCapture*> m_captureSources;
  std::vector<Core::ICommand*> m_connectCommands;
  int m_captureCount = 0;
  mutable Core::CEventProvider m_captureStarted;
  mutable Core::CEventProvider m_captureEnded;
  Core::TCommand<TSkinData> m_sourceStarted;
  Core::TCommand<TSkinData> m_sourceEnded;
};

}  // namespace Vexa::SkinEngine
