// SPDX-License-Identifier: MIT
// Edits of saved palettes and their inverses, the merge onto a changed
// palette, naming new colours, recent colours and file names.

#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "colour/namedcolours.h"
#include "palette/edit.h"
#include "palette/filename.h"
#include "palette/gpl.h"
#include "palette/naming.h"
#include "palette/recent.h"

namespace tintora::saved {
namespace {

// Four entries, red 0, green 1, blue 2 and grey 3; the tests below name them by these indices, so
// a change of order or number breaks them.
Palette Sample() {
  Palette p;
  p.name = "Sample";
  for (const Swatch& s : {Swatch{"red", {255, 0, 0}}, Swatch{"green", {0, 128, 0}}, Swatch{"blue", {0, 0, 255}},
                          Swatch{"grey", {128, 128, 128}}})
    InsertSwatch(p, kAtEnd, s);
  return p;
}

// The names in palette order, so one comparison checks both which entries are there and where they
// stand.
std::vector<std::string> Names(const Palette& p) {
  std::vector<std::string> names;
  for (const Swatch& s : p.swatches) names.push_back(s.name);
  return names;
}

// Plans each kind of entry edit on the same palette and applies it to a fresh copy, so no case
// sees another's result.
TEST(Edits, ActOnTheEntryTheyName) {
  struct Case {
    const char* what;
    std::optional<Edit> edit;
    std::vector<std::string> after;
    // Where the edited entry stands afterwards; nothing after a removal.
    std::optional<std::size_t> index;
  };
  const Palette p = Sample();
  // A typed name loses the blanks and line breaks at its ends. A move's target counts positions
  // with the entry already taken out: red from 0 leaves green, blue, grey, and going in at 2 gives
  // green, blue, red, grey.
  const Case cases[] = {
      {"add", PlanAdd(p, {1, 2, 3}, "mine").edit, {"red", "green", "blue", "grey", "mine"}, 4},
      {"remove", PlanRemove(p, 1), {"red", "blue", "grey"}, std::nullopt},
      {"rename", PlanRename(p, 2, "  sky\n"), {"red", "green", "sky", "grey"}, 2},
      {"move down", PlanMove(p, 0, 2), {"green", "blue", "red", "grey"}, 2},
      {"move up", PlanMove(p, 3, 0), {"grey", "red", "green", "blue"}, 0},
  };
  for (const Case& c : cases) {
    // Stops before the dereference below when a plan came back empty.
    ASSERT_TRUE(c.edit) << c.what;
    Palette q = p;
    const Applied a = Apply(q, *c.edit);
    EXPECT_TRUE(a.changed) << c.what;
    EXPECT_EQ(Names(q), c.after) << c.what;
    EXPECT_EQ(a.index, c.index) << c.what;
  }
  Palette renamed = p;
  Apply(renamed, *PlanRenamePalette(p, "Other"));
  EXPECT_EQ(renamed.name, "Other");
}

// The planners refuse an index past the end (the sample's last is 3), a move onto itself and a
// name that is the same once trimmed. So an edit that was planned can be relied on to change the
// palette.
TEST(Edits, PlansNothingThatWouldChangeNothing) {
  const Palette p = Sample();
  EXPECT_FALSE(PlanRemove(p, 4));
  EXPECT_FALSE(PlanRename(p, 0, "red"));
  EXPECT_FALSE(PlanRename(p, 9, "x"));
  EXPECT_FALSE(PlanMove(p, 1, 1));
  EXPECT_FALSE(PlanMove(p, 1, 4));
  EXPECT_FALSE(PlanRenamePalette(p, "Sample "));
}

TEST(Edits, AddingAHeldColourSelectsTheExistingEntry) {
  const Palette p = Sample();
  // The colour decides, not the name: blue is held at index 2, so that index comes back and the
  // typed name is dropped.
  const AddPlan plan = PlanAdd(p, {0, 0, 255}, "another blue");
  EXPECT_EQ(plan.existing, 2u);
  EXPECT_FALSE(plan.edit);
  // One step of blue away is another colour. Without a typed name the entry is named after its
  // colour, and that name gets a suffix if it is taken.
  const AddPlan fresh = PlanAdd(p, {0, 0, 254});
  EXPECT_FALSE(fresh.existing);
  ASSERT_TRUE(fresh.edit);
  EXPECT_EQ(NameFor({0, 0, 254}), "blue");
  EXPECT_EQ(std::get<InsertEntry>(*fresh.edit).swatch.name, "blue-2");  // "blue" is taken
}

// Entries are roles: the same colour under two names is two entries, and an
// edit of one never touches the other.
TEST(Edits, EntriesOfOneColourStayApart) {
  Palette p = Sample();
  int renamed = 0;
  // Unlike PlanAdd, PlanAddAll takes colours the palette already holds. Only the third name
  // clashes, so `renamed` is 1.
  Apply(p, PlanAddAll(p, {{"primary", {0, 0, 255}}, {"link", {0, 0, 255}}, {"blue", {0, 0, 255}}}, &renamed));
  EXPECT_EQ(Names(p), (std::vector<std::string>{"red", "green", "blue", "grey", "primary", "link", "blue-2"}));
  EXPECT_EQ(renamed, 1);
  // A fix of "primary" to a colour "red" holds already, and its undoing.
  const Edit fix = *PlanRecolour(p, 4, {255, 0, 0});
  // Index 4 is "primary". After the fix it has red's colour, yet both entries stay and keep their
  // names, and the inverse finds the right one of the two.
  Palette fixed = p;
  Apply(fixed, fix);
  EXPECT_EQ(fixed.swatches[4].colour, (Rgb{255, 0, 0}));
  EXPECT_EQ(fixed.swatches[0].colour, (Rgb{255, 0, 0}));
  EXPECT_EQ(Names(fixed), Names(p));
  Apply(fixed, Inverse(fix));
  EXPECT_EQ(fixed, p);
  // A rename to a name another entry has gets a suffix.
  EXPECT_EQ(std::get<ChangeEntry>(*PlanRename(p, 5, "primary")).to.name, "primary-2");
}

// Random edits on random palettes: every edit undone by its inverse gives the
// palette back, entry for entry.
TEST(Edits, InverseUndoesEveryEdit) {
  // A fixed seed, so a failing round comes up again on the next run with the same library.
  std::mt19937 random(24);
  // A number from 0 to n - 1.
  const auto pick = [&](int n) { return static_cast<std::size_t>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  for (int round = 0; round < 3000; ++round) {
    Palette p;
    p.name = "P";
    // A palette without lines gets them laid out at its first edit, and the comparison at the end
    // could then fail on those added lines.
    EnsureLines(p);  // as a palette read from its file
    // Zero to five entries, with names and colours from a few values so that clashes are frequent.
    const std::size_t size = pick(6);
    while (p.swatches.size() < size)
      InsertSwatch(p, kAtEnd, {"n" + std::to_string(pick(3)), {static_cast<int>(pick(4)), 0, static_cast<int>(pick(3))}});
    std::optional<Edit> e;
    // Indices run from 0 to 5 and so often lie past the end; such plans are empty and the round is
    // skipped.
    switch (pick(6)) {
      case 0: e = PlanAdd(p, {static_cast<int>(pick(5)), 0, 0}, "new").edit; break;
      case 1: e = PlanRemove(p, pick(6)); break;
      case 2: e = PlanRename(p, pick(6), "r" + std::to_string(pick(3))); break;
      case 3: e = PlanMove(p, pick(6), pick(6)); break;
      case 4: e = PlanRecolour(p, pick(6), {static_cast<int>(pick(4)), 0, 0}); break;
      default: e = PlanRenamePalette(p, "Q"); break;
    }
    if (!e) continue;
    Palette q = p;
    ASSERT_TRUE(Apply(q, *e).changed);
    // Without this check an edit that did nothing, undone by an inverse that did nothing, would
    // pass.
    ASSERT_NE(q, p);
    ASSERT_TRUE(Apply(q, Inverse(*e)).changed);
    ASSERT_EQ(q, p) << "round " << round << " " << e->index() << "\n" << WriteGpl(p) << "\n" << WriteGpl(q);
  }
}

// Edits made on one copy replayed onto a copy someone else changed meanwhile
// (the entries' identities carried over, as the store does on reading).
TEST(Edits, ReplayOntoAChangedPalette) {
  // The copy keeps the entries' identities, and through them an edit planned on `mine` finds its
  // entry in `theirs`.
  const Palette mine = Sample();
  Palette theirs = mine;  // they removed green, added teal at the front and renamed blue
  TakeSwatch(theirs, 1);
  InsertSwatch(theirs, 0, {"teal", {0, 128, 128}});
  theirs.swatches[2].name = "navy-ish";  // teal, red, navy-ish, grey

  struct Case {
    const char* what;
    Edit edit;
    std::vector<std::string> after;
  };
  // An index past the end means the end, and an edit of an entry that is gone does nothing.
  // Identity decides what is already there: teal's colour under a new id is added, teal's own
  // entry is not added again. Red, at 0 in `mine` and 1 in `theirs`, still moves to 3 and ends up
  // last.
  const Case cases[] = {
      {"my addition goes where I put it", InsertEntry{1, {"pink", {255, 192, 203}, NewEntryId()}, {}},
       {"teal", "pink", "red", "navy-ish", "grey"}},
      {"an addition past the end goes last", InsertEntry{9, {"pink", {255, 192, 203}, NewEntryId()}, {}},
       {"teal", "red", "navy-ish", "grey", "pink"}},
      {"a new colour goes last", *PlanAdd(mine, {255, 192, 203}, "pink").edit, {"teal", "red", "navy-ish", "grey", "pink"}},
      {"a colour they hold too is a new entry", InsertEntry{4, {"also teal", {0, 128, 128}, NewEntryId()}, {}},
       {"teal", "red", "navy-ish", "grey", "also teal"}},
      {"an entry that is there already", InsertEntry{4, theirs.swatches[0], {}}, {"teal", "red", "navy-ish", "grey"}},
      {"removing what they removed", *PlanRemove(mine, 1), {"teal", "red", "navy-ish", "grey"}},
      {"removing red finds it moved", *PlanRemove(mine, 0), {"teal", "navy-ish", "grey"}},
      {"removing blue they renamed", *PlanRemove(mine, 2), {"teal", "red", "grey"}},
      {"renaming grey finds it moved", *PlanRename(mine, 3, "slate"), {"teal", "red", "navy-ish", "slate"}},
      {"my renaming wins", *PlanRename(mine, 2, "azure"), {"teal", "red", "azure", "grey"}},
      {"renaming what they removed", *PlanRename(mine, 1, "leaf"), {"teal", "red", "navy-ish", "grey"}},
      {"moving red last", *PlanMove(mine, 0, 3), {"teal", "navy-ish", "grey", "red"}},
  };
  for (const Case& c : cases) {
    Palette merged = theirs;
    Apply(merged, c.edit);
    EXPECT_EQ(Names(merged), c.after) << c.what;
  }
}

// Two CSS colours have two names each, and NameFor answers with aqua and fuchsia. Each other name
// in the table has to come back unchanged from its own code.
TEST(Naming, CssColoursKeepTheirNames) {
  for (int i = 0; i < kNameCount; ++i) {
    const std::string name = ColourNames[static_cast<std::size_t>(i)];
    const Rgb colour = *Rgb::FromCode(ColourNameCodes[static_cast<std::size_t>(i)]);
    const std::string expected = name == "cyan" ? "aqua" : name == "magenta" ? "fuchsia" : name;
    EXPECT_EQ(NameFor(colour), expected);
  }
}

// The other colours by the words of the rule, from their OKLCh coordinates
// (L, C, h in the comments).
TEST(Naming, OtherColoursByLightnessChromaAndHue) {
  // By lightness, the strong colours here are dark at 0.444, have no such word from 0.530 to
  // 0.656, are light at 0.732 and pale from 0.857 up. A dark orange is called brown, and a channel
  // one step off the others still counts as grey.
  const std::pair<Rgb, const char*> cases[] = {
      {{255, 128, 0}, "light orange"},      // 0.732 0.186  53.0
      {{128, 64, 0}, "dark brown"},         // 0.444 0.109  55.5
      {{192, 255, 0}, "pale yellow-green"}, // 0.923 0.234 125.7
      {{128, 0, 255}, "violet"},            // 0.530 0.293 293.9
      {{255, 0, 128}, "rose"},              // 0.645 0.260   2.5
      {{0, 128, 255}, "blue"},              // 0.615 0.211 256.1
      {{0, 255, 128}, "pale green"},        // 0.875 0.234 151.2
      {{255, 200, 0}, "pale yellow"},       // 0.857 0.175  88.5
      {{255, 64, 0}, "red"},                // 0.656 0.233  34.5
      {{16, 16, 16}, "near black"},
      {{250, 250, 250}, "near white"},
      {{129, 128, 128}, "grey"},
      {{192, 192, 193}, "light grey"},
      {{40, 40, 40}, "very dark grey"},
      {{112, 128, 160}, "greyish blue"},    // a muted blue: chroma about 0.05
  };
  for (const auto& [colour, name] : cases) EXPECT_EQ(NameFor(colour), name) << colour.code();
}

TEST(Naming, EveryColourGetsWordsOfTheRule) {
  const std::set<std::string> words = {"very", "dark", "light", "pale", "greyish", "grey", "near", "black", "white",
                                       "red", "orange", "brown", "yellow", "olive", "yellow-green", "green",
                                       "cyan", "blue", "violet", "magenta", "rose"};
  // Steps of 5 reach both 0 and 255, which gives 52 values a channel and 140608 colours.
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 5)
      for (int b = 0; b < 256; b += 5) {
        const std::string name = NameFor({r, g, b});
        ASSERT_FALSE(name.empty());
        // CSS names are left out, as many of them are not made of these words; they still had to
        // be non-empty.
        if (!CssNameOf({r, g, b}).empty()) continue;
        std::size_t start = 0;
        while (start <= name.size()) {
          // Without a further space the word runs to the end of the name, and `start` then passes
          // the size and ends the loop: "light grey" gives 0 to 5, then 6 to 10. A doubled or
          // trailing space gives an empty word, which is not in the set and fails.
          const std::size_t end = std::min(name.find(' ', start), name.size());
          ASSERT_TRUE(words.count(name.substr(start, end - start))) << name;
          start = end + 1;
        }
      }
}

TEST(Recent, NewestFirstDistinctThirtyAtMost) {
  Palette recent;
  // Of reds 0 to 34 the newest 30 stay, 34 down to 5.
  for (int i = 0; i < 35; ++i) PushRecent(recent, {i, 0, 0});
  std::vector<Rgb> colours = RecentColours(recent);
  ASSERT_EQ(colours.size(), 30u);
  EXPECT_EQ(colours.front(), (Rgb{34, 0, 0}));
  EXPECT_EQ(colours.back(), (Rgb{5, 0, 0}));

  PushRecent(recent, {20, 0, 0});  // already there: moves to the front
  colours = RecentColours(recent);
  // Moving an entry pushes none out, so red 5 is still the last.
  ASSERT_EQ(colours.size(), 30u);
  EXPECT_EQ(colours[0], (Rgb{20, 0, 0}));
  EXPECT_EQ(colours[1], (Rgb{34, 0, 0}));
  EXPECT_EQ(colours.back(), (Rgb{5, 0, 0}));
  EXPECT_EQ(recent.swatches[0].name, NameFor({20, 0, 0}));

  ClearRecent(recent);
  EXPECT_TRUE(RecentColours(recent).empty());
}

// The list can hold a colour twice. Reading keeps the first of the two and leaves the stored
// entries alone.
TEST(Recent, AHandEditedListIsReadDistinct) {
  Palette recent;
  for (const Swatch& s : {Swatch{"a", {1, 1, 1}}, Swatch{"b", {2, 2, 2}}, Swatch{"a again", {1, 1, 1}}})
    InsertSwatch(recent, kAtEnd, s);
  EXPECT_EQ(RecentColours(recent), (std::vector<Rgb>{{1, 1, 1}, {2, 2, 2}}));
  PushRecent(recent, {3, 3, 3});
  EXPECT_EQ(RecentColours(recent), (std::vector<Rgb>{{3, 3, 3}, {1, 1, 1}, {2, 2, 2}}));
  // The push also dropped the stored repeat: three entries and a new one would otherwise make
  // four.
  EXPECT_EQ(recent.swatches.size(), 3u);
}

TEST(FileNames, SafeAndReadable) {
  // Slashes become underscores before the leading dots go: "../../etc/passwd" turns into
  // ".._.._etc_passwd" and then "_.._etc_passwd". A name with nothing left becomes "palette", and
  // a byte that is not UTF-8 becomes the replacement character.
  const std::pair<std::string, std::string> cases[] = {
      {"My colours", "My colours"},
      {"a/b\\c", "a_b_c"},
      {"..", "palette"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {".hidden", "hidden"},
      {"line\nbreak\x01", "line break"},
      {"", "palette"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"Gr\xC3\xBCn", "Gr\xC3\xBCn"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(SafeFileStem(name), stem) << name;

  std::string longName(99, 'x');
  longName += "\xC3\xBC\xC3\xBC";  // the 100-byte cut falls inside the first "ü"
  // The name has 103 bytes. A plain cut at 100 would leave half a character, so the whole
  // character goes and 99 bytes stay.
  EXPECT_EQ(SafeFileStem(longName), std::string(99, 'x'));
}

TEST(FileNames, UniqueByANumber) {
  std::set<std::string> taken = {"Web.gpl", "Web 2.gpl"};
  // Asked with the extension included, as the names in the set have it.
  const auto isTaken = [&](const std::string& n) { return taken.count(n) > 0; };
  // The first name tried has no number and the next is 2, so with both taken the result is 3.
  EXPECT_EQ(UniqueFileName("Web", isTaken), "Web 3.gpl");
  EXPECT_EQ(UniqueFileName("Print", isTaken), "Print.gpl");
}

}  // namespace
}  // namespace tintora::saved

// A main of its own, so that the locale is set before the first test; a C++ program otherwise
// starts in the "C" locale whatever the user has chosen.
int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // as the program runs: the user's locale must not matter
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
