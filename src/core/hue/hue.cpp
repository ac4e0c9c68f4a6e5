// SPDX-License-Identifier: MIT
#include "core/hue/hue.h"

#include <cstdio>

#include "colour/colourtext.h"

namespace tintora::hue {

// Keeps the two colours of the hues screen in step with its boxes. Select opens the dialog on a
// side's current colour and passes the result to Take, which converts it to a red-first code,
// stores code and channels, fills the boxes and redraws.
std::string CodeOfScreenColour(std::uint32_t colour) {
  // The dialog only holds 24-bit colours; anything above is not a colour.
  char bgr[16];
  // The mask and zero padding give exactly six digits, which the fixed substr positions below rely
  // on.
  std::snprintf(bgr, sizeof bgr, "%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
  const std::string text = bgr;
  // For example, 0x123456 is written "123456" and becomes "563412".
  return text.substr(4, 2) + text.substr(2, 2) + text.substr(0, 2);
}

void HueScreen::FormActivate() {
  s_.HueForeCode = "FFFFFF";
  s_.HueForeRed = s_.HueForeGreen = s_.HueForeBlue = 255;
  for (Box b : {Box::ForeRed, Box::ForeGreen, Box::ForeBlue}) controls_.setText(b, "255");
  controls_.setText(Box::ForeHex, "FFFFFF");
  s_.HueBackCode = "000000";
  s_.HueBackRed = s_.HueBackGreen = s_.HueBackBlue = 0;
  for (Box b : {Box::BackRed, Box::BackGreen, Box::BackBlue}) controls_.setText(b, "0");
  controls_.setText(Box::BackHex, "000000");
}

void HueScreen::Select(Side side) {
  const bool fore = side == Side::Fore;
  const Rgb current = fore ? s_.foreground() : s_.background();
  Take(side, dialog_.Execute(ScreenColourOf(current)));
}

void HueScreen::Take(Side side, std::uint32_t screenColour) {
  const bool fore = side == Side::Fore;
  const std::string code = CodeOfScreenColour(screenColour);
  // These references bind to the chosen side's fields, so the assignments below write straight
  // into the shared state.
  std::string& codeVar = fore ? s_.HueForeCode : s_.HueBackCode;
  int& red = fore ? s_.HueForeRed : s_.HueBackRed;
  int& green = fore ? s_.HueForeGreen : s_.HueBackGreen;
  int& blue = fore ? s_.HueForeBlue : s_.HueBackBlue;
  const Rgb colour = Rgb::FromPairs(code);
  codeVar = code;
  controls_.setText(fore ? Box::ForeHex : Box::BackHex, code);
  red = colour.red;
  controls_.setText(fore ? Box::ForeRed : Box::BackRed, DecimalText(red));
  green = colour.green;
  controls_.setText(fore ? Box::ForeGreen : Box::BackGreen, DecimalText(green));
  blue = colour.blue;
  controls_.setText(fore ? Box::ForeBlue : Box::BackBlue, DecimalText(blue));
  // Comes last because the preview is drawn at once from the state set above.
  controls_.drawPreview();
}

}  // namespace tintora::hue
