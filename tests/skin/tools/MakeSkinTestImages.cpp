// Writes the small pictures the skin tests load (BMP files, with their masks)
// into the folder given as the only argument: state sets, and the control
// art of SkinArt.h (film strips, switch, slider, meter, group box, tile).
// With "--factory <folder>" it writes the factory skin's art instead (the
// gain knob and the bypass button). Built for the build machine and run
// while building, so no picture is kept in the tree.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/Support/ScreenshotFile.h"
#include "skin/tools/SkinArt.h"

namespace {

std::string g_folder;
bool g_ok = true;

void Write(const char* name, int width, int height, uint32_t color, uint32_t corner = 0xFFFFFFFFu) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, color);
  // A 3 x 3 top-left corner of its own colour, so orientation shows.
  if (corner != 0xFFFFFFFFu)
    for (int y = 0; y < 3 && y < height; ++y)
      for (int x = 0; x < 3 && x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = corner;
  if (!VexaTest::WriteBmpFile(g_folder + "/" + name, pixels.data(), width, height)) {
    std::fprintf(stderr, "cannot write %s/%s\n", g_folder.c_str(), name);
    g_ok = false;
  }
}

// White (opaque, reacting) with the left half black (transparent).
void WriteHalfMask(const char* name, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFFFFFFu);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width / 2; ++x) pixels[static_cast<size_t>(y) * width + x] = 0;
  if (!VexaTest::WriteBmpFile(g_folder + "/" + name, pixels.data(), width, height)) g_ok = false;
}

bool WritePixels(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height) {
  if (VexaTest::WriteBmpFile(g_folder + "/" + name, pixels.data(), width, height)) return true;
  std::fprintf(stderr, "cannot write %s/%s\n", g_folder.c_str(), name.c_str());
  g_ok = false;
  return false;
}

void WriteControlArt() {
  using namespace SkinArt;
  // Knob strip: each frame its own fill, a one-pixel ring at its edge.
  {
    const int w = kKnobFrame, h = kKnobFrame * kKnobFrames;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int f = 0; f < kKnobFrames; ++f)
      for (int y = 0; y < kKnobFrame; ++y)
        for (int x = 0; x < w; ++x) {
          const bool ring = x == 0 || y == 0 || x == w - 1 || y == kKnobFrame - 1;
          pixels[static_cast<size_t>(f * kKnobFrame + y) * w + x] = ring ? kKnobRingColor : KnobFrameColor(f);
        }
    WritePixels("knob32.bmp", pixels, w, h);
  }
  // Two-frame strip: off above, on below.
  {
    std::vector<uint32_t> pixels(static_cast<size_t>(kStripWidth) * kStripHeight, kStripOffColor);
    for (size_t i = pixels.size() / 2; i < pixels.size(); ++i) pixels[i] = kStripOnColor;
    WritePixels("strip2.bmp", pixels, kStripWidth, kStripHeight);
  }
  Write("switch.bmp", kSwitchWidth, kSwitchHeight, kSwitchColor);
  Write("switch_hover.bmp", kSwitchWidth, kSwitchHeight, kSwitchHoverColor);
  Write("switch_pushed.bmp", kSwitchWidth, kSwitchHeight, kSwitchPushedColor);
  Write("track.bmp", kTrackWidth, kTrackHeight, kTrackColor);
  Write("track_selected.bmp", kTrackWidth, kTrackHeight, kTrackSelectedColor);
  Write("thumb.bmp", kThumbWidth, kThumbHeight, kThumbColor);
  {
    std::vector<uint32_t> mask(static_cast<size_t>(kThumbWidth) * kThumbHeight, 0xFFFFFFu);
    for (int y = 0; y < kThumbHeight; ++y)
      for (int x : {0, 1, kThumbWidth - 2, kThumbWidth - 1})
        mask[static_cast<size_t>(y) * kThumbWidth + x] = 0;
    WritePixels("thumb_mask.bmp", mask, kThumbWidth, kThumbHeight);
  }
  {
    const int h = kMeterFrameHeight * kMeterFrames;
    std::vector<uint32_t> pixels(static_cast<size_t>(kMeterWidth) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < kMeterWidth; ++x)
        pixels[static_cast<size_t>(y) * kMeterWidth + x] = MeterFrameColor(y / kMeterFrameHeight);
    WritePixels("meter.bmp", pixels, kMeterWidth, h);
  }
  for (int part = 0; part < 9; ++part)
    Write((std::string("box") + kBoxPartSuffixes[part] + ".bmp").c_str(), kBoxPart, kBoxPart,
          kBoxPartColors[part]);
  {
    std::vector<uint32_t> pixels(static_cast<size_t>(kTile) * kTile);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x)
        pixels[static_cast<size_t>(y) * kTile + x] = ((x / 3 + y / 3) % 2) ? kTileColorB : kTileColorA;
    WritePixels("tile.bmp", pixels, kTile, kTile);
  }
}

// Anti-aliased drawing for the factory art: a painter gives the colour at a
// point, each pixel is the mean of 4 x 4 samples.
struct SRgb {
  double r, g, b;
};
SRgb Rgb(uint32_t c) { return {double((c >> 16) & 0xFF), double((c >> 8) & 0xFF), double(c & 0xFF)}; }
SRgb Mix(SRgb a, SRgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

template <class TPainter>
void Render(std::vector<uint32_t>& pixels, int stride, int top, int width, int height, TPainter paint) {
  constexpr int kSamples = 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      SRgb sum = {0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const SRgb c = paint(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      const auto channel = [](double v) {
        return static_cast<uint32_t>(std::clamp(std::lround(v / (kSamples * kSamples)), 0L, 255L));
      };
      pixels[static_cast<size_t>(top + y) * stride + x] =
          channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
    }
}

// One knob frame: a dark body with a light pointer inside a 270 degree arc,
// lit from the top (0 dB) to the pointer.
SRgb GainKnobAt(double x, double y, double pointer) {
  constexpr double kPi = 3.14159265358979323846;
  const double c = SkinArt::kGainKnobFrame / 2.0;
  const double dx = x - c, dy = y - c;
  const double r = std::hypot(dx, dy);
  const double angle = std::atan2(dx, -dy) * 180.0 / kPi;  // 0 up, clockwise
  SRgb color = Rgb(SkinArt::kFactoryBackground);
  if (r >= 19.0 && r <= 22.5 && std::fabs(angle) <= 135.0) {
    const bool lit = pointer >= 0 ? angle >= 0 && angle <= pointer : angle <= 0 && angle >= pointer;
    color = Rgb(lit ? 0x3FA9F5u : 0x3A4048u);
  }
  if (r <= 16.5) color = r > 15.3 ? Rgb(0x16191Du) : Mix(Rgb(0x68707Bu), Rgb(0x343940u), (dy + 16.5) / 33.0);
  // The pointer: a segment along the value's angle.
  const double ux = std::sin(pointer * kPi / 180.0), uy = -std::cos(pointer * kPi / 180.0);
  const double along = dx * ux + dy * uy;
  const double across = std::fabs(dx * uy - dy * ux);
  if (along >= 5.0 && along <= 13.5 && across <= 1.4) color = Rgb(0xF0F3F6u);
  return color;
}

// The bypass button: a pill with a lamp, dark when off, amber when on.
SRgb BypassAt(double x, double y, bool on) {
  const double h = SkinArt::kBypassHeight, w = SkinArt::kBypassWidth, radius = h / 2 - 0.5;
  const double cy = h / 2, cx = std::clamp(x, radius + 0.5, w - radius - 0.5);
  const double edge = std::hypot(x - cx, y - cy);
  SRgb color = Rgb(SkinArt::kFactoryBackground);
  if (edge <= radius)
    color = edge > radius - 1.1 ? Rgb(0x16191Du) : Mix(Rgb(0x4A515Bu), Rgb(0x30353Cu), y / h);
  const double lamp = std::hypot(x - w / 2, y - cy);
  if (on && lamp <= 7.0 && lamp > 4.0) color = Mix(color, Rgb(0xFF9F1Au), 0.45 * (7.0 - lamp) / 3.0);
  if (lamp <= 4.0) color = on ? Mix(Rgb(0xFFD27Au), Rgb(0xFF9F1Au), lamp / 4.0) : Rgb(0x4A3434u);
  return color;
}

void WriteFactoryArt() {
  using namespace SkinArt;
  {
    const int size = kGainKnobFrame;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size * kGainKnobFrames);
    for (int f = 0; f < kGainKnobFrames; ++f) {
      const double pointer = -135.0 + 270.0 * f / (kGainKnobFrames - 1);
      Render(pixels, size, f * size, size, size,
             [pointer](double x, double y) { return GainKnobAt(x, y, pointer); });
    }
    WritePixels("gain_knob.bmp", pixels, size, size * kGainKnobFrames);
  }
  {
    std::vector<uint32_t> pixels(static_cast<size_t>(kBypassWidth) * kBypassHeight * 2);
    for (int f = 0; f < 2; ++f)
      Render(pixels, kBypassWidth, f * kBypassHeight, kBypassWidth, kBypassHeight,
             [f](double x, double y) { return BypassAt(x, y, f == 1); });
    WritePixels("bypass.bmp", pixels, kBypassWidth, kBypassHeight * 2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--factory") {
    g_folder = argv[2];
    WriteFactoryArt();
    return g_ok ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder> | --factory <folder>\n", argv[0]);
    return 2;
  }
  g_folder = argv[1];
  // A picture with a mask beside it (an alpha image) and one without.
  Write("knob.bmp", 16, 12, 0x2060A0u, 0xFF0000u);
  WriteHalfMask("knob_mask.bmp", 16, 12);
  Write("plain.bmp", 14, 10, 0x40A040u, 0xFF0000u);
  // Five states, each of its own width so a slot shows which file it holds.
  Write("state.bmp", 10, 8, 0x0000FFu);
  Write("state_disabled.bmp", 11, 8, 0x808080u);
  Write("state_hover.bmp", 12, 8, 0x00FF00u);
  Write("state_focus.bmp", 13, 8, 0xFFFF00u);
  Write("state_pushed.bmp", 14, 8, 0xFF0000u);
  // The normal picture's mouse mask ("_mouse" then "_mask" before the
  // extension); no "_mask" alone, so the pictures stay normal images.
  Write("state_mouse_mask.bmp", 10, 8, 0xFFFFFFu);
  // A set where only the normal picture exists.
  Write("only.bmp", 9, 7, 0x00FFFFu);
  WriteControlArt();
  return g_ok ? 0 : 1;
}
