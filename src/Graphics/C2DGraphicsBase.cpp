/*
 * Keeps a graphics object's size and notifies listeners of size changes and of areas to repaint.
 */
#include "Graphics/C2DGraphicsBase.h"

namespace Vexa::Graphics {

const C2DSize& C2DGraphicsBase::GetSize(C2DSize& size) const {
  size = m_size;
  return size;
}

void C2DGraphicsBase::SetSize(const C2DSize& size) {
  if (size == m_size) return;
  m_size.width = size.width < 0 ? 0 : size.width;
  m_size.height = size.height < 0 ? 0 : size.height;
  // Fires after both dimensions are stored, so a listener reads the new size.
  m_sizeChangedEvent.Notify();
}

void C2DGraphicsBase::Invalidate() {
  C2DSize size;
  GetSize(size);
  m_invalidateEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

}  // namespace Vexa::Graphics
