// SPDX-License-Identifier: MIT
// Picking a colour from anywhere on the screen: the magnifier that follows the
// pointer (the pixels around it, enlarged, with the code under it) and the
// reading of a colour the desktop reports as fractions.
#pragma once

#include <optional>

#include "core/geometry.h"

namespace tintora::pick {

// The magnifier shows kCells x kCells screen pixels centred on the pointer,
// each as a kZoom x kZoom square inside a one-pixel border, and beneath them a
// line with the code of the pixel under the pointer.
inline constexpr int kRadius = 5;
inline constexpr int kCells = 2 * kRadius + 1;
inline constexpr int kZoom = 8;
inline constexpr int kCaptionHeight = 16;
inline constexpr int kWidth = kCells * kZoom + 2;
inline constexpr int kHeight = kWidth + kCaptionHeight;
// How far the magnifier keeps from the pointer, on both axes.
inline constexpr int kGap = 20;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The magnifier's top-left corner for a pointer at (x, y) on a screen:
// below and to the right of the pointer, on the other side of it where the
// screen ends, and never over the pixels it shows when the screen is larger
// than twice the magnifier.
Point MagnifierAt(Point pointer, const Rect& screen);

// Where the pixel `column`, `row` of the shown square (0 to kCells - 1; the
// pointer's pixel is kRadius, kRadius) is drawn, in the magnifier's own pixels.
Rect CellRect(int column, int row);
// The line with the code beneath the enlarged pixels.
Rect CaptionRect();

// A colour reported as three fractions from 0 to 1 (as the desktop portal's
// colour picker does), each rounded to the nearest of the 256 steps; values a
// little outside the range are clamped. Nothing for a value that is no number.
std::optional<Rgb> FromFractions(double red, double green, double blue);

}  // namespace tintora::pick
