// SPDX-License-Identifier: MIT
#include "core/contrast/contrastreport.h"

namespace tintora::contrast {

// Turns contrast ratios into the wording of the contrast strip, for a foreground and background
// pair or for one colour used as a background. Both reports compute the ratio first and derive
// each text and verdict from it. Verdicts are tested on the ratio itself, not on its formatted
// text.
std::string Mark(bool passes) { return passes ? "\u2713 pass" : "\u2717 fail"; }

namespace {

// "4.47 to 1" for a screen reader, which reads ":" poorly.
std::string Spoken(double ratio) { return RatioText(ratio) + " to 1"; }

}  // namespace

PairReport ReportPair(const Rgb& fore, const Rgb& back) {
  PairReport r;
  r.ratio = ContrastRatio(fore, back);
  const auto passes = [&r](Level level) { return Passes(r.ratio, level); };
  r.ratioText = RatioText(r.ratio) + ":1";
  r.graphicsText = "Graphics and controls " + Mark(passes(Level::Graphics));
  r.verdictLine = "Normal text: AA " + Mark(passes(Level::NormalAA)) + ", AAA " + Mark(passes(Level::NormalAAA)) +
                  "    Large text: AA " + Mark(passes(Level::LargeAA)) + ", AAA " + Mark(passes(Level::LargeAAA));
  r.sentence = "Contrast " + Spoken(r.ratio) + ":";
  // The first verdict follows the colon after a space and the others follow a comma, so NormalAA
  // must stay first in this list.
  for (const Level level : {Level::NormalAA, Level::NormalAAA, Level::LargeAA, Level::LargeAAA, Level::Graphics})
    r.sentence += (level == Level::NormalAA ? " " : ", ") + Verdict(passes(level), level);
  // Swapping the arguments swaps which colour is adjusted and which is held fixed. Both optionals
  // stay empty when normal text passes AA, so test them before use.
  if (!passes(Level::NormalAA)) {
    r.fixText = NearestPassing(fore, back);
    r.fixBackground = NearestPassing(back, fore);
    r.sentence += "; fix text to " + r.fixText->code() + ", or fix background to " + r.fixBackground->code();
  }
  return r;
}

SingleReport ReportBackground(const Rgb& colour) {
  SingleReport r;
  const auto on = [&colour](const Rgb& text, const char* name) {
    TextOnColour t;
    t.ratio = ContrastRatio(text, colour);
    t.passesAA = Passes(t.ratio, Level::NormalAA);
    t.line = std::string(name) + " text " + RatioText(t.ratio) + ":1 " + Mark(t.passesAA) + " AA";
    return t;
  };
  r.black = on(kBlack, "Black");
  r.white = on(kWhite, "White");
  r.sentence = "As a background: black text " + Spoken(r.black.ratio) + ", " + Verdict(r.black.passesAA, Level::NormalAA) +
               "; white text " + Spoken(r.white.ratio) + ", " + Verdict(r.white.passesAA, Level::NormalAA);
  return r;
}

}  // namespace tintora::contrast
