#pragma once

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

#include "Core/ICommand.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/ICurveFactory.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Math/IFunction.h"
#include "System/CMTEventProvider.h"
#include "System/CMessageLoop.h"
#include "System/IThreadInvoker.h"
#include "foundation/Support/TestHelpers.h"

namespace DataModelTest {

// The model thread: a running message loop that runs a lambda and waits.
class CModelThread {
 public:
  CModelThread() { m_loop.Start(); }
  ~CModelThread() { m_loop.Stop(); }

  void Run(std::function<void()> body) {
    VexaTest::CLambdaCommand command(std::move(body));
    m_loop.Invoke(&command, false);
  }

  Vexa::System::IThreadInvoker* GetInvoker() { return &m_loop; }

 private:
  Vexa::System::CMessageLoop m_loop;
};

// An invoker whose thread is gone: it refuses every command, deleting owned ones.
class CRefusingInvoker : public Vexa::System::IThreadInvoker {
 public:
  bool Invoke(Vexa::Core::ICommand* command, bool owned) override { return Refuse(command, owned); }
  bool PostInvoke(Vexa::Core::ICommand* command, bool owned) override { return Refuse(command, owned); }
  int GetRefusedCount() const { return m_refused; }

 private:
  bool Refuse(Vexa::Core::ICommand* command, bool owned) {
    ++m_refused;
    if (owned) delete command;
    return false;
  }
  int m_refused = 0;
};

// A model-side parameter that counts the writes that reach it, changed or not.
class CCountingCaptureParam : public Vexa::DataModel::Objects::CCaptureParam {
 public:
  void SetValue(float value) override {
    ++m_writes;
    CCaptureParam::SetValue(value);
  }
  int GetWriteCount() const { return m_writes.load(); }

 private:
  std::atomic<int> m_writes{0};
};

class CCountingCaptureString : public Vexa::DataModel::Objects::CCaptureString {
 public:
  void SetValue(const char* text) override {
    ++m_writes;
    CCaptureString::SetValue(text);
  }
  int GetWriteCount() const { return m_writes; }

 private:
  int m_writes = 0;
};

// A parameter of the plug-in core as the timer proxies meet it: any thread
// reads and writes it, and it fires on the thread that changed it, through
// locked providers. Values are clamped to [minimum, maximum].
class CHostParam : public virtual Vexa::DataModel::Objects::ICaptureParam {
 public:
  CHostParam(float minimum, float maximum, float value) : m_info("host", minimum) {
    m_info.SetMax(maximum);
    m_value.store(value);
  }

  float GetValue() const override { return m_value.load(); }
  Vexa::Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  Vexa::Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Vexa::Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_captured.load(); }
  const Vexa::DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
  const Vexa::DataModel::Objects::IConstParamInfo& GetInfo() override { return m_info; }

  void SetValue(float value) override {
    if (value > m_info.GetMax()) value = m_info.GetMax();
    if (value < m_info.GetMin()) value = m_info.GetMin();
    if (m_value.exchange(value) == value) return;
    if (m_onWrite) m_onWrite();
    m_valueChangedEvent.Notify();
  }
  void StartCapture() override {
    if (!m_captured.exchange(true)) m_captureStartedEvent.Notify();
  }
  void StopCapture() override {
    if (m_captured.exchange(false)) m_captureEndedEvent.Notify();
  }

  // Runs inside each changing SetValue, after the store and before the event.
  void SetOnWrite(std::function<void()> body) { m_onWrite = std::move(body); }

 private:
  Vexa::DataModel::Objects::CParamInfo m_info;
  std::atomic<float> m_value{0.f};
  std::atomic<bool> m_captured{false};
  std::function<void()> m_onWrite;
  mutable Vexa::System::CMTEventProvider m_valueChangedEvent;
  mutable Vexa::System::CMTEventProvider m_captureStartedEvent;
  mutable Vexa::System::CMTEventProvider m_captureEndedEvent;
};

// A curve factory as the plug-in core hands output curves over: a lock
// around the held curve and locked providers. Counts the copies handed out.
class CHostCurveFactory : public virtual Vexa::DataModel::Objects::ICaptureCurveFactory {
 public:
  explicit CHostCurveFactory(const Vexa::Math::IFunction* curve = nullptr) {
    if (curve) m_curve.reset(curve->Clone());
  }

  const Vexa::DataModel::Objects::IConstCurveInfo& GetCurveInfo() const override { return m_info; }
  const Vexa::DataModel::Objects::IConstCurveInfo& GetCurveInfo() override { return m_info; }
  Vexa::Math::IFunction* CreateCurve() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_copies;
    return m_curve ? m_curve->Clone() : nullptr;
  }
  Vexa::Core::IEventProvider& GetCurveChangedEvent() const override { return m_curveChangedEvent; }
  void SetCurve(const Vexa::Math::IFunction& curve) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_curve.reset(curve.Clone());
    }
    m_curveChangedEvent.Notify();
  }
  Vexa::Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Vexa::Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_captured.load(); }
  void StartCapture() override {
    if (!m_captured.exchange(true)) m_captureStartedEvent.Notify();
  }
  void StopCapture() override {
    if (m_captured.exchange(false)) m_captureEndedEvent.Notify();
  }

  Vexa::DataModel::Objects::CCurveInfo& GetWritableInfo() { return m_info; }
  int GetCopyCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_copies;
  }
  // The held curve's value at x, NaN when none is held.
  float Evaluate(float x) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_curve ? m_curve->GetValue(x) : std::numeric_limits<float>::quiet_NaN();
  }

 private:
  Vexa::DataModel::Objects::CCurveInfo m_info;
  mutable std::mutex m_mutex;
  std::unique_ptr<Vexa::Math::IFunction> m_curve;
  mutable int m_copies = 0;
  std::atomic<bool> m_captured{false};
  mutable Vexa::System::CMTEventProvider m_curveChangedEvent;
  mutable Vexa::System::CMTEventProvider m_captureStartedEvent;
  mutable Vexa::System::CMTEventProvider m_captureEndedEvent;
};

}  // namespace DataModelTest
