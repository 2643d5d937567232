#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/C2DPoint.h"
#include "Core/C2DRectangle.h"
#include "Core/C2DSize.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Pixel rules of skin pictures, free of platform calls. 32-bit pixels are
// words with blue in bits 0-7, green 8-15, red 16-23 and alpha 24-31.

// A hit-bitmap pixel hits when its luminance (R + 2G + B) >> 2, scaled by the
// float nearest 1/255, is above 0.2f: 51 is the smallest luminance that hits.
bool IsHitLuminance(const CRGBColor& pixel);

// Per pixel: alpha a = (B + 2G + R) >> 2 of the mask, colour of the picture
// times a / 255 (premultiplied), a in the top byte.
void CombineColourAndMask(const uint32_t* colour, const uint32_t* mask, uint32_t* result, size_t count);

// The alpha of each pixel repeated in its three colour bytes (alpha 255), so
// that a colour stretch of this plane stretches the alpha.
void MakeAlphaPlane(const uint32_t* pixels, uint32_t* plane, size_t count);
// Takes the green byte of the stretched plane as each pixel's alpha and keeps
// the colours at or below it, so the pixels stay valid premultiplied colours.
void ApplyAlphaPlane(uint32_t* pixels, const uint32_t* plane, size_t count);
// Sets every alpha byte to 255.
void MakeOpaque(uint32_t* pixels, size_t count);

// The offset of a frame along a strip of the given extent: (frame x extent) /
// frameCount, the product first, computed in 64 bits and held in int range.
// A frame count below 1 counts as 1.
int FilmFrameOffset(int frame, int extent, int frameCount);

// Covers the area with tiles of the given size whose edges lie at multiples
// of the tile size from the origin (remainders toward zero). Calls
// tile(source, destination) row by row, left to right; nothing for an empty
// tile size or area.
template <class F>
void ForEachTile(const Core::C2DRectangle& area, const Core::C2DSize& tileSize, F tile) {
  const int iw = tileSize.width, ih = tileSize.height;
  if (iw <= 0 || ih <= 0 || area.width <= 0 || area.height <= 0) return;
  int y = area.y;
  int remainingHeight = area.height;
  int sourceY = area.y % ih;
  while (remainingHeight > 0) {
    const int rowHeight = remainingHeight < ih - sourceY ? remainingHeight : ih - sourceY;
    int x = area.x;
    int remainingWidth = area.width;
    int sourceX = area.x % iw;
    while (remainingWidth > 0) {
      const int tileWidth = remainingWidth < iw - sourceX ? remainingWidth : iw - sourceX;
      tile(Core::C2DRectangle(sourceX, sourceY, tileWidth, rowHeight), Core::C2DPoint(x, y));
      x += tileWidth;
      remainingWidth -= tileWidth;
      sourceX = 0;
    }
    y += rowHeight;
    remainingHeight -= rowHeight;
    sourceY = 0;
  }
}

}  // namespace Vexa::Graphics
