// SPDX-License-Identifier: MIT
// Palettes read from real-world files of each kind, and from broken and
// hostile ones.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "colour/css.h"
#include "formats/import.h"

using namespace tintora;
using namespace tintora::formats;

namespace {

// Feeds whole files as strings to ImportPalette and checks the colours, names, aliases, skipped
// values and errors that come back. The kCases table holds sample files with their expected
// results, CheckCase compares one row with its import, and two tests divide the rows between them
// by needsEveryCssForm. The later tests build their own inputs for the summary text, refused
// files, very long lines and colours beyond sRGB. The Summary test also picks a row of kCases by
// index, so the order of the table matters to it.
struct Expected {
  const char* name;
  const char* code;
  const char* aliasOf = "";  // the name an alias follows
};

// One file and what must come of it. The lists are compared whole and in order, so a row names
// every colour, and a repeated name stands as the reader renames it: the GIMP row's second Red is
// Red-2. The defaults let a row stop after skippedLines; one that sets dark must spell out mapped
// and needsEveryCssForm first.
struct Case {
  const char* what;
  const char* text;
  ImportKind kind;
  std::string paletteName;
  std::vector<Expected> colours;
  std::vector<int> skippedLines;  // design tokens: one 0 a skipped token
  int mapped = 0;
  bool needsEveryCssForm = false;  // color(), lab() and gamut mapping
  std::vector<Expected> dark = {};  // the second list, for a dark theme
};

// Written for these tests in the style of each tool's own files. Reference
// colours: #336699 is hsl(210 50% 40%), color(srgb 0.2 0.4 0.6) and (to six
// places) color(display-p3 0.249851 0.39524 0.584034) through the published
// sRGB and Display P3 matrices; rebeccapurple is #663399; oklch(0.99 0 0) is
// #FCFCFC and oklch(0.72 0.11 178) is #46BBA5 through the published OKLab
// matrices.
const Case kCases[] = {
    {"Tailwind 4 theme",
     R"~(@import "tailwindcss";

@theme {
  --font-display: "Satoshi", "sans-serif";
  --breakpoint-3xl: 120rem;
  --color-*: initial;
  --color-avocado-100: oklch(0.99 0 0);
  --color-mint-500: oklch(0.72 0.11 178);
  --color-brand: #336699;
  --ease-fluid: cubic-bezier(0.3, 0, 0, 1);
}

@theme inline {
  --color-surface: var(--color-avocado-100);
}

@utility tab-4 {
  tab-size: 4;
}
)~",
     ImportKind::Stylesheet,
     "",
     {{"color-avocado-100", "FCFCFC"},
      {"color-mint-500", "46BBA5"},
      {"color-brand", "336699"},
      {"color-surface", "FCFCFC", "color-avocado-100"}},
     {4, 5, 10}},

    {"Bootstrap-style SCSS variables",
     R"~(// Colours
//
// $not-a-variable: #000;

$white:    #fff !default;
$gray-100: #f8f9fa !default;
$blue:    #0d6efd !default;
$primary:       $blue !default;
$theme-colors: (
  "primary":    $primary,
  "light":      $gray-100
) !default;
/* $commented-out: #123456; */
$enable-shadows:            false !default;
$spacer: 1rem !default;
$font-family-sans-serif: system-ui, -apple-system, "Segoe UI", Roboto !default;
$link-hover-color: shade-color($primary, 20%) !default;
$danger: RED !global;

@import "functions";
@mixin button-variant($background, $border) {
  $local: mix($background, $border, 50%);
  color: $background;
}
.btn {
  @include button-variant($primary, $primary);
  &:hover { $hover-tone: #0b5ed7; }
}
)~",
     ImportKind::Stylesheet,
     "",
     {{"white", "FFFFFF"},
      {"gray-100", "F8F9FA"},
      {"blue", "0D6EFD"},
      {"primary", "0D6EFD", "blue"},
      {"danger", "FF0000"},
      {"hover-tone", "0B5ED7"}},
     {9, 14, 15, 16, 17, 22}},

    {"stylesheet with custom properties in several forms",
     R"~(/* Site colours: --fake: #000; */
:root {
  --brand: #336699;
  --accent: rgb(255 128 0);
  --muted: hsl(210 50% 40%);
  --link: RebeccaPurple;
  --ink: #000000 !important;
  --shadow: rgba(0, 0, 0, 0.5);
  --gap: 1.5rem;
  --hero: linear-gradient(to right, red, blue);
  --text: var(--brand);
  --note: "--fake: #fff;";
  --empty:;
  --url: url(data:image/png;base64,iVBOR);
}
@media (prefers-color-scheme: dark) {
  :root { --brand: #99ccff; --Accent:#FFF }
}
a:hover, a[href=";--x:#fff"] { color: var(--accent); }
)~",
     ImportKind::Stylesheet,
     "",
     {{"brand", "336699"},
      {"accent", "FF8000"},
      {"muted", "336699"},
      {"link", "663399"},
      {"ink", "000000"},
      {"text", "336699", "brand"}},
     {8, 9, 10, 12, 13, 14},
     0,
     false,
     {{"brand", "99CCFF"}, {"Accent", "FFFFFF"}}},

    {"Less variables beside at-rules",
     R"~(@import (reference) "mixins.less";
@media-tablet: ~"(min-width: 768px)";
@primary: #428bca;
@primary-dark: darken(@primary, 10%);
@page :first { margin: 1in; }
@media screen and (min-width: 768px) { .a { color: @primary; } }
@plugin "my-plugin";
@detached: { background: red; };
@secondary : #5cb85c;
.button { color: @primary; }
)~",
     ImportKind::Stylesheet,
     "",
     {{"primary", "428BCA"}, {"secondary", "5CB85C"}},
     {2, 4, 8}},

    {"design tokens with groups, inherited types, an alias and Display P3",
     R"~({
  "$description": "Acme design tokens",
  "color": {
    "$type": "color",
    "brand": {
      "primary": {"$value": {"colorSpace": "srgb", "components": [0.2, 0.4, 0.6], "hex": "#336699"}},
      "accent": {"$value": "#ff8000", "$description": "an earlier draft's string"},
      "link": {"$value": "{color.brand.primary}"},
      "hex-only": {"$value": {"colorSpace": "mystery", "components": [1, 2, 3], "hex": "#0D6EFD"}}
    },
    "grey": {
      "50": {"$value": {"colorSpace": "hsl", "components": [0, 0, 100]}},
      "900": {"$value": {"colorSpace": "srgb", "components": [0, 0, 0], "alpha": 1}}
    },
    "translucent": {"$value": {"colorSpace": "srgb", "components": [0, 0, 0], "alpha": 0.5}}
  },
  "spacing": {
    "small": {"$type": "dimension", "$value": {"value": 4, "unit": "px"}},
    "untyped": {"$value": "#ffffff"}
  },
  "wide": {
    "$type": "color",
    "p3": {"$value": {"colorSpace": "display-p3", "components": [0.249851, 0.39524, 0.584034]}},
    "oklch": {"$value": {"colorSpace": "oklch", "components": [0.72, 0.11, 178]}},
    "broken": {"$value": {"colorSpace": "srgb", "components": [1, "x", 0]}},
    "dangling": {"$value": "{color.nowhere}"}
  }
})~",
     ImportKind::DesignTokens,
     "",
     {{"color-brand-primary", "336699"},
      {"color-brand-accent", "FF8000"},
      {"color-brand-link", "336699", "color-brand-primary"},
      {"color-brand-hex-only", "0D6EFD"},
      {"color-grey-50", "FFFFFF"},
      {"color-grey-900", "000000"},
      {"wide-p3", "336699"},
      {"wide-oklch", "46BBA5"}},
     {0, 0, 0, 0, 0},
     0,
     true},

    {"design tokens in one group: a palette of that name",
     R"~({"Sea": {"$type": "color", "deep": {"$value": "#003366"}, "foam": {"$value": "#E0FFFF"}}})~",
     ImportKind::DesignTokens,
     "Sea",
     {{"deep", "003366"}, {"foam", "E0FFFF"}},
     {}},

    {"GIMP palette",
     "\xEF\xBB\xBFGIMP Palette\r\nName: Web basics\r\nColumns: 4\r\n# a comment\r\n255   0   0\tRed\r\n"
     "  0 128   0\tGreen\r\n300 0 0 Too much\r\n0 0\tBroken\r\n  0   0 255\r\n\r\n 51 102 153 Red\r\n",
     ImportKind::GimpPalette,
     "Web basics",
     {{"Red", "FF0000"}, {"Green", "008000"}, {"Untitled", "0000FF"}, {"Red-2", "336699"}},
     {7, 8}},
};

}  // namespace

// An ASSERT here returns from this function only, so the loops in the tests go on to the next row
// after a file that fails to import. The trace puts the row's what into each failure message, as
// all rows fail at the same lines.
void CheckCase(const Case& c) {
  SCOPED_TRACE(c.what);
  const ImportResult result = ImportPalette(c.text);
  ASSERT_TRUE(result.error.empty()) << result.error;
  EXPECT_EQ(result.kind, c.kind);
  EXPECT_EQ(result.palette.name, c.paletteName);
  using Seen = std::vector<std::tuple<std::string, std::string, std::string>>;
  // Both sides become lists of (name, code, alias) tuples, so one comparison covers count and
  // order too. An alias carries its resolved colour as well: primary in the SCSS row is 0D6EFD and
  // follows blue.
  const auto seen = [](const PaletteData& palette) {
    Seen out;
    for (const auto& colour : palette.colours)
      out.emplace_back(colour.name, colour.colour.code(), colour.source.aliasOf);
    return out;
  };
  const auto expected = [](const std::vector<Expected>& colours) {
    Seen out;
    for (const auto& e : colours) out.emplace_back(e.name, e.code, e.aliasOf);
    return out;
  };
  EXPECT_EQ(seen(result.palette), expected(c.colours));
  EXPECT_EQ(seen(result.dark), expected(c.dark));
  std::vector<int> lines;
  for (const auto& s : result.skipped) lines.push_back(s.line);
  EXPECT_EQ(lines, c.skippedLines) << ImportSummary(result);
  EXPECT_EQ(result.mapped, c.mapped);
}

TEST(Import, RealWorldFiles) {
  for (const Case& c : kCases)
    if (!c.needsEveryCssForm) CheckCase(c);
}

TEST(Import, RealWorldFilesWithEveryCssColourForm) {
  for (const Case& c : kCases)
    if (c.needsEveryCssForm) CheckCase(c);
}

TEST(Import, Summary) {
  const ImportResult result = ImportPalette(kCases[2].text);
  EXPECT_EQ(ImportSummary(result),
            "6 colours found in a stylesheet, 1 of them an alias, and 2 more in a dark theme, for a second palette.\n"
            "6 values skipped:\n"
            "  line 8: --shadow: rgba(0, 0, 0, 0.5) (" + result.skipped[0].reason + ")\n"
            "  line 9: --gap: 1.5rem (" + result.skipped[1].reason + ")\n"
            "  line 10: --hero: linear-gradient(to right, red, blue) (a gradient)\n"
            "  line 12: --note: \"--fake: #fff;\" (" + result.skipped[3].reason + ")\n"
            "  line 13: --empty:  (empty)\n"
            "  and 1 more.\n");
  EXPECT_EQ(ImportSummary(ImportPalette(".dark { --ink: #eee; --link: var(--ink); }")),
            "No colours found in a stylesheet but 2 in a dark theme (1 alias).\n");
  // Singular forms. The expected reason comes from importing the skipped value alone, which also
  // holds the reader to the same reason whatever stands beside it. The last declaration has no
  // semicolon, so the closing brace must end it.
  EXPECT_EQ(ImportSummary(ImportPalette(":root { --a: #fff; --b: 1px }")),
            "1 colour found in a stylesheet.\n1 value skipped:\n  line 1: --b: 1px (" +
                ImportPalette(":root { --b: 1px }").skipped[0].reason + ")\n");
  EXPECT_EQ(ImportSummary(ImportPalette("$gap: 4px;")), "No colours found in a stylesheet.\n1 value skipped:\n"
                                                         "  line 1: $gap: 4px (" +
                                                             ImportPalette("$gap: 4px;").skipped[0].reason + ")\n");
  // The summary places a token by its path, here a, not by a line, and shows the value with its
  // JSON quotes. The empty group b is neither a colour nor a skip.
  const ImportResult tokens = ImportPalette(R"({"a": {"$type": "dimension", "$value": "4px"}, "b": {}})");
  EXPECT_EQ(ImportSummary(tokens),
            "No colours found in design tokens.\n1 value skipped:\n  a: \"4px\" (a dimension token, not a colour)\n");
  const std::string longValue(500, 'x');
  // A long value is cut to 57 characters and three dots, 60 in all.
  EXPECT_EQ(ImportPalette("--v: " + longValue + ";").skipped[0].value, std::string(57, 'x') + "...");
}

TEST(Import, BrokenAndHostileFiles) {
  struct Hostile {
    const char* what;
    // A std::string, not a C string, because the binary case holds a zero byte and gives its
    // length, 21; cut at that byte it would be a GIMP palette with one black entry.
    std::string text;
    const char* error;  // how the message starts
  };
  const std::string tooBig = ":root { --a: #fff; }" + std::string(kMaxImportBytes, ' ');
  const Hostile cases[] = {
      {"binary", std::string("GIMP Palette\n0 0 0\0\x01\x02", 21), "The file is binary"},
      {"invalid UTF-8", ":root { --caf\xE9: #fff; }", "The file is not text in UTF-8"},
      {"overlong UTF-8", ":root { --a\xC0\xAF: #fff; }", "The file is not text in UTF-8"},
      {"UTF-16 surrogate", ":root { --a\xED\xA0\x80: #fff; }", "The file is not text in UTF-8"},
      {"over 10 MiB", tooBig, "The file is larger than 10 MiB"},
      {"plain text", "Dear colleague,\nhere are the colours we spoke about.\n", "No palette found"},
      {"empty", "", "No palette found"},
      {"CSS without variables", "body { color: red; background: #fff }", "No palette found"},
      {"broken JSON", "{\n  \"a\": {\"$type\": \"color\",\n  \"$value\": \"#fff\"", "The file is not valid JSON (line 3)"},
      {"JSON number beyond any double", R"({"a": {"$type": "color", "$value": 1e999}})",
       "The JSON holds a number too large to read"},
      {"JSON without tokens", R"({"name": "x", "colors": ["#fff"]})", "The JSON holds no design tokens"},
      {"100,000-deep JSON array", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "The JSON is nested more than 64 levels deep"},
  };
  for (const Hostile& h : cases) {
    SCOPED_TRACE(h.what);
    const ImportResult result = ImportPalette(h.text);
    EXPECT_EQ(result.kind, ImportKind::Unknown);
    EXPECT_TRUE(result.palette.colours.empty());
    EXPECT_EQ(result.error.substr(0, std::string(h.error).size()), h.error) << result.error;
    EXPECT_EQ(ImportSummary(result), result.error);
  }
  // Exactly 10 MiB is read.
  const std::string atLimit = ":root { --a: #fff; }" + std::string(kMaxImportBytes - 20, ' ');
  // Guards the 20 above, the length of the CSS in front: if that text changes and the number does
  // not, the input no longer sits exactly at the limit.
  ASSERT_EQ(atLimit.size(), kMaxImportBytes);
  EXPECT_EQ(ImportPalette(atLimit).palette.colours.size(), 1u);
  // The token reader on its own also turns deep arrays away, and takes
  // nesting up to its limit.
  EXPECT_FALSE(ReadDesignTokens(std::string(100000, '[') + std::string(100000, ']')).error.empty());
  std::string deep = R"("leaf": {"$value": "#336699"})";
  // Wraps from the inside out, so g61 stands next to the leaf and g1 is outermost. With the root
  // and the leaf that makes 63 nested objects, within the 64 levels of the error message. The
  // colour type is given on the root alone and must be inherited all the way down.
  for (int level = 61; level >= 1; --level) deep = "\"g" + std::to_string(level) + "\": {" + deep + "}";
  const ImportResult nested = ImportPalette("{\"$type\": \"color\", " + deep + "}");
  ASSERT_EQ(nested.palette.colours.size(), 1u) << nested.error;
  // A single top group names the palette and drops out of the colour names, so they start at g2.
  EXPECT_EQ(nested.palette.name, "g1");
  EXPECT_EQ(nested.palette.colours[0].name.substr(0, 6), "g2-g3-");
  EXPECT_EQ(nested.palette.colours[0].colour.code(), "336699");
}

// One line of 9 MiB in each reader's worst place: read once, in linear time.
TEST(Import, HugeLines) {
  // Below the 10 MiB limit, so the size check lets these texts through to the readers.
  const std::size_t n = 9 * 1024 * 1024;
  const std::string huge(n, 'x');
  const ImportResult longValue = ImportPalette(":root { --a: " + huge + "; --b: #336699; }");
  ASSERT_EQ(longValue.palette.colours.size(), 1u);
  EXPECT_EQ(longValue.palette.colours[0].name, "b");
  EXPECT_EQ(longValue.skipped.at(0).reason, "too long to be a colour");
  // A colour followed by a huge run of blanks is still too long to be one.
  EXPECT_TRUE(ImportPalette("--a: #fff" + std::string(n, ' ') + ";").palette.colours.empty());
  struct Worst {
    std::string text;
    std::size_t colours, skipped;
  };
  // The stylesheet texts begin with a good colour, which must survive the unfinished run behind
  // it, and the run adds no skip. In the GIMP and JSON texts the run is the entry itself, so it
  // counts as one skipped value.
  const Worst worst[] = {
      {"--a: #fff; " + std::string(n, '('), 1, 0},
      {"--a: #fff; /*" + huge, 1, 0},
      {"--a: #fff; \"" + huge, 1, 0},
      {"--a: #fff; " + std::string(n, '{'), 1, 0},
      {"--a: #fff; " + std::string(n, '@'), 1, 0},
      {"--a: #fff; " + std::string(n, '-'), 1, 0},
      {"$a: #fff; " + std::string(n / 2, '$') + std::string(n / 2, ':'), 1, 0},
      {"GIMP Palette\n" + std::string(n, '1'), 0, 1},
      {"{\"a\": {\"$type\": \"color\", \"$value\": \"" + huge + "\"}}", 0, 1},
  };
  for (const Worst& w : worst) {
    SCOPED_TRACE(w.text.substr(0, 14));
    const auto start = std::chrono::steady_clock::now();
    const ImportResult result = ImportPalette(w.text);
    // Only the import is timed, as the text was built before. The time is printed and not checked,
    // so a slow machine does not fail the test.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(result.palette.colours.size(), w.colours) << ImportSummary(result);
    EXPECT_EQ(result.skipped.size(), w.skipped) << ImportSummary(result);
    std::printf("%.3f s for %s...\n", seconds, w.text.substr(0, 14).c_str());
  }
}

// A colour beyond sRGB is mapped once, by the CSS reader, whichever kind of
// file it comes in, and counted.
TEST(Import, ColoursBeyondSrgbAreMappedAndCounted) {
  // The CSS reader's own answer is the reference, so both file kinds are held to the same mapping
  // without a mapped code written here. The asserts make sure that there is a colour to
  // dereference below and that it really was mapped.
  const CssReading reference = ReadCssColour("color(display-p3 0 1 0)");
  ASSERT_TRUE(reference.colour.has_value());
  ASSERT_TRUE(reference.mapped);
  const ImportResult tokens = ImportPalette(
      R"({"p3": {"$type": "color", "green": {"$value": {"colorSpace": "display-p3", "components": [0, 1, 0]}},
                 "red": {"$value": "#f00"}}})");
  const ImportResult css = ImportPalette(":root { --red: #f00; --green: color(display-p3 0 1 0); }");
  for (const ImportResult* r : {&tokens, &css}) {
    ASSERT_EQ(r->palette.colours.size(), 2u) << ImportSummary(*r);
    EXPECT_EQ(r->mapped, 1);
    // Colours keep file order: green comes first in the tokens and second in the stylesheet. Red
    // lies inside sRGB, which is why two colours give a mapped count of 1.
    const auto& green = r->palette.colours[r == &tokens ? 0 : 1];
    EXPECT_EQ(green.name, "green");
    EXPECT_EQ(green.colour, *reference.colour);
  }
  EXPECT_EQ(ImportSummary(css), "2 colours found in a stylesheet, 1 mapped into sRGB.\n");
}
