// SPDX-License-Identifier: MIT
// The CSS colour reader the formats read every colour value through, so that
// a colour in a stylesheet, in design tokens and in a pasted text is read (and
// mapped into sRGB) one way.
#pragma once

#include "colour/css.h"

#if TINTORA_FORMATS_CSS_STANDIN
#include <optional>
#include <string>
#include <string_view>

#include "colour/rgb.h"

namespace tintora {

// Until the colour module reads every CSS colour form: the same result shape,
// made from the forms ParseCssColour takes (nothing is ever mapped).
struct CssReading {
  std::optional<Rgb> colour;
  bool mapped = false;
  std::string reason;
};
CssReading ReadCssColour(std::string_view text);

}  // namespace tintora
#endif
