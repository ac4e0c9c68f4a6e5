// SPDX-License-Identifier: MIT
#include "formats/importcommon.h"

#include "colour/css.h"
#include "formats/texttools.h"

namespace tintora::formats {

namespace {

// The value without its trailing "!flag"s.
std::string_view WithoutFlags(std::string_view value, bool sassOrLess) {
  for (;;) {
    value = detail::Trim(value);
    const std::size_t bang = value.rfind('!');
    if (bang == std::string_view::npos) return value;
    const std::string flag = detail::AsciiLower(detail::Trim(value.substr(bang + 1)));
    if (flag == "important" || (sassOrLess && (flag == "default" || flag == "global")))
      value = value.substr(0, bang);
    else
      return value;
  }
}

}  // namespace

ColourVerdict ReadColourValue(std::string_view value, bool sassOrLess) {
  ColourVerdict verdict;
  if (value.size() > kLongestColourValue) {
    verdict.reason = "too long to be a colour";
    return verdict;
  }
  const std::string_view bare = WithoutFlags(value, sassOrLess);
  if (bare.empty()) {
    verdict.reason = "empty";
    return verdict;
  }
  const std::string lower = detail::AsciiLower(bare);
  if (lower.find("var(") != std::string::npos) {
    verdict.reason = "a var() reference";
    return verdict;
  }
  if (lower.find("gradient(") != std::string::npos) {
    verdict.reason = "a gradient";
    return verdict;
  }
  if (sassOrLess && (bare.find('$') != std::string_view::npos || bare.front() == '@')) {
    verdict.reason = "refers to another variable";
    return verdict;
  }
  CssReading reading = ReadCssColour(bare);
  if (reading.colour) {
    verdict.colour = reading.colour;
    verdict.mapped = reading.mapped;
  } else {
    verdict.reason = reading.reason.empty() ? std::string("not a colour") : std::move(reading.reason);
  }
  return verdict;
}

std::string ShortValue(std::string_view value) {
  std::string out;
  bool blank = false;
  for (char c : detail::Trim(value)) {
    if (detail::IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
    if (out.size() > 60) break;
  }
  if (out.size() <= 60) return out;
  std::size_t cut = 57;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return out.substr(0, cut) + "...";
}

}  // namespace tintora::formats
