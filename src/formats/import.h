// SPDX-License-Identifier: MIT
// Colours read from a file of a web project, whatever its name: the kind is
// told by the content.
//
//  - Stylesheets (CSS, SCSS, Less, Tailwind's @theme): every custom property
//    ("--name: value"), Sass variable ("$name:") and Less variable ("@name:")
//    whose value is one colour, named after it without "--", "$" or "@", in
//    file order. Comments and strings count as CSS counts them ("//" line
//    comments too, outside parentheses); at-rules (@media, @import, ...) are
//    not variables.
//    An alias is followed to its colour within the file and keeps its own
//    name: "var(--x)" (its fallback where the file has no --x), "$x", "@x",
//    through any number of steps; a circular one is skipped.
//    A name declared again is the same colour: the first declaration counts,
//    later ones are listed as redefined. Declarations for a dark theme go to
//    a second list: inside "@media (prefers-color-scheme: dark)", "@variant
//    dark" or Bootstrap's "@include color-mode(dark)", in a rule whose every
//    selector asks for the class "dark" (or "dark-mode", "dark-theme",
//    "theme-dark") or an attribute of value "dark" ("[data-bs-theme=dark]"),
//    and the second colour of "light-dark(a, b)" (the first is the light
//    one). An alias there follows the dark colours first, then the others.
//  - Design tokens (JSON, the DTCG format): every token of type "color", its
//    own or a group's, named by its path joined with "-" ("brand.primary" ->
//    "brand-primary"). A file whose tokens all sit in one top-level group is a
//    palette named after that group, and the names start below it. The value
//    may be an object with "colorSpace" and "components" (every colour space
//    of the format), or only its "hex", or a CSS colour string, or an alias
//    ("{brand.primary}").
//  - GIMP palettes.
//
// Every colour value goes through the CSS colour reader, which brings a colour
// beyond sRGB into sRGB (counted as mapped when that changed its 8-bit
// colour). Names that repeat an earlier one get "-2", "-3", ... Values that
// are not one colour are skipped and listed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/palettedata.h"

namespace tintora::formats {

enum class ImportKind { Unknown, Stylesheet, DesignTokens, GimpPalette };

struct SkippedValue {
  int line = 0;        // 1-based; 0 where the format tells none (design tokens)
  std::string name;    // "--space-4", "$grid-columns", "@gutter", "spacing.small"
  std::string value;   // the value's text, cut to at most 60 bytes
  std::string reason;  // "not a colour", "a var() reference", ...
};

// A colour that a rule of a stylesheet sets ("color: var(--fg)"), in one
// theme.
struct RuleColour {
  Rgb colour;
  // The value as the rule writes it, blanks run together, cut to 60 bytes:
  // "var(--fg)", "#333", "$ink".
  std::string written;
  // Where the colour is defined, which is where a fix writes it: for a value
  // that names a variable, that variable's declaration in the theme
  // (`declared` its name, `aliasOf` set when it follows another); for a
  // literal, the literal in the rule (`declared` empty).
  ColourSource source;
};

// A rule that sets both the text colour ("color") and one colour for its
// background ("background-color", or "background" with nothing but a
// colour): the last declaration of each counts, as in CSS.
struct RulePair {
  int line = 0;          // of the rule's "color" declaration
  std::string selector;  // the rule's context, as ColourSource's
  bool dark = false;     // judged in the dark theme
  RuleColour text, background;
};

struct ImportResult {
  ImportKind kind = ImportKind::Unknown;
  // Why the text gave no colours at all (no known kind, binary, too big,
  // broken JSON); empty when it was read.
  std::string error;
  PaletteData palette;  // its name where the file gives one
  // The colours declared for a dark theme, for a second palette (named after
  // the first, with " (dark)"); empty for a file without one. Its name is
  // always empty.
  PaletteData dark;
  std::vector<SkippedValue> skipped;
  // Later declarations of a name already read in the same theme (light or
  // dark), each with where it was declared again as its reason ("again in
  // @media (min-width: 600px) :root"); not colours of their own.
  std::vector<SkippedValue> redefined;
  // A stylesheet's rules that pair a text colour with a background, in the
  // file's order of their "color" declarations; a rule outside a dark
  // theme whose colours name variables that a dark theme declares again is
  // listed a second time for the dark theme. Values that give no colour (a
  // gradient, "inherit", a name the file does not define) leave their rule out.
  std::vector<RulePair> rules;
  int mapped = 0;   // colours of both lists whose source says mapped
  int renamed = 0;  // names given a suffix to keep them apart from an earlier one
};

// Files bigger than this are not read.
inline constexpr std::size_t kMaxImportBytes = 10 * 1024 * 1024;
// Design tokens nested deeper than this are not read.
inline constexpr int kMaxTokenDepth = 64;

// The colours of a file's text. Time and memory grow linearly with its size;
// no input makes it recurse without bound.
ImportResult ImportPalette(std::string_view text);

// The same, for a file read as it is rather than as a palette: a stylesheet
// with no variables is no error (its rules may still pair colours). An error
// only for a file that is too big, binary or not UTF-8.
ImportResult ReadProjectFile(std::string_view text);

// One kind each, as ImportPalette uses them once the kind is known (the
// text already checked for size, NUL bytes and UTF-8).
ImportResult ReadStylesheet(std::string_view text);
ImportResult ReadDesignTokens(std::string_view text);
ImportResult ReadGimpPalette(std::string_view text);

// The result for the user, one line each:
//   "12 colours found in a stylesheet, 2 of them aliases, 1 mapped into sRGB,
//    and 5 more in a dark theme (1 alias), for a second palette."
//   "2 names clashed with earlier ones and were given a suffix (\"-2\", ...)."
//   "4 names declared again (the first declaration counts): --bg (line 30),
//    --fg (line 31), --ring (line 40) and 1 more."
//   "3 values skipped:"
//   "  line 7: --space-4: 1rem (not a colour)"
//   ... the first five, then "  and 2 more."
// or the error alone.
std::string ImportSummary(const ImportResult& result);

}  // namespace tintora::formats
