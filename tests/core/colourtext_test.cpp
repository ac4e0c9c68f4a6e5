// SPDX-License-Identifier: MIT
#include "colour/colourtext.h"

#include <gtest/gtest.h>

#include <string>

namespace tintora {
namespace {

struct ParseCase {
  const char* text;
  int value;
  int errorPos;
};

TEST(IntParse, FollowsTheEntryRules) {
  const ParseCase cases[] = {
      // plain decimal, leading blanks, signs
      {"7", 7, 0},
      {" 7", 7, 0},
      {"   255", 255, 0},
      {"+7", 7, 0},
      {"-0", 0, 0},
      {"-1", -1, 0},
      {"256", 256, 0},
      {"007", 7, 0},
      // hexadecimal after "$", either case
      {"$FF", 255, 0},
      {"$ff", 255, 0},
      {"$0F", 15, 0},
      {" $1a", 26, 0},
      // errors: the position of the first rejected character, the value read so far
      {"7 ", 7, 2},
      {"12a", 12, 3},
      {"-12a", -12, 4},
      {"1 2", 1, 2},
      {"$G", 0, 2},
      {"$FG", 15, 3},
      {"$F ", 15, 3},
      {"a", 0, 1},
      {"\t7", 0, 1},
      {"-$1", 0, 2},
      {"+-1", 0, 2},
      // a missing character is reported just past the end
      {"", 0, 1},
      {"   ", 0, 4},
      {"$", 0, 2},
      {"+", 0, 2},
      {"-", 0, 2},
  };
  for (const ParseCase& c : cases) {
    const ParseResult r = IntParse(c.text);
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(r.errorPos, c.errorPos) << '"' << c.text << '"';
  }
}

TEST(IntParse, LongTextsStopAtTheThirtyTwoBitRange) {
  // The largest values still read; one digit more is rejected like a bad character.
  EXPECT_EQ(IntParse("2147483647").value, 2147483647);
  EXPECT_TRUE(IntParse("2147483647").ok());
  EXPECT_EQ(IntParse("-2147483648").value, -2147483647 - 1);
  EXPECT_TRUE(IntParse("-2147483648").ok());
  EXPECT_EQ(IntParse("$7FFFFFFF").value, 0x7FFFFFFF);

  const ParseResult over = IntParse("2147483648");
  EXPECT_EQ(over.errorPos, 10);
  EXPECT_EQ(over.value, 214748364);

  // Twenty digits, as pasted: the error stands at the eleventh digit.
  const ParseResult twenty = IntParse("12345678901234567890");
  EXPECT_EQ(twenty.errorPos, 11);
  EXPECT_EQ(twenty.value, 1234567890);

  const ParseResult hex = IntParse("$FFFFFFFFFF");
  EXPECT_EQ(hex.errorPos, 9);
  EXPECT_EQ(hex.value, 0x0FFFFFFF);

  const std::string huge(100000, '9');
  EXPECT_FALSE(IntParse(huge).ok());
}

TEST(ParseHexPair, ReadsShortTextsAsHexadecimal) {
  EXPECT_EQ(ParseHexPair("FF").value, 255);
  EXPECT_EQ(ParseHexPair("0f").value, 15);
  EXPECT_EQ(ParseHexPair("F").value, 15);
  EXPECT_TRUE(ParseHexPair("00").ok());
  EXPECT_FALSE(ParseHexPair("").ok());
  EXPECT_FALSE(ParseHexPair(" F").ok());
  EXPECT_FALSE(ParseHexPair("G1").ok());
  EXPECT_EQ(ParseHexPair("00FF80").value, 0x00FF80);
}

TEST(ChannelText, HexHasTwoUpperCaseDigitsAndDecimalNoLeadingZeros) {
  EXPECT_EQ(ChannelToHex(0), "00");
  EXPECT_EQ(ChannelToHex(15), "0F");
  EXPECT_EQ(ChannelToHex(171), "AB");
  EXPECT_EQ(ChannelToHex(255), "FF");
  EXPECT_EQ(DecimalText(7), "7");
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(255), "255");
  for (int v = 0; v < 256; ++v) EXPECT_EQ(ParseHexPair(ChannelToHex(v)).value, v);
}

}  // namespace
}  // namespace tintora
