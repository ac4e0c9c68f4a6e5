// SPDX-License-Identifier: MIT
// Fixes and a linked palette's edits over generated stylesheets (RapidCheck;
// RC_PARAMS="seed=N" replays a run): whatever the file and the pair, the
// edits are the only bytes that change, each puts a colour where one stood,
// the file reads back with the same names, and a fix that is not said to be
// impossible makes the pair pass. Any sequence of a palette's edits leaves
// the file reading as a plain list of names and colours says it should.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "colour/contrast.h"
#include "colour/css.h"
#include "formats/import.h"
#include "project/fix.h"
#include "project/paletteedits.h"
#include "project/valueform.h"

namespace tintora::project {
namespace {

std::string Hex2(int v, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  return {digits[v / 16], digits[v % 16]};
}

// A colour in one of the forms files write it.
std::string ColourText(const std::vector<std::string>& names) {
  const int r = *rc::gen::inRange(0, 256), g = *rc::gen::inRange(0, 256), b = *rc::gen::inRange(0, 256);
  const bool upper = *rc::gen::arbitrary<bool>();
  const std::string sep = *rc::gen::element<std::string>(", ", ",", " ");
  const char* const cssNames[] = {"white", "black", "gray", "rebeccapurple", "Navy", "silver"};
  switch (*rc::gen::inRange(0, 11)) {
    case 0: return "#" + Hex2(r, upper) + Hex2(g, upper) + Hex2(b, upper);
    case 1: return "#" + Hex2(r, upper).substr(1) + Hex2(g, upper).substr(1) + Hex2(b, upper).substr(1);
    case 2: return "#" + Hex2(r, upper) + Hex2(g, upper) + Hex2(b, upper) + (upper ? "FF" : "ff");
    case 3:
      return "rgb(" + std::to_string(r) + sep + std::to_string(g) + sep + std::to_string(b) + ")";
    case 4: return "rgb(" + std::to_string(r * 100 / 255) + "% " + std::to_string(g * 100 / 255) + "% 50% / 1)";
    case 5: return "hsl(" + std::to_string(r) + "deg" + sep + std::to_string(g % 101) + "%" + sep + "40%)";
    case 6: return "oklch(" + std::to_string(r % 101) + "% 0." + std::to_string(g % 30) + " " + std::to_string(b) + ")";
    case 7: return "lab(" + std::to_string(r % 101) + " " + std::to_string(g - 128) + " " + std::to_string(b - 128) + ")";
    case 8: return cssNames[r % 6];
    case 9:
      if (!names.empty()) return "var(--" + *rc::gen::elementOf(names) + ")";
      return "#000";
    default: return "light-dark(#" + Hex2(r, upper) + Hex2(g, upper) + Hex2(b, upper) + ", #" + Hex2(b, upper) +
                    Hex2(r, upper) + Hex2(g, upper) + ")";
  }
}

struct Generated {
  std::string text;
  std::vector<std::string> names;
};

// A stylesheet of custom properties in a few blocks (a dark theme among
// them), with other declarations, comments, flags and either line ending.
Generated Stylesheet() {
  Generated g;
  const std::string eol = *rc::gen::element<std::string>("\n", "\r\n");
  const std::vector<std::string> blocks = {":root", "[data-theme=dark]", ".card", "@media (prefers-color-scheme: dark) {:root"};
  const int count = *rc::gen::inRange(1, 4);
  for (int b = 0; b < count; ++b) {
    const std::string& block = *rc::gen::elementOf(blocks);
    const bool nested = block.front() == '@';
    g.text += block + " {" + eol;
    const int declarations = *rc::gen::inRange(1, 7);
    for (int d = 0; d < declarations; ++d) {
      const std::string indent = *rc::gen::element<std::string>("  ", "\t", "");
      if (*rc::gen::inRange(0, 6) == 0) {
        g.text += indent + "--space-" + std::to_string(d) + ": 1rem;" + eol;
        continue;
      }
      const std::string name = *rc::gen::element<std::string>("fg", "bg", "muted", "page", "link", "accent", "ink");
      g.text += indent + "--" + name + ":" + *rc::gen::element<std::string>(" ", "", "  ") + ColourText(g.names) +
                *rc::gen::element<std::string>("", " !important", "") + ";" +
                *rc::gen::element<std::string>("", " /* note */", "") + eol;
      if (std::find(g.names.begin(), g.names.end(), name) == g.names.end()) g.names.push_back(name);
    }
    g.text += std::string(nested ? "}}" : "}") + eol;
  }
  return g;
}

std::vector<std::string> Names(const formats::PaletteData& list) {
  std::vector<std::string> names;
  for (const auto& c : list.colours) names.push_back(c.name);
  return names;
}

RC_GTEST_PROP(FixProperties, OnlyTheValuesChangeAndTheFileReadsBack, ()) {
  const Generated g = Stylesheet();
  RC_PRE(g.names.size() >= 2);
  const std::string text = *rc::gen::elementOf(g.names);
  const std::string background = *rc::gen::elementOf(g.names);
  const Change change = *rc::gen::element(Change::Text, Change::Background);
  const double target = *rc::gen::element(kNormalAA, kLargeAA, kNormalAAA);
  const FixOutcome out = Fix(g.text, {{text, background}}, change, target);

  RC_CLASSIFY(!out.error.empty(), "refused");
  RC_CLASSIFY(!out.edits.empty(), "written");
  RC_CLASSIFY(out.unreachable, "a pair no colour fixes");
  if (!out.error.empty()) {
    RC_ASSERT(out.text == g.text);
    RC_ASSERT(out.edits.empty());
    return;
  }
  // The edits are apart, in order, and they alone make the new text.
  std::string rebuilt = g.text;
  for (std::size_t k = out.edits.size(); k-- > 0;) {
    const Edit& e = out.edits[k];
    RC_ASSERT(e.offset + e.length <= g.text.size());
    if (k > 0) RC_ASSERT(out.edits[k - 1].offset + out.edits[k - 1].length <= e.offset);
    // Each puts a colour, or a name to follow, where a value stood.
    RC_ASSERT(ParseCssColour(e.replacement).has_value() || e.replacement.starts_with("--") ||
              e.replacement.find("var(--") != std::string::npos);
    rebuilt.replace(e.offset, e.length, e.replacement);
  }
  RC_ASSERT(rebuilt == out.text);
  // No line is added or lost: values never hold a line break.
  RC_ASSERT(std::count(g.text.begin(), g.text.end(), '\n') == std::count(out.text.begin(), out.text.end(), '\n'));

  const formats::ImportResult before = formats::ReadProjectFile(g.text);
  const formats::ImportResult after = formats::ReadProjectFile(out.text);
  RC_ASSERT(Names(before.palette) == Names(after.palette));
  RC_ASSERT(Names(before.dark) == Names(after.dark));
  RC_ASSERT(before.skipped.size() == after.skipped.size());
  if (!out.unreachable) {
    const Judgement judged = JudgeNamed(after, {{text, background}}, target);
    for (const JudgedPair& p : judged.pairs) RC_ASSERT(p.passes);
  }
  if (out.edits.empty()) RC_ASSERT(out.text == g.text);
}

// The colours of a theme's list, as names and colours.
using Model = std::vector<std::pair<std::string, Rgb>>;
Model Theme(const formats::ImportResult& file, bool dark) {
  Model m;
  for (const auto& c : (dark ? file.dark : file.palette).colours) m.emplace_back(c.name, c.colour);
  return m;
}

// Whether following `name`'s aliases in the theme reaches `target`.
bool Follows(const formats::ImportResult& file, std::string name, const std::string& target, bool dark) {
  for (int hops = 0; hops < 64; ++hops) {
    if (name == target) return true;
    const formats::NamedColour* c = Find(file, name, dark);
    if (!c || c->source.aliasOf.empty()) return false;
    name = c->source.aliasOf;
  }
  return false;
}

RC_GTEST_PROP(PaletteEditProperties, AnySequenceReadsAsThePlainList, ()) {
  std::string text = Stylesheet().text;
  RC_PRE(!formats::ReadProjectFile(text).palette.colours.empty());
  int made[3] = {0, 0, 0}, refused = 0, darkMade = 0;
  const int steps = *rc::gen::inRange(1, 9);
  for (int step = 0; step < steps; ++step) {
    const formats::ImportResult before = formats::ReadProjectFile(text);
    // Either theme's list, as the light and the dark linked palette edit it.
    const bool dark = !before.dark.colours.empty() && *rc::gen::arbitrary<bool>();
    Model expected = Theme(before, dark);
    const Rgb colour{*rc::gen::inRange(0, 256), *rc::gen::inRange(0, 256), *rc::gen::inRange(0, 256)};
    const int kind = expected.empty() ? 1 : *rc::gen::inRange(0, 3);
    const std::string name =
        kind == 1 ? *rc::gen::element<std::string>("ink", "Sky Blue", "fg", "space-1", "ünï")
                  : expected[static_cast<std::size_t>(*rc::gen::inRange<std::size_t>(0, expected.size()))].first;
    FileChange out;
    if (kind == 0) {
      out = SetColour(text, name, colour, dark);
      for (auto& [n, c] : expected)
        if (Follows(before, n, name, dark)) c = colour;
    } else if (kind == 1) {
      out = AddColour(text, name, colour, dark);
    } else {
      out = RemoveColour(text, name, dark);
      expected.erase(std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == name; }));
    }
    RC_LOG() << "step " << step << (dark ? " (dark): " : ": ") << (kind == 0 ? "set " : kind == 1 ? "add " : "remove ")
             << name << "\n" << text << "-> " << (out.error.empty() ? out.text : out.error) << "\n";
    if (!out.error.empty()) {
      RC_ASSERT(out.text.empty());
      ++refused;
      continue;
    }
    ++made[kind];
    // One span changes: a value within its line, or lines added or taken out whole.
    std::size_t prefix = 0;
    while (prefix < text.size() && prefix < out.text.size() && text[prefix] == out.text[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < text.size() - prefix && suffix < out.text.size() - prefix &&
           text[text.size() - 1 - suffix] == out.text[out.text.size() - 1 - suffix])
      ++suffix;
    const std::string was = text.substr(prefix, text.size() - prefix - suffix);
    const std::string now = out.text.substr(prefix, out.text.size() - prefix - suffix);
    if (kind == 0) RC_ASSERT(was.find('\n') == std::string::npos && now.find('\n') == std::string::npos);
    if (kind == 1) RC_ASSERT(was.empty());
    if (kind == 2) RC_ASSERT(now.empty());
    const formats::ImportResult after = formats::ReadProjectFile(out.text);
    RC_ASSERT(after.error.empty());
    Model read = Theme(after, dark);
    if (kind == 1) {
      // The new colour stands after the theme's last declaration of its own,
      // which may come before a value light-dark() shares.
      const auto added = std::find(read.begin(), read.end(), std::make_pair(out.name, colour));
      RC_ASSERT(added != read.end());
      read.erase(added);
    }
    RC_ASSERT(read == expected);
    // The other theme keeps its names; a dark edit leaves the light colours as they were.
    RC_ASSERT(Names(dark ? after.palette : after.dark) == Names(dark ? before.palette : before.dark));
    if (dark) RC_ASSERT(Theme(after, false) == Theme(before, false));
    text = out.text;
    darkMade += dark ? 1 : 0;
  }
  RC_CLASSIFY(darkMade > 0, "dark theme");
  RC_CLASSIFY(made[0] > 0, "set");
  RC_CLASSIFY(made[1] > 0, "added");
  RC_CLASSIFY(made[2] > 0, "removed");
  RC_CLASSIFY(refused > 0, "refused");
}

RC_GTEST_PROP(ValueFormProperties, AnyColourInAnyFormReadsBack, ()) {
  const std::string old = ColourText({"x"});
  const Rgb colour{*rc::gen::inRange(0, 256), *rc::gen::inRange(0, 256), *rc::gen::inRange(0, 256)};
  const std::string written = InSameForm(old, colour, *rc::gen::arbitrary<bool>());
  RC_ASSERT(ParseCssColour(written) == colour);
  // Hex stays hex; a function stays that function, unless it is one this
  // writer cannot keep (light-dark(), var()).
  if (old.front() == '#') {
    RC_ASSERT(written.front() == '#');
  } else if (old.find('(') != std::string::npos) {
    const std::string head = old.substr(0, old.find('(') + 1);
    const bool keeps = head != "light-dark(" && head != "var(";
    const bool kept = keeps ? written.starts_with(head) : written.front() == '#';
    RC_ASSERT(kept);
  }
}

}  // namespace
}  // namespace tintora::project

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // as the program runs: the user's locale must not matter
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
