#pragma once

#include "Core/TOwnership.h"
#include "DataModel/CObjectInfo.h"
#include "DataModel/Objects/IAction.h"

namespace Vexa::DataModel::Objects {

// The record of an action: CObjectInfo's name and comment plus a picture
// held with an ownership flag; none after construction.
class CActionInfo : public CObjectInfo, public virtual IActionInfo {
 public:
  CActionInfo() = default;

  const Graphics::I2DGraphics* GetGraphics() const override { return m_graphics.Get(); }
  void SetGraphics(Graphics::I2DGraphics* graphics, int owned) override;

 private:
  Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

}  // namespace Vexa::DataModel::Objects
