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

// A name as a Tailwind CSS theme colour's name, the part after "--color-":
// a CSS identifier of ASCII letters, digits and "-" alone, since Tailwind
// makes its utilities (bg-NAME, text-NAME) only of those; Latin letters with
// marks lose them ("Grün" -> "grun", "Straße" -> "strasse"), letters of other
// scripts count as symbols. A leading "color-" goes (Tailwind adds it; an
// imported Tailwind theme's names have it). The names Tailwind's own colour
// utilities take ("transparent", "current", "inherit") get "-colour", as
// Tailwind's utility would win over the theme's.
std::string TailwindName(std::string_view name);

// A name as a design token's name: as it is, except what the format reserves:
// "{", "}" and "." become "-", and a leading "$" is dropped; a blank name is
// "colour".
std::string TokenName(std::string_view name);

// A name on one line of a GIMP palette: line breaks and tabs as blanks, no
// blanks at either end.
std::string GimpName(std::string_view name);

// The names with each one that repeats an earlier one given the first free
// suffix "-2", "-3", ..., so that no two are the same. With `ignoringCase`,
// names that differ only in the case of ASCII letters count as the same
// (token tools fold case: "Red" and "red" would collide).
std::vector<std::string> KeepApart(std::vector<std::string> names, bool ignoringCase = false);

}  // namespace tintora::formats
