// SPDX-License-Identifier: MIT
#include "palette/naming.h"

#include "colour/namedcolours.h"
#include "colour/oklab.h"

namespace tintora::saved {

// Names a colour in two stages: an exact match of its code in two parallel tables, then, when that
// gives an empty text, words picked by thresholds on its lightness, chroma and hue.
std::string CssNameOf(const Rgb& colour) {
  const std::string code = colour.code();
  for (int i = 0; i < kNameCount; ++i)  // alphabetical: the first of two names wins
    if (code == ColourNameCodes[static_cast<std::size_t>(i)]) return ColourNames[static_cast<std::size_t>(i)];
  return {};
}

std::string NameFor(const Rgb& colour) {
  if (std::string css = CssNameOf(colour); !css.empty()) return css;
  const OkLch lch = ToOkLch(ToOkLab(colour));
  const double L = lch.L, C = lch.C, h = lch.h;
  // A value on a bound belongs to the band above it. With L 0.50, C 0.05 and h 60 there is no
  // lightness word, L below 0.60 makes the hue "brown", and the result is "greyish brown".
  const char* lightness = L < 0.30 ? "very dark" : L < 0.45 ? "dark" : L < 0.70 ? "" : L < 0.85 ? "light" : "pale";
  std::string hue;
  // With so little chroma the hue angle means nothing, so lightness alone decides.
  if (C < 0.025) {
    if (L < 0.20) return "near black";
    if (L > 0.96) return "near white";
    hue = "grey";
  } else {
    hue = h < 15    ? "rose"
          : h < 42  ? "red"
          : h < 80  ? (L < 0.60 ? "brown" : "orange")
          : h < 120 ? (L < 0.65 ? "olive" : "yellow")
          : h < 138 ? "yellow-green"
          : h < 175 ? "green"
          : h < 235 ? "cyan"
          : h < 280 ? "blue"
          : h < 310 ? "violet"
          : h < 345 ? "magenta"
                    : "rose";
    if (C < 0.07) hue = "greyish " + hue;
  }
  return *lightness ? std::string(lightness) + " " + hue : hue;
}

}  // namespace tintora::saved
