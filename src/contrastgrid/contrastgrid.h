// SPDX-License-Identifier: MIT
// The contrast grid of a list of colours: every colour as text (one row each)
// on every colour as background (one column each), with the ratio and the
// verdict for one level of WCAG, the fixes for a failing pair, a keyboard
// cursor with one sentence per cell for screen readers, and the grid as a
// standalone HTML page or a Markdown table.
//
// With a "view as" simulation on, ratios and verdicts are those of the
// simulated colours: a pair that only hue tells apart fails for a viewer who
// cannot see that hue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "colour/contrast.h"
#include "colour/rgb.h"
#include "colour/vision.h"
#include "core/grid/grid.h"

namespace tintora::contrastgrid {

// The grid judges at the levels of colour/contrast.h.
using tintora::kLevels;
using tintora::Level;
using tintora::LevelName;
using tintora::Passes;
using tintora::Threshold;

struct Entry {
  std::string name;  // UTF-8; an empty name is shown as the colour's code
  Rgb colour;
};

struct Options {
  Level level;
  // Only the pairs that pass: rows and columns without a passing pair go,
  // failing cells in the rows and columns that stay are blank.
  bool hideFailing;
  VisionView view;

  Options(Level atLevel = Level::NormalAA, bool hide = false, VisionView seenAs = {})
      : level(atLevel), hideFailing(hide), view(seenAs) {}
};

struct Cell {
  int text = 0, background = 0;  // indices into the entries
  bool same = false;             // the diagonal: a colour on itself, no pair
  double ratio = 1;              // of the colours as the view sees them
  std::string ratioText;         // "15.18", cut as the contrast strip cuts it
  bool passes = false;
};

// The two ways to mend a failing pair, each at the level's threshold: the
// nearest colour of the same hue for the text, keeping the background, or
// for the background, keeping the text. Either is missing where no lightness
// of that hue reaches the threshold (then only the other colour can change).
// Under a simulation the fix is a real colour whose simulated form passes
// against the simulated other colour.
struct Fixes {
  std::optional<Rgb> text, background;
};

class ContrastGrid {
 public:
  ContrastGrid(std::vector<Entry> entries, Options options);

  const std::vector<Entry>& entries() const { return entries_; }
  const Options& options() const { return options_; }
  // The entries' colours as the view sees them (the colours themselves with
  // normal vision).
  const std::vector<Rgb>& seen() const { return seen_; }
  // The name the grid uses for entry i: its name, or its code without one.
  std::string nameOf(int i) const;

  // The entry shown in each row (as text) and in each column (as
  // background), in the entries' order: all of them, or with hideFailing only
  // those with at least one passing pair. Both empty means nothing to show:
  // emptyText() says why.
  const std::vector<int>& rows() const { return rows_; }
  const std::vector<int>& columns() const { return columns_; }
  // "" when there is a cell to show; otherwise the sentence to show instead:
  // fewer than two colours, or (hiding failing pairs) no pair passes.
  const std::string& emptyText() const { return emptyText_; }

  // The pair of text entry t on background entry b, worked out when asked:
  // the grid keeps no cell, so its memory grows with the colours, not with
  // their pairs.
  Cell cell(int text, int background) const;
  // The cell at a row and column of what is shown.
  Cell at(GridCell position) const;
  // Whether the cell shows its ratio: not on the diagonal, and not a failing
  // pair while failing pairs are hidden.
  bool shows(const Cell& cell) const;

  // The line above the grid saying which view the verdicts are for: "" with
  // normal vision, else "Simulated: deuteranopia — verdicts are for the
  // simulated colours".
  std::string viewLine() const;
  // The cell for a screen reader: "white text on navy: 15.18 to 1, passes AAA
  // for normal text".
  std::string sentence(const Cell& cell) const;

  // The fixes of a failing pair; none for a passing pair or the diagonal.
  Fixes fixes(const Cell& cell) const;

  // A page that shows the grid without Tintora: UTF-8, CSS inline, no script,
  // nothing loaded from elsewhere.
  std::string html() const;
  // The grid as a Markdown (GitHub-flavoured) table.
  std::string markdown() const;

 private:
  std::vector<Entry> entries_;
  Options options_;
  std::vector<Rgb> seen_;
  std::vector<double> luminance_;  // of the colours seen
  std::vector<int> rows_, columns_;
  std::string emptyText_;
};

// The cursor over the cells shown: every cell of the rows and columns shown
// is a stop, the diagonal and blank cells included, so that rows and columns
// stay in step as in any table. The keys are those of the program's other
// grids: the arrows by one cell, stopping at the edges; Home and End to the
// ends of the row; Page Up and Page Down to the first and last row.
GridCell Moved(const ContrastGrid& grid, GridCell from, GridMove move);

}  // namespace tintora::contrastgrid
