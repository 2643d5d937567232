#pragma once

#include "Core/IMessageLog.h"
#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"

namespace Vexa::SkinEngine {

// Combining skin models: a stand-alone MODEL file parsed into a model, and the
// exposed objects of one model published in another.
//
// In both exports an exposed object is registered in the target under the
// source model's id, ".", and the object's exposed id; a source without id
// gives the exposed id unchanged. The exposure is the target's set of used
// ids; null counts every name as used. The result is the AND of every
// registration attempted (true when none was): a taken name is refused by the
// target's dictionary, with its message, and the first object stays. A null
// target or source gives false.

// Parses the MODEL file at path into model with a parser and a MODEL builder
// of its own, both gone when it returns. The file is pre-parsed first, so
// every object it declares is created whether or not anything uses it.
// Messages go to log only (may be null). False for a file that cannot be
// read or is not a MODEL; objects created before a failure stay in the model.
bool ParseModelFile(Core::IMessageLog* log, const char* path, ISkinModel* model);

// Adds the very objects of source to target's dictionary, not owned, when the
// name's curve exposure is not 0 (for every kind of object). Both models must
// live on the calling thread, and source must outlive target's use of them.
bool ExportModelObjects(ISkinModel* target, ISkinModel* source, const ISkinModelExposure* exposure);

// Publishes each exposed surface, curve, parameter and string of source in
// target through a thread-safe proxy, owned by target, over the target's
// invoker (the side that reads) and the source's (the thread the object
// lives on). Flags come from the exposure query of the object's kind (strings:
// 7 when the name is exposed); 7 without an exposure; flags 0 create nothing.
// Actions, collections and other objects are skipped. Runs on target's
// thread; source's dictionaries are only enumerated, and each proxy connects
// on source's thread while this one waits, so no lock of the caller may be
// held that source's thread needs.
bool ExportModelObjectsAsProxies(ISkinModel* target, ISkinModel* source, const ISkinModelExposure* exposure);

}  // namespace Vexa::SkinEngine
