// SPDX-License-Identifier: MIT
#include "widgets/pairscreen.h"

#include <QLineEdit>

#include "widgets/contraststrip.h"

namespace tintora {

// Wires a contrast strip and CSS copying to a screen through its two callbacks: fixes go out
// through take, colours come in through colour.
ContrastStrip* AddPairScreenParts(QWidget* window, const PairScreen& screen) {
  auto* strip = new ContrastStrip(window);
  const auto take = screen.take;
  QObject::connect(strip, &ContrastStrip::textFixed, window, [take](const Rgb& c) { take(Side::Fore, c); });
  QObject::connect(strip, &ContrastStrip::backgroundFixed, window, [take](const Rgb& c) { take(Side::Back, c); });

  const auto colour = screen.colour;
  // The lambdas hold copies of the callback, so they may outlive `screen`, and they ask for the
  // colours anew at each call.
  const PairColours pair = [colour] { return std::pair{colour(Side::Fore), colour(Side::Back)}; };
  const BoxColour fore{[colour] { return colour(Side::Fore); }, {}};
  const BoxColour back{[colour] { return colour(Side::Back); }, {}};
  AddWindowCopying(window, fore, pair);
  AddCopying(screen.foreBox, fore, pair, screen.pasting);
  AddCopying(screen.backBox, back, pair, screen.pasting);
  return strip;
}

}  // namespace tintora
