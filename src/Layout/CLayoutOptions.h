#pragma once

#include "Core/CEventProvider.h"
#include "Layout/ILayoutOptions.h"

namespace Vexa::Layout {

// The placement options as values. Defaults: centred both ways, no explicit
// position, relative sizes -1 (not set), flex 0. A copy takes the values and a
// fresh changed event without listeners. The explicit positions carry a
// "set" flag of their own, read with IsHPositionSet/IsVPositionSet.
class CLayoutOptions : public virtual ILayoutOptions {
 public:
  CLayoutOptions() = default;
  CLayoutOptions(const CLayoutOptions& source);
  CLayoutOptions& operator=(const CLayoutOptions& source);
  // Copies the values of any options, without their listeners.
  explicit CLayoutOptions(const ILayoutOptions& source);

  void SetVAlign(EVAlign align) override;
  void SetHAlign(EHAlign align) override;
  void SetHPosition(int x) override;
  void SetVPosition(int y) override;
  void SetWidth(float relativeWidth) override;
  void SetHeight(float relativeHeight) override;
  void SetFlex(float flex) override;
  EVAlign GetVAlign() const override { return m_vAlign; }
  EHAlign GetHAlign() const override { return m_hAlign; }
  int GetHPosition() const override { return m_hPosition; }
  int GetVPosition() const override { return m_vPosition; }
  float GetWidth() const override { return m_relativeWidth; }
  float GetHeight() const override { return m_relativeHeight; }
  float GetFlex() const override { return m_flex; }
  Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

  bool IsHPositionSet() const { return m_hPositionSet; }
  bool IsVPositionSet() const { return m_vPositionSet; }
  // A relative size applies when it is not negative; NaN counts as not set.
  bool IsRelativeWidthSet() const { return m_relativeWidth >= 0.0f; }
  bool IsRelativeHeightSet() const { return m_relativeHeight >= 0.0f; }
  // The flex weight the layout uses: NaN counts as 0.
  float GetEffectiveFlex() const;

 private:
  void CopyValues(const CLayoutOptions& source);

  EHAlign m_hAlign = Core::Align::eHCenter;
  EVAlign m_vAlign = Core::Align::eVCenter;
  int m_hPosition = 0;
  int m_vPosition = 0;
  bool m_hPositionSet = false;
  bool m_vPositionSet = false;
  float m_relativeWidth = -1.0f;
  float m_relativeHeight = -1.0f;
  float m_flex = 0.0f;
  Core::CEventProvider m_changedEvent;
};

}  // namespace Vexa::Layout
