// SPDX-License-Identifier: MIT
// The recent colours: the last 30 distinct colours the user took, newest
// first, kept as a palette (so that they are saved in the same file format)
// whose entries are named by NameFor.
#pragma once

#include <cstddef>
#include <vector>

#include "palette/palette.h"

namespace tintora::saved {

inline constexpr std::size_t kRecentLimit = 30;

// Puts `colour` first: an entry already holding it moves to the front,
// otherwise a new entry is inserted there; the list then keeps its first 30
// distinct colours (a hand-edited file's duplicates are dropped too).
void PushRecent(Palette& recent, const Rgb& colour);

// Empties the list ("Clear recent").
void ClearRecent(Palette& recent);

// The colours in order, newest first: distinct, at most 30, whatever the
// file held.
std::vector<Rgb> RecentColours(const Palette& recent);

}  // namespace tintora::saved
