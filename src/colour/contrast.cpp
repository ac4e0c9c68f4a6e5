// SPDX-License-Identifier: MIT
#include "colour/contrast.h"

#include <cmath>
#include <optional>

#include "colour/oklab.h"

namespace tintora {

double RelativeLuminance(const Rgb& colour) {
  const LinearRgb c = ToLinear(colour);
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double ContrastRatio(const Rgb& a, const Rgb& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

long RatioHundredths(double ratio) {
  // The product may round up onto the next whole hundredth; fma gives the
  // sign of the exact ratio * 100 - hundredths, so the cut is exact and the
  // figure reaches a threshold (a whole number of hundredths) exactly when
  // the ratio itself does.
  auto hundredths = static_cast<long>(std::floor(ratio * 100));
  if (std::fma(ratio, 100, -static_cast<double>(hundredths)) < 0) --hundredths;
  return hundredths;
}

std::string RatioText(double ratio) {
  const long hundredths = RatioHundredths(ratio);
  return std::to_string(hundredths / 100) + "." + static_cast<char>('0' + hundredths % 100 / 10) +
         static_cast<char>('0' + hundredths % 10);
}

namespace {

struct LevelWords {
  Level level;
  double threshold;
  const char* name;
  const char* shortName;
  const char* keyword;
};
constexpr LevelWords kLevelWords[] = {
    {Level::NormalAA, kNormalAA, "AA for normal text", "AA", "aa"},
    {Level::LargeAA, kLargeAA, "AA for large text", "AA large", "aa-large"},
    {Level::NormalAAA, kNormalAAA, "AAA for normal text", "AAA", "aaa"},
    {Level::LargeAAA, kLargeAAA, "AAA for large text", "AAA large", "aaa-large"},
    {Level::Graphics, kGraphics, "graphics and controls", "graphics", "graphics"},
};

const LevelWords& WordsOf(Level level) {
  for (const LevelWords& w : kLevelWords)
    if (w.level == level) return w;
  return kLevelWords[0];
}

}  // namespace

double Threshold(Level level) { return WordsOf(level).threshold; }
bool Passes(double ratio, Level level) { return ratio >= Threshold(level); }
std::string LevelName(Level level) { return WordsOf(level).name; }
std::string_view LevelShortName(Level level) { return WordsOf(level).shortName; }
std::string_view LevelKeyword(Level level) { return WordsOf(level).keyword; }

std::string Verdict(bool passes, Level level) {
  return std::string(passes ? "passes " : "fails ") + (level == Level::Graphics ? "for " : "") + LevelName(level);
}

std::optional<Level> LevelFromKeyword(std::string_view word) {
  for (const LevelWords& w : kLevelWords)
    if (word == w.keyword) return w.level;
  return std::nullopt;
}

namespace {

// The colour at lightness L with the hue h, at the chroma C or, where that
// leaves the sRGB gamut, at the highest chroma below it that fits.
Rgb AtLightness(double L, double C, double h) {
  const auto fits = [&](double chroma) { return OkLabToLinear(FromOkLch({L, chroma, h})).inGamut(1e-7); };
  double chroma = C;
  if (!fits(chroma)) {
    double low = 0, high = C;
    // Twelve halvings: a chroma within 1/4096 of the most that fits.
    for (int i = 0; i < 12; ++i) {
      const double mid = (low + high) / 2;
      (fits(mid) ? low : high) = mid;
    }
    chroma = low;
  }
  return FromLinearRounded(OkLabToLinear(FromOkLch({L, chroma, h})));
}

}  // namespace

Rgb NearestPassing(const Rgb& colour, const Rgb& other, double target) {
  if (ContrastRatio(colour, other) >= target) return colour;
  const OkLch start = ToOkLch(ToOkLab(colour));
  const bool grey = colour.red == colour.green && colour.green == colour.blue;

  // The first colour in each direction that passes, with its lightness change.
  struct Found {
    Rgb colour;
    double change;
  };
  const auto search = [&](int direction) -> std::optional<Found> {
    if (grey) {
      for (int v = colour.red + direction; v >= 0 && v <= 255; v += direction) {
        const Rgb candidate{v, v, v};
        if (ContrastRatio(candidate, other) >= target)
          return Found{candidate, std::abs(ToOkLab(candidate).L - start.L)};
      }
      return std::nullopt;
    }
    // The end of the way (white or black at full lightness change) must pass;
    // then the lightness at which the contrast is first reached is found by
    // halving, as luminance grows with lightness at a fixed hue.
    const double end = direction > 0 ? 1.0 : 0.0;
    const auto at = [&](double L) { return AtLightness(L, start.C, start.h); };
    if (ContrastRatio(at(end), other) < target) return std::nullopt;
    double near = start.L, far = end;
    // Fourteen halvings: a lightness within 1/16384, far finer than one
    // 8-bit step of any channel.
    for (int i = 0; i < 14; ++i) {
      const double mid = (near + far) / 2;
      (ContrastRatio(at(mid), other) >= target ? far : near) = mid;
    }
    return Found{at(far), std::abs(far - start.L)};
  };
  const std::optional<Found> lighter = search(+1);
  const std::optional<Found> darker = search(-1);
  if (lighter && darker) return lighter->change < darker->change ? lighter->colour : darker->colour;
  if (lighter) return lighter->colour;
  if (darker) return darker->colour;
  // Unreachable for targets up to 4.5: black or white passes.
  return RelativeLuminance(other) > 0.18 ? kBlack : kWhite;
}

}  // namespace tintora
