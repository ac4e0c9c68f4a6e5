// SPDX-License-Identifier: MIT
// Copy templates: placeholders filled in, braces, and faults reported.

#include <gtest/gtest.h>

#include <clocale>

#include "colour/css.h"
#include "formats/copytemplate.h"

using namespace tintora;
using namespace tintora::formats;

// Runs copy templates through CheckTemplate, which gives a fault or nothing, and ExpandTemplate,
// which gives the filled-in text or nothing. The two must agree: a text with no fault expands, and
// one with a fault does not. Further tests tie the colour parts to the CSS writers and keep the
// locale out of the result.
TEST(CopyTemplate, PlaceholdersAreFilledIn) {
  const NamedColour orange{"Brand Orange", {255, 128, 0}};
  const std::pair<const char*, const char*> cases[] = {
      {"--brand: #{HEX};", "--brand: #FF8000;"},
      {"Color(0xFF{HEX})", "Color(0xFFFF8000)"},
      {"{hex}", "ff8000"},
      {"rgb({R}, {G}, {B})", "rgb(255, 128, 0)"},
      {"{RGB}", "rgb(255 128 0)"},
      // hsl(30.1 100% 50%): 128/255 gives a hue of 30.12 degrees.
      {"{H}|{S}|{L}", "30.1|100|50"},
      {"{NAME} = {IDENT}", "Brand Orange = brand-orange"},
      {"{{literal}} {{HEX}}", "{literal} {HEX}"},
      {"}}{{", "}{"},
      {"{{{HEX}}}", "{FF8000}"},
      {"", ""},
      {"no placeholders", "no placeholders"},
  };
  // Doubled braces are read from the left: {{{HEX}}} is a literal {, the placeholder {HEX} and a
  // literal }.
  for (const auto& [text, expanded] : cases) {
    EXPECT_FALSE(CheckTemplate(text).has_value()) << text;
    EXPECT_EQ(ExpandTemplate(text, orange), expanded) << text;
  }
}

// The hsl() and oklch() parts are exactly the numbers of the CSS forms the
// colour module writes, for a spread of colours, greys among them.
TEST(CopyTemplate, PartsMatchTheCssForms) {
  // 15, 17 and 51 all divide 255, so each channel reaches both ends. The three meet only at 0 and
  // 255, so the greys tested are black and white.
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 17)
      for (int b = 0; b < 256; b += 51) {
        const NamedColour c{"c", {r, g, b}};
        EXPECT_EQ(ExpandTemplate("hsl({H} {S}% {L}%)", c), CssHsl(c.colour));
        EXPECT_EQ(ExpandTemplate("{HSL}", c), CssHsl(c.colour));
        EXPECT_EQ(ExpandTemplate("oklch({OKL}% {OKC} {OKH})", c), CssOklch(c.colour));
        EXPECT_EQ(ExpandTemplate("{OKLCH}", c), CssOklch(c.colour));
      }
}

TEST(CopyTemplate, FaultsAreReported) {
  struct Case {
    const char* text;
    // Counts from 0 while the message counts from 1: the fault at position 5 is reported at
    // character 6.
    std::size_t position;
    const char* message;
  };
  const Case cases[] = {
      {"--x: {HEXA};", 5, "Unknown placeholder {HEXA} at character 6."},
      {"{Hex}", 0, "Unknown placeholder {Hex} at character 1."},
      {"{}", 0, "Unknown placeholder {} at character 1."},
      {"a {HEX", 2, "A { at character 3 is not closed: write {{ for a brace."},
      {"{HEX {R}}", 0, "A { at character 1 is not closed: write {{ for a brace."},
      {"{HEX} }", 6, "A lone } at character 7: write }} for a brace."},
      {"{{HEX}", 5, "A lone } at character 6: write }} for a brace."},
  };
  for (const Case& c : cases) {
    const auto error = CheckTemplate(c.text);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
    EXPECT_EQ(error->message, c.message) << c.text;
    EXPECT_FALSE(ExpandTemplate(c.text, {"x", {1, 2, 3}}).has_value()) << c.text;
  }
}

TEST(CopyTemplate, TheLocaleChangesNothing) {
  const NamedColour sky{"Sky", {0x87, 0xCE, 0xEB}};
  const std::string text = "{H} {S} {L} {OKL} {OKC} {OKH} {IDENT}";
  // Made in the C locale the program starts in. The template itself has no comma, so one found
  // below would come from a number.
  const auto inC = ExpandTemplate(text, sky);
  ASSERT_TRUE(inC.has_value());
  EXPECT_EQ(inC->find(','), std::string::npos);
  for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    // A locale that is not installed must fail here, since the comparison would otherwise run in C
    // again and prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale << " is missing (localedef)";
    EXPECT_EQ(ExpandTemplate(text, sky), inC) << locale;
    // setlocale acts on the whole process, so C is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
  }
}
