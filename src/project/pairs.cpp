// SPDX-License-Identifier: MIT
#include "project/pairs.h"

#include "colour/contrast.h"

namespace tintora::project {

namespace {

JudgedPair Judged(Side text, Side background, double target) {
  JudgedPair pair;
  pair.ratio = ContrastRatio(text.colour, background.colour);
  // The ratio is compared as computed: with a target of 4.5, a ratio of 4.499 fails even though it
  // would print as 4.50.
  pair.passes = pair.ratio >= target;
  pair.text = std::move(text);
  pair.background = std::move(background);
  return pair;
}

// Returns the first entry of that name, or null. The pointer goes into `list`, so it must not
// outlive it.
const formats::NamedColour* InList(const formats::PaletteData& list, std::string_view name) {
  for (const formats::NamedColour& colour : list.colours)
    if (colour.name == name) return &colour;
  return nullptr;
}

}  // namespace

std::optional<PairName> ReadPairName(std::string_view argument) {
  const std::size_t colon = argument.find(':');
  // Exactly one colon, with text on both sides: "a:b" is read, while ":b", "a:" and "a:b:c" give
  // nullopt.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == argument.size() ||
      argument.find(':', colon + 1) != std::string_view::npos)
    return std::nullopt;
  return PairName{std::string(argument.substr(0, colon)), std::string(argument.substr(colon + 1))};
}

const formats::NamedColour* Find(const formats::ImportResult& file, std::string_view name, bool dark) {
  if (dark)
    if (const formats::NamedColour* own = InList(file.dark, name)) return own;
  return InList(file.palette, name);
}

// Keeps the order of `file.rules` and leaves `error` empty; a file without rules gives no pairs.
Judgement JudgeRules(const formats::ImportResult& file, double target) {
  Judgement judgement;
  for (const formats::RulePair& rule : file.rules) {
    JudgedPair pair = Judged({rule.text.written, rule.text.colour, rule.text.source},
                             {rule.background.written, rule.background.colour, rule.background.source}, target);
    pair.line = rule.line;
    pair.selector = rule.selector;
    pair.dark = rule.dark;
    judgement.pairs.push_back(std::move(pair));
  }
  return judgement;
}

Judgement JudgeNamed(const formats::ImportResult& file, const std::vector<PairName>& names, double target) {
  Judgement judgement;
  for (const PairName& name : names) {
    bool any = false;
    for (const bool dark : {false, true}) {
      // With neither name declared for the dark theme, Find would fall back to the light colours
      // twice and repeat the light pair.
      if (dark && !InList(file.dark, name.text) && !InList(file.dark, name.background)) continue;
      const formats::NamedColour* text = Find(file, name.text, dark);
      const formats::NamedColour* background = Find(file, name.background, dark);
      // A name found only in the dark theme ends up here on the light pass; the dark pass can
      // still judge the pair.
      if (!text || !background) continue;
      JudgedPair pair = Judged({name.text, text->colour, text->source},
                               {name.background, background->colour, background->source}, target);
      pair.line = text->source.line;
      pair.dark = dark;
      judgement.pairs.push_back(std::move(pair));
      any = true;
    }
    if (!any) {
      // Two names that each exist in some theme are always judged in one pass, so here at least
      // one is in neither. If both are, the text's is reported.
      const std::string& missing =
          Find(file, name.text, false) || Find(file, name.text, true) ? name.background : name.text;
      judgement.error = "no colour named \"" + missing + "\" in the file";
      // One unknown name drops the pairs already judged, so an error never comes with partial
      // results.
      judgement.pairs.clear();
      return judgement;
    }
  }
  return judgement;
}

}  // namespace tintora::project
