#pragma once

#include <list>

#include "Core/TDynamicVector.h"
#include "Layout/CBaseGroupLayoutCell.h"
#include "Layout/ITableLayoutRow.h"

namespace Vexa::Layout {

// A cell that places its children in rows and columns. Build it row by row:
// AddRow, then AddChild for each cell of that row. Every column is as wide as
// its widest displayed cell; a row is as high as its fixed height, else its
// relative height (a fraction of the inner height, known only when the table
// is arranged), else its highest cell. Cells are aligned inside their column
// and row by their options; explicit positions are ignored. Rows and the
// cells added owned are deleted with the table; destroying the table hides
// every cell first, so cells added not owned must outlive it.
class CTableLayoutCell : public CBaseGroupLayoutCell {
 public:
  class CRow;

  CTableLayoutCell(int hMargin, int vMargin, int hSpacing, int vSpacing);
  ~CTableLayoutCell() override;

  // Null cell or no current row: null, nothing added. Otherwise the cell goes
  // into the current row before the current cell position (consecutive calls
  // keep their order).
  ILayoutOptions* AddChild(ILayoutCell* cell, const ILayoutOptions& options, bool owned) override;
  void RemoveChild(ILayoutCell* cell, bool deleteOwned) override;
  // Null: new cells go to the front of the current row. A listed cell: its row
  // becomes current and new cells follow it. Otherwise: the end of the last row.
  void SetInsertionPoint(ILayoutCell* after) override;
  ILayoutCell* GetInsertionPoint() override;

  // Deletes every row with its owned cells; no row is current afterwards.
  void Clear() override;
  // Shows or hides this table, then every cell of every row.
  void Show(bool shown) override;
  void Arrange(const C2DPoint& origin) override;
  void ComputeContentSize(bool computeChildren) override;

  // Removes and deletes a listed row; in every case the last row becomes
  // current and new cells go to its end.
  virtual void RemoveRow(ITableLayoutRow* row);
  // A listed row becomes current (new cells to its end); null or an unlisted
  // row: no row is current.
  virtual void SetCurrentRow(ITableLayoutRow* row);
  virtual ITableLayoutRow* GetCurrentRow();

  // A new row after the current one, which becomes current. Negative values
  // are not set; the fixed height takes precedence over the relative one.
  ITableLayoutRow* AddRow(float relativeHeight, int height);

  int GetColumnCount() const { return m_columnCount; }
  int GetRowCount() const { return m_rowCount; }
  // Computed sizes; 0 for an index out of range.
  int GetColumnWidth(int column) const;
  int GetRowHeight(int row) const;

 private:
  using Rows = std::list<CRow*>;
  using Cells = std::list<CChildEntry>;

  CRow* CurrentRow() const;
  // Makes the row at rowPosition current, new cells going to its end.
  void MakeCurrent(Rows::iterator rowPosition);
  void MakeLastRowCurrent();
  int LargestCellCount() const;

  int m_hSpacing;
  int m_vSpacing;
  int m_columnCount = 0;
  int m_rowCount = 0;
  Core::TDynamicVector<int> m_columnWidths;
  Core::TDynamicVector<int> m_rowHeights;
  Rows m_rows;
  Cells::iterator m_currentCell;
  // The current row is the one just before this position (none at the front).
  Rows::iterator m_currentRowPosition;
};

// One row: its cells in column order and its height settings.
class CTableLayoutCell::CRow : public ITableLayoutRow {
 public:
  CRow(CTableLayoutCell& table, float relativeHeight, int height);
  // Stops listening to its cells' options and deletes the owned cells.
  ~CRow() override;
  CRow(const CRow&) = delete;
  CRow& operator=(const CRow&) = delete;

  void Remove() override;

  float GetRelativeHeight() const { return m_relativeHeight; }
  int GetHeight() const { return m_height; }
  int GetCellCount() const { return m_cellCount; }

 private:
  friend class CTableLayoutCell;

  bool HasHeight() const { return m_height >= 0; }
  // NaN counts as not set.
  bool HasRelativeHeight() const { return m_relativeHeight >= 0.0f; }

  Cells m_cells;
  float m_relativeHeight;
  int m_height;
  int m_cellCount = 0;
  CTableLayoutCell* m_pTable;
};

}  // namespace Vexa::Layout
