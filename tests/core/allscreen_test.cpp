// SPDX-License-Identifier: MIT
#include "core/all/allscreen.h"
#include "doubles/doubles.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tintora::all {
namespace {

// Controls that behave like the real ones: a scroll bar clamps, and when its
// position changes it runs the channel change operation before returning.
class FakeControls final : public AllControls {
 public:
  // Must be set before a bar first moves, because setPosition calls through it without a null
  // check.
  AllScreen* screen = nullptr;
  std::array<int, 6> bars{};
  std::array<std::string, kBoxCount> texts{};
  std::vector<Box> focusBacks;
  int previews = 0;
  std::map<Box, int> writes;
  int barMoves = 0;

  int position(Side s, Channel c) const override { return bars[Index(s, c)]; }
  void setPosition(Side s, Channel c, int value) override {
    value = std::clamp(value, 0, 255);
    // An unchanged position sets nothing off. This also ends the recursion if the channel change
    // sets the same position again.
    if (bars[Index(s, c)] == value) return;
    // Stored before ChannelChange runs, since that call is given no value and has to find the new
    // one through position().
    bars[Index(s, c)] = value;
    ++barMoves;
    screen->ChannelChange(s, c);
  }
  std::string text(Box b) const override { return texts[static_cast<std::size_t>(b)]; }
  void setText(Box b, const std::string& t) override {
    texts[static_cast<std::size_t>(b)] = t;
    ++writes[b];
  }
  void focusBack(Box b) override { focusBacks.push_back(b); }
  void drawPreview() override { ++previews; }

  // Gives direct access to a box's text, so a test can type into it without the write being
  // counted as one made by the screen.
  std::string& at(Box b) { return texts[static_cast<std::size_t>(b)]; }
  // Three slots per side: side 1 with channel 2 gives 1 * 3 + 2 = 5, the last of the six bars.
  static std::size_t Index(Side s, Channel c) { return static_cast<std::size_t>(s) * 3 + static_cast<std::size_t>(c); }
};

class AllScreenTest : public ::testing::Test {
 protected:
  AllScreenTest() : screen(state, controls, beeper) {
    controls.screen = &screen;
    // The bars start at 0 and the foreground at 255, so this moves three bars and runs
    // ChannelChange. It needs controls.screen to be set already, and Reset then clears what it
    // counted.
    screen.FormPaintRefresh();  // the first showing
    Reset();
  }
  // Clears the recorded effects only. State, bar positions and box texts stay, so a test can go on
  // from where it was.
  void Reset() {
    controls.previews = 0;
    controls.writes.clear();
    controls.focusBacks.clear();
    controls.barMoves = 0;
    beeper.count = 0;
  }

  // Checks that variables, scroll bars, boxes and codes agree for a side.
  void ExpectAgreement(Side s) {
    std::string code;
    for (Channel c : kChannels) {
      const int v = state.channel(s, c);
      EXPECT_EQ(controls.position(s, c), v);
      EXPECT_EQ(controls.text(DecimalBox(s, c)), std::to_string(v));
      // Room for two digits and the terminating null, enough for 0 to 255: 7 gives "07" and 255
      // gives "FF".
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", v);
      EXPECT_EQ(controls.text(HexBox(s, c)), hex);
      code += hex;
    }
    // The digits were joined in the order of kChannels, so this also checks that the code runs
    // red, green, blue.
    EXPECT_EQ(state.code(s), code);
    EXPECT_EQ(controls.text(CodeBox(s)), code);
  }

  // Types into a box and leaves it.
  bool Enter(Box b, const std::string& text) {
    controls.at(b) = text;
    return screen.BoxExit(b);
  }

  // The order of these members matters: they are built from top to bottom, so the three objects
  // passed to screen exist before it and outlive it.
  AllState state;
  FakeControls controls;
  CountingBeeper beeper;
  AllScreen screen;
};

TEST_F(AllScreenTest, FirstShowingWritesTheStartState) {
  EXPECT_EQ(controls.text(Box::ForeRedDecimal), "255");
  EXPECT_EQ(controls.text(Box::ForeRedHex), "FF");
  EXPECT_EQ(controls.text(Box::ForeHexValue), "FFFFFF");
  EXPECT_EQ(controls.text(Box::BackBlueDecimal), "0");
  EXPECT_EQ(controls.text(Box::BackBlueHex), "00");
  EXPECT_EQ(controls.text(Box::BackHexValue), "000000");
  EXPECT_EQ(controls.position(Side::Fore, Channel::Green), 255);
  ExpectAgreement(Side::Fore);
  ExpectAgreement(Side::Back);

  // A later refresh sets nothing off: the bars already agree.
  screen.FormPaintRefresh();
  EXPECT_EQ(controls.barMoves, 0);
  EXPECT_EQ(controls.previews, 0);
}

TEST_F(AllScreenTest, ScrollBarMoveRewritesItsChannel) {
  // The fake runs ChannelChange from inside this call, so it stands for a user dragging the bar
  // from 255 to 0.
  controls.setPosition(Side::Fore, Channel::Green, 0);
  EXPECT_EQ(state.ForeGreen, 0);
  EXPECT_EQ(state.ForeCode, "FF00FF");
  EXPECT_EQ(controls.text(Box::ForeHexValue), "FF00FF");
  EXPECT_EQ(controls.text(Box::ForeGreenDecimal), "0");
  EXPECT_EQ(controls.text(Box::ForeGreenHex), "00");
  EXPECT_EQ(controls.previews, 1);
  ExpectAgreement(Side::Fore);
  ExpectAgreement(Side::Back);
  EXPECT_EQ(state.BackCode, "000000");
}

struct EntryCase {
  Box box;
  const char* typed;
  // The expected result of BoxExit; false also means one beep, a request for the focus and no
  // change.
  bool accepted;
  const char* foreCode;  // the foreground code afterwards
  const char* boxAfter;  // the typed box's text afterwards
};

TEST_F(AllScreenTest, TypedEntriesAreValidatedWhenTheBoxIsLeft) {
  const EntryCase cases[] = {
      {Box::ForeRedDecimal, " 7", true, "07FFFF", "7"},
      {Box::ForeRedDecimal, "+7", true, "07FFFF", "7"},
      {Box::ForeRedDecimal, "-0", true, "00FFFF", "0"},
      {Box::ForeRedDecimal, "$FF", true, "FFFFFF", "$FF"},  // the value it had: kept as typed
      {Box::ForeRedDecimal, "007", true, "07FFFF", "7"},
      {Box::ForeRedDecimal, "255", true, "FFFFFF", "255"},
      {Box::ForeRedDecimal, "-1", false, "FFFFFF", "-1"},
      {Box::ForeRedDecimal, "256", false, "FFFFFF", "256"},
      {Box::ForeRedDecimal, "300", false, "FFFFFF", "300"},
      {Box::ForeRedDecimal, "7 ", false, "FFFFFF", "7 "},
      {Box::ForeRedDecimal, "", false, "FFFFFF", ""},
      {Box::ForeRedDecimal, "-", false, "FFFFFF", "-"},
      {Box::ForeRedDecimal, "x", false, "FFFFFF", "x"},
      {Box::ForeRedDecimal, "99999999999999999999", false, "FFFFFF", "99999999999999999999"},
      {Box::ForeGreenHex, "F", true, "FF0FFF", "0F"},
      {Box::ForeGreenHex, "80", true, "FF80FF", "80"},
      {Box::ForeGreenHex, "ff", true, "FFFFFF", "ff"},  // the value it had: kept as typed
      {Box::ForeGreenHex, "", false, "FFFFFF", ""},
      {Box::ForeGreenHex, " F", false, "FFFFFF", " F"},
      {Box::ForeGreenHex, "G", false, "FFFFFF", "G"},
      {Box::ForeGreenHex, "-1", false, "FFFFFF", "-1"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    AllState fresh;
    // Assigned in place, because screen works on this very object. Without the restart the "$FF"
    // case would find red at 0, left by "-0", and its box would be rewritten instead of kept as
    // typed.
    state = fresh;
    screen.FormPaintRefresh();
    // Comes after the refresh, which may itself move bars and write boxes while it undoes the
    // previous case.
    Reset();
    const AllState before = state;

    EXPECT_EQ(Enter(c.box, c.typed), c.accepted);
    EXPECT_EQ(state.ForeCode, c.foreCode);
    EXPECT_EQ(controls.text(c.box), c.boxAfter);
    if (c.accepted) {
      EXPECT_EQ(beeper.count, 0);
      EXPECT_TRUE(controls.focusBacks.empty());
      // The number depends on the value: "255" matches the one held and draws once, while "7"
      // moves the bar and draws twice.
      EXPECT_GE(controls.previews, 1);
    } else {
      EXPECT_EQ(beeper.count, 1);
      ASSERT_EQ(controls.focusBacks.size(), 1u);
      EXPECT_EQ(controls.focusBacks[0], c.box);
      EXPECT_EQ(controls.previews, 0);
      // A refused text stays in its box for the user to correct, so not even the typed box may be
      // written.
      EXPECT_EQ(controls.writes.size(), 0u);
      EXPECT_EQ(state.ForeRed, before.ForeRed);
      EXPECT_EQ(state.ForeGreen, before.ForeGreen);
    }
    // The background is untouched.
    ExpectAgreement(Side::Back);
    EXPECT_EQ(state.BackCode, "000000");
  }
}

TEST_F(AllScreenTest, DecimalEntryFollowsItsStepsWhenTheChannelChanges) {
  EXPECT_TRUE(Enter(Box::BackBlueDecimal, "128"));
  EXPECT_EQ(state.BackCode, "000080");
  EXPECT_EQ(controls.text(Box::BackBlueHex), "80");
  // The typed 128 reaches the bar as well, which moves from 0 and runs the channel change inside
  // BoxExit.
  EXPECT_EQ(controls.position(Side::Back, Channel::Blue), 128);
  ExpectAgreement(Side::Back);
  // The channel change writes the typed box once; the rest of the entry writes
  // the other box, the code box and the preview a second time.
  EXPECT_EQ(controls.writes[Box::BackBlueDecimal], 1);
  EXPECT_EQ(controls.writes[Box::BackBlueHex], 2);
  EXPECT_EQ(controls.writes[Box::BackHexValue], 2);
  EXPECT_EQ(controls.previews, 2);
}

TEST_F(AllScreenTest, EntryOfTheCurrentValueWritesOnceAndKeepsTheText) {
  EXPECT_TRUE(Enter(Box::ForeBlueHex, "FF"));
  EXPECT_EQ(controls.barMoves, 0);
  // count() looks without inserting, whereas writes[...] would add an entry of 0 for a box that
  // was never written.
  EXPECT_EQ(controls.writes.count(Box::ForeBlueHex), 0u);
  EXPECT_EQ(controls.writes[Box::ForeBlueDecimal], 1);
  EXPECT_EQ(controls.writes[Box::ForeHexValue], 1);
  EXPECT_EQ(controls.previews, 1);
}

TEST_F(AllScreenTest, EnterRings) {
  const std::pair<Box, Box> ring[] = {
      {Box::ForeRedDecimal, Box::ForeGreenDecimal},  {Box::ForeGreenDecimal, Box::ForeBlueDecimal},
      {Box::ForeBlueDecimal, Box::BackRedDecimal},   {Box::BackRedDecimal, Box::BackGreenDecimal},
      {Box::BackGreenDecimal, Box::BackBlueDecimal}, {Box::BackBlueDecimal, Box::ForeRedDecimal},
      {Box::ForeRedHex, Box::ForeGreenHex},          {Box::ForeGreenHex, Box::ForeBlueHex},
      {Box::ForeBlueHex, Box::BackRedHex},           {Box::BackRedHex, Box::BackGreenHex},
      {Box::BackGreenHex, Box::BackBlueHex},         {Box::BackBlueHex, Box::ForeRedHex},
      {Box::ForeHexValue, Box::BackHexValue},        {Box::BackHexValue, Box::ForeHexValue},
  };
  // There are three closed rings: six decimal boxes, six hexadecimal boxes and the two code boxes.
  // Enter goes from the foreground to the background and back, without leaving the kind of box it
  // started in.
  for (auto [from, to] : ring) EXPECT_EQ(EnterTarget(from), to) << int(from);
}

TEST_F(AllScreenTest, WholeCodeEntry) {
  // Read in pairs: 00 is 0, FF is 255 and 80 is 128. Green already had 255, so just red and blue
  // move.
  EXPECT_TRUE(Enter(Box::ForeHexValue, "00FF80"));
  EXPECT_EQ(state.ForeRed, 0);
  EXPECT_EQ(state.ForeGreen, 255);
  EXPECT_EQ(state.ForeBlue, 128);
  EXPECT_EQ(controls.text(Box::ForeRedHex), "00");
  EXPECT_EQ(controls.text(Box::ForeBlueDecimal), "128");
  ExpectAgreement(Side::Fore);

  // Five digits get one 0 in front.
  EXPECT_TRUE(Enter(Box::BackHexValue, "12345"));
  // The added 0 shifts the pairs to 01, 23 and 45, which are 1, 35 and 69.
  EXPECT_EQ(state.BackCode, "012345");
  EXPECT_EQ(state.BackRed, 1);
  EXPECT_EQ(state.BackGreen, 35);
  EXPECT_EQ(state.BackBlue, 69);
  ExpectAgreement(Side::Back);

  // The same code again in five digits: nothing moves, the box keeps its five.
  Reset();
  EXPECT_TRUE(Enter(Box::BackHexValue, "12345"));
  EXPECT_EQ(controls.barMoves, 0);
  // The code box is rewritten by a channel change, and with no bar moving there is none, so the
  // typed form survives.
  EXPECT_EQ(controls.text(Box::BackHexValue), "12345");
  EXPECT_EQ(state.BackCode, "012345");
  EXPECT_EQ(controls.previews, 1);

  // Failures beep, ask for the focus back and change nothing.
  for (const char* bad : {"", "1234", "12G456", "1234G", " 12345", "+12345", "1234567"}) {
    SCOPED_TRACE(bad);
    Reset();
    EXPECT_FALSE(Enter(Box::ForeHexValue, bad));
    EXPECT_EQ(beeper.count, 1);
    EXPECT_EQ(controls.focusBacks, std::vector<Box>{Box::ForeHexValue});
    // The code entered at the start of the test is still there. A bad text is refused as a whole:
    // "12G456" does not even apply its leading 12.
    EXPECT_EQ(state.ForeCode, "00FF80");
    EXPECT_EQ(controls.text(Box::ForeHexValue), bad);
    EXPECT_TRUE(controls.writes.empty());
  }
}

TEST_F(AllScreenTest, ApplyCodeMovesOnlyTheBarsWhoseValueChanges) {
  screen.ApplyCode(Side::Fore, "FF1020");
  // Red is 255 before and after, so only green, to 16, and blue, to 32, move their bars.
  EXPECT_EQ(controls.barMoves, 2);
  EXPECT_EQ(controls.position(Side::Fore, Channel::Red), 255);
  EXPECT_EQ(state.ForeCode, "FF1020");
  ExpectAgreement(Side::Fore);
  EXPECT_EQ(state.BackCode, "000000");
}

struct SampleCase {
  MouseButton button;
  // Click position in the same coordinates as the swatch rectangles; both codes below are those
  // expected after the click.
  int x, y;
  const char* foreCode;
  const char* backCode;
};

// The cases test the edges of the hit area: 380,22 is the last pixel of the first swatch, while
// 381 and 23 are just outside. In column 5, y = 207 is row (207 - 12) / 13 = 15, white, and y =
// 220 is row 16, 00FFFF. The middle button sets the background as the right one does.
TEST_F(AllScreenTest, SamplingClicksTakeTheSwatchColour) {
  const SampleCase cases[] = {
      {MouseButton::Left, 360, 12, "000000", "000000"},   {MouseButton::Left, 380, 22, "000000", "000000"},
      {MouseButton::Left, 381, 12, "FFFFFF", "000000"},   {MouseButton::Left, 360, 23, "FFFFFF", "000000"},
      {MouseButton::Right, 560, 207, "FFFFFF", "FFFFFF"}, {MouseButton::Right, 560, 220, "FFFFFF", "00FFFF"},
      {MouseButton::Left, 360, 415, "FF0000", "000000"},  {MouseButton::Middle, 560, 220, "FFFFFF", "00FFFF"},
      {MouseButton::Left, 581, 12, "FFFFFF", "000000"},   {MouseButton::Left, 360, 426, "FFFFFF", "000000"},
      {MouseButton::Left, 359, 12, "FFFFFF", "000000"},   {MouseButton::Left, 360, 11, "FFFFFF", "000000"},
      {MouseButton::Left, 100, 300, "FFFFFF", "000000"},  {MouseButton::Other, 360, 12, "FFFFFF", "000000"},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    AllState fresh;
    state = fresh;
    screen.FormPaintRefresh();
    Reset();
    screen.FormMouseDown(c.button, c.x, c.y);
    // The position is recorded for every click, including misses and the Other button, which leave
    // both colours alone.
    EXPECT_EQ(state.ClickX, c.x);
    EXPECT_EQ(state.ClickY, c.y);
    EXPECT_EQ(state.ForeCode, c.foreCode);
    EXPECT_EQ(state.BackCode, c.backCode);
    ExpectAgreement(Side::Fore);
    ExpectAgreement(Side::Back);
    EXPECT_EQ(beeper.count, 0);
  }
}

TEST_F(AllScreenTest, SamplingReplacesAHalfTypedCode) {
  // Typed without BoxExit, so the state still holds FFFFFF while the box shows "12".
  controls.at(Box::ForeHexValue) = "12";
  screen.FormMouseDown(MouseButton::Left, 560, 207);  // white, the colour it has
  EXPECT_EQ(controls.text(Box::ForeHexValue), "FFFFFF");
  // With no bar moving, no channel change rewrites the code box, so the sampling has to write it
  // itself.
  EXPECT_EQ(controls.barMoves, 0);
  EXPECT_EQ(controls.previews, 1);
}

TEST_F(AllScreenTest, NearestBrowserColourSnapsEachChannel) {
  // Both ends of each range that snaps to one multiple of 51. The middle between 0 and 51 is 25.5,
  // so 25 goes down and 26 goes up; no whole number lies exactly halfway.
  const std::pair<int, int> edges[] = {{0, 0},     {25, 0},    {26, 51},   {76, 51},   {77, 102},  {127, 102},
                                       {128, 153}, {178, 153}, {179, 204}, {229, 204}, {230, 255}, {255, 255}};
  for (auto [value, snapped] : edges) {
    state.SnapCode = "000000";
    char code[7];
    std::snprintf(code, sizeof code, "%02X%02X%02X", value, value, value);
    state.SnapCode = code;
    // Takes its input from SnapCode and leaves the three results in SnapChannels; no bar or box is
    // needed for it.
    screen.NearestBrowserCode();
    for (auto ch : state.SnapChannels) EXPECT_EQ(ch, snapped) << value;
  }

  Enter(Box::ForeHexValue, "FF8000");
  Reset();
  screen.bu2ForeNavigatorClick();
  // 80 is 128, nearer to 153 than to 102, and 153 is 99 in hexadecimal. FF and 00 are multiples of
  // 51 already and stay.
  EXPECT_EQ(state.ForeCode, "FF9900");
  EXPECT_EQ(controls.text(Box::ForeHexValue), "FF9900");
  ExpectAgreement(Side::Fore);
  EXPECT_EQ(state.BackCode, "000000");

  // A second click changes nothing.
  Reset();
  screen.bu2ForeNavigatorClick();
  // Snapping is stable: 255, 153 and 0 are their own nearest steps, so no bar gets a new value.
  EXPECT_EQ(controls.barMoves, 0);
  EXPECT_EQ(state.ForeCode, "FF9900");

  // Grey 128 moves every bar of the background only.
  Enter(Box::BackHexValue, "808080");
  Reset();
  screen.bu2BackNavgatorClick();
  EXPECT_EQ(controls.barMoves, 3);
  EXPECT_EQ(state.BackCode, "999999");
  ExpectAgreement(Side::Back);
  EXPECT_EQ(state.ForeCode, "FF9900");
}

TEST_F(AllScreenTest, StartingColoursAreBrowserColoursAlready) {
  screen.bu2ForeNavigatorClick();
  screen.bu2BackNavgatorClick();
  EXPECT_EQ(controls.barMoves, 0);
  // The fixture cleared the writes of the first showing, so these counts cover the two clicks
  // alone. With 255 and 0 already on a step, neither code box is written again.
  EXPECT_EQ(controls.writes.count(Box::ForeHexValue), 0u);
  EXPECT_EQ(controls.writes.count(Box::BackHexValue), 0u);
  ExpectAgreement(Side::Fore);
  ExpectAgreement(Side::Back);
}

}  // namespace
}  // namespace tintora::all
