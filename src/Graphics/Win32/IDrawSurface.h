#pragma once

#include <windows.h>
// The ANSI macro would rename the surface operation.
#undef DrawText

#include "Core/C2DFloatPoint.h"
#include "Core/C2DPoint.h"
#include "Core/C2DRectangle.h"
#include "Core/C2DSize.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/CTextFormat.h"

namespace Vexa::Graphics {

class IImage;
class IBitmap;
class IFont;

// Windows only. What every drawer draws on: colours, pen style, plain and
// anti-aliased lines and points, rectangles, image and bitmap transfers, text,
// font, clip, origin and a state stack. Coordinates are logical coordinates of
// the surface's device context; OffsetOrigin and IntersectClip move and cut
// them, and SaveState/RestoreState bracket such changes (they nest). A surface
// lives for one drawing pass on the GUI thread; the slot order is fixed.
class IDrawSurface {
 public:
  virtual HDC GetNativeHandle() const = 0;
  virtual void SetColor(const CRGBColor& color) = 0;
  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
  virtual void SetPenStyle(int style) = 0;
  virtual void DrawAntiAliasedLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) = 0;
  virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) = 0;
  virtual void DrawAntiAliasedPolyline(const Core::C2DFloatPoint* points, int count) = 0;
  virtual void DrawPolyline(const Core::C2DPoint* points, int count) = 0;
  virtual void DrawAntiAliasedPoint(const Core::C2DFloatPoint& point) = 0;
  virtual void DrawPoint(const Core::C2DPoint& point) = 0;
  virtual void DrawAntiAliasedPoints(const Core::C2DFloatPoint* points, int count) = 0;
  virtual void DrawPoints(const Core::C2DPoint* points, int count) = 0;
  // The outline only.
  virtual void DrawRectangle(const Core::C2DRectangle& rectangle) = 0;
  virtual void SetBackgroundColor(const CRGBColor& color) = 0;
  // With the background colour; nothing before the first SetBackgroundColor.
  virtual void FillRectangle(const Core::C2DRectangle& rectangle) = 0;
  virtual void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                         const Core::C2DSize& size) = 0;
  // A 32-bit source blends with its own (premultiplied) alpha times opacity.
  virtual void BlendImage(const IImage& image, const Core::C2DPoint& source,
                          const Core::C2DPoint& destination, const Core::C2DSize& size, uint8_t opacity) = 0;
  virtual void StretchImage(const IImage& image, const Core::C2DRectangle& source,
                            const Core::C2DRectangle& destination) = 0;
  virtual void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source,
                          const Core::C2DPoint& destination, const Core::C2DSize& size) = 0;
  virtual void BlendBitmap(const IBitmap& bitmap, const Core::C2DPoint& source,
                           const Core::C2DPoint& destination, const Core::C2DSize& size, uint8_t opacity) = 0;
  virtual void StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                             const Core::C2DRectangle& destination) = 0;
  // Also takes an offscreen buffer (COffscreen is an IImage).
  virtual void DrawWholeImage(const IImage& image, const Core::C2DPoint& destination) = 0;
  virtual void BlendWholeImage(const IImage& image, const Core::C2DPoint& destination, uint8_t opacity) = 0;
  virtual void StretchWholeImage(const IImage& image, const Core::C2DRectangle& destination) = 0;
  virtual void CopySurface(const IDrawSurface& from, const Core::C2DPoint& source,
                           const Core::C2DPoint& destination, const Core::C2DSize& size) = 0;
  // Null text draws nothing.
  virtual void DrawText(const char* text, const Core::C2DPoint& position) = 0;
  virtual void DrawTextInRectangle(const char* text, const Core::C2DRectangle& box,
                                   const CTextFormat& format) = 0;
  virtual void SetFont(const IFont& font) = 0;
  virtual void SetTransparentText(bool transparent) = 0;
  // On one line, rotation included; {0, 0} for null.
  virtual Core::C2DSize GetTextSize(const char* text) = 0;
  virtual Core::C2DSize GetTextRectangle(const char* text, const CTextFormat& format, int width) = 0;
  virtual void OffsetOrigin(const Core::C2DPoint& delta) = 0;
  virtual Core::C2DPoint GetOrigin() const = 0;
  virtual Core::C2DRectangle GetClipRectangle() const = 0;
  virtual void IntersectClip(const Core::C2DRectangle& rectangle) = 0;
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;
  virtual const IBitmap* GetBitmapConst() const = 0;
  // The bitmap drawn into, or null (plain device contexts).
  virtual IBitmap* GetBitmap() = 0;
  virtual ~IDrawSurface() = default;
};

// A surface over a device context obtained by someone else. Detach hands the
// context back without releasing it; the surface then draws nothing into it.
class IAdaptedDrawSurface : public virtual IDrawSurface {
 public:
  virtual HDC Detach() = 0;
};

}  // namespace Vexa::Graphics
