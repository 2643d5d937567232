#pragma once

#include "Core/ICapture.h"
#include "Core/IEventProvider.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Objects {

// A source of curve copies shared between a writer (the audio thread) and
// readers (the editor): implementations guard the held curve with a lock of
// their own, so CreateCurve may run on another thread than SetCurve.
class IConstCurveFactory {
 public:
  virtual const IConstCurveInfo& GetCurveInfo() const = 0;
  virtual const IConstCurveInfo& GetCurveInfo() = 0;
  // A new copy of the current curve, owned by the caller.
  virtual Math::IFunction* CreateCurve() const = 0;
  // Notified after each SetCurve.
  virtual Core::IEventProvider& GetCurveChangedEvent() const = 0;
  virtual ~IConstCurveFactory() = default;
};

class ICurveFactory : public virtual IConstCurveFactory {
 public:
  // Stores the factory's own copy (the previous one is destroyed), then
  // notifies the curve-changed event; the caller keeps its curve.
  virtual void SetCurve(const Math::IFunction& curve) = 0;
};

class IConstCaptureCurveFactory : public virtual IConstCurveFactory, public virtual Core::IConstCapture {};

class ICaptureCurveFactory : public virtual IConstCaptureCurveFactory,
                             public virtual ICurveFactory,
                             public virtual Core::ICapture {};

}  // namespace Vexa::DataModel::Objects
