#include "Graphics/Win32/CAlphaTextRenderer.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa {
namespace Graphics {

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

  // Layers of at least w x h, or false; they grow to cover every box so far
  // unless that makes them larger than limit pixels.
  bool Fit(int w, int h, int64_t limit) {
    if (w <= width && h <= height && colorSurface && maskSurface) return true;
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
    if (color.GetBits() && mask.GetBits()) {
      colorSurface.reset(color.CreateDrawSurface(nullptr));
      maskSurface.reset(mask.CreateDrawSurface(nullptr));
    }
    if (colorSurface && maskSurface) return true;
    colorSurface.reset();
    maskSurface.reset();
    width = height = 0;
    return false;
  }
};

// One set per thread (a DC serves one thread at a time), kept until the
// module unloads; the lock guards the table only.
CAlphaTextRenderer::CLayers& CAlphaTextRenderer::GetThreadLayers() {
  static std::mutex lock;
  static std::unordered_map<DWORD, std::unique_ptr<CAlphaTextRenderer::CLayers>> layers;
  std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<CAlphaTextRenderer::CLayers>& mine = layers[GetCurrentThreadId()];
  if (!mine) mine.reset(new CAlphaTextRenderer::CLayers);
  return *mine;
}

CAlphaTextRenderer::CAlphaTextRenderer(CDrawSurface& surface, IBitmap& target)
    : m_surface(surface),
      m_target(target),
      m_deviceX(0),
      m_deviceY(0),
      m_targetWidth(0),
      m_targetHeight(0),
      m_width(0),
      m_height(0),
      m_pLayers(nullptr),
      m_pOwnLayers(nullptr),
      m_colorSurface(nullptr),
      m_maskSurface(nullptr),
      m_clipRegion(nullptr),
      m_oldColorFont(nullptr),
      m_oldMaskFont(nullptr) {
  const Core::C2DSize size = target.GetSize();
  m_targetWidth = size.width;
  m_targetHeight = size.height;
}

CAlphaTextRenderer::~CAlphaTextRenderer() {
  if (m_colorSurface && m_oldColorFont) SelectObject(m_colorSurface->GetNativeHandle(), m_oldColorFont);
  if (m_maskSurface && m_oldMaskFont) SelectObject(m_maskSurface->GetNativeHandle(), m_oldMaskFont);
  delete m_pOwnLayers;
  if (m_clipRegion) DeleteObject(m_clipRegion);
}

bool CAlphaTextRenderer::SetUp(const Core::C2DRectangle& box) {
  const Core::C2DPoint origin = m_surface.GetOrigin();
  m_deviceX = box.x + origin.x;
  m_deviceY = box.y + origin.y;
  m_width = std::min(box.width, std::max(0, m_targetWidth - m_deviceX));
  m_height = std::min(box.height, std::max(0, m_targetHeight - m_deviceY));
  if (m_width <= 0 || m_height <= 0) return false;

  if (static_cast<int64_t>(m_width) * m_height <= kKeptLayerPixels) {
    m_pLayers = &GetThreadLayers();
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
  HGDIOBJ font = GetCurrentObject(target, OBJ_FONT);

  // The clip region is in device pixels; layer pixel (0, 0) is device pixel
  // (deviceX, deviceY), so the copy moves by the origin and the box's corner.
  m_clipRegion = CreateRectRgn(0, 0, 0, 0);
  if (m_clipRegion && GetClipRgn(target, m_clipRegion) == 1) {
    OffsetRgn(m_clipRegion, -m_deviceX, -m_deviceY);
    SelectClipRgn(color, m_clipRegion);
  } else {
    SelectClipRgn(color, nullptr);  // the layers are reused: no clip of an earlier text
  }

  BitBlt(color, 0, 0, m_width, m_height, target, box.x, box.y, SRCCOPY);
  // The mask starts black, as a new section would.
  PatBlt(mask, 0, 0, m_width, m_height, BLACKNESS);
  GdiFlush();
  uint32_t* pixels = static_cast<uint32_t*>(m_pLayers->color.GetBits());
  for (int j = 0; j < m_height; ++j) {
    uint32_t* row = pixels + static_cast<size_t>(m_pLayers->height - 1 - j) * m_pLayers->width;
    for (int i = 0; i < m_width; ++i) row[i] |= 0xFF000000u;
  }

  SetTextColor(color, GetTextColor(target));
  m_oldColorFont = SelectObject(color, font);
  SetBkMode(color, GetBkMode(target));
  // Opaque text paints its cells in the target's background colour, not the layer's white.
  SetBkColor(color, GetBkColor(target));
  SetTextColor(mask, RGB(255, 255, 255));
  m_oldMaskFont = SelectObject(mask, font);
  SetBkMode(mask, GetBkMode(target));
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
  SelectObject(m_colorSurface->GetNativeHandle(), m_oldColorFont);
  SelectObject(m_maskSurface->GetNativeHandle(), m_oldMaskFont);
  m_oldColorFont = m_oldMaskFont = nullptr;
  if (m_clipRegion) DeleteObject(m_clipRegion);
  m_clipRegion = nullptr;

  // Written through GetBits: the target's pixels change.
  uint8_t* target = static_cast<uint8_t*>(m_target.GetBits());
  const uint8_t* color = static_cast<const uint8_t*>(m_pLayers->color.GetBitsConst());
  const uint8_t* mask = static_cast<const uint8_t*>(m_pLayers->mask.GetBitsConst());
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

}  // namespace Graphics
}  // namespace Vexa
