// SPDX-License-Identifier: MIT
#include "formats/texttools.h"

#include <algorithm>

namespace tintora::formats::detail {

LineIndex::LineIndex(std::string_view text) {
  starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts_.push_back(i + 1);
}

int LineIndex::LineOf(std::size_t offset) const {
  // Counts the starts up to the offset: in "a\nb" (starts 0, 2) offset 1 gives 1.
  return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
}

}  // namespace tintora::formats::detail
