#pragma once

#include <windows.h>

#include <cstdint>

#include "Graphics/AntiAliasedDrawing.h"
#include "Graphics/DIBPixelFormats.h"
#include "Graphics/Win32/CBitmapSurface.h"
#include "Graphics/Win32/CPen.h"

namespace Vexa::Graphics {

// Windows only. A memory surface over a DIB section that draws lines and
// points itself, straight into the bitmap memory in the format Iterator gives
// (always solid, one pixel wide, whatever the pen style); everything else is
// GDI on the memory context. Origin and clip are read from the context once
// per drawing call. Made by CreateSurfaceForMemoryDC; after Detach it draws
// nothing.
template <class Iterator>
class TDIBSurface : public CBitmapSurface {
 public:
  TDIBSurface(HBITMAP bitmap, HDC memoryDC)
      : CBitmapSurface(bitmap, memoryDC), m_bits(nullptr), m_width(0), m_height(0) {
    BITMAP info;
    if (bitmap && GetObjectA(bitmap, sizeof(BITMAP), &info) == static_cast<int>(sizeof(BITMAP))) {
      m_bits = info.bmBits;
      m_width = info.bmWidth;
      m_height = info.bmHeight;
    }
  }

  void SetColor(const CRGBColor& color) override {
    CBitmapSurface::SetColor(color);
    m_color = color;
  }
  void DrawAntiAliasedLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override {
    if (!m_bits) return;
    const Core::C2DPoint o = Refresh();
    TDIBPixelTarget<Iterator> target = Target();
    CPlotContext context(target, m_color);
    Graphics::DrawAntiAliasedLine(context, Shift(from, o), Shift(to, o));
  }
  void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override {
    if (!m_bits) return;
    const Core::C2DPoint o = Refresh();
    TDIBPixelTarget<Iterator> target = Target();
    target.DrawLine(Add(from.x, o.x), Add(from.y, o.y), Add(to.x, o.x), Add(to.y, o.y),
                    Iterator::Convert(m_color));
  }
  void DrawAntiAliasedPolyline(const Core::C2DFloatPoint* points, int count) override {
    if (!m_bits || !points || count < 2) return;
    const Core::C2DPoint o = Refresh();
    TDIBPixelTarget<Iterator> target = Target();
    CPlotContext context(target, m_color);
    for (int i = 1; i < count; ++i)
      Graphics::DrawAntiAliasedLine(context, Shift(points[i - 1], o), Shift(points[i], o));
  }
  void DrawPolyline(const Core::C2DPoint* points, int count) override {
    if (!m_bits || !points) return;
    const Core::C2DPoint o = Refresh();
    TDIBPixelTarget<Iterator> target = Target();
    const uint32_t c = Iterator::Convert(m_color);
    for (int i = 1; i < count; ++i)
      target.DrawLine(Add(points[i - 1].x, o.x), Add(points[i - 1].y, o.y), Add(points[i].x, o.x),
                      Add(points[i].y, o.y), c);
  }
  void DrawAntiAliasedPoint(const Core::C2DFloatPoint& point) override {
    if (!m_bits) return;
    const Core::C2DPoint o = Refresh();
    TDIBPixelTarget<Iterator> target = Target();
    CPlotContext context(target, m_color);
    Graphics::DrawAntiAliasedPoint(context, Shift(point, o));
  }
  void DrawPoint(const Core::C2DPoint& point) override { DrawPoints(&point, 1); }
  void DrawAntiAliasedPoints(const Core::C2DFloatPoint* points, int count) override {
    if (!m_bits || !points) return;
    const Core::C2DPoint o = Refresh();
    TDIBPixelTarget<Iterator> target = Target();
    CPlotContext context(target, m_color);
    for (int i = 0; i < count; ++i) Graphics::DrawAntiAliasedPoint(context, Shift(points[i], o));
  }
  void DrawPoints(const Core::C2DPoint* points, int count) override {
    if (!m_bits || !points) return;
    const Core::C2DPoint o = Refresh();
    TDIBPixelTarget<Iterator> target = Target();
    const uint32_t c = Iterator::Convert(m_color);
    for (int i = 0; i < count; ++i) target.DrawPoint(Add(points[i].x, o.x), Add(points[i].y, o.y), c);
  }
  void RestoreState() override {
    CBitmapSurface::RestoreState();
    // The pen has just read back the colour of the pen the restore selected.
    m_color = GetPenIfAny() ? GetPenIfAny()->GetColor() : CRGBColor();
  }
  HDC Detach() override {
    m_bits = nullptr;
    return CBitmapSurface::Detach();
  }

 private:
  // Origin and clip box in bitmap pixels, read once per call.
  Core::C2DPoint Refresh() {
    const Core::C2DPoint o = GetOrigin();
    m_clip = GetClipRectangle();
    m_clip.x += o.x;
    m_clip.y += o.y;
    return o;
  }
  TDIBPixelTarget<Iterator> Target() const {
    return TDIBPixelTarget<Iterator>(m_bits, m_width, m_height, m_clip.x, m_clip.y, m_clip.width,
                                     m_clip.height);
  }
  // Coordinates come from callers unchecked: add without overflowing.
  static int Add(int a, int b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    return s > INT32_MAX ? INT32_MAX : s < INT32_MIN ? INT32_MIN : static_cast<int>(s);
  }
  static Core::C2DFloatPoint Shift(const Core::C2DFloatPoint& p, const Core::C2DPoint& o) {
    return Core::C2DFloatPoint(p.x + static_cast<float>(o.x), p.y + static_cast<float>(o.y));
  }

  void* m_bits;
  int m_width;
  int m_height;
  CRGBColor m_color;
  Core::C2DRectangle m_clip;
};

}  // namespace Vexa::Graphics
