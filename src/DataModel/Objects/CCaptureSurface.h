#pragma once

#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "Core/TOwnership.h"
#include "DataModel/Objects/CSurfaceInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A read-only surface object: a function of two variables with its description.
// It always holds a surface: given none, it holds an owned clone of the shared
// average function. Derived objects that change their surface replace it and
// notify the value-changed event themselves.
class CConstCaptureSurface : public virtual IConstCaptureSurface, public virtual Core::CCapture {
 public:
  // owned 1: the object deletes the surface when replaced or destroyed.
  explicit CConstCaptureSurface(Math::IBinaryFunction* surface = nullptr, int owned = 1);
  CConstCaptureSurface(const CConstCaptureSurface&) = delete;
  CConstCaptureSurface& operator=(const CConstCaptureSurface&) = delete;
  ~CConstCaptureSurface() override = default;

  // The held function, valid until the surface is replaced.
  const Math::IBinaryFunction& GetValue() const override { return *m_surface.Get(); }
  Core::IEventProvider& GetValueChangedEvent() const override;
  const IConstSurfaceInfo& GetInfo() const override { return m_info; }
  const IConstSurfaceInfo& GetInfo() override { return m_info; }

  // The description for its owner; changes there notify only its own event.
  CSurfaceInfo& GetWritableInfo() { return m_info; }

 protected:
  // Holds another surface (null: the average fallback); notifies nothing.
  void ReplaceSurface(Math::IBinaryFunction* surface, int owned);
  void NotifyValueChanged() const;

 private:
  CSurfaceInfo m_info;
  Core::TOwnershipWithClone<Math::IBinaryFunction> m_surface;
  mutable Core::CEventProvider m_valueChangedEvent;
};

// The writable surface object. SetValue stores a clone (the caller keeps its
// function) and notifies on every call: functions are not compared.
class CCaptureSurface : public CConstCaptureSurface, public virtual ICaptureSurface {
 public:
  CCaptureSurface() = default;

  void SetValue(const Math::IBinaryFunction& surface) override;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
