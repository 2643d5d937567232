#pragma once

#include <cstdint>

#include "Core/Align.h"

namespace Vexa::Graphics {

// How text is laid out in a box: flag bits (single line, word break) and the
// two alignments. A plain value.
struct CTextFormat {
  enum { eSingleLine = 1, eWordBreak = 2 };

  uint8_t flags;
  Core::Align::EVAlign verticalAlign;
  Core::Align::EHAlign horizontalAlign;

  CTextFormat() : flags(0), verticalAlign(Core::Align::eTop), horizontalAlign(Core::Align::eLeft) {}
  CTextFormat(uint8_t f, Core::Align::EVAlign v, Core::Align::EHAlign h)
      : flags(f), verticalAlign(v), horizontalAlign(h) {}
};

}  // namespace Vexa::Graphics
