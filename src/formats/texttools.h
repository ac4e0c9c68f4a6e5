// SPDX-License-Identifier: MIT
// Small text helpers shared by the readers and writers (internal).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintora::formats::detail {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool ValidUtf8(std::string_view text);

// A number in the shortest form that reads back to the same double, without
// the locale ("0.5", "-12", "1e-07"); "-0" is written "0".
std::string NumberText(double value);

// The same, but never in exponent form, for a CSS function's argument:
// magnitudes below 1e-9 are written "0".
std::string PlainNumberText(double value);

// Line numbers of byte offsets, found in logarithmic time.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  int LineOf(std::size_t offset) const;  // 1-based

 private:
  std::vector<std::size_t> starts_;
};

bool IsBlank(char c);
std::string_view Trim(std::string_view text);
std::string AsciiLower(std::string_view text);

}  // namespace tintora::formats::detail
