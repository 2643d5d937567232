#pragma once

#include "Core/CEventProvider.h"
#include "Core/TOwnership.h"
#include "DataModel/IReverse.h"
#include "DataModel/Objects/EParamValueCurve.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TBaseCaptureObjectLink.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Objects {

// The link between two parameters (the skin's PARAM_LINK): the target gets
// curve(source), either plain or through both parameters' normalised ranges,
// optionally mirrored, as an absolute value or as a relative step.
//
//   CCaptureParamLink link(&cutoff);  // cutoff 0..1 drives frequency 20..20000
//   link.SetNormalized(true);
//   link.SetResponseCurve(kParamValueCurveExp);
//   link.SetTarget(&frequency);
//   link.Enable(true);
//
// Normalised: n = (x - sMin) / (sMax - sMin) (x - sMin for an empty range),
// c = curve(n), reversed 1 - c, result tMin + (tMax - tMin) * c.
// Plain: c = curve(x), reversed tMin + tMax - c.
// The target clamps what it is given. The setters below write the target
// at once (also while disabled or paused) unless the link triggers on
// modification.
class CCaptureParamLink : public TCaptureObjectLink<IConstCaptureParam, ICaptureParam>,
                          public virtual IReverse {
 public:
  explicit CCaptureParamLink(IConstCaptureParam* source = nullptr);
  ~CCaptureParamLink() override = default;

  void SetNormalized(bool normalized);
  bool IsNormalized() const { return m_normalized; }
  // Switching diff mode on writes nothing; switching it off writes the
  // absolute mapped value.
  void SetDiffMode(bool diffMode);
  bool IsDiffMode() const { return m_diffMode; }
  // The function of the code's pair (not its inverse), shared.
  void SetResponseCurve(int code);
  // owned 1: the link deletes the curve when it is replaced or the link is
  // destroyed; 0: the caller keeps it alive while the link uses it. Null
  // restores the shared identity.
  void SetFormulaCurve(const Math::IFunction* curve, int owned = 1);
  const Math::IFunction& GetCurve() const { return *m_curve.Get(); }

  // Writes the target before notifying the reverse-changed event.
  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }

  // The target value for a source value x; both ends must be set.
  float Map(float x) const;

 protected:
  void Update() override;
  void OnEnabled() override;

 private:
  void UpdateUnlessTriggered();

  Core::TOwnership<const Math::IFunction> m_curve;
  bool m_reverse;
  mutable Core::CEventProvider m_reverseChangedEvent;
  bool m_normalized;
  bool m_diffMode;
  float m_lastSourceValue;
};

}  // namespace Vexa::DataModel::Objects
