/*
 * Turns a dragged rectangle into a new zoom and offset for two axes, and a right click or Alt
 * click into a reset. Left down stores the anchor and opens the captures, drags redraw the band
 * from it, and left up computes and writes the view before closing the captures. Only a press
 * without Alt sets m_selecting, so the up that follows an Alt press changes no parameter.
 */
#include "DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"

#include "DataModel/GUIWidgets/CGUIXYZoomSelector.h"

namespace Vexa::DataModel::GUIWidgets {

namespace {
int Rounded(float v) { return static_cast<int>(v + 0.5f); }
}  // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next,
                                                               CGUIXYZoomSelector& selector)
    : CMouseCoordinatesMouseControl(next, selector.GetSelectorGraphics(), selector.GetXControl(),
                                    selector.GetYControl()),
      m_selector(selector),
      m_anchor(0, 0),
      m_selecting(false),
      m_xZoom(selector.GetXZoomControl()),
      m_yZoom(selector.GetYZoomControl()),
      m_xOffset(selector.GetXOffsetControl()),
      m_yOffset(selector.GetYOffsetControl()) {}

void CGUIXYZoomSelectorMouseControl::StartAll() {
  m_xZoom.Start();
  m_yZoom.Start();
  m_xOffset.Start();
  m_yOffset.Start();
}

void CGUIXYZoomSelectorMouseControl::StopAll() {
  m_xZoom.Stop();
  m_yZoom.Stop();
  m_xOffset.Stop();
  m_yOffset.Stop();
}

void CGUIXYZoomSelectorMouseControl::ResetAll() {
  m_selector.GetXZoomControl().ResetToDefault();
  m_selector.GetYZoomControl().ResetToDefault();
  m_selector.GetXOffsetControl().ResetToDefault();
  m_selector.GetYOffsetControl().ResetToDefault();
}

Core::C2DRectangle CGUIXYZoomSelectorMouseControl::BandTo(const Core::C2DPoint& p) const {
  // The + 1 counts both end pixels: an anchor at 10 and a point at 14 give a width of 5.
  Core::C2DRectangle band(m_anchor.x, m_anchor.y, p.x - m_anchor.x + 1, p.y - m_anchor.y + 1);
  return band.Normalize();
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event) {
  if (event.IsModifierDown(GUI::kModifierAlt)) {
    StartAll();
    ResetAll();
    StopAll();
  } else {
    m_selecting = true;
    m_anchor = event.GetPosition();
    m_selector.GetSelectorGraphics().SetSelection(Core::C2DRectangle(m_anchor.x, m_anchor.y, 1, 1));
    StartAll();
  }
  // The qualified call goes to CMouseTarget directly, so any left button handling in the direct
  // base is skipped.
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event) {
  if (m_selecting) m_selector.GetSelectorGraphics().SetSelection(BandTo(event.GetPosition()));
  OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::Zoom(const Core::C2DPoint& end) {
  Core::C2DSize size;
  m_selector.GetSelectorGraphics().GetSize(size);
  // Positions scale by size - 1, the distance from first to last pixel. The caller must rule out a
  // size of 1, which would divide by zero below.
  const float w1 = static_cast<float>(size.width - 1), h1 = static_cast<float>(size.height - 1);
  const Controls::IParamViewerConfig& xc = m_selector.GetXControl();
  const Controls::IParamViewerConfig& yc = m_selector.GetYControl();
  float zx = xc.GetZoom(), ox = xc.GetOffset(), zy = yc.GetZoom(), oy = yc.GetOffset();
  // The end stays on the pixels that the parameter's whole range covers.
  Core::C2DPoint p = end;
  // The zoomed range is zx * w1 pixels wide and starts (zx - 1) * ox * w1 left of the widget. Zoom
  // 3, offset 0.5 and w1 100 put its upper end at (3 - 1) * 100 = 200.
  const int loX = Rounded(-(zx - 1.f) * ox * w1), hiX = Rounded((zx - (zx - 1.f) * ox) * w1);
  // Rows grow downward while the parameter grows upward, hence 1 - oy.
  const int loY = Rounded(-(1.f - oy) * (zy - 1.f) * h1), hiY = Rounded((zy - (1.f - oy) * (zy - 1.f)) * h1);
  if (p.x < loX) p.x = loX;
  if (p.x > hiX) p.x = hiX;
  if (p.y < loY) p.y = loY;
  if (p.y > hiY) p.y = hiY;
  const Core::C2DRectangle band = BandTo(p);
  m_selector.GetSelectorGraphics().SetSelection(band);
  const float left = static_cast<float>(band.x), right = static_cast<float>(band.x + band.width);
  const float top = static_cast<float>(band.y), bottom = static_cast<float>(band.y + band.height);
  zx = xc.GetZoom();
  ox = xc.GetOffset();
  zy = yc.GetZoom();
  oy = yc.GetOffset();
  // Band centre as a fraction of the whole range: at zoom 1 with w1 100, edges 20 and 45 give
  // 0.325.
  const float cx = ((left + right) * 0.5f / w1 + (zx - 1.f) * ox) / zx;
  const float cy = (1.f - (top + bottom) * 0.5f / h1 + (zy - 1.f) * oy) / zy;
  // A click without a drag leaves a band of 1 pixel and a factor of 1, so it only recentres an
  // axis that is already zoomed.
  const float fx = band.width > 1 ? static_cast<float>(size.width) / static_cast<float>(band.width) : 1.f;
  const float fy = band.height > 1 ? static_cast<float>(size.height) / static_cast<float>(band.height) : 1.f;
  // Written to the parameters themselves: they clamp, the offsets follow
  // the zooms they kept.
  Objects::ICaptureParam& xZoom = m_selector.GetXZoomControl().GetParam();
  Objects::ICaptureParam& yZoom = m_selector.GetYZoomControl().GetParam();
  xZoom.SetValue(zx * fx);
  yZoom.SetValue(zy * fy);
  const float zx2 = xZoom.GetValue(), zy2 = yZoom.GetValue();
  // Puts cx at mid-view: zoom 4 and cx 0.325 give (1.3 - 0.5) / 3, about 0.267. At zoom 1 the
  // divisor would be 0, and the offset does not move the view.
  if (zx2 != 1.f) m_selector.GetXOffsetControl().GetParam().SetValue((zx2 * cx - 0.5f) / (zx2 - 1.f));
  if (zy2 != 1.f) m_selector.GetYOffsetControl().GetParam().SetValue((zy2 * cy - 0.5f) / (zy2 - 1.f));
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event) {
  if (m_selecting) {
    m_selecting = false;
    Core::C2DSize size;
    m_selector.GetSelectorGraphics().GetSize(size);
    const Core::C2DPoint q = event.GetPosition();
    if (size.width > 1 && size.height > 1) Zoom(q);
    // Comes after Zoom so that the parameter writes fall inside the captures.
    StopAll();
    m_selector.GetSelectorGraphics().SetSelection(Core::C2DRectangle(q.x, q.y, 0, 0));
  }
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&) { StartAll(); }

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent&) {
  ResetAll();
  StopAll();
}

}  // namespace Vexa::DataModel::GUIWidgets
