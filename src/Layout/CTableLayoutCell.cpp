/*
 * Lays cells out in rows whose columns line up across the table. New rows and cells go in at a
 * current position made of a row iterator and a cell iterator, and edits to rows or cells keep
 * both valid. ComputeContentSize takes each column's width from its widest cell and each row's
 * height from its setting or its tallest cell; Arrange then resolves relative sizes, measures
 * again if needed and places the cells. Flex weights and explicit positions in the options are not
 * read here.
 */
#include "Layout/CTableLayoutCell.h"

#include <algorithm>
#include <iterator>

#include "Layout/LayoutArithmetic.h"

namespace Vexa::Layout {

CTableLayoutCell::CRow::CRow(CTableLayoutCell& table, float relativeHeight, int height)
    : m_relativeHeight(relativeHeight), m_height(height), m_pTable(&table) {}

// The cells are moved out first, so the row is already empty while its owned cells are deleted.
// The table must still exist here, since it stops the listening.
CTableLayoutCell::CRow::~CRow() {
  Cells cells;
  cells.swap(m_cells);
  m_cellCount = 0;
  for (CChildEntry& entry : cells) {
    m_pTable->StopListening(entry);
    if (entry.owned) delete entry.cell;
  }
}

void CTableLayoutCell::CRow::Remove() { m_pTable->RemoveRow(this); }

CTableLayoutCell::CTableLayoutCell(int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(hMargin, vMargin),
      m_hSpacing(hSpacing),
      m_vSpacing(vSpacing),
      m_currentRowPosition(m_rows.end()) {}

CTableLayoutCell::~CTableLayoutCell() {
  // With the table hidden, CLayoutCell::InvalidateLayout only marks it dirty, so the invalidation
  // at the end of Clear has no layout to run.
  Show(false);
  Clear();
}

// m_currentRowPosition points one past the current row, which makes it the place for the next
// insert as well; at begin() there is no current row.
CTableLayoutCell::CRow* CTableLayoutCell::CurrentRow() const {
  if (m_currentRowPosition == m_rows.begin()) return nullptr;
  return *std::prev(m_currentRowPosition);
}

void CTableLayoutCell::MakeCurrent(Rows::iterator rowPosition) {
  m_currentRowPosition = std::next(rowPosition);
  m_currentCell = (*rowPosition)->m_cells.end();
}

void CTableLayoutCell::MakeLastRowCurrent() {
  m_currentRowPosition = m_rows.end();
  // Without rows m_currentCell is left as it is; it is only meaningful while CurrentRow is not
  // null.
  if (CRow* row = CurrentRow()) m_currentCell = row->m_cells.end();
}

int CTableLayoutCell::LargestCellCount() const {
  int count = 0;
  for (const CRow* row : m_rows) count = std::max(count, row->m_cellCount);
  return count;
}

ITableLayoutRow* CTableLayoutCell::AddRow(float relativeHeight, int height) {
  // Goes in right after the current row and becomes current itself, so repeated calls append in
  // order. With no current row it becomes the first row.
  auto position = m_rows.insert(m_currentRowPosition, new CRow(*this, relativeHeight, height));
  MakeCurrent(position);
  ++m_rowCount;
  InvalidateLayout();
  return *position;
}

ILayoutOptions* CTableLayoutCell::AddChild(ILayoutCell* cell, const ILayoutOptions& options, bool owned) {
  CRow* row = CurrentRow();
  // A cell needs a row to go into, so AddRow or SetCurrentRow has to come first.
  if (!cell || !row || cell == static_cast<ILayoutCell*>(this)) return nullptr;
  auto entry = row->m_cells.insert(m_currentCell, CChildEntry{cell, CLayoutOptions(options), owned});
  cell->SetParent(this);
  ++row->m_cellCount;
  // Adding can only raise the count, so comparing with this row is enough; removal needs a full
  // recount.
  m_columnCount = std::max(m_columnCount, row->m_cellCount);
  InvalidateLayout();
  Listen(*entry);
  return &entry->options;
}

void CTableLayoutCell::RemoveChild(ILayoutCell* cell, bool deleteOwned) {
  if (!cell) return;
  for (CRow* row : m_rows) {
    auto entry = std::find_if(row->m_cells.begin(), row->m_cells.end(),
                              [cell](const CChildEntry& e) { return e.cell == cell; });
    if (entry == row->m_cells.end()) continue;
    StopListening(*entry);
    const bool deleteCell = entry->owned && deleteOwned;
    row->m_cells.erase(entry);
    --row->m_cellCount;
    m_columnCount = LargestCellCount();
    // The iterator may have pointed at the erased cell. If the cell was in another row, it is
    // unaffected.
    if (row == CurrentRow()) m_currentCell = row->m_cells.end();
    if (deleteCell) delete cell;
    InvalidateLayout();
    return;
  }
}

void CTableLayoutCell::SetInsertionPoint(ILayoutCell* after) {
  if (after == GetInsertionPoint()) return;
  if (!after) {
    // Null means the front of the current row, not of the table.
    if (CRow* row = CurrentRow()) m_currentCell = row->m_cells.begin();
    return;
  }
  for (auto position = m_rows.begin(); position != m_rows.end(); ++position) {
    Cells& cells = (*position)->m_cells;
    auto entry =
        std::find_if(cells.begin(), cells.end(), [after](const CChildEntry& e) { return e.cell == after; });
    if (entry == cells.end()) continue;
    // The cell's row becomes current too, since the two iterators must always refer to the same
    // row.
    m_currentRowPosition = std::next(position);
    m_currentCell = std::next(entry);
    return;
  }
  MakeLastRowCurrent();
}

ILayoutCell* CTableLayoutCell::GetInsertionPoint() {
  CRow* row = CurrentRow();
  if (!row || m_currentCell == row->m_cells.begin()) return nullptr;
  return std::prev(m_currentCell)->cell;
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row) {
  auto position = std::find(m_rows.begin(), m_rows.end(), row);
  if (position != m_rows.end()) {
    CRow* removed = *position;
    m_rows.erase(position);
    --m_rowCount;
    // Only a row with the largest count can lower it: with counts 3, 5 and 2, removing the row of
    // 2 leaves 5.
    if (removed->m_cellCount >= m_columnCount) m_columnCount = LargestCellCount();
    // The current positions may have pointed into the erased row.
    MakeLastRowCurrent();
    delete removed;
    InvalidateLayout();
    return;
  }
  MakeLastRowCurrent();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row) {
  // Choosing the current row again keeps the insertion point inside it, where MakeCurrent would
  // move it to the row's end.
  if (row && row == static_cast<ITableLayoutRow*>(CurrentRow())) return;
  auto position = std::find(m_rows.begin(), m_rows.end(), row);
  if (!row || position == m_rows.end()) {
    // Leaves no current row: AddChild then returns null, and AddRow inserts at the top.
    m_currentRowPosition = m_rows.begin();
    return;
  }
  MakeCurrent(position);
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() { return CurrentRow(); }

void CTableLayoutCell::Clear() {
  // Unlinked first: a deleted cell's listeners must find the table empty.
  Rows rows;
  rows.swap(m_rows);
  m_currentRowPosition = m_rows.end();
  m_columnCount = 0;
  m_rowCount = 0;
  m_columnWidths.SetSize(0, true);
  m_rowHeights.SetSize(0, true);
  // Each row's destructor deletes its owned cells.
  for (CRow* row : rows) delete row;
  InvalidateLayout();
}

void CTableLayoutCell::Show(bool shown) {
  CLayoutCell::Show(shown);
  for (CRow* row : m_rows)
    for (CChildEntry& entry : row->m_cells) entry.cell->Show(shown);
}

int CTableLayoutCell::GetColumnWidth(int column) const {
  return column >= 0 && column < m_columnWidths.GetSize() ? m_columnWidths[column] : 0;
}

int CTableLayoutCell::GetRowHeight(int row) const {
  return row >= 0 && row < m_rowHeights.GetSize() ? m_rowHeights[row] : 0;
}

// Runs in two modes. With computeChildren set, rows of relative height count as 0, because their
// height depends on the table's own size. Arrange calls it with false once it has written those
// heights, and they are then kept and counted.
void CTableLayoutCell::ComputeContentSize(bool computeChildren) {
  const int n = m_columnCount;
  const int m = static_cast<int>(m_rows.size());
  if (n == 0) return;
  m_columnWidths.SetSize(n, true);
  for (int c = 0; c < n; ++c) m_columnWidths[c] = 0;
  // Resized only when the row count differs, so that the heights Arrange has just written survive
  // the second run.
  if (m_rowHeights.GetSize() != m) m_rowHeights.SetSize(m, true);
  int i = 0;
  for (const CRow* row : m_rows) {
    if (!row->HasHeight() && !row->HasRelativeHeight()) m_rowHeights[i] = 0;
    int c = 0;
    for (const CChildEntry& entry : row->m_cells) {
      // A cell that is not displayed takes no column, so the cells after it move one column to the
      // left.
      if (!entry.cell->IsDisplayed()) continue;
      if (c >= n) break;
      const C2DSize size = ChildContentSize(entry, computeChildren);
      m_columnWidths[c] = std::max(m_columnWidths[c], size.width);
      if (!row->HasHeight() && !row->HasRelativeHeight())
        m_rowHeights[i] = std::max(m_rowHeights[i], size.height);
      ++c;
    }
    // A fixed height wins over both a relative one and the cells' own heights.
    if (row->HasHeight())
      m_rowHeights[i] = row->m_height;
    else if (row->HasRelativeHeight() && computeChildren)
      m_rowHeights[i] = 0;
    ++i;
  }
  // Columns of 10, 20 and 30 with spacing 4 and margin 5 give 2 * 4 + 10 + 60 = 78.
  int64_t width = int64_t{n - 1} * m_hSpacing + 2 * int64_t{GetHMargin()};
  for (int c = 0; c < n; ++c) width += m_columnWidths[c];
  int64_t height = int64_t{m - 1} * m_vSpacing + 2 * int64_t{GetVMargin()};
  i = 0;
  for (const CRow* row : m_rows) {
    if (row->HasHeight() || !row->HasRelativeHeight() || (row->m_relativeHeight != 0.0f && !computeChildren))
      height += m_rowHeights[i];
    ++i;
  }
  SetContentSize(width, height);
}

void CTableLayoutCell::Arrange(const C2DPoint& origin) {
  const C2DPoint at = origin;
  SetPosition(at);
  const int n = m_columnCount;
  const int m = static_cast<int>(m_rows.size());
  // The content was not computed for the current rows and cells.
  if (m_columnWidths.GetSize() != n || m_rowHeights.GetSize() != m) return;
  C2DSize own;
  GetSize(own);
  const int64_t hm = GetHMargin();
  const int64_t vm = GetVMargin();
  const float innerWidth = static_cast<float>(own.width - 2 * hm);
  const float innerHeight = static_cast<float>(own.height - 2 * vm);
  bool changed = false;
  int i = 0;
  for (const CRow* row : m_rows) {
    if (row->HasRelativeHeight() && !row->HasHeight()) {
      // Set before the row's cells are sized, as their relative heights are fractions of it: an
      // inner height of 200 with a row fraction of 0.25 gives 50, and a cell fraction of 0.5 then
      // gives 25.
      m_rowHeights[i] = TruncateToInt(innerHeight * row->m_relativeHeight);
      changed = true;
    }
    for (const CChildEntry& entry : row->m_cells) {
      if (!entry.cell->IsDisplayed()) continue;
      C2DSize current;
      entry.cell->GetSize(current);
      C2DSize size = current;
      // Widths are fractions of the table's inner width, not of the column, whose width follows
      // from its cells.
      if (entry.options.IsRelativeWidthSet())
        size.width = TruncateToInt(innerWidth * entry.options.GetWidth());
      if (entry.options.IsRelativeHeightSet())
        size.height = TruncateToInt(static_cast<float>(m_rowHeights[i]) * entry.options.GetHeight());
      if (size != current) {
        entry.cell->SetSize(size);
        changed = true;
      }
    }
    ++i;
  }
  // Brings the column widths and content size up to date before the free room is worked out from
  // them.
  if (changed) ComputeContentSize(false);
  const C2DSize content = GetContentSize();
  int64_t y = at.y + vm;
  int64_t x0 = at.x + hm;
  const int64_t freeHeight = int64_t{own.height} - content.height;
  const int64_t freeWidth = int64_t{own.width} - content.width;
  // Free room moves the table's content as a block. It is negative on overflow, so centring then
  // shifts the content up by half the excess.
  if (freeHeight != 0) {
    if (GetInternalVAlign() == Core::Align::eVCenter) y += freeHeight / 2;
    if (GetInternalVAlign() == Core::Align::eBottom) y += freeHeight;
  }
  if (freeWidth != 0) {
    if (GetInternalHAlign() == Core::Align::eHCenter) x0 += freeWidth / 2;
    if (GetInternalHAlign() == Core::Align::eRight) x0 += freeWidth;
  }
  i = 0;
  for (const CRow* row : m_rows) {
    int64_t x = x0;
    int c = 0;
    const int64_t rh = m_rowHeights[i];
    for (const CChildEntry& entry : row->m_cells) {
      // Cells without a column go to the zero point and leave x and c alone, matching the columns
      // counted in ComputeContentSize.
      if (!entry.cell->IsDisplayed() || c >= n) {
        entry.cell->Arrange(C2DPoint(0, 0));
        continue;
      }
      C2DSize size;
      entry.cell->GetSize(size);
      const int64_t cw = m_columnWidths[c];
      int64_t cx = x;
      // In a column of 40, a cell of 30 moves by 5 when centred and by 10 when aligned right; left
      // adds nothing.
      if (entry.options.GetHAlign() == Core::Align::eHCenter) cx += (cw - size.width) / 2;
      if (entry.options.GetHAlign() == Core::Align::eRight) cx += cw - size.width;
      int64_t cy = y;
      if (entry.options.GetVAlign() == Core::Align::eVCenter) cy += (rh - size.height) / 2;
      if (entry.options.GetVAlign() == Core::Align::eBottom) cy += rh - size.height;
      entry.cell->Arrange(C2DPoint(ClampToInt(cx), ClampToInt(cy)));
      // Advances by the column's width rather than the cell's, which keeps the columns aligned
      // from row to row.
      x += cw + m_hSpacing;
      ++c;
    }
    y += rh + m_vSpacing;
    ++i;
  }
}

}  // namespace Vexa::Layout
