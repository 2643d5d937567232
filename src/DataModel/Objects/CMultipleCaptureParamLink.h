#pragma once

#include "Containers/TIIterator.h"
#include "Core/CEventProvider.h"
#include "Core/TIValue.h"
#include "DataModel/IReverse.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TMultipleCaptureObjectLink.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Objects {

// Several parameters drive several others (the skin's PARAM_MULTI_LINK): the
// sources' values are combined by a mux function and written into every
// target except the source that changed.
//
// Normalised, every source is read over its own range, the result is clamped
// to [0, 1] and each target receives tMin + (tMax - tMin) * result. A trigger
// range gates the changed source (tested on its normalised value when the
// link is normalised): a source outside it writes nothing, and an update of
// all writes only the targets that are themselves outside it. Radio groups
// are built so: switches as sources and targets, "-max", trigger minimum 1.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<IConstCaptureParam, ICaptureParam>,
                                  public virtual IReverse {
 public:
  using ValueIterator = Containers::TIConstIterator<Core::TIConstValue<float>>;
  // Reads the values in the sources' order; never called with an empty list.
  using MuxFunction = float (*)(ValueIterator& values);

  CMultipleCaptureParamLink();
  ~CMultipleCaptureParamLink() override = default;

  // Null stops the link from writing. Call UpdateUnlessPaused (or the
  // builder's own rule) afterwards to apply a new function.
  void SetMuxFunction(MuxFunction mux) { m_mux = mux; }
  MuxFunction GetMuxFunction() const { return m_mux; }

  // Updates all when enabled, not paused and not triggered on modification.
  void SetNormalized(bool normalized);
  bool IsNormalized() const { return m_normalized; }

  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }

  // The bounds are stored without an update; Enable... switches a bound on
  // for good.
  void SetTriggerMin(float minimum) { m_triggerMin = minimum; }
  void SetTriggerMax(float maximum) { m_triggerMax = maximum; }
  void EnableTriggerMin() { m_hasTriggerMin = true; }
  void EnableTriggerMax() { m_hasTriggerMax = true; }
  float GetTriggerMin() const { return m_triggerMin; }
  float GetTriggerMax() const { return m_triggerMax; }
  bool HasTriggerMin() const { return m_hasTriggerMin; }
  bool HasTriggerMax() const { return m_hasTriggerMax; }

  // Whether the object's value lies in the trigger range (bounds inclusive);
  // null passes.
  bool PassesTrigger(const IConstCaptureParam* object) const;

  // Updates all unless paused, enabled or not.
  void UpdateUnlessPaused();

  // The mux functions of the skin's "mux_function" keywords.
  static float MuxMax(ValueIterator& values);
  static float MuxMin(ValueIterator& values);
  static float MuxMean(ValueIterator& values);
  static float MuxNegatedMax(ValueIterator& values);
  static float MuxNegatedMin(ValueIterator& values);
  static float MuxNegatedMean(ValueIterator& values);
  static float MuxIncreasing(ValueIterator& values);
  static float MuxNonDecreasing(ValueIterator& values);
  static float MuxDecreasing(ValueIterator& values);
  static float MuxNonIncreasing(ValueIterator& values);
  static float MuxEqual(ValueIterator& values);
  // "max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">", ">=", "=";
  // null for any other text (the builder then takes "mean").
  static MuxFunction FindMuxFunction(const char* keyword);

 protected:
  void Update(IConstCaptureParam* source) override;

 private:
  bool UpdatesOnChange() const { return m_enabled && !m_paused && !m_triggerOnModification; }
  float Normalize(const IConstCaptureParam& object, float value) const;

  const Math::IFunction* m_pCurve;
  bool m_reverse;
  MuxFunction m_mux;
  mutable Core::CEventProvider m_reverseChangedEvent;
  bool m_normalized;
  float m_triggerMin;
  float m_triggerMax;
  bool m_hasTriggerMin;
  bool m_hasTriggerMax;
};

}  // namespace Vexa::DataModel::Objects
