// What the program asks of the desktop, behind small interfaces so that the
// screens' logic and its tests do not depend on a toolkit.
#pragma once

#include <cstdint>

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

// Mouse buttons as the screens tell them apart.
enum class MouseButton { Left, Right, Middle, Other };

}  // namespace tintora
