/*
 * Draws on a GDI device context: lines through a pen made on first use, fills with a brush,
 * bitmaps through a short-lived memory context, and text either by GDI or by the alpha text
 * renderer. Pen, brush and font cache belong to the current context, so Attach and Detach drop
 * them before changing it. Regions stay plain rectangles until someone needs a GDI handle. Text
 * can also be measured without a surface, in a context kept per thread. Fonts stay selected or
 * remembered there, so ForgetTextFont has to be called before a font is deleted.
 */
#include "Graphics/Win32/CDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "Graphics/Win32/CAlphaTextRenderer.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CBitmapSurface.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/CPen.h"
#include "Graphics/Win32/IImage.h"

namespace Vexa::Graphics {

namespace {
COLORREF ToColorRef(const CRGBColor& c) { return RGB(c.red, c.green, c.blue); }

bool IsThirtyTwoBit(HBITMAP bitmap) {
  BITMAP info;
  return bitmap && GetObjectA(bitmap, sizeof(BITMAP), &info) == static_cast<int>(sizeof(BITMAP)) &&
         info.bmBitsPixel == 32;
}

// Left and top need no case, since their DT_ flags are zero. GDI honours DT_VCENTER and DT_BOTTOM
// only together with DT_SINGLELINE.
UINT DrawTextFlags(const CTextFormat& format) {
  UINT flags = 0;
  if (format.flags & CTextFormat::eSingleLine) flags |= DT_SINGLELINE;
  if (format.flags & CTextFormat::eWordBreak) flags |= DT_WORDBREAK;
  if (format.horizontalAlign == Core::Align::eHCenter) flags |= DT_CENTER;
  if (format.horizontalAlign == Core::Align::eRight) flags |= DT_RIGHT;
  if (format.verticalAlign == Core::Align::eVCenter) flags |= DT_VCENTER;
  if (format.verticalAlign == Core::Align::eBottom) flags |= DT_BOTTOM;
  return flags;
}

// GDI takes the length as an int, so a longer text is cut to the largest int instead of turning
// negative.
int TextLength(const char* text) { return static_cast<int>(std::min<size_t>(std::strlen(text), 0x7FFFFFFF)); }

// The contexts that surfaces of this thread draw on without keeping alpha, so
// that a widget printed into one (WM_PRINT) does the same. A full list only
// means that such a widget keeps alpha as before.
constexpr int kMaxListedContexts = 16;
thread_local HDC t_listedContexts[kMaxListedContexts];
thread_local int t_listedContextCount = 0;

// A context may be listed several times, once for each surface that draws on it. UnlistContext
// takes out one entry, so the context stays listed until the last of them lets go.
bool ListContext(HDC hdc) {
  if (t_listedContextCount == kMaxListedContexts) return false;
  t_listedContexts[t_listedContextCount++] = hdc;
  return true;
}

void UnlistContext(HDC hdc) {
  for (int i = t_listedContextCount - 1; i >= 0; --i) {
    if (t_listedContexts[i] != hdc) continue;
    // The last entry fills the gap, as the order does not matter: removing A from A, B, C leaves
    // C, B and a count of 2.
    t_listedContexts[i] = t_listedContexts[--t_listedContextCount];
    return;
  }
}

bool IsListedContext(HDC hdc) {
  for (int i = 0; i < t_listedContextCount; ++i)
    if (t_listedContexts[i] == hdc) return true;
  return false;
}
}  // namespace

// The surface takes over the context. Whether a window belongs to it is noted now, because that
// decides later how the context is given back.
CDrawSurface::CDrawSurface(HDC hdc)
    : m_hdc(hdc),
      m_hwnd(hdc ? WindowFromDC(hdc) : nullptr),
      m_brush(nullptr),
      m_saveLevel(0),
      m_pen(nullptr) {}

CDrawSurface::~CDrawSurface() { Attach(nullptr); }

void CDrawSurface::DeletePenAndBrush() {
  // A text font this surface drew 32-bit text with goes out of the kept layers.
  if (m_drewAlphaText) CAlphaTextRenderer::ReleaseThreadFonts();
  m_drewAlphaText = false;
  // The pen selects a stock pen back before deleting its own; FillRect never
  // selects the brush.
  delete m_pen;
  m_pen = nullptr;
  if (m_brush) DeleteObject(m_brush);
  m_brush = nullptr;
}

void CDrawSurface::SetKeepsAlpha(bool keep) {
  m_keepsAlpha = keep;
  UpdateListedContext();
}

// Null and surfaces of other classes are left alone, because the cast then gives null.
void DropTextAlpha(IDrawSurface* surface) {
  if (CDrawSurface* ours = dynamic_cast<CDrawSurface*>(surface)) ours->SetKeepsAlpha(false);
}

// Keeps at most one list entry for this surface, with m_listedContext naming it. When the list is
// full the member stays null, so nothing is unlisted later and the next call tries again. The list
// is per thread, so the call that removes an entry has to come from the thread that added it.
void CDrawSurface::UpdateListedContext() {
  HDC wanted = m_keepsAlpha ? nullptr : m_hdc;
  if (wanted == m_listedContext) return;
  if (m_listedContext) UnlistContext(m_listedContext);
  m_listedContext = wanted && ListContext(wanted) ? wanted : nullptr;
}

void CDrawSurface::Attach(HDC hdc) {
  // This has to come while the old context still exists, because the pen selects a stock pen back
  // into it.
  DeletePenAndBrush();
  if (m_hdc) {
    // A context obtained from a window goes back with ReleaseDC; a memory context is deleted.
    if (m_hwnd)
      ReleaseDC(m_hwnd, m_hdc);
    else
      DeleteDC(m_hdc);
  }
  m_hdc = hdc;
  m_hwnd = hdc ? WindowFromDC(hdc) : nullptr;
  m_saveLevel = 0;
  // The next text call then reads the font of the new context, whatever handle was remembered for
  // the old one. The alpha setting itself carries over.
  m_fontRead = false;
  UpdateListedContext();
}

// Hands the context to the caller, who has to release it from now on. Our pen is out of it by
// then, and the destructor later finds null and releases nothing.
HDC CDrawSurface::Detach() {
  DeletePenAndBrush();
  HDC hdc = m_hdc;
  m_hdc = nullptr;
  m_hwnd = nullptr;
  m_saveLevel = 0;
  m_fontRead = false;
  UpdateListedContext();
  return hdc;
}

// The pen is bound to the context current at its creation, which is why it cannot survive Attach
// or Detach.
CPen& CDrawSurface::Pen() {
  if (!m_pen) m_pen = new CPen(m_hdc);
  return *m_pen;
}

// Reads the colour back from the pen selected in the context instead of asking the pen object.
// Without a pen made here, or when the object is not described by a LOGPEN, the default colour
// comes back.
CRGBColor CDrawSurface::GetPenColor() const {
  if (!m_pen || !m_hdc) return CRGBColor();
  LOGPEN info;
  HGDIOBJ pen = GetCurrentObject(m_hdc, OBJ_PEN);
  if (!pen || GetObjectA(pen, sizeof(LOGPEN), &info) != static_cast<int>(sizeof(LOGPEN))) return CRGBColor();
  return CRGBColor(GetRValue(info.lopnColor), GetGValue(info.lopnColor), GetBValue(info.lopnColor));
}

// Sets the colour for lines and for text together; SetTextColor changes the text alone and leaves
// the pen as it is.
void CDrawSurface::SetColor(const CRGBColor& color) {
  Pen().SetColor(color);
  ::SetTextColor(m_hdc, ToColorRef(color));
}

void CDrawSurface::SetTextColor(const CRGBColor& color) { ::SetTextColor(m_hdc, ToColorRef(color)); }

void CDrawSurface::SetPenStyle(int style) { Pen().SetStyle(style); }

void CDrawSurface::DrawAntiAliasedLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) {
  Pen().DrawAntiAliasedLine(from, to);
}

void CDrawSurface::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) {
  Pen().DrawLine(from, to);
}

void CDrawSurface::DrawAntiAliasedPolyline(const Core::C2DFloatPoint* points, int count) {
  Pen().DrawAntiAliasedPolyline(points, count);
}

void CDrawSurface::DrawPolyline(const Core::C2DPoint* points, int count) {
  Pen().DrawPolyline(points, count);
}

void CDrawSurface::DrawAntiAliasedPoint(const Core::C2DFloatPoint& point) {
  Pen().DrawAntiAliasedPoint(point);
}

void CDrawSurface::DrawPoint(const Core::C2DPoint& point) { Pen().DrawPoint(point); }

void CDrawSurface::DrawAntiAliasedPoints(const Core::C2DFloatPoint* points, int count) {
  Pen().DrawAntiAliasedPoints(points, count);
}

void CDrawSurface::DrawPoints(const Core::C2DPoint* points, int count) { Pen().DrawPoints(points, count); }

void CDrawSurface::DrawRectangle(const Core::C2DRectangle& rectangle) { Pen().DrawRectangle(rectangle); }

// The old brush can be deleted at once because it is not selected anywhere. The context's
// background colour is set as well, since GDI paints it behind opaque text.
void CDrawSurface::SetBackgroundColor(const CRGBColor& color) {
  if (m_brush) DeleteObject(m_brush);
  LOGBRUSH brush = {BS_SOLID, ToColorRef(color), 0};
  m_brush = CreateBrushIndirect(&brush);
  SetBkColor(m_hdc, ToColorRef(color));
}

// Nothing is filled until SetBackgroundColor has made a brush. Right and bottom are exclusive: x
// 10 with width 5 fills columns 10 to 14.
void CDrawSurface::FillRectangle(const Core::C2DRectangle& r) {
  if (!m_brush) return;
  RECT rect = {r.x, r.y, r.x + r.width, r.y + r.height};
  FillRect(m_hdc, &rect, m_brush);
}

// The shared path of the image and bitmap calls. The source is selected into a temporary memory
// context for one transfer. GDI lets a bitmap be selected in only one context at a time, so if it
// is in use elsewhere the selection fails and nothing is drawn.
void CDrawSurface::Transfer(HBITMAP bitmap, ETransfer kind, const Core::C2DRectangle& s,
                            const Core::C2DRectangle& d, uint8_t opacity) {
  if (!m_hdc || !bitmap) return;
  HDC memory = CreateCompatibleDC(m_hdc);
  if (!memory) return;
  HGDIOBJ previous = SelectObject(memory, bitmap);
  if (previous && previous != HGDI_ERROR) {
    switch (kind) {
      case eCopy:
        // A copy does not scale, so only the destination size counts and the source gives just its
        // corner.
        BitBlt(m_hdc, d.x, d.y, d.width, d.height, memory, s.x, s.y, SRCCOPY);
        break;
      case eBlend: {
        // AlphaBlend accepts per-pixel alpha only from a 32-bit source, and expects its colours
        // premultiplied. The opacity scales that alpha further; for other depths it is the only
        // weight, so 128 lets about half of the source through.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity,
                               static_cast<BYTE>(IsThirtyTwoBit(bitmap) ? AC_SRC_ALPHA : 0)};
        AlphaBlend(m_hdc, d.x, d.y, d.width, d.height, memory, s.x, s.y, s.width, s.height, blend);
        break;
      }
      case eStretch: {
        // HALFTONE averages source pixels when shrinking. The old mode is put back so that the
        // context's owner does not see the change.
        const int mode = GetStretchBltMode(m_hdc);
        SetStretchBltMode(m_hdc, HALFTONE);
        StretchBlt(m_hdc, d.x, d.y, d.width, d.height, memory, s.x, s.y, s.width, s.height, SRCCOPY);
        SetStretchBltMode(m_hdc, mode);
        break;
      }
    }
    // The bitmap has to leave the context before the context is deleted, so that its owner can
    // select or delete it again.
    SelectObject(memory, previous);
  }
  DeleteDC(memory);
}

void CDrawSurface::DrawImage(const IImage& image, const Core::C2DPoint& source,
                             const Core::C2DPoint& destination, const Core::C2DSize& size) {
  // The opacity is read only by a blend, so the copying and stretching calls pass 255 without
  // effect.
  Transfer(image.GetHandleConst(), eCopy, Core::C2DRectangle(source, size),
           Core::C2DRectangle(destination, size), 255);
}

void CDrawSurface::BlendImage(const IImage& image, const Core::C2DPoint& source,
                              const Core::C2DPoint& destination, const Core::C2DSize& size, uint8_t opacity) {
  Transfer(image.GetHandleConst(), eBlend, Core::C2DRectangle(source, size),
           Core::C2DRectangle(destination, size), opacity);
}

void CDrawSurface::StretchImage(const IImage& image, const Core::C2DRectangle& source,
                                const Core::C2DRectangle& destination) {
  Transfer(image.GetHandleConst(), eStretch, source, destination, 255);
}

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source,
                              const Core::C2DPoint& destination, const Core::C2DSize& size) {
  Transfer(bitmap.GetHandle(), eCopy, Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size),
           255);
}

void CDrawSurface::BlendBitmap(const IBitmap& bitmap, const Core::C2DPoint& source,
                               const Core::C2DPoint& destination, const Core::C2DSize& size,
                               uint8_t opacity) {
  Transfer(bitmap.GetHandle(), eBlend, Core::C2DRectangle(source, size),
           Core::C2DRectangle(destination, size), opacity);
}

void CDrawSurface::StretchBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                 const Core::C2DRectangle& destination) {
  Transfer(bitmap.GetHandle(), eStretch, source, destination, 255);
}

void CDrawSurface::DrawWholeImage(const IImage& image, const Core::C2DPoint& destination) {
  DrawImage(image, Core::C2DPoint(), destination, image.GetSize());
}

void CDrawSurface::BlendWholeImage(const IImage& image, const Core::C2DPoint& destination, uint8_t opacity) {
  BlendImage(image, Core::C2DPoint(), destination, image.GetSize(), opacity);
}

void CDrawSurface::StretchWholeImage(const IImage& image, const Core::C2DRectangle& destination) {
  StretchImage(image, Core::C2DRectangle(Core::C2DPoint(), image.GetSize()), destination);
}

void CDrawSurface::CopySurface(const IDrawSurface& from, const Core::C2DPoint& source,
                               const Core::C2DPoint& destination, const Core::C2DSize& size) {
  if (!m_hdc || !from.GetNativeHandle()) return;
  // Both sides already have a context, so no temporary one is needed. Each point is in its own
  // context's logical coordinates, so both origins apply.
  BitBlt(m_hdc, destination.x, destination.y, size.width, size.height, from.GetNativeHandle(), source.x,
         source.y, SRCCOPY);
}

// Alpha text needs a bitmap to write its alpha into, so a surface without one, or with another
// depth, falls back to GDI text.
bool CDrawSurface::UsesAlphaText() {
  if (!m_keepsAlpha) return false;
  const IBitmap* bitmap = GetBitmap();
  return bitmap && bitmap->GetBitsPerPixel() == 32;
}

void CDrawSurface::TextOutPlain(HDC hdc, const char* text, const Core::C2DPoint& position) {
  TextOutA(hdc, position.x, position.y, text, TextLength(text));
}

void CDrawSurface::TextInRectanglePlain(HDC hdc, const char* text, const Core::C2DRectangle& box,
                                        const CTextFormat& format, float angle) {
  // DrawTextA lays out upright text only. Rotated text is written as one line from the corner of
  // the box, and the format is not used.
  if (angle == 0.0f) {
    RECT rect = {box.x, box.y, box.x + box.width, box.y + box.height};
    ::DrawTextA(hdc, text, TextLength(text), &rect, DrawTextFlags(format));
    return;
  }
  SIZE size = {0, 0};
  GetTextExtentPoint32A(hdc, text, TextLength(text), &size);
  const float a = angle * 3.14159265358979f / 180.0f;
  const float s = std::sin(a), c = std::cos(a);
  int x = box.x, y = box.y;
  const float w = static_cast<float>(size.cx), h = static_cast<float>(size.cy);
  // TextOutA places the start of the text, not the corner of its rotated extent, so the start is
  // moved. At 90 degrees, text 40 wide runs upwards and starts 40 lower; at -30 degrees, text 20
  // high starts 10 further right.
  if (s > 0) {
    y += static_cast<int>(w * s + 0.5f);
  } else if (s < 0 && c > 0) {
    x += static_cast<int>(std::fabs(s) * h + 0.5f);
  } else if (s < 0 && c < 0) {
    // Both sums are negative here, so subtracting them moves the start right and down, and the 0.5
    // rounds away from zero. At 225 degrees with a 40 by 20 text, x grows by 42 and y by 14.
    x -= static_cast<int>(w * c + h * s - 0.5f);
    y -= static_cast<int>(h * c - 0.5f);
  }
  TextOutA(hdc, x, y, text, TextLength(text));
}

void CDrawSurface::DrawText(const char* text, const Core::C2DPoint& position) {
  if (!text) return;
  if (UsesAlphaText()) {
    // The renderer wants a box, so the text is measured first; for a rotated font this is the size
    // of the turned text.
    const Core::C2DSize size = GetTextSize(text);
    // Tells DeletePenAndBrush to release the renderer's kept fonts when this surface lets go of
    // its context.
    m_drewAlphaText = true;
    CAlphaTextRenderer renderer(*this, *GetBitmap());
    renderer.RenderText(text, Core::C2DRectangle(position, size));
    return;
  }
  TextOutPlain(m_hdc, text, position);
}

void CDrawSurface::DrawTextInRectangle(const char* text, const Core::C2DRectangle& box,
                                       const CTextFormat& format) {
  if (!text) return;
  // Both paths below need the angle of the font selected now, which may have changed since the
  // last text call.
  RefreshFontDescription();
  if (UsesAlphaText()) {
    m_drewAlphaText = true;
    CAlphaTextRenderer renderer(*this, *GetBitmap());
    renderer.RenderTextInRectangle(text, box, format, m_fontDescription.GetAngle());
    return;
  }
  TextInRectanglePlain(m_hdc, text, box, format, m_fontDescription.GetAngle());
}

// The font stays selected and is not owned here, so it has to exist for as long as the context
// uses it.
void CDrawSurface::SetFont(const IFont& font) {
  // Selecting a font costs a font lookup under Wine even when it is already in.
  HFONT handle = font.GetHandleConst();
  if (!m_hdc || GetCurrentObject(m_hdc, OBJ_FONT) != handle) SelectObject(m_hdc, handle);
}

void CDrawSurface::SetTransparentText(bool transparent) {
  SetBkMode(m_hdc, transparent ? TRANSPARENT : OPAQUE);
}

void CDrawSurface::RefreshFontDescription() {
  HFONT selected = m_hdc ? static_cast<HFONT>(GetCurrentObject(m_hdc, OBJ_FONT)) : nullptr;
  // A GDI font never changes: the one read last need not be read again (a
  // long-lived surface is told with ForgetFont before a font goes).
  if (m_fontRead && selected && selected == m_fontHandle) return;
  // The description is read again only when the selected font's attributes
  // differ from those it was last read from: every text call refreshes it.
  LOGFONTA attributes;
  const bool read =
      selected && GetObjectA(selected, sizeof(LOGFONTA), &attributes) == static_cast<int>(sizeof(LOGFONTA));
  // Another handle with equal attributes keeps the description, and m_fontHandle stays at the
  // earlier font. Bytes after the end of the face name take part in the comparison, so a
  // difference there merely costs another read.
  if (read && m_fontRead && std::memcmp(&attributes, &m_fontAttributes, sizeof(LOGFONTA)) == 0) return;
  CFont temporary(selected);
  m_fontDescription.Assign(static_cast<const IFontDescription&>(temporary));
  temporary.DetachHandle();  // the selected font is not ours to delete
  // A failed read is not remembered, so the next text call tries again.
  m_fontRead = read;
  m_fontHandle = read ? selected : nullptr;
  if (read) m_fontAttributes = attributes;
}

// Windows can give a deleted font's handle value to a new font. Without this the new font would
// pass for the old one and its description would not be read.
void CDrawSurface::ForgetFont(HGDIOBJ font) {
  if (font && font == m_fontHandle) {
    m_fontHandle = nullptr;
    m_fontRead = false;
  }
}

Core::C2DSize CDrawSurface::GetTextSize(const char* text) {
  if (!text) return Core::C2DSize();
  RefreshFontDescription();
  SIZE size = {0, 0};
  GetTextExtentPoint32A(m_hdc, text, TextLength(text), &size);
  const float angle = m_fontDescription.GetAngle();
  if (angle == 0.0f) return Core::C2DSize(size.cx, size.cy);
  const float a = angle * (1.0f / 180.0f) * 3.14159265358979f;
  const float s = std::fabs(std::sin(a)), c = std::fabs(std::cos(a));
  const float w = static_cast<float>(size.cx), h = static_cast<float>(size.cy);
  // GDI measures the text as if upright, so this is the box around the turned text. A 40 by 20
  // text gives 20 by 40 at 90 degrees and 45 by 37 at 30 degrees.
  return Core::C2DSize(static_cast<int>(h * s + w * c + 0.5f), static_cast<int>(w * s + h * c + 0.5f));
}

// Single-line and rotated text is not wrapped, so its width limit is ignored.
Core::C2DSize CDrawSurface::GetTextRectangle(const char* text, const CTextFormat& format, int width) {
  RefreshFontDescription();
  if ((format.flags & CTextFormat::eSingleLine) || m_fontDescription.GetAngle() != 0.0f)
    return GetTextSize(text);
  if (!text) return Core::C2DSize();
  // DT_CALCRECT draws nothing and adjusts the rectangle instead. As it starts at 0, 0, its right
  // and bottom are the size; a word wider than the limit can push the right edge beyond it.
  RECT rect = {0, 0, width, 0};
  ::DrawTextA(m_hdc, text, TextLength(text), &rect, DrawTextFlags(format) | DT_CALCRECT);
  return Core::C2DSize(rect.right, rect.bottom);
}

// Offsets add up. The origin is part of the state SaveDC keeps, so RestoreState undoes them.
void CDrawSurface::OffsetOrigin(const Core::C2DPoint& delta) {
  OffsetViewportOrgEx(m_hdc, delta.x, delta.y, nullptr);
}

Core::C2DPoint CDrawSurface::GetOrigin() const {
  POINT p = {0, 0};
  GetViewportOrgEx(m_hdc, &p);
  return Core::C2DPoint(p.x, p.y);
}

Core::C2DRectangle CDrawSurface::GetClipRectangle() const {
  RECT box = {0, 0, 0, 0};
  GetClipBox(m_hdc, &box);
  return Core::C2DRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// The clip can only shrink this way; to widen it again, restore a state saved before.
void CDrawSurface::IntersectClip(const Core::C2DRectangle& r) {
  IntersectClipRect(m_hdc, r.x, r.y, r.x + r.width, r.y + r.height);
}

// Pen and context are saved as a pair, and RestoreState undoes them in reverse order. Two saves on
// a fresh context give levels 1 and 2.
void CDrawSurface::SaveState() {
  if (m_pen) m_pen->Push();
  m_saveLevel = SaveDC(m_hdc);
}

void CDrawSurface::RestoreState() {
  RestoreDC(m_hdc, m_saveLevel);
  if (m_pen) m_pen->Pop();
  // The level stepped back to is the one the next restore needs: after restoring 2 it is 1. It
  // stops at 0, because RestoreDC takes a negative number as relative to the current state.
  m_saveLevel = m_saveLevel - 1 > 0 ? m_saveLevel - 1 : 0;
}

// Goes through the virtual GetBitmap, so a class that overrides only that one answers both calls
// alike.
const IBitmap* CDrawSurface::GetBitmapConst() const { return const_cast<CDrawSurface*>(this)->GetBitmap(); }

namespace {

// A rectangle as GDI makes a rectangular region of it: corners in either
// order, and all zero when it has no area.
Core::C2DRectangle AsRegionBox(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // A negative size is turned round: left 10 with width -4 gives corners 10 and 6, and so a box at
  // 6 with width 4.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return Core::C2DRectangle();
  return Core::C2DRectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                            static_cast<int>(bottom - top));
}

Core::C2DRectangle AsRegionBox(const Core::C2DRectangle& r) {
  // The sums are made in 64 bits, so a far edge beyond the int range does not wrap before the
  // corners are put in order.
  return AsRegionBox(r.x, r.y, int64_t{r.x} + r.width, int64_t{r.y} + r.height);
}

// Both boxes have to come from AsRegionBox: sizes are not negative, and width 0 alone means empty.
// Spans 0 to 10 and 5 to 20 share 5 to 10; boxes that merely touch share nothing.
Core::C2DRectangle IntersectBoxes(const Core::C2DRectangle& a, const Core::C2DRectangle& b) {
  if (a.width == 0 || b.width == 0) return Core::C2DRectangle();
  const int64_t left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  if (right <= left || bottom <= top) return Core::C2DRectangle();
  return AsRegionBox(left, top, right, bottom);
}

Core::C2DRectangle BoxOf(HRGN region) {
  RECT box;
  if (!region || GetRgnBox(region, &box) == ERROR) return Core::C2DRectangle();
  return Core::C2DRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

}  // namespace

// While m_boxIsRegion is true, m_box holds the region and GDI is not involved. Once it is false,
// m_region holds it and m_box means nothing.
CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& r)
    : m_region(nullptr), m_boxIsRegion(true), m_box(AsRegionBox(r)) {}

// Takes ownership of the handle, which the destructor deletes. A null handle acts as an empty
// region.
CSimple2DRegion::CSimple2DRegion(HRGN region) : m_region(region), m_boxIsRegion(false), m_box() {}

CSimple2DRegion::~CSimple2DRegion() {
  if (m_region) DeleteObject(m_region);
}

HRGN CSimple2DRegion::GetHandle() const {
  if (m_boxIsRegion) {
    // Whoever has the handle may change the region: it is the region from now on.
    if (m_region)
      SetRectRgn(m_region, m_box.x, m_box.y, m_box.x + m_box.width, m_box.y + m_box.height);
    else
      m_region = CreateRectRgn(m_box.x, m_box.y, m_box.x + m_box.width, m_box.y + m_box.height);
    m_boxIsRegion = false;
  }
  return m_region;
}

Core::C2DRectangle CSimple2DRegion::GetBoundingBox() const { return m_boxIsRegion ? m_box : BoxOf(m_region); }

bool CSimple2DRegion::IsEmpty() const {
  const Core::C2DRectangle box = GetBoundingBox();
  return box.width == 0 || box.height == 0;
}

ISimple2DRegion* CSimple2DRegion::Clone() const {
  if (m_boxIsRegion) return new CSimple2DRegion(m_box);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  // A copy that turns out to be one rectangle goes back to the box form, so later work on it needs
  // no GDI calls. If copying fails, the clone is empty.
  if (copy && m_region && CombineRgn(copy, m_region, nullptr, RGN_COPY) == SIMPLEREGION) {
    const Core::C2DRectangle box = BoxOf(copy);
    DeleteObject(copy);
    return new CSimple2DRegion(box);
  }
  return new CSimple2DRegion(copy);
}

void CSimple2DRegion::Intersect(const Core::C2DRectangle& r) {
  if (m_boxIsRegion) {
    m_box = IntersectBoxes(m_box, AsRegionBox(r));
    return;
  }
  HRGN other = CreateRectRgn(r.x, r.y, r.x + r.width, r.y + r.height);
  // GDI allows the target to be one of the sources, so the handle stays the same for whoever
  // already has it.
  if (other && m_region) CombineRgn(m_region, m_region, other, RGN_AND);
  if (other) DeleteObject(other);
}

void CSimple2DRegion::Offset(const Core::C2DPoint& delta) {
  if (m_boxIsRegion) {
    // An empty box stays all zero, as AsRegionBox makes it, instead of gaining a position.
    if (m_box.width != 0)
      m_box = Core::C2DRectangle(m_box.x + delta.x, m_box.y + delta.y, m_box.width, m_box.height);
    return;
  }
  if (m_region) OffsetRgn(m_region, delta.x, delta.y);
}

// The region itself is not changed. For a region of several parts this can be smaller than cutting
// its bounding box: with parts 0 to 10 and 20 to 30, asking for 12 to 18 gives an empty box.
Core::C2DRectangle CSimple2DRegion::GetIntersectionBox(const Core::C2DRectangle& r) const {
  if (m_boxIsRegion) return IntersectBoxes(m_box, AsRegionBox(r));
  HRGN temporary = CreateRectRgn(r.x, r.y, r.x + r.width, r.y + r.height);
  Core::C2DRectangle result;
  RECT box;
  if (temporary && m_region && CombineRgn(temporary, temporary, m_region, RGN_AND) != ERROR &&
      GetRgnBox(temporary, &box) != ERROR)
    result = Core::C2DRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
  if (temporary) DeleteObject(temporary);
  return result;
}

// Returns the overlap in coordinates relative to the corner of r, or null when there is none; the
// caller owns it. A 50 by 50 box at 10, 10 cut with a 100 by 100 one at 40, 40 gives 20 by 20 at
// 0, 0.
CSimple2DRegion* CSimple2DRegion::CreatePart(const Core::C2DRectangle& r) const {
  if (m_boxIsRegion) {
    const Core::C2DRectangle part = IntersectBoxes(m_box, AsRegionBox(r));
    if (part.width == 0) return nullptr;
    return new CSimple2DRegion(Core::C2DRectangle(part.x - r.x, part.y - r.y, part.width, part.height));
  }
  if (!m_region) return nullptr;
  HRGN part = CreateRectRgn(r.x, r.y, r.x + r.width, r.y + r.height);
  if (!part) return nullptr;
  const int kind = CombineRgn(part, part, m_region, RGN_AND);
  if (kind == NULLREGION || kind == ERROR) {
    DeleteObject(part);
    return nullptr;
  }
  if (kind == SIMPLEREGION) {
    // One rectangle: the part and its own parts need no GDI region.
    const Core::C2DRectangle box = BoxOf(part);
    DeleteObject(part);
    return new CSimple2DRegion(Core::C2DRectangle(box.x - r.x, box.y - r.y, box.width, box.height));
  }
  // Moves the part to the corner of r, as the box branches do by subtraction.
  OffsetRgn(part, -r.x, -r.y);
  return new CSimple2DRegion(part);
}

// A null or unreadable region counts as empty.
bool IsRegionEmpty(HRGN region) {
  RECT box;
  if (!region || GetRgnBox(region, &box) == ERROR) return true;
  return box.top == box.bottom || box.left == box.right;
}

namespace {

// The context text is measured in: a memory DC holding a 2 x 2 32-bit DIB,
// made once per thread (a DC serves one thread at a time) and kept until the
// module unloads. Making a DIB and a DC for every measurement cost most of a
// skin's build time. The last font measured with stays selected (a saved
// state and two font selections per measurement cost more under Wine than
// the measuring); ForgetTextFont takes it out before the font is deleted.
class CMeasuringContext {
 public:
  CMeasuringContext() : m_bitmap(32, Core::C2DSize(2, 2)) {
    HDC memory = CreateCompatibleDC(nullptr);
    if (!memory) return;
    HGDIOBJ previous = SelectObject(memory, m_bitmap.GetHandle());
    m_surface = CreateSurfaceForMemoryDC(memory);
    // No surface is made unless the DIB was really selected. m_surface then stays null, and
    // Measure answers with a zero size.
    if (!m_surface) {
      if (previous && previous != HGDI_ERROR) SelectObject(memory, previous);
      DeleteDC(memory);
      return;
    }
    m_surface->SetPreviousBitmap(static_cast<HBITMAP>(previous));
    // A new context starts with this font. It is the fallback whenever another font is missing,
    // refused or about to be deleted.
    m_stockFont = GetCurrentObject(memory, OBJ_FONT);
  }
  // The surface goes before the members do, so the bitmap is out of the context by the time
  // m_bitmap is destroyed.
  ~CMeasuringContext() { delete m_surface; }
  CMeasuringContext(const CMeasuringContext&) = delete;
  CMeasuringContext& operator=(const CMeasuringContext&) = delete;

  // Null, or a font without a handle, measures in the context's own font.
  Core::C2DSize Measure(const char* text, const CTextFormat& format, int width, const IFont* font) {
    if (!m_surface) return Core::C2DSize();
    HGDIOBJ wanted = font ? font->GetHandleConst() : nullptr;
    Select(wanted ? wanted : m_stockFont);
    return m_surface->GetTextRectangle(text, format, width);
  }

  void Forget(HGDIOBJ font) {
    if (m_surface && font && font != m_stockFont) {
      // Both traces of the font have to go: the handle the surface remembers and the selection in
      // the context.
      m_surface->ForgetFont(font);
      HDC hdc = m_surface->GetNativeHandle();
      if (GetCurrentObject(hdc, OBJ_FONT) == font) SelectObject(hdc, m_stockFont);
    }
  }

 private:
  void Select(HGDIOBJ font) {
    HDC hdc = m_surface->GetNativeHandle();
    // If the font cannot be selected, the stock font replaces it, so the text is not measured in
    // whatever font the previous call left behind.
    if (GetCurrentObject(hdc, OBJ_FONT) != font && !SelectObject(hdc, font)) SelectObject(hdc, m_stockFont);
  }

  CDIBBitmap m_bitmap;
  CBitmapSurface* m_surface = nullptr;
  HGDIOBJ m_stockFont = nullptr;
};

// Cleared when the table goes at unload: fonts of static objects deleted
// later find no contexts (a constant-initialised flag outlives every object).
bool g_contextsAlive = false;

struct CMeasuringContexts {
  CMeasuringContexts() { g_contextsAlive = true; }
  // This body runs before the table is destroyed, so a font deleted during that teardown no longer
  // looks into it.
  ~CMeasuringContexts() { g_contextsAlive = false; }
  std::mutex lock;
  std::unordered_map<DWORD, std::unique_ptr<CMeasuringContext>> table;
};

// This thread's context, made on first use unless make is false (null then).
// The lock guards the table only, never a measurement.
CMeasuringContext* GetMeasuringContext(bool make) {
  static CMeasuringContexts contexts;
  std::lock_guard<std::mutex> hold(contexts.lock);
  if (!make) {
    // Looks the thread up without the index operator, which would add an empty entry.
    auto found = contexts.table.find(GetCurrentThreadId());
    return found == contexts.table.end() ? nullptr : found->second.get();
  }
  // The pointer stays valid after the lock is released, because the context lives on the heap and
  // does not move when the table grows.
  std::unique_ptr<CMeasuringContext>& context = contexts.table[GetCurrentThreadId()];
  if (!context) context.reset(new CMeasuringContext);
  return context.get();
}

}  // namespace

// Has to run before the font is deleted, and tells only the calling thread's context. While no
// text has been measured the flag is false, so no table is made just to forget a font.
void ForgetTextFont(HFONT font) {
  if (CMeasuringContext* context = g_contextsAlive ? GetMeasuringContext(false) : nullptr)
    context->Forget(font);
  // A drawer may change its font while a surface still draws.
  CAlphaTextRenderer::ForgetThreadFont(font);
}

Core::C2DSize ComputeTextRectangle(const char* text, const CTextFormat& format, int width,
                                   const IFont* font) {
  return GetMeasuringContext(true)->Measure(text, format, width, font);
}

// A context with a DIB section gets a surface that exposes its bitmap; others, such as window
// contexts, get a plain one. Either way the surface releases the context when destroyed, unless
// Detach is called first.
IAdaptedDrawSurface* CreateSurfaceForDC(HDC hdc) {
  if (!hdc) return nullptr;
  CDrawSurface* surface = CreateSurfaceForMemoryDC(hdc);
  if (!surface) surface = new CDrawSurface(hdc);
  // This lists the same context once more for the new surface, and that entry goes when the
  // surface lets go of it.
  if (IsListedContext(hdc)) surface->SetKeepsAlpha(false);
  return surface;
}

}  // namespace Vexa::Graphics
