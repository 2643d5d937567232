#pragma once

#include <cstdint>

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Controls/IParamViewerConfig.h"

namespace Vexa::DataModel::Controls {

// The value-to-position mapping of one parameter description (not owned; it
// must outlive the configuration or be replaced with SetParamInfo first).
// Widgets own one through their viewer or control; curve and surface viewers
// own one per axis. Runs on the GUI thread.
//
//   CParamViewerConfig config(gain.GetInfo());     // -60..0 dB, continuous
//   config.SetResponseCurve(Objects::kParamValueCurveLog);
//   float knob = config.ValueToNormalized(gain.GetValue(), true);
//   gain.SetValue(config.NormalizedToValue(0.5f));
//
// Value to position, in this order: fraction of the range (linear, or
// logarithmic), inverse response function, reverse, quantization to the
// positions count (on the unzoomed position), zoom and offset, then the
// optional clamp to 0..1. Position to value runs the same steps backwards and
// rounds integers half away from zero; booleans give the maximum above the
// middle of the range, else the minimum.
//
// Ranges a log scale cannot take never give NaN: with a minimum of 0 every
// value is at fraction 0 and every position gives the minimum; when the
// maximum divided by the minimum is 0 or less (a range through or beyond 0)
// the linear scale is used; in a valid log range a value on the other side of
// 0 (or at 0) is at fraction 0. A NaN value clamps to 0. Counts that come from
// floats (a huge integer range, a huge zoom) saturate at the int limits.
class CParamViewerConfig : public virtual IParamViewerConfig {
 public:
  explicit CParamViewerConfig(const Objects::IConstParamInfo& info);
  CParamViewerConfig(const CParamViewerConfig&) = delete;
  CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;
  ~CParamViewerConfig() override;

  // Moves the info listener to the new description, re-reads it (fires
  // changed), then fires param-info-changed.
  void SetParamInfo(const Objects::IConstParamInfo& info);
  // -1 (continuous) for a float, trunc(max - min + 1) for an integer, 2 for a boolean.
  int GetNaturalPositionsCount() const;

  const Objects::IConstParamInfo& GetParamInfo() const override;
  void SetResponseFunctions(const Math::IFunction* function, const Math::IFunction* inverse) override;
  void SetResponseCurve(Objects::EParamValueCurve curve) override;
  void SetLogScale(bool logScale) override;
  // A NaN zoom or offset is ignored.
  void SetZoom(float zoom) override;
  float GetZoom() const override;
  void SetOffset(float offset) override;
  float GetOffset() const override;
  void SetZoomPositions(bool zoomPositions) override;
  bool GetZoomPositions() const override;
  void SetPositionsCount(int count) override;
  int GetPositionsCount() const override;
  float GetVisiblePositionsCount() const override;
  void ResetPositionsCount() override;
  float GetNormalizedDefault(bool clamp) const override;
  float GetNormalizedLowEnd(bool clamp) const override;
  float GetNormalizedHighEnd(bool clamp) const override;
  float ValueToNormalized(float value, bool clamp) const override;
  float NormalizedToValue(float normalized) const override;
  Core::IEventProvider& GetChangedEvent() const override;
  Core::IEventProvider& GetZoomChangedEvent() const override;
  Core::IEventProvider& GetOffsetChangedEvent() const override;
  Core::IEventProvider& GetParamInfoChangedEvent() const override;

  void SetReverse(bool reverse) override;
  bool IsReverse() const override;
  Core::IEventProvider& GetReverseChangedEvent() const override;

  // Clamps and stores a count without any event: a boolean or integer
  // description never gets more positions than its natural count, nor a
  // negative count; 0 becomes 1 and any negative -1.
  virtual void StorePositionsCount(int count);

 protected:
  // The stored count (not the zoomed total).
  int GetStoredPositionsCount() const { return m_positionsCount; }

 private:
  void OnParamInfoChanged();
  bool UsesLogScale() const;

  int32_t m_positionsCount;
  bool m_reverse;
  bool m_logScale;
  const Objects::IConstParamInfo* m_pParamInfo;
  mutable Core::CEventProvider m_reverseChangedEvent;
  mutable Core::CEventProvider m_zoomChangedEvent;
  mutable Core::CEventProvider m_offsetChangedEvent;
  mutable Core::CEventProvider m_changedEvent;
  mutable Core::CEventProvider m_paramInfoChangedEvent;
  const Math::IFunction* m_pResponseFunction;
  const Math::IFunction* m_pInverseResponseFunction;
  float m_zoom;
  float m_offset;
  float m_minimum;
  float m_maximum;
  float m_inverseRange;
  float m_inverseLogRatio;
  float m_ratio;
  float m_offsetTerm;
  float m_inverseZoom;
  Core::TCommand<CParamViewerConfig> m_infoListener;
  bool m_zoomPositions;
};

}  // namespace Vexa::DataModel::Controls
