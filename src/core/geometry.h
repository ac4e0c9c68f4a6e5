// SPDX-License-Identifier: MIT
// Plain drawing data shared by the screens' logic: colours and rectangles in
// window client pixels, free of any toolkit.
#pragma once

#include <string>

#include "colour/rgb.h"

namespace tintora {


// A rectangle as left, top, right, bottom; right and bottom lie just outside
// it, so {360, 12, 380, 22} covers the pixel columns 360 to 379 and rows 12 to 21.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// A text drawn with its top-left corner at (x, y).
struct TextItem {
  int x = 0;
  int y = 0;
  std::string text;
  Rgb colour;
};

}  // namespace tintora
