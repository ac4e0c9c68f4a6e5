// SPDX-License-Identifier: MIT
#include "core/all/allpaint.h"

#include "colour/colourtext.h"

namespace tintora::all {

// The swatches' places, colours, labels and hit test all go by the column and row of kSwatches, so
// the colour formula and the label loops must change together.
Rect SwatchRect(int column, int row) { return CellRect(kSwatches, {column, row}); }

Rgb SwatchColour(int column, int row) {
  // Blue climbs to 255 at row 15, is 255 again at row 16 and falls to 0 at row 31, while red
  // starts again from 0 at row 16.
  const int blue = row < 16 ? 17 * row : 17 * (31 - row);
  return {17 * (row % 16), 51 * column, blue};
}

std::vector<TextItem> SwatchLabels() {
  std::vector<TextItem> labels;
  labels.reserve(kSwatchColumns + 2 * kSwatchRows);
  for (int c = 0; c < kSwatchColumns; ++c) labels.push_back({363 + 40 * c, -1, ChannelToHex(51 * c), kGreen});
  int k = 0;
  for (int r = 0; r < kSwatchRows; ++r) {
    if (r == 16) k = 0;
    labels.push_back({336, 10 + 13 * r, ChannelToHex(17 * k), kRed});
    ++k;
  }
  k = 0;
  for (int r = 0; r < kSwatchRows; ++r) {
    // After row 15 the step has reached 16, which would give 272; 15 repeats 255 and starts the
    // way down.
    if (r == 16) k = 15;
    labels.push_back({593, 10 + 13 * r, ChannelToHex(17 * k), kBlue});
    k += r < 16 ? 1 : -1;
  }
  return labels;
}

std::string SampleCodeAt(int x, int y) {
  const auto cell = CellAt(kSwatches, x, y);
  if (!cell) return {};
  return SwatchColour(cell->column, cell->row).code();
}

}  // namespace tintora::all
