/*
 * Draws into caller-supplied memory through one bounds check: PixelAt turns (x, y) into an address
 * or null, and both the blending and the solid write do nothing on null. A rejected buffer is
 * reduced to a null pointer at construction, so later calls need only test that.
 */
#include "Graphics/CMemoryPixelTarget32.h"

#include <cstddef>

#include "Graphics/ColorBlending.h"

namespace Vexa::Graphics {

CMemoryPixelTarget32::CMemoryPixelTarget32(uint32_t* pixels, int width, int height, int rowLength)
    : m_pixels(pixels), m_width(width), m_height(height), m_rowLength(rowLength) {
  if (m_pixels == nullptr || m_width <= 0 || m_height <= 0 || m_rowLength < m_width) {
    m_pixels = nullptr;
    m_width = m_height = 0;
  }
}

CClipBounds CMemoryPixelTarget32::GetClipBounds() const {
  // Right -1 below left 0 is what CClipBounds counts as empty.
  if (m_pixels == nullptr) return CClipBounds{0.0f, 0.0f, -1.0f, -1.0f};
  return CClipBounds{0.0f, 0.0f, static_cast<float>(m_width - 1), static_cast<float>(m_height - 1)};
}

uint32_t CMemoryPixelTarget32::ConvertColor(const CRGBColor& color) const {
  return 0xFF000000u | color.ToPacked();
}

uint32_t* CMemoryPixelTarget32::PixelAt(int x, int y) const {
  if (m_pixels == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
  // Widened before the multiplication, since y * m_rowLength can exceed an int in a large buffer.
  return m_pixels + static_cast<std::ptrdiff_t>(y) * m_rowLength + x;
}

void CMemoryPixelTarget32::Plot(int x, int y, uint32_t color, uint8_t weight) {
  if (uint32_t* p = PixelAt(x, y)) *p = BlendColor32(color, *p, weight);
}

void CMemoryPixelTarget32::WriteSolid(int x, int y, uint32_t color) {
  if (uint32_t* p = PixelAt(x, y)) *p = color;
}

}  // namespace Vexa::Graphics
