// SPDX-License-Identifier: MIT
#include "core/palettes/palettes.h"

#include "colour/colourtext.h"

namespace tintora::palettes {

// Supplies the colours of two palette panels and applies clicks on them to the foreground or
// background. A click is looked up in the left panel, then the right, and the code found goes to
// Take, which updates the state, the side's text and the preview. Both code tables are indexed by
// cell in reading order, so reordering entries changes which colour a square yields.
const std::array<const char*, kSystemOnlyCount> SystemOnlyCodes = {
    "000011", "000022", "000044", "000055", "000077", "000088", "0000AA", "0000BB", "0000DD", "0000EE",
    "001100", "002200", "004400", "005500", "007700", "008800", "00AA00", "00BB00", "00DD00", "00EE00",
    "110000", "220000", "440000", "550000", "770000", "880000", "AA0000", "BB0000", "DD0000", "EE0000",
    "111111", "222222", "444444", "555555", "777777", "888888", "AAAAAA", "BBBBBB", "DDDDDD", "EEEEEE",
};

void FillBrowserSafeCodes(std::array<std::string, kBrowserSafeCount>& codes) {
  std::size_t index = 0;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        codes[index++] = Rgb{51 * r, 51 * g, 51 * b}.code();
}

void SplitPaletteCode(const std::string& code, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
  const Rgb colour = CodeColour(code);
  red = static_cast<std::uint8_t>(colour.red);
  green = static_cast<std::uint8_t>(colour.green);
  blue = static_cast<std::uint8_t>(colour.blue);
}

Rgb CodeColour(const std::string& code) {
  const Rgb read = Rgb::FromPairs(code);
  // Masking keeps each channel in 0 to 255, so the narrowing casts in SplitPaletteCode lose
  // nothing.
  return {read.red & 0xFF, read.green & 0xFF, read.blue & 0xFF};
}

Rect LeftSquare(int row, int column) { return CellRect(kLeftPanel, {column, row}); }

Rect RightSquare(int row, int column) { return CellRect(kRightPanel, {column, row}); }

std::string HitPalette(const NetscapeState& state, int x, int y) {
  if (const auto cell = CellAt(kLeftPanel, x, y))
    return state.BrowserSafeCodes[static_cast<std::size_t>(kLeftPanel.indexOf(*cell))];
  if (const auto cell = CellAt(kRightPanel, x, y))
    return SystemOnlyCodes[static_cast<std::size_t>(kRightPanel.indexOf(*cell))];
  return {};
}

void NetscapeScreen::FormCreate() {
  // HitPalette reads this table for the left panel, so it has to be filled before clicks are
  // handled.
  FillBrowserSafeCodes(s_.BrowserSafeCodes);
  s_.PaletteForeCode = "FFFFFF";
  SplitPaletteCode(s_.PaletteForeCode, s_.PaletteForeRed, s_.PaletteForeGreen, s_.PaletteForeBlue);
  s_.PaletteBackCode = "000000";
  SplitPaletteCode(s_.PaletteBackCode, s_.PaletteBackRed, s_.PaletteBackGreen, s_.PaletteBackBlue);
}

void NetscapeScreen::FormPaintRefresh() {
  controls_.setForeText(s_.PaletteForeCode);
  controls_.setBackText(s_.PaletteBackCode);
}

void NetscapeScreen::FormMouseUp(MouseButton button, int x, int y) {
  s_.PaletteClickX = x;
  s_.PaletteClickY = y;
  const std::string code = HitPalette(s_, x, y);
  // An empty code means the point hit no square; the colours stay as they were, though the click
  // point is already stored.
  if (code.empty()) return;
  if (button == MouseButton::Left)
    Take(Side::Fore, code);
  else if (button == MouseButton::Right || button == MouseButton::Middle)
    Take(Side::Back, code);
}

void NetscapeScreen::Take(Side side, const std::string& code) {
  if (side == Side::Fore) {
    s_.PaletteForeCode = code;
    SplitPaletteCode(code, s_.PaletteForeRed, s_.PaletteForeGreen, s_.PaletteForeBlue);
    controls_.setForeText(code);
  } else {
    s_.PaletteBackCode = code;
    SplitPaletteCode(code, s_.PaletteBackRed, s_.PaletteBackGreen, s_.PaletteBackBlue);
    controls_.setBackText(code);
  }
  // Redraw only after the side's code and channels are both set.
  controls_.drawPreview();
}

}  // namespace tintora::palettes
