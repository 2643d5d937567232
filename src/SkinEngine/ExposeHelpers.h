#pragma once

#include "CoreUtilities/TDestroyAdapter.h"
#include "DataModel/ICollection.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "SkinEngine/ISkinModel.h"

namespace Vexa::SkinEngine {

// Hands the object to the model, which deletes it (through T's virtual
// destructor) when it is cleared or destroyed. A null object is not handed over.
template <class T>
void AdoptObject(ISkinModel& model, T* object) {
  if (object) model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
}

// Exposure flags: 1 the object under id, 2 its descriptions, 4, 8 and 16 a
// parameter's id + ".default", ".min" and ".max".
enum EExposureFlags : int {
  kExposeObject = 1,
  kExposeInfo = 2,
  kExposeDefault = 4,
  kExposeMin = 8,
  kExposeMax = 16,
};

// Registers a writable parameter as the skin model's parameter registration
// does, and answers whether every registration it made was accepted.
//   flag 1: the parameter under id (read-only and writable interfaces);
//           when refused, nothing else is registered;
//   flag 2: its description under id + ".info";
//   then, while everything succeeded, the companions of flags 4, 8 and 16.
// owned 1 hands the parameter to the model; with no flag it is deleted at once,
// since no part of the skin uses it. A null identifier counts as "".
bool ExposeParamObject(ISkinModel& model, const char* id, DataModel::Objects::ICaptureParam* param, int owned,
                       int flags);

// The same for a writable surface: flag 1 the surface, flag 2 its axis
// descriptions; surfaces have no companions.
bool ExposeSurfaceObject(ISkinModel& model, const char* id, DataModel::Objects::ICaptureSurface* surface,
                         int owned, int flags);

// Registers a collection under id and answers whether the dictionary took
// it. owned 1 hands the collection to the model even when it was refused.
bool ExposeConstCollection(ISkinModel& model, const char* id, DataModel::IConstCollection* collection,
                           int owned);
bool ExposeCollection(ISkinModel& model, const char* id, DataModel::ICollection* collection, int owned);

}  // namespace Vexa::SkinEngine
