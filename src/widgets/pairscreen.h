// SPDX-License-Identifier: MIT
// What every screen with a foreground and a background (24-bit, hues,
// browser palettes) adds to its window beside the designed controls.
#pragma once

#include <functional>

#include "colour/rgb.h"
#include "core/side.h"
#include "widgets/csscopy.h"

class QLineEdit;
class QWidget;

namespace tintora {

class ContrastStrip;

struct PairScreen {
  std::function<Rgb(Side)> colour;                 // the colour the screen holds for a side
  std::function<void(Side, const Rgb&)> take;      // takes a colour for a side through the screen's own path
  QLineEdit* foreBox = nullptr;                    // the code boxes that get Copy as
  QLineEdit* backBox = nullptr;
  Pasting pasting = Pasting::Plain;                // whether the boxes take pasted CSS
};

// Adds the contrast strip, whose fixes the screen takes as `take` says, and
// Copy as on the window and on both code boxes. Returns the strip.
ContrastStrip* AddPairScreenParts(QWidget* window, const PairScreen& screen);

}  // namespace tintora
