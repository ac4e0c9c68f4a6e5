// SPDX-License-Identifier: MIT
// What a screen's contrast strip says: the ratio of its foreground on its
// background with the verdicts of each kind of content, the colours that
// would fix a failing pair, and the same as one sentence for screen readers.
#pragma once

#include <optional>
#include <string>

#include "colour/contrast.h"
#include "core/geometry.h"

namespace tintora::contrast {

// The strip along the bottom of a screen, below everything else on it.
inline constexpr Rect kStrip{0, 426, 624, 452};

struct PairReport {
  double ratio = 1;
  std::string ratioText;     // "4.47:1"
  std::string graphicsText;  // "Graphics and controls ✓ pass"
  std::string verdictLine;   // "Normal text: AA ✗ fail, AAA ✗ fail   Large text: ..."
  std::string sentence;      // "Contrast 4.47 to 1: fails AA for normal text, ..."
  // When normal text fails AA: the nearest passing text colour, and the
  // nearest passing background.
  std::optional<Rgb> fixText, fixBackground;
};
PairReport ReportPair(const Rgb& fore, const Rgb& back);

// One colour as a background: black text and white text on it.
struct TextOnColour {
  double ratio = 1;
  bool passesAA = false;
  std::string line;  // "Black text 4.47:1 ✗ fails AA"
};
struct SingleReport {
  TextOnColour black, white;
  std::string sentence;
};
SingleReport ReportBackground(const Rgb& colour);

// A verdict as a mark and a word.
std::string Mark(bool passes);

}  // namespace tintora::contrast
