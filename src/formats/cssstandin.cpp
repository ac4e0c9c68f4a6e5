// SPDX-License-Identifier: MIT
#include "formats/cssreader.h"

#include <clocale>
#include <locale.h>

namespace tintora {

CssReading ReadCssColour(std::string_view text) {
  // ParseCssColour reads numbers with strtod: read them in the C locale.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const locale_t before = uselocale(c);
  CssReading reading;
  reading.colour = ParseCssColour(text);
  uselocale(before);
  if (!reading.colour) reading.reason = "not an opaque CSS colour";
  return reading;
}

}  // namespace tintora
