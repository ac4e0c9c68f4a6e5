// SPDX-License-Identifier: MIT
// Fixes written into stylesheets: which bytes change, where, and what the
// file then reads as. #767676 is the lightest grey that reaches 4.5:1 on
// white (4.54:1); #777777 gives 4.47:1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/contrast.h"
#include "colour/css.h"
#include "formats/import.h"
#include "project/fix.h"

namespace tintora::project {
namespace {

// The bytes that differ: what `before` has between its common prefix and
// suffix with `after`, and what `after` has there.
struct Difference {
  std::size_t at = 0;
  std::string was, now;
};
Difference Differ(const std::string& before, const std::string& after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  return {prefix, before.substr(prefix, before.size() - prefix - suffix),
          after.substr(prefix, after.size() - prefix - suffix)};
}

struct FixCase {
  const char* name;
  std::string file;
  std::vector<PairName> pairs;
  Change change;
  std::string expected;  // the whole file after the fix
};

TEST(Fix, ChangesOnlyTheValueInItsForm) {
  const FixCase cases[] = {
      {"a literal, the !important and comment kept",
       ":root {\n  --muted: #999 !important; /* secondary text */\n  --surface: #fff;\n}\n",
       {{"muted", "surface"}},
       Change::Text,
       ":root {\n  --muted: #767676 !important; /* secondary text */\n  --surface: #fff;\n}\n"},
      {"Sass with !default, CRLF and tabs",
       "$body-bg: #FFFFFF !default;\r\n\t$muted:   #999999  !default ;\r\n",
       {{"muted", "body-bg"}},
       Change::Text,
       "$body-bg: #FFFFFF !default;\r\n\t$muted:   #767676  !default ;\r\n"},
      {"a name becomes hex in the file's case",
       "@theme {\n  --color-ink: gray;\n  --color-page: #FFFFFF;\n  --color-line: #E5E7EB;\n}\n",
       {{"color-ink", "color-page"}},
       Change::Text,
       "@theme {\n  --color-ink: #767676;\n  --color-page: #FFFFFF;\n  --color-line: #E5E7EB;\n}\n"},
      {"rgb() with commas",
       ":root { --fg: rgb(119, 119, 119); --bg: white; }",
       {{"fg", "bg"}},
       Change::Text,
       ":root { --fg: rgb(118, 118, 118); --bg: white; }"},
      {"the background changes instead",
       ":root { --fg: #fff; --bg: #777; }",
       {{"fg", "bg"}},
       Change::Background,
       ":root { --fg: #fff; --bg: #767676; }"},
      {"a pair that passes stays as it was",
       ":root { --fg: #000; --bg: #fff; }",
       {{"fg", "bg"}},
       Change::Text,
       ":root { --fg: #000; --bg: #fff; }"},
      {"a fallback is where the colour is",
       ":root { --fg: var(--brand-ink, #888); --bg: #fff; }",
       {{"fg", "bg"}},
       Change::Text,
       ":root { --fg: var(--brand-ink, #767676); --bg: #fff; }"},
  };
  for (const FixCase& c : cases) {
    const FixOutcome out = Fix(c.file, c.pairs, c.change, kNormalAA);
    EXPECT_EQ(out.error, "") << c.name;
    EXPECT_EQ(out.text, c.expected) << c.name;
    EXPECT_FALSE(out.said.empty()) << c.name;
  }
}

TEST(Fix, EachThemeWhereItsValueIs) {
  // The light theme's muted text and the dark theme's both fail; each is
  // fixed in its own block, and light-dark() in its own argument.
  const std::string file =
      ":root {\n  --text: #888;\n  --page: #fff;\n  --link: light-dark(#999, #555);\n}\n"
      "@media (prefers-color-scheme: dark) {\n  :root {\n    --text: #666;\n    --page: #111;\n  }\n}\n";
  const FixOutcome out = Fix(file, {{"text", "page"}, {"link", "page"}}, Change::Text, kNormalAA);
  ASSERT_EQ(out.error, "");
  EXPECT_FALSE(out.unreachable);
  const formats::ImportResult now = formats::ReadProjectFile(out.text);
  const Judgement judged = JudgeNamed(now, {{"text", "page"}, {"link", "page"}}, kNormalAA);
  ASSERT_EQ(judged.pairs.size(), 4u);  // two pairs, two themes
  for (const JudgedPair& p : judged.pairs) EXPECT_TRUE(p.passes) << p.text.shown << (p.dark ? " dark" : "");
  ASSERT_EQ(out.edits.size(), 4u);
  // The four values, in the file's order; every other byte as it was.
  const std::vector<std::string> old = {"#888", "#999", "#555", "#666"};
  std::string rebuilt = file;
  for (std::size_t k = out.edits.size(); k-- > 0;) {
    const Edit& e = out.edits[k];
    EXPECT_EQ(file.substr(e.offset, e.length), old[k]);
    EXPECT_EQ(e.replacement.size(), 7u) << e.replacement;  // three digits do not reach
    rebuilt.replace(e.offset, e.length, e.replacement);
  }
  EXPECT_EQ(rebuilt, out.text);
}

TEST(Fix, NeverBreaksTheOtherTheme) {
  // --link is declared once, for both themes, and passes on the dark page
  // only: no blue reaches 4.5:1 on both white and #121212. The light theme's
  // fix would make the dark theme fail, so nothing is written, and that is said.
  const std::string file =
      ":root { --page: #fff; --link: #66aaff; }\n[data-theme=dark] { --page: #121212; }\n";
  const FixOutcome out = Fix(file, {{"link", "page"}}, Change::Text, kNormalAA);
  ASSERT_EQ(out.error, "");
  EXPECT_TRUE(out.unreachable);
  EXPECT_TRUE(out.edits.empty());
  EXPECT_EQ(out.text, file);
  ASSERT_EQ(out.said.size(), 2u);
  EXPECT_NE(out.said[0].find("would make link on page (dark theme) fail"), std::string::npos) << out.said[0];
  EXPECT_NE(out.said[1].find("passes"), std::string::npos) << out.said[1];
}

TEST(Fix, AnAliasIsPointedAtANearStepOrGivenAValue) {
  // Bootstrap's greys: --muted follows gray-500 (2.07:1 on white); gray-600
  // passes (4.69:1) and lies near the fix.
  const std::string scale =
      ":root {\n  --gray-500: #adb5bd;\n  --gray-600: #6c757d;\n  --white: #fff;\n  --muted: var(--gray-500);\n}\n";
  FixOutcome out = Fix(scale, {{"muted", "white"}}, Change::Text, kNormalAA);
  ASSERT_EQ(out.error, "");
  // gray-500 itself, which others may use, is left alone.
  EXPECT_EQ(out.text,
            ":root {\n  --gray-500: #adb5bd;\n  --gray-600: #6c757d;\n  --white: #fff;\n  --muted: var(--gray-600);\n}\n");

  // Nothing near enough passes: the alias gets a value of its own.
  const std::string far = ":root {\n  --brand: #66aaff;\n  --page: #fff;\n  --link: var(--brand);\n}\n";
  out = Fix(far, {{"link", "page"}}, Change::Text, kNormalAA);
  ASSERT_EQ(out.error, "");
  const Difference d = Differ(far, out.text);
  EXPECT_EQ(d.was, "var(--brand)");
  EXPECT_EQ(d.now.size(), 7u);
  const auto now = ParseCssColour(d.now);
  ASSERT_TRUE(now);
  EXPECT_GE(ContrastRatio(*now, kWhite), kNormalAA);
  EXPECT_NE(out.text.find("--brand: #66aaff;"), std::string::npos);
}

TEST(Fix, RefusesWhatItCannotWrite) {
  // A name the file lacks, design tokens, a file that is not text.
  EXPECT_NE(Fix(":root { --a: #777; }", {{"a", "b"}}, Change::Text, kNormalAA).error, "");
  const FixOutcome gimp = Fix("GIMP Palette\nName: P\n119 119 119\tink\n255 255 255\tpage\n", {{"ink", "page"}},
                              Change::Text, kNormalAA);
  EXPECT_NE(gimp.error, "");
  EXPECT_TRUE(gimp.edits.empty());
  EXPECT_NE(Fix(std::string(":root { --a: #777; --b: #fff; }\0", 33), {{"a", "b"}}, Change::Text, kNormalAA).error, "");
  // No grey of any lightness reaches 7:1 on mid grey: said, nothing changed.
  const std::string mid = ":root { --a: #777; --b: #888; }";
  const FixOutcome none = Fix(mid, {{"a", "b"}}, Change::Text, kNormalAAA);
  EXPECT_EQ(none.error, "");
  EXPECT_TRUE(none.unreachable);
  EXPECT_EQ(none.text, mid);
}

TEST(Fix, DesignTokensKeepTheirLayoutAndForm) {
  // Each token's "$value" in the form it had; keys, order, blanks and the
  // CRLF line ends as they were.
  const std::string tokens =
      "{\r\n  \"color\": {\r\n    \"$type\": \"color\",\r\n"
      "    \"page\": { \"$value\": \"#ffffff\" },\r\n"
      "    \"ink\": { \"$value\": \"#777777\" },\r\n"
      "    \"muted\": {\r\n      \"$value\": {\r\n        \"colorSpace\": \"srgb\",\r\n"
      "        \"components\": [ 0.467, 0.467, 0.467 ],\r\n        \"alpha\": 1,\r\n"
      "        \"hex\": \"#777777\"\r\n      }\r\n    },\r\n"
      "    \"quiet\": { \"$value\": { \"colorSpace\": \"hsl\", \"components\": [0, 0, 46.7] } },\r\n"
      "    \"gray\": { \"500\": { \"$value\": \"#adb5bd\" }, \"600\": { \"$value\": \"#6c757d\" } },\r\n"
      "    \"caption\": { \"$value\": \"{color.gray.500}\" }\r\n  }\r\n}\r\n";
  const FixOutcome out = Fix(tokens, {{"ink", "page"}, {"muted", "page"}, {"quiet", "page"}, {"caption", "page"}},
                             Change::Text, kNormalAA);
  ASSERT_EQ(out.error, "");
  std::string expected = tokens;
  const auto swap = [&expected](const std::string& from, const std::string& to) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  swap("\"ink\": { \"$value\": \"#777777\"", "\"ink\": { \"$value\": \"#767676\"");
  swap("[ 0.467, 0.467, 0.467 ]", "[ 0.463, 0.463, 0.463 ]");  // 118/255 = 0.4627
  swap("\"hex\": \"#777777\"", "\"hex\": \"#767676\"");
  swap("[0, 0, 46.7]", "[0, 0, 46.3]");  // 118/255 = 46.27%
  swap("{color.gray.500}", "{color.gray.600}");
  EXPECT_EQ(out.text, expected);
}

TEST(Fix, DiffShowsTheChangedLinesWithContext) {
  const std::string before = "a\nb\nc\nd\ne\n:root { --fg: #888; }\r\nf\ng\nh\ni\nj\nk\nl\n--bg: #fff;";
  const std::vector<Edit> edits = {{before.find("#888"), 4, "#767676"}, {before.find("#fff"), 4, "#eee"}};
  EXPECT_EQ(UnifiedDiff("x.css", before, edits),
            "--- a/x.css\n+++ b/x.css\n"
            "@@ -3,7 +3,7 @@\n c\n d\n e\n-:root { --fg: #888; }\r\n+:root { --fg: #767676; }\r\n f\n g\n h\n"
            "@@ -11,4 +11,4 @@\n j\n k\n l\n---bg: #fff;\n\\ No newline at end of file\n+--bg: #eee;\n"
            "\\ No newline at end of file\n");
}

}  // namespace
}  // namespace tintora::project
