// SPDX-License-Identifier: MIT
// What the 24-bit colours screen draws, and where: the 192 sample swatches,
// their channel labels and the preview. Coordinates are window client pixels.
#pragma once

#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/grid/grid.h"

namespace tintora::all {

// The 192 swatches: 6 columns of 32, each 20 by 10 pixels, outlined in
// black, 40 pixels apart across and 13 down. A click takes a swatch on it or
// on the pixel column to its right or the pixel row below it.
inline constexpr Grid kSwatches{.left = 360, .top = 12, .columns = 6, .rows = 32, .width = 20, .height = 10,
                                .stepX = 40, .stepY = 13, .hitWidth = 21, .hitHeight = 11};
inline constexpr int kSwatchColumns = kSwatches.columns;
inline constexpr int kSwatchRows = kSwatches.rows;

// Swatch of column c (0..5), row r (0..31).
Rect SwatchRect(int column, int row);
Rgb SwatchColour(int column, int row);

// The labels in drawing order: six green column labels, 32 red labels at the
// left, 32 blue labels at the right. They are drawn on the window's colour.
std::vector<TextItem> SwatchLabels();

// The code of the swatch whose hit area (the swatch and one more pixel to the
// right and downwards) holds the point, or an empty text.
std::string SampleCodeAt(int x, int y);

// The preview: a box in the background colour with a white 2-pixel outline,
// two instruction lines in the foreground colour and a foreground block.
inline constexpr Rect kPreviewBox{30, 254, 240, 392};
inline constexpr Rect kForegroundBlock{60, 284, 210, 362};
struct InstructionLine {
  int x, y;
  const char* text;
};
inline constexpr InstructionLine kFirstInstruction{41, 260, "Left click samples for foreground colour"};
inline constexpr InstructionLine kSecondInstruction{36, 372, "Right click samples for background colour"};

// Below the contrast strip: the row of the eyedropper's buttons and its line
// of help. The window ends with it.
inline constexpr Rect kPickRow{0, 452, 624, 478};

}  // namespace tintora::all
