#pragma once

#include "DataModel/ICollection.h"
#include "DataModel/Objects/IAction.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "SkinEngine/ISkinDynamicObjectsDictionary.h"

namespace Vexa::SkinEngine {

// Typed lookups: the object under id in the dictionary, as the interface of
// the expected kind, or null. A missing id or an object of another kind is
// reported in the dictionary's message log (error, verbosity 0) when it has
// one; a dictionary without log answers silently. A null dictionary gives null.
DataModel::ICollection* FindCollectionObject(const char* id, ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::ICaptureParam* FindParamObject(const char* id, ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::ICaptureCurve* FindCurveObject(const char* id, ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::ICaptureSurface* FindSurfaceObject(const char* id,
                                                       ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::ICaptureString* FindStringObject(const char* id, ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::IConstCaptureParam* FindReadOnlyParamObject(const char* id,
                                                                ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::IConstCaptureCurve* FindReadOnlyCurveObject(const char* id,
                                                                ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::IConstCaptureString* FindReadOnlyStringObject(const char* id,
                                                                  ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::IConstCaptureSurface* FindReadOnlySurfaceObject(const char* id,
                                                                    ISkinDynamicObjectsDictionary* objects);
const DataModel::Objects::IConstParamInfo* FindParamInfoObject(const char* id,
                                                               ISkinDynamicObjectsDictionary* objects);
DataModel::Objects::IConstAction* FindActionObject(const char* id, ISkinDynamicObjectsDictionary* objects);
DataModel::IConstCollection* FindReadOnlyCollectionObject(const char* id,
                                                          ISkinDynamicObjectsDictionary* objects);

}  // namespace Vexa::SkinEngine
