#pragma once
// The colours and sizes of the control art the generator draws, shared with
// the tests that compare a drawn widget with the frame it should show.
#include <cstdint>

namespace SkinArt {

// The knob strip: kKnobFrames frames of kKnobFrame x kKnobFrame, one above
// the other. Frame i is filled with KnobFrameColor(i), whose red channel is
// 8 * i + 4, so the frame index reads back from any pixel of it; a ring of
// KnobRingColor marks each frame's edge.
constexpr int kKnobFrames = 32;
constexpr int kKnobFrame = 24;
constexpr uint32_t KnobFrameColor(int frame) {
  return (static_cast<uint32_t>(8 * frame + 4) << 16) | 0x4000u | static_cast<uint32_t>(0xFC - 8 * frame);
}
constexpr int KnobFrameOfColor(uint32_t pixel) { return (static_cast<int>((pixel >> 16) & 0xFF) - 4) / 8; }
constexpr uint32_t kKnobRingColor = 0x102030u;

// The two-frame strip (64 x 128): off on top, on below.
constexpr int kStripWidth = 64;
constexpr int kStripHeight = 128;
constexpr uint32_t kStripOffColor = 0x3050D0u;
constexpr uint32_t kStripOnColor = 0xE0A020u;

// The switch (30 x 20) in its normal, "_hover" and "_pushed" forms.
constexpr int kSwitchWidth = 30;
constexpr int kSwitchHeight = 20;
constexpr uint32_t kSwitchColor = 0x606060u;
constexpr uint32_t kSwitchHoverColor = 0x60A060u;
constexpr uint32_t kSwitchPushedColor = 0xD03030u;

// The slider: track and filled part (12 x 100), thumb (24 x 10, with a mask
// that leaves its two outer columns on each side transparent).
constexpr int kTrackWidth = 12;
constexpr int kTrackHeight = 100;
constexpr uint32_t kTrackColor = 0x303030u;
constexpr uint32_t kTrackSelectedColor = 0x20C0F0u;
constexpr int kThumbWidth = 24;
constexpr int kThumbHeight = 10;
constexpr uint32_t kThumbColor = 0xF0F0A0u;

// The meter strip: 8 frames of 40 x 10, frame i of MeterFrameColor(i).
constexpr int kMeterFrames = 8;
constexpr int kMeterWidth = 40;
constexpr int kMeterFrameHeight = 10;
constexpr uint32_t MeterFrameColor(int frame) { return 0x00A000u | static_cast<uint32_t>(frame * 30) << 16; }

// The nine group-box parts, 10 x 10 each, in the box's own part order:
// top left, top right, bottom left, bottom right, top, left, right, bottom,
// centre.
constexpr int kBoxPart = 10;
constexpr uint32_t kBoxPartColors[9] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0x800000u,
                                        0x008000u, 0x000080u, 0x808000u, 0xC0C0C0u};
constexpr const char* kBoxPartSuffixes[9] = {"_top_left",     "_top_right", "_bottom_left",
                                             "_bottom_right", "_top",       "_left",
                                             "_right",        "_bottom",    "_center"};

// A 6 x 6 tile for repeated pictures: two colours in a 3 x 3 checker.
constexpr int kTile = 6;
constexpr uint32_t kTileColorA = 0x8040C0u;
constexpr uint32_t kTileColorB = 0x40C080u;

// The factory skin's art, written beside the product's skin. The gain knob:
// kGainKnobFrames frames of kGainKnobFrame square, one above the other, its
// arc lit from the top to the value, so the middle frame is 0 dB. The bypass
// button: two frames of kBypassWidth x kBypassHeight, off above, on below.
// Both are drawn on the skin's background colour.
constexpr int kGainKnobFrames = 31;
constexpr int kGainKnobFrame = 48;
constexpr int kBypassWidth = 36;
constexpr int kBypassHeight = 18;
constexpr uint32_t kFactoryBackground = 0x262A30u;

}  // namespace SkinArt
