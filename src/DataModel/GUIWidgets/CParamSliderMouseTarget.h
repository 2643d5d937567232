#pragma once

#include "DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The slider's mouse target: the knob's mouse control plus a
// jump to a pressed track position.
//
//   left down on the thumb, or with Alt    the knob's press (relative drag, reset)
//   left down on the track                 capture; value := the pressed track
//                                          pixel / track length (0 without a
//                                          track); then the knob's press, so the
//                                          drag goes on from there in that capture
//   left up                                the knob's release; ends the track's capture
//
// The graphics (not owned) outlives it. GUI thread only.
class CParamSliderMouseTarget : public CParamKnobMouseControl {
 public:
  CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                          Controls::IParamControl& control, CPushableWidgetState& state,
                          const CSkinParamLinearSliderGraphics& graphics);
  ~CParamSliderMouseTarget() override;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;

 private:
  const CSkinParamLinearSliderGraphics& m_graphics;
  // The capture a track press started; the knob's release leaves it alone.
  bool m_trackStarted;
};

}  // namespace Vexa::DataModel::GUIWidgets
