#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "Core/CCharString.h"
#include "Core/TCommand.h"
#include "CoreUtilities/CCharStringHash.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"
#include "Math/Formula/TIParametrizedFunction.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Objects {

// A read-only parameter, curve or surface whose value is a compiled formula
// over named inputs that are capture objects of the skin. M is the formula's
// kind (Math::IConstant, IFunction or IBinaryFunction), B the read-only object
// it is built on, W the wrapper interface it implements.
//
//   CFormulaCaptureParam sum(CreateFormulaConstant("a + b"));
//   sum.BindConstantParameter("a", &a);  // the formula takes a's value now
//   sum.BindConstantParameter("b", &b);
//   a.SetValue(5.f);                     // sum fires value-changed, reads 5 + b
//
// Reading the value evaluates the formula with the inputs' latest values.
// The inputs' edit gestures become one gesture of this object: it starts when
// the first bound input is captured and ends when the last one is released;
// an input captured when it is bound counts, and re-binding a name ends that
// input's share. The object's own IsCaptured stays false. Inputs are not
// owned and must outlive their binding (or the object's Disconnect).
template <class M, class B, class W>
class TParametrizedCaptureObject : public B, public virtual W {
 public:
  using Formula = Math::TIParametrizedFunction<M>;

  // Takes the formula over; null builds the base's fallback value.
  explicit TParametrizedCaptureObject(Formula* formula)
      : B(formula ? formula->GetFunction() : nullptr, 0), m_pFormula(formula), m_captureCount(0) {}

  TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
  TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;

  ~TParametrizedCaptureObject() override {
    Disconnect();
    delete m_pFormula;
  }

  // Binds the name (null as "") to the input, replacing an earlier binding
  // of that name; a null input only removes it. The formula takes the
  // input's value at once; a name the formula does not know changes nothing.
  void BindConstantParameter(const char* name, const IConstCaptureParam* parameter) {
    Bind(m_scalarBindings, name, parameter);
  }
  void BindCurveParameter(const char* name, const IConstCaptureCurve* curve) {
    Bind(m_curveBindings, name, curve);
  }
  void BindSurfaceParameter(const char* name, const IConstCaptureSurface* surface) {
    Bind(m_surfaceBindings, name, surface);
  }

  // Drops every binding without notifying, also a gesture in progress; the
  // formula keeps the last values it was given.
  void Disconnect() override {
    m_scalarBindings.clear();
    m_curveBindings.clear();
    m_surfaceBindings.clear();
    m_captureCount = 0;
  }

  int GetCaptureCount() const { return m_captureCount; }

 private:
  // The binding of one name: listens to the input's capture-started,
  // capture-ended and value-changed events, in that order.
  template <class I>
  class THandler {
   public:
    THandler(TParametrizedCaptureObject* owner, const Core::CCharString& name, const I* input)
        : m_pOwner(owner),
          m_name(name),
          m_pInput(input),
          m_captureStartedCommand(this, &THandler::OnCaptureStarted),
          m_captureEndedCommand(this, &THandler::OnCaptureEnded),
          m_valueChangedCommand(this, &THandler::OnValueChanged),
          m_counted(false) {
      m_pInput->GetCaptureStartedEvent().AppendListener(&m_captureStartedCommand);
      m_pInput->GetCaptureEndedEvent().AppendListener(&m_captureEndedCommand);
      m_pInput->GetValueChangedEvent().AppendListener(&m_valueChangedCommand);
    }

    THandler(const THandler&) = delete;
    THandler& operator=(const THandler&) = delete;

    ~THandler() {
      m_pInput->GetCaptureStartedEvent().RemoveListener(&m_captureStartedCommand);
      m_pInput->GetCaptureEndedEvent().RemoveListener(&m_captureEndedCommand);
      m_pInput->GetValueChangedEvent().RemoveListener(&m_valueChangedCommand);
    }

    const I* GetInput() const { return m_pInput; }
    // Whether this input's gesture is part of the owner's count.
    bool IsCounted() const { return m_counted; }
    void SetCounted(bool counted) { m_counted = counted; }

    // A flag per binding keeps the count right for an input that was
    // captured before it was bound, or that repeats a start or an end.
    void OnCaptureStarted() {
      if (m_counted) return;
      m_counted = true;
      m_pOwner->OnBoundCaptureStarted();
    }

    void OnCaptureEnded() {
      if (!m_counted) return;
      m_counted = false;
      m_pOwner->OnBoundCaptureEnded();
    }

    void OnValueChanged() { m_pOwner->OnBoundValueChanged(m_name.GetText(), *m_pInput); }

   private:
    TParametrizedCaptureObject* m_pOwner;
    Core::CCharString m_name;
    const I* m_pInput;
    Core::TCommand<THandler> m_captureStartedCommand;
    Core::TCommand<THandler> m_captureEndedCommand;
    Core::TCommand<THandler> m_valueChangedCommand;
    bool m_counted;
  };

  template <class I>
  using TBindings = std::unordered_map<Core::CCharString, std::unique_ptr<THandler<I>>,
                                       CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

  template <class I>
  void Bind(TBindings<I>& bindings, const char* name, const I* input) {
    const Core::CCharString key(name ? name : "");
    const int countBefore = m_captureCount;
    std::unique_ptr<THandler<I>> record;
    if (input) {
      record.reset(new THandler<I>(this, key, input));
      if (input->IsCaptured()) {
        record->SetCounted(true);
        ++m_captureCount;
      }
    }
    const auto found = bindings.find(key);
    if (found != bindings.end()) {
      if (found->second->IsCounted()) --m_captureCount;
      bindings.erase(found);
    }
    THandler<I>* bound = record.get();
    if (record) bindings.emplace(key, std::move(record));
    // Announced once the maps are settled: an input handed over in the middle
    // of a gesture to another captured input leaves the gesture running.
    if (countBefore == 0 && m_captureCount > 0) this->NotifyCaptureStarted();
    if (countBefore > 0 && m_captureCount == 0) this->NotifyCaptureEnded();
    if (bound) bound->OnValueChanged();
  }

  void OnBoundCaptureStarted() {
    if (++m_captureCount == 1) this->NotifyCaptureStarted();
  }

  void OnBoundCaptureEnded() {
    if (m_captureCount > 0 && --m_captureCount == 0) this->NotifyCaptureEnded();
  }

  void OnBoundValueChanged(const char* name, const IConstCaptureParam& input) {
    if (m_pFormula && m_pFormula->SetConstantParameter(name, input.GetValue())) this->NotifyValueChanged();
  }

  void OnBoundValueChanged(const char* name, const IConstCaptureCurve& input) {
    if (m_pFormula && m_pFormula->SetFunctionParameter(name, input.GetValue())) this->NotifyValueChanged();
  }

  void OnBoundValueChanged(const char* name, const IConstCaptureSurface& input) {
    if (m_pFormula && m_pFormula->SetBinaryFunctionParameter(name, input.GetValue()))
      this->NotifyValueChanged();
  }

  Formula* m_pFormula;
  TBindings<IConstCaptureParam> m_scalarBindings;
  TBindings<IConstCaptureCurve> m_curveBindings;
  TBindings<IConstCaptureSurface> m_surfaceBindings;
  int m_captureCount;
};

// The objects of the skin's FORMULA_PARAM, FORMULA_CURVE and FORMULA_SURFACE.
using CFormulaCaptureParam = TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                        TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
using CFormulaCaptureCurve =
    TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                               TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>>;
using CFormulaCaptureSurface =
    TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                               TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>>;

}  // namespace Vexa::DataModel::Objects
