// SPDX-License-Identifier: MIT
// A colour written in another value's form. The expected figures are the
// colours' coordinates from Colour.js (colorjs.io 0.5), rounded to the
// decimals shown: #0a58ca is hsl(215.625 90.566% 41.569%), oklch(0.49171
// 0.19038 259.799), lab(38.974 15.017 -66.324); #336699 is hsl(210 50% 40%),
// hwb(210 20% 40%), lch(41.521 33.805 262.225); #ff0000 is oklch(0.62796
// 0.25768 29.234), lab(54.291 80.805 69.891), color(display-p3 0.91749
// 0.20029 0.13856); #767676 is lab(49.637 0 0).
#include <gtest/gtest.h>

#include <string>

#include "colour/css.h"
#include "project/valueform.h"

namespace tintora::project {
namespace {

constexpr Rgb kBlue{0x0a, 0x58, 0xca}, kSteel{0x33, 0x66, 0x99}, kRed{0xff, 0, 0}, kGrey{0x76, 0x76, 0x76};

struct FormCase {
  const char* old;
  Rgb colour;
  bool upperHex;  // the file's usual case
  const char* written;
};

TEST(ValueForm, KeepsEachFormAndReadsBack) {
  const FormCase cases[] = {
      // Hex: the same case and length where the colour allows it.
      {"#abc", kBlue, true, "#0a58ca"},
      {"#ABC", kBlue, false, "#0A58CA"},
      {"#123", kSteel, false, "#369"},
      {"#AbC", kBlue, true, "#0A58CA"},   // mixed case: the file's
      {"#123", kBlue, false, "#0a58ca"},  // digits only: the file's
      {"#aabbcc", kSteel, false, "#336699"},
      {"#abcf", kBlue, false, "#0a58caff"},
      {"#abcf", kSteel, false, "#369f"},
      {"#AABBCCFF", kBlue, false, "#0A58CAFF"},
      // rgb(): commas or blanks, the name's case, the alpha, percentages.
      {"rgb(1, 2, 3)", kBlue, false, "rgb(10, 88, 202)"},
      {"rgba(1,2,3,1)", kBlue, false, "rgba(10,88,202,1)"},
      {"rgb(1 2 3 / 100%)", kBlue, false, "rgb(10 88 202 / 100%)"},
      {"RGB(10% 20% 30%)", kSteel, false, "RGB(20% 40% 60%)"},
      {"rgb(0% 0% 0%)", kBlue, false, "rgb(3.9% 34.5% 79.2%)"},  // whole percentages would give #0a5990
      // hsl() and hwb(): the hue's unit, legacy commas.
      {"hsl(0, 0%, 0%)", kSteel, false, "hsl(210, 50%, 40%)"},
      {"hsl(0deg 0% 0%)", kSteel, false, "hsl(210deg 50% 40%)"},
      {"hsla(0, 0%, 0%, 1)", kBlue, false, "hsla(215.6, 90.6%, 41.6%, 1)"},
      {"hsl(none 0% 50%)", kGrey, false, "hsl(none 0% 46.3%)"},
      {"hwb(0 0% 0%)", kSteel, false, "hwb(210 20% 40%)"},
      // lab(), lch(), oklab(), oklch(): lightness as number or percentage.
      {"oklch(0.5 0.1 100)", kRed, false, "oklch(0.63 0.26 29.2)"},
      {"oklch(62.8% 0.2577 29.23)", kBlue, false, "oklch(49.2% 0.1904 259.80)"},
      {"lab(50 10 10)", kGrey, false, "lab(49.6 0 0)"},
      {"lch(50% 10 10)", kSteel, false, "lch(41.5% 33.8 262.2)"},
      // color(): its space kept.
      {"color(display-p3 0 0 0)", kRed, false, "color(display-p3 0.917 0.2 0.139)"},
      // No form to keep: hex in the file's case.
      {"red", kBlue, true, "#0A58CA"},
      {"color-mix(in srgb, red, blue)", kBlue, false, "#0a58ca"},
      {"rgb(calc(10 + 1) 2 3)", kBlue, false, "#0a58ca"},
  };
  for (const FormCase& c : cases) {
    const std::string written = InSameForm(c.old, c.colour, c.upperHex);
    EXPECT_EQ(written, c.written) << c.old;
    EXPECT_EQ(ParseCssColour(written), c.colour) << written;
  }
}

TEST(ValueForm, TheFilesUsualCase) {
  EXPECT_TRUE(UpperHexIn("a { color: #FFF; background: #0D6EFD; border-color: #abcdef }"));
  EXPECT_FALSE(UpperHexIn("a { color: #fff; background: #0d6efd; border-color: #ABCDEF }"));
  // Codes without letters, mixed ones and other hashes tell nothing.
  EXPECT_FALSE(UpperHexIn("#123 #456 #AbCdEf #ABCDEFG #header {}"));
  EXPECT_TRUE(UpperHexIn("#FACADE #123 #abcdefg"));
}

}  // namespace
}  // namespace tintora::project
