/*
 * Renders a widget's window onto any surface by having the window print itself, and walks child
 * windows as widgets. An opaque owner prints straight to the target; a translucent one prints into
 * a cached bitmap that is then blended with the owner's opacity. The bitmap survives between draws
 * until the size changes or the opacity returns to 1. The iterator keeps no list, but asks for the
 * neighbouring window at each step.
 */
#include "GUI/CWidgetDrawer.h"

#include "GUI/CWidgetAdapter.h"
#include "GUI/IWidget.h"
#include "GUI/WindowUtilities.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::GUI {

CWidgetDrawer::CWidgetDrawer(IWidget& owner)
    : m_pOwner(&owner),
      m_pCachedBitmap(nullptr),
      m_pOpacityListener(new Core::TCommand<CWidgetDrawer>(this, &CWidgetDrawer::OnOpacityChanged)),
      m_includeChildren(false) {
  m_pOwner->GetOpacityChangedEvent().AppendListener(m_pOpacityListener);
}

CWidgetDrawer::~CWidgetDrawer() {
  // The owner must still be alive here; a listener left in its event would call into a destroyed
  // drawer.
  m_pOwner->GetOpacityChangedEvent().ReleaseListener(m_pOpacityListener, true);
  delete m_pCachedBitmap;
}

void CWidgetDrawer::OnOpacityChanged() {
  if (m_pOwner->GetOpacity() == 1.0f && m_pCachedBitmap) {
    delete m_pCachedBitmap;
    m_pCachedBitmap = nullptr;
  }
}

void CWidgetDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
  HWND window = m_pOwner->GetHandle();
  if (!window || !m_pOwner->IsVisible()) return;
  Core::C2DSize size;
  m_pOwner->GetSize(size);
  const Core::C2DRectangle clip =
      region ? region->GetBoundingBox() : Core::C2DRectangle(0, 0, size.width, size.height);
  surface.SaveState();
  surface.IntersectClip(clip);
  LPARAM flags = PRF_CHECKVISIBLE | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND;
  if (m_includeChildren) flags |= PRF_CHILDREN;
  // Rounded to the nearest step: 0.5 gives 128, and from about 0.998 upwards the result is 255,
  // which takes the direct path without a bitmap.
  const int alpha = static_cast<int>(LimitOpacity(m_pOwner->GetOpacity()) * 255.0f + 0.5f);
  if (alpha >= 255) {
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(surface.GetNativeHandle()), flags);
  } else {
    if (m_pCachedBitmap && m_pCachedBitmap->GetSize() != size) {
      delete m_pCachedBitmap;
      m_pCachedBitmap = nullptr;
    }
    if (!m_pCachedBitmap) m_pCachedBitmap = new Graphics::CDIBBitmap(32, size);
    if (Graphics::IDrawSurface* print = m_pCachedBitmap->CreateDrawSurface(&surface)) {
      Graphics::DropTextAlpha(print);  // made opaque below
      // The bitmap is reused, so the previous picture is painted over before the window prints.
      print->SetBackgroundColor(Graphics::CRGBColor(0, 0, 0));
      print->FillRectangle(Core::C2DRectangle(0, 0, size.width, size.height));
      SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(print->GetNativeHandle()), flags);
      delete print;
      // The print surface is released first. With every pixel opaque, the blend depends on the
      // constant alpha alone.
      MakeOpaque(*m_pCachedBitmap);
      surface.BlendBitmap(*m_pCachedBitmap, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size,
                          static_cast<uint8_t>(alpha < 0 ? 0 : alpha));
    }
  }
  surface.RestoreState();
}

// WM_NCHITTEST takes screen coordinates, so the point must be given in them. A window that reports
// itself transparent counts as not hit.
bool CWidgetDrawer::HitTest(const Core::C2DPoint& point) const {
  HWND window = m_pOwner->GetHandle();
  if (!window) return false;
  const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
  return hit != HTNOWHERE && hit != HTTRANSPARENT && hit != HTERROR;
}

// Past either end GetWindow finds nothing and the current widget becomes null; further steps leave
// it null. A foreign window met on the way gets an adapter.
void CWidgetIterator::Step(UINT relation) {
  HWND current = m_pCurrent ? m_pCurrent->GetHandle() : nullptr;
  m_pCurrent = current ? WidgetForHandle(GetWindow(current, relation)) : nullptr;
}

void CWidgetIterator::GoToFirst() {
  HWND owner = m_pOwner->GetHandle();
  m_pCurrent = owner ? WidgetForHandle(GetWindow(owner, GW_CHILD)) : nullptr;
}

void CWidgetIterator::Next() { Step(GW_HWNDNEXT); }

void CWidgetIterator::GoToLast() {
  GoToFirst();
  // Starts from the first child, as GW_HWNDLAST needs a sibling to start from; without children
  // the current widget stays null.
  Step(GW_HWNDLAST);
}

void CWidgetIterator::Previous() { Step(GW_HWNDPREV); }

}  // namespace Vexa::GUI
