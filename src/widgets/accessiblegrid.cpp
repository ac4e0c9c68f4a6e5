// SPDX-License-Identifier: MIT
#include "widgets/accessiblegrid.h"

namespace tintora {

// The cells were registered with QAccessible, which holds them until each is deleted by its id.
AccessibleGrid::~AccessibleGrid() {
  for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
}

// Makes a cell on first request and keeps its id, so later calls for that index find the same
// interface.
QAccessibleInterface* AccessibleGrid::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  auto found = cells_.find(index);
  if (found == cells_.end())
    found = cells_.emplace(index, QAccessible::registerAccessibleInterface(makeCell(index))).first;
  return QAccessible::accessibleInterface(found->second);
}

// Finds only cells that child() has already made; any other interface gives -1.
int AccessibleGrid::indexOfChild(const QAccessibleInterface* child) const {
  for (const auto& [index, id] : cells_)
    if (QAccessible::accessibleInterface(id) == child) return index;
  return -1;
}

void* AccessibleGrid::interface_cast(QAccessible::InterfaceType type) {
  // The cast comes before the conversion to void*, since the table base may lie at another address
  // than the object.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* AccessibleGrid::cellAt(int row, int column) const {
  // Without the column check, column 8 of an 8-column grid would land on the next row's first
  // cell.
  if (row < 0 || row >= rows() || column < 0 || column >= columns()) return nullptr;
  return child(row * columns() + column);
}

QAccessibleInterface* AccessibleGrid::chosenCell() const {
  const int index = chosen();
  return index >= 0 ? child(index) : nullptr;
}

QList<QAccessibleInterface*> AccessibleGrid::selectedCells() const {
  if (QAccessibleInterface* cell = chosenCell()) return {cell};
  return {};
}

// Gives 0 when there is no table, which the two index methods test before dividing.
int AccessibleGridPlace::columns() const {
  QAccessibleInterface* grid = table();
  QAccessibleTableInterface* rowsAndColumns = grid ? grid->tableInterface() : nullptr;
  return rowsAndColumns ? rowsAndColumns->columnCount() : 0;
}

int AccessibleGridPlace::columnIndex() const {
  const int width = columns();
  // Cells count row by row: index 19 in 8 columns is column 3 of row 2.
  return width > 0 ? index_ % width : -1;
}

int AccessibleGridPlace::rowIndex() const {
  const int width = columns();
  return width > 0 ? index_ / width : -1;
}

}  // namespace tintora
