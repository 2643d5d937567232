#pragma once

namespace Vexa::Layout {

// A row of a table cell, handed out so that its owner (a skin) can take it
// out again.
class ITableLayoutRow {
 public:
  // Asks the table to remove this row; the table deletes it (and its owned cells).
  virtual void Remove() = 0;
  virtual ~ITableLayoutRow() = default;
};

}  // namespace Vexa::Layout
