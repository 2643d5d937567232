#include "Layout/CLayoutOptions.h"

#include <cmath>

namespace Vexa {
namespace Layout {

namespace {
// NaN never equals itself; without this every NaN setter call would notify.
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

CLayoutOptions::CLayoutOptions(const CLayoutOptions& source) : ILayoutOptions() { CopyValues(source); }

CLayoutOptions& CLayoutOptions::operator=(const CLayoutOptions& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

CLayoutOptions::CLayoutOptions(const ILayoutOptions& source) {
  if (const auto* options = dynamic_cast<const CLayoutOptions*>(&source)) {
    CopyValues(*options);
    return;
  }
  // Another implementation cannot tell whether its positions are set.
  m_hAlign = source.GetHAlign();
  m_vAlign = source.GetVAlign();
  m_hPosition = source.GetHPosition();
  m_vPosition = source.GetVPosition();
  m_relativeWidth = source.GetWidth();
  m_relativeHeight = source.GetHeight();
  m_flex = source.GetFlex();
}

void CLayoutOptions::CopyValues(const CLayoutOptions& source) {
  m_hAlign = source.m_hAlign;
  m_vAlign = source.m_vAlign;
  m_hPosition = source.m_hPosition;
  m_vPosition = source.m_vPosition;
  m_hPositionSet = source.m_hPositionSet;
  m_vPositionSet = source.m_vPositionSet;
  m_relativeWidth = source.m_relativeWidth;
  m_relativeHeight = source.m_relativeHeight;
  m_flex = source.m_flex;
}

void CLayoutOptions::SetVAlign(EVAlign align) {
  if (align == m_vAlign) return;
  m_vAlign = align;
  m_changedEvent.Notify();
}

void CLayoutOptions::SetHAlign(EHAlign align) {
  if (align == m_hAlign) return;
  m_hAlign = align;
  m_changedEvent.Notify();
}

void CLayoutOptions::SetHPosition(int x) {
  if (m_hPositionSet && x == m_hPosition) return;
  m_hPosition = x;
  m_hPositionSet = true;
  m_changedEvent.Notify();
}

void CLayoutOptions::SetVPosition(int y) {
  if (m_vPositionSet && y == m_vPosition) return;
  m_vPosition = y;
  m_vPositionSet = true;
  m_changedEvent.Notify();
}

void CLayoutOptions::SetWidth(float relativeWidth) {
  if (SameFloat(relativeWidth, m_relativeWidth)) return;
  m_relativeWidth = relativeWidth;
  m_changedEvent.Notify();
}

void CLayoutOptions::SetHeight(float relativeHeight) {
  if (SameFloat(relativeHeight, m_relativeHeight)) return;
  m_relativeHeight = relativeHeight;
  m_changedEvent.Notify();
}

void CLayoutOptions::SetFlex(float flex) {
  if (SameFloat(flex, m_flex)) return;
  m_flex = flex;
  m_changedEvent.Notify();
}

float CLayoutOptions::GetEffectiveFlex() const { return std::isnan(m_flex) ? 0.0f : m_flex; }

}  // namespace Layout
}  // namespace Vexa
