// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include "cli/cli.h"

namespace tintora {

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && cli::IsCommandWord(arguments[0])) {
    cli::Outcome outcome = cli::Run(arguments);
    return CommandLineAnswer{std::move(outcome.out), outcome.status, std::move(outcome.err)};
  }
  for (const std::string& a : arguments) {
    if (a == "--version") return CommandLineAnswer{"tintora " TINTORA_VERSION "\n", 0, {}};
    if (a == "--help" || a == "-h")
      return CommandLineAnswer{
          "Usage: tintora [--version | --help]\n"
          "       tintora contrast FOREGROUND BACKGROUND [--level LEVEL] [--json]\n"
          "       tintora convert COLOUR... [--to FORM] [--json]\n"
          "       tintora pick [--to FORM] [--json]\n"
          "       tintora palette list|show|export|import ... [--json]\n"
          "       tintora grid NAME [--level LEVEL] [--json]\n"
          "\n"
          "A colour picker for people who write HTML and CSS by hand: colours as the\n"
          "six-digit codes HTML takes, set by channel, by name, with the system colour\n"
          "dialog or from the browser-safe palettes, with a contrast verdict for every\n"
          "text and background pair.\n"
          "\n"
          "  --version   print the version and exit\n"
          "  --help, -h  print this help and exit\n"
          "\n"
          "Started without these or a command it opens its start screen.\n"
          "\n" +
              cli::CommandsHelp() +
              "\n"
              "See tintora(1).\n",
          0,
          {}};
  }
  return std::nullopt;
}

}  // namespace tintora
