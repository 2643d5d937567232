#pragma once

#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CImageCatalog.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A bar of two picture sets of its full size: the selected
// picture shows over the part of the track the value covers (and the end
// margins as the value reaches them), the background picture over the rest.
// The margin before is where 0 lies (left, or bottom when vertical); the
// track is the bar's length minus both margins.
//
//   bar.GetBackgroundCatalog().Truncate(2);  bar.GetSelectedCatalog().Truncate(2);
//   ... fill the slots ...;  bar.UpdateSize();
//   bar.SetHorizontal(true);  bar.SetMarginBefore(10);  bar.SetValue(0.5f);
//
// With reverse the selected part grows from the margin after. A track of 0
// or less shows the background picture alone. Setters invalidate only on a
// change. A state index outside the sets draws nothing. GUI thread only.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase {
 public:
  CMultiBitmapLinearDrawer();

  Graphics::CDynamicImageCatalog& GetBackgroundCatalog() { return m_background; }
  Graphics::CDynamicImageCatalog& GetSelectedCatalog() { return m_selected; }
  const Graphics::CDynamicImageCatalog& GetBackgroundCatalog() const { return m_background; }
  const Graphics::CDynamicImageCatalog& GetSelectedCatalog() const { return m_selected; }

  void SetValue(float value);
  float GetValue() const { return m_value; }
  void SetStateIndex(int index);
  int GetStateIndex() const { return m_stateIndex; }
  void SetReverse(bool reverse);
  bool IsReverse() const { return m_reverse; }
  void SetHorizontal(bool horizontal);
  bool IsHorizontal() const { return m_horizontal; }
  void SetMarginBefore(int margin);
  int GetMarginBefore() const { return m_marginBefore; }
  void SetMarginAfter(int margin);
  int GetMarginAfter() const { return m_marginAfter; }

  // The bar's length along its axis minus both margins; may be 0 or less.
  int GetTrackLength() const;
  // The largest width and height over both sets.
  Graphics::C2DSize GetMaxImageSize() const;
  void UpdateSize() { SetSize(GetMaxImageSize()); }

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  // Split on the background picture's size at the value; margins and
  // reverse are not considered.
  bool HitTest(const Core::C2DPoint& point) const override;
  // True unless both pictures of the state exist and are opaque.
  bool IsTransparent() const override;

 private:
  Graphics::CDynamicImageCatalog m_background;
  Graphics::CDynamicImageCatalog m_selected;
  float m_value;
  int m_stateIndex;
  bool m_reverse;
  bool m_horizontal;
  int m_marginBefore;
  int m_marginAfter;
};

}  // namespace Vexa::DataModel::GUIWidgets
