// SPDX-License-Identifier: MIT
// What the commands share: reading their options, the one error line, and
// arguments shown in it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace tintora::cli {

// A command's arguments: its operands and the options it takes.
struct Arguments {
  std::vector<std::string> operands;
  std::optional<std::string> value;  // of the command's one option with a value
  bool json = false;
  bool help = false;
};

// Reads `--json`, `--help`/`-h` and the option `valueOption` (as "--to X"
// or "--to=X") from arguments[1] on; "--" ends the options. arguments[0] is
// the command as its help is asked for ("palette show"). The error line, or
// nothing.
std::optional<std::string> Parse(const std::vector<std::string>& arguments, std::string_view valueOption,
                                 std::string_view values, Arguments& into);

// A word of a command line: a long option with its value after "="
// ("--to=css") is split into the option ("--to") and the value ("css"),
// unless the options have ended ("--" came before). Other words stay whole.
struct OptionWord {
  std::string word;
  std::optional<std::string> value;
};
OptionWord SplitOption(const std::string& argument, bool optionsEnd);

// An argument as an error line shows it: quoted, kept on the one line
// (control characters and bytes that are not UTF-8 as \xNN), and cut after
// kShownLength characters with "…", never inside a character.
std::string Shown(std::string_view text);
inline constexpr std::size_t kShownLength = 60;
// The same cut without the quotes, for a name an error line shows as it is.
std::string Shortened(std::string_view text);

// Status 2 and "tintora COMMAND: MESSAGE" on standard error.
Outcome Failed(std::string_view command, const std::string& message);

// The text and a line break.
std::string Line(std::string_view text);

}  // namespace tintora::cli
