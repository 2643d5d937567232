/*
 * Wraps a caller's parameter, surface or collection in a dynamic object and adds that to the
 * model's dictionary. A null object is refused before anything is touched. For parameters and
 * surfaces a refusal stops the later steps, so flags 3 with a taken id registers no description
 * either. Ownership is settled last, whatever the dictionary answered, so a caller that passed
 * owned 1 must not delete the object after a false result.
 */
#include "SkinEngine/ExposeHelpers.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/SkinModelRegistrations.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

const char* Key(const char* id) { return id ? id : ""; }

// Runs after the registrations because with flags 0 the object is gone on return. Any other flags
// value adopts it, even when its id was refused.
template <class T>
void TakeOwnership(ISkinModel& model, T* object, int owned, int flags) {
  if (owned != 1) return;
  if (flags)
    AdoptObject(model, object);
  else
    delete object;
}

}  // namespace

bool ExposeParamObject(ISkinModel& model, const char* id, ICaptureParam* param, int owned, int flags) {
  if (!param) return false;
  ISkinDynamicObjectsDictionary& objects = *model.GetObjects();
  bool result = true;
  if (flags & kExposeObject) {
    Runtime::CDynamicObject* object = CreateConstParamObject(param);
    AddParamInterface(*object, param);
    result = objects.Add(Key(id), object, 1);
  }
  if (result && (flags & kExposeInfo)) result = ExposeParamInfo(param, id, objects);
  // The companions listen to the parameter's description, and the model
  // deletes its owned objects in the order they came: they must come before
  // the parameter, or each would unsubscribe from a freed record.
  if (result) result = ExposeParamLimits(model, id, param, flags);
  TakeOwnership(model, param, owned, flags);
  return result;
}

bool ExposeSurfaceObject(ISkinModel& model, const char* id, ICaptureSurface* surface, int owned, int flags) {
  if (!surface) return false;
  ISkinDynamicObjectsDictionary& objects = *model.GetObjects();
  bool result = true;
  if (flags & kExposeObject) {
    Runtime::CDynamicObject* object = CreateConstSurfaceObject(surface);
    // The writable interface joins the read-only one in the same dynamic object, so one id serves
    // both uses.
    AddSurfaceInterface(*object, surface);
    result = objects.Add(Key(id), object, 1);
  }
  if (result && (flags & kExposeInfo)) result = ExposeSurfaceInfo(surface, id, objects);
  TakeOwnership(model, surface, owned, flags);
  return result;
}

bool ExposeConstCollection(ISkinModel& model, const char* id, DataModel::IConstCollection* collection,
                           int owned) {
  if (!collection) return false;
  const bool result = model.GetObjects()->Add(Key(id), CSkinModel::WrapCollection(collection), 1);
  if (owned == 1) AdoptObject(model, collection);
  return result;
}

bool ExposeCollection(ISkinModel& model, const char* id, DataModel::ICollection* collection, int owned) {
  if (!collection) return false;
  Runtime::CDynamicObject* object = CSkinModel::WrapCollection(collection);
  // Added before the dictionary sees the object, so listeners of its added event already find the
  // writable interface.
  AddCollectionInterface(*object, collection);
  const bool result = model.GetObjects()->Add(Key(id), object, 1);
  if (owned == 1) AdoptObject(model, collection);
  return result;
}

}  // namespace Vexa::SkinEngine
