#pragma once

#include <cmath>

#include "Audio/DSP/Algorithm/TFiltersCascade.h"

namespace Vexa::Audio::DSP::Algorithm {

// A cascade designed as a bilinear-transform Butterworth lowpass of its order:
// pole pairs at the angles pi (i + 0.5) / N, damping sin(pi (i + 0.5) / N),
// and a first-order section for an odd order. Its magnitude is
// 1 / sqrt(1 + (tan(w / 2) / tan(wc / 2))^(2N)): -3 dB at the cut-off for
// every order.
//
// Design with an allpass also gives that cascade the same poles and mirrored
// numerators, which is what a crossover stage needs to split a signal into a
// lowpass part and its complement.
template <class T>
class TButterworthFilter : public TFiltersCascade<T> {
  using Base = TFiltersCascade<T>;

 public:
  // Cut-offs are kept inside (kMinAngle, kMaxAngle) radians per sample: at 0
  // and at half the sample rate the poles land on the unit circle, and beyond
  // it the bilinear design divides by zero or turns unstable.
  static constexpr float kMinAngle = 1e-4f;
  static constexpr float kMaxAngle = 0.99f * 3.14159265f;

  // Order 4 by default, as cascades in arrays are.
  explicit TButterworthFilter(int order = 4) : Base(order) {}

  // The cut-off angle in radians per sample, limited as said above (a value
  // that is not a number counts as the lowest).
  static float LimitAngle(float angle) {
    if (!(angle >= kMinAngle)) return kMinAngle;
    return angle > kMaxAngle ? kMaxAngle : angle;
  }

  // Lowpass coefficients of the active sections for the cut-off angle.
  void Design(float angle) { DesignSections(angle, nullptr); }

  // The same, and the allpass with the same poles into the sections the
  // allpass has active.
  void Design(float angle, TFiltersCascade<T>& allpass) { DesignSections(angle, &allpass); }

 private:
  void DesignSections(float angle, TFiltersCascade<T>* allpass) {
    const T w = static_cast<T>(LimitAngle(angle));
    const T s = std::sin(w);
    const T c = std::cos(w);
    for (int i = 0; i < this->count; ++i) {
      const T g = std::sin(this->piOverOrder * (static_cast<T>(i) + T(0.5)));
      const T h = T(1) + s * g;
      const T l = T(1) / h;
      typename Base::SSection& lp = this->sections[i];
      lp.b1 = l * (T(1) - c);
      lp.b0 = lp.b1 / T(2);
      lp.b2 = lp.b0;
      lp.a1 = T(2) * c * l;
      lp.a2 = (s * g - T(1)) * l;
      if (allpass && i < allpass->GetCount()) {
        typename Base::SSection& ap = allpass->GetSection(i);
        ap.b0 = -lp.a2;
        ap.b1 = -lp.a1;
        ap.b2 = T(1);
        ap.a1 = lp.a1;
        ap.a2 = lp.a2;
      }
    }
    if (this->odd) {
      const T k = T(1) / (c + s + T(1));
      typename Base::SFirstOrder& lp = this->firstOrder;
      lp.b0 = lp.b1 = s * k;
      lp.a1 = (c - s + T(1)) * k;
      if (allpass) {
        typename Base::SFirstOrder& ap = allpass->GetFirstOrder();
        ap.b0 = (s - c - T(1)) * k;
        ap.b1 = T(1);
        ap.a1 = -ap.b0;
      }
    }
  }
};

}  // namespace Vexa::Audio::DSP::Algorithm
