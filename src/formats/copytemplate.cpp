// SPDX-License-Identifier: MIT
#include "formats/copytemplate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "colour/css.h"
#include "formats/colourparts.h"
#include "formats/identifiers.h"
#include "formats/texttools.h"

namespace tintora::formats {

namespace {

// Checks and fills in copy templates in one left-to-right scan. CheckTemplate and ExpandTemplate
// both go through Walk, the first with no colour and no output, so one set of rules decides what
// is sound and what can be expanded. Walk stops at the first fault and returns it; an empty result
// means the whole text was read. A name must stand in this list to be accepted, and the
// comparisons in Walk then choose its text, so a new placeholder needs an entry in both places.
constexpr std::array<std::string_view, 16> kPlaceholders = {"HEX", "hex", "R",   "G",   "B",     "H",    "S",     "L",
                                                            "OKL", "OKC", "OKH", "RGB", "HSL", "OKLCH", "NAME", "IDENT"};

// Walks the template; with a colour, writes its expansion into out.
std::optional<TemplateError> Walk(std::string_view text, const NamedColour* colour, std::string* out) {
  // Worked out at the first placeholder that needs hsl or oklch numbers, then kept for the rest of
  // the template.
  std::optional<ColourParts> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        if (out) *out += '}';
        i += 2;
        continue;
      }
      return TemplateError{i, "A lone } at character " + std::to_string(i + 1) + ": write }} for a brace."};
    }
    if (c != '{') {
      if (out) *out += c;
      ++i;
      continue;
    }
    // Doubled braces are taken before placeholders, so "{{{HEX}}}" reads as a brace, the
    // placeholder and a brace, giving "{FF8000}".
    if (i + 1 < text.size() && text[i + 1] == '{') {
      if (out) *out += '{';
      i += 2;
      continue;
    }
    // Looking for either brace catches a second "{" before the close: "{HEX {R}" is reported at
    // its first brace.
    const std::size_t close = text.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || text[close] == '{')
      return TemplateError{i, "A { at character " + std::to_string(i + 1) +
                                  " is not closed: write {{ for a brace."};
    const std::string_view name = text.substr(i + 1, close - i - 1);
    if (std::find(kPlaceholders.begin(), kPlaceholders.end(), name) == kPlaceholders.end()) {
      // The message shows at most 40 bytes of the name. The cut moves back while it falls on a
      // UTF-8 continuation byte, so a character in bytes 39 and 40 is dropped whole.
      std::size_t cut = std::min<std::size_t>(name.size(), 40);
      while (cut < name.size() && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
      const std::string shown(name.substr(0, cut));
      return TemplateError{i, "Unknown placeholder {" + shown + "} at character " + std::to_string(i + 1) + "."};
    }
    // The colour may be null when out is, so it is only dereferenced in here.
    if (out) {
      const Rgb& rgb = colour->colour;
      if (name == "HEX") *out += rgb.code();
      else if (name == "hex") *out += detail::AsciiLower(rgb.code());
      else if (name == "R") *out += std::to_string(rgb.red);
      else if (name == "G") *out += std::to_string(rgb.green);
      else if (name == "B") *out += std::to_string(rgb.blue);
      else if (name == "RGB") *out += "rgb(" + std::to_string(rgb.red) + " " + std::to_string(rgb.green) + " " +
                                      std::to_string(rgb.blue) + ")";
      else if (name == "NAME") *out += colour->name;
      else if (name == "IDENT") *out += CssIdentifier(colour->name);
      else {
        if (!parts) parts = PartsOf(rgb);
        if (name == "H") *out += parts->h;
        else if (name == "S") *out += parts->s;
        else if (name == "L") *out += parts->l;
        else if (name == "OKL") *out += parts->okl;
        else if (name == "OKC") *out += parts->okc;
        else if (name == "OKH") *out += parts->okh;
        else if (name == "HSL") *out += "hsl(" + parts->h + " " + parts->s + "% " + parts->l + "%)";
        else if (name == "OKLCH") *out += "oklch(" + parts->okl + "% " + parts->okc + " " + parts->okh + ")";
      }
    }
    i = close + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TemplateError> CheckTemplate(std::string_view text) { return Walk(text, nullptr, nullptr); }

std::optional<std::string> ExpandTemplate(std::string_view text, const NamedColour& colour) {
  std::string out;
  // A fault can come after some text was written; that partial text is dropped.
  if (Walk(text, &colour, &out)) return std::nullopt;
  return out;
}

}  // namespace tintora::formats
