#pragma once

#include <string>

#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/CTextFormat.h"

namespace Vexa::Graphics {

class IFont;

// Windows only. Shows the current value of a text source in a font, a text
// colour and (unless transparent) a background colour, laid out in its area
// by a text format. By default it takes the size of its text; either dimension
// can be fixed with SetAutoSize. It listens to the text source for its whole
// life, so the source must outlive it. Starts with a clone of the default
// font, a single centred line, black on black, opaque. GUI thread only.
class CTextDrawer : public C2DGraphicsBase {
 public:
  explicit CTextDrawer(const Core::TIConstValue<const char*>& text);
  ~CTextDrawer() override;

  // SaveState, text colour, transparency, font, the background fill when
  // opaque, the text in {0, 0, width, height}, RestoreState.
  void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return true; }
  bool IsTransparent() const override { return m_transparent; }

  void SetTextColor(const CRGBColor& color);
  void SetBackgroundColor(const CRGBColor& color);
  // true: no background fill and a transparent text background.
  void SetTransparent(bool transparent);
  // Always redraws and re-measures, even for the same format.
  void SetTextFormat(const CTextFormat& format);
  // Keeps a clone of the font.
  void SetFont(const IFont& font);
  void SetAutoSize(bool autoWidth, bool autoHeight);
  void SetAutoSizeOn();
  // The size the current text takes when laid out in the width (0: unbounded).
  // The last size is kept and given again while the text, format, width and
  // font are those it was measured with.
  C2DSize MeasureText(int width) const;

  const CTextFormat& GetTextFormat() const { return m_format; }
  const CRGBColor& GetTextColor() const { return m_textColor; }
  const CRGBColor& GetBackgroundColor() const { return m_backgroundColor; }
  const IFont& GetFont() const { return *m_font; }
  bool GetAutoWidth() const { return m_autoWidth; }
  bool GetAutoHeight() const { return m_autoHeight; }

 private:
  CTextDrawer(const CTextDrawer&) = delete;
  CTextDrawer& operator=(const CTextDrawer&) = delete;
  void UpdateTextSize();
  void OnTextChanged();

  const Core::TIConstValue<const char*>* m_text;
  IFont* m_font;
  CTextFormat m_format;
  CRGBColor m_textColor;
  CRGBColor m_backgroundColor;
  bool m_transparent;
  bool m_autoWidth;
  bool m_autoHeight;
  // The last measurement: a skin sets font, format and size in turn, and each measures.
  mutable bool m_measured = false;
  mutable std::string m_measuredText;
  mutable CTextFormat m_measuredFormat;
  mutable int m_measuredWidth = 0;
  mutable C2DSize m_measuredSize;
  Core::TCommand<CTextDrawer> m_textListener;
};

}  // namespace Vexa::Graphics
