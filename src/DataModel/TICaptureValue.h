#pragma once

#include "Core/ICapture.h"
#include "Core/TIValue.h"

namespace Vexa::DataModel {

// A value with an edit gesture. The capture never restricts SetValue: it only
// tells listeners that a user is in the middle of changing the value.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture {};

template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture {};

}  // namespace Vexa::DataModel
