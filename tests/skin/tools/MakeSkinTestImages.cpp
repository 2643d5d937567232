// Writes the small pictures the skin tests load (BMP files, with their masks)
// into the folder given as the only argument: state sets, and the control
// art of SkinArt.h (film strips, switch, slider, meter, group box, tile).
// Built for the build machine and run while building, so no test depends
// on pictures kept in the tree.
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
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
