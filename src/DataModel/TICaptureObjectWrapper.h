#pragma once

#include "Core/IDisconnect.h"
#include "DataModel/TICaptureObject.h"

namespace Vexa::DataModel {

// A model object that derives its value from other objects it listens to;
// Disconnect detaches it from all of them.
template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual TIConstCaptureObject<T, Info>,
                                    public virtual Core::IDisconnect {};

template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info> {};

}  // namespace Vexa::DataModel
