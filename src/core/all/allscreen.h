// SPDX-License-Identifier: MIT
// The 24-bit colours screen's logic: the foreground and background state, the
// channel editors, whole-code entry, sampling clicks and the snap to the
// nearest browser colour. The window binds it to real controls through
// AllControls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/geometry.h"
#include "core/platform.h"
#include "core/side.h"

namespace tintora::all {

using tintora::Side;
enum class Channel { Red = 0, Green = 1, Blue = 2 };
enum class BoxKind { Decimal, Hex, Code };

inline constexpr std::array<Side, 2> kSides{Side::Fore, Side::Back};
inline constexpr std::array<Channel, 3> kChannels{Channel::Red, Channel::Green, Channel::Blue};

// The fourteen entry boxes: per side a decimal and a hexadecimal box for each
// channel, then the side's code box.
enum class Box {
  ForeRedDecimal,
  ForeRedHex,
  ForeGreenDecimal,
  ForeGreenHex,
  ForeBlueDecimal,
  ForeBlueHex,
  ForeHexValue,
  BackRedDecimal,
  BackRedHex,
  BackGreenDecimal,
  BackGreenHex,
  BackBlueDecimal,
  BackBlueHex,
  BackHexValue,
};
inline constexpr int kBoxCount = 14;

constexpr Box DecimalBox(Side s, Channel c) { return Box(int(s) * 7 + int(c) * 2); }
constexpr Box HexBox(Side s, Channel c) { return Box(int(s) * 7 + int(c) * 2 + 1); }
constexpr Box CodeBox(Side s) { return Box(int(s) * 7 + 6); }
constexpr Side SideOf(Box b) { return Side(int(b) / 7); }
constexpr BoxKind KindOf(Box b) {
  const int k = int(b) % 7;
  return k == 6 ? BoxKind::Code : (k % 2 ? BoxKind::Hex : BoxKind::Decimal);
}
// The channel of a decimal or hexadecimal box.
constexpr Channel ChannelOf(Box b) { return Channel((int(b) % 7) / 2); }

// Where Enter in a box moves the focus: the decimal boxes, the hexadecimal
// boxes and the two code boxes each form a ring.
Box EnterTarget(Box from);

// Completes what was typed into a code box: five characters get one "0" in
// front; the result is the code to apply, or nothing when the entry is not six
// hexadecimal digits.
std::optional<std::string> CompleteWholeCode(std::string typed);

// Whether a box's entry would be taken when the box is left, with no change
// of anything: the same tests as the loss-of-focus operations make.
bool EntryAccepted(Box box, const std::string& text);
// Why an entry in a box of this kind is refused, as a sentence for screen readers.
std::string RefusalReason(Box box);

// Splices the two hexadecimal digits of a channel into a side's code.
std::string SpliceChannel(const std::string& code, Channel channel, const std::string& pair);

// The screen's colour state.
struct AllState {
  int ForeRed = 255, ForeGreen = 255, ForeBlue = 255;
  std::string ForeCode = "FFFFFF";
  int BackRed = 0, BackGreen = 0, BackBlue = 0;
  std::string BackCode = "000000";

  // The point of the last mouse press on the window.
  int ClickX = 0, ClickY = 0;

  // Working area of the snap to the nearest browser colour.
  std::string SnapCode;
  std::array<std::uint8_t, 3> SnapChannels{};

  int& channel(Side s, Channel c);
  int channel(Side s, Channel c) const;
  std::string& code(Side s) { return s == Side::Fore ? ForeCode : BackCode; }
  const std::string& code(Side s) const { return s == Side::Fore ? ForeCode : BackCode; }
  Rgb colour(Side s) const { return {channel(s, Channel::Red), channel(s, Channel::Green), channel(s, Channel::Blue)}; }
};

// The controls the logic reads and writes.
class AllControls {
 public:
  virtual ~AllControls() = default;
  virtual int position(Side s, Channel c) const = 0;
  // Sets a scroll bar's position. The value is first limited to 0..255; when it
  // differs from the bar's position, the bar moves and AllScreen::ChannelChange
  // runs for that bar before this returns. Otherwise nothing happens.
  virtual void setPosition(Side s, Channel c, int value) = 0;
  virtual std::string text(Box b) const = 0;
  virtual void setText(Box b, const std::string& text) = 0;
  // Puts the keyboard focus back into a box that is being left.
  virtual void focusBack(Box b) = 0;
  // Redraws the preview from the state, at once.
  virtual void drawPreview() = 0;
};

class AllScreen {
 public:
  AllScreen(AllState& state, AllControls& controls, Beeper& beeper) : s_(state), controls_(controls), beeper_(beeper) {}

  const AllState& state() const { return s_; }

  // A scroll bar's position changed (by the user or by the program).
  void ChannelChange(Side side, Channel channel);

  // The loss-of-focus operations. Each returns false when the entry was
  // rejected: then it has beeped, asked for the focus back and changed nothing.
  bool DecimalEntry(Side side, Channel channel);
  bool HexEntry(Side side, Channel channel);
  bool WholeCodeEntry(Side side);
  bool BoxExit(Box box);

  // Sets a side from six hexadecimal digits.
  void ApplyCode(Side side, const std::string& code);

  // Brings the twenty channel controls into line with the state; run when the
  // window system asks the window to paint itself.
  void FormPaintRefresh();

  void ShowPreview() { controls_.drawPreview(); }

  // A code taken for a side as a sampling click takes it: written into the
  // side's code box, read back and applied. The contrast strip's fixes come here.
  void TakeCode(Side side, const std::string& code);
  // A mouse press on the window's own surface.
  void FormMouseDown(MouseButton button, int x, int y);
  // The code of the swatch under (ClickX, ClickY), or an empty text.
  std::string SampleCodeAt() const;

  // Snaps SnapCode to the nearest browser colour, channel by channel.
  void NearestBrowserCode();
  // The two "Browser" buttons.
  void bu2ForeNavigatorClick() { NavigatorClick(Side::Fore); }
  void bu2BackNavgatorClick() { NavigatorClick(Side::Back); }
  void NavigatorClick(Side side);

 private:
  bool Reject(Box box);

  AllState& s_;
  AllControls& controls_;
  Beeper& beeper_;
};

}  // namespace tintora::all
