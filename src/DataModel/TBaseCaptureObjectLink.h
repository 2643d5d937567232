#pragma once

#include "Core/CEventProvider.h"
#include "Core/IEnable.h"
#include "Core/TCommand.h"
#include "DataModel/IDisconnectAndPause.h"

namespace Vexa::DataModel {

// A one-way link from a source capture object (S, a TIConstCaptureObject) to a
// target (T, a TICaptureObject): the source's value changes write the target
// through Update, and the source's edit gesture becomes the target's, so that
// whatever listens to the target sees one gesture. Neither end is owned.
//
//   CCaptureParamLink link(&source);  // created disabled
//   link.Enable(true);
//   link.SetTarget(&target);          // writes the target at once
//   source.SetValue(3.f);             // target written before SetValue returns
//
// A new link is disabled. With trigger on modification set, the target is
// written only because the source's value changed, never because the link
// was enabled, resumed, re-targeted or re-configured.
//
// A target capture that the link started is never left open: disabling,
// disconnecting, re-targeting and destroying the link end it, also while the
// link is paused.
template <class S, class T>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause {
 public:
  explicit TBaseCaptureObjectLink(S* source = nullptr)
      : m_pSource(nullptr),
        m_pTarget(nullptr),
        m_triggerOnModification(false),
        m_capturedByLink(false),
        m_valueChangedCommand(this, &TBaseCaptureObjectLink::OnSourceValueChanged),
        m_captureStartedCommand(this, &TBaseCaptureObjectLink::OnSourceCaptured),
        m_captureEndedCommand(this, &TBaseCaptureObjectLink::OnSourceReleased),
        m_enabled(false),
        m_paused(false) {
    // Virtual calls here reach this class's hooks only, which is all a new link needs.
    SetSource(source);
    SetTarget(nullptr);
  }

  TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
  TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

  // Ends a target capture the link holds and leaves the source; notifies
  // nothing. Unsubscribed and disabled first: the end of the gesture may make
  // a listener write the source, which must not reach the dying link.
  ~TBaseCaptureObjectLink() override {
    Unsubscribe();
    m_pSource = nullptr;
    m_enabled = false;
    EndHeldCapture();
  }

  // Replacing the source of an enabled link disables and re-enables it (two
  // enable-changed notifications).
  void SetSource(S* source) {
    const bool wasEnabled = m_enabled;
    Enable(false);
    Unsubscribe();
    m_pSource = source;
    if (m_pSource) {
      m_pSource->GetValueChangedEvent().AddListener(&m_valueChangedCommand);
      m_pSource->GetCaptureStartedEvent().AddListener(&m_captureStartedCommand);
      m_pSource->GetCaptureEndedEvent().AddListener(&m_captureEndedCommand);
    }
    OnSourceSet();
    Enable(wasEnabled);
  }

  // Writes the new target at once unless trigger on modification is set.
  // A gesture in progress moves from the old target to the new one.
  void SetTarget(T* target) {
    if (target != m_pTarget) EndHeldCapture();
    m_pTarget = target;
    OnTargetSet();
    if (m_pTarget && m_pSource && m_pSource->IsCaptured()) OnSourceCaptured();
    if (!m_triggerOnModification && m_pTarget) OnSourceValueChanged();
  }

  S* GetSource() const { return m_pSource; }
  T* GetTarget() const { return m_pTarget; }

  // Set by the builders before the link is enabled.
  void SetTriggerOnModification(bool trigger) { m_triggerOnModification = trigger; }
  bool IsTriggerOnModification() const { return m_triggerOnModification; }

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChangedEvent; }

  void Enable(bool enable) override {
    if (enable == m_enabled) return;
    if (!m_pSource) {
      m_enabled = enable;
    } else if (enable) {
      m_enabled = true;
      TurnOn();
    } else {
      TurnOff();
    }
    m_enableChangedEvent.Notify();
  }

  // Drops target and source; the enabled flag and the settings stay, so the
  // link can be connected again.
  void Disconnect() override {
    EndHeldCapture();
    m_pTarget = nullptr;
    OnTargetSet();
    SetSource(nullptr);
  }

  // While paused, source events are ignored and a target capture held by the
  // link stays; resuming an enabled link re-synchronises the target's capture
  // and value without enable-changed notifications.
  void Pause(bool pause) override {
    if (pause == m_paused) return;
    m_paused = pause;
    if (!m_paused && m_enabled) {
      TurnOff();
      m_enabled = true;
      TurnOn();
    }
  }

  bool IsPaused() const { return m_paused; }
  // The link has started the target's capture and not yet ended it.
  bool IsCapturedByLink() const { return m_capturedByLink; }

 protected:
  // Writes the target from the source.
  virtual void Update() = 0;
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnSourceSet() {}
  virtual void OnTargetSet() {}

  virtual void OnSourceCaptured() {
    if (m_enabled && !m_paused && m_pTarget) {
      m_capturedByLink = true;
      m_pTarget->StartCapture();
    }
  }

  virtual void OnSourceValueChanged() {
    if (m_enabled && !m_paused) Update();
  }

  // The end of the source's gesture ends the target's, whoever started it.
  virtual void OnSourceReleased() {
    if (m_enabled && !m_paused && m_pTarget) {
      m_capturedByLink = false;
      m_pTarget->StopCapture();
    }
  }

  // Ends the target capture the link holds, whatever the link's state.
  void EndHeldCapture() {
    if (!m_capturedByLink) return;
    m_capturedByLink = false;
    if (m_pTarget) m_pTarget->StopCapture();
  }

  S* m_pSource;
  T* m_pTarget;
  bool m_triggerOnModification;
  bool m_capturedByLink;

 private:
  void TurnOn() {
    if (m_pSource && m_pSource->IsCaptured()) OnSourceCaptured();
    OnEnabled();
    if (!m_triggerOnModification) OnSourceValueChanged();
  }

  // A paused link ignores the source's release, so it ends its held capture
  // itself: a disabled link must not keep the target's gesture open.
  void TurnOff() {
    if (m_capturedByLink) {
      if (m_paused)
        EndHeldCapture();
      else
        OnSourceReleased();
    }
    m_enabled = false;
    OnDisabled();
  }

  void Unsubscribe() {
    if (!m_pSource) return;
    m_pSource->GetValueChangedEvent().RemoveListener(&m_valueChangedCommand);
    m_pSource->GetCaptureStartedEvent().RemoveListener(&m_captureStartedCommand);
    m_pSource->GetCaptureEndedEvent().RemoveListener(&m_captureEndedCommand);
  }

  Core::TCommand<TBaseCaptureObjectLink> m_valueChangedCommand;
  Core::TCommand<TBaseCaptureObjectLink> m_captureStartedCommand;
  Core::TCommand<TBaseCaptureObjectLink> m_captureEndedCommand;
  bool m_enabled;
  bool m_paused;
  mutable Core::CEventProvider m_enableChangedEvent;
};

// The copying link: the target takes the source's value as it is (curves and
// texts are copied by the target's own SetValue).
template <class S, class T>
class TCaptureObjectLink : public TBaseCaptureObjectLink<S, T> {
 public:
  explicit TCaptureObjectLink(S* source = nullptr) : TBaseCaptureObjectLink<S, T>(source) {}

 protected:
  void Update() override {
    if (this->m_pSource && this->m_pTarget) this->m_pTarget->SetValue(this->m_pSource->GetValue());
  }
};

}  // namespace Vexa::DataModel
