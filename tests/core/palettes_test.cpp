// SPDX-License-Identifier: MIT
#include "core/palettes/palettes.h"

#include <gtest/gtest.h>

#include <set>

namespace tintora::palettes {
namespace {

// Checks the palette screen, from the table of browser-safe codes through the hit test to the
// foreground and background choices. Controls records the two text boxes and counts previews.
// FormCreate has to run before hits are tested, because HitPalette takes its codes from the state
// and they start out empty. A release then passes its point through HitPalette, and the button
// decides which side receives the code.
class Controls final : public NetscapeControls {
 public:
  void setForeText(const std::string& t) override { fore = t; }
  void setBackText(const std::string& t) override { back = t; }
  void drawPreview() override { ++previews; }
  std::string fore, back;
  int previews = 0;
};

// The index is 36 * red + 6 * green + blue, each a step from 0 to 5 through 00, 33, 66, 99, CC,
// FF. So 86 = 72 + 12 + 2 gives 666666, and 18 gives 009900.
TEST(BrowserSafeCodes, BlueFastestRedSlowest) {
  NetscapeState s;
  EXPECT_EQ(s.BrowserSafeCodes[0], "");  // empty until the window is created
  FillBrowserSafeCodes(s.BrowserSafeCodes);
  const std::pair<int, const char*> entries[] = {{0, "000000"},   {1, "000033"},   {5, "0000FF"},   {6, "003300"},
                                                 {35, "00FFFF"},  {36, "330000"},  {43, "333333"},  {86, "666666"},
                                                 {129, "999999"}, {172, "CCCCCC"}, {215, "FFFFFF"}, {18, "009900"}};
  for (auto [index, code] : entries) EXPECT_EQ(s.BrowserSafeCodes[static_cast<std::size_t>(index)], code) << index;

  std::set<std::string> all(s.BrowserSafeCodes.begin(), s.BrowserSafeCodes.end());
  EXPECT_EQ(all.size(), 216u);
  for (const std::string& code : s.BrowserSafeCodes) {
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0369CF"), std::string::npos) << code;
  }
  // The system's extra colours must not repeat a browser-safe one.
  for (const char* code : SystemOnlyCodes) {
    EXPECT_EQ(std::string(code).size(), 6u);
    EXPECT_EQ(all.count(code), 0u) << code;
  }
  EXPECT_STREQ(SystemOnlyCodes[0], "000011");
  EXPECT_STREQ(SystemOnlyCodes[21], "220000");
  EXPECT_STREQ(SystemOnlyCodes[38], "DDDDDD");
  EXPECT_STREQ(SystemOnlyCodes[39], "EEEEEE");
}

// Squares are 20 pixels wide, 12 to a row on the left from x 300 and 2 to a row on the right from
// x 560. Point 420, 40 is column 6 of row 1, so index 18. Far edges are exclusive: 539 hits and
// 540 misses, giving an empty code.
TEST(HitPalette, OneRasterForBothPanels) {
  NetscapeState s;
  Controls controls;
  NetscapeScreen screen(s, controls);
  screen.FormCreate();
  struct Case {
    int x, y;
    const char* code;
  };
  const Case cases[] = {
      {300, 20, "000000"}, {539, 379, "FFFFFF"}, {319, 39, "000000"},  {320, 39, "000033"},  {319, 40, "006600"},
      {420, 40, "009900"}, {560, 20, "000011"},  {599, 419, "EEEEEE"}, {580, 220, "220000"}, {560, 220, "110000"},
      {540, 20, ""},       {559, 200, ""},       {600, 20, ""},        {300, 380, ""},       {539, 380, ""},
      {560, 420, ""},      {299, 20, ""},        {300, 19, ""},        {100, 150, ""},       {-5, -5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HitPalette(s, c.x, c.y), c.code) << c.x << "," << c.y;

  // Every pixel of a square hits it, outline included.
  for (int y = 20; y < 40; ++y)
    for (int x = 320; x < 340; ++x) ASSERT_EQ(HitPalette(s, x, y), "000033");
}

TEST(NetscapeScreen, ReleasesTakeForegroundOrBackground) {
  NetscapeState s;
  Controls controls;
  NetscapeScreen screen(s, controls);
  screen.FormCreate();
  EXPECT_EQ(s.PaletteForeCode, "FFFFFF");
  EXPECT_EQ(s.PaletteBackCode, "000000");
  EXPECT_EQ(s.foreground(), (Rgb{255, 255, 255}));
  EXPECT_EQ(controls.fore, "");  // the boxes fill at the first paint
  screen.FormPaintRefresh();
  EXPECT_EQ(controls.fore, "FFFFFF");
  EXPECT_EQ(controls.back, "000000");

  screen.FormMouseUp(MouseButton::Left, 300, 20);
  EXPECT_EQ(s.PaletteForeCode, "000000");
  EXPECT_EQ(controls.fore, "000000");
  // The paint refresh filled the boxes without drawing a preview, so the count starts with this
  // release.
  EXPECT_EQ(controls.previews, 1);
  screen.FormMouseUp(MouseButton::Right, 539, 379);
  EXPECT_EQ(s.PaletteBackCode, "FFFFFF");
  // The middle button sets the background, as the right one does.
  screen.FormMouseUp(MouseButton::Middle, 580, 400);
  EXPECT_EQ(s.PaletteBackCode, "EEEEEE");
  EXPECT_EQ(s.background(), (Rgb{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(s.PaletteForeCode, "000000");
  EXPECT_EQ(controls.previews, 3);

  // A miss changes nothing and draws nothing, but remembers the point.
  screen.FormMouseUp(MouseButton::Left, 550, 100);
  EXPECT_EQ(s.PaletteClickX, 550);
  EXPECT_EQ(s.PaletteForeCode, "000000");
  EXPECT_EQ(controls.previews, 3);
}

}  // namespace
}  // namespace tintora::palettes
