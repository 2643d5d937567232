/*
 * Draws value labels along an axis with a single parameter, text viewer and drawer. Each label
 * sets the parameter's value, measures the resulting text and draws it at a shifted surface
 * origin. Setters and configuration changes invalidate, and Draw works out the positions afresh.
 */
#include "DataModel/GUIWidgets/CGUIRulerGraphics.h"

#include "DataModel/Controls/CCoordinateClamp.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

using Controls::CCoordinateClamp;

namespace {

// Labels per direction at most, whatever the default or the positions count.
const int kMaxLabelsPerDirection = CCoordinateClamp::kMaxSamples;

}  // namespace

CGUIRulerGraphics::CGUIRulerGraphics(const Controls::IParamViewerConfig& config)
    : m_vertical(0),
      m_config(&config),
      m_margin(0),
      m_centred(true),
      m_labelText(&m_labelParam),
      m_labelDrawer(m_labelText),
      m_invalidateCommand(this, &CGUIRulerGraphics::OnConfigChanged) {
  // Both dimensions follow the text because Draw places each label by its measured size.
  m_labelDrawer.SetAutoSize(true, true);
  // Labels go over the graph or panel behind them: no background box.
  m_labelDrawer.SetTransparent(true);
  m_config->GetChangedEvent().AddListener(&m_invalidateCommand);
}

// The configuration outlives this object, so a listener left in its event would dangle.
CGUIRulerGraphics::~CGUIRulerGraphics() { m_config->GetChangedEvent().RemoveListener(&m_invalidateCommand); }

void CGUIRulerGraphics::OnConfigChanged() { Invalidate(); }

void CGUIRulerGraphics::SetTextColor(const Graphics::CRGBColor& color) {
  if (color == m_labelDrawer.GetTextColor()) return;
  m_labelDrawer.SetTextColor(color);
  Invalidate();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font) {
  m_labelDrawer.SetFont(font);  // clones, invalidates and re-measures
  Invalidate();
}

void CGUIRulerGraphics::FitHeightToLabel() {
  const Graphics::C2DSize label = m_labelDrawer.MeasureText(0);
  if (label.height == 0) return;
  Graphics::C2DSize size;
  GetSize(size);
  SetSize(Graphics::C2DSize(size.width, label.height));
}

void CGUIRulerGraphics::SetVertical(int vertical) {
  if (vertical == m_vertical) return;
  m_vertical = vertical;
  Invalidate();
}

void CGUIRulerGraphics::SetMargin(int margin) {
  if (margin == m_margin) return;
  m_margin = margin;
  Invalidate();
}

void CGUIRulerGraphics::SetCentred(bool centred) {
  if (centred == m_centred) return;
  m_centred = centred;
  Invalidate();
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
  surface.SetTransparentText(true);
  Graphics::C2DSize size;
  GetSize(size);
  float count = m_config->GetVisiblePositionsCount();
  if (count == -1.f) count = static_cast<float>(size.width);  // in either orientation
  // Written as a negation so that a NaN count returns too; a count of 1 would make step divide by
  // zero.
  if (!(count > 1.f)) return;
  // Assigned before any value is set, so the labels use the configuration's current parameter
  // information.
  m_labelParam.GetWritableInfo().Assign(m_config->GetParamInfo());
  const float step = 1.f / (count - 1.f);
  const float origin = m_config->GetNormalizedDefault(false);
  if (CCoordinateClamp::IsNaN(origin)) return;

  // The pixel offset of q = 1. A width of 101 without margin gives 100, so q = 0.5 truncates 50.5
  // to 50.
  const int span = (m_vertical ? size.height : size.width) - 2 * m_margin - 1;
  const int length = m_vertical ? size.height : size.width;
  int halfOriginHeight = 0;
  Core::C2DPoint at(0, 0);  // where the origin has been moved to
  auto drawLabel = [&](float q, bool first) {
    m_labelParam.SetValue(m_config->NormalizedToValue(q));
    Graphics::C2DSize label;
    m_labelDrawer.GetSize(label);
    // Only the origin's label sets this, so centring shifts all vertical labels by the same
    // amount.
    if (first) halfOriginHeight = label.height / 2;
    const int offset = CCoordinateClamp::Trunc(q * static_cast<float>(span) + 0.5f, length);
    Core::C2DPoint target;
    if (m_vertical) {
      target.x = size.width - label.width - 1;
      target.y = size.height - 1 - m_margin - offset - (m_centred ? halfOriginHeight : 0);
    } else {
      target.x = offset + m_margin - (m_centred ? label.width / 2 : 0);
      target.y = 0;
    }
    // The offset is relative to the origin left by the previous label, so only the difference is
    // applied.
    surface.OffsetOrigin(Core::C2DPoint(target.x - at.x, target.y - at.y));
    at = target;
    m_labelDrawer.Draw(surface, nullptr);
  };

  drawLabel(origin, true);
  float q = origin + step;
  // Half a step of slack keeps the end label despite rounding. With 5 positions and origin 0, step
  // is 0.25: q runs through 0.25, 0.5, 0.75 and 1, then 1.25 exceeds 1.125.
  for (int i = 0; q <= 1.f + step / 2.f && i < kMaxLabelsPerDirection; ++i) {
    drawLabel(q, false);
    const float next = q + step;
    // A step too small to change q as a float would draw the same label again and again.
    if (!(next > q)) break;
    q = next;
  }
  // Restarts beside the origin, whose label is already drawn, and mirrors the loop above down to
  // 0.
  q = origin - step;
  for (int i = 0; q >= -step / 2.f && i < kMaxLabelsPerDirection; ++i) {
    drawLabel(q, false);
    const float next = q - step;
    if (!(next < q)) break;
    q = next;
  }
}

}  // namespace Vexa::DataModel::GUIWidgets
