// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/names/colournames.h"
#include "core/names/namesscreen.h"

namespace tintora::names {
namespace {

// Checks the tables of colour names, the order of their patches, and the screen that keeps list,
// patches, text boxes and preview on one colour. CodeAt and NameAt go from a patch position
// through PatchOrder to the tables. The state tests then cover hits and frames alone, and the
// screen tests replay key releases, clicks and focus changes against Controls, whose log shows the
// order of drawing. The last test turns the path round, from a colour to a point and back through
// HitPatch.
std::string CodeAt(int position) {
  return ColourNameCodes[static_cast<std::size_t>(PatchOrder[static_cast<std::size_t>(position - 1)] - 1)];
}
// Positions and the numbers in PatchOrder both count from 1, hence the two subtractions: position
// 97 holds number 1, which is index 0, aliceblue.
std::string NameAt(int position) {
  return ColourNames[static_cast<std::size_t>(PatchOrder[static_cast<std::size_t>(position - 1)] - 1)];
}

TEST(ColourNameTables, NamesAndCodes) {
  EXPECT_STREQ(ColourNames[0], "aliceblue");
  EXPECT_STREQ(ColourNameCodes[0], "F0F8FF");
  EXPECT_STREQ(ColourNames[139], "yellowgreen");
  EXPECT_STREQ(ColourNameCodes[139], "9ACD32");
  std::set<std::string> codes;
  for (int i = 0; i < kNameCount; ++i) {
    const std::string name = ColourNames[static_cast<std::size_t>(i)];
    const std::string code = ColourNameCodes[static_cast<std::size_t>(i)];
    EXPECT_GE(name.size(), 3u);
    EXPECT_LE(name.size(), 20u);
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    if (i > 0) {
      // Wrapped in std::string so that the texts are compared, not their addresses. The strict
      // order also rules out a repeated name.
      EXPECT_LT(std::string(ColourNames[static_cast<std::size_t>(i - 1)]), name);
    }
    EXPECT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << code;
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 138u);  // aqua and cyan, fuchsia and magenta share codes
}

// Sorted, the order must read 1 to 140, so each name has exactly one patch.
TEST(ColourNameTables, PatchOrderRunsFromBlackToWhite) {
  std::vector<int> sorted(PatchOrder.begin(), PatchOrder.end());
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < kNameCount; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);

  EXPECT_EQ(NameAt(1), "black");
  EXPECT_EQ(NameAt(140), "white");
  EXPECT_EQ(NameAt(97), "aliceblue");
  EXPECT_EQ(NameAt(15), "aqua");
  EXPECT_EQ(NameAt(16), "cyan");
  EXPECT_EQ(NameAt(111), "magenta");
  EXPECT_EQ(NameAt(112), "fuchsia");
  // Rows of the grid, spot-checked.
  const std::vector<std::string> row5 = {"lawngreen", "chartreuse", "aquamarine", "maroon",       "purple",
                                         "olive",     "gray",       "skyblue",    "lightskyblue", "blueviolet"};
  const std::vector<std::string> row13 = {"lightpink", "pink",   "gold",      "peachpuff",      "navajowhite",
                                          "moccasin",  "bisque", "mistyrose", "blanchedalmond", "papayawhip"};
  // Ten patches to a row: row 5 starts at position 4 * 10 + 1 = 41, row 13 at 12 * 10 + 1 = 121.
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(NameAt(41 + c), row5[static_cast<std::size_t>(c)]);
    EXPECT_EQ(NameAt(121 + c), row13[static_cast<std::size_t>(c)]);
  }
  // Ascending codes, but for plum before goldenrod and red before lightcoral.
  for (int p = 1; p < kNameCount; ++p) {
    if (p == 83 || p == 94) {
      EXPECT_GT(CodeAt(p), CodeAt(p + 1));
      continue;
    }
    // Codes of six upper-case hex digits sort as text just as they do as numbers. Equal neighbours
    // are allowed, since aqua at 15 and cyan at 16 share a code.
    EXPECT_LE(CodeAt(p), CodeAt(p + 1)) << p;
  }
}

TEST(NamesState, StartsAtAliceblue) {
  NamesState s;
  EXPECT_EQ(s.NamesCode, "F0F8FF");
  EXPECT_EQ(s.colour(), (Rgb{240, 248, 255}));
  EXPECT_EQ(s.NamesPatch, 97);
  EXPECT_EQ(s.NamesIndex, 0);
  // FindPatch takes the name's number counted from 1, so 80 is magenta at index 79. A number
  // outside the table, such as 0 or 141, ends at patch 1.
  FindPatch(s, 80);
  EXPECT_EQ(s.NamesPatch, 111);
  FindPatch(s, 0);
  EXPECT_EQ(s.NamesPatch, 1);
  FindPatch(s, 141);
  EXPECT_EQ(s.NamesPatch, 1);

  // Patch 97 is in the tenth row, seventh column, with its corner at 495, 276. The frame lies two
  // pixels outside the 20-pixel patch, and its fifth point returns to the first one's x.
  const Frame frame = FrameAround(97);
  EXPECT_EQ(frame.points[0].x, 493);
  EXPECT_EQ(frame.points[0].y, 274);
  EXPECT_EQ(frame.points[2].x, 517);
  EXPECT_EQ(frame.points[2].y, 298);
  EXPECT_EQ(frame.points[4].x, 493);
  // The row comes first here, then the column, both from 0.
  EXPECT_EQ(PatchRect(13, 9), (Rect{585, 392, 605, 412}));
}

// A patch is drawn 20 pixels wide but takes clicks over 21: x from 315 to 335 hits the first one,
// 336 misses. A miss leaves both the index and the code alone, so 50 and "123456" surviving marks
// one.
TEST(HitPatch, TwentyOneByTwentyOneHitAreas) {
  struct Case {
    int x, y, index;  // index after the release, from a start at 50
  };
  const Case cases[] = {
      {315, 15, 7},   {335, 35, 7},   {336, 15, 50},   {315, 36, 50},  {345, 15, 95},
      {314, 20, 50},  {320, 14, 50},  {600, 400, 136}, {615, 400, 50}, {700, 20, 50},
      {400, 421, 50}, {400, 900, 50}, {475, 50, 20},   {445, 50, 2},   {-3, -3, 50},
  };
  for (const Case& c : cases) {
    NamesState s;
    s.NamesClickX = c.x;
    s.NamesClickY = c.y;
    int index = 50;
    s.NamesCode = "123456";
    HitPatch(s, index);
    EXPECT_EQ(index, c.index) << c.x << "," << c.y;
    EXPECT_EQ(s.NamesCode, c.index == 50 ? "123456" : ColourNameCodes[static_cast<std::size_t>(c.index)]);
  }
}

// Controls that record the order of what the logic draws.
class Controls final : public NamesControls {
 public:
  explicit Controls(const NamesState& s) : s_(s) {}
  int selection() const override { return selected; }
  void setSelection(int index) override {
    selected = index;
    log.push_back("select " + std::to_string(index));
  }
  std::string entry(int index) const override { return ColourNames[static_cast<std::size_t>(index)]; }
  void setHexText(const std::string& t) override { hex = t; }
  void setNameText(const std::string& t) override { name = t; }
  void drawPreview() override { log.push_back("preview " + s_.NamesCode); }
  void drawFrame(bool shown) override { log.push_back((shown ? "frame " : "erase ") + std::to_string(s_.NamesPatch)); }

  // A reference, so each log entry shows the code and patch at the moment of the draw. The state
  // must outlive this object.
  const NamesState& s_;
  // -1 stands for no selection, the list's condition before it is first entered.
  int selected = -1;
  std::string hex, name;
  std::vector<std::string> log;
};

TEST(NamesScreen, EveryChoiceNamesOneColourEverywhere) {
  NamesState s;
  Controls c(s);
  NamesScreen screen(s, c);

  // A release on the list before it ever had a selection chooses nothing.
  screen.li3namesKeyUp();
  EXPECT_TRUE(c.log.empty());

  screen.li3namesEnter();
  EXPECT_EQ(c.selected, 0);
  EXPECT_EQ(c.hex, "F0F8FF");
  EXPECT_EQ(c.name, "aliceblue");

  c.log.clear();
  c.selected = 79;  // magenta
  screen.li3namesKeyUp();
  // The old frame is erased while NamesPatch still names its patch; erasing after the move would
  // miss it. There is no select entry because the list already holds the choice.
  EXPECT_EQ(c.log, (std::vector<std::string>{"erase 97", "preview FF00FF", "frame 111"}));
  EXPECT_EQ(c.hex, "FF00FF");
  EXPECT_EQ(c.name, "magenta");
  EXPECT_EQ(s.NamesIndex, 79);

  // A miss redraws in place and keeps the name.
  c.log.clear();
  // x 610 lies just past the last column's click area, which ends at 605.
  screen.FormMouseUp(610, 200);
  EXPECT_EQ(c.log, (std::vector<std::string>{"erase 111", "preview FF00FF", "frame 111"}));
  EXPECT_EQ(c.name, "magenta");
  EXPECT_EQ(c.selected, 79);

  // A hit on cyan's patch selects cyan in the list.
  c.log.clear();
  screen.FormMouseUp(475, 50);
  EXPECT_EQ(c.log, (std::vector<std::string>{"erase 111", "select 20", "preview 00FFFF", "frame 16"}));
  EXPECT_EQ(c.name, "cyan");
  EXPECT_EQ(s.NamesIndex, 20);
  EXPECT_EQ(s.colour(), (Rgb{0, 255, 255}));

  // The list taking the focus makes aliceblue current everywhere, frame included.
  c.log.clear();
  screen.li3namesEnter();
  EXPECT_EQ(c.log, (std::vector<std::string>{"erase 16", "select 0", "preview F0F8FF", "frame 97"}));
  EXPECT_EQ(s.NamesIndex, 0);
}

// Every name's colour leads to a point that a click takes as that colour:
// checked with the click test itself, over all 140 names; published values
// for two, and a colour that is no name.
TEST(PatchPointOf, ClickTakesTheColour) {
  for (int i = 0; i < kNameCount; ++i) {
    const Rgb colour = *Rgb::FromCode(ColourNameCodes[static_cast<std::size_t>(i)]);
    const auto at = PatchPointOf(colour);
    ASSERT_TRUE(at.has_value()) << ColourNames[static_cast<std::size_t>(i)];
    NamesState s;
    s.NamesClickX = at->x;
    s.NamesClickY = at->y;
    // Starts at -1, which no hit can give, so the check below proves that the point landed on a
    // patch.
    int index = -1;
    HitPatch(s, index);
    ASSERT_GE(index, 0);
    // Colours are compared, not indices: aqua and cyan share one colour, so the point may belong
    // to the other name.
    EXPECT_EQ(Rgb::FromPairs(s.NamesCode), colour) << ColourNames[static_cast<std::size_t>(i)];
  }
  NamesState s;
  const auto tomato = PatchPointOf(Rgb{255, 99, 71});
  ASSERT_TRUE(tomato.has_value());
  s.NamesClickX = tomato->x;
  s.NamesClickY = tomato->y;
  int index = -1;
  HitPatch(s, index);
  EXPECT_STREQ(ColourNames[static_cast<std::size_t>(index)], "tomato");
  EXPECT_FALSE(PatchPointOf(Rgb{0x33, 0x66, 0x99}).has_value());
  EXPECT_FALSE(PatchPointOf(Rgb{1, 0, 0}).has_value());
}

}  // namespace
}  // namespace tintora::names
