#pragma once

#include <cstdint>
#include <cstring>

namespace Vexa::Audio::DSP::Algorithm {

// 0 for a value whose exponent field is 0 or 1 (magnitudes below 2^-1021,
// denormals and negative zero included), else the value. A recursive filter
// whose state decays into denormals slows the audio thread down by orders of
// magnitude; flushing a little above the denormal range keeps the state clear
// of them.
inline double FlushTiny(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return ((bits >> 52) & 0x7FF) <= 1 ? 0.0 : value;
}

inline float FlushTiny(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return ((bits >> 23) & 0xFF) <= 1 ? 0.f : value;
}

// 0 for a zero or denormal float, else the value.
inline float FlushDenormal(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return ((bits >> 23) & 0xFF) == 0 ? 0.f : value;
}

// A cascade of recursive second-order sections followed, for an odd order, by
// one first-order section. Section i computes
//   y = b0 x + b1 x1 + b2 x2 + a1 y1 + a2 y2
// (the feedback coefficients carry the sign that is added), the first-order
// section y = b0 x + b1 x1 + a1 y1.
//
// The section array is allocated at construction (and by an assignment from a
// cascade of another capacity) only: SetOrder never grows it, so the owner
// constructs a cascade with the largest order it will ask for.
template <class T>
class TFiltersCascade {
 public:
  struct SSection {
    T b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    T x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };
  struct SFirstOrder {
    T b0 = 0, b1 = 0, a1 = 0;
    T x1 = 0, y1 = 0;
  };

  // Capacity and active sections order / 2; a negative order counts as 0.
  explicit TFiltersCascade(int order) {
    if (order < 0) order = 0;
    odd = (order % 2) != 0;
    capacity = count = order / 2;
    sections = capacity > 0 ? new SSection[capacity] : nullptr;
    piOverOrder = PiOver(order);
  }

  TFiltersCascade(const TFiltersCascade& source)
      : odd(source.odd),
        sections(source.capacity > 0 ? new SSection[source.capacity] : nullptr),
        firstOrder(source.firstOrder),
        capacity(source.capacity),
        count(source.count),
        piOverOrder(source.piOverOrder) {
    for (int i = 0; i < capacity; ++i) sections[i] = source.sections[i];
  }

  // Takes everything: order, coefficients and states.
  TFiltersCascade& operator=(const TFiltersCascade& source) {
    if (this == &source) return *this;
    if (capacity != source.capacity) {
      delete[] sections;
      sections = source.capacity > 0 ? new SSection[source.capacity] : nullptr;
      capacity = source.capacity;
    }
    for (int i = 0; i < capacity; ++i) sections[i] = source.sections[i];
    odd = source.odd;
    firstOrder = source.firstOrder;
    count = source.count;
    piOverOrder = source.piOverOrder;
    return *this;
  }

  virtual ~TFiltersCascade() { delete[] sections; }

  // Active sections min(order / 2, capacity); newly active sections and a
  // first-order section that comes back start from a cleared state.
  void SetOrder(int order) {
    if (order < 0) order = 0;
    piOverOrder = PiOver(order);
    const int wanted = order / 2 < capacity ? order / 2 : capacity;
    for (int i = count; i < wanted; ++i) ClearState(sections[i]);
    count = wanted;
    const bool nowOdd = (order % 2) != 0;
    if (nowOdd && !odd) ClearState(firstOrder);
    odd = nowOdd;
  }

  T ProcessSample(T x) {
    for (int i = 0; i < count; ++i) {
      SSection& s = sections[i];
      const T y = FlushTiny(s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 + s.a1 * s.y1 + s.a2 * s.y2);
      s.x2 = s.x1;
      s.x1 = x;
      s.y2 = s.y1;
      s.y1 = y;
      x = y;
    }
    if (odd) {
      SFirstOrder& f = firstOrder;
      const T y = FlushTiny(f.b0 * x + f.b1 * f.x1 + f.a1 * f.y1);
      f.x1 = x;
      f.y1 = y;
      x = y;
    }
    return x;
  }

  // Clears the state of the active sections and of the first-order section.
  void Reset() {
    for (int i = 0; i < count; ++i) ClearState(sections[i]);
    ClearState(firstOrder);
  }

  // The coefficients (not the states) of the sections both cascades have
  // active, and the first-order coefficients when this cascade is odd.
  void CopyCoefficients(const TFiltersCascade& source) {
    const int n = source.count < count ? source.count : count;
    for (int i = 0; i < n; ++i) {
      SSection& d = sections[i];
      const SSection& s = source.sections[i];
      d.b0 = s.b0;
      d.b1 = s.b1;
      d.b2 = s.b2;
      d.a1 = s.a1;
      d.a2 = s.a2;
    }
    if (odd) {
      firstOrder.b0 = source.firstOrder.b0;
      firstOrder.b1 = source.firstOrder.b1;
      firstOrder.a1 = source.firstOrder.a1;
    }
  }

  bool IsOdd() const { return odd; }
  int GetCapacity() const { return capacity; }
  int GetCount() const { return count; }
  T GetPiOverOrder() const { return piOverOrder; }
  // Index below the capacity.
  SSection& GetSection(int index) { return sections[index]; }
  const SSection& GetSection(int index) const { return sections[index]; }
  SFirstOrder& GetFirstOrder() { return firstOrder; }
  const SFirstOrder& GetFirstOrder() const { return firstOrder; }

 protected:
  // Order 0 has no sections: its angle step is never used and stays 0.
  static T PiOver(int order) {
    return order > 0 ? static_cast<T>(3.14159265358979323846) / static_cast<T>(order) : T(0);
  }
  static void ClearState(SSection& s) { s.x1 = s.x2 = s.y1 = s.y2 = 0; }
  static void ClearState(SFirstOrder& f) { f.x1 = f.y1 = 0; }

  bool odd;
  SSection* sections;
  SFirstOrder firstOrder;
  int capacity;
  int count;
  T piOverOrder;
};

}  // namespace Vexa::Audio::DSP::Algorithm
