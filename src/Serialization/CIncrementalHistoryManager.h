#pragma once

#include <list>
#include <memory>
#include <mutex>

#include "Core/CEventProvider.h"
#include "Serialization/IHistoryManager.h"

namespace Vexa::Serialization {

class CIncrementalMemDataObject;
class ISerializable;

// Undo and redo for a serialisable target: a list of incremental snapshots of
// its state, oldest first, each built against its predecessor so that
// unchanged values are shared. SaveState after a change appends a snapshot
// (dropping the redo part); undo and redo move through the list and let the
// target read itself back from the snapshot reached.
//     CIncrementalHistoryManager history(&state);
//     history.SetMaxDepth(128);
//     history.SaveState();   // after every change of the state
// Safe to call from several threads (the host's and the editor's): a lock
// guards the list only. The target writes into, and reads from, a private
// copy outside it, since its serialisation may wait for another thread that
// is itself calling here; events are sent outside it too.
class CIncrementalHistoryManager : public virtual IHistoryManager {
 public:
  // The target is not owned; with null every operation does nothing.
  explicit CIncrementalHistoryManager(ISerializable* target);
  CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
  CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;
  ~CIncrementalHistoryManager() override;

  // The most snapshots kept; -1 (the default) keeps all. Any other depth
  // below 1 acts as 1, so the current snapshot is never the one dropped.
  // Applied by the next SaveState.
  void SetMaxDepth(int depth);
  int GetMaxDepth() const;

  bool CanRedo() const override;
  bool CanUndo() const override;
  void Redo() override;
  void Undo() override;
  void SaveState() override;
  void RefreshState() override;
  void Clear() override;
  Core::IEventProvider& GetRedoStateChangedEvent() override { return m_redoChanged; }
  // The snapshot undo and redo stand on, or null; for looking at what is
  // shared, while no other thread changes the history.
  const CIncrementalMemDataObject* GetCurrentSnapshot() const;
  Core::IEventProvider& GetUndoStateChangedEvent() override { return m_undoChanged; }

 private:
  using Snapshots = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

  struct SFlags {
    bool undo;
    bool redo;
  };
  SFlags FlagsLocked() const;
  // Undo (back) or Redo: moves to the neighbouring snapshot and applies it
  // to the target outside the lock.
  void Step(bool back);
  void NotifyChanges(SFlags before, SFlags after, bool undoFirst);
  void ClearLocked(SFlags& before, SFlags& after);

  mutable std::mutex m_lock;  // the list, the position and the counts
  Snapshots m_snapshots;
  Snapshots::iterator m_current;
  ISerializable* m_pTarget;  // not owned
  Core::CEventProvider m_undoChanged;
  Core::CEventProvider m_redoChanged;
  int m_count;
  int m_maxDepth;
};

}  // namespace Vexa::Serialization
