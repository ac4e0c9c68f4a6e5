// SPDX-License-Identifier: MIT
// Grids of cells as screen readers expect a table: rows and columns, each
// cell made when first asked for and kept, with its place in the table.
// Screen readers name such a table when the focus enters one of its cells
// and say where the cell stands; a table that does not tell its rows and
// columns is passed over as mere layout.
#pragma once

#include <QAccessibleWidget>

#include <map>

namespace tintora {

class AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit AccessibleGrid(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}
  ~AccessibleGrid() override;

  // The cells, row by row.
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  // The cell the grid marks as chosen (the cursor), or -1.
  virtual int chosen() const { return -1; }

  int childCount() const override { return rows() * columns(); }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  int columnCount() const override { return columns(); }
  int rowCount() const override { return rows(); }
  QAccessibleInterface* cellAt(int row, int column) const override;
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedCellCount() const override { return chosenCell() ? 1 : 0; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 protected:
  // A new interface for the cell at an index.
  virtual QAccessibleInterface* makeCell(int index) const = 0;

 private:
  QAccessibleInterface* chosenCell() const;
  mutable std::map<int, QAccessible::Id> cells_;
};

// A cell's place in its grid, from its index (row by row) and the grid's
// width. Each cell is one row high and one column wide.
class AccessibleGridPlace : public QAccessibleTableCellInterface {
 public:
  explicit AccessibleGridPlace(int index) : index_(index) {}

  int index() const { return index_; }
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }

 private:
  int columns() const;
  int index_;
};

}  // namespace tintora
