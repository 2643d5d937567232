#include <cstdint>
#include <memory>
#include <typeinfo>

#include "GUI/CLightWidget.h"
#include "GUI/WindowUtilities.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa::GUI {

namespace {

// Sets every pixel of a 32-bit bitmap to the given value.
void FillPixels(Graphics::IBitmap& bitmap, uint32_t value) {
  GdiFlush();
  uint32_t* pixels = static_cast<uint32_t*>(bitmap.GetBits());
  if (!pixels || bitmap.GetBitsPerPixel() != 32) return;
  const Core::C2DSize size = bitmap.GetSize();
  const size_t count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
  for (size_t i = 0; i < count; ++i) pixels[i] = value;
}

// GDI fills, lines and pixels leave alpha 0 in a 32-bit DIB, so the alpha of
// a transparent picture is taken from two drawings of it, over black and over
// white (both alpha 0): a pixel equal in both is opaque, one that differs by
// d was covered by 255 - d, an untouched one differs by 255. The result, in
// overBlack, is premultiplied as the blend expects.
void TakeAlphaFromTwoBackgrounds(Graphics::IBitmap& overBlack, Graphics::IBitmap& overWhite) {
  GdiFlush();
  uint32_t* black = static_cast<uint32_t*>(overBlack.GetBits());
  const uint32_t* white = static_cast<const uint32_t*>(overWhite.GetBits());
  if (!black || !white || overBlack.GetBitsPerPixel() != 32 || overWhite.GetBitsPerPixel() != 32) return;
  const Core::C2DSize size = overBlack.GetSize();
  if (overWhite.GetSize() != size) return;
  const size_t count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
  for (size_t i = 0; i < count; ++i) {
    int difference = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>(white[i] >> shift & 0xFFu) - static_cast<int>(black[i] >> shift & 0xFFu);
      if (d > difference) difference = d;
    }
    const uint32_t alpha = static_cast<uint32_t>(255 - difference);
    uint32_t pixel = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t channel = black[i] >> shift & 0xFFu;
      pixel |= (channel < alpha ? channel : alpha) << shift;
    }
    black[i] = pixel;
  }
}

// A surface for one render of a buffered widget. Both renders end in an
// alpha made afterwards (all opaque, or from the two backgrounds), so text on
// the way needs no alpha of its own.
Graphics::IDrawSurface* CreateRenderSurface(Graphics::IBitmap& bitmap) {
  Graphics::IDrawSurface* surface = bitmap.CreateDrawSurface(nullptr);
  Graphics::DropTextAlpha(surface);
  return surface;
}

// A drawer known to bracket everything it changes on the surface with its own
// SaveState/RestoreState (the text drawer: the exact type, no subclass).
bool KeepsSurfaceState(const Graphics::I2DGraphics& drawer) {
  return typeid(drawer) == typeid(Graphics::CTextDrawer);
}

}  // namespace

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_owner(owner),
      m_listener(this, &CRecursiveGraphics::OnOwnerInvalidated),
      m_buffered(false),
      m_pBitmap(nullptr),
      m_stale(true) {
  m_owner.m_invalidateEvent.AppendListener(&m_listener);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics() {
  m_owner.m_invalidateEvent.RemoveListener(&m_listener);
  delete m_pBitmap;
}

int CLightWidget::CRecursiveGraphics::AlphaOf(float opacity) {
  // Limited before the conversion: 1.5 would give 383 and -0.5 give -127,
  // which a byte turns into a partial opacity. NaN draws nothing.
  const float weight = opacity * 255.0f + 0.5f;
  if (weight >= 255.0f) return 255;
  if (!(weight > 0.0f)) return 0;
  return static_cast<int>(weight);
}

void CLightWidget::CRecursiveGraphics::OnOwnerInvalidated(const Core::C2DRectangle& area) {
  m_stale = true;
  m_invalidateEvent.Notify(area);
}

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered) {
  if (buffered == m_buffered) return;
  m_buffered = buffered;
  if (!buffered) {
    delete m_pBitmap;
    m_pBitmap = nullptr;
  }
}

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface,
                                            const Graphics::ISimple2DRegion* region) {
  if (!m_owner.IsShown() || m_owner.m_destroying) return;
  Core::C2DSize size;
  m_owner.GetDrawer().GetSize(size);
  std::unique_ptr<Graphics::ISimple2DRegion> whole;
  const Graphics::ISimple2DRegion* working = region;
  if (!region || m_buffered) {
    whole.reset(new Graphics::CSimple2DRegion(Core::C2DRectangle(0, 0, size.width, size.height)));
    working = whole.get();
  }
  const Core::C2DRectangle box = region ? region->GetBoundingBox() : working->GetBoundingBox();
  const int alpha = AlphaOf(m_owner.m_opacity);
  if (!m_buffered && alpha == 255 && m_owner.m_children.empty() && KeepsSurfaceState(m_owner.GetDrawer())) {
    // Only the clip needs putting back: a saved state costs more under Wine
    // than drawing the text, and a skin has thousands of text widgets.
    HDC hdc = surface.GetNativeHandle();
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    const bool clipped = clip && GetClipRgn(hdc, clip) == 1;
    if (clip) {
      surface.IntersectClip(box);
      DrawContent(surface, *working);
      SelectClipRgn(hdc, clipped ? clip : nullptr);
      DeleteObject(clip);
      return;
    }
  }
  surface.SaveState();
  surface.IntersectClip(box);
  if (!m_buffered && alpha == 255) {
    DrawContent(surface, *working);
  } else {
    if (m_pBitmap && m_pBitmap->GetSize() != size) {
      delete m_pBitmap;
      m_pBitmap = nullptr;
    }
    if (!m_pBitmap) {
      m_stale = true;
      m_pBitmap = new Graphics::CDIBBitmap(32, size);
    }
    const bool transparent = m_owner.IsTransparent();
    if (m_stale || !m_buffered) {
      if (transparent) m_pBitmap->Clear();
      if (Graphics::IDrawSurface* inBitmap = CreateRenderSurface(*m_pBitmap)) {
        DrawContent(*inBitmap, *working);
        delete inBitmap;
        if (!m_owner.GetDrawer().IsTransparent())
          MakeOpaque(*m_pBitmap);
        else
          DrawOverWhiteForAlpha(*working);
        m_stale = false;
      }
    }
    Core::C2DRectangle source(0, 0, size.width, size.height);
    if (region) source = region->GetIntersectionBox(source);
    const Core::C2DPoint corner(source.x, source.y);
    const Core::C2DSize part(source.width, source.height);
    if (part.width > 0 && part.height > 0) {
      if (transparent)
        surface.BlendBitmap(*m_pBitmap, corner, corner, part, static_cast<uint8_t>(alpha));
      else
        surface.DrawBitmap(*m_pBitmap, corner, corner, part);
    }
  }
  surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawOverWhiteForAlpha(const Graphics::ISimple2DRegion& region) {
  Graphics::CDIBBitmap overWhite(32, m_pBitmap->GetSize());
  FillPixels(overWhite, 0x00FFFFFFu);
  std::unique_ptr<Graphics::IDrawSurface> surface(CreateRenderSurface(overWhite));
  if (!surface) return;
  DrawContent(*surface, region);
  surface.reset();
  TakeAlphaFromTwoBackgrounds(*m_pBitmap, overWhite);
}

void CLightWidget::CRecursiveGraphics::DrawContent(Graphics::IDrawSurface& surface,
                                                   const Graphics::ISimple2DRegion& region) {
  m_owner.GetDrawer().Draw(surface, &region);
  // Three region calls per child instead of seven for the GDI regions, and
  // none for a region that is one rectangle: the copy says so when it is.
  const auto* simple = dynamic_cast<const Graphics::CSimple2DRegion*>(&region);
  std::unique_ptr<Graphics::ISimple2DRegion> copy;
  if (simple && simple->HasHandle() && m_owner.m_children.size() > 1) {
    copy.reset(simple->Clone());
    simple = dynamic_cast<const Graphics::CSimple2DRegion*>(copy.get());
  }
  for (Core::TOwnership<ILightWidget>& holder : m_owner.m_children) {
    ILightWidget* child = holder.Get();
    if (!child->IsShown()) continue;
    const Core::C2DPoint position = child->GetPosition();
    Core::C2DSize childSize;
    child->GetDrawerConst().GetSize(childSize);
    std::unique_ptr<Graphics::ISimple2DRegion> part;
    if (simple) {
      part.reset(simple->CreatePart(Core::C2DRectangle(position, childSize)));
      if (!part) continue;
    } else {
      part.reset(region.Clone());
      part->Offset(Core::C2DPoint(-position.x, -position.y));
      part->Intersect(Core::C2DRectangle(0, 0, childSize.width, childSize.height));
      if (part->IsEmpty()) continue;
    }
    surface.OffsetOrigin(position);
    child->GetGraphics().Draw(surface, part.get());
    surface.OffsetOrigin(Core::C2DPoint(-position.x, -position.y));
  }
}

bool CLightWidget::CRecursiveGraphics::HitTest(const Core::C2DPoint& point) const {
  if (m_owner.m_destroying) return false;
  if (m_owner.GetDrawerConst().HitTest(point)) return true;
  for (const Core::TOwnership<ILightWidget>& holder : m_owner.m_children) {
    ILightWidget* child = holder.Get();
    const Core::C2DPoint position = child->GetPosition();
    if (child->GetGraphics().HitTest(Core::C2DPoint(point.x - position.x, point.y - position.y))) return true;
  }
  return false;
}

const Core::C2DSize& CLightWidget::CRecursiveGraphics::GetSize(Core::C2DSize& size) const {
  return m_owner.GetSize(size);
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvent() const {
  return m_owner.GetDrawerConst().GetSizeChangedEvent();
}

void CLightWidget::CRecursiveGraphics::SetSize(const Core::C2DSize& size) { m_owner.SetSize(size); }

bool CLightWidget::CRecursiveGraphics::IsTransparent() const {
  return !m_owner.m_destroying && m_owner.GetDrawerConst().IsTransparent();
}

}  // namespace Vexa::GUI
