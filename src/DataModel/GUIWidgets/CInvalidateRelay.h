#pragma once

#include "Core/C2DRectangle.h"
#include "Core/ICommand.h"
#include "Graphics/I2DGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Listens to an inner drawer's invalidate event and fires the
// same rectangle on the invalidate event of the graphics that owns the
// drawer. The owner appends it to the drawer and removes it before the
// drawer goes. GUI thread only.
class CInvalidateRelay : public virtual Core::TIArgCommand<const Core::C2DRectangle&> {
 public:
  explicit CInvalidateRelay(const Graphics::I2DGraphics& owner) : m_owner(owner) {}
  void Execute(const Core::C2DRectangle& area) override;

 private:
  const Graphics::I2DGraphics& m_owner;
};

}  // namespace Vexa::DataModel::GUIWidgets
