// SPDX-License-Identifier: MIT
#include "core/grid/grid.h"

#include <gtest/gtest.h>

#include "core/all/allpaint.h"
#include "core/names/namesscreen.h"
#include "core/palettes/palettes.h"

namespace tintora {
namespace {

struct Named {
  const char* name;
  Grid grid;
};
const Named kGrids[] = {{"swatches", all::kSwatches},
                        {"patches", names::kPatches},
                        {"left panel", palettes::kLeftPanel},
                        {"right panel", palettes::kRightPanel}};

// Every pixel of a window larger than the screens: the cell a click there
// takes is the one cell whose click area (its corner and the click size)
// holds it, found by looking at every cell.
TEST(Grid, AClickTakesTheOneCellWhoseAreaHoldsThePoint) {
  for (const auto& [name, g] : kGrids)
    for (int y = -5; y < 500; ++y)
      for (int x = -5; x < 660; ++x) {
        std::optional<GridCell> expected;
        for (int i = 0; i < g.count(); ++i) {
          const Rect r = CellRect(g, g.cellOf(i));
          if (x >= r.left && x < r.left + g.hitWidth && y >= r.top && y < r.top + g.hitHeight) {
            ASSERT_FALSE(expected) << name << ": two cells at " << x << "," << y;
            expected = g.cellOf(i);
          }
        }
        ASSERT_EQ(CellAt(g, x, y), expected) << name << " at " << x << "," << y;
      }
}

// The screens' grids, as published in their pixels: corners, sizes and the
// last cells (the hit areas are checked by the screens' own tests).
TEST(Grid, TheScreensGridsLieWhereTheyAreDrawn) {
  EXPECT_EQ(CellRect(all::kSwatches, {0, 0}), (Rect{360, 12, 380, 22}));
  EXPECT_EQ(CellRect(all::kSwatches, {5, 31}), (Rect{560, 415, 580, 425}));
  EXPECT_EQ(CellRect(names::kPatches, {9, 13}), (Rect{585, 392, 605, 412}));
  EXPECT_EQ(palettes::kLeftPanel.bounds(), (Rect{300, 20, 540, 380}));
  EXPECT_EQ(palettes::kRightPanel.bounds(), (Rect{560, 20, 600, 420}));
  EXPECT_EQ(all::kSwatches.count(), 192);
  EXPECT_EQ(names::kPatches.count(), 140);
  EXPECT_EQ(palettes::kLeftPanel.count() + palettes::kRightPanel.count(), 256);
}

TEST(Grid, TheCursorMovesAndStopsAtTheEdges) {
  const Grid& g = names::kPatches;  // 10 columns, 14 rows
  struct Case {
    GridCell from;
    GridMove move;
    GridCell to;
  } cases[] = {
      {{4, 6}, GridMove::Left, {3, 6}},     {{0, 6}, GridMove::Left, {0, 6}},
      {{4, 6}, GridMove::Right, {5, 6}},    {{9, 6}, GridMove::Right, {9, 6}},
      {{4, 6}, GridMove::Up, {4, 5}},       {{4, 0}, GridMove::Up, {4, 0}},
      {{4, 6}, GridMove::Down, {4, 7}},     {{4, 13}, GridMove::Down, {4, 13}},
      {{4, 6}, GridMove::RowStart, {0, 6}}, {{4, 6}, GridMove::RowEnd, {9, 6}},
      {{4, 6}, GridMove::FirstRow, {4, 0}}, {{4, 6}, GridMove::LastRow, {4, 13}},
  };
  for (const Case& c : cases) {
    const GridCell to = Moved(g, c.from, c.move);
    EXPECT_EQ(to, c.to) << c.from.column << "," << c.from.row << " move " << static_cast<int>(c.move);
  }
  for (int i = 0; i < g.count(); ++i) EXPECT_EQ(g.indexOf(g.cellOf(i)), i);
}

}  // namespace
}  // namespace tintora
