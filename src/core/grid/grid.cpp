// SPDX-License-Identifier: MIT
#include "core/grid/grid.h"

#include <algorithm>

namespace tintora {

// Maps between grid cells and window pixels, and moves a cursor within the grid. Drawing positions
// and click tests use the same corner and step values, so they stay aligned.
Rect Grid::bounds() const {
  const Rect last = CellRect(*this, {columns - 1, rows - 1});
  return {left, top, last.right, last.bottom};
}

Rect CellRect(const Grid& g, GridCell c) {
  const int x = g.left + g.stepX * c.column;
  const int y = g.top + g.stepY * c.row;
  return {x, y, x + g.width, y + g.height};
}

std::optional<GridCell> CellAt(const Grid& g, int x, int y) {
  // This must come before the divisions: they truncate towards zero, so a point just left of or
  // above the grid would land in column or row 0.
  if (x < g.left || y < g.top) return std::nullopt;
  const int column = (x - g.left) / g.stepX;
  const int row = (y - g.top) / g.stepY;
  if (column >= g.columns || row >= g.rows) return std::nullopt;
  // With left 315, step 30 and hit width 21, x = 335 is offset 20 and hits column 0; x = 336 falls
  // in the gap.
  if (x - g.left - g.stepX * column >= g.hitWidth || y - g.top - g.stepY * row >= g.hitHeight) return std::nullopt;
  return GridCell{column, row};
}

GridCell Moved(const Grid& g, GridCell c, GridMove move) {
  switch (move) {
    case GridMove::Left:
      c.column = std::max(0, c.column - 1);
      break;
    case GridMove::Right:
      c.column = std::min(g.columns - 1, c.column + 1);
      break;
    case GridMove::Up:
      c.row = std::max(0, c.row - 1);
      break;
    case GridMove::Down:
      c.row = std::min(g.rows - 1, c.row + 1);
      break;
    case GridMove::RowStart:
      c.column = 0;
      break;
    case GridMove::RowEnd:
      c.column = g.columns - 1;
      break;
    case GridMove::FirstRow:
      c.row = 0;
      break;
    case GridMove::LastRow:
      c.row = g.rows - 1;
      break;
  }
  return c;
}

}  // namespace tintora
