/*
 * Keeps one flag that SetDirty raises and ClearDirty lowers, optionally seeded from another
 * IDirty.
 */
#include "Core/CDirty.h"

namespace Vexa::Core {

CDirty::CDirty(const IDirty& source) : m_dirty(source.IsDirty()) {}

bool CDirty::IsDirty() const { return m_dirty; }

void CDirty::ClearDirty() { m_dirty = false; }

void CDirty::SetDirty() { m_dirty = true; }

}  // namespace Vexa::Core
