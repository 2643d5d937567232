/*
 * Stores placement options and notifies listeners only when a setter really changes something.
 * Copying moves values and the position flags, never the changed event, so each object keeps its
 * own listeners.
 */
#include "Layout/CLayoutOptions.h"

#include <cmath>

namespace Vexa::Layout {

namespace {

// NaN never equals itself; without this every NaN setter call would notify.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// Serves the enums; float arguments pick the overload above, as a plain function wins over a
// template on an equal match.
template <class T>
bool Same(T a, T b) {
  return a == b;
}

// A setter's store: notifies only when the value changes.
template <class T>
void StoreAndNotify(T& field, T value, Core::CEventProvider& changed) {
  if (Same(field, value)) return;
  field = value;
  changed.Notify();
}

// A position's store, which also marks it set.
void StorePosition(int& field, bool& set, int value, Core::CEventProvider& changed) {
  // The flag counts too: a first call with 0 matches the default value but still makes the
  // position explicit and notifies.
  if (set && value == field) return;
  field = value;
  set = true;
  changed.Notify();
}

}  // namespace

CLayoutOptions::CLayoutOptions(const CLayoutOptions& source) : ILayoutOptions() { CopyValues(source); }

CLayoutOptions& CLayoutOptions::operator=(const CLayoutOptions& source) {
  // Assignment keeps the target's listeners and does not notify them.
  if (this != &source) CopyValues(source);
  return *this;
}

CLayoutOptions::CLayoutOptions(const ILayoutOptions& source) {
  // Only this class can pass on the position flags, so a source of this type takes the full copy.
  if (const auto* options = dynamic_cast<const CLayoutOptions*>(&source)) {
    CopyValues(*options);
    return;
  }
  // Another implementation cannot tell whether its positions are set.
  m_hAlign = source.GetHAlign();
  m_vAlign = source.GetVAlign();
  // The value is kept but its flag stays false, so the layout goes on aligning the child instead
  // of using this position.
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

void CLayoutOptions::SetVAlign(EVAlign align) { StoreAndNotify(m_vAlign, align, m_changedEvent); }

void CLayoutOptions::SetHAlign(EHAlign align) { StoreAndNotify(m_hAlign, align, m_changedEvent); }

void CLayoutOptions::SetHPosition(int x) { StorePosition(m_hPosition, m_hPositionSet, x, m_changedEvent); }

void CLayoutOptions::SetVPosition(int y) { StorePosition(m_vPosition, m_vPositionSet, y, m_changedEvent); }

void CLayoutOptions::SetWidth(float relativeWidth) {
  StoreAndNotify(m_relativeWidth, relativeWidth, m_changedEvent);
}

void CLayoutOptions::SetHeight(float relativeHeight) {
  StoreAndNotify(m_relativeHeight, relativeHeight, m_changedEvent);
}

void CLayoutOptions::SetFlex(float flex) { StoreAndNotify(m_flex, flex, m_changedEvent); }

// A single NaN weight would otherwise turn the group's whole flex sum into NaN.
float CLayoutOptions::GetEffectiveFlex() const { return std::isnan(m_flex) ? 0.0f : m_flex; }

}  // namespace Vexa::Layout
