#pragma once

#include "Core/ICommand.h"
#include "Core/IEnable.h"
#include "Core/TIdentifier.h"
#include "DataModel/IObjectInfo.h"
#include "Graphics/I2DGraphics.h"

namespace Vexa::DataModel::Objects {

// An action's record: name, comment and an optional picture.
class IConstActionInfo : public virtual IConstObjectInfo {
 public:
  // Null when the action has no picture.
  virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
};

class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo {
 public:
  // owned 1: the record deletes the picture when replaced or destroyed.
  // Notifies nothing.
  virtual void SetGraphics(Graphics::I2DGraphics* graphics, int owned) = 0;
};

// A named command that can be enabled and disabled; Execute does nothing
// while disabled. Skins look actions up by name and widgets execute them.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand {
 public:
  virtual const IConstActionInfo& GetInfo() const = 0;
};

class IAction : public virtual IConstAction, public virtual Core::IEnable {};

}  // namespace Vexa::DataModel::Objects

VEXA_IDENTIFIER(Vexa::DataModel::Objects::IConstAction, "{4C631B07-8FDD-4987-9124-736B79C0F3E0}")
