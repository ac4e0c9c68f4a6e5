// SPDX-License-Identifier: MIT
// The palettes the contrast grid's benchmarks measure: colours spread over
// the cube, the same on every run (100 unless asked for more).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contrastgrid/contrastgrid.h"

namespace tintora::bench {

inline std::vector<contrastgrid::Entry> Palette100(int count = 100) {
  std::vector<contrastgrid::Entry> entries;
  std::uint32_t state = 20261216;
  for (int i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const Rgb colour{static_cast<int>(state >> 24), static_cast<int>((state >> 16) & 0xFF),
                     static_cast<int>((state >> 8) & 0xFF)};
    entries.push_back({"colour " + std::to_string(i + 1), colour});
  }
  return entries;
}

}  // namespace tintora::bench
