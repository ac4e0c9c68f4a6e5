// SPDX-License-Identifier: MIT
// The contrast grid: its cells against published WCAG figures, hiding
// failing pairs against a brute-force model, verdicts under a simulation,
// fixes, the cursor, the sentences and the two exports.

#include "contrastgrid/contrastgrid.h"

#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>

#include "colour/contrast.h"

namespace tintora::contrastgrid {
namespace {

Rgb Code(const char* code) { return *Rgb::FromCode(code); }

std::vector<Entry> Greys() {
  // Published WCAG figures on white: 767676 4.54, 777777 4.47 (4.48 when
  // rounded), 595959 7.00, 949494 3.03, 959595 2.99.
  return {{"white", Code("FFFFFF")},  {"grey 76", Code("767676")}, {"grey 77", Code("777777")},
          {"grey 59", Code("595959")}, {"grey 94", Code("949494")}, {"grey 95", Code("959595")}};
}

TEST(ContrastGrid, CellsCarryThePublishedRatiosAndTheLevelsVerdicts) {
  struct Case {
    int grey;  // its entry; always against white (entry 0)
    const char* shown;
    bool normalAA, largeAA, normalAAA, largeAAA, graphics;
  } cases[] = {
      {1, "4.54", true, true, false, true, true},   {2, "4.47", false, true, false, false, true},
      {3, "7.00", true, true, true, true, true},    {4, "3.03", false, true, false, false, true},
      {5, "2.99", false, false, false, false, false},
  };
  for (Level level : kLevels) {
    const ContrastGrid grid(Greys(), {level});
    ASSERT_EQ(grid.rows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(grid.columns(), grid.rows());
    EXPECT_EQ(grid.emptyText(), "");
    for (const Case& c : cases) {
      const bool expected[] = {c.normalAA, c.largeAA, c.normalAAA, c.largeAAA, c.graphics};
      for (const Cell& cell : {grid.cell(c.grey, 0), grid.cell(0, c.grey)}) {
        EXPECT_EQ(cell.ratioText, c.shown) << LevelName(level);
        EXPECT_EQ(cell.passes, expected[static_cast<int>(level)]) << c.shown << " " << LevelName(level);
        EXPECT_TRUE(grid.shows(cell));
      }
    }
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(grid.cell(i, i).same);
      EXPECT_FALSE(grid.shows(grid.cell(i, i)));
      EXPECT_EQ(grid.cell(i, i).ratioText, "");
    }
  }
  EXPECT_EQ(Threshold(Level::NormalAA), 4.5);
  EXPECT_EQ(Threshold(Level::LargeAA), 3.0);
  EXPECT_EQ(Threshold(Level::NormalAAA), 7.0);
  EXPECT_EQ(Threshold(Level::LargeAAA), 4.5);
  EXPECT_EQ(Threshold(Level::Graphics), 3.0);
}

// Hiding failing pairs keeps exactly the rows (text colours) and columns
// (backgrounds) with a passing pair, found here by trying every pair.
TEST(ContrastGrid, HidingFailingPairsKeepsTheRowsAndColumnsThatHaveAPass) {
  std::vector<Entry> palette = Greys();
  for (const char* code : {"000000", "FF0000", "00FF00", "0000FF", "FFFF00", "000080", "800000", "808080"})
    palette.push_back({"", Code(code)});
  const int n = static_cast<int>(palette.size());
  for (Level level : kLevels) {
    const double threshold = Threshold(level);
    const ContrastGrid grid(palette, {level, true});
    std::vector<int> rows, columns;
    for (int i = 0; i < n; ++i) {
      bool asText = false, asBackground = false;
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        asText |= ContrastRatio(palette[i].colour, palette[j].colour) >= threshold;
        asBackground |= ContrastRatio(palette[j].colour, palette[i].colour) >= threshold;
      }
      if (asText) rows.push_back(i);
      if (asBackground) columns.push_back(i);
    }
    EXPECT_EQ(grid.rows(), rows) << LevelName(level);
    EXPECT_EQ(grid.columns(), columns) << LevelName(level);
    int shown = 0, blank = 0;
    for (int t : grid.rows())
      for (int b : grid.columns()) {
        const Cell& c = grid.cell(t, b);
        EXPECT_EQ(grid.shows(c), t != b && ContrastRatio(palette[t].colour, palette[b].colour) >= threshold);
        (grid.shows(c) ? shown : blank) += 1;
      }
    EXPECT_GT(shown, 0);
    EXPECT_GT(blank, 0) << "the palette shows no blank cell at " << LevelName(level);
  }
}

// The same, over many small random palettes seen with and without a
// simulation: few colours, drawn from few values so that twins (the lightest
// or darkest colour twice) and lone pairs come up often.
TEST(ContrastGrid, HidingFailingPairsMatchesEveryPairTriedOnRandomPalettes) {
  std::mt19937 random(20261217);
  const auto channel = [&] { return static_cast<int>(std::uniform_int_distribution<int>(0, 4)(random) * 255 / 4); };
  for (int round = 0; round < 400; ++round) {
    std::vector<Entry> palette(std::uniform_int_distribution<std::size_t>(0, 7)(random));
    for (Entry& e : palette) e.colour = Rgb{channel(), channel(), channel()};
    const Level level = kLevels[round % 5];
    const VisionView view = round % 3 == 0 ? VisionView{Vision::Deuteranopia} : VisionView{};
    const ContrastGrid grid(palette, {level, true, view});
    std::vector<int> kept;
    for (std::size_t i = 0; i < palette.size(); ++i)
      for (std::size_t j = 0; j < palette.size(); ++j)
        if (i != j && Passes(ContrastRatio(Simulate(palette[i].colour, view), Simulate(palette[j].colour, view)),
                             level)) {
          kept.push_back(static_cast<int>(i));
          break;
        }
    if (palette.size() < 2) kept.clear();
    EXPECT_EQ(grid.rows(), kept) << "round " << round;
    EXPECT_EQ(grid.columns(), kept) << "round " << round;
  }
}

TEST(ContrastGrid, AnEmptyResultSaysWhy) {
  // Greys that no pair of reaches 7 to 1.
  const std::vector<Entry> greys{{"a", Code("767676")}, {"b", Code("959595")}, {"c", Code("FFFFFF")}};
  const ContrastGrid none(greys, {Level::NormalAAA, true});
  EXPECT_TRUE(none.rows().empty());
  EXPECT_TRUE(none.columns().empty());
  EXPECT_EQ(none.emptyText(), "No pair passes AAA for normal text.");
  const ContrastGrid simulated(greys, {Level::NormalAAA, true, {Vision::Protanomaly, 30}});
  EXPECT_EQ(simulated.emptyText(), "No pair passes AAA for normal text as seen with protanomaly at 30%.");
  // Shown, not hidden, the same greys make a full grid.
  EXPECT_EQ(ContrastGrid(greys, {Level::NormalAAA}).rows().size(), 3u);

  for (const std::vector<Entry>& few : {std::vector<Entry>{}, std::vector<Entry>{{"one", kBlack}}})
    for (bool hide : {false, true}) {
      const ContrastGrid grid(few, {Level::NormalAA, hide});
      EXPECT_TRUE(grid.rows().empty());
      EXPECT_TRUE(grid.columns().empty());
      EXPECT_EQ(grid.emptyText(), "Add at least two colours to compare their contrast.");
      EXPECT_EQ(Moved(grid, {0, 0}, GridMove::Right), (GridCell{0, 0}));
    }
}

// Under a simulation the verdicts are those of the simulated colours.
TEST(ContrastGrid, VerdictsFollowTheSimulatedColours) {
  // Red on black: 5.25 to 1 (luminance 0.2126), a pass for normal vision;
  // to a protanope red is far darker.
  const std::vector<Entry> pair{{"red", kRed}, {"black", kBlack}};
  const ContrastGrid normal(pair, {});
  EXPECT_EQ(normal.cell(0, 1).ratioText, "5.25");
  EXPECT_TRUE(normal.cell(0, 1).passes);
  EXPECT_EQ(normal.viewLine(), "");

  const VisionView protan{Vision::Protanopia};
  const ContrastGrid seen(pair, {Level::NormalAA, false, protan});
  EXPECT_EQ(seen.seen()[0], Simulate(kRed, protan));
  EXPECT_EQ(seen.seen()[1], kBlack);
  EXPECT_DOUBLE_EQ(seen.cell(0, 1).ratio, ContrastRatio(Simulate(kRed, protan), kBlack));
  EXPECT_FALSE(seen.cell(0, 1).passes);
  EXPECT_EQ(seen.viewLine(), "Simulated: protanopia \u2014 verdicts are for the simulated colours");

  // Achromatopsia keeps each colour's luminance, so it keeps every ratio up
  // to the rounding of the grey to 8 bits.
  std::vector<Entry> palette = Greys();
  for (const char* code : {"FF0000", "00FF00", "0000FF", "FFFF00", "000080", "C71585", "2E8B57"})
    palette.push_back({"", Code(code)});
  const ContrastGrid grey(palette, {Level::NormalAA, false, {Vision::Achromatopsia}});
  const int n = static_cast<int>(palette.size());
  for (int t = 0; t < n; ++t)
    for (int b = 0; b < n; ++b)
      if (t != b) {
        const double real = ContrastRatio(palette[t].colour, palette[b].colour);
        EXPECT_NEAR(grey.cell(t, b).ratio, real, real * 0.02) << palette[t].colour.code() << " " << palette[b].colour.code();
      }
}

TEST(ContrastGrid, FailingCellsOfferBothFixesAtTheLevelsThreshold) {
  // Grey 77 on white fails AA: the fixes are the contrast strip's.
  const ContrastGrid aa(Greys(), {Level::NormalAA});
  const Fixes f = aa.fixes(aa.cell(2, 0));
  ASSERT_TRUE(f.text && f.background);
  EXPECT_EQ(*f.text, NearestPassing(Code("777777"), kWhite, 4.5));
  EXPECT_EQ(*f.background, NearestPassing(kWhite, Code("777777"), 4.5));
  EXPECT_GE(ContrastRatio(*f.text, kWhite), 4.5);
  EXPECT_GE(ContrastRatio(Code("777777"), *f.background), 4.5);
  // No fixes for a passing pair or the diagonal.
  EXPECT_FALSE(aa.fixes(aa.cell(1, 0)).text || aa.fixes(aa.cell(1, 0)).background);
  EXPECT_FALSE(aa.fixes(aa.cell(0, 0)).text || aa.fixes(aa.cell(0, 0)).background);

  // Black on 7F7F7F fails AAA, and no grey text reaches 7 to 1 on that
  // background (tried one by one), so only the background can change.
  const std::vector<Entry> pair{{"black", kBlack}, {"mid", Code("7F7F7F")}};
  for (int v = 0; v < 256; ++v) ASSERT_LT(ContrastRatio({v, v, v}, Code("7F7F7F")), 7.0);
  const ContrastGrid aaa(pair, {Level::NormalAAA});
  const Fixes g = aaa.fixes(aaa.cell(0, 1));
  EXPECT_FALSE(g.text);
  ASSERT_TRUE(g.background);
  EXPECT_GE(ContrastRatio(kBlack, *g.background), 7.0);
  EXPECT_EQ(g.background->red, g.background->green);
  EXPECT_EQ(g.background->green, g.background->blue);

  // Under a simulation a fix passes both as seen and as it is.
  const VisionView protan{Vision::Protanopia};
  const ContrastGrid seen({{"red", kRed}, {"black", kBlack}}, {Level::NormalAA, false, protan});
  const Fixes h = seen.fixes(seen.cell(0, 1));
  ASSERT_TRUE(h.text);
  EXPECT_GE(ContrastRatio(Simulate(*h.text, protan), kBlack), 4.5) << h.text->code();
  EXPECT_GE(ContrastRatio(*h.text, kBlack), 4.5) << h.text->code();
}

TEST(ContrastGrid, TheCursorVisitsEveryCellAndStopsAtTheEdges) {
  const ContrastGrid grid(Greys(), {});  // 6 rows, 6 columns
  struct Case {
    GridCell from;
    GridMove move;
    GridCell to;
  } cases[] = {
      {{0, 0}, GridMove::Right, {1, 0}},    {{1, 0}, GridMove::Down, {1, 1}},  // onto the diagonal
      {{0, 0}, GridMove::Left, {0, 0}},     {{0, 0}, GridMove::Up, {0, 0}},
      {{5, 5}, GridMove::Right, {5, 5}},    {{5, 5}, GridMove::Down, {5, 5}},
      {{3, 2}, GridMove::RowStart, {0, 2}}, {{3, 2}, GridMove::RowEnd, {5, 2}},
      {{3, 2}, GridMove::FirstRow, {3, 0}}, {{3, 2}, GridMove::LastRow, {3, 5}},
      {{9, 9}, GridMove::Left, {4, 5}},  // left behind by a grid that shrank
  };
  for (const Case& c : cases) EXPECT_EQ(Moved(grid, c.from, c.move), c.to);
}

TEST(ContrastGrid, EachCellHasASentence) {
  std::vector<Entry> entries = Greys();
  entries.push_back({"", Code("0000FF")});
  const ContrastGrid aa(entries, {});
  EXPECT_EQ(aa.sentence(aa.cell(1, 0)), "grey 76 text on white: 4.54 to 1, passes AA for normal text");
  EXPECT_EQ(aa.sentence(aa.cell(2, 0)), "grey 77 text on white: 4.47 to 1, fails AA for normal text");
  EXPECT_EQ(aa.sentence(aa.cell(0, 6)), "white text on 0000FF: 8.59 to 1, passes AA for normal text");
  EXPECT_EQ(aa.sentence(aa.cell(3, 3)), "grey 59 on grey 59: the same colour");
  EXPECT_EQ(aa.sentence(aa.at({0, 3})), "grey 59 text on white: 7.00 to 1, passes AA for normal text");

  const ContrastGrid aaa(entries, {Level::NormalAAA});
  EXPECT_EQ(aaa.sentence(aaa.cell(3, 0)), "grey 59 text on white: 7.00 to 1, passes AAA for normal text");
  const ContrastGrid large(entries, {Level::LargeAAA});
  EXPECT_EQ(large.sentence(large.cell(2, 0)), "grey 77 text on white: 4.47 to 1, fails AAA for large text");
  const ContrastGrid graphics(entries, {Level::Graphics});
  EXPECT_EQ(graphics.sentence(graphics.cell(4, 0)), "grey 94 on white: 3.03 to 1, passes for graphics and controls");

  const ContrastGrid hidden(entries, {Level::NormalAA, true});
  EXPECT_EQ(hidden.sentence(hidden.cell(2, 0)), "grey 77 text on white: hidden, fails AA for normal text");

  const ContrastGrid simulated(entries, {Level::NormalAA, false, {Vision::Deuteranomaly, 50}});
  EXPECT_EQ(simulated.sentence(simulated.cell(1, 0)),
            "grey 76 text on white: 4.54 to 1, passes AA for normal text, as seen with deuteranomaly at 50%");

  // A name that is not clean text reads as clean text.
  const ContrastGrid odd({{"tab\there", kBlack}, {"bad \xFF byte", kWhite}}, {});
  EXPECT_EQ(odd.sentence(odd.cell(0, 1)),
            "tab here text on bad \xEF\xBF\xBD byte: 21.00 to 1, passes AA for normal text");
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const std::vector<Entry> kExport{{"Tom & \"Jerry's\" <b>", Code("FFFFFF")},
                                 {"grey|76 *x*", Code("767676")},
                                 {"grey 95", Code("959595")},
                                 {"", Code("000000")}};

TEST(ContrastGrid, TheHtmlPageStandsAlone) {
  const ContrastGrid grid(kExport, {Level::NormalAA, true});
  const std::string page = grid.html();
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  for (const char* banned : {"<script", "src=", "href=", "url(", "@import", "<link", "http"})
    EXPECT_EQ(page.find(banned), std::string::npos) << banned;
  // Names escaped, never raw.
  EXPECT_NE(page.find("Tom &amp; &quot;Jerry&#39;s&quot; &lt;b&gt;"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  // Each pair in its own colours, with its ratio and verdict in words.
  EXPECT_NE(page.find("style=\"color: #767676; background: #FFFFFF\">Aa</div><div class=\"verdict\">4.54 \u2713 pass"),
            std::string::npos);
  EXPECT_NE(page.find("style=\"color: #959595; background: #000000\">Aa</div><div class=\"verdict\">7.01 \u2713 pass"),
            std::string::npos);
  // All four have a passing pair: four rows, sixteen cells, of which four
  // are the diagonal and the failing pairs are blank.
  EXPECT_EQ(Count(page, "<tr>"), Count(page, "</tr>"));
  EXPECT_EQ(Count(page, "<tr><th scope=\"row\">"), 4u);
  EXPECT_EQ(Count(page, "<td"), 16u);
  EXPECT_EQ(Count(page, "<td"), Count(page, "</td>"));
  EXPECT_EQ(Count(page, "<td class=\"same\">"), 4u);
  EXPECT_EQ(Count(page, "<td></td>"), 16u - 4u - Count(page, "\u2713 pass"));
  EXPECT_EQ(Count(page, "\u2717 fail"), 0u);

  // Without black no pair reaches 7 to 1.
  const ContrastGrid none({kExport.begin(), kExport.begin() + 3}, {Level::NormalAAA, true, {Vision::Achromatopsia}});
  const std::string empty = none.html();
  EXPECT_EQ(empty.find("<table"), std::string::npos);
  EXPECT_NE(empty.find("No pair passes AAA for normal text as seen with achromatopsia."), std::string::npos);
  EXPECT_NE(empty.find("Simulated: achromatopsia \u2014 verdicts are for the simulated colours."), std::string::npos);
}

TEST(ContrastGrid, TheMarkdownTableHasOneLinePerRow) {
  const ContrastGrid grid(kExport, {Level::LargeAA});
  const std::string table = grid.markdown();
  const std::string expected =
      "| Text \u2193 on background \u2192 | Tom \\& \"Jerry's\" \\<b\\> `#FFFFFF` | grey\\|76 \\*x\\* `#767676` | "
      "grey 95 `#959595` | 000000 `#000000` |\n"
      "| --- | --- | --- | --- | --- |\n"
      "| Tom \\& \"Jerry's\" \\<b\\> `#FFFFFF` | \u2014 | 4.54 \u2713 pass | 2.99 \u2717 fail | 21.00 \u2713 pass |\n";
  EXPECT_NE(table.find(expected), std::string::npos) << table;
  EXPECT_NE(table.find("A pair passes AA for large text at 3 to 1 or more"), std::string::npos) << table;
  EXPECT_EQ(Count(table, "\n|"), 6u);  // the heading, its rule and four rows
}

// Text for machines never follows the user's locale.
TEST(ContrastGrid, ExportsAreTheSameInEveryLocale) {
  const ContrastGrid grid(kExport, {Level::LargeAAA, false, {Vision::Tritanomaly, 70}});
  const std::string html = grid.html(), markdown = grid.markdown();
  int tried = 0;
  for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    if (!std::setlocale(LC_ALL, locale)) continue;
    ++tried;
    const ContrastGrid again(kExport, {Level::LargeAAA, false, {Vision::Tritanomaly, 70}});
    EXPECT_EQ(again.html(), html) << locale;
    EXPECT_EQ(again.markdown(), markdown) << locale;
    EXPECT_NE(again.markdown().find("at 4.5 to 1"), std::string::npos) << locale;
  }
  std::setlocale(LC_ALL, "C");
  if (tried == 0) GTEST_SKIP() << "neither de_DE.UTF-8 nor tr_TR.UTF-8 is installed";
}

}  // namespace
}  // namespace tintora::contrastgrid
