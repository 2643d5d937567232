/*
 * Records the states of a target as a list of snapshots and moves a position through it. Data
 * passes through a private CMemDataObject in both directions: saving lets the target fill it and
 * then copies it into a snapshot under the lock, while stepping copies a snapshot out under the
 * lock and lets the target read it afterwards. Methods that can alter what is undoable take the
 * flags before and after the change under the lock, and events go out for the differences once it
 * is released.
 */
#include "Serialization/CIncrementalHistoryManager.h"

#include <iterator>

#include "Serialization/CIncrementalMemDataObject.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/ISerializable.h"

namespace Vexa::Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target)
    : m_current(m_snapshots.end()), m_pTarget(target), m_count(0), m_maxDepth(-1) {}

// Clear also sends change events, so subscribers can be called during destruction; the event
// members are still alive at that point.
CIncrementalHistoryManager::~CIncrementalHistoryManager() { Clear(); }

void CIncrementalHistoryManager::SetMaxDepth(int depth) {
  std::lock_guard<std::mutex> hold(m_lock);
  // Here 0 and -5 both become 1, while -1 is kept as the mark for no limit.
  m_maxDepth = depth == -1 ? -1 : (depth < 1 ? 1 : depth);
}

int CIncrementalHistoryManager::GetMaxDepth() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_maxDepth;
}

CIncrementalHistoryManager::SFlags CIncrementalHistoryManager::FlagsLocked() const {
  // The position is end() only while the list is empty. With three snapshots and the position on
  // the second both flags are true; with a single snapshot both are false.
  const bool positioned = m_current != m_snapshots.end();
  return SFlags{positioned && m_current != m_snapshots.begin(),
                positioned && std::next(m_current) != m_snapshots.end()};
}

bool CIncrementalHistoryManager::CanUndo() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return FlagsLocked().undo;
}

const CIncrementalMemDataObject* CIncrementalHistoryManager::GetCurrentSnapshot() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_current == m_snapshots.end() ? nullptr : m_current->get();
}

bool CIncrementalHistoryManager::CanRedo() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return FlagsLocked().redo;
}

void CIncrementalHistoryManager::NotifyChanges(SFlags before, SFlags after, bool undoFirst) {
  const bool undoChanged = before.undo != after.undo;
  const bool redoChanged = before.redo != after.redo;
  if (undoFirst) {
    if (undoChanged) m_undoChanged.Notify();
    if (redoChanged) m_redoChanged.Notify();
  } else {
    if (redoChanged) m_redoChanged.Notify();
    if (undoChanged) m_undoChanged.Notify();
  }
}

void CIncrementalHistoryManager::SaveState() {
  if (!m_pTarget) return;
  CMemDataObject state;
  m_pTarget->Serialize(state);

  SFlags before{}, after{};
  {
    std::lock_guard<std::mutex> hold(m_lock);
    before = FlagsLocked();
    // Compared with the snapshot stood on, not the newest: after an undo, that is the state the
    // target was given.
    const CIncrementalMemDataObject* previous = m_current == m_snapshots.end() ? nullptr : m_current->get();
    std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject(previous));
    state.WriteValues(*snapshot);
    // Leaving before the trimming below keeps the redo part when nothing has changed.
    if (snapshot->IsIdentical()) return;

    if (m_current != m_snapshots.end()) {
      // Removed from the newest end, so each snapshot goes before the one it was built against.
      // With four snapshots and the position on the second, the fourth and then the third go, and
      // the count drops to 2.
      while (std::next(m_current) != m_snapshots.end()) {
        m_snapshots.pop_back();
        --m_count;
      }
    }
    m_snapshots.push_back(std::move(snapshot));
    m_current = std::prev(m_snapshots.end());
    ++m_count;

    // The oldest go first; its successor must stop referring to it, at every
    // nesting level.
    while (m_maxDepth != -1 && m_count > m_maxDepth && m_count > 1) {
      const bool wasCurrent = m_current == m_snapshots.begin();
      // Values shared with the dropped snapshot survive, since its successor holds its own
      // reference to them. If the depth was lowered to 2 while five were kept, the next changed
      // save makes six and this loop drops four.
      m_snapshots.pop_front();
      --m_count;
      m_snapshots.front()->DetachPreviousTree();
      if (wasCurrent) m_current = m_snapshots.begin();
    }
    after = FlagsLocked();
  }
  NotifyChanges(before, after, true);
}

void CIncrementalHistoryManager::Undo() { Step(true); }

void CIncrementalHistoryManager::Redo() { Step(false); }

void CIncrementalHistoryManager::Step(bool back) {
  if (!m_pTarget) return;
  CMemDataObject state;
  SFlags before{}, after{};
  {
    std::lock_guard<std::mutex> hold(m_lock);
    before = FlagsLocked();
    // Tested under the same lock as the move, so the position cannot run off either end.
    if (!(back ? before.undo : before.redo)) return;
    if (back)
      --m_current;
    else
      ++m_current;
    (*m_current)->WriteValues(state);
    after = FlagsLocked();
  }
  // The private copy is complete by now, so another thread may drop the snapshot while the target
  // reads.
  m_pTarget->DeSerialize(state);
  NotifyChanges(before, after, back);
}

void CIncrementalHistoryManager::RefreshState() {
  if (!m_pTarget) return;
  bool empty = false;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    empty = m_current == m_snapshots.end();
  }
  if (empty) {
    // SaveState takes the lock itself and std::mutex is not recursive, so the block above must
    // have released it.
    SaveState();
    return;
  }
  CMemDataObject state;
  m_pTarget->Serialize(state);
  std::lock_guard<std::mutex> hold(m_lock);
  // Cleared meanwhile: the next SaveState starts the list.
  if (m_current == m_snapshots.end()) return;
  CIncrementalMemDataObject& snapshot = **m_current;
  snapshot.Clear();
  // Clear has set the flag to false; this restarts the comparison with the same predecessor before
  // the values are written again.
  snapshot.ResetIdentical();
  state.WriteValues(snapshot);
}

void CIncrementalHistoryManager::ClearLocked(SFlags& before, SFlags& after) {
  before = FlagsLocked();
  // Newest first, so no snapshot outlives the one it was built against.
  while (!m_snapshots.empty()) m_snapshots.pop_back();
  m_count = 0;
  // Removing the elements invalidated the old position, and FlagsLocked reads it, so it is reset
  // before the second set of flags is taken.
  m_current = m_snapshots.end();
  after = FlagsLocked();
}

void CIncrementalHistoryManager::Clear() {
  SFlags before{}, after{};
  {
    std::lock_guard<std::mutex> hold(m_lock);
    ClearLocked(before, after);
  }
  NotifyChanges(before, after, false);
}

}  // namespace Vexa::Serialization
