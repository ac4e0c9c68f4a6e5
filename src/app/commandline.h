// SPDX-License-Identifier: MIT
// What the program answers on the command line without opening a window:
// its version and a short usage.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tintora {

struct CommandLineAnswer {
  std::string text;  // for standard output
  int status = 0;
};

// The answer to --version or --help (-h), whichever comes first; nothing for
// any other command line, which starts the program as always.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments);

}  // namespace tintora
