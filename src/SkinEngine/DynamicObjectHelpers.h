#pragma once

#include "Core/IRefreshTime.h"
#include "Core/IValueChangedEventProvider.h"
#include "DataModel/ICollection.h"
#include "DataModel/Objects/IAction.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Runtime/CDynamicObject.h"

namespace Vexa::SkinEngine {

// Each Add*Interface puts one interface of a model object into a dynamic
// object, under that interface's identifier, through a holder that does not
// own the model object: the dynamic object never deletes what it describes.
// The answer is false when the identifier is already there (the first
// interface stays, the new holder is destroyed) or the interface is null
// (nothing is added: a skin would find an identifier that leads nowhere).
//
//   Runtime::CDynamicObject* object = CreateConstParamObject(&gain);
//   AddParamInterface(*object, &gain);  // a skin may now also write gain
bool AddValueChangedInterface(Runtime::CDynamicObject& object, Core::IValueChangedEventProvider* provider);
bool AddConstParamInterface(Runtime::CDynamicObject& object, DataModel::Objects::IConstCaptureParam* param);
bool AddParamInterface(Runtime::CDynamicObject& object, DataModel::Objects::ICaptureParam* param);
bool AddConstCurveInterface(Runtime::CDynamicObject& object, DataModel::Objects::IConstCaptureCurve* curve);
bool AddCurveInterface(Runtime::CDynamicObject& object, DataModel::Objects::ICaptureCurve* curve);
bool AddConstSurfaceInterface(Runtime::CDynamicObject& object,
                              DataModel::Objects::IConstCaptureSurface* surface);
bool AddSurfaceInterface(Runtime::CDynamicObject& object, DataModel::Objects::ICaptureSurface* surface);
bool AddConstStringInterface(Runtime::CDynamicObject& object, DataModel::Objects::IConstCaptureString* text);
bool AddStringInterface(Runtime::CDynamicObject& object, DataModel::Objects::ICaptureString* text);
bool AddParamInfoInterface(Runtime::CDynamicObject& object, const DataModel::Objects::IConstParamInfo* info);
bool AddActionInterface(Runtime::CDynamicObject& object, DataModel::Objects::IConstAction* action);
bool AddConstCollectionInterface(Runtime::CDynamicObject& object, DataModel::IConstCollection* collection);
bool AddCollectionInterface(Runtime::CDynamicObject& object, DataModel::ICollection* collection);
bool AddRefreshTimeInterface(Runtime::CDynamicObject& object, Core::IRefreshTime* refreshTime);

// A new dynamic object, owned by the caller, carrying the object's
// value-changed event provider and its read-only interface; null for a null
// object.
Runtime::CDynamicObject* CreateConstParamObject(DataModel::Objects::IConstCaptureParam* param);
Runtime::CDynamicObject* CreateConstCurveObject(DataModel::Objects::IConstCaptureCurve* curve);
Runtime::CDynamicObject* CreateConstSurfaceObject(DataModel::Objects::IConstCaptureSurface* surface);
Runtime::CDynamicObject* CreateConstStringObject(DataModel::Objects::IConstCaptureString* text);

}  // namespace Vexa::SkinEngine
