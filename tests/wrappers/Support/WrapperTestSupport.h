#pragma once

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "Audio/Plugin/IMIDICCSetting.h"
#include "Core/CEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "DataModel/ICollection.h"
#include "System/CMTEventProvider.h"

namespace WrapperTest {

enum class EShape { kRound = 0, kSquare = 1, kStar = 2 };

// The state of the probe sits in a virtual base, as the getters of the data
// model's interfaces do (IConstEnable under IEnable).
class CProbeState {
 public:
  virtual ~CProbeState() = default;
  bool GetFlag() const { return m_flag; }
  int GetCount() const { return m_count; }
  float GetLevel() const { return m_level; }
  EShape GetShape() const { return m_shape; }
  const char* GetText() const { return m_text; }

 protected:
  bool m_flag = false;
  int m_count = 0;
  float m_level = 0.f;
  EShape m_shape = EShape::kRound;
  const char* m_text = "probe";
};

// A target with one property of each kind. Every setter and capture member
// writes what it was called with into the log ("count -1", "start"); the
// setters fire `changed` only when the value changed, `repeat` times.
class CProbe : public virtual CProbeState {
 public:
  void SetFlag(bool flag) { Store(m_flag, flag, flag ? "flag true" : "flag false"); }
  void SetCount(int count) { Store(m_count, count, "count " + std::to_string(count)); }
  void SetLevel(float level) {
    std::ostringstream text;
    text << "level " << level;
    Store(m_level, level, text.str());
  }
  void SetShape(EShape shape) { Store(m_shape, shape, "shape " + std::to_string(static_cast<int>(shape))); }
  void SetText(const char* text) { m_text = text; }

  // With notify, the members also fire the capture events.
  void StartEdit() {
    Write("start");
    if (m_notifyCaptures) started.Notify();
  }
  void StopEdit() {
    Write("stop");
    if (m_notifyCaptures) ended.Notify();
  }

  void SetNotifyCaptures(bool notify) { m_notifyCaptures = notify; }
  void SetRepeat(int repeat) { m_repeat = repeat; }
  std::string TakeLog() {
    std::string log;
    log.swap(m_log);
    return log;
  }

  Vexa::Core::CEventProvider changed;
  Vexa::Core::CEventProvider started;
  Vexa::Core::CEventProvider ended;

 private:
  template <class V>
  void Store(V& field, V value, const std::string& entry) {
    Write(entry);
    if (field == value) return;
    field = value;
    for (int i = 0; i < m_repeat; ++i) changed.Notify();
  }
  void Write(const std::string& entry) {
    if (!m_log.empty()) m_log += ", ";
    m_log += entry;
  }

  bool m_notifyCaptures = false;
  int m_repeat = 1;
  std::string m_log;
};

// An event provider that writes its registrations into a shared log
// ("started+", "value-"), so tests see their order and that none is left.
class CRecordingProvider : public Vexa::Core::CEventProvider {
 public:
  CRecordingProvider(const char* name, std::string* log) : m_name(name), m_pLog(log) {}

  void AppendListener(Vexa::Core::ICommand* listener) override {
    Write("+");
    CEventProvider::AppendListener(listener);
  }
  void RemoveListener(Vexa::Core::ICommand* listener) override {
    Write("-");
    CEventProvider::RemoveListener(listener);
  }

 private:
  void Write(const char* sign) {
    if (!m_pLog->empty()) *m_pLog += " ";
    *m_pLog += m_name + sign;
  }
  std::string m_name;
  std::string* m_pLog;
};

// A locked provider that counts the listeners it holds.
class CCountingMTEventProvider : public Vexa::System::CMTEventProvider {
 public:
  void AppendListener(Vexa::Core::ICommand* listener) override {
    ++m_listeners;
    CMTEventProvider::AppendListener(listener);
  }
  void RemoveListener(Vexa::Core::ICommand* listener) override {
    --m_listeners;
    CMTEventProvider::RemoveListener(listener);
  }
  int GetListenerCount() const { return m_listeners.load(); }

 private:
  std::atomic<int> m_listeners{0};
};

// A MIDI setting as the host and MIDI learn change it: any thread, atomic
// fields, locked events fired on the changing thread. Setters refuse what
// the landed setting refuses and notify only on a change.
class CThreadedMIDICCSetting : public virtual Vexa::Audio::Plugin::IMIDICCSetting {
 public:
  bool IsEnabled() const override { return m_enabled.load(); }
  Vexa::Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChanged; }
  void Enable(bool enable) override {
    if (m_enabled.exchange(enable) == enable) return;
    m_enableChanged.Notify();
    m_changed.Notify();
  }
  int GetChannel() const override { return m_channel.load(); }
  void SetChannel(int channel) override {
    if (Vexa::Audio::Plugin::IsValidMIDIChannel(channel)) Change(m_channel, channel);
  }
  int GetCCNumber() const override { return m_number.load(); }
  void SetCCNumber(int number) override {
    if (Vexa::Audio::Plugin::IsValidMIDICCNumber(number)) Change(m_number, number);
  }
  int GetCurve() const override { return m_curve.load(); }
  void SetCurve(int curve) override { Change(m_curve, curve); }
  float GetMin() const override { return m_min.load(); }
  void SetMin(float minimum) override { Change(m_min, minimum); }
  float GetMax() const override { return m_max.load(); }
  void SetMax(float maximum) override { Change(m_max, maximum); }
  Vexa::Core::IEventProvider& GetEventProvider() const override { return m_changed; }

  int GetListenerCount() const { return m_enableChanged.GetListenerCount() + m_changed.GetListenerCount(); }

 private:
  template <class V>
  void Change(std::atomic<V>& field, V value) {
    if (field.exchange(value) != value) m_changed.Notify();
  }

  std::atomic<bool> m_enabled{false};
  std::atomic<int> m_channel{0};
  std::atomic<int> m_number{0};
  std::atomic<int> m_curve{6};
  std::atomic<float> m_min{0.f};
  std::atomic<float> m_max{1.f};
  mutable CCountingMTEventProvider m_enableChanged;
  mutable CCountingMTEventProvider m_changed;
};

// A collection whose count fires the items-changed event when it changes.
class CCountedCollection : public virtual Vexa::DataModel::ICollection {
 public:
  int GetCount() const override { return m_count; }
  void SetCount(int count) override {
    m_requests.push_back(count);
    if (count == m_count) return;
    m_count = count;
    m_changed.Notify();
  }
  void Disconnect() override {}
  Vexa::Core::TIArgEventProvider<int>& GetItemsChangingEvent() const override { return m_changing; }
  Vexa::Core::IEventProvider& GetItemsChangedEvent() const override { return m_changed; }

  const std::vector<int>& Requests() const { return m_requests; }

 private:
  int m_count = 0;
  std::vector<int> m_requests;
  mutable Vexa::Core::TArgEventProvider<int> m_changing;
  mutable Vexa::Core::CEventProvider m_changed;
};

}  // namespace WrapperTest
