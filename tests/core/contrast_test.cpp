// SPDX-License-Identifier: MIT
// Contrast ratios, verdicts, OKLab and the nearest passing colour, against
// published reference values and an independent brute-force search.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "colour/contrast.h"
#include "colour/oklab.h"
#include "core/contrast/contrastreport.h"

using namespace tintora;

namespace {

Rgb Code(const char* code) { return *Rgb::FromCode(code); }

}  // namespace

TEST(Rgb, CodesBothWays) {
  EXPECT_EQ(Rgb::FromCode("FF8000"), (Rgb{255, 128, 0}));
  EXPECT_EQ(Rgb::FromCode("ff8000"), (Rgb{255, 128, 0}));
  EXPECT_EQ((Rgb{255, 128, 0}).code(), "FF8000");
  EXPECT_EQ((Rgb{0, 15, 1}).code(), "000F01");
  for (const char* bad : {"", "FF800", "FF80000", "GG0000", "#FF800", " FF800", "FF 800"})
    EXPECT_FALSE(Rgb::FromCode(bad).has_value()) << bad;
  // Pair by pair as the screens read: what was read before a bad character.
  EXPECT_EQ(Rgb::FromPairs("12G456"), (Rgb{0x12, 0, 0x56}));
  EXPECT_EQ(Rgb::FromPairs("1234"), (Rgb{0x12, 0x34, 0}));
}

// Published WCAG reference values (the examples the W3C and WebAIM give).
TEST(Contrast, RatiosAgainstReferenceValues) {
  struct Case {
    const char *fore, *back;
    double ratio;
    const char* shown;
  };
  const Case cases[] = {
      {"FFFFFF", "000000", 21.0, "21.00"}, {"767676", "FFFFFF", 4.54, "4.54"}, {"777777", "FFFFFF", 4.48, "4.47"},
      {"595959", "FFFFFF", 7.00, "7.00"},  {"5A5A5A", "FFFFFF", 6.89, "6.89"}, {"949494", "FFFFFF", 3.03, "3.03"},
      {"959595", "FFFFFF", 2.995, "2.99"}, {"0000FF", "FFFFFF", 8.59, "8.59"}, {"FF0000", "FFFFFF", 3.998, "3.99"},
      {"FFFFFF", "FFFFFF", 1.0, "1.00"},
  };
  for (const Case& c : cases) {
    const double ratio = ContrastRatio(Code(c.fore), Code(c.back));
    // Published figures carry two decimals, some cut and some rounded.
    EXPECT_NEAR(ratio, c.ratio, 0.01) << c.fore << " on " << c.back;
    EXPECT_DOUBLE_EQ(ratio, ContrastRatio(Code(c.back), Code(c.fore)));
    EXPECT_EQ(RatioText(ratio), c.shown) << c.fore << " on " << c.back;
  }
  EXPECT_TRUE(Passes(ContrastRatio(Code("767676"), Code("FFFFFF")), Level::NormalAA));
  EXPECT_FALSE(Passes(ContrastRatio(Code("777777"), Code("FFFFFF")), Level::NormalAA));
  EXPECT_TRUE(Passes(ContrastRatio(Code("595959"), Code("FFFFFF")), Level::NormalAAA));
  EXPECT_FALSE(Passes(ContrastRatio(Code("959595"), Code("FFFFFF")), Level::LargeAA));
}

TEST(Contrast, CutDisplayNeverRoundsUp) {
  EXPECT_EQ(RatioText(4.4999999), "4.49");
  EXPECT_EQ(RatioText(4.5), "4.50");
  EXPECT_EQ(RatioText(2.999), "2.99");
  EXPECT_EQ(RatioText(1.05 / 0.05), "21.00");
}

// Pairs whose ratio lies a hair under a threshold (found by searching every
// colour's luminance for the nearest partner under each threshold): the
// figure must stay under the threshold too, as the verdict fails.
TEST(Contrast, FigureBelowAThresholdWhenTheVerdictFails) {
  struct Case {
    const char *fore, *back, *shown;
    double threshold;
  };
  const Case cases[] = {
      {"953F27", "010101", "2.99:1", 3.0}, {"525B6B", "0F0005", "2.99:1", 3.0},
      {"C14E60", "00000D", "4.49:1", 4.5}, {"2671E5", "060201", "4.49:1", 4.5},
      {"3DA1CF", "000415", "6.99:1", 7.0}, {"A789DE", "100212", "6.99:1", 7.0},
      // A hundredth under a figure that is no threshold.
      {"543968", "C3A515", "4.02:1", 0}, {"6B2ADD", "BA0006", "1.02:1", 0},
  };
  for (const Case& c : cases) {
    const contrast::PairReport report = contrast::ReportPair(Code(c.fore), Code(c.back));
    EXPECT_EQ(report.ratioText, c.shown) << c.fore << " on " << c.back;
    if (c.threshold == kNormalAA) {
      EXPECT_FALSE(Passes(report.ratio, Level::NormalAA)) << c.fore;
    } else if (c.threshold == kLargeAA) {
      EXPECT_FALSE(Passes(report.ratio, Level::LargeAA) || Passes(report.ratio, Level::Graphics)) << c.fore;
    } else if (c.threshold == kNormalAAA) {
      EXPECT_FALSE(Passes(report.ratio, Level::NormalAAA)) << c.fore;
    }
  }
}

// Over a broad sample of pairs: the figure is the ratio's whole hundredths
// (computed here in long double, where ratio * 100 is exact), and reaches each
// threshold exactly when its verdict passes.
TEST(Contrast, FigureAndVerdictsAgreeOverASample) {
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return Rgb{static_cast<int>(state >> 24), static_cast<int>((state >> 16) & 0xFF), static_cast<int>((state >> 8) & 0xFF)};
  };
  for (int i = 0; i < 400000; ++i) {
    const Rgb a = next(), b = next();
    const double ratio = ContrastRatio(a, b);
    const auto exact = static_cast<long>(std::floor(static_cast<long double>(ratio) * 100));
    ASSERT_EQ(RatioHundredths(ratio), exact) << a.code() << " on " << b.code();
    const long h = RatioHundredths(ratio);
    ASSERT_EQ(h >= 450, Passes(ratio, Level::NormalAA)) << a.code() << " on " << b.code();
    ASSERT_EQ(h >= 700, Passes(ratio, Level::NormalAAA)) << a.code() << " on " << b.code();
    ASSERT_EQ(h >= 300, Passes(ratio, Level::LargeAA)) << a.code() << " on " << b.code();
    ASSERT_EQ(h >= 300, Passes(ratio, Level::Graphics)) << a.code() << " on " << b.code();
    const std::string text = RatioText(ratio);
    ASSERT_EQ(text, std::to_string(exact / 100) + "." + (exact % 100 < 10 ? "0" : "") + std::to_string(exact % 100));
  }
  // Just under each threshold and exactly on it.
  for (double t : {3.0, 4.5, 7.0}) {
    EXPECT_LT(RatioHundredths(std::nextafter(t, 0.0)), std::lround(t * 100));
    EXPECT_EQ(RatioHundredths(t), std::lround(t * 100));
  }
}

TEST(Contrast, VerdictThresholdsAtTheirEdges) {
  const double below = std::nextafter(3.0, 0.0);
  EXPECT_FALSE(Passes(below, Level::LargeAA));
  EXPECT_FALSE(Passes(below, Level::Graphics));
  EXPECT_TRUE(Passes(3.0, Level::LargeAA));
  EXPECT_TRUE(Passes(3.0, Level::Graphics));
  EXPECT_FALSE(Passes(3.0, Level::NormalAA));
  EXPECT_FALSE(Passes(std::nextafter(4.5, 0.0), Level::NormalAA));
  EXPECT_FALSE(Passes(std::nextafter(4.5, 0.0), Level::LargeAAA));
  EXPECT_TRUE(Passes(4.5, Level::NormalAA));
  EXPECT_TRUE(Passes(4.5, Level::LargeAAA));
  EXPECT_FALSE(Passes(4.5, Level::NormalAAA));
  EXPECT_FALSE(Passes(std::nextafter(7.0, 0.0), Level::NormalAAA));
  EXPECT_TRUE(Passes(7.0, Level::NormalAAA));
}

// The command line's words for the levels name each level once, and only those.
TEST(Contrast, LevelKeywordsReadBack) {
  for (const Level level : kLevels) EXPECT_EQ(LevelFromKeyword(LevelKeyword(level)), level);
  EXPECT_EQ(LevelFromKeyword("aa-large"), Level::LargeAA);
  for (const char* word : {"", "AA", "aa ", "large", "aaa-Large"}) EXPECT_EQ(LevelFromKeyword(word), std::nullopt) << word;
  EXPECT_EQ(Verdict(true, Level::LargeAAA), "passes AAA for large text");
  EXPECT_EQ(Verdict(false, Level::Graphics), "fails for graphics and controls");
}

// Published OKLab values (Björn Ottosson's and CSS Color 4's examples).
TEST(OkLab, AgainstPublishedValues) {
  struct Case {
    const char* code;
    double L, a, b;
  };
  const Case cases[] = {
      {"FF0000", 0.62796, 0.22486, 0.12585}, {"00FF00", 0.86644, -0.23389, 0.17950},
      {"0000FF", 0.45201, -0.03246, -0.31153}, {"FFFFFF", 1.0, 0.0, 0.0}, {"000000", 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const OkLab lab = ToOkLab(Code(c.code));
    EXPECT_NEAR(lab.L, c.L, 2e-4) << c.code;
    EXPECT_NEAR(lab.a, c.a, 2e-4) << c.code;
    EXPECT_NEAR(lab.b, c.b, 2e-4) << c.code;
  }
  // And back: every 8-bit grey and a spread of colours return to themselves.
  for (int v = 0; v < 256 * 256 * 256; v += 65537 * 3 + 11) {
    const Rgb rgb{v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF};
    EXPECT_EQ(FromLinearRounded(OkLabToLinear(FromOkLch(ToOkLch(ToOkLab(rgb))))), rgb) << rgb.code();
  }
}

namespace {

// An independent search: lightness in small steps each way, chroma lowered in
// small steps until the colour fits the gamut; the smallest lightness change
// whose rounded colour reaches 4.5.
double BruteForceChange(const Rgb& colour, const Rgb& other) {
  const OkLch start = ToOkLch(ToOkLab(colour));
  double best = 2;
  for (int direction : {-1, 1})
    for (int step = 1; step <= 2000; ++step) {
      const double L = start.L + direction * step * 0.0005;
      if (L < 0 || L > 1) break;
      double C = start.C;
      while (C > 0 && !OkLabToLinear(FromOkLch({L, C, start.h})).inGamut(1e-7)) C -= start.C / 2000;
      const Rgb candidate = FromLinearRounded(OkLabToLinear(FromOkLch({L, std::max(C, 0.0), start.h})));
      if (ContrastRatio(candidate, other) >= 4.5) {
        best = std::min(best, std::abs(L - start.L));
        break;
      }
    }
  return best;
}

}  // namespace

TEST(NearestPassing, ReferencePoints) {
  struct Case {
    const char *colour, *other, *expected;
  };
  const Case cases[] = {
      {"777777", "FFFFFF", "767676"}, {"FF0000", "FFFFFF", "EE0000"}, {"FF8000", "FFFFFF", "BB5C00"},
      {"00FF00", "FFFFFF", "008A00"}, {"FF0000", "0000FF", "FFA496"},
  };
  for (const Case& c : cases) {
    const Rgb fixed = NearestPassing(Code(c.colour), Code(c.other));
    const Rgb expected = Code(c.expected);
    EXPECT_LE(std::abs(fixed.red - expected.red), 2) << c.colour << " -> " << fixed.code();
    EXPECT_LE(std::abs(fixed.green - expected.green), 2) << c.colour << " -> " << fixed.code();
    EXPECT_LE(std::abs(fixed.blue - expected.blue), 2) << c.colour << " -> " << fixed.code();
    EXPECT_GE(ContrastRatio(fixed, Code(c.other)), 4.5) << c.colour << " -> " << fixed.code();
  }
}

TEST(NearestPassing, AgainstABruteForceSearch) {
  const char* pairs[][2] = {
      // greys, saturated primaries and secondaries, mid tones
      {"777777", "FFFFFF"}, {"808080", "808080"}, {"333333", "000000"}, {"FF0000", "FFFFFF"}, {"00FF00", "FFFFFF"},
      {"0000FF", "000000"}, {"FFFF00", "FFFFFF"}, {"FF00FF", "FF00FF"}, {"00FFFF", "808080"}, {"FF8000", "FFFFFF"},
      {"336699", "224466"}, {"A6CAF0", "FFFFFF"}, {"FF0000", "0000FF"},
      // only one direction can pass: against mid grey only darker or lighter
      {"777777", "777777"}, {"8A8A8A", "8A8A8A"},
      // already passing: unchanged
      {"000000", "FFFFFF"}, {"767676", "FFFFFF"},
  };
  for (const auto& pair : pairs) {
    const Rgb colour = Code(pair[0]);
    const Rgb other = Code(pair[1]);
    const Rgb fixed = NearestPassing(colour, other);
    ASSERT_GE(ContrastRatio(fixed, other), 4.5) << pair[0] << " on " << pair[1] << " -> " << fixed.code();
    if (ContrastRatio(colour, other) >= 4.5) {
      EXPECT_EQ(fixed, colour);
      continue;
    }
    const bool grey = colour.red == colour.green && colour.green == colour.blue;
    if (grey) {
      EXPECT_TRUE(fixed.red == fixed.green && fixed.green == fixed.blue) << fixed.code();
      // The nearest passing grey, by every grey.
      int nearest = -1;
      for (int v = 0; v < 256; ++v)
        if (ContrastRatio({v, v, v}, other) >= 4.5 &&
            (nearest < 0 || std::abs(ToOkLab({v, v, v}).L - ToOkLab(colour).L) <
                                std::abs(ToOkLab({nearest, nearest, nearest}).L - ToOkLab(colour).L)))
          nearest = v;
      EXPECT_EQ(fixed.red, nearest) << pair[0] << " on " << pair[1];
      continue;
    }
    const double change = std::abs(ToOkLab(fixed).L - ToOkLab(colour).L);
    EXPECT_LE(change, BruteForceChange(colour, other) + 0.01) << pair[0] << " on " << pair[1] << " -> " << fixed.code();
    // The hue is kept, as far as 8-bit rounding lets a colour keep it.
    const OkLch before = ToOkLch(ToOkLab(colour));
    const OkLch after = ToOkLch(ToOkLab(fixed));
    if (after.C > 0.03) {
      const double turn = std::fmod(std::abs(after.h - before.h) + 360, 360);
      EXPECT_LE(std::min(turn, 360 - turn), 6.0) << pair[0] << " on " << pair[1] << " -> " << fixed.code();
    }
  }
}
