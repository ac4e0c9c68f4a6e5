// SPDX-License-Identifier: MIT
#include "colourtext.h"

#include <cstdio>
#include <limits>

namespace tintora {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

ParseResult IntParse(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  // Positions reported to the caller are 1-based.
  auto errorAt = [](std::size_t index, std::int64_t value) {
    return ParseResult{static_cast<std::int32_t>(value), static_cast<int>(index + 1)};
  };

  if (i < n && text[i] == '$') {
    ++i;
    // A lone "$" is reported just past the end, at position 2.
    if (i == n) return errorAt(i, 0);
    std::int64_t value = 0;
    for (; i < n; ++i) {
      const int d = HexDigitValue(text[i]);
      if (d < 0) return errorAt(i, value);
      const std::int64_t next = value * 16 + d;
      // Checked in 64 bits before value is replaced, so the error carries the last value that
      // fitted: "$80000000" fails at position 9 with 134217728. Hexadecimal takes no sign, so the
      // limit is the positive one.
      if (next > std::numeric_limits<std::int32_t>::max()) return errorAt(i, value);
      value = next;
    }
    return {static_cast<std::int32_t>(value), 0};
  }

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == n) return errorAt(i, 0);

  // The magnitude may reach 2^31 for a negative value.
  const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return errorAt(i, negative ? -magnitude : magnitude);
    const std::int64_t next = magnitude * 10 + (c - '0');
    // "-2147483648" passes, while "2147483648" is rejected at its last digit, position 10, with
    // 214748364 read so far.
    if (next > limit) return errorAt(i, negative ? -magnitude : magnitude);
    magnitude = next;
  }
  return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), 0};
}

ParseResult ParseHexPair(std::string_view text) {
  // The added "$" counts in error positions: a bad first character of the text is reported at 2.
  // It also means a leading blank is rejected rather than skipped.
  std::string prefixed;
  prefixed.reserve(text.size() + 1);
  prefixed += '$';
  prefixed += text;
  return IntParse(prefixed);
}

std::string ChannelToHex(int channel) {
  char buffer[16];
  // Two is a minimum width, not a limit: 10 gives "0A", but 300 gives "12C". Keeping to two digits
  // is up to the caller.
  std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(channel));
  return buffer;
}

std::string DecimalText(int channel) { return std::to_string(channel); }

}  // namespace tintora
