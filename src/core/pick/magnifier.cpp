// SPDX-License-Identifier: MIT
#include "core/pick/magnifier.h"

#include <algorithm>
#include <cmath>

namespace tintora::pick {

Point MagnifierAt(Point pointer, const Rect& screen) {
  const auto place = [](int at, int low, int high, int size) {
    int p = at + kGap;
    // On a screen spanning 0 to 1920 with the pointer at 1850, 1870 + 90 passes the edge, so p
    // becomes 1850 - 20 - 90 = 1740.
    if (p + size > high) p = at - kGap - size;
    // A screen too small for either side: keep the magnifier on it.
    return std::clamp(p, low, std::max(low, high - size));
  };
  return {place(pointer.x, screen.left, screen.right, kWidth), place(pointer.y, screen.top, screen.bottom, kHeight)};
}

Rect CellRect(int column, int row) {
  // Column 10 covers 81 up to 89, which leaves pixel 89 for the border.
  const int x = 1 + column * kZoom;
  const int y = 1 + row * kZoom;
  return {x, y, x + kZoom, y + kZoom};
}

// The enlarged square is as tall as it is wide, so kWidth is also its bottom edge.
Rect CaptionRect() { return {0, kWidth, kWidth, kHeight}; }

std::optional<Rgb> FromFractions(double red, double green, double blue) {
  int out[3];
  const double in[3] = {red, green, blue};
  for (int i = 0; i < 3; ++i) {
    // Tested before the clamp, which lets NaN through to lround, where the result is unspecified.
    if (std::isnan(in[i])) return std::nullopt;
    out[i] = static_cast<int>(std::lround(std::clamp(in[i], 0.0, 1.0) * 255.0));
  }
  return Rgb{out[0], out[1], out[2]};
}

}  // namespace tintora::pick
