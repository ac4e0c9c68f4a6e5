// SPDX-License-Identifier: MIT
// Colours in and out of a screen's code boxes as CSS: a "Copy as" menu and
// Ctrl+Shift+C to copy the colour a box stands for, and pasting of any CSS
// colour into an editable code box as its six digits.
#pragma once

#include <QString>

#include <functional>
#include <utility>

#include "colour/rgb.h"

class QLineEdit;
class QWidget;

namespace tintora {

struct BoxColour {
  std::function<Rgb()> colour;                   // the colour the screen holds for the box
  std::function<QString()> name;                 // the colour's name (names screen), or empty
};
using PairColours = std::function<std::pair<Rgb, Rgb>()>;  // foreground, background

enum class Pasting { Plain, Css };

// The box's context menu gets "Copy as" (its colour as #RRGGBB, rgb(), hsl(),
// oklch(), the name where there is one, and the CSS for the pair where there
// is one), followed by the box's own actions; Ctrl+Shift+C in the box copies
// #RRGGBB. What is copied is what
// the screen holds, not text typed into the box but not entered.
// With Pasting::Css, pasting a CSS colour into the box (Ctrl+V, Shift+Insert,
// the menu's Paste, the middle button's selection) puts its six upper-case
// digits in the box, selected; any other text is pasted as it is.
void AddCopying(QLineEdit* box, BoxColour source, PairColours pair = {}, Pasting pasting = Pasting::Plain);

// Ctrl+Shift+C anywhere else on the window copies the pair as CSS, or (with
// no pair) the colour as #RRGGBB.
void AddWindowCopying(QWidget* window, BoxColour fallback, PairColours pair = {});

}  // namespace tintora
