/*
 * Counts the elements, nesting levels and collection items of one skin load through a thread-local
 * pointer that the outermost CScope sets and clears. A successful Enter call needs its matching
 * Leave, because only that lowers the nesting; the element and item totals never go down. Passing
 * the element or nesting bound spends the budget for good and keeps one error for TakeError, while
 * running out of items only cuts the grant and warns.
 */
#include "SkinEngine/CSkinLoadBudget.h"

#include <algorithm>

namespace Vexa::SkinEngine {

namespace {

thread_local CSkinLoadBudget* t_current = nullptr;

}  // namespace

CSkinLoadBudget::CScope::CScope() {
  if (!t_current) {
    m_pOwned = new CSkinLoadBudget;
    t_current = m_pOwned;
  }
  m_pBudget = t_current;
}

// Only the scope that created the budget clears the pointer and deletes it, so that scope must
// outlive the ones that joined.
CSkinLoadBudget::CScope::~CScope() {
  if (!m_pOwned) return;
  t_current = nullptr;
  delete m_pOwned;
}

CSkinLoadBudget* CSkinLoadBudget::Current() { return t_current; }

void CSkinLoadBudget::Spend(const std::string& error) {
  // The first error wins; later calls cannot overwrite it.
  if (m_spent) return;
  m_spent = true;
  m_error = error;
}

bool CSkinLoadBudget::EnterElement(const char* name) {
  if (m_spent) return false;
  if (!name) name = "";
  if (m_elements >= kMaxElements) {
    Spend(std::string(name) + ": more than " + std::to_string(kMaxElements) +
          " elements in one load; the load stops.");
    return false;
  }
  if (m_nesting >= kMaxNesting) {
    Spend(std::string(name) + ": elements and collection items nested more than " +
          std::to_string(kMaxNesting) + " levels deep in one load; the load stops.");
    return false;
  }
  ++m_elements;
  ++m_nesting;
  return true;
}

void CSkinLoadBudget::LeaveElements(int count) { m_nesting = std::max(m_nesting - count, 0); }

// With 512 levels and a cost of 16, entry at nesting 495 gives 511 and leaves room for one
// element; at 496 the sum is 512 and the level is refused.
bool CSkinLoadBudget::EnterItemLevel(const char* collection) {
  if (m_spent) return false;
  // At least one element of the items must fit below the bound.
  if (m_nesting + kItemLevelCost >= kMaxNesting) {
    Spend(std::string(collection ? collection : "") + ": collection items nested " +
          std::to_string(m_itemLevels + 1) + " levels deep, above the " + std::to_string(kMaxNesting) +
          " levels of elements and items one load may nest (a level of items counts " +
          std::to_string(kItemLevelCost) + "); the load stops.");
    return false;
  }
  m_nesting += kItemLevelCost;
  ++m_itemLevels;
  return true;
}

void CSkinLoadBudget::LeaveItemLevel() {
  if (m_itemLevels == 0) return;
  --m_itemLevels;
  m_nesting = std::max(m_nesting - kItemLevelCost, 0);
}

int CSkinLoadBudget::TakeItems(const char* collection, int wanted, int requestedCount,
                               Core::IMessageLog* log) {
  if (m_spent || wanted <= 0) return 0;
  // With 4090 items made, a request for 10 is granted 6; at the limit it is granted 0.
  const int granted = std::min(wanted, kMaxCollectionItems - m_items);
  m_items += granted;
  if (granted < wanted && !m_itemsWarned) {
    m_itemsWarned = true;
    if (log)
      log->Log(1,
               (std::string(collection ? collection : "") + ": count " + std::to_string(requestedCount) +
                " above the limit of " + std::to_string(kMaxCollectionItems) +
                " collection items in one load; " + std::to_string(granted) + " more made")
                   .c_str(),
               0);
  }
  return granted;
}

std::string CSkinLoadBudget::TakeError() {
  if (!m_spent || m_errorTaken) return std::string();
  m_errorTaken = true;
  return m_error;
}

}  // namespace Vexa::SkinEngine
