// SPDX-License-Identifier: MIT
// What the program answers on the command line without opening a window:
// its version, a short usage, and the commands (tintora contrast, ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tintora {

struct CommandLineAnswer {
  std::string text;  // for standard output
  int status = 0;
  std::string error;  // for standard error
};

// A command line whose first argument is a word is a command, answered by the
// command (an unknown word is an error). Otherwise the answer to --version or
// --help (-h), whichever comes first; nothing for any other command line,
// which starts the program as always.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments);

}  // namespace tintora
