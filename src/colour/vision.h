// SPDX-License-Identifier: MIT
// Colours as people with a colour-vision deficiency see them.
//
// - Protanopia, deuteranopia and tritanopia (full dichromacy): the model of
//   Brettel, Viénot and Mollon (1997), in the Smith and Pokorny cone space.
// - Protanomaly, deuteranomaly and tritanomaly with a severity of 0 to 100 %:
//   the matrices that Machado, Oliveira and Fernandes (2009) published for
//   severities 0.0, 0.1, ..., 1.0, interpolated linearly between the two
//   nearest.
// - Achromatopsia: the grey of the colour's relative luminance (WCAG's).
//
// Every model works on linear-light sRGB; the results are clamped to the
// gamut and rounded back to 8 bits.
#pragma once

#include <array>
#include <string>

#include "colour/oklab.h"
#include "colour/rgb.h"

namespace tintora {

enum class Vision {
  Normal,
  Protanopia,
  Deuteranopia,
  Tritanopia,
  Protanomaly,
  Deuteranomaly,
  Tritanomaly,
  Achromatopsia,
};

// Every kind, in the order a menu lists them.
inline constexpr std::array<Vision, 8> kVisions{Vision::Normal,        Vision::Protanopia,    Vision::Deuteranopia,
                                                Vision::Tritanopia,    Vision::Protanomaly,   Vision::Deuteranomaly,
                                                Vision::Tritanomaly,   Vision::Achromatopsia};

// Whether the kind takes a severity (the anomalous trichromacies).
bool HasSeverity(Vision kind);

struct VisionView {
  Vision kind = Vision::Normal;
  // In per cent, 0 (normal vision) to 100; read only for the anomalous kinds,
  // and taken as 0 or 100 when outside.
  int severity = 100;
  friend bool operator==(const VisionView&, const VisionView&) = default;
};

// The kind's name in lower case: "deuteranopia", "normal vision".
std::string VisionName(Vision kind);
// The view's name, with its severity where it has one: "protanomaly at 60%".
std::string ViewName(const VisionView& view);

// The simulated colour in linear light, not clamped: the dichromat and
// anomalous models can leave the gamut a little.
LinearRgb SimulateLinear(const LinearRgb& colour, const VisionView& view);
// The simulated colour clamped to the gamut and rounded to 8 bits.
Rgb Simulate(const Rgb& colour, const VisionView& view);

}  // namespace tintora
