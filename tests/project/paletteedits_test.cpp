// SPDX-License-Identifier: MIT
// A project's file changed as its palette: the whole file after each change,
// and taking an added colour out again gives back the first bytes.
#include <gtest/gtest.h>

#include <string>

#include "colour/rgb.h"
#include "project/paletteedits.h"

namespace tintora::project {
namespace {

// Runs AddColour, SetColour and RemoveColour on whole files held in strings and compares the
// complete text that comes back, so a stray blank or a lost comment fails a test. Each call
// returns a FileChange: the new text, or an error with the text left empty. An addition also
// returns the name it settled on, which is the one to pass to RemoveColour to undo it. A last
// argument of true turns an edit to the dark theme's declarations.
constexpr Rgb kSky{0x87, 0xCE, 0xEB};

struct AddCase {
  const char* what;
  std::string file;
  const char* name;
  std::string expected;   // the whole file after the addition
  const char* fileName;   // the new colour's name as the file gives it
};

// Each case is added to and then undone. The new declaration copies the last colour's indent,
// spacing, line end, flags and notation, so the expected text follows from that one line.
TEST(PaletteEdits, AddsAfterTheLastColourInItsStyle) {
  // The same colour is written in each file's own notation: 0x87, 0xCE, 0xEB becomes rgb(135 206
  // 235), and divided by 255 the components 0.529, 0.808, 0.922. A three-digit code such as #FFF
  // has to grow to #87CEEB, as the digits of 87 differ.
  const AddCase cases[] = {
      {"CRLF, tabs, upper case, a flag not carried from another line",
       ":root {\r\n\t--ink: #333 !important;\r\n\t--page: #FFF;\r\n}\r\n", "Sky Blue",
       ":root {\r\n\t--ink: #333 !important;\r\n\t--page: #FFF;\r\n\t--sky-blue: #87CEEB;\r\n}\r\n", "sky-blue"},
      {"Sass with !default and a comment after the last line",
       "$blue: #0d6efd !default;\n$indigo:#6610f2  !default; // brand\n", "teal",
       "$blue: #0d6efd !default;\n$indigo:#6610f2  !default; // brand\n$teal:#87ceeb  !default;\n", "teal"},
      {"a Tailwind theme's names keep their prefix", "@theme {\n  --color-red-500: #ef4444;\n}\n", "Sky",
       "@theme {\n  --color-red-500: #ef4444;\n  --color-sky: #87ceeb;\n}\n", "color-sky"},
      {"a block on one line", ":root { --a: #fff; --b: #000; }\n", "c", ":root { --a: #fff; --b: #000; --c: #87ceeb; }\n",
       "c"},
      {"a name the file uses, for a colour or not, gets a suffix",
       ":root {\n  --space: 4px;\n  --ink: rgb(0 0 0);\n}\n", "space",
       ":root {\n  --space: 4px;\n  --ink: rgb(0 0 0);\n  --space-2: rgb(135 206 235);\n}\n", "space-2"},
      {"the last line without a line end", "$a: #abc;", "b", "$a: #abc;\n$b: #87ceeb;", "b"},
      {"design tokens, laid out as the last token",
       "{\n  \"color\": {\n    \"blue\": { \"$type\": \"color\", \"$value\": \"#3b82f6\" },\n"
       "    \"ink\": { \"$type\": \"color\", \"$value\": \"#111827\" }\n  }\n}\n",
       "Sky",
       "{\n  \"color\": {\n    \"blue\": { \"$type\": \"color\", \"$value\": \"#3b82f6\" },\n"
       "    \"ink\": { \"$type\": \"color\", \"$value\": \"#111827\" },\n"
       "    \"sky\": { \"$type\": \"color\", \"$value\": \"#87ceeb\" }\n  }\n}\n",
       "sky"},
      {"a token object in its colour space",
       "{\"brand\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", \"components\": [1, 0, 0], "
       "\"hex\": \"#ff0000\"}}}",
       "sky",
       "{\"brand\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", \"components\": [1, 0, 0], "
       "\"hex\": \"#ff0000\"}},\"sky\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", \"components\": "
       "[0.529, 0.808, 0.922], \"hex\": \"#87ceeb\"}}}",
       "sky"},
  };
  for (const AddCase& c : cases) {
    // Every case runs through the same assertions, so the label is what tells which one failed.
    SCOPED_TRACE(c.what);
    const FileChange added = AddColour(c.file, c.name, kSky);
    // A refused edit has no text, so going on would only add misleading mismatches. The assert
    // leaves the whole test, and later cases do not run.
    ASSERT_EQ(added.error, "");
    EXPECT_EQ(added.text, c.expected);
    // The name comes back as the palette lists it, without the leading dashes or dollar sign but
    // with a theme's prefix or a suffix, as in color-sky and space-2.
    EXPECT_EQ(added.name, c.fileName);
    // Undoing an addition takes out exactly what it put in.
    const FileChange removed = RemoveColour(added.text, added.name);
    ASSERT_EQ(removed.error, "");
    EXPECT_EQ(removed.text, c.file);
  }
}

TEST(PaletteEdits, SetsAndRemovesWhereTheColourIsDefined) {
  // Each edit below starts from this string again, so changes do not build up from one check to
  // the next.
  const std::string file = ":root {\n  --ink: #333; /* body */\n  --link: var(--ink);\n  --page: hsl(0, 0%, 100%);\n}\n";
  // Both hex digits of each channel are equal here, so the three-digit form can stay: 11, 22, 33
  // is written #123.
  const FileChange literal = SetColour(file, "ink", {0x11, 0x22, 0x33});
  EXPECT_EQ(literal.text, ":root {\n  --ink: #123; /* body */\n  --link: var(--ink);\n  --page: hsl(0, 0%, 100%);\n}\n");
  // An alias holds the colour itself from now on; what it followed stays.
  const FileChange alias = SetColour(file, "link", kSky);
  EXPECT_EQ(alias.text, ":root {\n  --ink: #333; /* body */\n  --link: #87ceeb;\n  --page: hsl(0, 0%, 100%);\n}\n");
  // On a shared line only the declaration and one blank beside it go, not the line.
  EXPECT_EQ(RemoveColour(":root { --a: #fff; --b: #000; }", "a").text, ":root { --b: #000; }");
  // The page is white already, written in hsl(). Setting white again succeeds and must leave every
  // byte alone, rather than rewrite the value.
  const FileChange same = SetColour(file, "page", {255, 255, 255});
  EXPECT_EQ(same.error, "");
  EXPECT_EQ(same.text, file);
}

// The dark theme's list: the values a dark context gives the same names.
TEST(PaletteEdits, ChangesTheDarkThemeWhereItIsDeclared) {
  // Three kinds of declaration meet here: --ink and --page are declared once for each theme, while
  // --rule holds both themes' colours in one light-dark() value. The body rule uses --ink and
  // --page, which matters when one is removed.
  const std::string file =
      ":root {\n  --ink: #333;\n  --page: #fff;\n  --rule: light-dark(#ddd, #444);\n}\n"
      "@media (prefers-color-scheme: dark) {\n  :root {\n    --ink: #eee;\n    --page: #121212;\n  }\n}\n"
      "body { color: var(--ink); background: var(--page); }\n";
  // Set: the dark value alone changes; the light --page stays.
  EXPECT_EQ(SetColour(file, "page", {0x20, 0x20, 0x20}, true).text,
            ":root {\n  --ink: #333;\n  --page: #fff;\n  --rule: light-dark(#ddd, #444);\n}\n"
            "@media (prefers-color-scheme: dark) {\n  :root {\n    --ink: #eee;\n    --page: #202020;\n  }\n}\n"
            "body { color: var(--ink); background: var(--page); }\n");
  // Only the second argument of light-dark() is the dark colour, so #444 becomes #555 and #ddd
  // stays.
  EXPECT_EQ(SetColour(file, "rule", {0x55, 0x55, 0x55}, true).text,
            ":root {\n  --ink: #333;\n  --page: #fff;\n  --rule: light-dark(#ddd, #555);\n}\n"
            "@media (prefers-color-scheme: dark) {\n  :root {\n    --ink: #eee;\n    --page: #121212;\n  }\n}\n"
            "body { color: var(--ink); background: var(--page); }\n");
  // Add: after the dark block's last declaration, not after light-dark().
  const FileChange added = AddColour(file, "Sky", kSky, true);
  ASSERT_EQ(added.error, "");
  EXPECT_EQ(added.text,
            ":root {\n  --ink: #333;\n  --page: #fff;\n  --rule: light-dark(#ddd, #444);\n}\n"
            "@media (prefers-color-scheme: dark) {\n  :root {\n    --ink: #eee;\n    --page: #121212;\n"
            "    --sky: #87ceeb;\n  }\n}\n"
            "body { color: var(--ink); background: var(--page); }\n");
  // The undo needs the same dark flag as the addition, since --sky is declared in the dark block
  // alone.
  EXPECT_EQ(RemoveColour(added.text, added.name, true).text, file);
  // Remove: a dark value in use may go while the light one stays for its uses.
  EXPECT_EQ(RemoveColour(file, "page", true).text,
            ":root {\n  --ink: #333;\n  --page: #fff;\n  --rule: light-dark(#ddd, #444);\n}\n"
            "@media (prefers-color-scheme: dark) {\n  :root {\n    --ink: #eee;\n  }\n}\n"
            "body { color: var(--ink); background: var(--page); }\n");
  // Taking out this declaration would remove the colour from both themes at once, so it is refused
  // whichever theme is asked for.
  EXPECT_EQ(RemoveColour(file, "rule", true).error, "--rule gives both themes' colours in one value: take it out in the file");
  EXPECT_EQ(RemoveColour(file, "rule", false).error, "--rule gives both themes' colours in one value: take it out in the file");
  // A name the dark theme does not declare again is the light theme's alone.
  EXPECT_EQ(SetColour(file, "rule", kSky, false).text.find("light-dark(#87ceeb, #444)") != std::string::npos, true);
  // This file does have a dark theme, but --a is declared only in the light one. The edit is
  // refused instead of falling back to the light value, which would change both themes.
  EXPECT_EQ(SetColour(":root { --a: #fff; }\n.dark { --b: #000; }\n", "a", kSky, true).error,
            "the file's dark theme has no colour a");
  // With no dark declaration at all there is no block to add to and no style to copy, so the
  // addition is refused and no block is made up.
  EXPECT_EQ(AddColour(":root { --a: #fff; }", "b", kSky, true).error,
            "the file declares no colour of its dark theme for a new one to follow");
}

TEST(PaletteEdits, RefusesWhatWouldLoseAColour) {
  // The edits run while this array is being filled, before the loop starts; the loop only compares
  // stored results.
  const struct {
    const char* what;
    FileChange change;
    const char* error;
  } cases[] = {
      {"a colour in use", RemoveColour(":root {\n  --ink: #333;\n}\np { color: var(--ink); }\n", "ink"),
       "--ink is used elsewhere in the file: take those uses out first"},
      {"a declaration over two lines", RemoveColour(":root {\n  --a:\n    #fff;\n}\n", "a"),
       "--a is not declared on one line with a \";\": take it out in the file"},
      {"a token another follows",
       RemoveColour("{\"a\": {\"$type\": \"color\", \"$value\": \"#fff\"}, \"b\": {\"$type\": \"color\", \"$value\": \"{a}\"}}", "a"),
       "a is followed by another token: change that one first"},
      {"a name the file lacks", SetColour(":root { --a: #fff; }", "b", kSky), "the file has no colour b"},
      {"a block whose last declaration has no \";\"", AddColour(":root { --a: #fff }", "b", kSky),
       "the last colour of the file, --a, is not declared on one line with a \";\""},
      {"a GIMP palette", SetColour("GIMP Palette\n255 255 255 a\n", "a", kSky),
       "Tintora writes colours into stylesheets and design tokens only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.change.error, c.error);
    // Text is empty on every refusal, not a copy of the input, so a caller has to look at the
    // error before writing the text anywhere.
    EXPECT_EQ(c.change.text, "");
  }
}

}  // namespace
}  // namespace tintora::project
