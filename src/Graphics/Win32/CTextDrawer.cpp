/*
 * Draws a text that lives elsewhere and keeps the drawer's size in step with it. A change of text,
 * font, format or automatic sizing ends in UpdateTextSize, which measures through MeasureText and
 * sets the size on the automatic axes; colour and transparency changes only invalidate. Draw reads
 * the text from the source again and lays it out in whatever size is then set.
 */
#include "Graphics/Win32/CTextDrawer.h"

#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CFont.h"

namespace Vexa::Graphics {

CTextDrawer::CTextDrawer(const Core::TIConstValue<const char*>& text)
    : m_text(&text),
      m_font(GetDefaultFont().Clone()),
      m_format(CTextFormat::eSingleLine, Core::Align::eVCenter, Core::Align::eHCenter),
      m_transparent(false),
      m_autoWidth(true),
      m_autoHeight(true),
      m_textListener(this, &CTextDrawer::OnTextChanged) {
  m_text->GetValueChangedEvent().AppendListener(&m_textListener);
  UpdateTextSize();
}

CTextDrawer::~CTextDrawer() {
  m_text->GetValueChangedEvent().RemoveListener(&m_textListener);
  delete m_font;
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion*) {
  C2DSize size;
  GetSize(size);
  const Core::C2DRectangle area(0, 0, size.width, size.height);
  surface.SaveState();
  // Only text is drawn: a GDI surface need not make a pen of the colour.
  if (CDrawSurface* gdi = dynamic_cast<CDrawSurface*>(&surface))
    gdi->SetTextColor(m_textColor);
  else
    surface.SetColor(m_textColor);
  surface.SetTransparentText(m_transparent);
  surface.SetFont(*m_font);
  if (!m_transparent) {
    surface.SetBackgroundColor(m_backgroundColor);
    surface.FillRectangle(area);
  }
  surface.DrawTextInRectangle(m_text->GetValue(), area, m_format);
  surface.RestoreState();
}

void CTextDrawer::SetTextColor(const CRGBColor& color) {
  if (color == m_textColor) return;
  m_textColor = color;
  Invalidate();
}

void CTextDrawer::SetBackgroundColor(const CRGBColor& color) {
  if (color == m_backgroundColor) return;
  m_backgroundColor = color;
  Invalidate();
}

void CTextDrawer::SetTransparent(bool transparent) {
  if (transparent == m_transparent) return;
  m_transparent = transparent;
  Invalidate();
}

void CTextDrawer::SetTextFormat(const CTextFormat& format) {
  m_format = format;
  Invalidate();
  UpdateTextSize();
}

void CTextDrawer::SetFont(const IFont& font) {
  // Clone before deleting: the argument may be the drawer's own font, since GetFont hands out a
  // reference to it.
  IFont* clone = font.Clone();
  delete m_font;
  m_font = clone;
  // The kept measurement does not record its font, so MeasureText cannot notice this change by
  // comparing; the flag has to drop it.
  m_measured = false;
  Invalidate();
  UpdateTextSize();
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight) {
  if (autoWidth == m_autoWidth && autoHeight == m_autoHeight) return;
  m_autoWidth = autoWidth;
  m_autoHeight = autoHeight;
  UpdateTextSize();
}

void CTextDrawer::SetAutoSizeOn() { SetAutoSize(true, true); }

C2DSize CTextDrawer::MeasureText(int width) const {
  const char* text = m_text->GetValue();
  // A null pointer can neither be compared with nor stored in the std::string, so null text goes
  // past the kept measurement and leaves it as it was.
  if (!text) return ComputeTextRectangle(text, m_format, width, m_font);
  // The text is compared by content with a copy, so a source that reuses one buffer for new text
  // is still measured again.
  if (m_measured && width == m_measuredWidth && m_format.flags == m_measuredFormat.flags &&
      m_format.verticalAlign == m_measuredFormat.verticalAlign &&
      m_format.horizontalAlign == m_measuredFormat.horizontalAlign && m_measuredText == text)
    return m_measuredSize;
  m_measuredSize = ComputeTextRectangle(text, m_format, width, m_font);
  m_measuredText = text;
  m_measuredFormat = m_format;
  m_measuredWidth = width;
  m_measured = true;
  return m_measuredSize;
}

void CTextDrawer::UpdateTextSize() {
  if (!m_autoWidth && !m_autoHeight) return;
  C2DSize current;
  GetSize(current);
  // A fixed width limits the layout, so the height follows from it: with width fixed at 100 and a
  // measured {80, 32}, the size becomes {100, 32}.
  C2DSize size = MeasureText(m_autoWidth ? 0 : current.width);
  if (!m_autoHeight) size.height = current.height;
  if (!m_autoWidth) size.width = current.width;
  SetSize(size);
}

void CTextDrawer::OnTextChanged() {
  Invalidate();
  UpdateTextSize();
}

}  // namespace Vexa::Graphics
