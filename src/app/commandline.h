// SPDX-License-Identifier: MIT
// What the program answers on the command line without opening a window:
// its version, a short usage, and the commands (tintora contrast, ...).
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

struct CommandLineAnswer {
  std::string text;  // for standard output
  int status = 0;
  std::string error;  // for standard error
  // The rest of standard output, written after `text` a piece at a time.
  std::function<void(std::FILE*)> more;
};

// A command line whose first argument is a word is a command, answered by the
// command (an unknown word is an error). Otherwise the answer to --version or
// --help (-h), each alone; nothing for a command line of Qt's own options or
// none, which starts the program as always; a usage error (status 2, one
// line) for anything else.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments);

// The value the command line gives Qt's option `name` ("platform" for
// -platform NAME) last, as Qt reads it; nothing when it gives none.
std::optional<std::string> ToolkitOptionValue(const std::vector<std::string>& arguments, std::string_view name);

}  // namespace tintora
