// SPDX-License-Identifier: MIT
#include "palette/recent.h"

#include <algorithm>

#include "palette/naming.h"

namespace tintora::saved {

namespace {

// Keeps the first entry of each colour and at most kRecentLimit entries; the
// lines of the others go with them.
void Normalise(Palette& recent) {
  std::size_t kept = 0;
  // No increment here: a removal shifts the next entry into position i. Everything before i has
  // been kept, so the search for duplicates covers just those.
  for (std::size_t i = 0; i < recent.swatches.size();) {
    const Rgb c = recent.swatches[i].colour;
    const bool seen = std::any_of(recent.swatches.begin(), recent.swatches.begin() + static_cast<std::ptrdiff_t>(i),
                                  [&](const Swatch& k) { return k.colour == c; });
    if (seen || kept == kRecentLimit) {
      TakeSwatch(recent, i);
    } else {
      ++kept;
      ++i;
    }
  }
}

}  // namespace

void PushRecent(Palette& recent, const Rgb& colour) {
  const Rgb c{std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255), std::clamp(colour.blue, 0, 255)};
  const auto found = FindColour(recent, c);
  // Already first, so nothing moves, but duplicates further down still have to go.
  if (found == std::optional<std::size_t>(0)) return Normalise(recent);
  // A moved entry keeps its name, identity and line; only a new colour is named afresh.
  Swatch entry = found ? TakeSwatch(recent, *found) : Swatch{NameFor(c), c};
  InsertSwatch(recent, 0, std::move(entry));
  // Must follow the insertion: a new colour on a full list makes 31 entries, and the last one
  // drops out.
  Normalise(recent);
}

// Taking entries one by one removes their lines too, while the header and comments stay.
void ClearRecent(Palette& recent) {
  while (!recent.swatches.empty()) TakeSwatch(recent, recent.swatches.size() - 1);
}

std::vector<Rgb> RecentColours(const Palette& recent) {
  std::vector<Rgb> colours;
  for (const Swatch& s : recent.swatches) {
    // Duplicates do not count towards the limit, and the palette itself is left as it is.
    if (colours.size() == kRecentLimit) break;
    if (std::find(colours.begin(), colours.end(), s.colour) == colours.end()) colours.push_back(s.colour);
  }
  return colours;
}

}  // namespace tintora::saved
