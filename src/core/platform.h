// SPDX-License-Identifier: MIT
// What the program asks of the desktop, behind small interfaces so that the
// screens' logic and its tests do not depend on a toolkit.
#pragma once

#include <cstdint>

#include "colour/rgb.h"

namespace tintora {

// The system beep that answers an entry the program cannot use.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void beep() = 0;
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

// A colour as the dialog holds it: red in the low byte, then green, then blue.
inline std::uint32_t ScreenColourOf(const Rgb& colour) {
  return static_cast<std::uint32_t>(colour.red & 0xFF) | static_cast<std::uint32_t>(colour.green & 0xFF) << 8 |
         static_cast<std::uint32_t>(colour.blue & 0xFF) << 16;
}
inline Rgb RgbOfScreenColour(std::uint32_t colour) {
  return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF)};
}

// Mouse buttons as the screens tell them apart.
enum class MouseButton { Left, Right, Middle, Other };

}  // namespace tintora
