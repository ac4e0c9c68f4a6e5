// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <cstddef>

#include "text/text.h"

namespace tintora::cli {

// Reads the commands' options and builds their error lines. Parse sorts words into operands and
// options and hands back an error text without the command's name; Failed puts the name before it
// and sets status 2. Text that came from the user passes through Shown or Shortened on its way
// into a message.
std::string Shortened(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  std::size_t characters = 0;
  while (!text.empty()) {
    // Tested before the next character is read: 60 characters come back whole, 61 give the first
    // 60 and the ellipsis.
    if (characters == kShownLength) return s + "\xE2\x80\xA6";  // "…"
    ++characters;
    const auto u = static_cast<unsigned char>(text[0]);
    const std::size_t length = text::Utf8Length(text, 0);
    if (u < 0x20 || u == 0x7f || length == 0) {
      s += "\\x";
      s += kHex[u >> 4];
      s += kHex[u & 0xf];
      text.remove_prefix(1);
    } else {
      s.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return s;
}

std::string Shown(std::string_view text) { return "'" + Shortened(text) + "'"; }

Outcome Failed(std::string_view command, const std::string& message) {
  Outcome o;
  o.status = 2;
  o.err = "tintora " + std::string(command) + ": " + message + "\n";
  return o;
}

std::optional<std::string> Parse(const std::vector<std::string>& arguments, std::string_view valueOption,
                                 std::string_view values, Arguments& into) {
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // A lone "-" and an empty word are operands too.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      into.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--json") {
      into.json = true;
    } else if (a == "--help" || a == "-h") {
      into.help = true;
    } else if (!valueOption.empty() && (a == valueOption || a.starts_with(std::string(valueOption) + "="))) {
      if (into.value) return std::string(valueOption) + " is given twice";
      // "--to=" gives an empty value, while "--to" as the last word is an error.
      if (a.size() > valueOption.size()) {
        into.value = a.substr(valueOption.size() + 1);
      } else if (i + 1 < arguments.size()) {
        // The next word is taken whatever it looks like, even "--json"; the increment keeps the
        // loop from reading it again.
        into.value = arguments[++i];
      } else {
        return std::string(valueOption) + " needs a value: " + std::string(values);
      }
    } else {
      return "unknown option " + Shown(a) + " (see tintora " + arguments[0] + " --help)";
    }
  }
  return std::nullopt;
}

std::string Line(std::string_view text) { return std::string(text) + "\n"; }

OptionWord SplitOption(const std::string& argument, bool optionsEnd) {
  OptionWord o{argument, std::nullopt};
  // The size test keeps "--" itself whole. The first "=" splits, so "--to=a=b" gives "--to" and
  // "a=b".
  if (!optionsEnd && argument.starts_with("--") && argument.size() > 2)
    if (const auto equals = argument.find('='); equals != std::string::npos) {
      o.value = argument.substr(equals + 1);
      o.word.resize(equals);
    }
  return o;
}

}  // namespace tintora::cli
