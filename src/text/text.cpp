// SPDX-License-Identifier: MIT
#include "text/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tintora::text {

// Needs `at` to lie inside the text, as the lead byte is read unchecked. `codePoint` is written
// only on success.
std::size_t Utf8Length(std::string_view text, std::size_t at, char32_t* codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    if (codePoint) *codePoint = lead;
    return 1;
  }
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
  // The size is tested first, so that no byte past the end is read.
  if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) return 0;
  // The mask keeps the lead byte's payload, 0x0F for length 3. E2 82 AC gives 2, then 0x82, then
  // 0x20AC.
  char32_t c = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + k) & 0x3Fu);
  }
  if (codePoint) *codePoint = c;
  return length;
}

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string CleanText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = Utf8Length(text, i, &c);
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      // Only one byte is skipped, so a good character right after a bad byte is kept; a cut E2 82
      // gives two U+FFFD.
      ++i;
      continue;
    }
    // C1 controls take two bytes in UTF-8, so C2 85 shrinks to one space.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
      out += ' ';
    else
      out.append(text.substr(i, length));
    i += length;
  }
  // Trim returns a view into `out`, so the result is copied before `out` goes.
  return std::string(Trim(out, [](char c) { return c == ' '; }));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The result points into the caller's bytes and must not outlive them; an all-blank text ends
// empty.
std::string_view TrimStart(std::string_view text, bool (*blank)(char)) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text, bool (*blank)(char)) {
  text = TrimStart(text, blank);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  // The explicit range keeps the locale out and leaves the bytes of multi-byte characters alone.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string NumberText(double value) {
  // -0.0 compares equal to 0, so its sign is dropped here.
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string PlainNumberText(double value) {
  if (std::abs(value) < 1e-9) return "0";
  // The largest double has 309 digits before the point, which fit.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

}  // namespace tintora::text
