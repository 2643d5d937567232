#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CCurveViewer.h"
#include "GUI/OpenGL/C3DObjectBase.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::DataModel::GUIWidgets {

// Two curves as one 3D line: the first curve's normalized value on x, the
// second's on y, the mean of their input positions on z; with a ribbon at
// half the opacity towards the point of the two curves' Y defaults. Draws at
// most 65,536 samples whatever the positions count. Owned by the 3D scene;
// GUI thread, inside the view's context.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase {
 public:
  static constexpr int kMaxSamples = 65536;

  C3DXYZCurves(const Objects::IConstCaptureCurve* first, const Objects::IConstCaptureCurve* second);
  ~C3DXYZCurves() override;

  // Setters store a different value and fire the changed event while visible.
  void SetColor(const Graphics::CRGBColor& color);
  const Graphics::CRGBColor& GetColor() const { return m_color; }
  void SetPositionsCount(int count);
  int GetPositionsCount() const { return m_positionsCount; }

  Controls::CCurveViewer& GetFirstViewer() { return m_first; }
  Controls::CCurveViewer& GetSecondViewer() { return m_second; }

 protected:
  void DrawGeometry() override;

 private:
  void OnChanged();

  Controls::CCurveViewer m_first;
  Controls::CCurveViewer m_second;
  Graphics::CRGBColor m_color;
  int m_positionsCount = 1024;
  Core::TCommand<C3DXYZCurves> m_changeCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
