#pragma once

#include "Core/ICommand.h"

namespace Vexa::SkinEngine {

// The commands that open the skin's widgets once the whole tree is built
// and bound, kept in the order of arrival; a key (the widget's IChildCreate
// or the window object) may appear twice.
class ISkinWidgetOpenList {
 public:
  // Appends the entry; the list owns the command (null allowed).
  virtual void AddOpenCommand(const void* key, Core::ICommand* command) = 0;
  // Deletes the command of the first entry with the key and drops the entry;
  // false when no entry has it.
  virtual bool RemoveOpenCommand(const void* key) = 0;
  virtual ~ISkinWidgetOpenList() = default;
};

}  // namespace Vexa::SkinEngine
