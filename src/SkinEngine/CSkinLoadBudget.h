#pragma once

#include <string>

#include "Core/IMessageLog.h"

namespace Vexa::SkinEngine {

// The bounds of one load, shared by every parser the load makes: the root
// parse, its included files, templates and REPEATs, and the parser of every
// collection item, which runs inside its parent's close and so nests on the
// same stack. A parser alone cannot see that depth, so the load counts it.
//
// Use: a CScope on the stack around a load (CSkinParser::ParseFile and a
// collection's item update open one). The first scope of a thread opens the
// budget; scopes opened inside it join it. Once spent, every later element
// and item is refused until the outermost scope ends, so the load unwinds at
// once; the owner of that scope reports the one error (TakeError) and fails.
// One thread: the budget is the calling thread's.
class CSkinLoadBudget {
 public:
  // Elements opened in one load, read from files or replayed.
  static constexpr int kMaxElements = 200000;
  // Levels open at once across every parser of the load. An element is one
  // level; a level of collection items costs kItemLevelCost, what a parser,
  // its section handler and the calls between two item levels take of the
  // stack next to one element. Sized for a 1 MB host thread stack in the
  // optimized builds.
  static constexpr int kMaxNesting = 512;
  static constexpr int kItemLevelCost = 16;
  // Collection items made in one load, whatever their nesting.
  static constexpr int kMaxCollectionItems = 4096;

  class CScope {
   public:
    CScope();
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;
    // True for the scope that opened the budget.
    bool IsOwner() const { return m_pOwned != nullptr; }
    CSkinLoadBudget& Get() const { return *m_pBudget; }

   private:
    CSkinLoadBudget* m_pOwned = nullptr;
    CSkinLoadBudget* m_pBudget = nullptr;
  };

  // The thread's budget; null outside every scope.
  static CSkinLoadBudget* Current();

  // One more element open (name for the message); false, with the budget
  // spent, past either bound.
  bool EnterElement(const char* name);
  void LeaveElements(int count);
  // One level of items of the named collection; false, with the budget
  // spent, when it would nest too deep.
  bool EnterItemLevel(const char* collection);
  void LeaveItemLevel();
  // Up to wanted items (>= 0) for the named collection: fewer near the
  // bound, with one warning per load naming the collection and its count.
  int TakeItems(const char* collection, int wanted, int requestedCount, Core::IMessageLog* log);

  bool IsSpent() const { return m_spent; }
  // The error that spent the budget, once; "" when none or already taken.
  std::string TakeError();
  int GetNesting() const { return m_nesting; }
  int GetElementCount() const { return m_elements; }
  int GetItemCount() const { return m_items; }

 private:
  CSkinLoadBudget() = default;
  void Spend(const std::string& error);

  int m_elements = 0;
  int m_nesting = 0;
  int m_itemLevels = 0;
  int m_items = 0;
  bool m_spent = false;
  bool m_itemsWarned = false;
  bool m_errorTaken = false;
  std::string m_error;
};

}  // namespace Vexa::SkinEngine
