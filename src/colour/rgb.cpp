// SPDX-License-Identifier: MIT
#include "colour/rgb.h"

#include "colour/colourtext.h"

namespace tintora {

// Writes a colour as hex digits and reads it back: FromCode refuses the whole text for one bad
// digit, FromPairs accepts incomplete text.
std::string Rgb::code() const { return ChannelToHex(red & 0xFF) + ChannelToHex(green & 0xFF) + ChannelToHex(blue & 0xFF); }

std::optional<Rgb> Rgb::FromCode(std::string_view code) {
  if (code.size() != 6) return std::nullopt;
  int channels[3] = {};
  for (std::size_t i = 0; i < 6; ++i) {
    const int digit = HexDigitValue(code[i]);
    if (digit < 0) return std::nullopt;
    // The pair's high digit comes first: "7F" gives 7, then 7 * 16 + 15 = 127.
    channels[i / 2] = channels[i / 2] * 16 + digit;
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

Rgb Rgb::FromPairs(std::string_view code) {
  const auto pair = [code](std::size_t at) {
    return ParseHexPair(at < code.size() ? code.substr(at, 2) : std::string_view()).value;
  };
  return {pair(0), pair(2), pair(4)};
}

}  // namespace tintora
