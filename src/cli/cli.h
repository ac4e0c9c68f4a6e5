// SPDX-License-Identifier: MIT
// Tintora's commands: `tintora contrast`, `tintora convert` and the others
// that answer on standard output without any window, for scripts, build
// checks and desktop shortcuts.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "colour/css.h"
#include "colour/rgb.h"

namespace tintora::cli {

// The ways a colour is written for a stylesheet.
enum class Form { Hex, Rgb, Hsl, Oklch, Name };

struct Outcome {
  int status = 0;
  std::string out;  // standard output
  std::string err;  // standard error: one line when something was wrong
  // Standard output too long to be held whole (a big palette's grid): written
  // after `out` to the stream given, a piece at a time.
  std::function<void(std::FILE*)> more;
};

// Whether the first argument names a command rather than an option: any
// argument not starting with "-" does (an unknown word is an error, not a
// start of the program).
bool IsCommandWord(std::string_view first);

// Runs the command of `arguments` (the command word first). Reads only the
// files its arguments name and the saved palettes, and needs no display;
// never changes the process's locale.
Outcome Run(const std::vector<std::string>& arguments);

// `tintora pick` needs the window system, which this library does not
// start: the program reads the command line here, runs the eyedropper, and
// prints the colour with Picked.
struct PickRequest {
  std::optional<Form> form;  // --to FORM; none: the hex code
  bool json = false;
};
// The answer itself for --help or a bad command line, else what to print.
std::variant<Outcome, PickRequest> ParsePick(const std::vector<std::string>& arguments);
// The picked colour as asked; status 1 for --to name and a colour without a name.
Outcome Picked(const Rgb& colour, const PickRequest& request);

// The commands' lines for the program's --help.
std::string CommandsHelp();

// Parts of the above for tests and completion.
CssReading ReadColour(std::string_view text);  // a CSS colour, or six digits without "#"
std::optional<std::string> NameOf(const Rgb& colour);  // its CSS name, if it has one
std::string Written(const Rgb& colour, Form form);     // empty for a colour without a name

}  // namespace tintora::cli
