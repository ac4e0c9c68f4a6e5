// SPDX-License-Identifier: MIT
// A grid of colour cells as a screen draws it: where each cell lies, which
// cell a click takes, and how a keyboard cursor moves over it. Each screen
// describes its grids once; the drawing, the click tests and the cursor all
// come from that description.
#pragma once

#include <optional>

#include "core/geometry.h"

namespace tintora {

struct GridCell {
  int column = 0;
  int row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

struct Grid {
  int left = 0, top = 0;            // the first cell's top-left corner
  int columns = 0, rows = 0;
  int width = 0, height = 0;        // a cell's size
  int stepX = 0, stepY = 0;         // from one cell's corner to the next one's
  int hitWidth = 0, hitHeight = 0;  // the area a click takes the cell in, from its corner

  int count() const { return columns * rows; }
  // The cells in reading order: row by row, left to right.
  int indexOf(GridCell c) const { return c.row * columns + c.column; }
  GridCell cellOf(int index) const { return {index % columns, index / columns}; }
  // The area of all the cells.
  Rect bounds() const;
};

Rect CellRect(const Grid& grid, GridCell cell);
// The cell whose click area holds the point, if any.
std::optional<GridCell> CellAt(const Grid& grid, int x, int y);

// The keys that move a grid cursor: the arrows by one cell, stopping at the
// edges; Home and End to the ends of the row; Page Up and Page Down to the
// first and last row.
enum class GridMove { Left, Right, Up, Down, RowStart, RowEnd, FirstRow, LastRow };
GridCell Moved(const Grid& grid, GridCell from, GridMove move);

}  // namespace tintora
