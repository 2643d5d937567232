#pragma once

#include <windows.h>

#include "Graphics/CFontDescription.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::Graphics {

class CPen;

// Windows only. The draw surface over a GDI device context. The surface owns
// the context: a window's context (WindowFromDC) is given back with ReleaseDC,
// any other is deleted with DeleteDC, when the surface is destroyed or given
// another context; Detach hands it back untouched. Pen and brush are made on
// first use and deselected before they are deleted. Text on a surface whose
// bitmap has 32 bits keeps the bitmap's alpha valid (see DrawText). With a
// null context transfers do nothing and the rest fails inside GDI.
class CDrawSurface : public virtual IDrawSurface, public virtual IAdaptedDrawSurface {
 public:
  explicit CDrawSurface(HDC hdc);
  CDrawSurface(const CDrawSurface&) = delete;
  CDrawSurface& operator=(const CDrawSurface&) = delete;
  ~CDrawSurface() override;

  HDC GetNativeHandle() const override { return m_hdc; }
  void SetColor(const CRGBColor& color) override;
  // The text colour alone: the pen keeps its own (text needs no pen).
  void SetTextColor(const CRGBColor& color);
  void SetPenStyle(int style) override;
  void DrawAntiAliasedLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override;
  void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
  void DrawAntiAliasedPolyline(const Core::C2DFloatPoint* points, int count) override;
  void DrawPolyline(const Core::C2DPoint* points, int count) override;
  void DrawAntiAliasedPoint(const Core::C2DFloatPoint& point) override;
  void DrawPoint(const Core::C2DPoint& point) override;
  void DrawAntiAliasedPoints(const Core::C2DFloatPoint* points, int count) override;
  void DrawPoints(const Core::C2DPoint* points, int count) override;
  void DrawRectangle(const Core::C2DRectangle& rectangle) override;
  void SetBackgroundColor(const CRGBColor& color) override;
  void FillRectangle(const Core::C2DRectangle& rectangle) override;
  void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                 const Core::C2DSize& size) override;
  void BlendImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                  const Core::C2DSize& size, uint8_t opacity) override;
  void StretchImage(const IImage& image, const Core::C2DRectangle& source,
                    const Core::C2DRectangle& destination) override;
  void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                  const Core::C2DSize& size) override;
  void BlendBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size, uint8_t opacity) override;
  void StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                     const Core::C2DRectangle& destination) override;
  void DrawWholeImage(const IImage& image, const Core::C2DPoint& destination) override;
  void BlendWholeImage(const IImage& image, const Core::C2DPoint& destination, uint8_t opacity) override;
  void StretchWholeImage(const IImage& image, const Core::C2DRectangle& destination) override;
  void CopySurface(const IDrawSurface& from, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size) override;
  // TextOutA; the selected font's escapement rotates around the position.
  void DrawText(const char* text, const Core::C2DPoint& position) override;
  // DrawTextA with the format at angle 0; a rotated font ignores the format
  // and starts the text so that it begins inside the box.
  void DrawTextInRectangle(const char* text, const Core::C2DRectangle& box,
                           const CTextFormat& format) override;
  void SetFont(const IFont& font) override;
  void SetTransparentText(bool transparent) override;
  Core::C2DSize GetTextSize(const char* text) override;
  // DT_CALCRECT in the width; single-line or rotated text measures as GetTextSize.
  Core::C2DSize GetTextRectangle(const char* text, const CTextFormat& format, int width) override;
  void OffsetOrigin(const Core::C2DPoint& delta) override;
  Core::C2DPoint GetOrigin() const override;
  Core::C2DRectangle GetClipRectangle() const override;
  void IntersectClip(const Core::C2DRectangle& rectangle) override;
  void SaveState() override;
  // A restore without a save keeps the level at 0.
  void RestoreState() override;
  const IBitmap* GetBitmapConst() const override;
  IBitmap* GetBitmap() override { return nullptr; }

  HDC Detach() override;

  // The colour of the selected pen when the surface has a pen, else black.
  CRGBColor GetPenColor() const;
  int GetSaveLevel() const { return m_saveLevel; }
  // Off for a 32-bit buffer whose alpha nobody reads (copied to the screen, or
  // given an alpha of its own afterwards): text then goes straight through GDI,
  // in the same colours, and its alpha is not kept. A surface this thread makes
  // over the same context with CreateSurfaceForDC (a widget printed into it)
  // starts with it off too.
  void SetKeepsAlpha(bool keep);
  bool KeepsAlpha() const { return m_keepsAlpha; }
  // Before the font is deleted: its handle may come back as another font.
  void ForgetFont(HGDIOBJ font);

  // The plain GDI text routines, on any context: TextOutA, and the box
  // routine at a given font angle (degrees).
  static void TextOutPlain(HDC hdc, const char* text, const Core::C2DPoint& position);
  static void TextInRectanglePlain(HDC hdc, const char* text, const Core::C2DRectangle& box,
                                   const CTextFormat& format, float angle);

 protected:
  // Deletes pen and brush, gives the current context back by the ownership
  // rule and takes the new one (may be null).
  void Attach(HDC hdc);
  CPen* GetPenIfAny() const { return m_pen; }
  // Reads the selected font's attributes into the font description.
  void RefreshFontDescription();
  const CFontDescription& GetFontDescription() const { return m_fontDescription; }

 private:
  CPen& Pen();
  void DeletePenAndBrush();
  enum ETransfer { eCopy, eBlend, eStretch };
  void Transfer(HBITMAP bitmap, ETransfer kind, const Core::C2DRectangle& source,
                const Core::C2DRectangle& destination, uint8_t opacity);
  bool UsesAlphaText();

  HDC m_hdc;
  CFontDescription m_fontDescription;
  HWND m_hwnd;
  HBRUSH m_brush;
  int m_saveLevel;
  CPen* m_pen;
  // The attributes m_fontDescription was last read from, while m_fontRead.
  LOGFONTA m_fontAttributes = {};
  HGDIOBJ m_fontHandle = nullptr;
  bool m_fontRead = false;
  bool m_drewAlphaText = false;
  bool m_keepsAlpha = true;
  // The context this surface listed as drawn without alpha, if any.
  HDC m_listedContext = nullptr;
  void UpdateListedContext();
};

// SetKeepsAlpha(false) on a surface of ours (any other is left as it is).
void DropTextAlpha(IDrawSurface* surface);

// A rectangular clip region over an HRGN it owns.
class ISimple2DRegion {
 public:
  virtual Core::C2DRectangle GetBoundingBox() const = 0;
  virtual bool IsEmpty() const = 0;
  virtual ISimple2DRegion* Clone() const = 0;
  virtual void Intersect(const Core::C2DRectangle& rectangle) = 0;
  virtual void Offset(const Core::C2DPoint& delta) = 0;
  virtual Core::C2DRectangle GetIntersectionBox(const Core::C2DRectangle& rectangle) const = 0;
  virtual ~ISimple2DRegion() = default;
};

// Windows only. The regions the GUI hands to drawers; clones are independent.
class CSimple2DRegion : public virtual ISimple2DRegion {
 public:
  explicit CSimple2DRegion(const Core::C2DRectangle& rectangle);
  ~CSimple2DRegion() override;
  CSimple2DRegion(const CSimple2DRegion&) = delete;
  CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;

  // All zero when GDI reports an error.
  Core::C2DRectangle GetBoundingBox() const override;
  bool IsEmpty() const override;
  ISimple2DRegion* Clone() const override;
  void Intersect(const Core::C2DRectangle& rectangle) override;
  void Offset(const Core::C2DPoint& delta) override;
  Core::C2DRectangle GetIntersectionBox(const Core::C2DRectangle& rectangle) const override;
  // The part of the region inside the rectangle, moved so that the
  // rectangle's corner is (0, 0), as Clone, Offset and Intersect would give;
  // null when that part is empty or GDI fails. Owned by the caller.
  CSimple2DRegion* CreatePart(const Core::C2DRectangle& rectangle) const;
  // The GDI region, made on first use; from then on it is the region, and the
  // caller may change it through the handle.
  HRGN GetHandle() const;
  // True once the region is a GDI region; a clone of one that is a single
  // rectangle is not.
  bool HasHandle() const { return !m_boxIsRegion; }

 private:
  explicit CSimple2DRegion(HRGN region);

  // A region that is one rectangle is kept as m_box alone until someone asks
  // for its handle: a skin's thousands of widgets each take a part of one.
  mutable HRGN m_region;  // owned
  mutable bool m_boxIsRegion;
  Core::C2DRectangle m_box;
};

// True when the region's box cannot be read or has no width or height.
bool IsRegionEmpty(HRGN region);

// Measures text as GetTextRectangle on a 2 x 2 32-bit DIB surface, before any
// window exists; font may be null (the system font).
Core::C2DSize ComputeTextRectangle(const char* text, const CTextFormat& format, int width, const IFont* font);

// A surface over the context (owned by it, see CDrawSurface): the direct-pixel
// surface when a DIB section is selected, else a CDrawSurface; null for null.
IAdaptedDrawSurface* CreateSurfaceForDC(HDC hdc);

}  // namespace Vexa::Graphics
