// SPDX-License-Identifier: MIT
// A project's file changed as the palette it gives: a colour set anew, a
// colour added after the last one, a colour taken out. Each change is one
// value or one declaration; every other byte stays as it was, and the
// changed file must read back as the palette with just that change.
#pragma once

#include <string>
#include <string_view>

#include "colour/rgb.h"

namespace tintora::project {

struct FileChange {
  std::string error;  // why nothing can be changed, for the user; then `text` is empty
  std::string text;   // the file's new text (the old one when nothing needed changing)
  std::string name;   // the changed colour's name as the file now gives it
};

// The colour of that name (as `palette import` names it, in the light
// theme, or with `dark` in the dark theme's list) becomes `colour`, written
// where it is defined in the form its value had there (InSameForm,
// TokenValueInSameForm). An alias, which cannot hold a colour of its own,
// gets the colour itself as a code in the file's usual case; what it
// followed stays.
FileChange SetColour(std::string_view text, std::string_view name, const Rgb& colour, bool dark = false);

// A new colour declared right after the file's last colour declaration of
// the theme (with `dark`, the last one in a dark context), in that
// declaration's style: its indentation, kind of
// name ("--", "$", "@", or a design token beside the last token, its object
// laid out alike), spacing, flags such as "!default", line ending, and its
// value's form. The name is `name` as a CSS identifier (a "color-" in front
// where the file's names have one, as Tailwind's theme has), with "-2",
// "-3", ... when the file uses it already.
FileChange AddColour(std::string_view text, std::string_view name, const Rgb& colour, bool dark = false);

// The colour's declaration taken out: the whole line where it stands alone
// on it, or a design token's member. Refused while anything else in the file
// uses the name, since those uses would lose their colour; a dark theme's
// value of a name the light theme declares too may go, and its uses then
// take the light one. Refused too for a value that light-dark() shares with
// the other theme.
FileChange RemoveColour(std::string_view text, std::string_view name, bool dark = false);

}  // namespace tintora::project
