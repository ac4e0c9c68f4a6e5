// SPDX-License-Identifier: MIT
#include "core/all/allpaint.h"

#include <gtest/gtest.h>

#include <set>

#include "colour/colourtext.h"

namespace tintora::all {
namespace {

// Checks that the swatch grid, its labels and the mouse sampling all describe the same colours. A
// few fixed rectangles and codes pin SwatchColour and SwatchRect down first; the later tests then
// take SwatchColour as their reference for the label texts and the sampled codes. Code turns a
// colour into the six-digit text that sampling returns, so the two can be compared directly. No
// state is shared, so the tests can run in any order.
std::string Code(const Rgb& c) { return ChannelToHex(c.red) + ChannelToHex(c.green) + ChannelToHex(c.blue); }

TEST(Swatches, GeometryAndColours) {
  EXPECT_EQ(SwatchRect(0, 0), (Rect{360, 12, 380, 22}));
  EXPECT_EQ(SwatchRect(5, 31), (Rect{560, 415, 580, 425}));
  EXPECT_EQ(Code(SwatchColour(0, 0)), "000000");
  EXPECT_EQ(SwatchColour(2, 5), (Rgb{85, 102, 85}));
  EXPECT_EQ(Code(SwatchColour(5, 0)), "00FF00");
  EXPECT_EQ(Code(SwatchColour(0, 15)), "FF00FF");
  EXPECT_EQ(Code(SwatchColour(5, 15)), "FFFFFF");
  EXPECT_EQ(Code(SwatchColour(0, 16)), "0000FF");
  EXPECT_EQ(Code(SwatchColour(5, 16)), "00FFFF");
  EXPECT_EQ(Code(SwatchColour(0, 31)), "FF0000");
  EXPECT_EQ(Code(SwatchColour(5, 31)), "FFFF00");

  std::set<std::string> codes;
  for (int c = 0; c < kSwatchColumns; ++c)
    for (int r = 0; r < kSwatchRows; ++r) codes.insert(Code(SwatchColour(c, r)));
  // The set drops duplicates, so 6 columns times 32 rows give 192 only while no two swatches share
  // a colour.
  EXPECT_EQ(codes.size(), 192u);
}

TEST(Swatches, LabelsAgreeWithTheirRowsAndColumns) {
  const auto labels = SwatchLabels();
  ASSERT_EQ(labels.size(), 6u + 64u);
  for (int c = 0; c < 6; ++c) {
    const TextItem& l = labels[static_cast<std::size_t>(c)];
    EXPECT_EQ(l.x, 363 + 40 * c);
    EXPECT_EQ(l.y, -1);
    EXPECT_EQ(l.colour, kGreen);
    EXPECT_EQ(l.text, ChannelToHex(SwatchColour(c, 0).green));
  }
  for (int r = 0; r < 32; ++r) {
    // The six column labels come first, then 32 left labels from index 6, then 32 right labels
    // from index 38.
    const TextItem& left = labels[6 + static_cast<std::size_t>(r)];
    const TextItem& right = labels[38 + static_cast<std::size_t>(r)];
    EXPECT_EQ(left.x, 336);
    EXPECT_EQ(right.x, 593);
    EXPECT_EQ(left.y, 10 + 13 * r);
    EXPECT_EQ(right.y, 10 + 13 * r);
    EXPECT_EQ(left.colour, kRed);
    EXPECT_EQ(right.colour, kBlue);
    EXPECT_EQ(left.text, ChannelToHex(SwatchColour(0, r).red)) << r;
    EXPECT_EQ(right.text, ChannelToHex(SwatchColour(0, r).blue)) << r;
  }
  EXPECT_EQ(labels[6 + 16].text, "00");
  EXPECT_EQ(labels[38 + 15].text, "FF");
  EXPECT_EQ(labels[38 + 16].text, "FF");
}

TEST(Swatches, EveryPixelOfAHitAreaSamplesItsSwatch) {
  // The hit area is the swatch and one more pixel to the right and downwards.
  for (int x = 340; x < 600; ++x)
    for (int y = 0; y < 440; ++y) {
      const std::string code = SampleCodeAt(x, y);
      // -1 stays for a gap: x = 390 lies past column 0, which ends at 380, and before column 1,
      // which starts at 400.
      int column = -1, row = -1;
      for (int c = 0; c < 6; ++c)
        if (x >= 360 + 40 * c && x <= 380 + 40 * c) column = c;
      for (int r = 0; r < 32; ++r)
        if (y >= 12 + 13 * r && y <= 22 + 13 * r) row = r;
      if (column < 0 || row < 0)
        ASSERT_EQ(code, "") << x << "," << y;
      else
        ASSERT_EQ(code, Code(SwatchColour(column, row))) << x << "," << y;
    }
  EXPECT_EQ(SampleCodeAt(-5, -5), "");
  EXPECT_EQ(SampleCodeAt(100000, 20), "");
}

}  // namespace
}  // namespace tintora::all
