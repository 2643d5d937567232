#pragma once

#include "Core/IDestroy.h"
#include "SkinEngine/ISkinDynamicObjectsDictionary.h"

namespace Vexa {
namespace SkinEngine {

// The object model of one skin, as the publishing helpers see it: the
// dictionary a skin finds objects in, and the list of objects the model
// deletes when it is cleared or destroyed.
class ISkinModel {
 public:
  // Keeps the holder and deletes it, with the object it holds, when the model
  // is cleared or destroyed, in the order the holders were added. Never fails.
  virtual void AddOwnedObject(Core::IDestroy* holder) = 0;
  // Every registered object and derived object, under its identifier.
  virtual ISkinDynamicObjectsDictionary* GetObjects() = 0;
  virtual const ISkinDynamicObjectsDictionary* GetObjects() const = 0;
  virtual ~ISkinModel() = default;
};

}  // namespace SkinEngine
}  // namespace Vexa
