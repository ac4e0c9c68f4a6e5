// SPDX-License-Identifier: MIT
#include "formats/export.h"

#include "colour/css.h"
#include "formats/identifiers.h"
#include "formats/texttools.h"
#include "palette/gpl.h"

#include <nlohmann/json.hpp>

namespace tintora::formats {

namespace {


// Writes a palette as text in the form asked for and explains names that had to change.
// ExportedNames spells each name with FormName and then keeps clashing ones apart; ExportPalette
// and ExportNotes both start from that list, so the notes speak of the names really written.
// Throughout, names[k] belongs to palette.colours[k], so the list must keep the palette's order
// and length. GIMP palettes and design tokens have writers of their own, and the other forms share
// one loop.
std::string LowerHex(const Rgb& colour) { return "#" + detail::AsciiLower(colour.code()); }

std::string DesignTokens(const PaletteData& palette, const std::vector<std::string>& names) {
  const std::string group = TokenName(palette.name.empty() ? "palette" : palette.name);
  std::string out = "{\n  " + JsonString(group) + ": {";
  for (std::size_t k = 0; k < names.size(); ++k) {
    const Rgb& c = palette.colours[k].colour;
    // The comma goes before each token but the first, since JSON allows none after the last.
    out += k ? ",\n" : "\n";
    out += "    " + JsonString(names[k]) + ": {\n";
    out += "      \"$type\": \"color\",\n";
    out += "      \"$value\": {\n";
    out += "        \"colorSpace\": \"srgb\",\n";
    // Dividing by 255.0 keeps the fraction: 128 gives about 0.502, where whole-number division
    // would give 0.
    out += "        \"components\": [" + detail::NumberText(c.red / 255.0) + ", " +
           detail::NumberText(c.green / 255.0) + ", " + detail::NumberText(c.blue / 255.0) + "],\n";
    out += "        \"hex\": \"" + LowerHex(c) + "\"\n";
    out += "      }\n";
    out += "    }";
  }
  // An empty palette closes its group on the same line, as "{}".
  out += names.empty() ? "}\n}\n" : "\n  }\n}\n";
  return out;
}

}  // namespace

// The result includes the surrounding quotes, so callers add none. Characters beyond ASCII are
// kept as they are, not escaped.
std::string JsonString(std::string_view text) {
  // Bytes that are no UTF-8 are written as U+FFFD: the file stays JSON.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// A name as the form spells it, before names that clash are kept apart.
std::string FormName(const std::string& name, ExportForm form) {
  switch (form) {
    case ExportForm::CssProperties:
    case ExportForm::SassVariables:
      return CssIdentifier(name);
    case ExportForm::TailwindTheme:
      return TailwindName(name);
    case ExportForm::DesignTokens:
      return TokenName(name);
    case ExportForm::GimpPalette:
      // A name that GimpName leaves empty still needs some text in the file.
      return GimpName(name).empty() ? "Untitled" : GimpName(name);
  }
  return name;
}

std::string Quoted(const std::string& text) { return "\u201C" + text + "\u201D"; }

}  // namespace

std::vector<std::string> ExportedNames(const PaletteData& palette, ExportForm form) {
  std::vector<std::string> names;
  for (const NamedColour& c : palette.colours) names.push_back(FormName(c.name, form));
  // Token tools fold case: "Red" and "red" would be one token to them.
  return KeepApart(std::move(names), form == ExportForm::DesignTokens);
}

// Compares each name's own spelling with the one finally written. A note is made when a clash
// changed it or when Tailwind's spelling differs from the plain CSS one; the usual respelling,
// such as "Sky Blue" to "sky-blue", gets none.
std::vector<std::string> ExportNotes(const PaletteData& palette, ExportForm form) {
  const std::vector<std::string> names = ExportedNames(palette, form);
  std::vector<std::string> notes;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& name = palette.colours[k].name;
    const std::string spelt = FormName(name, form);
    std::string why;
    if (spelt != names[k]) {
      // Kept apart: from a name the same but for case, or the very same.
      bool caseOnly = false;
      // Looks only at the names before this one: with "Red" already written and "red" as this
      // spelling, the two match in lower case alone.
      for (std::size_t j = 0; j < k; ++j)
        caseOnly = caseOnly || (names[j] != spelt && detail::AsciiLower(names[j]) == detail::AsciiLower(spelt));
      why = form == ExportForm::DesignTokens && caseOnly
                ? "another colour's name differs from it only in case, which token tools do not tell apart"
                : "another colour has that name";
    } else if (form == ExportForm::TailwindTheme && spelt != CssIdentifier(name)) {
      const std::string plain = CssIdentifier(name);
      // rfind at position 0 tests for the prefix, and the length test makes sure something follows
      // its six characters. The rest must give the same Tailwind name, or dropping the prefix was
      // not the whole change.
      if (plain.rfind("color-", 0) == 0 && plain.size() > 6 && TailwindName(plain.substr(6)) == spelt)
        why = "Tailwind adds \u201Ccolor-\u201D itself";
      else if (spelt.size() > 7 && spelt.compare(spelt.size() - 7, 7, "-colour") == 0 &&
               spelt.substr(0, spelt.size() - 7) == plain)
        why = "Tailwind's own utility of that name would win";
      else
        why = "Tailwind makes utilities of ASCII names only";
    }
    if (!why.empty()) notes.push_back(Quoted(name) + " is written as " + Quoted(names[k]) + ": " + why + ".");
  }
  return notes;
}

std::string ExportPalette(const PaletteData& palette, ExportForm form) {
  const std::vector<std::string> names = ExportedNames(palette, form);
  if (form == ExportForm::GimpPalette) {
    // The same writer as the saved palettes': one file layout for both.
    saved::Palette gpl;
    gpl.name = GimpName(palette.name);
    for (std::size_t k = 0; k < names.size(); ++k) gpl.swatches.push_back({names[k], palette.colours[k].colour});
    return saved::WriteGpl(gpl);
  }
  // These two forms return early, so the switch below meets only the three line-based ones.
  if (form == ExportForm::DesignTokens) return DesignTokens(palette, names);
  std::string out;
  if (form == ExportForm::CssProperties) out = ":root {\n";
  if (form == ExportForm::TailwindTheme) out = "@theme {\n";
  for (std::size_t k = 0; k < names.size(); ++k) {
    const Rgb& c = palette.colours[k].colour;
    switch (form) {
      case ExportForm::CssProperties:
        out += "  --" + names[k] + ": " + CssHex(c) + ";\n";
        break;
      case ExportForm::TailwindTheme:
        // The "color-" prefix is added here, so the names must come without it.
        out += "  --color-" + names[k] + ": " + CssOklch(c) + ";\n";
        break;
      case ExportForm::SassVariables:
        out += "$" + names[k] + ": " + CssHex(c) + ";\n";
        break;
      default:
        break;
    }
  }
  // Sass variables stand at the top level, with no block to close.
  if (form != ExportForm::SassVariables) out += "}\n";
  return out;
}

std::string_view FileSuffix(ExportForm form) {
  switch (form) {
    case ExportForm::CssProperties: return ".css";
    case ExportForm::TailwindTheme: return ".css";
    case ExportForm::SassVariables: return ".scss";
    case ExportForm::DesignTokens: return ".tokens.json";
    case ExportForm::GimpPalette: return ".gpl";
  }
  // Reached only by a value outside the listed forms.
  return "";
}

}  // namespace tintora::formats
