// SPDX-License-Identifier: MIT
#include "core/all/allscreen.h"

#include "colour/colourtext.h"
#include "core/all/allpaint.h"

namespace tintora::all {

// The handlers below keep the state's channel values and codes in step with the controls: a typed
// entry is checked first, then its value is stored, the controls that show it in another form are
// rewritten, and ShowPreview() comes last. A refused entry goes through Reject() and leaves the
// state as it was. channel() returns a reference to the field itself, so assigning to it changes
// the state.
int& AllState::channel(Side s, Channel c) {
  if (s == Side::Fore) return c == Channel::Red ? ForeRed : c == Channel::Green ? ForeGreen : ForeBlue;
  return c == Channel::Red ? BackRed : c == Channel::Green ? BackGreen : BackBlue;
}

// The cast lets both overloads share one selection; nothing is written through it, as the value is
// returned by copy.
int AllState::channel(Side s, Channel c) const { return const_cast<AllState*>(this)->channel(s, c); }

// Goes from red to green to blue and then to red on the other side, staying among decimal or
// hexadecimal boxes; the two code boxes lead to each other.
Box EnterTarget(Box from) {
  const Side side = SideOf(from);
  const Side other = side == Side::Fore ? Side::Back : Side::Fore;
  switch (KindOf(from)) {
    case BoxKind::Code:
      return CodeBox(other);
    case BoxKind::Decimal:
    case BoxKind::Hex: {
      const Channel c = ChannelOf(from);
      Side nextSide = side;
      Channel next = Channel(int(c) + 1);
      // The number after blue is no channel, so both the side and the channel are replaced before
      // use.
      if (c == Channel::Blue) {
        nextSide = other;
        next = Channel::Red;
      }
      return KindOf(from) == BoxKind::Decimal ? DecimalBox(nextSide, next) : HexBox(nextSide, next);
    }
  }
  return from;
}

// The channel's number times two is its place in the code: green is at 2, so "FF8000" with "40"
// gives "FF4000". The code must be full length, since replace() throws when the place lies past
// its end.
std::string SpliceChannel(const std::string& code, Channel channel, const std::string& pair) {
  std::string result = code;
  result.replace(static_cast<std::size_t>(channel) * 2, 2, pair);
  return result;
}

void AllScreen::ChannelChange(Side side, Channel channel) {
  int& v = s_.channel(side, channel);
  // v refers to the field in the state, so this line stores the new value there.
  v = controls_.position(side, channel);
  controls_.setText(DecimalBox(side, channel), DecimalText(v));
  controls_.setText(HexBox(side, channel), ChannelToHex(v));
  s_.code(side) = SpliceChannel(s_.code(side), channel, ChannelToHex(v));
  controls_.setText(CodeBox(side), s_.code(side));
  ShowPreview();
}

// Returns false so that a handler can refuse in one statement, before it has changed the state.
bool AllScreen::Reject(Box box) {
  beeper_.beep();
  controls_.focusBack(box);
  return false;
}

namespace {

bool ChannelValue(const ParseResult& r) { return r.ok() && r.value <= 255 && r.value >= 0; }

}  // namespace

// Applies the same tests as the entry handlers but touches neither state nor controls; a change to
// what is accepted must be made in both.
bool EntryAccepted(Box box, const std::string& text) {
  switch (KindOf(box)) {
    case BoxKind::Decimal:
      return ChannelValue(IntParse(text));
    case BoxKind::Hex:
      return ChannelValue(ParseHexPair(text));
    case BoxKind::Code:
      return CompleteWholeCode(text).has_value();
  }
  return true;
}

std::string RefusalReason(Box box) {
  switch (KindOf(box)) {
    case BoxKind::Decimal:
      return "Not taken: enter a whole number from 0 to 255";
    case BoxKind::Hex:
      return "Not taken: enter one or two hexadecimal digits, 0 to FF";
    case BoxKind::Code:
      return "Not taken: enter five or six hexadecimal digits";
  }
  return {};
}

bool AllScreen::DecimalEntry(Side side, Channel channel) {
  const ParseResult r = IntParse(controls_.text(DecimalBox(side, channel)));
  if (!ChannelValue(r)) return Reject(DecimalBox(side, channel));
  const int v = r.value;
  s_.channel(side, channel) = v;
  controls_.setPosition(side, channel, v);
  controls_.setText(HexBox(side, channel), ChannelToHex(v));
  s_.code(side) = SpliceChannel(s_.code(side), channel, ChannelToHex(v));
  controls_.setText(CodeBox(side), s_.code(side));
  ShowPreview();
  return true;
}

bool AllScreen::HexEntry(Side side, Channel channel) {
  const ParseResult r = ParseHexPair(controls_.text(HexBox(side, channel)));
  if (!ChannelValue(r)) return Reject(HexBox(side, channel));
  const int v = r.value;
  s_.channel(side, channel) = v;
  controls_.setPosition(side, channel, v);
  s_.code(side) = SpliceChannel(s_.code(side), channel, ChannelToHex(v));
  controls_.setText(CodeBox(side), s_.code(side));
  controls_.setText(DecimalBox(side, channel), DecimalText(v));
  ShowPreview();
  return true;
}

std::optional<std::string> CompleteWholeCode(std::string typed) {
  // One missing digit is made up with a leading zero: "ABCDE" becomes "0ABCDE". "ABCD" only
  // reaches five characters and is refused, as is an empty text.
  if (typed.size() < 6) typed.insert(typed.begin(), '0');
  // The box holds at most six characters; a longer text (which the box never
  // lets through) is refused like a short one rather than stored as a code.
  if (typed.size() != 6) return std::nullopt;
  if (!ParseHexPair(typed).ok()) return std::nullopt;
  return typed;
}

bool AllScreen::WholeCodeEntry(Side side) {
  const std::optional<std::string> code = CompleteWholeCode(controls_.text(CodeBox(side)));
  if (!code) return Reject(CodeBox(side));
  ApplyCode(side, *code);
  return true;
}

// True when the entry was taken, false after Reject() has sent the focus back to the box.
bool AllScreen::BoxExit(Box box) {
  switch (KindOf(box)) {
    case BoxKind::Decimal:
      return DecimalEntry(SideOf(box), ChannelOf(box));
    case BoxKind::Hex:
      return HexEntry(SideOf(box), ChannelOf(box));
    case BoxKind::Code:
      return WholeCodeEntry(SideOf(box));
  }
  return true;
}

// The caller must have checked the code, as the values from ParseHexPair are used here without
// asking ok(). All three pairs are cut out and put in capitals before the state changes; the code
// itself is stored in the letter case it came in.
void AllScreen::ApplyCode(Side side, const std::string& code) {
  std::array<std::string, 3> pairs;
  for (Channel c : kChannels) {
    std::string pair = code.substr(static_cast<std::size_t>(c) * 2, 2);
    for (char& ch : pair)
      if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
    pairs[static_cast<std::size_t>(c)] = pair;
  }
  s_.code(side) = code;
  for (Channel c : kChannels) {
    const std::string& pair = pairs[static_cast<std::size_t>(c)];
    const int v = ParseHexPair(pair).value;
    s_.channel(side, c) = v;
    controls_.setPosition(side, c, v);
    controls_.setText(HexBox(side, c), pair);
    controls_.setText(DecimalBox(side, c), DecimalText(v));
  }
  ShowPreview();
}

void AllScreen::FormPaintRefresh() {
  const auto pair = [](const std::string& code, Channel c) { return code.substr(static_cast<std::size_t>(c) * 2, 2); };
  for (Channel c : kChannels) controls_.setPosition(Side::Fore, c, s_.channel(Side::Fore, c));
  for (Channel c : kChannels) controls_.setText(HexBox(Side::Fore, c), pair(s_.ForeCode, c));
  controls_.setText(CodeBox(Side::Fore), s_.ForeCode);
  for (Channel c : kChannels) controls_.setText(DecimalBox(Side::Fore, c), DecimalText(s_.channel(Side::Fore, c)));
  for (Channel c : kChannels) controls_.setPosition(Side::Back, c, s_.channel(Side::Back, c));
  controls_.setText(CodeBox(Side::Back), s_.BackCode);
  for (Channel c : kChannels) controls_.setText(HexBox(Side::Back, c), pair(s_.BackCode, c));
  for (Channel c : kChannels) controls_.setText(DecimalBox(Side::Back, c), DecimalText(s_.channel(Side::Back, c)));
}

// The all:: is needed: inside the class this member hides the free function of the same name.
std::string AllScreen::SampleCodeAt() const { return all::SampleCodeAt(s_.ClickX, s_.ClickY); }

void AllScreen::FormMouseDown(MouseButton button, int x, int y) {
  // Stored first because SampleCodeAt() reads the point from the state; a click that misses the
  // swatches is kept there too.
  s_.ClickX = x;
  s_.ClickY = y;
  const std::string code = SampleCodeAt();
  if (code.empty()) return;
  Side side;
  if (button == MouseButton::Left)
    side = Side::Fore;
  else if (button == MouseButton::Right || button == MouseButton::Middle)
    side = Side::Back;
  else
    return;
  TakeCode(side, code);
}

void AllScreen::TakeCode(Side side, const std::string& code) {
  controls_.setText(CodeBox(side), code);
  // What the box holds after setText is what counts: if it altered the text, the altered form is
  // checked and applied.
  const std::string readBack = controls_.text(CodeBox(side));
  if (!ParseHexPair(readBack).ok()) return;
  ApplyCode(side, readBack);
}

void AllScreen::NearestBrowserCode() {
  const Rgb read = Rgb::FromPairs(s_.SnapCode);
  // Rounds to the nearest multiple of 51: 25 gives 0, 26 gives 51, 128 gives 153 and 255 stays
  // 255, so a channel from 0 to 255 still fits in 8 bits.
  const auto nearest = [](int v) { return (v + 25) / 51 * 51; };
  const Rgb snapped{nearest(read.red), nearest(read.green), nearest(read.blue)};
  s_.SnapChannels = {static_cast<std::uint8_t>(snapped.red), static_cast<std::uint8_t>(snapped.green),
                     static_cast<std::uint8_t>(snapped.blue)};
  s_.SnapCode = snapped.code();
}

void AllScreen::NavigatorClick(Side side) {
  // NearestBrowserCode works on SnapCode in place and leaves the numbers in SnapChannels, so
  // SnapCode must be filled before the call and both read after it.
  s_.SnapCode = s_.code(side);
  NearestBrowserCode();
  s_.code(side) = s_.SnapCode;
  for (Channel c : kChannels) s_.channel(side, c) = s_.SnapChannels[static_cast<std::size_t>(c)];
  for (Channel c : kChannels) {
    const int v = s_.channel(side, c);
    controls_.setPosition(side, c, v);
    controls_.setText(HexBox(side, c), ChannelToHex(v));
    controls_.setText(DecimalBox(side, c), DecimalText(v));
  }
  ShowPreview();
}

}  // namespace tintora::all
