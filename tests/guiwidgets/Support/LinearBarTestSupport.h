#pragma once

#include <cstdint>

#include "DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "guiwidgets/Support/PictureTestSupport.h"

namespace GUIWidgetsTest {

// Bar and thumb pictures made by the test: one solid colour per set and
// state slot, slot 1 (the plain picture) in the colours below.
constexpr uint32_t kBarBackground = 0x204080;
constexpr uint32_t kBarSelected = 0xC03010;
constexpr uint32_t kBarThumb = 0x10A010;
inline uint32_t BackgroundOf(int slot) { return slot == 1 ? kBarBackground : 0x202020u + 0x101010u * slot; }
inline uint32_t SelectedOf(int slot) { return slot == 1 ? kBarSelected : 0x808000u + 0x000010u * slot; }
inline uint32_t ThumbOf(int slot) { return slot == 1 ? kBarThumb : 0x008080u + 0x100000u * slot; }

// Fills every slot of both sets of the bar with solid pictures w x h.
inline void FillBar(Vexa::DataModel::GUIWidgets::CMultiBitmapLinearDrawer& bar, int w, int h) {
  for (int s = 0; s < bar.GetBackgroundCatalog().GetCount(); ++s) {
    auto background = MakeSolid(BackgroundOf(s), w, h);
    auto selected = MakeSolid(SelectedOf(s), w, h);
    if (background) bar.GetBackgroundCatalog().SetNormalImage(s, *background, nullptr);
    if (selected) bar.GetSelectedCatalog().SetNormalImage(s, *selected, nullptr);
  }
}

// Bar pictures of length x thickness along the orientation, thumb pictures
// thumbW x thumbH (none when 0), margins; then the graphics' UpdateSize.
template <class TGraphics>
void SetUpBar(TGraphics& graphics, bool horizontal, int length, int thickness, int before, int after,
              int thumbW, int thumbH) {
  Vexa::DataModel::GUIWidgets::CMultiBitmapLinearDrawer& bar = graphics.GetBar();
  FillBar(bar, horizontal ? length : thickness, horizontal ? thickness : length);
  for (int s = 0; thumbW > 0 && s < graphics.GetThumb().GetCatalog().GetCount(); ++s) {
    auto thumb = MakeSolid(ThumbOf(s), thumbW, thumbH);
    if (thumb) graphics.GetThumb().GetCatalog().SetNormalImage(s, *thumb, nullptr);
  }
  bar.SetHorizontal(horizontal);
  bar.SetMarginBefore(before);
  bar.SetMarginAfter(after);
  graphics.UpdateSize();
}

}  // namespace GUIWidgetsTest
