// SPDX-License-Identifier: MIT
#include "core/hue/hue.h"
#include "doubles/doubles.h"

#include <gtest/gtest.h>

#include <map>

namespace tintora::hue {
namespace {

// Drives the colour screen without a window: Controls keeps the last text put in each box and
// counts preview draws, while a scripted dialog supplies the chosen colour. A choice runs from the
// dialog's number, through a code string in HueState, to the hex and decimal boxes of one side.
// FormActivate has to come first, since the codes are empty until then.
class Controls final : public HueControls {
 public:
  void setText(Box b, const std::string& t) override { texts[b] = t; }
  void drawPreview() override { ++previews; }
  std::map<Box, std::string> texts;
  int previews = 0;
};

// The number carries red in its low byte, so the pairs swap places: 0x123456 gives red 56, green
// 34, blue 12. The top byte is dropped.
TEST(Hues, CodeOfTheDialogsColour) {
  EXPECT_EQ(CodeOfScreenColour(0x0000FF), "FF0000");
  EXPECT_EQ(CodeOfScreenColour(0x123456), "563412");
  EXPECT_EQ(CodeOfScreenColour(0xFFFFFF), "FFFFFF");
  EXPECT_EQ(CodeOfScreenColour(0), "000000");
  EXPECT_EQ(CodeOfScreenColour(0xFF123456), "563412");
}

TEST(Hues, SelectTakesTheDialogsColourForOneSide) {
  HueState s;
  Controls c;
  ScriptedColourDialog d;
  HueScreen screen(s, c, d);
  EXPECT_EQ(s.HueForeCode, "");  // nothing before the first activation
  screen.FormActivate();
  EXPECT_EQ(c.texts[Box::ForeHex], "FFFFFF");
  EXPECT_EQ(c.texts[Box::ForeGreen], "255");
  EXPECT_EQ(c.texts[Box::BackHex], "000000");
  EXPECT_EQ(c.texts[Box::BackBlue], "0");

  d.answer = 0x123456;
  screen.bu4ForeClick();
  EXPECT_EQ(d.opened.back(), 0xFFFFFFu);
  EXPECT_EQ(s.HueForeCode, "563412");
  EXPECT_EQ(c.texts[Box::ForeHex], "563412");
  EXPECT_EQ(c.texts[Box::ForeRed], "86");
  EXPECT_EQ(c.texts[Box::ForeGreen], "52");
  EXPECT_EQ(c.texts[Box::ForeBlue], "18");
  EXPECT_EQ(s.foreground(), (Rgb{86, 52, 18}));
  // Activation filled the boxes without drawing a preview, so this click's is the first.
  EXPECT_EQ(c.previews, 1);
  EXPECT_EQ(s.HueBackCode, "000000");
  EXPECT_EQ(c.texts[Box::BackHex], "000000");

  // Opened again on the chosen colour; Cancel keeps it and redraws.
  screen.bu4ForeClick();
  EXPECT_EQ(d.opened.back(), 0x123456u);
  EXPECT_EQ(s.HueForeCode, "563412");
  EXPECT_EQ(c.previews, 2);

  d.answer = 0x0000FF;
  screen.bu4BackClick();
  EXPECT_EQ(d.opened.back(), 0u);
  EXPECT_EQ(s.HueBackCode, "FF0000");
  EXPECT_EQ(c.texts[Box::BackRed], "255");
  EXPECT_EQ(c.texts[Box::BackGreen], "0");
  EXPECT_EQ(s.HueForeCode, "563412");

  // Activating again discards both choices and restores white on black.
  screen.FormActivate();
  EXPECT_EQ(s.HueForeCode, "FFFFFF");
  EXPECT_EQ(s.HueBackCode, "000000");
  EXPECT_EQ(c.texts[Box::ForeRed], "255");
  EXPECT_EQ(c.texts[Box::BackRed], "0");
}

}  // namespace
}  // namespace tintora::hue
