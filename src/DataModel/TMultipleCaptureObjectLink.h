#pragma once

#include <list>
#include <vector>

#include "Core/CEventProvider.h"
#include "Core/IEnable.h"
#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"
#include "DataModel/IDisconnectAndPause.h"

namespace Vexa::DataModel {

// A link from a list of sources (S, a TIConstCaptureObject) to a list of
// targets (T, the matching TICaptureObject): a change of any source combines
// all sources into one value (Update of the concrete class) and writes it into
// the targets; a gesture on any source becomes a gesture on the targets.
// Neither sources nor targets are owned; the same object may be added more
// than once and may be a source and a target at once: the link's own writes
// into such an object are not propagated again.
//
// A new link is disabled. Trigger on modification suppresses the writes caused
// by enabling, adding and re-configuring, not those caused by a source's change.
//
// A target's listener may clear, disconnect or extend the link while the link
// writes, captures or releases its targets: a pass never touches a target
// removed meanwhile, and removed entries are freed when the outermost pass ends.
template <class S, class T>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause {
 public:
  using CSourceCommand = Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, S*>>;

  // A source with the three listeners the link keeps on it.
  struct CItem {
    S* pSource;
    Core::ICommand* pCaptureStartedCommand;
    Core::ICommand* pCaptureEndedCommand;
    Core::ICommand* pValueChangedCommand;
  };

  TMultipleCaptureObjectLink()
      : m_enabled(false),
        m_paused(false),
        m_triggerOnModification(false),
        m_updating(false),
        m_capturing(false),
        m_releasing(false),
        m_capturedByLink(false),
        m_passDepth(0),
        m_targetsRemoved(false) {}

  TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
  TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

  // Ends the targets' gesture the link relayed, whatever its state, and leaves
  // every source. Disabled and unsubscribed first: the end of a gesture may
  // make a listener write a source, which must not reach the dying link.
  ~TMultipleCaptureObjectLink() override {
    const bool wasEnabled = m_enabled;
    m_enabled = false;
    if (wasEnabled) m_enableChangedEvent.Notify();
    RemoveSourceItems();
    ReleaseHeldCaptures();
    m_targets.clear();
    DeleteRetiredItems();
  }

  // Null is ignored. Writes the targets at once when enabled, unless the
  // link triggers on modification.
  void AddSource(S* source) {
    if (!source) return;
    CItem* item = new CItem{source, nullptr, nullptr, nullptr};
    AttachSourceListeners(*item, *this);
    m_sources.push_back(item);
    OnSourceAdded();
    if (m_enabled && !m_triggerOnModification) OnSourceValueChanged(source);
  }

  // Null is ignored. Writes the targets at once when enabled, unless the
  // link triggers on modification.
  void AddTarget(T* target) {
    if (!target) return;
    m_targets.push_back(target);
    if (m_enabled && !m_triggerOnModification) OnSourceValueChanged(nullptr);
  }

  // Makes the item's three listeners and subscribes them to the source's
  // capture-started, capture-ended and value-changed events.
  static void AttachSourceListeners(CItem& item, TMultipleCaptureObjectLink& link) {
    item.pCaptureStartedCommand =
        new CSourceCommand(&link, &TMultipleCaptureObjectLink::OnSourceCaptured, item.pSource);
    item.pCaptureEndedCommand =
        new CSourceCommand(&link, &TMultipleCaptureObjectLink::OnSourceReleased, item.pSource);
    item.pValueChangedCommand =
        new CSourceCommand(&link, &TMultipleCaptureObjectLink::OnSourceValueChanged, item.pSource);
    item.pSource->GetCaptureStartedEvent().AppendListener(item.pCaptureStartedCommand);
    item.pSource->GetCaptureEndedEvent().AppendListener(item.pCaptureEndedCommand);
    item.pSource->GetValueChangedEvent().AppendListener(item.pValueChangedCommand);
  }

  // Leaves every source; no update, and targets the link captured stay captured.
  void ClearSources() { RemoveSourceItems(); }

  // Forgets the targets without writing, notifying or releasing them.
  void ClearTargets() {
    if (m_passDepth == 0) {
      m_targets.clear();
      return;
    }
    // A pass is walking the list: empty the entries, unlink them later.
    for (T*& target : m_targets) target = nullptr;
    m_targetsRemoved = true;
  }

  void SetTriggerOnModification(bool trigger) { m_triggerOnModification = trigger; }
  bool IsTriggerOnModification() const { return m_triggerOnModification; }

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChangedEvent; }

  void Enable(bool enable) override {
    const bool changed = enable != m_enabled;
    if (enable && !m_enabled) {
      bool anyCaptured = false;
      for (CItem* item : m_sources) anyCaptured = anyCaptured || item->pSource->IsCaptured();
      m_enabled = true;
      if (anyCaptured) OnSourceCaptured(nullptr);
      if (!m_triggerOnModification && !m_paused) UpdateAll();
    } else if (!enable && m_enabled) {
      // A paused link ignores releases, so it ends the relayed gesture itself.
      if (m_capturedByLink) {
        if (m_paused)
          ReleaseHeldCaptures();
        else
          OnSourceReleased(nullptr);
      }
      m_enabled = false;
    }
    m_enabled = enable;
    if (changed) m_enableChangedEvent.Notify();
  }

  // Resuming an enabled link disables and re-enables it (two enable-changed
  // notifications, a release and a re-capture relay, an update).
  void Pause(bool pause) override {
    if (pause == m_paused) return;
    m_paused = pause;
    if (!m_paused && m_enabled) {
      Enable(false);
      Enable(true);
    }
  }

  bool IsPaused() const { return m_paused; }

  // Empties both lists; a gesture the link relayed to its targets is ended
  // first. The enabled and paused flags stay.
  void Disconnect() override {
    ReleaseHeldCaptures();
    ClearTargets();
    RemoveSourceItems();
  }

  bool IsCapturedByLink() const { return m_capturedByLink; }
  int GetSourceCount() const { return static_cast<int>(m_sources.size()); }
  int GetTargetCount() const {
    int count = 0;
    for (const T* target : m_targets)
      if (target) ++count;
    return count;
  }

  void OnSourceValueChanged(S* source) {
    if (!m_enabled || m_paused || m_updating) return;
    CPass pass(*this);
    m_updating = true;
    Update(source);
    m_updating = false;
  }

  void OnSourceCaptured(S* source) {
    if (!m_enabled || m_paused) return;
    m_capturedByLink = true;
    if (m_capturing) return;
    m_capturing = true;
    ForEachTarget([source](T* target) {
      if (!IsSameObject(target, source) && !target->IsCaptured()) target->StartCapture();
    });
    m_capturing = false;
  }

  void OnSourceReleased(S* source) {
    if (!m_enabled || m_paused) return;
    m_capturedByLink = false;
    if (m_releasing) return;
    m_releasing = true;
    ForEachTarget([source](T* target) {
      if (!IsSameObject(target, source) && target->IsCaptured()) target->StopCapture();
    });
    m_releasing = false;
  }

 protected:
  // Combines the sources and writes the targets; source is the one that
  // changed, or null for all.
  virtual void Update(S* source) = 0;
  virtual void OnSourceAdded() {}
  virtual void OnSourcesCleared() {}

  static bool IsSameObject(T* target, const S* source) {
    return source && static_cast<const S*>(target) == source;
  }

  // Update of all under the re-entrance guard, so that a target that is also
  // a source does not propagate the link's own write.
  void UpdateAll() {
    if (m_updating) return;
    CPass pass(*this);
    m_updating = true;
    Update(nullptr);
    m_updating = false;
  }

  // Runs call(target) for every target still in the list, also for targets
  // appended by the calls themselves; see the class comment.
  template <class TCall>
  void ForEachTarget(TCall&& call) {
    CPass pass(*this);
    for (auto it = m_targets.begin(); it != m_targets.end(); ++it)
      if (T* target = *it) call(target);
  }

  std::list<CItem*> m_sources;
  std::list<T*> m_targets;
  bool m_enabled;
  bool m_paused;
  bool m_triggerOnModification;

 private:
  // Marks a pass over the lists; the outermost one unlinks what its listeners
  // removed.
  class CPass {
   public:
    explicit CPass(TMultipleCaptureObjectLink& link) : m_link(link) { ++m_link.m_passDepth; }
    CPass(const CPass&) = delete;
    CPass& operator=(const CPass&) = delete;
    ~CPass() {
      if (--m_link.m_passDepth == 0) m_link.EndPasses();
    }

   private:
    TMultipleCaptureObjectLink& m_link;
  };

  void EndPasses() {
    if (m_targetsRemoved) {
      m_targetsRemoved = false;
      m_targets.remove(nullptr);
    }
    DeleteRetiredItems();
  }

  void ReleaseHeldCaptures() {
    if (!m_capturedByLink) return;
    m_capturedByLink = false;
    m_releasing = true;
    ForEachTarget([](T* target) {
      if (target->IsCaptured()) target->StopCapture();
    });
    m_releasing = false;
  }

  // Inside a pass one of the item's commands may be running: they leave the
  // sources at once but are deleted when the pass ends.
  void RemoveSourceItems() {
    while (!m_sources.empty()) {
      CItem* item = m_sources.front();
      m_sources.pop_front();
      if (m_passDepth == 0) {
        item->pSource->GetCaptureStartedEvent().ReleaseListener(item->pCaptureStartedCommand, true);
        item->pSource->GetCaptureEndedEvent().ReleaseListener(item->pCaptureEndedCommand, true);
        item->pSource->GetValueChangedEvent().ReleaseListener(item->pValueChangedCommand, true);
        delete item;
      } else {
        item->pSource->GetCaptureStartedEvent().RemoveListener(item->pCaptureStartedCommand);
        item->pSource->GetCaptureEndedEvent().RemoveListener(item->pCaptureEndedCommand);
        item->pSource->GetValueChangedEvent().RemoveListener(item->pValueChangedCommand);
        m_retiredItems.push_back(item);
      }
    }
    OnSourcesCleared();
  }

  void DeleteRetiredItems() {
    std::vector<CItem*> retired;
    retired.swap(m_retiredItems);
    for (CItem* item : retired) {
      delete item->pCaptureStartedCommand;
      delete item->pCaptureEndedCommand;
      delete item->pValueChangedCommand;
      delete item;
    }
  }

  bool m_updating;
  bool m_capturing;
  bool m_releasing;
  bool m_capturedByLink;
  int m_passDepth;
  bool m_targetsRemoved;
  std::vector<CItem*> m_retiredItems;  // removed during a pass, not yet deleted
  mutable Core::CEventProvider m_enableChangedEvent;
};

}  // namespace Vexa::DataModel
