// SPDX-License-Identifier: MIT
// What the program asks of the desktop, behind small interfaces so that the
// screens' logic and its tests do not depend on a toolkit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tintora {

// The system beep that answers an entry the program cannot use.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void beep() = 0;
};

// A beeper that only counts; for tests and for places where no sound is wanted.
class CountingBeeper final : public Beeper {
 public:
  void beep() override { ++count; }
  int count = 0;
};

// The system's colour dialog. A screen colour holds red in the low byte,
// green in the next and blue in the third.
class ColourDialog {
 public:
  virtual ~ColourDialog() = default;
  // Shows the dialog modally, opened on colour; returns the colour chosen on
  // OK, or colour itself on Cancel.
  virtual std::uint32_t Execute(std::uint32_t colour) = 0;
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

// Mouse buttons as the screens tell them apart.
enum class MouseButton { Left, Right, Middle, Other };

}  // namespace tintora
