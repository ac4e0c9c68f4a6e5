// SPDX-License-Identifier: MIT
// The CSS reader against a table of values from an independent implementation
// of CSS Color 4 and 5 (Colour.js, by tools/css-reference.mjs),
// and its refusals, limits and edge cases.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "colour/css.h"

using namespace tintora;

namespace {

// A JSON string's text: the quotes taken off and its escapes read.
std::string Unquote(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '\\') {
      c = quoted[++i];
      c = c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 'f' ? '\f' : c;
    }
    out += c;
  }
  return out;
}

struct Reference {
  std::string text;
  double channels[3];
  bool outside;
};

std::vector<Reference> ReadTable() {
  std::ifstream in(TINTORA_CORE_TEST_DATA "/css-reference.tsv");
  std::vector<Reference> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields.size() != 5) ADD_FAILURE() << "bad row: " << line;
    if (fields.size() != 5) continue;
    Reference r{Unquote(fields[0]), {}, fields[4] == "1"};
    for (int i = 0; i < 3; ++i) {
      const std::string& f = fields[static_cast<std::size_t>(i + 1)];
      std::from_chars(f.data(), f.data() + f.size(), r.channels[i]);
    }
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

TEST(CssReference, EveryChannelWithinOneStep) {
  const std::vector<Reference> rows = ReadTable();
  ASSERT_GE(rows.size(), 490u);
  int outside = 0;
  for (const Reference& r : rows) {
    const CssReading read = ReadCssColour(r.text);
    ASSERT_TRUE(read.colour.has_value()) << r.text << ": " << read.reason;
    const int got[3] = {read.colour->red, read.colour->green, read.colour->blue};
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(got[i] - r.channels[i]), 1.0) << r.text << " channel " << i;
    EXPECT_EQ(read.mapped, r.outside) << r.text;
    EXPECT_TRUE(read.reason.empty()) << r.text;
    outside += r.outside;
  }
  // The table holds colours outside sRGB in every space, not only inside ones.
  EXPECT_GE(outside, 200);
}

TEST(CssRead, RefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"rgb(0 0 0 / 0.5)", "not opaque"},
      {"rgba(0, 0, 0, 0.99)", "not opaque"},
      {"#ff800080", "not opaque"},
      {"#0000", "not opaque"},
      {"transparent", "not opaque"},
      {"rgb(0 0 0 / none)", "not opaque"},
      {"oklch(50% 0.1 30 / calc(0.5 + 0.25))", "not opaque"},
      {"color-mix(in srgb, red 30%, blue 30%)", "not opaque"},
      {"color-mix(in srgb, red, transparent)", "not opaque"},
      {"rgb(from red r g b / 0.5)", "not opaque"},
      {"rgb(from rgb(0 0 0 / 0.5) r g b)", "not opaque"},
      {"currentColor", "needs a document: currentcolor"},
      {"Canvas", "needs a document: system colour canvas"},
      {"ButtonText", "needs a document: system colour buttontext"},
      {"light-dark(red, blue)", "needs a document: light-dark()"},
      {"var(--brand)", "needs a document: var()"},
      {"rgb(var(--r) 0 0)", "needs a document: var()"},
      {"color-mix(in srgb, env(x), red)", "needs a document: env()"},
      {"inherit", "needs a document: inherit"},
      {"color-mix(in srgb, currentcolor, red)", "needs a document: currentcolor"},
      {"rgb(1e400 0 0)", "number out of range"},
      {"rgb(calc(1e300 * 1e300) 0 0)", "number out of range"},
      {"rgb(calc(1 / 0) 0 0)", "number out of range"},
      {"lab(50 1e300 0)", "number out of range"},
      {"notacolour", "not a colour Tintora reads"},
      {"rgb(1 2)", "not a colour Tintora reads"},
      {"", "not a colour Tintora reads"},
  };
  for (const Case& c : cases) {
    const CssReading read = ReadCssColour(c.text);
    EXPECT_FALSE(read.colour.has_value()) << c.text;
    EXPECT_EQ(read.reason, c.reason) << c.text;
  }
}

TEST(CssRead, FormsAcceptedAndRefused) {
  struct Case {
    const char* text;
    const char* code;  // nullptr: refused
  };
  const Case cases[] = {
      // Underflow is zero, not an error.
      {"rgb(1e-400 0 0)", "000000"},
      // Blanks are needed around + and - in a sum, and not around * and /.
      {"rgb(calc(1+2) 0 0)", nullptr}, {"rgb(calc(1 +2) 0 0)", nullptr}, {"rgb(calc(1 + 2) 0 0)", "030000"},
      {"rgb(calc(6*2) calc(6/2) 0)", "0C0300"}, {"rgb(calc(1/*c*/+/*c*/2) 0 0)", nullptr},
      // Types: no adding numbers to percentages or angles, no angle in rgb().
      {"rgb(calc(50% + 10) 0 0)", nullptr}, {"hsl(calc(30deg + 10) 100% 50%)", nullptr},
      {"rgb(10deg 0 0)", nullptr}, {"hsl(30 100% 50px)", nullptr}, {"rgb(calc(2% * 2%) 0 0)", nullptr},
      // The comma syntax only for rgb() and hsl(), and without none or mixed types.
      {"hwb(30, 10%, 20%)", nullptr}, {"lab(50, 20, 30)", nullptr}, {"rgb(none, 0, 0)", nullptr},
      {"rgb(255, 50%, 0)", nullptr}, {"hsl(30, 100, 50)", nullptr}, {"rgb(from red r, g, b)", nullptr},
      {"rgb(calc(255), 128, 0)", "FF8000"},
      // color() takes RGB and XYZ spaces only; color-mix() any, hue methods only in polar ones.
      {"color(lab 50 20 30)", nullptr}, {"color(hsl 30 100 50)", nullptr},
      {"color-mix(in srgb longer hue, red, blue)", nullptr}, {"color-mix(in oklch sideways hue, red, blue)", nullptr},
      {"color-mix(in srgb, red 120%, blue)", nullptr}, {"color-mix(in srgb, red 0%, blue 0%)", nullptr},
      {"color-mix(srgb, red, blue)", nullptr}, {"color-mix(in srgb, red)", nullptr},
      {"color-mix(in srgb, 25% red, blue)", "4000BF"}, {"color-mix(in srgb, red calc(50% / 2), blue)", "4000BF"},
      {"color-mix(in srgb, red 100%, transparent 0%)", "FF0000"},
      // Keywords belong to relative colours; none is no value in math.
      {"rgb(r g b)", nullptr}, {"rgb(calc(none) 0 0)", nullptr}, {"rgb(from red r g)", nullptr},
      {"rgb(from red r g b alpha)", nullptr}, {"rgb(from red r g b / alpha)", "FF0000"},
      // Case, comments, blanks and one semicolon.
      {"COLOR-MIX(IN OKLCH, RED, RED)", "FF0000"}, {"rgb(255/**/0/**/0)", "FF0000"}, {"#ff0000 /* open", "FF0000"},
      {"red;", "FF0000"}, {"red;;", nullptr}, {"red blue", nullptr}, {"rgb(255 0 0))", nullptr},
      {"rgb(255 0 0) !important", nullptr},
      // Escapes in names, as CSS reads them; a backslash before a newline or at the end escapes nothing.
      {"\\72 ed", "FF0000"}, {"r\\gb(255 0 0)", "FF0000"}, {"#\\66 f0000", "FF0000"}, {"re\\64", "FF0000"},
      {"\\52 ED", "FF0000"}, {"\\000072ed", "FF0000"}, {"re\\\nd", nullptr}, {"red\\", nullptr}, {"\\0 red", nullptr},
  };
  for (const Case& c : cases) {
    const CssReading read = ReadCssColour(c.text);
    if (c.code) {
      ASSERT_TRUE(read.colour.has_value()) << c.text << ": " << read.reason;
      EXPECT_EQ(read.colour->code(), c.code) << c.text;
    } else {
      EXPECT_FALSE(read.colour.has_value()) << c.text << " gave " << read.colour->code();
      EXPECT_EQ(read.reason, "not a colour Tintora reads") << c.text;
    }
  }
}

// The example, and a colour outside sRGB mixed with itself: colours
// are mixed as they are, outside any gamut, and mapped once at the end.
TEST(CssRead, OutsideTheGamutMappedOnce) {
  const CssReading vivid = ReadCssColour("oklch(50% 0.4 0)");
  ASSERT_TRUE(vivid.colour.has_value());
  EXPECT_EQ(vivid.colour->code(), "BB005E");
  EXPECT_TRUE(vivid.mapped);
  // Colour.js maps display-p3 green to (0, 251.37, 40.73).
  for (const char* text : {"color(display-p3 0 1 0)", "color-mix(in srgb, color(display-p3 0 1 0) 30%, color(display-p3 0 1 0))",
                           "color-mix(in hsl, color(display-p3 0 1 0), color(display-p3 0 1 0))"}) {
    const CssReading read = ReadCssColour(text);
    ASSERT_TRUE(read.colour.has_value()) << text;
    EXPECT_EQ(read.colour->code(), "00FB29") << text;
    EXPECT_TRUE(read.mapped) << text;
  }
  // rgb(), hsl() and hwb() clamp their channels: nothing to map.
  const CssReading clamped = ReadCssColour("rgb(300 -20 0)");
  ASSERT_TRUE(clamped.colour.has_value());
  EXPECT_EQ(clamped.colour->code(), "FF0000");
  EXPECT_FALSE(clamped.mapped);
}

TEST(CssRead, Limits) {
  // Blanks around a colour do not count towards its length.
  const std::string blanks(300, ' ');
  const CssReading padded = ReadCssColour(blanks + "\t\n" + "oklch(70% 0.1 50)" + blanks + ";" + blanks);
  ASSERT_TRUE(padded.colour.has_value()) << padded.reason;
  EXPECT_EQ(padded.colour->code(), "D18C65");
  // A long colour is read up to the limit, and refused beyond it.
  const std::string comment = "/*" + std::string(1990 - 11, 'x') + "*/";
  ASSERT_EQ(("#ff8000" + comment).size(), 1990u);
  EXPECT_TRUE(ReadCssColour("#ff8000" + comment).colour.has_value());
  EXPECT_EQ(ReadCssColour("#ff8000" + comment + std::string(11, ' ') + "/**/").reason, "too long");
  EXPECT_EQ(ReadCssColour(std::string(100000, 'f')).reason, "too long");
  // Nesting: relative colours and brackets, up to the limit and beyond it.
  std::string nested = "red";
  for (int i = 0; i < 24; ++i) nested = "rgb(from " + nested + " r g b)";
  EXPECT_EQ(ReadCssColour(nested).colour, Rgb(kRed));
  EXPECT_EQ(ReadCssColour("rgb(from " + nested + " r g b)").reason, "nested too deeply");
  EXPECT_EQ(ReadCssColour("rgb(calc(" + std::string(30, '(') + "1" + std::string(30, ')') + ") 0 0)").reason,
            "nested too deeply");
  EXPECT_EQ(ReadCssColour(std::string(5000, '(')).reason, "too long");
  EXPECT_EQ(ReadCssColour(std::string(1000, '(')).reason, "nested too deeply");
}
