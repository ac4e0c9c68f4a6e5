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

// What became of a paste into a box that takes CSS: refused (the box keeps
// what it held) or taken, with a short line for the user (why it was
// refused, or that the colour was mapped into sRGB; empty when there is
// nothing to say).
using PasteReport = std::function<void(bool refused, const QString& line)>;

// The box's context menu gets "Copy as" (its colour as #RRGGBB, rgb(), hsl(),
// oklch(), the name where there is one, lab(), oklab(), hwb(),
// color(display-p3), and the CSS for the pair where there is one), followed
// by the box's own actions; Ctrl+Shift+C in the box copies #RRGGBB. What is
// copied is what the screen holds, not text typed into the box but not
// entered.
// With Pasting::Css, pasting into the box (Ctrl+V, Shift+Insert, the menu's
// Paste, the middle button's selection) takes hexadecimal digits as typing
// does, and any opaque CSS colour as its six upper-case digits, selected;
// anything else is refused and the box keeps what it held. `report` hears of
// every refusal and of every mapped colour.
void AddCopying(QLineEdit* box, BoxColour source, PairColours pair = {}, Pasting pasting = Pasting::Plain,
                PasteReport report = {});

// Sets who hears of the pastes into a box that AddCopying set up.
void ReportPastes(QLineEdit* box, PasteReport report);

// Ctrl+Shift+C anywhere else on the window copies the pair as CSS, or (with
// no pair) the colour as #RRGGBB.
void AddWindowCopying(QWidget* window, BoxColour fallback, PairColours pair = {});

}  // namespace tintora
