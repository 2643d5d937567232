#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace AudioTest {

const double kPi = 3.14159265358979323846;

// The first length samples of a system's answer to a unit impulse; process
// maps one input sample to one output sample.
template <class F>
std::vector<double> ImpulseResponse(F&& process, int length) {
  std::vector<double> h(static_cast<size_t>(length));
  for (int n = 0; n < length; ++n) h[static_cast<size_t>(n)] = process(n == 0 ? 1.0 : 0.0);
  return h;
}

// H(e^{jw}) from an impulse response that has died out: sum h[n] e^{-jwn}.
inline std::complex<double> ResponseAt(const std::vector<double>& h, double hz, double rate) {
  const double w = 2.0 * kPi * hz / rate;
  std::complex<double> sum(0.0, 0.0);
  for (size_t n = 0; n < h.size(); ++n) sum += h[n] * std::polar(1.0, -w * static_cast<double>(n));
  return sum;
}

// RMS out over RMS in for a sine, after the system settled; measured over
// whole periods so that the estimate does not depend on the phase.
template <class F>
double MeasuredSineGain(F&& process, double hz, double rate, double amplitude = 0.5, int settle = 16384) {
  const double w = 2.0 * kPi * hz / rate;
  const double periods = std::ceil(8192.0 * hz / rate);
  const int measured = static_cast<int>(std::lround(periods * rate / hz));
  double in2 = 0.0, out2 = 0.0;
  for (int n = 0; n < settle + measured; ++n) {
    const double x = amplitude * std::sin(w * n);
    const double y = process(x);
    if (n >= settle) {
      in2 += x * x;
      out2 += y * y;
    }
  }
  return std::sqrt(out2 / in2);
}

inline double ToDecibels(double magnitude) { return 20.0 * std::log10(magnitude); }

// Frequencies spread logarithmically from 20 Hz to 20 kHz.
inline std::vector<double> AudioBand(int points) {
  std::vector<double> result;
  for (int i = 0; i < points; ++i) result.push_back(20.0 * std::pow(1000.0, i / double(points - 1)));
  return result;
}

// A repeatable noise in [-1, 1).
class CNoise {
 public:
  explicit CNoise(uint32_t seed = 12345u) : state(seed) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state;
};

}  // namespace AudioTest
