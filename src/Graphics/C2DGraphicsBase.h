#pragma once

#include "Core/CEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "Graphics/I2DGraphics.h"

namespace Vexa::Graphics {

// The size, the size-changed event and the invalidate event shared by every
// graphics object. Derived classes implement Draw, HitTest and IsTransparent,
// and call Invalidate after a setter stored a value that changes the picture.
// GUI thread only; listeners must be removed before the object goes.
class C2DGraphicsBase : public virtual I2DGraphics {
 public:
  C2DGraphicsBase() = default;
  C2DGraphicsBase(const C2DGraphicsBase&) = delete;
  C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;
  ~C2DGraphicsBase() override = default;

  const C2DSize& GetSize(C2DSize& size) const override;
  Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChangedEvent; }
  // Nothing when the size passed in equals the stored one; otherwise stores it
  // with negative dimensions raised to 0 and fires the size-changed event,
  // even when the stored size ends up the same.
  void SetSize(const C2DSize& size) override;
  Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateEvent() const override {
    return m_invalidateEvent;
  }

 protected:
  // Fires the invalidate event with {0, 0, width, height} (size read through GetSize).
  void Invalidate();
  // A setter's store: invalidates only when the value changes.
  template <class T>
  void StoreAndInvalidate(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }

 private:
  C2DSize m_size;
  mutable Core::CEventProvider m_sizeChangedEvent;
  mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateEvent;
};

}  // namespace Vexa::Graphics
