// SPDX-License-Identifier: MIT
#include "scales/scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "colour/contrast.h"
#include "colour/oklab.h"

namespace tintora::scales {

namespace {

// Lightness by step number: Tailwind CSS 4's blue scale (OKLCh L of its
// 50 to 950), with an end of our own at 0 and 1000.
constexpr std::array<std::pair<int, double>, 13> kLightness = {{{0, 0.990},
                                                                 {50, 0.970},
                                                                 {100, 0.932},
                                                                 {200, 0.882},
                                                                 {300, 0.809},
                                                                 {400, 0.707},
                                                                 {500, 0.623},
                                                                 {600, 0.546},
                                                                 {700, 0.488},
                                                                 {800, 0.424},
                                                                 {900, 0.379},
                                                                 {950, 0.282},
                                                                 {1000, 0.200}}};

// The seed's line through OKLCh: its hue, and its share of the chroma sRGB
// holds at each lightness.
struct HueLine {
  // The hue is in degrees; the share runs from 0, a grey, to 1, a colour on the gamut's edge.
  double hue = 0, share = 0;
  OkLab at(double lightness) const {
    // A lightness outside 0 to 1 is taken as the nearer end. With a share of 0.5 and an edge at
    // 0.2, the chroma is 0.1.
    const double l = std::clamp(lightness, 0.0, 1.0);
    return FromOkLch({l, share * MaxChroma(l, hue), hue});
  }
  Rgb rgbAt(double lightness) const { return FromLinearRounded(OkLabToLinear(at(lightness))); }
};

HueLine LineOf(const Rgb& seed) {
  const OkLch lch = ToOkLch(ToOkLab(seed));
  const double edge = MaxChroma(lch.L, lch.h);
  // Black and white have an edge of 0, so the share is set to 0 without dividing, and their whole
  // line is grey. The clamp takes off a quotient just above 1, which can occur because MaxChroma
  // returns the lower end of its search.
  return {lch.h, edge > 1e-9 ? std::clamp(lch.C / edge, 0.0, 1.0) : 0.0};
}

std::string StepName(const std::string& name, int number) { return name + "-" + std::to_string(number); }

}  // namespace

const std::vector<int>& DefaultSteps() {
  // Built at the first call and kept to the program's end, so the reference stays valid.
  static const std::vector<int> steps = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950};
  return steps;
}

double StepLightness(int step) {
  const int s = std::clamp(step, 0, 1000);
  // Starts at 1 so that there is always an entry before it; step 0 falls into the first stretch.
  for (std::size_t k = 1; k < kLightness.size(); ++k) {
    const auto [b, lb] = kLightness[k];
    if (s > b) continue;
    const auto [a, la] = kLightness[k - 1];
    // Step 350 lies between 0.809 and 0.707: 0.809 - 0.102 * 50 / 100 = 0.758.
    return la + (lb - la) * (s - a) / (b - a);
  }
  return kLightness.back().second;
}

double MaxChroma(double lightness, double hue) {
  if (lightness <= 0 || lightness >= 1) return 0;
  // 0.5 lies beyond any chroma sRGB holds. Halving it down to 1e-7 takes 23 rounds.
  double lo = 0, hi = 0.5;
  while (hi - lo > 1e-7) {
    const double mid = (lo + hi) / 2;
    if (OkLabToLinear(FromOkLch({lightness, mid, hue})).inGamut(1e-9))
      lo = mid;
    else
      hi = mid;
  }
  // The lower end is returned because it is 0 or a chroma that passed the gamut test; the upper
  // end may lie just outside.
  return lo;
}

Scale ByLightness(const Rgb& seed, const std::string& name, const std::vector<int>& steps) {
  Scale scale;
  // Without steps there is none for the seed to take, and seedStep stays -1.
  if (steps.empty()) return scale;
  const HueLine line = LineOf(seed);
  const double seedLightness = ToOkLab(seed).L;
  std::size_t nearest = 0;
  // A seed of lightness 0.6 is 0.023 from step 500 and 0.054 from step 600, so it takes 500. Of
  // two steps equally near, the first wins.
  for (std::size_t k = 1; k < steps.size(); ++k)
    if (std::abs(StepLightness(steps[k]) - seedLightness) < std::abs(StepLightness(steps[nearest]) - seedLightness))
      nearest = k;
  for (std::size_t k = 0; k < steps.size(); ++k)
    scale.steps.push_back({steps[k], StepName(name, steps[k]), k == nearest ? seed : line.rgbAt(StepLightness(steps[k]))});
  // An index into `steps`, not the step's number: 500 among the default steps is 5.
  scale.seedStep = static_cast<int>(nearest);
  return scale;
}

Scale ByContrast(const Rgb& seed, const std::string& name, const std::vector<int>& steps,
                 const std::vector<double>& ratios, const Rgb& background) {
  Scale scale;
  const HueLine line = LineOf(seed);
  const bool darker = ContrastRatio(Rgb{0, 0, 0}, background) >= ContrastRatio(Rgb{255, 255, 255}, background);
  const double backgroundLightness = ToOkLab(background).L;
  // The shorter list sets the count, so a step without a ratio is left out.
  for (std::size_t k = 0; k < steps.size() && k < ratios.size(); ++k) {
    const double target = ratios[k];
    // Measured on the colour after rounding to 8 bits, so a ratio that is met here is met by the
    // colour handed out.
    const auto contrast = [&](double l) { return ContrastRatio(line.rgbAt(l), background); };
    // The end of the line on that side gives the most contrast.
    if (contrast(darker ? 0.0 : 1.0) < target) {
      scale.error = "no colour of this hue reaches " + RatioText(target) + ":1 on " + background.code() + " for " +
                    StepName(name, steps[k]);
      // One ratio out of reach voids the whole scale: the steps already found go, and the caller
      // gets the error alone.
      scale.steps.clear();
      return scale;
    }
    // Contrast grows away from the background's lightness: the lightness
    // where it reaches the target, then the 8-bit colours about it.
    double near = backgroundLightness, far = darker ? 0.0 : 1.0;
    // `far` reaches the target at every round, starting from the end tested above, while `near`
    // closes in from the background's side. Sixty halvings go down to about the precision of a
    // double.
    for (int i = 0; i < 60; ++i) {
      const double mid = (near + far) / 2;
      (contrast(mid) >= target ? far : near) = mid;
    }
    std::optional<Rgb> best;
    double bestRatio = 0;
    // Each channel rounds by itself, so the contrast moves in small uneven jumps. Trying 0.01 of
    // lightness to each side of `far`, in steps of 0.00005, finds the neighbour that exceeds the
    // ratio least.
    for (int i = -200; i <= 200; ++i) {
      const Rgb c = line.rgbAt(far + i * 5e-5);
      const double r = ContrastRatio(c, background);
      if (r >= target && (!best || r < bestRatio)) {
        best = c;
        bestRatio = r;
      }
    }
    // i = 0 tries `far` itself, which reaches the target, so `best` has a colour by now.
    scale.steps.push_back({steps[k], StepName(name, steps[k]), best.value_or(line.rgbAt(far))});
  }
  return scale;
}

std::string HueName(const Rgb& seed) {
  const OkLch lch = ToOkLch(ToOkLab(seed));
  // With so little chroma the hue angle says next to nothing, so it is not looked up.
  if (lch.C < 0.03) return "grey";
  // The hue angles where each name begins, in OKLCh.
  constexpr std::array<std::pair<double, const char*>, 11> kNames = {{{0, "pink"},
                                                                      {15, "red"},
                                                                      {45, "orange"},
                                                                      {80, "yellow"},
                                                                      {115, "lime"},
                                                                      {135, "green"},
                                                                      {170, "teal"},
                                                                      {205, "cyan"},
                                                                      {235, "blue"},
                                                                      {270, "indigo"},
                                                                      {285, "violet"}}};
  // The angles rise, so the last one not above the hue gives the name: 250 passes 235 but not 270
  // and is "blue". Pink lies on both sides of 0, so hues from 320 up are set back to it at the
  // end.
  const char* found = "pink";
  for (const auto& [from, word] : kNames)
    if (lch.h >= from) found = word;
  return lch.h >= 320 ? "pink" : found;
}

}  // namespace tintora::scales
