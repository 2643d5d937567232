#pragma once

#include <vector>

#include "Core/TCommand.h"
#include "Core/Vector3.h"
#include "DataModel/Controls/CSurfaceViewer.h"
#include "DataModel/GUIWidgets/CHSVColorEnds.h"
#include "GUI/OpenGL/C3DObjectBase.h"

namespace Vexa::DataModel::GUIWidgets {

enum E3DDrawStyle : int32_t { e3DPoints = 0, e3DWireframe = 1, e3DSolid = 2 };

// A surface as a mesh of coloured quadrilaterals in the unit cube: x and y
// the normalized axis positions, z the normalized value (not clamped), the
// colour the clamped height between the low and the high colour, alpha the
// object's opacity. A discrete axis gives one sample per position (at most
// 4096), a continuous one 128. Every sample is evaluated once per frame;
// only one column of heights and colours is kept. Owned by the 3D scene;
// GUI thread, inside the view's context.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase {
 public:
  explicit C3DColorSurface(const Objects::IConstCaptureSurface* surface);
  ~C3DColorSurface() override;

  // Setters store a different value and fire the changed event while visible.
  void SetLowColor(const Graphics::CRGBColor& color);
  void SetHighColor(const Graphics::CRGBColor& color);
  // Any value other than points or wireframe draws solid.
  void SetDrawStyle(E3DDrawStyle style);
  E3DDrawStyle GetDrawStyle() const { return m_drawStyle; }

  Controls::CSurfaceViewer& GetViewer() { return m_viewer; }

 protected:
  void DrawGeometry() override;

 private:
  void OnChanged();

  Controls::CSurfaceViewer m_viewer;
  CHSVColorEnds m_colors;
  E3DDrawStyle m_drawStyle = e3DSolid;
  std::vector<float> m_rowHeights;
  std::vector<Core::Vector3<float>> m_rowColors;
  Core::TCommand<C3DColorSurface> m_changeCommand;
};

// Fires the object's changed event when it is visible.
void NotifyChangedWhileVisible(GUI::OpenGL::C3DObjectBase& object);

// Samples of a 3D axis: the positions count (bounded to 4096), or the
// continuous default for -1 and any other negative count (a continuous axis
// zoomed with zoom positions off reports below -1).
int AxisPositions(int positionsCount, int continuousDefault);

}  // namespace Vexa::DataModel::GUIWidgets
