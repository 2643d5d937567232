#pragma once

#include "Layout/CLayoutOptions.h"
#include "Layout/IGroupLayoutCell.h"

namespace VexaTest {

// Options placing a child at the top left of the room it gets.
inline Vexa::Layout::CLayoutOptions TopLeft() {
  Vexa::Layout::CLayoutOptions options;
  options.SetHAlign(Vexa::Core::Align::eLeft);
  options.SetVAlign(Vexa::Core::Align::eTop);
  return options;
}

inline Vexa::Layout::CLayoutOptions WithFlex(float flex) {
  Vexa::Layout::CLayoutOptions options = TopLeft();
  options.SetFlex(flex);
  return options;
}

inline Vexa::Core::C2DSize SizeOf(const Vexa::Graphics::IConst2DSize& cell) {
  Vexa::Core::C2DSize size;
  return cell.GetSize(size);
}

}  // namespace VexaTest
