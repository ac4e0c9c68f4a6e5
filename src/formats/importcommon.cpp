// SPDX-License-Identifier: MIT
#include "formats/importcommon.h"

#include "colour/css.h"
#include "formats/identifiers.h"
#include "formats/texttools.h"

namespace tintora::formats {

namespace {

// Whether a colour the CSS reader mapped into sRGB came out other than its
// own sRGB channels round to. A conversion leaves some colours of sRGB a hair
// outside it (white written in XYZ, red written in OKLCh to four places):
// they are not mapped. The colour is read again as a relative colour whose
// channels are squeezed towards the middle by half an 8-bit step at each
// end, so that it lies inside sRGB exactly when every channel rounds to
// 0 to 255.
bool ChangedByMapping(std::string_view colour) {
  std::string text = "color(from " + std::string(colour) + " srgb";
  for (const char* channel : {"r", "g", "b"})
    text += std::string(" calc(0.5 + (") + channel + " - 0.5) * 0.99609375)";  // 255/256
  text += ")";
  const CssReading squeezed = ReadCssColour(text);
  return !squeezed.colour || squeezed.mapped;  // unreadable so: the reader's word stands
}

}  // namespace

std::string_view WithoutFlags(std::string_view value, bool sassOrLess) {
  for (;;) {
    value = detail::Trim(value);
    const std::size_t bang = value.rfind('!');
    if (bang == std::string_view::npos) return value;
    const std::string flag = detail::AsciiLower(detail::Trim(value.substr(bang + 1)));
    if (flag == "important" || (sassOrLess && (flag == "default" || flag == "global")))
      value = value.substr(0, bang);
    else
      return value;
  }
}

ColourVerdict ReadColourValue(std::string_view value, bool sassOrLess) {
  ColourVerdict verdict;
  if (value.size() > kLongestColourValue) {
    verdict.reason = "too long to be a colour";
    return verdict;
  }
  const std::string_view bare = WithoutFlags(value, sassOrLess);
  if (bare.empty()) {
    verdict.reason = "empty";
    return verdict;
  }
  const std::string lower = detail::AsciiLower(bare);
  if (lower.find("var(") != std::string::npos) {
    verdict.reason = "a var() reference";
    return verdict;
  }
  if (lower.find("gradient(") != std::string::npos) {
    verdict.reason = "a gradient";
    return verdict;
  }
  if (sassOrLess && bare.find_first_of("$@") != std::string_view::npos) {
    verdict.reason = "refers to another variable";
    return verdict;
  }
  CssReading reading = ReadCssColour(bare);
  if (reading.colour) {
    verdict.colour = reading.colour;
    verdict.mapped = reading.mapped && ChangedByMapping(bare);
  } else {
    verdict.reason = reading.reason.empty() ? std::string("not a colour") : std::move(reading.reason);
  }
  return verdict;
}

int NameApart(std::vector<NamedColour>& colours, std::vector<std::string> names) {
  // A name kept apart is longer by its suffix.
  std::vector<std::size_t> lengths;
  lengths.reserve(names.size());
  for (const std::string& name : names) lengths.push_back(name.size());
  names = KeepApart(std::move(names));
  int renamed = 0;
  for (std::size_t k = 0; k < colours.size() && k < names.size(); ++k) {
    if (names[k].size() != lengths[k]) ++renamed;
    colours[k].name = std::move(names[k]);
  }
  return renamed;
}

std::string ShortValue(std::string_view value, std::size_t longest) {
  std::string out;
  bool blank = false;
  for (char c : detail::Trim(value)) {
    if (detail::IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
    if (out.size() > longest) break;
  }
  if (out.size() <= longest) return out;
  std::size_t cut = longest - 3;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return out.substr(0, cut) + "...";
}

}  // namespace tintora::formats
