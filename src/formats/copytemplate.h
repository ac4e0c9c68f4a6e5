// SPDX-License-Identifier: MIT
// Copy templates: a line of the user's own with placeholders that a colour
// fills in, e.g. "--brand: {HEX};" or "Color(0xFF{HEX})".
//
// Placeholders, in braces, case as shown:
//   {HEX}  FF8000   the six-digit code in upper case
//   {hex}  ff8000   the same in lower case
//   {R} {G} {B}     the channels, 0 to 255            255 128 0
//   {H} {S} {L}     hue in degrees, saturation and lightness in per cent,
//                   at most one decimal (as in hsl(30.1 100% 50%))  30.1 100 50
//   {OKL} {OKC} {OKH}  OKLCh lightness in per cent (three decimals at most),
//                   chroma (five), hue in degrees (three)  73.189 0.18579 52.985
//   {RGB} {HSL} {OKLCH}  the whole CSS colour: rgb(255 128 0), hsl(...), oklch(...)
//   {NAME}          the colour's name as it is
//   {IDENT}         the name as a CSS identifier ("Sky Blue" -> "sky-blue")
// "{{" stands for "{" and "}}" for "}". Numbers are written with a point,
// whatever the locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formats/palettedata.h"

namespace tintora::formats {

struct TemplateError {
  std::size_t position = 0;  // byte offset of the faulty brace in the template
  std::string message;       // for the user: "Unknown placeholder {hexa} at character 8."
};

// The first fault of a template: an unknown placeholder, a "{" left open,
// a "}" on its own. Nothing when the template is sound.
std::optional<TemplateError> CheckTemplate(std::string_view text);

// The template filled in for one colour; nothing when it has a fault.
std::optional<std::string> ExpandTemplate(std::string_view text, const NamedColour& colour);

}  // namespace tintora::formats
