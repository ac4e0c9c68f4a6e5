// SPDX-License-Identifier: MIT
// The numbers of a colour's hsl() and oklch() forms, as the colour module
// writes them (internal).
#pragma once

#include <string>

#include "colour/rgb.h"

namespace tintora::formats {

struct ColourParts {
  std::string h, s, l;        // "30.1", "100", "50": at most one decimal
  std::string okl, okc, okh;  // "73.189" (per cent), "0.18579", "52.985"
};

ColourParts PartsOf(const Rgb& colour);

}  // namespace tintora::formats
