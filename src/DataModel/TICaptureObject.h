#pragma once

#include "DataModel/TICaptureValue.h"

namespace Vexa::DataModel {

// A capture value with its information record (Info: IConstParamInfo,
// IConstCurveInfo, IConstSurfaceInfo or IConstStringInfo). The record is
// owned by the object and is the same one for the object's whole life.
//
// Contract of every capture object: SetValue stores, then notifies the
// value-changed event synchronously; StartCapture and StopCapture change the
// flag only on a transition, before notifying; captures are not counted.
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T> {
 public:
  virtual const Info& GetInfo() const = 0;
  virtual const Info& GetInfo() = 0;
};

template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T> {};

}  // namespace Vexa::DataModel
