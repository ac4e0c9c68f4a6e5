// SPDX-License-Identifier: MIT
// The browser palettes screen's logic: the 216 browser-safe colours, the 40
// colours only some systems show undithered, their squares on the window, and
// the foreground and background taken from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/geometry.h"
#include "core/grid/grid.h"
#include "core/platform.h"
#include "core/side.h"

namespace tintora::palettes {

inline constexpr int kBrowserSafeCount = 216;
inline constexpr int kSystemOnlyCount = 40;

// The colours only some systems show undithered: blue, green, red and grey at
// the levels 11 .. EE that the browser-safe colours lack.
extern const std::array<const char*, kSystemOnlyCount> SystemOnlyCodes;

// The screen's state. The browser-safe table is filled when the window is created.
struct NetscapeState {
  std::array<std::string, kBrowserSafeCount> BrowserSafeCodes{};
  std::string PaletteForeCode, PaletteBackCode;
  std::uint8_t PaletteForeRed = 0, PaletteForeGreen = 0, PaletteForeBlue = 0;
  std::uint8_t PaletteBackRed = 0, PaletteBackGreen = 0, PaletteBackBlue = 0;
  int PaletteClickX = 0, PaletteClickY = 0;

  Rgb foreground() const { return {PaletteForeRed, PaletteForeGreen, PaletteForeBlue}; }
  Rgb background() const { return {PaletteBackRed, PaletteBackGreen, PaletteBackBlue}; }
};

// Writes the 216 codes with every channel at 00, 33, 66, 99, CC or FF; blue
// varies fastest, red slowest.
void FillBrowserSafeCodes(std::array<std::string, kBrowserSafeCount>& codes);

// The three channels of a code, each reduced to a byte.
void SplitPaletteCode(const std::string& code, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
Rgb CodeColour(const std::string& code);

// The squares: the left panel (the browser-safe colours) has 18 rows of 12
// from (300, 20), the right panel (the system-only ones) 20 rows of 2 from
// (560, 20); 20-pixel squares that touch, taken by a click anywhere on them.
inline constexpr Grid kLeftPanel{.left = 300, .top = 20, .columns = 12, .rows = 18, .width = 20, .height = 20,
                                 .stepX = 20, .stepY = 20, .hitWidth = 20, .hitHeight = 20};
inline constexpr Grid kRightPanel{.left = 560, .top = 20, .columns = 2, .rows = 20, .width = 20, .height = 20,
                                  .stepX = 20, .stepY = 20, .hitWidth = 20, .hitHeight = 20};
inline constexpr int kLeftRows = kLeftPanel.rows, kLeftColumns = kLeftPanel.columns;
inline constexpr int kRightRows = kRightPanel.rows, kRightColumns = kRightPanel.columns;
Rect LeftSquare(int row, int column);
Rect RightSquare(int row, int column);

// The preview: a field of the background colour with a white 2-pixel outline,
// and a foreground block 30 pixels inside it.
inline constexpr Rect kPreviewField{50, 124, 250, 274};
inline constexpr Rect kPreviewBlock{80, 154, 220, 244};

// The code of the square under a window point, or an empty text.
std::string HitPalette(const NetscapeState& state, int x, int y);

class NetscapeControls {
 public:
  virtual ~NetscapeControls() = default;
  virtual void setForeText(const std::string& text) = 0;  // ed5Fore
  virtual void setBackText(const std::string& text) = 0;  // ed5Back
  virtual void drawPreview() = 0;                         // ShowPalettePreview, at once
};

class NetscapeScreen {
 public:
  NetscapeScreen(NetscapeState& state, NetscapeControls& controls) : s_(state), controls_(controls) {}

  // The window is created: fill the table, white on black.
  void FormCreate();
  // The window system asks for a paint: the boxes show the codes.
  void FormPaintRefresh();
  // A mouse button released over the window's own surface.
  void FormMouseUp(MouseButton button, int x, int y);
  // A code taken for the foreground or the background as a release over a
  // square takes it. The contrast strip's fixes come here.
  void Take(Side side, const std::string& code);

 private:
  NetscapeState& s_;
  NetscapeControls& controls_;
};

}  // namespace tintora::palettes
