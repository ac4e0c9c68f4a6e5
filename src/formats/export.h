// SPDX-License-Identifier: MIT
// A palette written out as text for a web project, in each of the forms it
// takes. Every form reads back (through ImportPalette) to the same colours,
// named as the form names them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/palettedata.h"

namespace tintora::formats {

enum class ExportForm {
  CssProperties,  // ":root {" / "  --sky-blue: #87CEEB;" / "}"
  TailwindTheme,  // "@theme {" / "  --color-sky-blue: oklch(83.62% 0.07043 228.77);" / "}"
  SassVariables,  // "$sky-blue: #87CEEB;"
  DesignTokens,   // a JSON group named after the palette, one colour token a colour
  GimpPalette,    // "GIMP Palette" / "Name: ..." / "135 206 235\tSky blue"
};

// The palette in the form, ending with a line break. Names become the form's
// identifiers (CssIdentifier for the three CSS forms, TokenName for design
// tokens, GimpName for GIMP palettes), and names that come out the same are
// kept apart with "-2", "-3", ... Nothing depends on the locale.
std::string ExportPalette(const PaletteData& palette, ExportForm form);

// The names the form gives the palette's colours, in order: what ImportPalette
// reads back from the exported text (without the form's fixed prefix such as
// "color-" for Tailwind, which the import keeps).
std::vector<std::string> ExportedNames(const PaletteData& palette, ExportForm form);

// What the form changed in the names beyond its usual spelling (CssIdentifier
// and the like), one sentence each: a name Tailwind would drop or shadow, a
// doubled "color-", a name taken already, token names that differ only in
// case. "“Grün” is written as “grun”: Tailwind makes utilities of ASCII names
// only." Empty when nothing was changed.
std::vector<std::string> ExportNotes(const PaletteData& palette, ExportForm form);

// The usual file name ending of each form: ".css", ".css", ".scss",
// ".tokens.json", ".gpl".
std::string_view FileSuffix(ExportForm form);

// A JSON string literal, quotes included, as nlohmann-json writes it:
// quotes, backslashes and control characters escaped, UTF-8 as it is, and
// each byte that is no UTF-8 as U+FFFD. The design tokens' names are
// written with it (their layout is the export's own).
std::string JsonString(std::string_view text);

}  // namespace tintora::formats
