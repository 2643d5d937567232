#pragma once

#include "DataModel/IProxyValueUpdate.h"
#include "DataModel/TICaptureObject.h"

namespace Vexa::DataModel {

// A capture object (CI, a TIConstCaptureObject) that stands in for an object
// living on another thread; widgets, links and formulas use it like the
// object itself. The common base of the thread-safe and the timer proxies.
template <class CI>
class TIConstCaptureObjectProxy : public virtual CI, public virtual IProxyValueUpdate {};

// The writable form: CI the read-only interface, I the writable one.
template <class CI, class I>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<CI>, public virtual I {};

}  // namespace Vexa::DataModel
