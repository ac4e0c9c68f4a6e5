// SPDX-License-Identifier: MIT
// What an import tells about each colour besides its name: where it stands in
// the file, the block it was declared in, the name an alias follows, and
// whether it belongs to a dark theme; and how names declared again, circular
// aliases and colours beyond sRGB are reported.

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

// Compiled the way Bootstrap 5.3 ships its stylesheet: the light theme on
// ":root, [data-bs-theme=light]", the dark one on "[data-bs-theme=dark]",
// components that set their own properties, and a site's layer on top.
constexpr const char* kBootstrapLike = R"~(/*!
 * Acme site theme, built on a Bootstrap-like framework
 */
:root,
[data-bs-theme=light] {
  --bs-blue: #0d6efd;
  --bs-indigo: #6610f2;
  --bs-white: #fff;
  --bs-gray-900: #212529;
  --bs-primary: #0d6efd;
  --bs-primary-rgb: 13, 110, 253;
  --bs-body-font-family: system-ui, -apple-system, "Segoe UI", Roboto;
  --bs-body-color: #212529;
  --bs-body-bg: #fff;
  --bs-emphasis-color: #000;
  --bs-link-color: #0d6efd;
  --bs-link-hover-color: #0a58ca;
  --bs-border-color: #dee2e6;
  --bs-focus-ring-color: rgba(13, 110, 253, 0.25);
  --bs-gradient: linear-gradient(180deg, rgba(255, 255, 255, 0.15), rgba(255, 255, 255, 0));
}

[data-bs-theme=dark] {
  color-scheme: dark;
  --bs-body-color: #dee2e6;
  --bs-body-bg: #212529;
  --bs-emphasis-color: #fff;
  --bs-link-color: #6ea8fe;
  --bs-link-hover-color: #8bb9fe;
  --bs-border-color: #495057;
}

.btn-primary {
  --bs-btn-color: #fff;
  --bs-btn-bg: #0d6efd;
  --bs-btn-border-color: #0d6efd;
}

.btn-secondary {
  --bs-btn-color: #fff;
  --bs-btn-bg: #6c757d;
  --bs-btn-border-color: #6c757d;
}

.table-dark {
  --bs-table-color: #fff;
  --bs-table-bg: #212529;
}

@media (min-width: 576px) {
  :root {
    --bs-body-bg: #fcfcfd;
  }
}

:root {
  --site-accent: var(--bs-indigo);
  --site-link: var(--bs-link-color);
  --site-ring: var(--site-ring-override, #86b7fe);
}

[data-bs-theme=dark] {
  --site-link: var(--bs-link-color);
}
)~";

using Seen = std::vector<std::tuple<std::string, std::string, std::string>>;  // name, code, aliasOf

// Reduces a palette to name, hex code and alias target, so that one EXPECT_EQ covers a whole list,
// its order and its length. Place and context are left out; the tests that care about them look at
// the source field directly.
Seen Colours(const PaletteData& palette) {
  Seen out;
  for (const NamedColour& c : palette.colours) out.emplace_back(c.name, c.colour.code(), c.source.aliasOf);
  return out;
}

// Gives the first colour of that name, or nullptr when there is none, which the alias test uses to
// show that a value was skipped. The pointer leads into the palette, so the ImportResult has to
// outlive it.
const NamedColour* Find(const PaletteData& palette, const std::string& name) {
  for (const NamedColour& c : palette.colours)
    if (c.name == name) return &c;
  return nullptr;
}

// The 1-based line of a byte offset, counted here on its own.
int LineAt(const std::string& text, std::size_t offset) {
  int line = 1;
  // Stops short of the offset, so a newline standing at the offset itself still belongs to the
  // line it ends.
  for (std::size_t k = 0; k < offset && k < text.size(); ++k)
    if (text[k] == '\n') ++line;
  return line;
}

}  // namespace

// The fixture repeats names on purpose. .btn-secondary declares the three names of .btn-primary
// again, so bs-btn-bg stays 0D6EFD and 6C757D goes to the redefined list. .table-dark is a
// component and not a theme, so its two colours land in the light palette.
TEST(ImportSources, BootstrapLikeStylesheetGivesTwoThemes) {
  const ImportResult result = ImportPalette(kBootstrapLike);
  ASSERT_TRUE(result.error.empty()) << result.error;
  EXPECT_EQ(Colours(result.palette), (Seen{{"bs-blue", "0D6EFD", ""},
                                           {"bs-indigo", "6610F2", ""},
                                           {"bs-white", "FFFFFF", ""},
                                           {"bs-gray-900", "212529", ""},
                                           {"bs-primary", "0D6EFD", ""},
                                           {"bs-body-color", "212529", ""},
                                           {"bs-body-bg", "FFFFFF", ""},
                                           {"bs-emphasis-color", "000000", ""},
                                           {"bs-link-color", "0D6EFD", ""},
                                           {"bs-link-hover-color", "0A58CA", ""},
                                           {"bs-border-color", "DEE2E6", ""},
                                           {"bs-btn-color", "FFFFFF", ""},
                                           {"bs-btn-bg", "0D6EFD", ""},
                                           {"bs-btn-border-color", "0D6EFD", ""},
                                           {"bs-table-color", "FFFFFF", ""},
                                           {"bs-table-bg", "212529", ""},
                                           {"site-accent", "6610F2", "bs-indigo"},
                                           {"site-link", "0D6EFD", "bs-link-color"},
                                           {"site-ring", "86B7FE", ""}}));
  // The dark theme's own link colour is what its alias follows.
  EXPECT_EQ(Colours(result.dark), (Seen{{"bs-body-color", "DEE2E6", ""},
                                        {"bs-body-bg", "212529", ""},
                                        {"bs-emphasis-color", "FFFFFF", ""},
                                        {"bs-link-color", "6EA8FE", ""},
                                        {"bs-link-hover-color", "8BB9FE", ""},
                                        {"bs-border-color", "495057", ""},
                                        {"site-link", "6EA8FE", "bs-link-color"}}));
  EXPECT_EQ(result.dark.name, "");
  EXPECT_EQ(result.renamed, 0);
  EXPECT_EQ(result.mapped, 0);
  // Line, name and reason are put together so that one comparison covers them. The reason quotes
  // the block path, as in "@media (min-width: 576px) :root", and the repeats stand in file order.
  std::vector<std::pair<int, std::string>> redefined;
  for (const SkippedValue& r : result.redefined) redefined.emplace_back(r.line, r.name + " " + r.reason);
  EXPECT_EQ(redefined, (std::vector<std::pair<int, std::string>>{
                           {40, "--bs-btn-color again in .btn-secondary"},
                           {41, "--bs-btn-bg again in .btn-secondary"},
                           {42, "--bs-btn-border-color again in .btn-secondary"},
                           {52, "--bs-body-bg again in @media (min-width: 576px) :root"}}));
  // Two reasons are taken from the result itself, so their wording is not fixed here. The summary
  // names three repeated names and counts the rest, and it cuts a long value: the gradient keeps
  // 57 characters, and "..." brings it to 60.
  EXPECT_EQ(ImportSummary(result),
            "19 colours found in a stylesheet, 2 of them aliases, and 7 more in a dark theme (1 alias), for a "
            "second palette.\n"
            "4 names declared again (the first declaration counts): --bs-btn-color (line 40), --bs-btn-bg (line "
            "41), --bs-btn-border-color (line 42) and 1 more.\n"
            "4 values skipped:\n"
            "  line 11: --bs-primary-rgb: 13, 110, 253 (" + result.skipped[0].reason + ")\n"
            "  line 12: --bs-body-font-family: system-ui, -apple-system, \"Segoe UI\", Roboto (" +
                result.skipped[1].reason + ")\n"
            "  line 19: --bs-focus-ring-color: rgba(13, 110, 253, 0.25) (not opaque)\n"
            "  line 20: --bs-gradient: linear-gradient(180deg, rgba(255, 255, 255, 0.15), rgba(2... (a "
            "gradient)\n");
}

// Each colour's place: its line, its text in the file (what a fixed value
// would be written over) and the block around it.
TEST(ImportSources, EachColourKnowsItsPlaceAndContext) {
  // The offsets count from the start of the text handed to ImportPalette, so the same bytes are
  // kept here to cut the pieces from.
  const std::string bootstrap = kBootstrapLike;
  const ImportResult result = ImportPalette(bootstrap);
  for (const PaletteData* list : {&result.palette, &result.dark}) {
    for (const NamedColour& c : list->colours) {
      SCOPED_TRACE(c.name);
      // An empty range would let a missing place slip through, and substr throws when its start
      // lies beyond the text, so both are settled before the text is cut out.
      ASSERT_GT(c.source.length, 0u);
      ASSERT_LE(c.source.offset + c.source.length, bootstrap.size());
      const std::string text = bootstrap.substr(c.source.offset, c.source.length);
      EXPECT_EQ(LineAt(bootstrap, c.source.offset), c.source.line);
      // The declaration of that name stands on that line.
      const std::size_t lineStart = bootstrap.rfind('\n', c.source.offset) + 1;
      // The 6 stands for the two blanks of indentation, the two hyphens, the colon and the blank
      // after it, so bs-blue compares 7 + 6 = 13 characters. On a first line rfind would give
      // npos, and npos + 1 wraps to 0, the start of the text.
      EXPECT_EQ(bootstrap.substr(lineStart, c.name.size() + 6), "  --" + c.name + ": ");
      // An alias's text is its var() call, which is no colour by itself. A colour that came from a
      // fallback has no alias name, and its place is the fallback's own text, so it is parsed here
      // as well.
      if (c.source.aliasOf.empty()) {
        EXPECT_EQ(ParseCssColour(text), c.colour) << text;
      }
    }
  }
  // One colour to look up, with the text its place should cut out and the block it should name.
  // The dark flag picks the list, since a name such as site-link stands in both.
  struct Place {
    bool dark;
    const char* name;
    const char* text;
    const char* context;
  };
  // The selector list breaks over two lines in the stylesheet; its context comes out on one line
  // with a single blank after the comma.
  const Place places[] = {
      {false, "bs-blue", "#0d6efd", ":root, [data-bs-theme=light]"},
      {false, "bs-btn-bg", "#0d6efd", ".btn-primary"},
      {false, "site-link", "var(--bs-link-color)", ":root"},
      {false, "site-ring", "#86b7fe", ":root"},  // the fallback gave the colour
      {true, "bs-body-bg", "#212529", "[data-bs-theme=dark]"},
      {true, "site-link", "var(--bs-link-color)", "[data-bs-theme=dark]"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const NamedColour* c = Find(p.dark ? result.dark : result.palette, p.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(bootstrap.substr(c->source.offset, c->source.length), p.text);
    EXPECT_EQ(c->source.context, p.context);
  }

  // Sass at the top level, a flag, a comment in the value, light-dark()'s
  // two halves, Tailwind's @theme, nesting, and a byte order mark before it
  // all (the places count it).
  const std::string sheet =
      "\xEF\xBB\xBF$brand: #336699 !default;\n"
      "@theme {\n"
      "  --color-ink: /* deep */ #111111 /* nearly black */ !important;\n"
      "}\n"
      ":root {\n"
      "  --surface: light-dark( #fafafa ,\n"
      "    #18181b );\n"
      "  .card { --card-edge: var(--missing, RED); }\n"
      "}\n";
  const ImportResult parts = ImportPalette(sheet);
  ASSERT_TRUE(parts.error.empty()) << parts.error;
  struct Part {
    bool dark;
    const char* name;
    const char* text;
    int line;
    const char* context;
  };
  const Part expected[] = {
      {false, "brand", "#336699", 1, ""},
      {false, "color-ink", "#111111", 3, "@theme"},
      {false, "surface", "#fafafa", 6, ":root"},
      {true, "surface", "#18181b", 6, ":root"},
      {false, "card-edge", "RED", 8, ":root .card"},
  };
  // Adding up both lists rules out extra colours: four light ones and one dark one, and nothing
  // from the flags or comments.
  ASSERT_EQ(parts.palette.colours.size() + parts.dark.colours.size(), std::size(expected)) << ImportSummary(parts);
  for (const Part& p : expected) {
    SCOPED_TRACE(p.name);
    const NamedColour* c = Find(p.dark ? parts.dark : parts.palette, p.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(sheet.substr(c->source.offset, c->source.length), p.text);
    EXPECT_EQ(c->source.line, p.line);
    EXPECT_EQ(c->source.context, p.context);
    // A colour taken from a fallback does not count as an alias, so --card-edge has none although
    // it was written as a var().
    EXPECT_EQ(c->source.aliasOf, "");
  }

  // Design tokens tell their group, the token an alias names, and where the
  // "$value" stands: a string's characters, an object whole; keys with
  // escapes are the keys they stand for, and a byte order mark counts.
  const std::string tokensText = "\xEF\xBB\xBF" R"({"color": {"$type": "color",
    "base": {"blue": {"$value": "#0d6efd"}, "gr\u00e9y": {"$value": {"colorSpace": "srgb", "components": [0.5, 0.5, 0.5]}}},
    "role": {"primary": {"$value": "{color.base.blue}"}, "link": {"$value": "{color.role.primary}"}}}})";
  const ImportResult tokens = ImportPalette(tokensText);
  ASSERT_EQ(tokens.palette.colours.size(), 4u) << ImportSummary(tokens);
  // The outer group "color" is dropped from the names and the rest is joined with hyphens, so
  // color.base.blue becomes base-blue. A component of 0.5 is 127.5 of 255 and rounds to 128, hex
  // 80. An alias names the next token in the chain, not the one at its end.
  EXPECT_EQ(Colours(tokens.palette), (Seen{{"base-blue", "0D6EFD", ""},
                                           {"base-gr\u00e9y", "808080", ""},
                                           {"role-primary", "0D6EFD", "base-blue"},
                                           {"role-link", "0D6EFD", "role-primary"}}));
  // Cuts the k-th token's value out of the JSON text. It does not check k; the size assertion
  // above allows 0 to 3.
  const auto place = [&](std::size_t k) {
    const ColourSource& s = tokens.palette.colours[k].source;
    return tokensText.substr(s.offset, s.length);
  };
  // The context and the declared path keep the file's full dotted form, "color" included, unlike
  // the shortened palette name.
  EXPECT_EQ(tokens.palette.colours[2].source.context, "color.role");
  EXPECT_EQ(place(0), "#0d6efd");
  EXPECT_EQ(place(1), R"({"colorSpace": "srgb", "components": [0.5, 0.5, 0.5]})");
  EXPECT_EQ(place(2), "{color.base.blue}");
  EXPECT_EQ(tokens.palette.colours[2].source.line, 3);
  EXPECT_EQ(tokens.palette.colours[2].source.declared, "color.role.primary");
}

// Aliases in each language, followed to their colour within the file.
TEST(ImportSources, AliasesAreFollowed) {
  // One text and the alias looked up in it. A null code turns the case round: the name must then
  // be missing from the palette, and aliasOf holds the start of the reason given for skipping it.
  struct Alias {
    const char* what;
    const char* text;
    const char* name;     // the alias
    const char* code;     // its colour, or nullptr when it is skipped
    const char* aliasOf;  // or the reason it is skipped
  };
  // aliasOf is the next name in a chain and not the last: $btn-link follows $link_color, which
  // Sass takes as the same name as $link-color. A Less variable that points to $blue finds nothing
  // even when the file has $blue, because the kinds are kept apart. A name that merely leads into
  // a circle gets another reason than the names forming it.
  const Alias cases[] = {
      {"var() declared before its target", ":root { --link: var(--primary); --primary: #0d6efd; }", "link",
       "0D6EFD", "primary"},
      {"var() in any case, with blanks and a flag", ":root { --a: #123456; --b: VAR( --a ) !important; }", "b",
       "123456", "a"},
      {"fallback when the file has no such name", ":root { --ring: var(--focus, #86b7fe); }", "ring", "86B7FE", ""},
      {"fallback not taken when the name is there", ":root { --focus: #000; --ring: var(--focus, #86b7fe); }",
       "ring", "000000", "focus"},
      {"fallback that is itself a var()", ":root { --b: #abcdef; --a: var(--nowhere, var(--b, red)); }", "a",
       "ABCDEF", "b"},
      {"fallback that is no colour", ":root { --a: var(--nowhere, 1px); }", "a", nullptr,
       "refers to --nowhere, which is not in the file (fallback: "},
      {"target that is no colour", ":root { --gap: 1rem; --a: var(--gap, red); }", "a", nullptr,
       "refers to --gap, which is not a colour"},
      {"target not in the file", ":root { --a: var(--elsewhere); }", "a", nullptr,
       "refers to --elsewhere, which is not in the file"},
      {"a chain of Sass !default aliases",
       "$blue: #0d6efd !default;\n$primary: $blue !default;\n$link-color: $primary !default;\n"
       "$btn-link: $link_color !default;\n",
       "btn-link", "0D6EFD", "link-color"},
      {"a Sass module's variable", "@use 'colors';\n$primary: colors.$blue;\n", "primary", nullptr,
       "refers to another variable"},
      {"Sass interpolation in a custom property", "$primary: #0d6efd;\n:root { --bs-primary: #{$primary}; }\n",
       "bs-primary", "0D6EFD", "primary"},
      {"Less", "@blue: #428bca;\n@brand-primary: @blue;\n@link-color: @brand-primary;\n", "link-color", "428BCA",
       "brand-primary"},
      {"Less computed from an alias", "@blue: #428bca;\n@link-hover: darken(@blue, 15%);\n", "link-hover", nullptr,
       "refers to another variable"},
      {"the three kinds are apart", "$blue: #0000ff;\n:root { --blue: var(--blue-x); }\n@x: $blue;\n", "x", nullptr,
       "refers to another variable"},
      {"a circle of two", ":root { --a: var(--b); --b: var(--a); --c: #fff; }", "a", nullptr,
       "a circular chain of references"},
      {"an alias of itself", "$a: $a;", "a", nullptr, "a circular chain of references"},
      {"a way into a circle", ":root { --x: var(--a); --a: var(--b); --b: var(--a); }", "x", nullptr,
       "refers to --a, which gives no colour"},
  };
  for (const Alias& a : cases) {
    SCOPED_TRACE(a.what);
    const ImportResult result = ImportPalette(a.text);
    ASSERT_TRUE(result.error.empty()) << result.error;
    const NamedColour* c = Find(result.palette, a.name);
    if (a.code) {
      ASSERT_NE(c, nullptr) << ImportSummary(result);
      EXPECT_EQ(c->colour.code(), a.code);
      EXPECT_EQ(c->source.aliasOf, a.aliasOf);
      continue;
    }
    EXPECT_EQ(c, nullptr);
    bool listed = false;
    for (const SkippedValue& s : result.skipped) {
      // Skipped values keep their marks, as in --a, $a or @a. Cutting the leading hyphens, dollar
      // and at signs leaves the bare name the case gives.
      if (s.name.substr(s.name.find_first_not_of("-$@")) != a.name) continue;
      listed = true;
      // Compares as many characters as the case gives, so a reason may go on with details such as
      // the text of a fallback.
      EXPECT_EQ(s.reason.substr(0, std::string(a.aliasOf).size()), a.aliasOf);
    }
    // Without this the case would pass when the value vanished without being reported, since the
    // loop would then have checked nothing.
    EXPECT_TRUE(listed) << ImportSummary(result);
  }
}

// Chains and circles as long as a file can hold are followed without
// recursion, once each.
TEST(ImportSources, LongChainsAndCircles) {
  // Long enough that following each alias by a nested call would risk running out of stack, and
  // that following each chain afresh from its start would take some 20 thousand million steps.
  constexpr int kLength = 200000;
  std::string chain = ":root {\n";
  // Counting down puts c199999 first and c0, the one real colour, last, so no alias can be settled
  // from what was read before it. With c0 there are exactly kLength colours.
  for (int k = kLength - 1; k >= 1; --k)  // each alias before the one it follows
    chain += "--c" + std::to_string(k) + ": var(--c" + std::to_string(k - 1) + ");\n";
  chain += "--c0: #336699;\n}\n";
  // The time is printed for the reader and not asserted, so a slow machine does not fail the test.
  const auto start = std::chrono::steady_clock::now();
  const ImportResult result = ImportPalette(chain);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f s for a chain of %d aliases (%zu bytes)\n", seconds, kLength, chain.size());
  ASSERT_EQ(result.palette.colours.size(), static_cast<std::size_t>(kLength)) << ImportSummary(result);
  EXPECT_EQ(result.palette.colours.front().name, "c" + std::to_string(kLength - 1));
  EXPECT_EQ(result.palette.colours.front().source.aliasOf, "c" + std::to_string(kLength - 2));
  // ASSERT stops at the first wrong colour; EXPECT could print 200000 failures.
  for (const NamedColour& c : result.palette.colours) ASSERT_EQ(c.colour.code(), "336699") << c.name;
  EXPECT_TRUE(result.skipped.empty());

  std::string circle;
  // The remainder closes the circle: c199999 follows c0. There is no colour anywhere in it, so
  // each name must be skipped with the same reason.
  for (int k = 0; k < kLength; ++k)
    circle += "$c" + std::to_string(k) + ": $c" + std::to_string((k + 1) % kLength) + " !default;\n";
  const ImportResult round = ImportPalette(circle);
  EXPECT_TRUE(round.palette.colours.empty());
  ASSERT_EQ(round.skipped.size(), static_cast<std::size_t>(kLength));
  for (const SkippedValue& s : round.skipped) ASSERT_EQ(s.reason, "a circular chain of references") << s.name;
  EXPECT_EQ(round.skipped[1].line, 2);  // in the file's order
}

// Which blocks are a dark theme. Each text declares --x again after
// ":root { --x: #eeeeee }".
TEST(ImportSources, DarkThemeBlocks) {
  struct Block {
    const char* text;
    bool dark;
  };
  // The near misses matter as much as the hits. The word has to be a class or attribute value of
  // its own, so .btn-dark and ^=dark do not count, nor does ".dark" inside a quoted title. ".dark,
  // [data-theme=dark]" is dark, but ":root, .dark" also applies without the class and is not.
  const Block blocks[] = {
      {"@media (prefers-color-scheme: dark) { :root { --x: #111111; } }", true},
      {"@media screen and (prefers-color-scheme:dark){:root{--x:#111111}}", true},
      {"@media (prefers-color-scheme: dark) { :root:not([data-theme=light]) { --x: #111111; } }", true},
      {".card { @media (prefers-color-scheme: dark) { --x: #111111; } }", true},
      {".dark { --x: #111111; }", true},
      {"html.dark { --x: #111111; }", true},
      {":root.dark-mode { --x: #111111; }", true},
      {"body.theme-dark { --x: #111111; }", true},
      {":where(.dark, .dark *) { --x: #111111; }", true},
      {".dark { .card { --x: #111111; } }", true},
      {"[data-bs-theme=dark] { --x: #111111; }", true},
      {":root[data-theme=\"dark\"] { --x: #111111; }", true},
      {"[data-mode='Dark' i] { --x: #111111; }", true},
      {".dark, [data-theme=dark] { --x: #111111; }", true},
      {".card { @variant dark { --x: #111111; } }", true},
      {":root { @include color-mode(dark) { --x: #111111; } }", true},
      {"@media (prefers-color-scheme: light) { :root { --x: #111111; } }", false},
      {"@media not all and (prefers-color-scheme: dark) { :root { --x: #111111; } }", false},
      {"@media (min-width: 600px) { :root { --x: #111111; } }", false},
      {":root { --x: #111111; }", false},
      {"[data-theme=light] { --x: #111111; }", false},
      {"[data-theme^=dark] { --x: #111111; }", false},
      {"a[title=\".dark\"] { --x: #111111; }", false},
      {".btn-dark { --x: #111111; }", false},
      {".table-dark, .navbar-dark { --x: #111111; }", false},
      {":root:not(.dark) { --x: #111111; }", false},
      {":root, .dark { --x: #111111; }", false},
  };
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.text);
    const ImportResult result = ImportPalette(std::string(":root { --x: #eeeeee; }\n") + b.text);
    ASSERT_TRUE(result.error.empty()) << result.error;
    // The light value holds in both branches: a second declaration of --x either goes to the dark
    // theme or is noted as a repeat, but does not replace the first.
    EXPECT_EQ(Colours(result.palette), (Seen{{"x", "EEEEEE", ""}}));
    if (b.dark) {
      EXPECT_EQ(Colours(result.dark), (Seen{{"x", "111111", ""}}));
      // The same name in a dark theme is a colour of its own there and not a repeat, so nothing is
      // reported.
      EXPECT_TRUE(result.redefined.empty());
    } else {
      EXPECT_TRUE(result.dark.colours.empty());
      ASSERT_EQ(result.redefined.size(), 1u);
      EXPECT_EQ(result.redefined[0].line, 2);
    }
  }
}

// In a dark theme an alias follows the dark colours first, then the light
// ones, at every step; light-dark() gives one colour to each theme.
TEST(ImportSources, DarkAliasesFollowTheDarkThemeFirst) {
  const ImportResult result = ImportPalette(R"~(:root {
  --blue: #0000ff;
  --primary: var(--blue);
  --link: var(--primary);
  --ring: light-dark(var(--blue), var(--link));
  --lonely: var(--only-dark);
}
.dark {
  --blue: #8888ff;
  --link: var(--primary);
  --muted: var(--grey);
  --only-dark: #222222;
}
:root { --grey: #777777; }
)~");
  ASSERT_TRUE(result.error.empty()) << result.error;
  EXPECT_EQ(Colours(result.palette), (Seen{{"blue", "0000FF", ""},
                                           {"primary", "0000FF", "blue"},
                                           {"link", "0000FF", "primary"},
                                           {"ring", "0000FF", "blue"},
                                           {"grey", "777777", ""}}));
  // The ring's dark half follows link in .dark, then primary, which .dark lacks and :root
  // supplies, then blue, looked up in .dark first again: 8888FF. It comes first because its
  // light-dark() stands before the .dark block. The muted colour finds grey in the light theme,
  // although that is declared later.
  EXPECT_EQ(Colours(result.dark), (Seen{{"ring", "8888FF", "link"},
                                        {"blue", "8888FF", ""},
                                        {"link", "8888FF", "primary"},
                                        {"muted", "777777", "grey"},
                                        {"only-dark", "222222", ""}}));
  // The fallback from dark to light does not work the other way: a light alias cannot take a
  // colour that exists in .dark alone.
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_EQ(result.skipped[0].name, "--lonely");
  EXPECT_EQ(result.skipped[0].reason, "refers to --only-dark, which only a dark theme defines");
  EXPECT_EQ(ImportSummary(result),
            "5 colours found in a stylesheet, 3 of them aliases, and 5 more in a dark theme (3 aliases), for a "
            "second palette.\n"
            "1 value skipped:\n"
            "  line 6: --lonely: var(--only-dark) (refers to --only-dark, which only a dark theme defines)\n");
}

// Tailwind 4 with themes in the style of shadcn/ui: the colours on :root and
// .dark, the theme's names as aliases of them.
TEST(ImportSources, TailwindThemeOverLightAndDarkProperties) {
  const ImportResult result = ImportPalette(R"~(@import "tailwindcss";
@custom-variant dark (&:is(.dark *));

:root {
  --radius: 0.625rem;
  --background: oklch(1 0 0);
  --foreground: oklch(0.145 0 0);
  --primary: oklch(0.205 0 0);
}

.dark {
  --background: oklch(0.145 0 0);
  --foreground: oklch(0.985 0 0);
  --primary: oklch(0.922 0 0);
}

@theme inline {
  --radius-lg: var(--radius);
  --color-background: var(--background);
  --color-foreground: var(--foreground);
  --color-primary: var(--primary);
}
)~");
  ASSERT_TRUE(result.error.empty()) << result.error;
  const Seen light = Colours(result.palette);
  // The checks below index up to 4, and the palette's order is the file's: three colours from
  // :root, then the three theme names that follow them.
  ASSERT_EQ(light.size(), 6u) << ImportSummary(result);
  EXPECT_EQ(std::get<0>(light[3]), "color-background");
  EXPECT_EQ(std::get<2>(light[3]), "background");
  EXPECT_EQ(std::get<1>(light[3]), "FFFFFF");
  // Comparing two entries with each other avoids writing out a hex code for the OKLCh grey: both
  // come from oklch(0.145 0 0).
  EXPECT_EQ(std::get<1>(light[4]), std::get<1>(light[1]));  // color-foreground is foreground's
  const Seen dark = Colours(result.dark);
  // The names in @theme inline stand outside .dark, so they are not repeated in the dark palette
  // even though what they follow has a dark value.
  ASSERT_EQ(dark.size(), 3u);
  EXPECT_EQ(std::get<0>(dark[0]), "background");
  EXPECT_EQ(std::get<1>(dark[0]), std::get<1>(light[1]));  // the dark background is the light foreground
  EXPECT_EQ(result.palette.colours[3].source.context, "@theme inline");
  EXPECT_EQ(result.dark.colours[0].source.context, ".dark");
  // --radius-lg follows a length: skipped, with --radius.
  ASSERT_EQ(result.skipped.size(), 2u);
  // --radius comes first in the list as a plain length; its alias is then skipped with a reason
  // that names it.
  EXPECT_EQ(result.skipped[1].reason, "refers to --radius, which is not a colour");
}

// A name declared again is one colour however often it comes back; the
// summary says so in one line. Names of different kinds that come out the
// same are kept apart and counted.
TEST(ImportSources, NamesDeclaredAgainAndNamesKeptApart) {
  std::string text = ":root {\n  --blue-4: #4dabf7;\n  --gap: 1rem;\n}\n";
  for (int k = 0; k < 50; ++k)
    text += "@media (min-width: " + std::to_string(600 + k) + "px) {\n  :root { --blue-4: #339af0; --red-" +
            std::to_string(k % 7) + ": #ff0000; }\n}\n";
  // A Sass variable is of another kind than --blue-4, so this is no repeat. Both come out as
  // blue-4, however, and the later one gets the suffix.
  text += "$blue-4: #1c7ed6;\n";
  const ImportResult result = ImportPalette(text);
  ASSERT_TRUE(result.error.empty()) << result.error;
  std::vector<std::string> names;
  for (const NamedColour& c : result.palette.colours) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"blue-4", "red-0", "red-1", "red-2", "red-3", "red-4", "red-5",
                                             "red-6", "blue-4-2"}));
  EXPECT_EQ(result.palette.colours.front().colour.code(), "4DABF7");
  EXPECT_EQ(result.palette.colours.back().colour.code(), "1C7ED6");
  EXPECT_EQ(result.renamed, 1);
  // The list holds each repeat: 50 of --blue-4, and 50 less the 7 first declarations of the red
  // names. The summary counts names instead, 1 + 7 = 8.
  EXPECT_EQ(result.redefined.size(), 50u + 43u);
  EXPECT_EQ(result.redefined[0].reason, "again in @media (min-width: 600px) :root");
  EXPECT_EQ(ImportSummary(result),
            "9 colours found in a stylesheet.\n"
            "1 name clashed with an earlier one and was given a suffix (\"-2\", ...).\n"
            "8 names declared again (the first declaration counts): --blue-4 (line 6), --red-0 (line 27), --red-1 "
            "(line 30) and 5 more.\n"
            "1 value skipped:\n"
            "  line 3: --gap: 1rem (" + result.skipped[0].reason + ")\n");
  // A value that is not a colour takes no name: the colour after it counts.
  const ImportResult later = ImportPalette(":root { --a: 1px; } @media (min-width: 1px) { :root { --a: red; } }");
  EXPECT_EQ(Colours(later.palette), (Seen{{"a", "FF0000", ""}}));
  EXPECT_TRUE(later.redefined.empty());
}

// Mapped into sRGB counts only colours whose 8-bit colour the mapping
// changed: not those a conversion leaves a rounding error outside sRGB, and
// each once, not again for every alias of it.
TEST(ImportSources, MappedCountsColoursThatChanged) {
  // One value and what it should become. A null code leaves the resulting colour open, so that
  // case checks just that it was mapped.
  struct Value {
    const char* text;
    const char* code;
    bool mapped;
  };
  // The third value shows the limit: 1.001 is 255.255 of 255 and rounds to 255, and -0.001 is
  // -0.255 and rounds to 0, so the 8-bit colour is the same with or without mapping. At 1.01 the
  // red is too far out and has to be brought back.
  const Value values[] = {
      {"oklch(62.8% 0.2577 29.23)", "FF0000", false},           // red, its OKLCh to four places
      {"color(xyz-d65 0.9505 1 1.089)", "FFFFFF", false},       // white, its XYZ to four places
      {"color(srgb 1.001 -0.001 0)", "FF0000", false},          // within half a step of 255 and 0
      {"color(srgb 1.01 0.5 0.5)", "FF8080", true},             // 257.55 of 255
      {"color(display-p3 0 1 0)", nullptr, true},               // far beyond
      {"#0d6efd", "0D6EFD", false},
  };
  for (const Value& v : values) {
    SCOPED_TRACE(v.text);
    const ImportResult result = ImportPalette(std::string(":root { --c: ") + v.text + "; }");
    ASSERT_EQ(result.palette.colours.size(), 1u) << ImportSummary(result);
    if (v.code) {
      EXPECT_EQ(result.palette.colours[0].colour.code(), v.code);
    }
    EXPECT_EQ(result.mapped, v.mapped ? 1 : 0);
    EXPECT_EQ(result.palette.colours[0].source.mapped, v.mapped);
  }
  const ImportResult css = ImportPalette(
      ":root { --green: color(display-p3 0 1 0); --go: var(--green); --ok: var(--go); }\n"
      "@media (prefers-color-scheme: dark) { :root { --green: color(display-p3 0.2 1 0.2); --go: var(--green); } }");
  // One for the light green and one for the dark; the three aliases that follow them add nothing.
  // The summary splits the total between the two themes.
  EXPECT_EQ(css.mapped, 2);
  EXPECT_EQ(ImportSummary(css),
            "3 colours found in a stylesheet, 2 of them aliases, 1 mapped into sRGB, and 2 more in a dark theme "
            "(1 alias, 1 mapped into sRGB), for a second palette.\n");
  const ImportResult tokens = ImportPalette(R"({"p3": {"$type": "color",
      "green": {"$value": {"colorSpace": "display-p3", "components": [0, 1, 0]}},
      "go": {"$value": "{p3.green}"}, "ok": {"$value": "{p3.go}"}}})");
  ASSERT_EQ(tokens.palette.colours.size(), 3u);
  // The same rule through the JSON path: two aliases lead to one mapped token, which counts once.
  EXPECT_EQ(tokens.mapped, 1);
  EXPECT_EQ(ImportSummary(tokens), "3 colours found in design tokens, 2 of them aliases, 1 mapped into sRGB.\n");
}

// An imported palette is its names and colours: where they came from does
// not make two palettes different.
TEST(ImportSources, PalettesCompareByNamesAndColours) {
  const ImportResult a = ImportPalette(":root {\n  --ink: #000;\n}\n");
  const ImportResult b = ImportPalette("$ink: black !default;");
  ASSERT_EQ(a.palette.colours.size(), 1u);
  EXPECT_NE(a.palette.colours[0].source, b.palette.colours[0].source);
  EXPECT_EQ(a.palette, b.palette);
  // A colour built by hand has an empty source and still equals the imported one. The next two
  // lines show that one channel step, or the case of one letter, is enough to make a difference.
  EXPECT_EQ(a.palette.colours[0], (NamedColour{"ink", {0, 0, 0}}));
  EXPECT_NE(a.palette.colours[0], (NamedColour{"ink", {0, 0, 1}}));
  EXPECT_NE(a.palette.colours[0], (NamedColour{"Ink", {0, 0, 0}}));
}

// A stylesheet the size of a whole compiled framework: read in linear time.
TEST(ImportSources, FrameworkSizedStylesheet) {
  std::string big;
  int copies = 0;
  // Whole copies are added until the text reaches 1 MiB, so the last one may go past it and no
  // block is cut in half.
  while (big.size() < 1024 * 1024) {
    std::string copy = kBootstrapLike;
    // Each copy's names its own, so that every colour counts.
    const std::string tag = "--x" + std::to_string(copies++) + "-";
    // The names inside var() are renamed along with the declarations, so each copy's aliases still
    // find their targets in that copy. The search goes on behind the inserted tag; starting at its
    // beginning would find the tag's own hyphens again and never end.
    for (std::size_t at = copy.find("--"); at != std::string::npos; at = copy.find("--", at + tag.size()))
      copy.replace(at, 2, tag);
    big += copy;
  }
  const auto start = std::chrono::steady_clock::now();
  const ImportResult result = ImportPalette(big);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f s for %zu bytes: %zu + %zu colours\n", seconds, big.size(), result.palette.colours.size(),
              result.dark.colours.size());
  // Each copy must give the same 19 light and 7 dark colours as the single stylesheet in the first
  // test. The counter was raised as each tag was made, so it now holds the number of copies.
  EXPECT_EQ(result.palette.colours.size(), 19u * static_cast<std::size_t>(copies));
  EXPECT_EQ(result.dark.colours.size(), 7u * static_cast<std::size_t>(copies));
  // The tags make the names unique, so a suffix here would mean that two copies had been mixed up.
  EXPECT_EQ(result.renamed, 0);
}
