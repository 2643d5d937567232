#include "Graphics/Win32/CAlphaTextRenderer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::Graphics {

// The two layers and their surfaces, grown to the largest box drawn so far.
// Making two DIB sections and two DCs for every text cost most of a paint.
namespace {

// Boxes up to this many pixels use the thread's kept layers.
constexpr int64_t kKeptLayerPixels = 256 * 1024;

}  // namespace

struct CAlphaTextRenderer::CLayers {
  CDIBBitmap color{32, Core::C2DSize()};
  CDIBBitmap mask{24, Core::C2DSize()};
  std::unique_ptr<IDrawSurface> colorSurface;
  std::unique_ptr<IDrawSurface> maskSurface;
  int width = 0, height = 0;
  // The sections' pixels, read once per resize rather than twice per text.
  uint32_t* colorBits = nullptr;
  uint8_t* maskBits = nullptr;
  // Kept for every text: GetClipRgn copies into it.
  HRGN clip = nullptr;
  // The fonts the layers' contexts had before a text font went in (null while
  // none is in). A text font stays selected until the drawing surface ends
  // (ReleaseThreadFonts): selecting a font is dear under Wine, and the texts
  // of one paint mostly share one.
  HGDIOBJ colorStockFont = nullptr;
  HGDIOBJ maskStockFont = nullptr;

  ~CLayers() {
    ReleaseFonts();
    if (clip) DeleteObject(clip);
  }

  void ReleaseFonts() {
    if (colorSurface && colorStockFont) SelectObject(colorSurface->GetNativeHandle(), colorStockFont);
    if (maskSurface && maskStockFont) SelectObject(maskSurface->GetNativeHandle(), maskStockFont);
    colorStockFont = maskStockFont = nullptr;
  }

  // Selects the font into both layers unless it is there already.
  void SelectFont(HGDIOBJ font) {
    HDC color = colorSurface->GetNativeHandle();
    HDC mask = maskSurface->GetNativeHandle();
    if (GetCurrentObject(color, OBJ_FONT) != font) {
      HGDIOBJ previous = SelectObject(color, font);
      if (!colorStockFont) colorStockFont = previous;
    }
    if (GetCurrentObject(mask, OBJ_FONT) != font) {
      HGDIOBJ previous = SelectObject(mask, font);
      if (!maskStockFont) maskStockFont = previous;
    }
  }

  // Layers of at least w x h, or false; they grow to cover every box so far
  // unless that makes them larger than limit pixels.
  bool Fit(int w, int h, int64_t limit) {
    if (w <= width && h <= height && colorSurface && maskSurface) return true;
    ReleaseFonts();
    colorSurface.reset();
    maskSurface.reset();
    width = std::max(w, width);
    height = std::max(h, height);
    if (static_cast<int64_t>(width) * height > limit) {
      width = w;
      height = h;
    }
    color.Resize(Core::C2DSize(width, height));
    mask.Resize(Core::C2DSize(width, height));
    colorBits = static_cast<uint32_t*>(color.GetBits());
    maskBits = static_cast<uint8_t*>(mask.GetBits());
    if (colorBits && maskBits) {
      colorSurface.reset(color.CreateDrawSurface(nullptr));
      maskSurface.reset(mask.CreateDrawSurface(nullptr));
    }
    if (colorSurface && maskSurface) return true;
    colorSurface.reset();
    maskSurface.reset();
    colorBits = nullptr;
    maskBits = nullptr;
    width = height = 0;
    return false;
  }
};

// One set per thread (a DC serves one thread at a time), kept until the
// module unloads; the lock guards the table only.
namespace {
// Cleared when the table goes at unload, so that fonts of static objects
// deleted later look for no layers (a constant-initialised flag outlives them).
bool g_layersAlive = false;
}  // namespace

CAlphaTextRenderer::CLayers* CAlphaTextRenderer::GetThreadLayers(bool make) {
  struct CTable {
    CTable() { g_layersAlive = true; }
    ~CTable() { g_layersAlive = false; }
    std::mutex lock;
    std::unordered_map<DWORD, std::unique_ptr<CAlphaTextRenderer::CLayers>> layers;
  };
  if (!make && !g_layersAlive) return nullptr;
  static CTable table;
  std::lock_guard<std::mutex> hold(table.lock);
  if (!make) {
    auto found = table.layers.find(GetCurrentThreadId());
    return found == table.layers.end() ? nullptr : found->second.get();
  }
  std::unique_ptr<CAlphaTextRenderer::CLayers>& mine = table.layers[GetCurrentThreadId()];
  if (!mine) mine.reset(new CAlphaTextRenderer::CLayers);
  return mine.get();
}

void CAlphaTextRenderer::ReleaseThreadFonts() {
  if (CLayers* layers = GetThreadLayers(false)) layers->ReleaseFonts();
}

void CAlphaTextRenderer::ForgetThreadFont(HGDIOBJ font) {
  CLayers* layers = GetThreadLayers(false);
  if (!layers || !layers->colorSurface || !layers->maskSurface) return;
  if (GetCurrentObject(layers->colorSurface->GetNativeHandle(), OBJ_FONT) == font ||
      GetCurrentObject(layers->maskSurface->GetNativeHandle(), OBJ_FONT) == font)
    layers->ReleaseFonts();
}

CAlphaTextRenderer::CAlphaTextRenderer(CDrawSurface& surface, IBitmap& target)
    : m_surface(surface),
      m_target(target),
      m_deviceX(0),
      m_deviceY(0),
      m_targetWidth(0),
      m_targetHeight(0),
      m_targetBits(nullptr),
      m_width(0),
      m_height(0),
      m_pLayers(nullptr),
      m_pOwnLayers(nullptr),
      m_colorSurface(nullptr),
      m_maskSurface(nullptr),
      m_font(nullptr) {
  const Core::C2DSize size = target.GetSize();
  m_targetWidth = size.width;
  m_targetHeight = size.height;
  // Written through in Composite: the target's pixels change.
  m_targetBits = static_cast<uint8_t*>(target.GetBits());
}

CAlphaTextRenderer::~CAlphaTextRenderer() { delete m_pOwnLayers; }

bool CAlphaTextRenderer::SetUp(const Core::C2DRectangle& box) {
  const Core::C2DPoint origin = m_surface.GetOrigin();
  m_deviceX = box.x + origin.x;
  m_deviceY = box.y + origin.y;
  m_width = std::min(box.width, std::max(0, m_targetWidth - m_deviceX));
  m_height = std::min(box.height, std::max(0, m_targetHeight - m_deviceY));
  if (m_width <= 0 || m_height <= 0) return false;

  if (static_cast<int64_t>(m_width) * m_height <= kKeptLayerPixels) {
    m_pLayers = GetThreadLayers(true);
  } else {
    m_pOwnLayers = new CLayers;
    m_pLayers = m_pOwnLayers;
  }
  if (!m_pLayers->Fit(m_width, m_height, std::max<int64_t>(kKeptLayerPixels, int64_t(m_width) * m_height)))
    return false;
  m_colorSurface = m_pLayers->colorSurface.get();
  m_maskSurface = m_pLayers->maskSurface.get();

  HDC target = m_surface.GetNativeHandle();
  HDC color = m_colorSurface->GetNativeHandle();
  HDC mask = m_maskSurface->GetNativeHandle();
  m_font = GetCurrentObject(target, OBJ_FONT);

  // The clip region is in device pixels; layer pixel (0, 0) is device pixel
  // (deviceX, deviceY), so the copy moves by the origin and the box's corner.
  if (!m_pLayers->clip) m_pLayers->clip = CreateRectRgn(0, 0, 0, 0);
  if (m_pLayers->clip && GetClipRgn(target, m_pLayers->clip) == 1) {
    OffsetRgn(m_pLayers->clip, -m_deviceX, -m_deviceY);
    SelectClipRgn(color, m_pLayers->clip);
  } else {
    SelectClipRgn(color, nullptr);  // the layers are reused: no clip of an earlier text
  }

  // The colour layer takes the target's pixels under the box, made opaque,
  // and the mask starts black, as a new section would. Both are written
  // straight into the sections: a BitBlt and a PatBlt per text cost more
  // than the copy. Pixels outside the target or the clip are never drawn on,
  // and the composite skips pixels left opaque.
  GdiFlush();
  const uint32_t* source = reinterpret_cast<const uint32_t*>(m_targetBits);
  uint32_t* pixels = m_pLayers->colorBits;
  uint8_t* maskBits = m_pLayers->maskBits;
  if (!source || !pixels || !maskBits) return false;
  const size_t maskRow = static_cast<size_t>(((static_cast<int64_t>(m_pLayers->width) * 24 + 31) >> 3) & ~3);
  const int firstColumn = std::max(m_deviceX, 0) - m_deviceX;
  for (int j = 0; j < m_height; ++j) {
    const size_t layerRow = static_cast<size_t>(m_pLayers->height - 1 - j);
    uint32_t* row = pixels + layerRow * m_pLayers->width;
    std::memset(maskBits + layerRow * maskRow, 0, static_cast<size_t>(m_width) * 3);
    if (m_deviceY + j >= 0) {
      const uint32_t* from =
          source + static_cast<size_t>(m_targetHeight - 1 - (m_deviceY + j)) * m_targetWidth + m_deviceX;
      for (int i = firstColumn; i < m_width; ++i) row[i] = from[i] | 0xFF000000u;
      for (int i = 0; i < firstColumn; ++i) row[i] |= 0xFF000000u;
    } else {
      for (int i = 0; i < m_width; ++i) row[i] |= 0xFF000000u;
    }
  }

  SetTextColor(color, GetTextColor(target));
  SetBkMode(color, GetBkMode(target));
  // Opaque text paints its cells in the target's background colour, not the layer's white.
  SetBkColor(color, GetBkColor(target));
  SetTextColor(mask, RGB(255, 255, 255));
  SetBkMode(mask, GetBkMode(target));
  m_pLayers->SelectFont(m_font);
  return true;
}

void CAlphaTextRenderer::RenderText(const char* text, const Core::C2DRectangle& box) {
  if (!SetUp(box)) return;
  CDrawSurface::TextOutPlain(m_colorSurface->GetNativeHandle(), text, Core::C2DPoint());
  CDrawSurface::TextOutPlain(m_maskSurface->GetNativeHandle(), text, Core::C2DPoint());
  Composite();
}

void CAlphaTextRenderer::RenderTextInRectangle(const char* text, const Core::C2DRectangle& box,
                                               const CTextFormat& format, float angle) {
  if (!SetUp(box)) return;
  const Core::C2DRectangle local(0, 0, box.width, box.height);
  CDrawSurface::TextInRectanglePlain(m_colorSurface->GetNativeHandle(), text, local, format, angle);
  CDrawSurface::TextInRectanglePlain(m_maskSurface->GetNativeHandle(), text, local, format, angle);
  Composite();
}

void CAlphaTextRenderer::Composite() {
  GdiFlush();

  uint8_t* target = m_targetBits;
  const uint8_t* color = reinterpret_cast<const uint8_t*>(m_pLayers->colorBits);
  const uint8_t* mask = m_pLayers->maskBits;
  if (!target || !color || !mask) return;
  const size_t layerWidth = static_cast<size_t>(m_pLayers->width);
  const size_t maskRow = static_cast<size_t>(((static_cast<int64_t>(m_pLayers->width) * 24 + 31) >> 3) & ~3);
  for (int j = std::max(m_deviceY, 0) - m_deviceY; j < m_height; ++j) {
    const size_t layerRow = static_cast<size_t>(m_pLayers->height - 1 - j);
    const size_t targetRow = static_cast<size_t>(m_targetHeight - 1 - (m_deviceY + j));
    for (int i = std::max(m_deviceX, 0) - m_deviceX; i < m_width; ++i) {
      const uint8_t* p = color + (layerRow * layerWidth + i) * 4;
      if (p[3] == 255) continue;  // GDI left it alone
      const uint8_t* m = mask + layerRow * maskRow + static_cast<size_t>(i) * 3;
      const unsigned k = (m[2] + 2u * m[1] + m[0]) >> 2;
      uint8_t* t = target + (targetRow * m_targetWidth + static_cast<size_t>(m_deviceX + i)) * 4;
      unsigned a = (255u * t[3] + k * (255u - t[3])) / 255u;
      a = std::max(
          {a, static_cast<unsigned>(p[2]), static_cast<unsigned>(p[1]), static_cast<unsigned>(p[0])});
      t[0] = p[0];
      t[1] = p[1];
      t[2] = p[2];
      t[3] = static_cast<uint8_t>(a);
    }
  }
}

}  // namespace Vexa::Graphics
