// SPDX-License-Identifier: MIT
// The hues screen's logic: foreground and background picked with the colour
// dialog, shown as decimal channels and as a code, with a preview.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry.h"
#include "core/platform.h"
#include "core/side.h"

namespace tintora::hue {

using tintora::Side;

struct HueState {
  std::string HueForeCode, HueBackCode;
  int HueForeRed = 0, HueForeGreen = 0, HueForeBlue = 0;
  int HueBackRed = 0, HueBackGreen = 0, HueBackBlue = 0;

  Rgb foreground() const { return {HueForeRed & 0xFF, HueForeGreen & 0xFF, HueForeBlue & 0xFF}; }
  Rgb background() const { return {HueBackRed & 0xFF, HueBackGreen & 0xFF, HueBackBlue & 0xFF}; }
};

// The preview: a field of the background colour with a white 2-pixel outline
// and a foreground block 30 pixels inside it.
inline constexpr Rect kPreviewField{200, 180, 424, 360};
inline constexpr Rect kPreviewBlock{230, 210, 394, 330};

// The eight read-only boxes: per side the code and the three channels in decimal.
enum class Box { ForeHex, ForeRed, ForeGreen, ForeBlue, BackHex, BackRed, BackGreen, BackBlue };

class HueControls {
 public:
  virtual ~HueControls() = default;
  virtual void setText(Box box, const std::string& text) = 0;
  // Redraws the preview from the state, at once.
  virtual void drawPreview() = 0;
};

// The code the dialog's colour stands for: the colour written as hexadecimal
// (blue pair first), reordered so that red comes first.
std::string CodeOfScreenColour(std::uint32_t colour);
// The dialog's value of a colour (core/platform.h).
using tintora::ScreenColourOf;

class HueScreen {
 public:
  HueScreen(HueState& state, HueControls& controls, ColourDialog& dialog)
      : s_(state), controls_(controls), dialog_(dialog) {}

  // The user came to this screen: white on black again.
  void FormActivate();
  // The Select buttons.
  void bu4ForeClick() { Select(Side::Fore); }
  void bu4BackClick() { Select(Side::Back); }
  void Select(Side side);
  // A colour taken for a side as the dialog's OK takes it (a screen colour:
  // red in the low byte). The contrast strip's fixes come here.
  void Take(Side side, std::uint32_t screenColour);

 private:
  HueState& s_;
  HueControls& controls_;
  ColourDialog& dialog_;
};

}  // namespace tintora::hue
