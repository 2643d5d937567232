#pragma once

#include <map>
#include <utility>
#include <vector>

#include "Graphics/IPixelTarget.h"

namespace VexaTest {

// A pixel target that records every plot and solid write, with bounds of the
// test's choosing. The colour is the packed RGB value.
class CRecordingPixelTarget : public Vexa::Graphics::IPixelTarget {
 public:
  struct COp {
    int x;
    int y;
    int weight;  // -1 for a solid write
    bool operator==(const COp& o) const { return x == o.x && y == o.y && weight == o.weight; }
  };

  explicit CRecordingPixelTarget(const Vexa::Graphics::CClipBounds& bounds) : m_bounds(bounds) {}

  Vexa::Graphics::CClipBounds GetClipBounds() const override { return m_bounds; }
  uint32_t ConvertColor(const Vexa::Graphics::CRGBColor& color) const override { return color.ToPacked(); }
  void Plot(int x, int y, uint32_t, uint8_t weight) override { ops.push_back(COp{x, y, weight}); }
  void WriteSolid(int x, int y, uint32_t) override { ops.push_back(COp{x, y, -1}); }

  // The blended plots of one pixel, summed; solid writes count as 255.
  std::map<std::pair<int, int>, int> WeightSums() const {
    std::map<std::pair<int, int>, int> sums;
    for (const COp& op : ops) sums[{op.x, op.y}] += op.weight < 0 ? 255 : op.weight;
    return sums;
  }

  std::vector<COp> ops;

 private:
  Vexa::Graphics::CClipBounds m_bounds;
};

}  // namespace VexaTest
