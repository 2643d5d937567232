#pragma once

#include "Core/C2DPoint.h"
#include "DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"
#include "DataModel/GUIWidgets/COwnCapture.h"

namespace Vexa::DataModel::GUIWidgets {

class CGUIXYZoomSelector;

// Windows only. The zoom selector's mouse handling, over the XY pad's:
//
//   left down    Alt: X zoom, Y zoom, X offset and Y offset reset inside one
//                capture each; otherwise the rubber band starts at the point
//                and the four are captured until left up
//   drag         the band from the anchor to the point; X and Y follow the
//                mouse as on a move
//   left up      the band's end clamped to the pixels where the zoomed range
//                ends; zooms multiplied by W / width and H / height (1 for a
//                width or height of 1 or less), written to the zoom
//                parameters themselves; the offsets that centre the band for
//                the zooms read back (kept when a zoom reads 1); the band
//                cleared, the captures ended
//   right down   the four captured; right up resets them and ends the
//                captures; neither is passed on
//
// The view's zoom and offset are read from the X and Y controls'
// configurations. It stops only captures it started. The selector (not
// owned) outlives it. GUI thread only.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl {
 public:
  CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& selector);
  CGUIXYZoomSelectorMouseControl(const CGUIXYZoomSelectorMouseControl&) = delete;
  CGUIXYZoomSelectorMouseControl& operator=(const CGUIXYZoomSelectorMouseControl&) = delete;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;
  void OnMouseDrag(const GUI::IMouseEvent& event) override;

  bool IsSelecting() const { return m_selecting; }

 private:
  // The band from the anchor to p, inclusive, with negative sides turned.
  Core::C2DRectangle BandTo(const Core::C2DPoint& p) const;
  void StartAll();
  void StopAll();
  void ResetAll();
  void Zoom(const Core::C2DPoint& end);

  CGUIXYZoomSelector& m_selector;
  Core::C2DPoint m_anchor;
  bool m_selecting;
  COwnCapture m_xZoom;
  COwnCapture m_yZoom;
  COwnCapture m_xOffset;
  COwnCapture m_yOffset;
};

}  // namespace Vexa::DataModel::GUIWidgets
