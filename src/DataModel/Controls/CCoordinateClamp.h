#pragma once

namespace Vexa::DataModel::Controls {

// Portable guards for the graph widgets: curve values are not clamped, but no
// float may reach an int conversion out of range (undefined behaviour) and no
// NaN may reach the surfaces' float clipping. A coordinate is clamped to the
// band of twice the area's size around it, [-size, 2 * size], which keeps
// every visible part of a line to a far point nearly where it was. NaN passes
// through unchanged: the caller splits its line there (or skips the bar).
// Counts read from configurations and skins are converted with saturation.
class CCoordinateClamp {
 public:
  // Samples per pixel of a continuous axis, and the ceiling of any point array.
  static const int kMaxSamplesPerPixel = 16;
  static const int kMaxSamples = 65536;

  static bool IsNaN(float value) { return value != value; }

  // value clamped to [-size, 2 * size] (size below 1 counts as 1); NaN stays NaN.
  static float Clamp(float value, int size);

  // trunc(Clamp(value, size)); NaN gives 0 (callers test IsNaN first).
  static int Trunc(float value, int size);

  // trunc(value) bounded to 0..maximum; NaN and values below 0 give 0.
  static int SaturatedCount(double value, int maximum);

  // Samples of a continuous axis of length pixels: trunc(length * rate + 0.5),
  // at most kMaxSamplesPerPixel per pixel and kMaxSamples in all; a rate of 0,
  // below 0, infinite or NaN gives 0.
  static int ContinuousSampleCount(int length, float rate);
};

}  // namespace Vexa::DataModel::Controls
