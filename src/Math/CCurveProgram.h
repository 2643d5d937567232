#pragma once

#include <cstdint>
#include <vector>

#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// A curve tree of combinations and compositions worked out as one flat list
// of steps, kept inside the tree's node as derived data so that an evaluation
// is a single loop instead of a call per node. The steps are the node's float
// operations in the general path's order, so the value is the same bits.
//
// What it reads where it is kept: constants (later values count) and the
// nested nodes' members at the time of the build. A nested node whose members
// change afterwards (it is read again, a member is replaced) builds its own
// program anew under a new stamp; a program that took that node's steps in
// sees the stamp differ and is no longer current, and its owner takes the
// general path until it is built again itself. Classes it does not know, and
// nested nodes it has no room for, are called as the general path calls them.
class CCurveProgram {
 public:
  CCurveProgram() = default;
  // A copy starts empty: its owner holds other members and builds anew.
  CCurveProgram(const CCurveProgram&) {}
  CCurveProgram& operator=(const CCurveProgram&) = delete;

  // combine(first(x), second(x)); members must not be null.
  void BuildCombination(const IFunction& first, const IFunction& second, const IBinaryFunction& combine);
  // members[count - 1](...(members[0](x))), null members skipped.
  void BuildComposition(const IFunction* const* members, int count);
  void Clear();

  // Holds steps and no node whose steps it took in has changed since.
  bool IsCurrent() const {
    if (m_mode == EMode::kNone) return false;
    // Outer nodes before inner ones: a changed node may have deleted the
    // nodes after it, so the first mismatch ends the walk.
    for (const SDependency& dependency : m_dependencies)
      if (dependency.program->m_stamp != dependency.stamp) return false;
    return true;
  }
  // The value at x; only while IsCurrent().
  float Run(float x) const;

  // At most this many steps, and values waiting on the stack, per program;
  // a nested node that does not fit is called instead.
  static constexpr int kMaxSteps = 64;
  static constexpr int kMaxStack = 16;

 private:
  enum class EStep : unsigned char;
  struct SStep {
    EStep code;
    unsigned char dispatch;  // where Run goes: code, or past them all for the last step
    union {
      const float* constant;
      float (*unary)(float);
      float (*binary)(float, float);
      const IFunction* function;
      const IBinaryFunction* surface;
    };
    const float* constant2;  // the second constant of a step that reads two
  };
  struct SDependency {
    const CCurveProgram* program;
    std::uint64_t stamp;
  };
  class CBuilder;

  // The program of a member that is a combination or composition, or null.
  static const CCurveProgram* GetProgramOf(const IFunction& member);

  // Run with kCalls false leaves out the steps that call anything, so that it
  // calls nothing and keeps nothing across calls.
  template <bool kCalls>
  float RunSteps(float x) const;

  std::vector<SStep> m_steps;
  std::vector<SDependency> m_dependencies;
  int m_maxStack = 0;
  bool m_calls = false;  // a step calls a member of a class it does not know
  // No steps, steps that call nothing (library functions included), or others.
  enum class EMode : unsigned char { kNone, kLeaf, kCalls };
  EMode m_mode = EMode::kNone;
  bool m_tooLarge = false;  // left empty: the tree holds more than one list takes
  std::uint64_t m_stamp = 0;
};

}  // namespace Vexa::Math
