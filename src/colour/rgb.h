// SPDX-License-Identifier: MIT
// An sRGB colour by its three 8-bit channels, and its six-digit code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintora {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;

  // The six-digit code, red pair first, upper case ("FF8000"). Channels are
  // taken as bytes.
  std::string code() const;

  // The colour of a six-digit code of either case; nothing for any other text.
  static std::optional<Rgb> FromCode(std::string_view code);

  // The channels of a code read pair by pair as the screens read them: each
  // pair through ParseHexPair, keeping what was read before a bad character
  // (a missing pair reads as 0).
  static Rgb FromPairs(std::string_view code);

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

}  // namespace tintora
