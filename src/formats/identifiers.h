// SPDX-License-Identifier: MIT
// Colour names as each target writes its names, and names kept apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintora::formats {

// A name as a CSS identifier (custom properties, Tailwind theme variables,
// Sass variables): ASCII letters in lower case; every run of blanks and
// symbols (anything but an ASCII letter or digit; other characters of
// other scripts are kept) becomes one "-", with none at either end; a leading
// digit gets "c-" in front; a name with nothing left is "colour".
// "Sky Blue" -> "sky-blue", "Brand/Primary (dark)" -> "brand-primary-dark",
// "100" -> "c-100".
std::string CssIdentifier(std::string_view name);

// A name as a design token's name: as it is, except what the format reserves:
// "{", "}" and "." become "-", and a leading "$" is dropped; a blank name is
// "colour".
std::string TokenName(std::string_view name);

// A name on one line of a GIMP palette: line breaks and tabs as blanks, no
// blanks at either end.
std::string GimpName(std::string_view name);

// The names with each one that repeats an earlier one given the first free
// suffix "-2", "-3", ..., so that no two are the same.
std::vector<std::string> KeepApart(std::vector<std::string> names);

}  // namespace tintora::formats
