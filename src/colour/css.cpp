// SPDX-License-Identifier: MIT
// Reading a CSS colour value in its stages (text to tokens, csstokens.cpp;
// tokens to a colour in its own space, cssparser.cpp; that colour into sRGB),
// and the writers of each form, apart from the readers.
#include "colour/css.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <system_error>
#include <vector>

#include "colour/colourspaces.h"
#include "colour/cssparser.h"
#include "colour/csstokens.h"
#include "colour/oklab.h"
#include "text/text.h"

namespace tintora {

namespace {

using namespace css;
using text::Trim;

// A figure with at most `decimals` decimals, trailing zeros dropped; the same
// in every locale.
std::string Figure(double value, int decimals) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string s = error == std::errc() ? std::string(text, end) : std::string("0");
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::array<double, 3> Coordinates(const Rgb& colour, ColourSpace space) {
  return Convert({ColourSpace::Srgb, {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0}, 1}, space).c;
}

bool Grey(const Rgb& c) { return c.red == c.green && c.green == c.blue; }

// A hue as written: none of a grey's, and 360 as 0.
std::string HueFigure(double h, int decimals) {
  if (std::isnan(h)) return "0";
  std::string s = Figure(h, decimals);
  return s == "360" ? "0" : s;
}

}  // namespace

CssReading ReadCssColour(std::string_view text) {
  CssReading reading;
  std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.back() == ';') trimmed = Trim(trimmed.substr(0, trimmed.size() - 1));
  if (trimmed.size() > kMaxLength) {
    reading.reason = "too long";
    return reading;
  }
  std::string lower;
  lower.reserve(trimmed.size());
  for (char c : trimmed) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      reading.reason = kNotAColour;
      return reading;
    }
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  try {
    std::deque<std::string> decoded;
    const std::vector<Token> tokens = Tokenize(lower, decoded);
    // A value that refers to the document is refused for that, wherever it stands.
    for (const Token& t : tokens)
      if (t.kind == Token::Function && (t.text == "var" || t.text == "env" || t.text == "attr"))
        Refuse("needs a document: " + std::string(t.text) + "()");
    const SpaceColour colour = ParseColour(tokens);
    if (std::isnan(colour.alpha) || colour.alpha < 1) Refuse("not opaque");
    const std::optional<InGamut> inGamut = MapIntoSrgb(colour);
    if (!inGamut) Refuse("number out of range");
    reading.colour = ToRgb8(inGamut->rgb);
    reading.mapped = inGamut->mapped;
  } catch (const Refusal& refusal) {
    reading.reason = refusal.reason;
  }
  return reading;
}

std::optional<Rgb> ParseCssColour(std::string_view text) { return ReadCssColour(text).colour; }
std::string CssHex(const Rgb& colour) { return "#" + colour.code(); }

std::string CssRgb(const Rgb& colour) {
  return "rgb(" + std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
         std::to_string(colour.blue) + ")";
}

std::string CssHsl(const Rgb& colour) {
  const auto hsl = Coordinates(colour, ColourSpace::Hsl);
  return "hsl(" + HueFigure(hsl[0], 1) + " " + Figure(hsl[1], 1) + "% " + Figure(hsl[2], 1) + "%)";
}

std::string CssHwb(const Rgb& colour) {
  const auto hwb = Coordinates(colour, ColourSpace::Hwb);
  return "hwb(" + HueFigure(hwb[0], 2) + " " + Figure(hwb[1], 2) + "% " + Figure(hwb[2], 2) + "%)";
}

std::string CssLab(const Rgb& colour) {
  const auto lab = Coordinates(colour, ColourSpace::Lab);
  // A grey lies on the axis; what is left of a and b is rounding noise.
  const bool grey = Grey(colour);
  return "lab(" + Figure(lab[0], 4) + " " + (grey ? "0" : Figure(lab[1], 4)) + " " +
         (grey ? "0" : Figure(lab[2], 4)) + ")";
}

std::string CssOklab(const Rgb& colour) {
  const auto lab = Coordinates(colour, ColourSpace::OkLab);
  const bool grey = Grey(colour);
  return "oklab(" + Figure(lab[0] * 100, 4) + "% " + (grey ? "0" : Figure(lab[1], 6)) + " " +
         (grey ? "0" : Figure(lab[2], 6)) + ")";
}

std::string CssOklch(const Rgb& colour) {
  const OkLch c = ToOkLch(ToOkLab(colour));
  // A grey has no hue; its chroma is rounding noise.
  const bool grey = Grey(colour);
  return "oklch(" + Figure(c.L * 100, 3) + "% " + (grey ? std::string("0") : Figure(c.C, 5)) + " " +
         (grey ? std::string("0") : HueFigure(c.h, 3)) + ")";
}

std::string CssDisplayP3(const Rgb& colour) {
  const auto p3 = Coordinates(colour, ColourSpace::DisplayP3);
  return "color(display-p3 " + Figure(p3[0], 5) + " " + Figure(p3[1], 5) + " " + Figure(p3[2], 5) + ")";
}

std::string CssPair(const Rgb& fore, const Rgb& back) {
  return "color: " + CssHex(fore) + "; background-color: " + CssHex(back) + ";";
}

}  // namespace tintora
