#pragma once

#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Runtime/IDynamicObjectsDictionary.h"
#include "SkinEngine/ISkinModel.h"

namespace Vexa::SkinEngine {

// The derived objects a skin model registers beside a parameter or surface.
// Each is a new dynamic object added to the dictionary with ownership, so a
// refused one is deleted by the dictionary. A null identifier counts as "".

// The parameter's description under id + ".info"; the dictionary's answer.
bool ExposeParamInfo(DataModel::Objects::IConstCaptureParam* param, const char* id,
                     Runtime::IDynamicObjectsDictionary& objects);

// The surface's axis descriptions under id + ".x_info", ".y_info" and
// ".z_info", each only when the one before was taken; false when one was refused.
bool ExposeSurfaceInfo(DataModel::Objects::IConstCaptureSurface* surface, const char* id,
                       Runtime::IDynamicObjectsDictionary& objects);

// For the flags 4, 8 and 16, in this order and each on its own: a parameter
// under id + ".default", ".min" or ".max" whose value is the source
// description's default, minimum or maximum and which follows that
// description's changes. Its description is a copy named after the source
// followed by " Default", " Min" or " Max". The answer is true when every one
// made was accepted; an accepted one is owned by the model, a refused one
// deleted at once. Each lives on the source's description: it must go before
// the parameter does.
//
// Of a writable parameter whose description is writable, writing a companion
// sets the source's default, minimum or maximum, and its range is the whole
// float range so that any limit can be written.
bool ExposeParamLimits(ISkinModel& model, const char* id, DataModel::Objects::ICaptureParam* param,
                       int flags);
// Of a read-only parameter the companions are read-only: ".min" has maximum
// and default at the source minimum, ".max" minimum and default at the source
// maximum.
bool ExposeParamLimits(ISkinModel& model, const char* id, DataModel::Objects::IConstCaptureParam* param,
                       int flags);

}  // namespace Vexa::SkinEngine
