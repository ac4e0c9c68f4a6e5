// SPDX-License-Identifier: MIT
#include "palette/recent.h"

#include <algorithm>

#include "palette/naming.h"

namespace tintora::saved {

namespace {

// Keeps the first entry of each colour and at most kRecentLimit entries.
void Normalise(Palette& recent) {
  std::vector<Swatch> kept;
  for (Swatch& s : recent.swatches) {
    if (kept.size() == kRecentLimit) break;
    if (std::none_of(kept.begin(), kept.end(), [&](const Swatch& k) { return k.colour == s.colour; }))
      kept.push_back(std::move(s));
  }
  recent.swatches = std::move(kept);
}

}  // namespace

void PushRecent(Palette& recent, const Rgb& colour) {
  const Rgb c{std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255), std::clamp(colour.blue, 0, 255)};
  auto& list = recent.swatches;
  const auto found = std::find_if(list.begin(), list.end(), [&](const Swatch& s) { return s.colour == c; });
  Swatch entry = found != list.end() ? std::move(*found) : Swatch{NameFor(c), c};
  if (found != list.end()) list.erase(found);
  list.insert(list.begin(), std::move(entry));
  Normalise(recent);
}

void ClearRecent(Palette& recent) { recent.swatches.clear(); }

std::vector<Rgb> RecentColours(const Palette& recent) {
  Palette copy{{}, 0, {}, recent.swatches};
  Normalise(copy);
  std::vector<Rgb> colours;
  for (const Swatch& s : copy.swatches) colours.push_back(s.colour);
  return colours;
}

}  // namespace tintora::saved
