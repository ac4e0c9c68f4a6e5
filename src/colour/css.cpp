// SPDX-License-Identifier: MIT
#include "colour/css.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <cmath>
#include <numbers>
#include <span>
#include <system_error>
#include <vector>

#include "colour/colourspaces.h"
#include "text/text.h"
#include "colour/colourtext.h"
#include "colour/namedcolours.h"
#include "colour/oklab.h"

namespace tintora {

namespace {

// Limits that keep any text quick to read: the colour's own length (blanks
// around it are not counted) and how deeply functions and brackets nest.
constexpr std::size_t kMaxLength = 2000;
constexpr int kMaxDepth = 24;

constexpr const char* kNotAColour = "not a colour Tintora reads";

struct Refusal {
  std::string reason;
};

[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }
[[noreturn]] void Invalid() { Refuse(kNotAColour); }

using text::Trim;
constexpr auto Blank = text::IsBlank;
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool NameStart(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }
bool NameChar(char c) { return NameStart(c) || Digit(c) || c == '-'; }

// A backslash that starts an escape: one not followed by a newline or the end.
bool EscapeAt(std::string_view s, std::size_t k) {
  return k + 1 < s.size() && s[k] == '\\' && s[k + 1] != '\n' && s[k + 1] != '\r' && s[k + 1] != '\f';
}

void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads a name (an identifier, a function's name, a unit, a hash's digits)
// from i, with CSS's escapes ("r\\gb", "b\\6C ack"), and leaves i after it.
// A name without escapes is a view of s; one with escapes is written out,
// decoded and in lower case, into `decoded`, which must outlive the view.
std::string_view ReadName(std::string_view s, std::size_t& i, std::deque<std::string>& decoded) {
  const std::size_t start = i;
  bool escaped = false;
  std::string out;
  while (i < s.size()) {
    if (NameChar(s[i])) {
      out += s[i++];
      continue;
    }
    if (!EscapeAt(s, i)) break;
    escaped = true;
    ++i;
    if (HexDigitValue(s[i]) < 0) {
      out += s[i++];  // any other character stands for itself
      continue;
    }
    unsigned long cp = 0;
    for (int n = 0; n < 6 && i < s.size() && HexDigitValue(s[i]) >= 0; ++n, ++i)
      cp = cp * 16 + static_cast<unsigned long>(HexDigitValue(s[i]));
    if (i < s.size() && Blank(s[i])) i += (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2u : 1u;
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    AppendUtf8(out, cp);
  }
  if (!escaped) return s.substr(start, i - start);
  decoded.push_back(std::move(out));
  return decoded.back();
}


// A token of CSS's syntax, as much of it as colour values use. The text is
// already in lower case, as every name and keyword in a colour is
// case-insensitive.
struct Token {
  enum Kind { Ident, Function, Hash, Number, Percentage, Dimension, Space, Comma, Delim, Open, Close, End };
  Kind kind = End;
  std::string_view text;  // a name, a function's name, a hash's digits, a unit or the delimiter
  double value = 0;
};

// A number's text (sign, digits, fraction, exponent) as a double, the same
// in every locale. A number too large for a double is refused rather than
// changed; one too small to hold is zero.
double NumberValue(std::string_view text, bool negativeExponent) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (!negativeExponent) Refuse("number out of range");
    return text.front() == '-' ? -0.0 : 0.0;
  }
  if (error != std::errc() || end != text.data() + text.size()) Invalid();
  return value;
}

std::vector<Token> Tokenize(std::string_view s, std::deque<std::string>& decoded) {
  std::vector<Token> tokens;
  int depth = 0;
  std::size_t i = 0;
  const auto at = [&s](std::size_t k) { return k < s.size() ? s[k] : '\0'; };
  while (i < s.size()) {
    const char c = s[i];
    if (Blank(c)) {
      while (i < s.size() && Blank(s[i])) ++i;
      tokens.push_back({Token::Space, {}, 0});
      continue;
    }
    if (c == '/' && at(i + 1) == '*') {
      const std::size_t close = s.find("*/", i + 2);
      i = close == std::string_view::npos ? s.size() : close + 2;
      continue;
    }
    const bool numberStart = Digit(c) || (c == '.' && Digit(at(i + 1))) ||
                             ((c == '+' || c == '-') && (Digit(at(i + 1)) || (at(i + 1) == '.' && Digit(at(i + 2)))));
    if (numberStart) {
      const std::size_t start = i;
      if (c == '+' || c == '-') ++i;
      while (Digit(at(i))) ++i;
      if (at(i) == '.' && Digit(at(i + 1))) {
        ++i;
        while (Digit(at(i))) ++i;
      }
      bool negativeExponent = false;
      if (at(i) == 'e' && (Digit(at(i + 1)) || ((at(i + 1) == '+' || at(i + 1) == '-') && Digit(at(i + 2))))) {
        negativeExponent = at(i + 1) == '-';
        i += 2;
        while (Digit(at(i))) ++i;
      }
      Token t{Token::Number, {}, NumberValue(s.substr(start, i - start), negativeExponent)};
      if (at(i) == '%') {
        t.kind = Token::Percentage;
        ++i;
      } else if (NameStart(at(i)) || EscapeAt(s, i) ||
                 (at(i) == '-' && (NameStart(at(i + 1)) || at(i + 1) == '-' || EscapeAt(s, i + 1)))) {
        t.kind = Token::Dimension;
        t.text = ReadName(s, i, decoded);
      }
      tokens.push_back(t);
      continue;
    }
    if (NameStart(c) || EscapeAt(s, i) || (c == '-' && (NameStart(at(i + 1)) || at(i + 1) == '-' || EscapeAt(s, i + 1)))) {
      Token t{Token::Ident, ReadName(s, i, decoded), 0};
      if (at(i) == '(') {
        t.kind = Token::Function;
        ++i;
        if (++depth > kMaxDepth) Refuse("nested too deeply");
      }
      tokens.push_back(t);
      continue;
    }
    if (c == '#' && (NameChar(at(i + 1)) || EscapeAt(s, i + 1))) {
      ++i;
      tokens.push_back({Token::Hash, ReadName(s, i, decoded), 0});
      continue;
    }
    if (c == '\\' || c == '"' || c == '\'') Invalid();  // a lone backslash and strings: never part of a colour
    if (c == '(') {
      if (++depth > kMaxDepth) Refuse("nested too deeply");
      tokens.push_back({Token::Open, {}, 0});
    } else if (c == ')') {
      --depth;
      tokens.push_back({Token::Close, {}, 0});
    } else if (c == ',') {
      tokens.push_back({Token::Comma, {}, 0});
    } else {
      tokens.push_back({Token::Delim, s.substr(i, 1), 0});
    }
    ++i;
  }
  tokens.push_back({Token::End, {}, 0});
  return tokens;
}

// A value inside a colour function: a number, a percentage, an angle (in
// degrees) or none.
struct Value {
  enum Type { Number, Percent, Angle, None };
  Type type = Number;
  double v = 0;
};

// A channel keyword of a relative colour ("r", "h", "alpha") and its value.
struct Keyword {
  std::string_view name;
  double value;
};

double Finite(double v) {
  if (!std::isfinite(v)) Refuse("number out of range");
  return v;
}

std::optional<double> AngleInDegrees(std::string_view unit, double v) {
  if (unit == "deg") return v;
  if (unit == "grad") return v * 0.9;
  if (unit == "rad") return v * 180 / std::numbers::pi;
  if (unit == "turn") return v * 360;
  return std::nullopt;
}

bool IsMath(const Token& t) {
  return t.kind == Token::Function && (t.text == "calc" || t.text == "min" || t.text == "max" || t.text == "clamp");
}

// How one of a function's three channels is written: what 100 % stands for,
// whether it is a hue (a number or an angle, no percentage), and the range it
// is clamped to.
struct Channel {
  double percent;
  bool hue;
  double low, high;
};

// rgb(), hsl(), hwb(), lab(), lch(), oklab() and oklch().
struct Form {
  std::string_view name;
  ColourSpace space;
  std::array<std::string_view, 3> keywords;  // a relative colour's channel keywords
  double scale;                              // the function's numbers per coordinate of the space
  std::array<Channel, 3> channels;
  bool legacy;  // the comma syntax is allowed
};

constexpr double kInf = INFINITY;
constexpr Form kForms[] = {
    {"rgb", ColourSpace::Srgb, {"r", "g", "b"}, 255,
     {{{255, false, 0, 255}, {255, false, 0, 255}, {255, false, 0, 255}}}, true},
    {"hsl", ColourSpace::Hsl, {"h", "s", "l"}, 1,
     {{{0, true, -kInf, kInf}, {100, false, 0, 100}, {100, false, 0, 100}}}, true},
    {"hwb", ColourSpace::Hwb, {"h", "w", "b"}, 1,
     {{{0, true, -kInf, kInf}, {100, false, 0, 100}, {100, false, 0, 100}}}, false},
    {"lab", ColourSpace::Lab, {"l", "a", "b"}, 1,
     {{{100, false, 0, 100}, {125, false, -kInf, kInf}, {125, false, -kInf, kInf}}}, false},
    {"lch", ColourSpace::Lch, {"l", "c", "h"}, 1,
     {{{100, false, 0, 100}, {150, false, 0, kInf}, {0, true, -kInf, kInf}}}, false},
    {"oklab", ColourSpace::OkLab, {"l", "a", "b"}, 1,
     {{{1, false, 0, 1}, {0.4, false, -kInf, kInf}, {0.4, false, -kInf, kInf}}}, false},
    {"oklch", ColourSpace::OkLch, {"l", "c", "h"}, 1,
     {{{1, false, 0, 1}, {0.4, false, 0, kInf}, {0, true, -kInf, kInf}}}, false},
};
// color()'s channels: 100 % is 1, nothing clamped.
constexpr Channel kColorChannel{1, false, -kInf, kInf};

class Reader {
 public:
  explicit Reader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  SpaceColour Colour() {
    const Token& t = Next();
    switch (t.kind) {
      case Token::Hash:
        return FromHash(t.text);
      case Token::Ident:
        return FromName(t.text);
      case Token::Function:
        return FromFunction(t.text);
      default:
        Invalid();
    }
  }

  void ExpectEnd() {
    if (Next().kind != Token::End) Invalid();
  }

 private:
  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;

  void SkipSpace() {
    while (tokens_[at_].kind == Token::Space) ++at_;
  }
  const Token& Peek() {
    SkipSpace();
    return tokens_[at_];
  }
  const Token& Next() {
    SkipSpace();
    const Token& t = tokens_[at_];
    if (t.kind != Token::End) ++at_;
    return t;
  }
  bool PeekDelim(char c) {
    const Token& t = Peek();
    return t.kind == Token::Delim && t.text[0] == c;
  }
  void Expect(Token::Kind kind) {
    if (Next().kind != kind) Invalid();
  }
  bool TakeIdent(std::string_view name) {
    const Token& t = Peek();
    if (t.kind != Token::Ident || t.text != name) return false;
    ++at_;
    return true;
  }

  static SpaceColour FromHash(std::string_view digits) {
    for (char c : digits)
      if (HexDigitValue(c) < 0) Invalid();
    const auto d = [&](std::size_t i) { return HexDigitValue(digits[i]); };
    switch (digits.size()) {
      case 3:
      case 4: {
        const double alpha = digits.size() == 4 ? d(3) / 15.0 : 1;
        return {ColourSpace::Srgb, {d(0) / 15.0, d(1) / 15.0, d(2) / 15.0}, alpha};
      }
      case 6:
      case 8: {
        const auto pair = [&](std::size_t i) { return (d(i) * 16 + d(i + 1)) / 255.0; };
        return {ColourSpace::Srgb, {pair(0), pair(2), pair(4)}, digits.size() == 8 ? pair(6) : 1};
      }
      default:
        Invalid();
    }
  }

  static SpaceColour FromName(std::string_view name) {
    if (const auto named = NamedColourValue(name))
      return {ColourSpace::Srgb, {named->red / 255.0, named->green / 255.0, named->blue / 255.0}, 1};
    if (name == "transparent") return {ColourSpace::Srgb, {0, 0, 0}, 0};
    if (name == "currentcolor") Refuse("needs a document: currentcolor");
    static constexpr std::string_view kDocumentKeywords[] = {"inherit", "initial", "unset", "revert", "revert-layer"};
    for (std::string_view k : kDocumentKeywords)
      if (name == k) Refuse("needs a document: " + std::string(name));
    // CSS's system colours, the current ones and the deprecated ones.
    static constexpr std::string_view kSystemColours[] = {
        "accentcolor", "accentcolortext", "activetext", "buttonborder", "buttonface", "buttontext", "canvas",
        "canvastext", "field", "fieldtext", "graytext", "highlight", "highlighttext", "linktext", "mark",
        "marktext", "selecteditem", "selecteditemtext", "visitedtext", "activeborder", "activecaption",
        "appworkspace", "background", "buttonhighlight", "buttonshadow", "captiontext", "inactiveborder",
        "inactivecaption", "inactivecaptiontext", "infobackground", "infotext", "menu", "menutext", "scrollbar",
        "threeddarkshadow", "threedface", "threedhighlight", "threedlightshadow", "threedshadow", "window",
        "windowframe", "windowtext"};
    for (std::string_view k : kSystemColours)
      if (name == k) Refuse("needs a document: system colour " + std::string(name));
    Invalid();
  }

  // ---- Values: numbers, percentages, angles, none, and CSS's math.

  Value Component(std::span<const Keyword> keywords) {
    const Token& t = Peek();
    if (t.kind == Token::Ident && t.text == "none") {
      ++at_;
      return {Value::None, 0};
    }
    return Unit(keywords);
  }

  // One term of a sum or product: a literal, a constant, a channel keyword,
  // a bracketed sum or a math function.
  Value Unit(std::span<const Keyword> keywords) {
    const Token& t = Next();
    switch (t.kind) {
      case Token::Number:
        return {Value::Number, t.value};
      case Token::Percentage:
        return {Value::Percent, t.value};
      case Token::Dimension:
        if (const auto degrees = AngleInDegrees(t.text, t.value)) return {Value::Angle, Finite(*degrees)};
        Invalid();
      case Token::Ident:
        for (const Keyword& k : keywords)
          if (k.name == t.text) return {Value::Number, k.value};
        if (t.text == "e") return {Value::Number, std::numbers::e};
        if (t.text == "pi") return {Value::Number, std::numbers::pi};
        Invalid();
      case Token::Open: {
        const Value v = Sum(keywords);
        Expect(Token::Close);
        return v;
      }
      case Token::Function:
        if (IsMath(t)) return Math(t.text, keywords);
        Invalid();
      default:
        Invalid();
    }
  }

  Value Math(std::string_view name, std::span<const Keyword> keywords) {
    std::vector<Value> arguments{Sum(keywords)};
    if (name != "calc")
      while (Peek().kind == Token::Comma) {
        ++at_;
        arguments.push_back(Sum(keywords));
      }
    Expect(Token::Close);
    for (const Value& a : arguments)
      if (a.type != arguments[0].type) Invalid();
    Value result = arguments[0];
    if (name == "min" || name == "max") {
      for (const Value& a : arguments) result.v = name == "min" ? std::min(result.v, a.v) : std::max(result.v, a.v);
    } else if (name == "clamp") {
      if (arguments.size() != 3) Invalid();
      result.v = std::max(arguments[0].v, std::min(arguments[1].v, arguments[2].v));
    }
    return result;
  }

  // A sum: "+" and "-" need blanks on both sides.
  Value Sum(std::span<const Keyword> keywords) {
    Value total = Product(keywords);
    for (;;) {
      std::size_t k = at_;
      if (tokens_[k].kind != Token::Space) return total;
      while (tokens_[k].kind == Token::Space) ++k;
      const Token& op = tokens_[k];
      if (op.kind != Token::Delim || (op.text[0] != '+' && op.text[0] != '-') || tokens_[k + 1].kind != Token::Space)
        return total;
      at_ = k + 1;
      const Value term = Product(keywords);
      if (term.type != total.type) Invalid();
      total.v = Finite(op.text[0] == '+' ? total.v + term.v : total.v - term.v);
    }
  }

  Value Product(std::span<const Keyword> keywords) {
    Value product = Unit(keywords);
    for (;;) {
      // Blanks before a sum's operator are the sum's to see.
      const std::size_t before = at_;
      if (!PeekDelim('*') && !PeekDelim('/')) {
        at_ = before;
        return product;
      }
      const bool divide = Next().text[0] == '/';
      const Value factor = Unit(keywords);
      if (divide) {
        if (factor.type != Value::Number) Invalid();
        product.v = Finite(product.v / factor.v);
      } else {
        if (product.type != Value::Number && factor.type != Value::Number) Invalid();
        if (product.type == Value::Number) product.type = factor.type;
        product.v = Finite(product.v * factor.v);
      }
    }
  }

  // ---- Colour functions.

  static double Resolve(const Value& v, const Channel& c) {
    switch (v.type) {
      case Value::None:
        return NAN;
      case Value::Number:
        return std::clamp(v.v, c.low, c.high);
      case Value::Percent:
        if (c.hue) Invalid();
        return std::clamp(v.v * c.percent / 100, c.low, c.high);
      case Value::Angle:
        if (!c.hue) Invalid();
        return v.v;
    }
    Invalid();
  }

  double Alpha(std::span<const Keyword> keywords) {
    const Value a = Component(keywords);
    switch (a.type) {
      case Value::None:
        return NAN;
      case Value::Number:
        return std::clamp(a.v, 0.0, 1.0);
      case Value::Percent:
        return std::clamp(a.v / 100, 0.0, 1.0);
      case Value::Angle:
        break;
    }
    Invalid();
  }

  // The keywords of a relative colour's origin, its coordinates scaled.
  static std::vector<Keyword> OriginKeywords(const SpaceColour& origin, const std::array<std::string_view, 3>& names,
                                             double scale) {
    const auto value = [](double v) { return std::isnan(v) ? 0.0 : v; };
    return {{names[0], value(origin.c[0]) * scale},
            {names[1], value(origin.c[1]) * scale},
            {names[2], value(origin.c[2]) * scale},
            {"alpha", value(origin.alpha)}};
  }

  // "from <colour>" at the start of a function: the origin in `space`.
  std::optional<SpaceColour> Origin(ColourSpace space) {
    if (!TakeIdent("from")) return std::nullopt;
    SpaceColour origin = Convert(Colour(), space);
    if (std::isnan(origin.alpha)) origin.alpha = 0;
    return origin;
  }

  SpaceColour FromFunction(std::string_view name) {
    if (name == "color") return FromColorFunction();
    if (name == "color-mix") return FromMix();
    if (name == "light-dark") Refuse("needs a document: light-dark()");
    if (name == "var" || name == "env" || name == "attr") Refuse("needs a document: " + std::string(name) + "()");
    const std::string_view base = (name == "rgba" || name == "hsla") ? name.substr(0, 3) : name;
    const Form* form = nullptr;
    for (const Form& f : kForms)
      if (f.name == base) form = &f;
    if (!form) Invalid();

    std::vector<Keyword> keywords;
    const std::optional<SpaceColour> origin = Origin(form->space);
    if (origin) keywords = OriginKeywords(*origin, form->keywords, form->scale);

    const Value first = Component(keywords);
    if (Peek().kind == Token::Comma) {
      if (!form->legacy || origin || first.type == Value::None) Invalid();
      return Legacy(*form, first);
    }
    const Value values[3] = {first, Component(keywords), Component(keywords)};
    SpaceColour out{form->space, {}, origin ? origin->alpha : 1};
    for (std::size_t i = 0; i < 3; ++i) out.c[i] = Resolve(values[i], form->channels[i]) / form->scale;
    if (PeekDelim('/')) {
      ++at_;
      out.alpha = Alpha(keywords);
    }
    Expect(Token::Close);
    return out;
  }

  // rgb() and hsl() with commas: no none; rgb()'s channels all numbers or all
  // percentages, hsl()'s saturation and lightness percentages.
  SpaceColour Legacy(const Form& form, const Value& first) {
    Value values[3] = {first, {}, {}};
    for (int i = 1; i < 3; ++i) {
      Expect(Token::Comma);
      values[i] = Component({});
    }
    double alpha = 1;
    if (Peek().kind == Token::Comma) {
      ++at_;
      alpha = Alpha({});
      if (std::isnan(alpha)) Invalid();
    }
    Expect(Token::Close);
    SpaceColour out{form.space, {}, alpha};
    for (std::size_t i = 0; i < 3; ++i) {
      const Value& v = values[i];
      if (v.type == Value::None) Invalid();
      if (form.space == ColourSpace::Srgb ? v.type != values[0].type : (i > 0 && v.type != Value::Percent)) Invalid();
      out.c[i] = Resolve(v, form.channels[i]) / form.scale;
    }
    return out;
  }

  // color(): a named RGB or XYZ space and three channels.
  SpaceColour FromColorFunction() {
    std::optional<SpaceColour> origin;
    if (TakeIdent("from")) origin = Colour();
    const Token& spaceName = Next();
    if (spaceName.kind != Token::Ident) Invalid();
    const auto space = ColourSpaceNamed(spaceName.text);
    if (!space || IsPolar(*space) || *space == ColourSpace::Lab || *space == ColourSpace::OkLab) Invalid();
    std::vector<Keyword> keywords;
    if (origin) {
      origin = Convert(*origin, *space);
      if (std::isnan(origin->alpha)) origin->alpha = 0;
      const bool xyz = *space == ColourSpace::XyzD50 || *space == ColourSpace::XyzD65;
      keywords = OriginKeywords(*origin, xyz ? std::array<std::string_view, 3>{"x", "y", "z"}
                                             : std::array<std::string_view, 3>{"r", "g", "b"},
                                1);
    }
    SpaceColour out{*space, {}, origin ? origin->alpha : 1};
    for (std::size_t i = 0; i < 3; ++i) out.c[i] = Resolve(Component(keywords), kColorChannel);
    if (PeekDelim('/')) {
      ++at_;
      out.alpha = Alpha(keywords);
    }
    Expect(Token::Close);
    return out;
  }

  // One colour of color-mix() and its percentage, in either order.
  struct MixPart {
    SpaceColour colour;
    std::optional<double> percent;
  };

  std::optional<double> MixPercent() {
    const Token& t = Peek();
    if (t.kind != Token::Percentage && !IsMath(t)) return std::nullopt;
    const Value v = Unit({});
    if (v.type != Value::Percent || v.v < 0 || v.v > 100) Invalid();
    return v.v / 100;
  }

  MixPart ReadMixPart() {
    MixPart part;
    part.percent = MixPercent();
    part.colour = Colour();
    if (!part.percent) part.percent = MixPercent();
    return part;
  }

  SpaceColour FromMix() {
    if (!TakeIdent("in")) Invalid();
    const Token& spaceName = Next();
    if (spaceName.kind != Token::Ident) Invalid();
    const auto space = ColourSpaceNamed(spaceName.text);
    if (!space) Invalid();
    enum class HueWay { Shorter, Longer, Increasing, Decreasing } way = HueWay::Shorter;
    if (Peek().kind == Token::Ident) {
      const std::string_view w = Next().text;
      if (w == "shorter")
        way = HueWay::Shorter;
      else if (w == "longer")
        way = HueWay::Longer;
      else if (w == "increasing")
        way = HueWay::Increasing;
      else if (w == "decreasing")
        way = HueWay::Decreasing;
      else
        Invalid();
      if (!IsPolar(*space) || !TakeIdent("hue")) Invalid();
    }
    Expect(Token::Comma);
    const MixPart first = ReadMixPart();
    Expect(Token::Comma);
    const MixPart second = ReadMixPart();
    Expect(Token::Close);

    // Percentages: a missing one is the rest of 100 %; a sum over 100 % is
    // scaled down to it, and a sum under it makes the mix that much transparent.
    double p1 = first.percent.value_or(second.percent ? 1 - *second.percent : 0.5);
    double p2 = second.percent.value_or(1 - p1);
    const double sum = p1 + p2;
    if (sum <= 0) Invalid();
    const double alphaScale = sum < 1 - 1e-12 ? sum : 1;
    p1 /= sum;
    p2 /= sum;

    SpaceColour a = ConvertForMixing(first.colour, *space), b = ConvertForMixing(second.colour, *space);
    const int hue = HueIndex(*space);
    // A missing coordinate takes the other colour's.
    for (std::size_t i = 0; i < 3; ++i) {
      if (std::isnan(a.c[i])) a.c[i] = b.c[i];
      if (std::isnan(b.c[i])) b.c[i] = a.c[i];
    }
    if (std::isnan(a.alpha)) a.alpha = b.alpha;
    if (std::isnan(b.alpha)) b.alpha = a.alpha;
    const double alphaA = std::isnan(a.alpha) ? 1 : a.alpha, alphaB = std::isnan(b.alpha) ? 1 : b.alpha;
    const double alpha = alphaA + (alphaB - alphaA) * p2;
    SpaceColour out{*space, {}, alpha * alphaScale};
    for (std::size_t i = 0; i < 3; ++i) {
      double x = a.c[i], y = b.c[i];
      if (std::isnan(x)) {
        out.c[i] = NAN;
        continue;
      }
      if (static_cast<int>(i) == hue) {
        x = std::fmod(x, 360);
        if (x < 0) x += 360;
        y = std::fmod(y, 360);
        if (y < 0) y += 360;
        const double d = y - x;
        switch (way) {
          case HueWay::Shorter:
            if (d > 180)
              x += 360;
            else if (d < -180)
              y += 360;
            break;
          case HueWay::Longer:
            if (d > 0 && d < 180)
              x += 360;
            else if (d > -180 && d <= 0)
              y += 360;
            break;
          case HueWay::Increasing:
            if (d < 0) y += 360;
            break;
          case HueWay::Decreasing:
            if (d > 0) x += 360;
            break;
        }
        out.c[i] = x + (y - x) * p2;
        continue;
      }
      // Interpolated premultiplied by alpha.
      const double v = x * alphaA + (y * alphaB - x * alphaA) * p2;
      out.c[i] = alpha > 0 ? v / alpha : v;
    }
    return out;
  }
};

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
    Reader reader(tokens);
    const SpaceColour colour = reader.Colour();
    reader.ExpectEnd();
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
