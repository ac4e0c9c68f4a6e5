// SPDX-License-Identifier: MIT
#include "palette/palette.h"

#include <cstdint>

namespace tintora::saved {

namespace {

// The length of the valid UTF-8 sequence starting at text[i], or 0 when the
// bytes there are no valid sequence (overlong forms, surrogates and code
// points beyond U+10FFFF are invalid).
std::size_t Utf8Length(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

bool IsBlank(char c) { return c == ' '; }

}  // namespace

std::string CleanText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = Utf8Length(text, i, cp);
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      out += ' ';
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  std::size_t first = 0, last = out.size();
  while (first < last && IsBlank(out[first])) ++first;
  while (last > first && IsBlank(out[last - 1])) --last;
  return out.substr(first, last - first);
}

std::optional<std::size_t> FindColour(const Palette& palette, const Rgb& colour) {
  for (std::size_t i = 0; i < palette.swatches.size(); ++i)
    if (palette.swatches[i].colour == colour) return i;
  return std::nullopt;
}

}  // namespace tintora::saved
