// SPDX-License-Identifier: MIT
// The pairs of colours a project's file sets for text on a background,
// judged as WCAG 2.2 does: the rules of a stylesheet that set both, or the
// pairs of its named colours the user asks about, in each theme.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/rgb.h"
#include "formats/import.h"

namespace tintora::project {

// "TEXT:BACKGROUND": two colours of a file by the names `palette import`
// gives them (a custom property without "--", a Sass variable without "$", a
// token's path joined with "-").
struct PairName {
  std::string text, background;
};
std::optional<PairName> ReadPairName(std::string_view argument);

// One colour of a judged pair.
struct Side {
  std::string shown;  // its name, or for a rule the value as the rule writes it
  Rgb colour;
  formats::ColourSource source;  // where it is defined: where a fix writes
};

struct JudgedPair {
  int line = 0;          // the rule's "color" declaration, or the text colour's
  std::string selector;  // the rule's selector; empty for a named pair
  bool dark = false;     // judged in the dark theme
  Side text, background;
  double ratio = 1;
  bool passes = false;   // reaches the target ratio, unrounded
};

struct Judgement {
  std::string error;  // a named colour the file does not have
  std::vector<JudgedPair> pairs;
};

// Every rule that pairs a text colour with a background, in each theme.
Judgement JudgeRules(const formats::ImportResult& file, double target);

// The named pairs: in the light theme where the file has both names there,
// and in the dark theme where it declares either again for it (the other
// then taken from the light theme).
Judgement JudgeNamed(const formats::ImportResult& file, const std::vector<PairName>& names, double target);

// The colour of that name in the theme: the dark theme's own first.
const formats::NamedColour* Find(const formats::ImportResult& file, std::string_view name, bool dark);

}  // namespace tintora::project
