// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <cstddef>

namespace tintora::cli {

std::string Shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "'";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      s += "\\x";
      s += kHex[u >> 4];
      s += kHex[u & 0xf];
    } else {
      s += c;
    }
  }
  return s + "'";
}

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
      if (a.size() > valueOption.size()) {
        into.value = a.substr(valueOption.size() + 1);
      } else if (i + 1 < arguments.size()) {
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

}  // namespace tintora::cli
