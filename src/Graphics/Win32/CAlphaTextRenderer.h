#pragma once

#include <windows.h>

#include "Core/C2DRectangle.h"
#include "Graphics/CTextFormat.h"
#include "Graphics/Win32/CBitmap.h"

namespace Vexa::Graphics {

class CDrawSurface;
class IDrawSurface;

// Windows only. Draws one text on a surface whose bitmap has 32 bits so that
// the bitmap's alpha stays valid: the text goes onto an opaque copy of the
// background (colour layer) and, white on black, onto a mask layer; every
// pixel whose alpha GDI changed gets alpha max(coverage over the old alpha,
// its colour channels). Only the part of the box inside the bitmap is drawn,
// and the target's clip region is honoured. Lives for one text call; the
// layers themselves are kept per thread and reused (only a text box larger
// than a few hundred thousand pixels gets layers of its own), and so is the
// last text font in them until the drawing surface that drew ends and calls
// ReleaseThreadFonts.
class CAlphaTextRenderer {
 public:
  CAlphaTextRenderer(CDrawSurface& surface, IBitmap& target);
  ~CAlphaTextRenderer();
  CAlphaTextRenderer(const CAlphaTextRenderer&) = delete;
  CAlphaTextRenderer& operator=(const CAlphaTextRenderer&) = delete;

  // TextOutA at the layers' corner; box is the text's position and rotated size.
  void RenderText(const char* text, const Core::C2DRectangle& box);
  // The box routine at the font's angle.
  void RenderTextInRectangle(const char* text, const Core::C2DRectangle& box, const CTextFormat& format,
                             float angle);
  // Selects the layers' own fonts back into this thread's kept layers, so that
  // no text font stays selected beyond the surface that drew with it.
  static void ReleaseThreadFonts();
  // The same, only when the font is in them: called before the font is deleted.
  static void ForgetThreadFont(HGDIOBJ font);

 private:
  struct CLayers;
  // This thread's layers; null when it has none and make is false.
  static CLayers* GetThreadLayers(bool make);
  bool SetUp(const Core::C2DRectangle& box);
  void Composite();

  CDrawSurface& m_surface;
  IBitmap& m_target;
  int m_deviceX, m_deviceY;
  int m_targetWidth, m_targetHeight;
  uint8_t* m_targetBits;
  int m_width, m_height;
  CLayers* m_pLayers;     // this thread's, or m_pOwnLayers
  CLayers* m_pOwnLayers;  // a text too large to keep layers for
  IDrawSurface* m_colorSurface;
  IDrawSurface* m_maskSurface;
  HGDIOBJ m_font;  // the target's, selected into the layers
};

}  // namespace Vexa::Graphics
