// SPDX-License-Identifier: MIT
#include "app/commandline.h"

namespace tintora {

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments) {
    if (a == "--version") return CommandLineAnswer{"tintora " TINTORA_VERSION "\n", 0};
    if (a == "--help" || a == "-h")
      return CommandLineAnswer{
          "Usage: tintora [--version | --help]\n"
          "\n"
          "A colour picker for people who write HTML and CSS by hand: colours as the\n"
          "six-digit codes HTML takes, set by channel, by name, with the system colour\n"
          "dialog or from the browser-safe palettes, with a contrast verdict for every\n"
          "text and background pair.\n"
          "\n"
          "  --version   print the version and exit\n"
          "  --help, -h  print this help and exit\n"
          "\n"
          "Started without these it opens its start screen. See tintora(1).\n",
          0};
  }
  return std::nullopt;
}

}  // namespace tintora
