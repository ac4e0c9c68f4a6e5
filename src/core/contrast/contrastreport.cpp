// SPDX-License-Identifier: MIT
#include "core/contrast/contrastreport.h"

namespace tintora::contrast {

std::string Mark(bool passes) { return passes ? "\u2713 pass" : "\u2717 fail"; }

namespace {

std::string Said(bool passes) { return passes ? "passes" : "fails"; }

// "4.47 to 1" for a screen reader, which reads ":" poorly.
std::string Spoken(double ratio) { return RatioText(ratio) + " to 1"; }

}  // namespace

PairReport ReportPair(const Rgb& fore, const Rgb& back) {
  PairReport r;
  r.ratio = ContrastRatio(fore, back);
  r.verdicts = VerdictsFor(r.ratio);
  const Verdicts& v = r.verdicts;
  r.ratioText = RatioText(r.ratio) + ":1";
  r.graphicsText = "Graphics and controls " + Mark(v.graphics);
  r.verdictLine = "Normal text: AA " + Mark(v.normalAA) + ", AAA " + Mark(v.normalAAA) + "    Large text: AA " +
                  Mark(v.largeAA) + ", AAA " + Mark(v.largeAAA);
  r.sentence = "Contrast " + Spoken(r.ratio) + ": " + Said(v.normalAA) + " AA for normal text, " +
               Said(v.normalAAA) + " AAA for normal text, " + Said(v.largeAA) + " AA for large text, " +
               Said(v.largeAAA) + " AAA for large text, " + Said(v.graphics) + " for graphics and controls";
  if (!v.normalAA) {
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
    t.passesAA = t.ratio >= kNormalAA;
    t.line = std::string(name) + " text " + RatioText(t.ratio) + ":1 " + Mark(t.passesAA) + " AA";
    return t;
  };
  r.black = on(kBlack, "Black");
  r.white = on(kWhite, "White");
  r.sentence = "As a background: black text " + Spoken(r.black.ratio) + ", " + Said(r.black.passesAA) +
               " AA for normal text; white text " + Spoken(r.white.ratio) + ", " + Said(r.white.passesAA) +
               " AA for normal text";
  return r;
}

}  // namespace tintora::contrast
