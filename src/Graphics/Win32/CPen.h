#pragma once

#include <windows.h>

#include <vector>

#include "Core/C2DFloatPoint.h"
#include "Core/C2DPoint.h"
#include "Core/C2DRectangle.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Windows only. The line-drawing half of a GDI draw surface: owns the GDI pen
// its device context uses, re-creates it only when the colour or style really
// differs from the selected pen, keeps a stack of saved pens parallel to the
// context's SaveDC stack, and draws plain lines through GDI and anti-aliased
// lines and points pixel by pixel (GetPixel, blend, SetPixel).
//
// The surface makes one over its context (not owned; it must outlive the pen)
// on the first pen operation and deletes it with itself; GUI thread only.
// Bracket SaveDC/RestoreDC with Push/Pop. Every pen this object created is
// deleted by the time it is destroyed, after something else is selected.
// Coordinates are logical coordinates of the context; the anti-aliased
// operations read the clip box once per call and draw only inside it.
class CPen {
 public:
  // Takes colour and style from the pen selected in hdc (black and solid
  // without one, or when it cannot be read).
  explicit CPen(HDC hdc);
  virtual ~CPen();

  CPen(const CPen&) = delete;
  CPen& operator=(const CPen&) = delete;

  // The surface's drawing operations forward here one to one.
  virtual void DrawAntiAliasedLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to);
  // MoveToEx and LineTo: GDI leaves out the last pixel.
  virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to);
  virtual void DrawAntiAliasedPolyline(const Core::C2DFloatPoint* points, int count);
  virtual void DrawPolyline(const Core::C2DPoint* points, int count);
  virtual void DrawAntiAliasedPoint(const Core::C2DFloatPoint& point);
  // Exactly one pixel in the pen's colour.
  virtual void DrawPoint(const Core::C2DPoint& point);
  virtual void DrawAntiAliasedPoints(const Core::C2DFloatPoint* points, int count);
  virtual void DrawPoints(const Core::C2DPoint* points, int count);
  // The outline only, through the stock NULL_BRUSH; the selected brush is
  // selected back.
  virtual void DrawRectangle(const Core::C2DRectangle& rectangle);

  // Nothing happens when the selected pen already has the colour; otherwise
  // the colour is stored and a new pen is created and selected.
  void SetColor(const CRGBColor& color);
  // Styles 0 solid to 4 dash-dot-dot; any other value counts as solid. As
  // SetColor, compared with the selected pen's style.
  void SetStyle(int style);
  // Call before SaveDC.
  void Push();
  // Call after RestoreDC: drops pens created since the matching Push, and
  // reads colour and style back from the pen RestoreDC selected.
  void Pop();

  // The colour and style the anti-aliased operations and the next pen use.
  const CRGBColor& GetColor() const { return m_color; }
  int GetStyle() const { return m_style; }

 private:
  // The colour and style of the pen selected in the context; black and solid
  // when there is none or it cannot be read.
  void ReadSelectedPen(CRGBColor& color, int& style);
  void Recreate();
  void PopPen();
  void DeletePen(HPEN pen, HPEN replacement);

  HPEN m_current;
  HDC m_hdc;
  CRGBColor m_color;
  int m_style;
  std::vector<HPEN> m_saved;
  // The pen ReadSelectedPen read last, and what it read.
  HGDIOBJ m_readPen = nullptr;
  CRGBColor m_readColor;
  int m_readStyle = PS_SOLID;
};

}  // namespace Vexa::Graphics
