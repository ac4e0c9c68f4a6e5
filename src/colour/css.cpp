// SPDX-License-Identifier: MIT
#include "colour/css.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "colour/namedcolours.h"
#include "colour/oklab.h"

namespace tintora {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A CSS component: a number, a percentage or a dimension ("30deg"), or the
// keyword none.
struct Token {
  enum Kind { Number, Percent, Dimension, None } kind = Number;
  double value = 0;
  std::string unit;
};

std::optional<Token> ReadToken(std::string_view s) {
  if (s == "none") return Token{Token::None, 0, {}};
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    std::size_t fraction = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fraction;
    if (fraction == 0) return std::nullopt;
    digits += fraction;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && s[i] == 'e') {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t exponent = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++exponent;
    if (exponent > 0) i = j;
  }
  const std::string number(s.substr(0, i));
  Token t;
  t.value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(t.value)) return std::nullopt;
  const std::string_view unit = s.substr(i);
  if (unit.empty()) return t;
  if (unit == "%") {
    t.kind = Token::Percent;
    return t;
  }
  for (char c : unit)
    if (c < 'a' || c > 'z') return std::nullopt;
  t.kind = Token::Dimension;
  t.unit = std::string(unit);
  return t;
}

// The arguments of a colour function: three components and an optional alpha.
struct Arguments {
  std::vector<Token> components;
  std::optional<Token> alpha;
  bool legacy = false;  // separated by commas
};

std::optional<Arguments> ReadArguments(std::string_view inside) {
  Arguments a;
  std::vector<std::string_view> parts;
  if (inside.find(',') != std::string_view::npos) {
    a.legacy = true;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = inside.find(',', start);
      parts.push_back(Trim(inside.substr(start, comma == std::string_view::npos ? inside.npos : comma - start)));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].empty() || std::any_of(parts[i].begin(), parts[i].end(), Blank) || parts[i] == "none")
        return std::nullopt;
      const auto t = ReadToken(parts[i]);
      if (!t) return std::nullopt;
      if (i < 3)
        a.components.push_back(*t);
      else
        a.alpha = *t;
    }
    return a;
  }
  // The space syntax: three components, then "/" and the alpha.
  std::string_view rest = inside;
  std::string_view alphaText;
  if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
    alphaText = Trim(rest.substr(slash + 1));
    rest = rest.substr(0, slash);
    if (alphaText.empty() || std::any_of(alphaText.begin(), alphaText.end(), Blank)) return std::nullopt;
  }
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && Blank(rest[i])) ++i;
    if (i == rest.size()) break;
    std::size_t j = i;
    while (j < rest.size() && !Blank(rest[j])) ++j;
    parts.push_back(rest.substr(i, j - i));
    i = j;
  }
  if (parts.size() != 3) return std::nullopt;
  for (std::string_view p : parts) {
    const auto t = ReadToken(p);
    if (!t) return std::nullopt;
    a.components.push_back(*t);
  }
  if (!alphaText.empty()) {
    const auto t = ReadToken(alphaText);
    if (!t) return std::nullopt;
    a.alpha = *t;
  }
  return a;
}

// An alpha of 1 (or 100 %) or more: the colour is opaque.
bool Opaque(const std::optional<Token>& alpha) {
  if (!alpha) return true;
  switch (alpha->kind) {
    case Token::Number:
      return alpha->value >= 1;
    case Token::Percent:
      return alpha->value >= 100;
    default:
      return false;
  }
}

int Channel(double value) { return static_cast<int>(std::floor(std::clamp(value, 0.0, 255.0) + 0.5)); }

// A hue in degrees from a number or an angle.
std::optional<double> Hue(const Token& t) {
  switch (t.kind) {
    case Token::Number:
    case Token::None:
      return t.value;
    case Token::Dimension:
      if (t.unit == "deg") return t.value;
      if (t.unit == "grad") return t.value * 0.9;
      if (t.unit == "rad") return t.value * 180 / std::numbers::pi;
      if (t.unit == "turn") return t.value * 360;
      return std::nullopt;
    case Token::Percent:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Rgb> FromRgbFunction(const Arguments& a) {
  if (a.legacy) {
    const auto kind = a.components[0].kind;
    if (kind != Token::Number && kind != Token::Percent) return std::nullopt;
    for (const Token& t : a.components)
      if (t.kind != kind) return std::nullopt;
  }
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    const Token& t = a.components[static_cast<std::size_t>(i)];
    switch (t.kind) {
      case Token::Number:
        channels[i] = Channel(t.value);
        break;
      case Token::Percent:
        channels[i] = Channel(t.value * 255 / 100);
        break;
      case Token::None:
        channels[i] = 0;
        break;
      default:
        return std::nullopt;
    }
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

// CSS Color 4's conversion of hue, saturation and lightness to sRGB.
Rgb FromHsl(double hue, double saturation, double lightness) {
  hue = std::fmod(hue, 360);
  if (hue < 0) hue += 360;
  const double s = std::clamp(saturation, 0.0, 100.0) / 100;
  const double l = std::clamp(lightness, 0.0, 100.0) / 100;
  const auto f = [&](double n) {
    const double k = std::fmod(n + hue / 30, 12);
    const double a = s * std::min(l, 1 - l);
    return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {Channel(f(0) * 255), Channel(f(8) * 255), Channel(f(4) * 255)};
}

std::optional<Rgb> FromHslFunction(const Arguments& a) {
  const auto hue = Hue(a.components[0]);
  if (!hue) return std::nullopt;
  double sl[2];
  for (int i = 0; i < 2; ++i) {
    const Token& t = a.components[static_cast<std::size_t>(i + 1)];
    if (t.kind == Token::Percent || (!a.legacy && (t.kind == Token::Number || t.kind == Token::None)))
      sl[i] = t.value;
    else
      return std::nullopt;
  }
  if (a.legacy && a.components[0].kind == Token::None) return std::nullopt;
  return FromHsl(*hue, sl[0], sl[1]);
}

std::optional<Rgb> FromOklchFunction(const Arguments& a) {
  if (a.legacy) return std::nullopt;
  const Token& l = a.components[0];
  const Token& c = a.components[1];
  double lightness, chroma;
  if (l.kind == Token::Number || l.kind == Token::None)
    lightness = l.value;
  else if (l.kind == Token::Percent)
    lightness = l.value / 100;
  else
    return std::nullopt;
  if (c.kind == Token::Number || c.kind == Token::None)
    chroma = c.value;
  else if (c.kind == Token::Percent)
    chroma = c.value / 100 * 0.4;
  else
    return std::nullopt;
  const auto hue = Hue(a.components[2]);
  if (!hue) return std::nullopt;
  lightness = std::clamp(lightness, 0.0, 1.0);
  chroma = std::max(chroma, 0.0);
  return FromLinearRounded(OkLabToLinear(FromOkLch({lightness, chroma, *hue})));
}

struct ExtraName {
  const char* name;
  const char* code;
};
// CSS names beyond the 140 of HTML: rebeccapurple and the "grey" spellings.
constexpr ExtraName kExtraNames[] = {
    {"rebeccapurple", "663399"}, {"grey", "808080"},     {"darkgrey", "A9A9A9"},  {"darkslategrey", "2F4F4F"},
    {"dimgrey", "696969"},       {"lightgrey", "D3D3D3"}, {"lightslategrey", "778899"}, {"slategrey", "708090"},
};

std::optional<Rgb> FromName(std::string_view name) {
  for (int i = 0; i < kNameCount; ++i)
    if (name == ColourNames[static_cast<std::size_t>(i)]) return Rgb::FromCode(ColourNameCodes[static_cast<std::size_t>(i)]);
  for (const ExtraName& e : kExtraNames)
    if (name == e.name) return Rgb::FromCode(e.code);
  return std::nullopt;
}

// A figure with at most `decimals` decimals, trailing zeros dropped.
std::string Figure(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

CssReading ReadCssColour(std::string_view text) {
  CssReading r;
  r.colour = ParseCssColour(text);
  if (!r.colour) r.reason = "not a colour Tintora reads";
  return r;
}

std::optional<Rgb> ParseCssColour(std::string_view text) {
  if (text.size() > 200) return std::nullopt;
  std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.back() == ';') trimmed = Trim(trimmed.substr(0, trimmed.size() - 1));
  std::string s;
  for (char c : trimmed) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    s += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (s.empty()) return std::nullopt;

  if (s[0] == '#') {
    const std::string_view digits = std::string_view(s).substr(1);
    for (char c : digits)
      if (HexDigit(c) < 0) return std::nullopt;
    const auto d = [&](std::size_t i) { return HexDigit(digits[i]); };
    switch (digits.size()) {
      case 4:
        if (digits[3] != 'f') return std::nullopt;
        [[fallthrough]];
      case 3:
        return Rgb{d(0) * 17, d(1) * 17, d(2) * 17};
      case 8:
        if (digits.substr(6) != "ff") return std::nullopt;
        [[fallthrough]];
      case 6:
        return Rgb{d(0) * 16 + d(1), d(2) * 16 + d(3), d(4) * 16 + d(5)};
      default:
        return std::nullopt;
    }
  }

  const std::size_t open = s.find('(');
  if (open == std::string::npos) return FromName(s);
  if (s.back() != ')') return std::nullopt;
  const std::string_view name = std::string_view(s).substr(0, open);
  const auto arguments = ReadArguments(std::string_view(s).substr(open + 1, s.size() - open - 2));
  if (!arguments || !Opaque(arguments->alpha)) return std::nullopt;
  if (name == "rgb" || name == "rgba") return FromRgbFunction(*arguments);
  if (name == "hsl" || name == "hsla") return FromHslFunction(*arguments);
  if (name == "oklch") return FromOklchFunction(*arguments);
  return std::nullopt;
}

std::string CssHex(const Rgb& colour) { return "#" + colour.code(); }

std::string CssRgb(const Rgb& colour) {
  return "rgb(" + std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
         std::to_string(colour.blue) + ")";
}

std::string CssHsl(const Rgb& colour) {
  const double r = colour.red / 255.0, g = colour.green / 255.0, b = colour.blue / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  const double l = (max + min) / 2;
  double h = 0, s = 0;
  const double d = max - min;
  if (d > 0) {
    s = d / (1 - std::abs(2 * l - 1));
    if (max == r)
      h = std::fmod((g - b) / d, 6);
    else if (max == g)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    h *= 60;
    if (h < 0) h += 360;
  }
  std::string hue = Figure(h, 1);
  if (hue == "360") hue = "0";
  return "hsl(" + hue + " " + Figure(s * 100, 1) + "% " + Figure(l * 100, 1) + "%)";
}

std::string CssOklch(const Rgb& colour) {
  const OkLch c = ToOkLch(ToOkLab(colour));
  // A grey has no hue; its chroma is rounding noise.
  const bool grey = colour.red == colour.green && colour.green == colour.blue;
  std::string hue = grey ? "0" : Figure(c.h, 3);
  if (hue == "360") hue = "0";
  return "oklch(" + Figure(c.L * 100, 3) + "% " + (grey ? std::string("0") : Figure(c.C, 5)) + " " + hue + ")";
}

std::string CssPair(const Rgb& fore, const Rgb& back) {
  return "color: " + CssHex(fore) + "; background-color: " + CssHex(back) + ";";
}

}  // namespace tintora
