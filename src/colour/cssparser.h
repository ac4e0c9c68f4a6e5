// SPDX-License-Identifier: MIT
// The second stage of reading a CSS colour value: its tokens as a colour in
// the space its function names, one parser a function (hex, names, rgb(),
// hsl(), hwb(), lab(), lch(), oklab(), oklch(), color(), color-mix(),
// relative colours and the math functions in channels). Internal to the
// colour readers; css.h has the entry point.
#pragma once

#include <vector>

#include "colour/colourspaces.h"
#include "colour/csstokens.h"

namespace tintora::css {

// The colour the tokens give, in its own space, all of them read (refused
// otherwise, with Refuse).
SpaceColour ParseColour(const std::vector<Token>& tokens);

}  // namespace tintora::css
