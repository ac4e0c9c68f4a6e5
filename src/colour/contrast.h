// SPDX-License-Identifier: MIT
// Contrast of text on a background as the Web Content Accessibility
// Guidelines (WCAG 2.2) measure it, its verdicts, and the nearest colour of
// the same hue that reaches a ratio.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "colour/rgb.h"

namespace tintora {

// Relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(const Rgb& colour);
// (lighter + 0.05) / (darker + 0.05): 1 to 21, the same either way round.
double ContrastRatio(const Rgb& a, const Rgb& b);
// The ratio in whole hundredths, cut exactly, never rounded up: 447 for 4.478
// and for 4.4799999999. The figure shown reaches a threshold exactly when
// Passes passes the same ratio.
long RatioHundredths(double ratio);
// The ratio with two decimals from RatioHundredths ("4.47").
std::string RatioText(double ratio);

// The thresholds of success criteria 1.4.3 (AA), 1.4.6 (AAA) and 1.4.11
// (graphics and user-interface components).
inline constexpr double kNormalAA = 4.5, kNormalAAA = 7.0, kLargeAA = 3.0, kLargeAAA = 4.5, kGraphics = 3.0;

// What a pair is judged at: each criterion's level for normal or large text,
// or for graphics and controls.
enum class Level { NormalAA, LargeAA, NormalAAA, LargeAAA, Graphics };
inline constexpr Level kLevels[] = {Level::NormalAA, Level::LargeAA, Level::NormalAAA, Level::LargeAAA,
                                    Level::Graphics};

// 4.5, 3, 7, 4.5 and 3.
double Threshold(Level level);
// Whether a ratio passes the level, decided on the unrounded ratio.
bool Passes(double ratio, Level level);
// What a pass means: "AA for normal text", "graphics and controls".
std::string LevelName(Level level);
// The level in a line of results: "AA", "AA large", "AAA", "AAA large", "graphics".
std::string_view LevelShortName(Level level);
// The level as the command line names it: "aa", "aa-large", "aaa",
// "aaa-large", "graphics"; and back (nothing for another word).
std::string_view LevelKeyword(Level level);
std::optional<Level> LevelFromKeyword(std::string_view word);
// A verdict in words: "passes AA for normal text", "fails for graphics and controls".
std::string Verdict(bool passes, Level level);
// The keywords, for a usage line: "aa, aa-large, aaa, aaa-large or graphics".
inline constexpr const char* kLevelKeywords = "aa, aa-large, aaa, aaa-large or graphics";

// The colour nearest to `colour` in OKLCh lightness, with its hue kept and its
// chroma lowered only as far as the sRGB gamut needs (a grey stays grey),
// whose 8-bit form reaches `target` against `other`. Both directions, lighter
// and darker, are searched; the smaller change of lightness wins. Black or
// white always reaches 4.5 against any colour, so for targets up to 4.5 there
// is always an answer. A colour that already reaches the target is returned
// as it is.
Rgb NearestPassing(const Rgb& colour, const Rgb& other, double target = kNormalAA);

}  // namespace tintora
