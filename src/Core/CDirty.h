#pragma once

#include "Core/IDirty.h"

namespace Vexa::Core {

// Plain dirty flag, clean when created. No event and no lock: the writer and
// the reader agree on the thread themselves.
class CDirty : public virtual IDirty {
 public:
  CDirty() = default;
  // Copies the state of any dirty flag (collections assign from their interface).
  explicit CDirty(const IDirty& source);
  CDirty(const CDirty& source) = default;
  CDirty& operator=(const CDirty& source) = default;

  bool IsDirty() const override;
  void ClearDirty() override;
  void SetDirty();

 private:
  bool m_dirty = false;
};

}  // namespace Vexa::Core
