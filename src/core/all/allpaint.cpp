// SPDX-License-Identifier: MIT
#include "core/all/allpaint.h"

#include "colour/colourtext.h"

namespace tintora::all {

Rect SwatchRect(int column, int row) { return {360 + 40 * column, 12 + 13 * row, 380 + 40 * column, 22 + 13 * row}; }

Rgb SwatchColour(int column, int row) {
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
    if (r == 16) k = 15;
    labels.push_back({593, 10 + 13 * r, ChannelToHex(17 * k), kBlue});
    k += r < 16 ? 1 : -1;
  }
  return labels;
}

std::string SampleCodeAt(int x, int y) {
  if (x < 360 || y < 12) return {};
  const int dx = x - 360;
  const int c = dx / 40;
  if (dx - 40 * c > 20 || c > 5) return {};
  const std::string g = ChannelToHex(51 * c);
  const int dy = y - 12;
  const int r = dy / 13;
  if (dy - 13 * r > 10 || r > 31) return {};
  const std::string red = ChannelToHex(r < 16 ? 17 * r : 17 * (r - 16));
  const std::string blue = ChannelToHex(r < 16 ? 17 * r : 17 * (31 - r));
  std::string result = "  " + g + "  ";
  result.replace(0, 2, red);
  result.replace(4, 2, blue);
  return result;
}

}  // namespace tintora::all
