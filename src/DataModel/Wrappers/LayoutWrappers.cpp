/*
 * Builds parameter rows over layout properties, so that alignment, flex, margins, spacing, layout
 * type and the displayed flag can be read and written as parameter values. Each creator rejects a
 * null target, reads the property's current value into a parameter description, and hands that
 * description to MakeRow with the property's getter and setter. MakeRow binds the pair to the
 * target and gives the new row its own description. The target's current value is thus read before
 * the row exists, and later access goes through the member pointers.
 */
#include "DataModel/Wrappers/LayoutWrappers.h"

#include "DataModel/Objects/CParamValueToText.h"

namespace Vexa::DataModel {

namespace {

using Objects::CParamInfo;
using Objects::IConstParamInfo;

// The value passed in ends up as the row's default, and creators take it from the target at
// creation. A cell with spacing 4 gives a default of 4; the same row created after the spacing
// became 10 gives 10.
CParamInfo MakeInfo(const char* name, Objects::EParamType type, float minimum, float maximum, float value,
                    Objects::IParamValueToText* converter) {
  // The constructor takes the type between the two bounds, unlike this helper's own parameter
  // order.
  return CParamInfo(name, minimum, type, maximum, value, nullptr, converter);
}

// The range is fixed at 0..2, so texts must hold exactly three entries separated by semicolons. An
// enumeration with a fourth value needs its own maximum.
CParamInfo MakeEnumInfo(const char* name, float value, const char* texts) {
  return MakeInfo(name, Objects::kParamTypeInteger, 0.f, 2.f, value, new Objects::CEnumToText(0, texts));
}

// The bounds pass through float, which holds integers exactly only up to 16777216; 16777217 would
// arrive as 16777216.
CParamInfo MakeCountInfo(const char* name, int minimum, int maximum, float value) {
  return MakeInfo(name, Objects::kParamTypeInteger, static_cast<float>(minimum), static_cast<float>(maximum),
                  value, new Objects::CParamValueToText("%.0f", "{value}"));
}

// The layout's getters are not all const: the row is built on the member
// call holder directly.
template <class V, class T, class G, class S>
ICaptureParamWrapper* MakeRow(T* target, const CParamInfo& info, G getter, S setter) {
  // V stands first in the template list so that creators name it and the rest is deduced. An
  // overloaded getter or setter would make that deduction fail.
  auto* row =
      new TCaptureValueWrapper<T, IConstParamInfo, CParamInfo, V>(target, getter, setter, nullptr, nullptr);
  // The creators pass a temporary that dies with their return statement, so the row must take its
  // contents here.
  row->CopyInfo(info);
  return row;
}

// Shared by the child rows and the internal alignment rows, so an edit to these texts changes
// both.
const char kHAligns[] = "left;center;right";
const char kVAligns[] = "top;center;bottom";

}  // namespace

ICaptureParamWrapper* CreateHAlignWrapper(Layout::ILayoutOptions* options) {
  if (!options) return nullptr;
  return MakeRow<Layout::EHAlign>(options,
                                  MakeEnumInfo("H Align", ToWrapperValue(options->GetHAlign()), kHAligns),
                                  &Layout::ILayoutOptions::GetHAlign, &Layout::ILayoutOptions::SetHAlign);
}

ICaptureParamWrapper* CreateVAlignWrapper(Layout::ILayoutOptions* options) {
  if (!options) return nullptr;
  return MakeRow<Layout::EVAlign>(options,
                                  MakeEnumInfo("V Align", ToWrapperValue(options->GetVAlign()), kVAligns),
                                  &Layout::ILayoutOptions::GetVAlign, &Layout::ILayoutOptions::SetVAlign);
}

// The property stays a float, but "%.0f" prints no decimals: 2.4 reads as "2".
ICaptureParamWrapper* CreateFlexWrapper(Layout::ILayoutOptions* options) {
  if (!options) return nullptr;
  return MakeRow<float>(options,
                        MakeInfo("Flex", Objects::kParamTypeFloat, 0.f, 100.f, options->GetFlex(),
                                 new Objects::CParamValueToText("%.0f", "{value}")),
                        &Layout::ILayoutOptions::GetFlex, &Layout::ILayoutOptions::SetFlex);
}

ICaptureParamWrapper* CreateHMarginWrapper(Layout::IGroupLayoutCell* cell, int minimum, int maximum) {
  if (!cell) return nullptr;
  return MakeRow<int>(cell,
                      MakeCountInfo("H Margin", minimum, maximum, static_cast<float>(cell->GetHMargin())),
                      &Layout::IGroupLayoutCell::GetHMargin, &Layout::IGroupLayoutCell::SetHMargin);
}

ICaptureParamWrapper* CreateVMarginWrapper(Layout::IGroupLayoutCell* cell, int minimum, int maximum) {
  if (!cell) return nullptr;
  return MakeRow<int>(cell,
                      MakeCountInfo("V Margin", minimum, maximum, static_cast<float>(cell->GetVMargin())),
                      &Layout::IGroupLayoutCell::GetVMargin, &Layout::IGroupLayoutCell::SetVMargin);
}

ICaptureParamWrapper* CreateInternalHAlignWrapper(Layout::IGroupLayoutCell* cell) {
  if (!cell) return nullptr;
  return MakeRow<Layout::EHAlign>(
      cell, MakeEnumInfo("Internal H-Align", ToWrapperValue(cell->GetInternalHAlign()), kHAligns),
      &Layout::IGroupLayoutCell::GetInternalHAlign, &Layout::IGroupLayoutCell::SetInternalHAlign);
}

ICaptureParamWrapper* CreateInternalVAlignWrapper(Layout::IGroupLayoutCell* cell) {
  if (!cell) return nullptr;
  return MakeRow<Layout::EVAlign>(
      cell, MakeEnumInfo("Internal V-Align", ToWrapperValue(cell->GetInternalVAlign()), kVAligns),
      &Layout::IGroupLayoutCell::GetInternalVAlign, &Layout::IGroupLayoutCell::SetInternalVAlign);
}

ICaptureParamWrapper* CreateDisplayWrapper(Layout::ILayoutCell* cell) {
  if (!cell) return nullptr;
  return MakeRow<bool>(cell,
                       MakeInfo("Display", Objects::kParamTypeBoolean, 0.f, 1.f,
                                cell->IsDisplayed() ? 1.f : 0.f, new Objects::CEnumToText(0, "false;true")),
                       &Layout::ILayoutCell::IsDisplayed, &Layout::ILayoutCell::SetDisplayed);
}

ICaptureParamWrapper* CreateLayoutTypeWrapper(Layout::CGroupLayoutCell* cell) {
  if (!cell) return nullptr;
  return MakeRow<Layout::ELayoutType>(
      cell, MakeEnumInfo("Layout", ToWrapperValue(cell->GetLayoutType()), "horizontal;vertical;stack"),
      &Layout::CGroupLayoutCell::GetLayoutType, &Layout::CGroupLayoutCell::SetLayoutType);
}

ICaptureParamWrapper* CreateSpacingWrapper(Layout::CGroupLayoutCell* cell, int minimum, int maximum) {
  if (!cell) return nullptr;
  return MakeRow<int>(cell,
                      MakeCountInfo("Spacing", minimum, maximum, static_cast<float>(cell->GetSpacing())),
                      &Layout::CGroupLayoutCell::GetSpacing, &Layout::CGroupLayoutCell::SetSpacing);
}

// Outside the unnamed namespace because the header's CreateWidgetVisibleWrapper template calls it
// from whichever source file instantiates it.
CParamInfo MakeWidgetVisibleInfo(const char* name, bool shown) {
  return MakeInfo(name, Objects::kParamTypeBoolean, 0.f, 1.f, shown ? 1.f : 0.f,
                  new Objects::CEnumToText(0, "Hide;Show"));
}

}  // namespace Vexa::DataModel
