#include "Serialization/CIncrementalHistoryManager.h"

#include <iterator>

#include "Serialization/CIncrementalMemDataObject.h"
#include "Serialization/ISerializable.h"

namespace Vexa {
namespace Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target)
    : m_current(m_snapshots.end()), m_pTarget(target), m_count(0), m_maxDepth(-1) {}

CIncrementalHistoryManager::~CIncrementalHistoryManager() { Clear(); }

void CIncrementalHistoryManager::SetMaxDepth(int depth) {
  m_maxDepth = depth == -1 ? -1 : (depth < 1 ? 1 : depth);
}

bool CIncrementalHistoryManager::CanUndo() const {
  return m_current != m_snapshots.end() && m_current != m_snapshots.begin();
}

bool CIncrementalHistoryManager::CanRedo() const {
  return m_current != m_snapshots.end() && std::next(m_current) != m_snapshots.end();
}

void CIncrementalHistoryManager::NotifyChanges(bool couldUndo, bool couldRedo, bool undoFirst) {
  const bool undoChanged = couldUndo != CanUndo();
  const bool redoChanged = couldRedo != CanRedo();
  if (undoFirst) {
    if (undoChanged) m_undoChanged.Notify();
    if (redoChanged) m_redoChanged.Notify();
  } else {
    if (redoChanged) m_redoChanged.Notify();
    if (undoChanged) m_undoChanged.Notify();
  }
}

void CIncrementalHistoryManager::SaveState() {
  const bool couldRedo = CanRedo();
  const bool couldUndo = CanUndo();
  if (!m_pTarget) return;

  const CIncrementalMemDataObject* previous = m_current == m_snapshots.end() ? nullptr : m_current->get();
  std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject(previous));
  m_pTarget->Serialize(*snapshot);
  if (snapshot->IsIdentical()) return;

  if (m_current != m_snapshots.end()) {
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
    m_snapshots.pop_front();
    --m_count;
    m_snapshots.front()->DetachPreviousTree();
    if (wasCurrent) m_current = m_snapshots.begin();
  }

  NotifyChanges(couldUndo, couldRedo, true);
}

void CIncrementalHistoryManager::Undo() {
  if (!CanUndo() || !m_pTarget) return;
  const bool couldRedo = CanRedo();
  --m_current;
  m_pTarget->DeSerialize(**m_current);
  NotifyChanges(true, couldRedo, true);
}

void CIncrementalHistoryManager::Redo() {
  if (!CanRedo() || !m_pTarget) return;
  const bool couldUndo = CanUndo();
  ++m_current;
  m_pTarget->DeSerialize(**m_current);
  NotifyChanges(couldUndo, true, false);
}

void CIncrementalHistoryManager::RefreshState() {
  if (!m_pTarget) return;
  if (m_current == m_snapshots.end()) {
    SaveState();
    return;
  }
  CIncrementalMemDataObject& snapshot = **m_current;
  snapshot.Clear();
  snapshot.ResetIdentical();
  m_pTarget->Serialize(snapshot);
}

void CIncrementalHistoryManager::Clear() {
  const bool couldRedo = CanRedo();
  const bool couldUndo = CanUndo();
  // Newest first, so no snapshot outlives the one it was built against.
  while (!m_snapshots.empty()) m_snapshots.pop_back();
  m_count = 0;
  m_current = m_snapshots.end();
  NotifyChanges(couldUndo, couldRedo, false);
}

}  // namespace Serialization
}  // namespace Vexa
