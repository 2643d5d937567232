#include "DataModel/Objects/CActionInfo.h"

namespace Vexa::DataModel::Objects {

void CActionInfo::SetGraphics(Graphics::I2DGraphics* graphics, int owned) {
  // The picture already held only changes its flag; it is not destroyed.
  m_graphics.Set(graphics, owned);
}

}  // namespace Vexa::DataModel::Objects
