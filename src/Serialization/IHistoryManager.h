#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::Serialization {

// Undo and redo over snapshots of a serialisable state.
class IHistoryManager {
 public:
  virtual bool CanRedo() const = 0;
  virtual bool CanUndo() const = 0;
  virtual void Redo() = 0;
  virtual void Undo() = 0;
  // Captures the state into a new snapshot (none when nothing changed).
  virtual void SaveState() = 0;
  // Captures the state again into the current snapshot, adding no undo step.
  virtual void RefreshState() = 0;
  virtual void Clear() = 0;
  // Notified when CanRedo changes.
  virtual Core::IEventProvider& GetRedoStateChangedEvent() = 0;
  // Notified when CanUndo changes.
  virtual Core::IEventProvider& GetUndoStateChangedEvent() = 0;
  virtual ~IHistoryManager() = default;
};

}  // namespace Vexa::Serialization
