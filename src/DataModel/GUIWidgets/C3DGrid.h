#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "GUI/OpenGL/C3DObjectBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Three grid planes (z = def Z, y = def Y, x = def X) through the default
// point of three parameter ranges, in normalized coordinates, lines from the
// default outward one position apart (11 on a continuous axis), colour 225,
// 225, 225 at the object's opacity. An axis of one position draws nothing.
// Owned by the 3D scene; GUI thread, inside the view's context.
class C3DGrid : public GUI::OpenGL::C3DObjectBase {
 public:
  C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y,
          const Objects::IConstParamInfo& z);
  ~C3DGrid() override;

  Controls::CParamViewerConfig& GetXConfig() { return m_x; }
  Controls::CParamViewerConfig& GetYConfig() { return m_y; }
  Controls::CParamViewerConfig& GetZConfig() { return m_z; }

 protected:
  void DrawGeometry() override;

 private:
  void OnChanged();

  Controls::CParamViewerConfig m_x;
  Controls::CParamViewerConfig m_y;
  Controls::CParamViewerConfig m_z;
  Core::TCommand<C3DGrid> m_changeCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
