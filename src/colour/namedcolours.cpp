// SPDX-License-Identifier: MIT
#include "colour/namedcolours.h"

#include <algorithm>

namespace tintora {

namespace {

// The names screen lists the 140 names HTML has long had, with "lightgrey" as
// its one "grey" spelling; CSS adds rebeccapurple and the other spellings.
template <bool Codes>
constexpr std::array<const char*, kNameCount> Listed() {
  std::array<const char*, kNameCount> out{};
  std::size_t n = 0;
  for (const NamedColour& c : kNamedColours)
    if (c.listed) out[n++] = Codes ? c.code : c.name;
  return out;
}

}  // namespace

const std::array<const char*, kNameCount> ColourNames = Listed<false>();
const std::array<const char*, kNameCount> ColourNameCodes = Listed<true>();

std::optional<Rgb> NamedColourValue(std::string_view lowerCaseName) {
  const auto* end = kNamedColours.end();
  const auto* at = std::lower_bound(kNamedColours.begin(), end, lowerCaseName,
                                    [](const NamedColour& c, std::string_view n) { return std::string_view(c.name) < n; });
  if (at == end || std::string_view(at->name) != lowerCaseName) return std::nullopt;
  return Rgb::FromCode(at->code);
}

}  // namespace tintora
