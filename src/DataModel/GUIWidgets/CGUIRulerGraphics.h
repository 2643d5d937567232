#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa::Graphics {
class IFont;
}  // namespace Vexa::Graphics
namespace Vexa::DataModel::GUIWidgets {

// Windows only. Writes the values of a configuration (not owned, must
// outlive the graphics) as text labels at its visible positions: first the
// default's label, then outward to the maximum, then to the minimum. Labels
// are formatted like a parameter text of the configuration's parameter and
// drawn by one text drawer sized to each text. Draw moves the surface origin
// from label to label and leaves it moved: the caller saves and restores the
// surface state around it. GUI thread only.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase {
 public:
  explicit CGUIRulerGraphics(const Controls::IParamViewerConfig& config);
  ~CGUIRulerGraphics() override;

  // The region is not used.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return true; }
  bool IsTransparent() const override { return true; }

  void SetTextColor(const Graphics::CRGBColor& color);
  // Keeps a clone of the font, re-measures the label and invalidates.
  void SetFont(const Graphics::IFont& font);
  // Sets the height to one label's height (the width stays); nothing when that is 0.
  void FitHeightToLabel();
  // Each invalidates only on a change.
  void SetVertical(int vertical);
  void SetMargin(int margin);
  void SetCentred(bool centred);

  int IsVertical() const { return m_vertical; }
  int GetMargin() const { return m_margin; }
  bool IsCentred() const { return m_centred; }
  // The label value-to-text settings (format, suffix, digits) live here.
  Controls::CParamTextViewer& GetLabelTextViewer() { return m_labelText; }
  const Graphics::CTextDrawer& GetLabelDrawer() const { return m_labelDrawer; }

 private:
  CGUIRulerGraphics(const CGUIRulerGraphics&) = delete;
  CGUIRulerGraphics& operator=(const CGUIRulerGraphics&) = delete;
  void OnConfigChanged();

  int m_vertical;
  const Controls::IParamViewerConfig* m_config;
  Objects::CCaptureParam m_labelParam;
  int m_margin;
  bool m_centred;
  Controls::CParamTextViewer m_labelText;
  Graphics::CTextDrawer m_labelDrawer;
  Core::TCommand<CGUIRulerGraphics> m_invalidateCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
