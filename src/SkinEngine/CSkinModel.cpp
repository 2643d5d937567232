#include "SkinEngine/CSkinModel.h"

#include "SkinEngine/DynamicObjectHelpers.h"

namespace Vexa {
namespace SkinEngine {

Runtime::CDynamicObject* CSkinModel::WrapCollection(DataModel::IConstCollection* collection) {
  if (!collection) return nullptr;
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  AddConstCollectionInterface(*object, collection);
  return object;
}

}  // namespace SkinEngine
}  // namespace Vexa
