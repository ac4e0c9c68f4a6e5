// SPDX-License-Identifier: MIT
// Stand-ins for what the program asks of the desktop, for tests and
// measurements.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/platform.h"

namespace tintora {

// A beeper that only counts; for tests and for places where no sound is wanted.
class CountingBeeper final : public Beeper {
 public:
  void beep() override { ++count; }
  int count = 0;
};

// A colour dialog that stands in for the user: it answers with the colour set
// beforehand (OK), or with the colour it was opened on (Cancel), and keeps the
// colours it was opened on. For tests and measurements.
class ScriptedColourDialog final : public ColourDialog {
 public:
  std::uint32_t Execute(std::uint32_t colour) override {
    opened.push_back(colour);
    const std::uint32_t result = answer.value_or(colour);
    answer.reset();
    return result;
  }
  std::optional<std::uint32_t> answer;
  std::vector<std::uint32_t> opened;
};

}  // namespace tintora
