// SPDX-License-Identifier: MIT
// Small text helpers shared by the readers and writers (internal).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace tintora::formats::detail {

// The text helpers every layer shares (text/text.h).
using text::AsciiLower;
using text::IsBlank;
using text::NumberText;
using text::PlainNumberText;
using text::Trim;
using text::TrimStart;
using text::ValidUtf8;

// Line numbers of byte offsets, found in logarithmic time.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  int LineOf(std::size_t offset) const;  // 1-based

 private:
  std::vector<std::size_t> starts_;
};

}  // namespace tintora::formats::detail
