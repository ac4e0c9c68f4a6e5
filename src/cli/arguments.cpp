// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <cstddef>

namespace tintora::cli {

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, or 0
// when its first byte begins none.
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::string Shortened(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters == kShownLength) return s + "\xE2\x80\xA6";  // "…"
    ++characters;
    const auto u = static_cast<unsigned char>(text[0]);
    const std::size_t length = u < 0x80 ? 1 : CharacterLength(text);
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

OptionWord SplitOption(const std::string& argument, bool optionsEnd) {
  OptionWord o{argument, std::nullopt};
  if (!optionsEnd && argument.starts_with("--") && argument.size() > 2)
    if (const auto equals = argument.find('='); equals != std::string::npos) {
      o.value = argument.substr(equals + 1);
      o.word.resize(equals);
    }
  return o;
}

}  // namespace tintora::cli
