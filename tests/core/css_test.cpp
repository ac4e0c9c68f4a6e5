// SPDX-License-Identifier: MIT
// Colours in and out as CSS writes them.

#include <gtest/gtest.h>

#include <string>

#include "colour/css.h"

using namespace tintora;

TEST(CssParse, ValidAndInvalidValues) {
  struct Case {
    const char* text;
    const char* code;  // nullptr: not an opaque colour
  };
  const Case cases[] = {
      // hexadecimal
      {"#ff8000", "FF8000"}, {"#FF8000", "FF8000"}, {"#f80", "FF8800"}, {"#f80f", "FF8800"},
      {"#ff8000ff", "FF8000"}, {"#ff800", nullptr}, {"#ff800080", nullptr}, {"#f808", nullptr},
      {"#ff80000", nullptr}, {"#gg8000", nullptr}, {"ff8000", nullptr}, {"#", nullptr},
      // rgb(), both syntaxes, numbers and percentages, clamped as CSS clamps
      {"rgb(255 128 0)", "FF8000"}, {"rgb(255, 128, 0)", "FF8000"}, {"rgba(255,128,0,1)", "FF8000"},
      {"rgb(100% 50% 0%)", "FF8000"}, {"rgb(100%, 50%, 0%)", "FF8000"}, {"rgb(255 50% 0)", "FF8000"},
      {"rgb(255, 50%, 0)", nullptr}, {"rgb(256 0 0)", "FF0000"}, {"rgb(-5 300 0)", "00FF00"},
      {"rgb(127.5 0 0)", "800000"}, {"rgb(1 2)", nullptr}, {"rgb(1 2 3 4)", nullptr}, {"rgb(1, 2 3)", nullptr},
      {"rgb(1,2,3,)", nullptr}, {"rgb(0 0 0 / 1)", "000000"}, {"rgb(0 0 0 / 100%)", "000000"},
      {"rgba(0 0 0 / 0.5)", nullptr}, {"rgba(0, 0, 0, 0.99)", nullptr}, {"rgb(none 0 0)", "000000"},
      {"rgb(1e2 0 0)", "640000"}, {"rgb(255 128 0", nullptr}, {"rgb 255 128 0", nullptr},
      // hsl()
      {"hsl(30 100% 50%)", "FF8000"}, {"hsl(30deg 100% 50%)", "FF8000"}, {"hsla(30, 100%, 50%, 1)", "FF8000"},
      {"hsl(30, 100, 50)", nullptr}, {"hsl(30 100 50)", "FF8000"}, {"hsl(0.5turn 100% 50%)", "00FFFF"},
      {"hsl(200grad 100% 50%)", "00FFFF"}, {"hsl(-330 100% 50%)", "FF8000"}, {"hsl(30 100% 50% / 0.5)", nullptr},
      {"hsl(30px 100% 50%)", nullptr}, {"hsl(0 0% 100%)", "FFFFFF"},
      // oklch()
      {"oklch(62.796% 0.25768 29.234)", "FF0000"}, {"oklch(0.62796 0.25768 29.234)", "FF0000"},
      {"oklch(100% 0 0)", "FFFFFF"}, {"oklch(0% 0 0)", "000000"}, {"oklch(45.201% 0.31321 264.052)", "0000FF"},
      {"oklch(62.796%, 0.25768, 29.234)", nullptr}, {"oklch(62.796% 0.25768 29.234 / 0.5)", nullptr},
      {"oklch(62.796% 64.42% 29.234deg)", "FF0000"},
      // names
      {"darkorange", "FF8C00"}, {"DarkOrange", "FF8C00"}, {"rebeccapurple", "663399"}, {"grey", "808080"},
      {"LightSlateGrey", "778899"}, {"darkslategrey", "2F4F4F"}, {"transparent", nullptr},
      {"currentColor", nullptr}, {"notacolour", nullptr},
      // blanks, a trailing semicolon, and what is not a colour value
      {"  #FF8000 ;", "FF8000"}, {"\trgb(255 128 0);\n", "FF8000"}, {"#FF8000;;", nullptr},
      {"color: #FF8000;", nullptr}, {"", nullptr}, {"   ", nullptr}, {";", nullptr},
      {"#ff8000\xc3\xa9", nullptr}, {"\xef\xbc\x83" "ff8000", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCssColour(c.text);
    if (c.code) {
      ASSERT_TRUE(parsed.has_value()) << c.text;
      EXPECT_EQ(parsed->code(), c.code) << c.text;
    } else {
      EXPECT_FALSE(parsed.has_value()) << c.text << " gave " << parsed->code();
    }
  }
  EXPECT_FALSE(ParseCssColour(std::string(2000, 'f')).has_value());
  EXPECT_FALSE(ParseCssColour("#" + std::string(1999, 'f')).has_value());
  // Out of gamut: each channel clipped.
  const auto vivid = ParseCssColour("oklch(70% 0.4 145)");
  ASSERT_TRUE(vivid.has_value());
  EXPECT_EQ(vivid->red, 0);
  EXPECT_EQ(vivid->blue, 0);
}

TEST(CssWrite, Forms) {
  const Rgb orange{255, 128, 0};
  EXPECT_EQ(CssHex(orange), "#FF8000");
  EXPECT_EQ(CssRgb(orange), "rgb(255 128 0)");
  EXPECT_EQ(CssHsl(orange), "hsl(30.1 100% 50%)");
  EXPECT_EQ(CssHsl(Rgb{255, 136, 0}), "hsl(32 100% 50%)");
  EXPECT_EQ(CssHsl(kWhite), "hsl(0 0% 100%)");
  EXPECT_EQ(CssOklch(Rgb{255, 0, 0}), "oklch(62.796% 0.25768 29.234)");
  EXPECT_EQ(CssOklch(kWhite), "oklch(100% 0 0)");
  EXPECT_EQ(CssOklch(kBlack), "oklch(0% 0 0)");
  EXPECT_EQ(CssPair(kWhite, kBlack), "color: #FFFFFF; background-color: #000000;");
}

// Every format written reads back to exactly the same 8-bit colour: all
// 16,777,216 colours in the regular build, a spread of them under the
// sanitizers, which run many times slower.
TEST(CssWrite, EveryColourReadsBack) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kStride = 97;
#else
  constexpr int kStride = 1;
#endif
  long checked = 0;
  for (int v = 0; v < (1 << 24); v += kStride) {
    const Rgb c{v >> 16, (v >> 8) & 0xFF, v & 0xFF};
    for (const std::string& written : {CssHex(c), CssRgb(c), CssHsl(c), CssOklch(c)}) {
      const auto read = ParseCssColour(written);
      ASSERT_TRUE(read.has_value()) << written;
      ASSERT_EQ(*read, c) << written;
    }
    ++checked;
  }
  EXPECT_EQ(checked, ((1 << 24) + kStride - 1) / kStride);
}

TEST(CssRead, ColourOrReason) {
  const CssReading orange = ReadCssColour("#ff8000");
  ASSERT_TRUE(orange.colour.has_value());
  EXPECT_EQ(*orange.colour, (Rgb{255, 128, 0}));
  EXPECT_FALSE(orange.mapped);
  EXPECT_TRUE(orange.reason.empty());
  const CssReading bad = ReadCssColour("notacolour");
  EXPECT_FALSE(bad.colour.has_value());
  EXPECT_FALSE(bad.reason.empty());
}
