// SPDX-License-Identifier: MIT
#include "core/pick/magnifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tintora::pick {
namespace {

// Checks where the magnifier goes, how its cells and caption divide it, and how colour fractions
// become bytes. MagnifierRect widens the corner that MagnifierAt returns into a full rectangle,
// which Overlap then compares with the pixels being shown. Right and bottom edges are exclusive
// throughout.
Rect MagnifierRect(Point at) { return {at.x, at.y, at.x + kWidth, at.y + kHeight}; }

// Strict comparisons let rectangles that only share an edge count as apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each axis turns on its own: at {0, 767} the magnifier stays right of the pointer but moves above
// it. The literal 120 ties these cases to a gap of 20.
TEST(Magnifier, SitsBesideThePointerAndTurnsAtTheScreensEdges) {
  const Rect screen{0, 0, 1024, 768};
  const Rect second{1024, 0, 2944, 1080};  // a second monitor to the right
  struct Case {
    Point pointer;
    Rect screen;
    Point expected;
  } cases[] = {
      {{100, 100}, screen, {120, 120}},
      {{1024 - kGap - kWidth, 100}, screen, {1024 - kWidth, 120}},  // just fits on the right
      {{1025 - kGap - kWidth, 100}, screen, {1025 - 2 * kGap - 2 * kWidth, 120}},
      {{1023, 767}, screen, {1023 - kGap - kWidth, 767 - kGap - kHeight}},
      {{0, 767}, screen, {kGap, 767 - kGap - kHeight}},
      {{1030, 5}, second, {1030 + kGap, 5 + kGap}},
      {{2940, 1070}, second, {2940 - kGap - kWidth, 1070 - kGap - kHeight}},
      {{10, 10}, {0, 0, 60, 60}, {0, 0}},  // smaller than the magnifier
  };
  for (const Case& c : cases)
    EXPECT_EQ(MagnifierAt(c.pointer, c.screen), c.expected) << c.pointer.x << "," << c.pointer.y;
}

// The shown square is 2 * kRadius + 1 pixels wide with the pointer in its middle, hence the extra
// 1 at the exclusive edges.
TEST(Magnifier, StaysOnTheScreenAndOffThePixelsItShowsEverywhere) {
  const Rect screen{0, 0, 640, 480};
  for (int y = screen.top; y < screen.bottom; ++y)
    for (int x = screen.left; x < screen.right; ++x) {
      const Rect m = MagnifierRect(MagnifierAt({x, y}, screen));
      const Rect shown{x - kRadius, y - kRadius, x + kRadius + 1, y + kRadius + 1};
      ASSERT_TRUE(m.left >= screen.left && m.top >= screen.top && m.right <= screen.right &&
                  m.bottom <= screen.bottom)
          << x << "," << y;
      ASSERT_FALSE(Overlap(m, shown)) << x << "," << y;
    }
}

// One pixel is left for the border, and another between the last row of cells and the caption.
TEST(Magnifier, CellsTileTheSquareInsideItsBorderAboveTheCaption) {
  EXPECT_EQ(CellRect(0, 0), (Rect{1, 1, 1 + kZoom, 1 + kZoom}));
  EXPECT_EQ(CellRect(kCells - 1, kCells - 1).right, kWidth - 1);
  EXPECT_EQ(CellRect(kCells - 1, kCells - 1).bottom, CaptionRect().top - 1);
  EXPECT_EQ(CaptionRect().bottom, kHeight);
  for (int i = 1; i < kCells; ++i) {
    EXPECT_EQ(CellRect(i, 0).left, CellRect(i - 1, 0).right);
    EXPECT_EQ(CellRect(0, i).top, CellRect(0, i - 1).bottom);
  }
}

// k / 255.0 is rarely exact, so cutting off the product instead of rounding it could lose a level.
TEST(Fractions, EveryByteOverTwoHundredFiftyFiveReadsBackAsItself) {
  for (int k = 0; k < 256; ++k) {
    const double f = k / 255.0;
    const auto c = FromFractions(f, 1.0 - f, f);
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, (Rgb{k, 255 - k, k}));
  }
}

// Infinities clamp like other values out of range; NaN in one channel refuses the whole colour.
TEST(Fractions, RoundsClampsAndRefusesNoNumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FromFractions(0.5, 0.001, 0.999), (Rgb{128, 0, 255}));  // 127.5, 0.255, 254.745
  EXPECT_EQ(FromFractions(-0.2, 1.3, -inf), (Rgb{0, 255, 0}));
  EXPECT_EQ(FromFractions(inf, 0, 0), (Rgb{255, 0, 0}));
  EXPECT_FALSE(FromFractions(nan, 0, 0));
  EXPECT_FALSE(FromFractions(0, 0, nan));
}

}  // namespace
}  // namespace tintora::pick
