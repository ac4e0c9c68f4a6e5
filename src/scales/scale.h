// SPDX-License-Identifier: MIT
// Tonal scales of one colour: its tints and shades as a design system names
// them ("blue-50" to "blue-950"), in OKLCh.
//
//  - By lightness: each step has a lightness of its own (falling as the
//    step's number grows, as Tailwind's scales fall), the hue of the seed,
//    and the seed's share of the chroma that sRGB holds at that lightness and
//    hue: chroma follows the gamut's edge, so every step lies inside sRGB
//    without clipping, and steps near white and black lose their chroma
//    smoothly. The seed itself, unchanged, is the step whose lightness is
//    nearest to its own.
//  - By contrast: each step is the colour of that same line (the seed's hue
//    and share of chroma) whose contrast with a background reaches the
//    step's ratio and exceeds it as little as 8-bit colour allows.
// The hue is held exactly until each step is rounded to 8 bits, which moves
// it by at most a few degrees where the step has colour to speak of.
#pragma once

#include <string>
#include <vector>

#include "colour/rgb.h"

namespace tintora::scales {

// The steps a scale has unless told otherwise: 50, 100, 200, ..., 900, 950.
const std::vector<int>& DefaultSteps();

// The OKLab lightness a scale gives a step number from 0 to 1000, between
// Tailwind's own at 50 (0.97) and 950 (0.28), piecewise linear between
// theirs.
double StepLightness(int step);

// The most chroma sRGB holds at an OKLab lightness (0 to 1) and hue
// (degrees): the gamut's edge, to 1e-6.
double MaxChroma(double lightness, double hue);

struct Step {
  int number = 0;
  std::string name;  // NAME-NUMBER
  Rgb colour;
};

struct Scale {
  std::string error;        // why there is none: a step's ratio no colour of the hue reaches
  std::vector<Step> steps;  // in the steps' order, lightest first
  int seedStep = -1;        // the index of the step that is the seed, by lightness; -1 by contrast
};

// The scale by lightness. Step numbers are from 0 to 1000, rising.
Scale ByLightness(const Rgb& seed, const std::string& name, const std::vector<int>& steps);

// The scale by contrast: one ratio (from 1 to 21) a step, against
// `background`. The steps are on the background's darker side where black
// gives more contrast with it than white, else on its lighter side.
Scale ByContrast(const Rgb& seed, const std::string& name, const std::vector<int>& steps,
                 const std::vector<double>& ratios, const Rgb& background);

// A short name for the seed's hue, for a scale the user did not name: "red",
// "orange", "yellow", "lime", "green", "teal", "cyan", "blue", "indigo",
// "violet", "pink", or "grey" for a colour with next to no chroma.
std::string HueName(const Rgb& seed);

}  // namespace tintora::scales
