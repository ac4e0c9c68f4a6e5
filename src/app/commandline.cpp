// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include <array>
#include <cstddef>

#include "cli/arguments.h"
#include "cli/cli.h"

namespace tintora {

namespace {

// Qt's own options, which it reads from the command line as the windows
// start, each written with "-" or "--" ("-platform offscreen", "--reverse").
constexpr std::array<std::string_view, 17> kToolkitOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "qmljsdebugger",
    // X11's
    "display", "geometry", "title", "icon", "name", "visual"};
constexpr std::array<std::string_view, 7> kToolkitFlags = {"reverse", "widgetcount", "testability", "qdebug",
                                                           "qdevel", "nograb", "dograb"};
// Those also written with their value after "=" ("-style=fusion").
constexpr std::array<std::string_view, 3> kToolkitOptionsJoined = {"style", "stylesheet", "qmljsdebugger"};

// How much of the command line an argument takes up: Alone is one argument, a flag or a joined
// "-style=fusion", while WithValue also claims the argument after it.
enum class Toolkit { None, Alone, WithValue };

// The name of a Qt option without its dashes; empty for any other argument.
std::string_view ToolkitName(std::string_view argument) {
  // Two dashes are tested first, because "--reverse" also starts with one dash and would be left
  // as "-reverse". A bare "-" or "--" leaves an empty name, which counts as no Qt option.
  if (argument.starts_with("--"))
    argument.remove_prefix(2);
  else if (argument.starts_with("-"))
    argument.remove_prefix(1);
  else
    return {};
  return argument;
}

Toolkit ToolkitOption(std::string_view argument) {
  const std::string_view name = ToolkitName(argument);
  if (name.empty()) return Toolkit::None;
  for (const std::string_view option : kToolkitOptionsWithValue)
    if (name == option) return Toolkit::WithValue;
  for (const std::string_view option : kToolkitFlags)
    if (name == option) return Toolkit::Alone;
  // The "=" must follow the option's name directly: "stylesheet=a.qss" starts with "style" but has
  // "s" next, so it matches only at "stylesheet". The size test keeps the index inside the name.
  // Names outside this list are not accepted joined, so "-platform=xcb" is None.
  for (const std::string_view option : kToolkitOptionsJoined)
    if (name.size() > option.size() && name.starts_with(option) && name[option.size()] == '=') return Toolkit::Alone;
  return Toolkit::None;
}

std::string Help() {
  return "Usage: tintora [--version | --help]\n"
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
         "Started without these or a command it opens its start screen; Qt's own\n"
         "options (-platform NAME, -style NAME, -reverse, ...) go to that start.\n"
         "\n" +
         cli::CommandsHelp() +
         "\n"
         "See tintora(1).\n";
}

CommandLineAnswer UsageError(const std::string& message) { return {{}, 2, "tintora: " + message + "\n", {}}; }

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments) {
  // Only the first argument is looked at, and a command then gets the whole line, so Qt's options
  // are not sorted out for it here.
  if (!arguments.empty() && cli::IsCommandWord(arguments[0])) {
    cli::Outcome outcome = cli::Run(arguments);
    return CommandLineAnswer{std::move(outcome.out), outcome.status, std::move(outcome.err), std::move(outcome.more)};
  }
  // --version or --help alone; else only Qt's options, for the start screen.
  const std::string* asked = nullptr;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const Toolkit toolkit = ToolkitOption(a);
    // Steps over the option's value, so that even "--help" there is not taken as a request. With
    // "-platform" as the last argument, the step reaches the end and gives the error; `a` still
    // refers to the option itself.
    if (toolkit == Toolkit::WithValue && ++i == arguments.size()) return UsageError(a + " needs a value");
    if (toolkit != Toolkit::None) continue;
    const bool answer = a == "--version" || a == "--help" || a == "-h";
    // A lone "-" is not treated as an option and falls through to the checks below.
    if (!answer && a.size() > 1 && a[0] == '-') return UsageError("unknown option " + cli::Shown(a) + " (see tintora --help)");
    // Comes before the check for stray words, so "--version foo" is told that foo is one too many.
    // Qt's options have already been passed over, so "--version -reverse" still prints the
    // version.
    if (asked) return UsageError(*asked + " takes nothing more; " + cli::Shown(a) + " is one too many");
    if (!answer) return UsageError("unexpected " + cli::Shown(a) + ": a command comes first (see tintora --help)");
    asked = &a;
  }
  // Reached with no arguments or only Qt's options: no answer means the windows start.
  if (!asked) return std::nullopt;
  if (*asked == "--version") return CommandLineAnswer{"tintora " TINTORA_VERSION "\n", 0, {}, {}};
  return CommandLineAnswer{Help(), 0, {}, {}};
}

// Walks the line by the same rules as AnswerCommandLine, so both agree on which arguments are
// values. An option at the very end has no value and is not looked at, and joined forms such as
// "-style=fusion" are not reported. A later option overwrites an earlier one.
std::optional<std::string> ToolkitOptionValue(const std::vector<std::string>& arguments, std::string_view name) {
  std::optional<std::string> value;
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (ToolkitOption(arguments[i]) != Toolkit::WithValue) continue;
    if (ToolkitName(arguments[i]) == name) value = arguments[i + 1];
    // Without this step, "-title -platform xcb" would give "xcb" as the platform, although
    // "-platform" is the title here.
    ++i;  // the value, whatever it looks like
  }
  return value;
}

}  // namespace tintora
