// SPDX-License-Identifier: MIT
// The pairs a stylesheet's rules set, and the named pairs, in each theme.
// Ratios on white: #777777 4.47:1 (fails AA), #767676 4.54:1, #595959 7.0:1,
// black 21:1.
#include <gtest/gtest.h>

#include <string>

#include "colour/contrast.h"
#include "formats/import.h"
#include "project/pairs.h"

namespace tintora::project {
namespace {

// Feeds small stylesheets, held in strings, through ReadProjectFile and checks which pairs of text
// and background colour JudgeRules and JudgeNamed make of the result. Each call gives the ratio to
// reach, and the Judgement that comes back holds the pairs in order. Where the dark theme changes
// either colour, the light pair comes first and the dark one next. The checks go by index, so that
// order is part of what they hold fast.
TEST(Pairs, RulesWithBothColoursInEachTheme) {
  const std::string css =
      ":root { --fg: #777; --bg: #fff; }\n"                                          // 1
      ".dark { --fg: #ddd; --bg: #222; }\n"                                          // 2
      ".card {\n  color: var(--fg);\n  background: var(--bg);\n}\n"                 // 3-6
      ".note { color: #767676; background-color: white !important; }\n"            // 7
      ".hero { color: #000; background: url(hero.png) #fff; }\n"                    // 8: no one colour
      ".quote { color: red; }\n"                                                     // 9: no background
      ".tip { color: #000; background-color: #eee; color: #595959 }\n"             // 10: the last color counts
      "@media print { .card { color: black; background: var(--missing); } }\n";     // 11: no colour
  const formats::ImportResult file = formats::ReadProjectFile(css);
  const Judgement judged = JudgeRules(file, kNormalAA);
  // .card gives two pairs, as its variables change in the dark theme; .note and .tip give one
  // each, as their literal colours are the same in both. This must stop the test on failure,
  // because the lines below index up to 3.
  ASSERT_EQ(judged.pairs.size(), 4u);

  const JudgedPair& card = judged.pairs[0];
  EXPECT_EQ(card.line, 4);
  EXPECT_EQ(card.selector, ".card");
  EXPECT_FALSE(card.dark);
  EXPECT_EQ(card.text.shown, "var(--fg)");
  EXPECT_EQ(card.text.colour, (Rgb{0x77, 0x77, 0x77}));
  EXPECT_EQ(card.text.source.declared, "--fg");
  EXPECT_EQ(card.text.source.line, 1);
  EXPECT_EQ(RatioText(card.ratio), "4.47");
  EXPECT_FALSE(card.passes);

  // The same rule in the dark theme, where .dark declares both again.
  const JudgedPair& cardDark = judged.pairs[1];
  EXPECT_TRUE(cardDark.dark);
  EXPECT_EQ(cardDark.text.colour, (Rgb{0xdd, 0xdd, 0xdd}));
  EXPECT_EQ(cardDark.text.source.line, 2);
  EXPECT_TRUE(cardDark.passes);

  EXPECT_EQ(judged.pairs[2].selector, ".note");
  EXPECT_EQ(judged.pairs[2].background.shown, "white");
  EXPECT_TRUE(judged.pairs[2].passes);
  // Offset and length index the text as it was read, so they cut out exactly the value, without
  // the property name or the semicolon.
  EXPECT_EQ(css.substr(judged.pairs[2].text.source.offset, judged.pairs[2].text.source.length), "#767676");

  EXPECT_EQ(judged.pairs[3].selector, ".tip");
  EXPECT_EQ(judged.pairs[3].text.shown, "#595959");
}

TEST(Pairs, SassAndLessVariablesInRules) {
  const formats::ImportResult scss =
      formats::ReadProjectFile("$ink: #777;\n$paper: #fff;\n.a { .b { color: $ink; background-color: $paper; } }\n");
  Judgement judged = JudgeRules(scss, kLargeAA);
  ASSERT_EQ(judged.pairs.size(), 1u);
  EXPECT_EQ(judged.pairs[0].selector, ".a .b");
  EXPECT_TRUE(judged.pairs[0].passes);  // 4.47 reaches large text's 3
  const formats::ImportResult less = formats::ReadProjectFile("@ink: #777;\n.a { color: @ink; background: #000; }\n");
  judged = JudgeRules(less, kNormalAA);
  ASSERT_EQ(judged.pairs.size(), 1u);
  EXPECT_EQ(judged.pairs[0].text.source.declared, "@ink");
}

TEST(Pairs, NamedPairs) {
  const formats::ImportResult file = formats::ReadProjectFile(
      ":root { --text: #777; --page: #fff; --only-dark: #fff; }\n"
      "[data-theme=dark] { --page: #000; }\n");
  Judgement judged = JudgeNamed(file, {{"text", "page"}}, kNormalAA);
  // Only --page changes in the dark theme, which is enough for a second pair: #777 on black, about
  // 4.69:1.
  ASSERT_EQ(judged.pairs.size(), 2u);
  EXPECT_FALSE(judged.pairs[0].passes);
  EXPECT_EQ(judged.pairs[0].line, 1);
  EXPECT_TRUE(judged.pairs[1].dark);
  EXPECT_EQ(judged.pairs[1].background.colour, kBlack);
  EXPECT_EQ(judged.pairs[1].text.colour, (Rgb{0x77, 0x77, 0x77}));  // from the light theme

  judged = JudgeNamed(file, {{"text", "nowhere"}}, kNormalAA);
  EXPECT_EQ(judged.error, "no colour named \"nowhere\" in the file");
  EXPECT_TRUE(judged.pairs.empty());

  // A pair's name needs one colon with text on both sides; none, an empty first half and two
  // colons are each turned down.
  EXPECT_FALSE(ReadPairName("text"));
  EXPECT_FALSE(ReadPairName(":page"));
  EXPECT_FALSE(ReadPairName("a:b:c"));
  ASSERT_TRUE(ReadPairName("color-text:color-page"));
  EXPECT_EQ(ReadPairName("color-text:color-page")->background, "color-page");
}

}  // namespace
}  // namespace tintora::project
