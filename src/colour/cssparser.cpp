// SPDX-License-Identifier: MIT
#include "colour/cssparser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>

#include "colour/colourtext.h"
#include "colour/namedcolours.h"

namespace tintora::css {

namespace {

// A value inside a colour function: a number, a percentage, an angle (in
// degrees) or none.
struct Value {
  // The type acts as a unit check: Sum adds only like types, Product allows at most one factor
  // that is not a plain number, and Resolve decides which types a channel takes.
  enum Type { Number, Percent, Angle, None };
  Type type = Number;
  double v = 0;
};

// A channel keyword of a relative colour ("r", "h", "alpha") and its value.
struct Keyword {
  // OriginKeywords has already replaced a missing coordinate by 0 and scaled the value to the
  // function's own numbers, so Unit can hand it out as a plain number.
  std::string_view name;
  double value;
};

// Run after each arithmetic step, so an overflow or a division by zero ends the reading. calc(1 /
// 0) is refused here instead of being clamped to a channel's upper limit.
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

// Shared by Unit and MixPercent: the latter needs it to tell a calculated percentage from a
// function that starts a colour.
bool IsMath(const Token& t) {
  return t.kind == Token::Function && (t.text == "calc" || t.text == "min" || t.text == "max" || t.text == "clamp");
}

// How one of a function's three channels is written: what 100 % stands for,
// whether it is a hue (a number or an angle, no percentage), and the range it
// is clamped to.
struct Channel {
  // 0 for a hue, where it is never used because Resolve refuses the percentage first. For
  // oklch()'s chroma 50% gives 0.4 * 50 / 100 = 0.2.
  double percent;
  bool hue;
  // Limits in the function's own numbers, applied before the division by Form::scale; an infinite
  // limit leaves that side open.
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
// rgba and hsla have no rows, since FromFunction cuts their last letter before the search. Chroma
// has only a floor of 0, so colours beyond sRGB keep their full chroma until the gamut mapping.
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

// A recursive descent over the tokens with a single cursor, at_. Colours nest through Colour,
// FromFunction and Origin or ReadMixPart; anything unacceptable leaves by an exception, so no
// method has to restore state after a failure. The token list must finish with an End token,
// because the cursor is never compared with the list's size.
class Reader {
 public:
  explicit Reader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  // Reads one colour and stops right behind it, which lets it serve for nested colours too. What
  // may follow is the caller's to check: a comma or "/" inside a function, ExpectEnd at the
  // outermost level.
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
  // Held by reference, so the caller's list must outlive the reader.
  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;

  // Blanks stay in the list as tokens because Sum depends on them; the other methods pass over
  // them here.
  void SkipSpace() {
    while (tokens_[at_].kind == Token::Space) ++at_;
  }
  // Moves the cursor past blanks even though it takes no token. Code that still needs to see those
  // blanks must save at_ first, as Product does.
  const Token& Peek() {
    SkipSpace();
    return tokens_[at_];
  }
  // End is returned but never passed, so reading on at the end of the text keeps giving End and
  // cannot run off the list.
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
  // On a mismatch only blanks are consumed, so the caller can go on to try the same token as
  // something else.
  bool TakeIdent(std::string_view name) {
    const Token& t = Peek();
    if (t.kind != Token::Ident || t.text != name) return false;
    ++at_;
    return true;
  }

  static SpaceColour FromHash(std::string_view digits) {
    // Every digit is checked before any is used; a negative digit value would otherwise be worked
    // into a channel.
    for (char c : digits)
      if (HexDigitValue(c) < 0) Invalid();
    const auto d = [&](std::size_t i) { return HexDigitValue(digits[i]); };
    switch (digits.size()) {
      case 3:
      case 4: {
        // A short digit stands for itself doubled, and dividing by 15 gives the same fraction: 8 /
        // 15 equals 0x88 / 255, that is 136 / 255.
        const double alpha = digits.size() == 4 ? d(3) / 15.0 : 1;
        return {ColourSpace::Srgb, {d(0) / 15.0, d(1) / 15.0, d(2) / 15.0}, alpha};
      }
      case 6:
      case 8: {
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, then 128 / 255.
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
    // Not refused at this point, because a surrounding function may still set its own alpha, as
    // rgb(from transparent r g b / 1) does. ReadCssColour judges the final alpha.
    if (name == "transparent") return {ColourSpace::Srgb, {0, 0, 0}, 0};
    if (name == "currentcolor") Refuse("needs a document: currentcolor");
    // This list and the next only choose a more telling reason; a name found in neither is refused
    // all the same.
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
    // none is accepted only as a whole component. Inside calc() the word reaches Unit, which does
    // not know it and refuses.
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
    // The cases that end in Invalid() count on it not returning; otherwise they would run into the
    // case below.
    switch (t.kind) {
      case Token::Number:
        return {Value::Number, t.value};
      case Token::Percentage:
        return {Value::Percent, t.value};
      case Token::Dimension:
        // The conversion can overflow although the written number was finite, as with 1e308turn,
        // hence the check on the result.
        if (const auto degrees = AngleInDegrees(t.text, t.value)) return {Value::Angle, Finite(*degrees)};
        Invalid();
      case Token::Ident:
        // A channel keyword is always a plain number, even for a hue. So calc(h + 20) works, while
        // calc(h + 20deg) is refused by Sum for mixing types.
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

  // Called once the function's token is taken; reads the arguments and the closing bracket.
  Value Math(std::string_view name, std::span<const Keyword> keywords) {
    std::vector<Value> arguments{Sum(keywords)};
    // calc() takes a single sum, so a comma in it is left for the Expect below to refuse.
    if (name != "calc")
      while (Peek().kind == Token::Comma) {
        ++at_;
        arguments.push_back(Sum(keywords));
      }
    Expect(Token::Close);
    // Arguments of different types cannot be compared, so min(10, 50%) is refused whatever channel
    // it stands in.
    for (const Value& a : arguments)
      if (a.type != arguments[0].type) Invalid();
    Value result = arguments[0];
    if (name == "min" || name == "max") {
      for (const Value& a : arguments) result.v = name == "min" ? std::min(result.v, a.v) : std::max(result.v, a.v);
    } else if (name == "clamp") {
      if (arguments.size() != 3) Invalid();
      // The lower bound is applied last and wins when the bounds cross: clamp(10, 5, 3) gives
      // max(10, min(5, 3)) = 10.
      result.v = std::max(arguments[0].v, std::min(arguments[1].v, arguments[2].v));
    }
    return result;
  }

  // A sum: "+" and "-" need blanks on both sides.
  Value Sum(std::span<const Keyword> keywords) {
    // Terms are whole products, which gives "*" and "/" their precedence: in 1 + 2 * 3 the second
    // term arrives as 6 and the total is 7. The loop works from the left, so 10 - 4 - 3 is 3.
    Value total = Product(keywords);
    for (;;) {
      // Looks ahead with a separate index and moves the cursor only once a full operator with its
      // blanks is found; otherwise what follows is left untouched for the caller.
      std::size_t k = at_;
      if (tokens_[k].kind != Token::Space) return total;
      while (tokens_[k].kind == Token::Space) ++k;
      const Token& op = tokens_[k];
      // Looking at k + 1 stays inside the list, because a Delim token is not the last one: End
      // comes after it.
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
        // PeekDelim has already moved past the blanks. Without this step back Sum would see no
        // blank before its operator and stop, and calc(1 + 2) would be refused.
        at_ = before;
        return product;
      }
      const bool divide = Next().text[0] == '/';
      const Value factor = Unit(keywords);
      if (divide) {
        // Only a plain number may divide, so the result keeps the type of the left side: 50% / 2
        // is 25%.
        if (factor.type != Value::Number) Invalid();
        product.v = Finite(product.v / factor.v);
      } else {
        // At most one factor may carry a unit, and the product takes it over: 2 * 50% becomes the
        // percentage 100.
        if (product.type != Value::Number && factor.type != Value::Number) Invalid();
        if (product.type == Value::Number) product.type = factor.type;
        product.v = Finite(product.v * factor.v);
      }
    }
  }

  // ---- Colour functions.

  static double Resolve(const Value& v, const Channel& c) {
    // Gives the channel in the function's numbers, still to be divided by the form's scale. A
    // missing channel becomes NaN, the mark that OriginKeywords and FromMix look for.
    switch (v.type) {
      case Value::None:
        return NAN;
      case Value::Number:
        return std::clamp(v.v, c.low, c.high);
      case Value::Percent:
        if (c.hue) Invalid();
        // For lab()'s a, 50% gives 125 * 50 / 100 = 62.5.
        return std::clamp(v.v * c.percent / 100, c.low, c.high);
      case Value::Angle:
        if (!c.hue) Invalid();
        // No clamp is needed, since each hue channel in kForms has infinite limits.
        return v.v;
    }
    Invalid();
  }

  double Alpha(std::span<const Keyword> keywords) {
    // Follows the same pattern as Resolve with 100 % as 1, and out-of-range values are clamped,
    // not refused: 150% becomes 1. A missing alpha stays NaN.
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
    // A missing coordinate counts as 0 in calculations; a NaN here would make Finite refuse calc(h
    // + 20).
    const auto value = [](double v) { return std::isnan(v) ? 0.0 : v; };
    return {{names[0], value(origin.c[0]) * scale},
            {names[1], value(origin.c[1]) * scale},
            {names[2], value(origin.c[2]) * scale},
            {"alpha", value(origin.alpha)}};
  }

  // "from <colour>" at the start of a function: the origin in `space`.
  std::optional<SpaceColour> Origin(ColourSpace space) {
    if (!TakeIdent("from")) return std::nullopt;
    // Colour() may itself meet another "from", which is how relative colours nest. The conversion
    // comes before the keywords are made, so they name coordinates of the outer function's space.
    SpaceColour origin = Convert(Colour(), space);
    // A missing alpha becomes 0 here, so a function without its own "/" inherits 0 and not NaN.
    if (std::isnan(origin.alpha)) origin.alpha = 0;
    return origin;
  }

  // The function token is already taken, so each branch that returns a colour must also consume
  // the closing bracket.
  SpaceColour FromFunction(std::string_view name) {
    if (name == "color") return FromColorFunction();
    if (name == "color-mix") return FromMix();
    if (name == "light-dark") Refuse("needs a document: light-dark()");
    if (name == "var" || name == "env" || name == "attr") Refuse("needs a document: " + std::string(name) + "()");
    // Only these two aliases are shortened; any other name with an added "a" finds no form and is
    // refused.
    const std::string_view base = (name == "rgba" || name == "hsla") ? name.substr(0, 3) : name;
    const Form* form = nullptr;
    for (const Form& f : kForms)
      if (f.name == base) form = &f;
    if (!form) Invalid();

    std::vector<Keyword> keywords;
    const std::optional<SpaceColour> origin = Origin(form->space);
    if (origin) keywords = OriginKeywords(*origin, form->keywords, form->scale);

    // The first channel is read before the syntax is known: the token behind it, a comma or not,
    // decides between the two.
    const Value first = Component(keywords);
    if (Peek().kind == Token::Comma) {
      if (!form->legacy || origin || first.type == Value::None) Invalid();
      return Legacy(*form, first);
    }
    // The order matters, as each call moves the cursor. Braces guarantee evaluation from left to
    // right, which function arguments would not.
    const Value values[3] = {first, Component(keywords), Component(keywords)};
    SpaceColour out{form->space, {}, origin ? origin->alpha : 1};
    // Clamped first, then scaled: 300 in rgb() becomes 255 and then 1. In rgb(from #ff8000 r g
    // calc(b + 20)) the keyword b is 0, so the last channel is 20 / 255.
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
      // No keywords are passed, because the comma syntax is refused for relative colours before
      // this method is reached.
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
      // rgb(10, 20%, 30) fails the comparison with the first channel. Three angles in rgb() would
      // pass it, but Resolve refuses them; it also checks the type of hsl()'s hue, which is exempt
      // here.
      if (form.space == ColourSpace::Srgb ? v.type != values[0].type : (i > 0 && v.type != Value::Percent)) Invalid();
      out.c[i] = Resolve(v, form.channels[i]) / form.scale;
    }
    return out;
  }

  // color(): a named RGB or XYZ space and three channels.
  SpaceColour FromColorFunction() {
    std::optional<SpaceColour> origin;
    // Origin() cannot be used, since the space is named only after the origin colour; the
    // conversion has to wait until it is known.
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
    // Read one at a time in written order. Nothing is clamped, so a value beyond sRGB survives for
    // MapIntoSrgb to deal with.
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
    // A fraction from 0 to 1, or nothing when no percentage was written.
    std::optional<double> percent;
  };

  std::optional<double> MixPercent() {
    const Token& t = Peek();
    // Consumes nothing but blanks when no percentage starts here, so it can be tried both before
    // and after the colour.
    if (t.kind != Token::Percentage && !IsMath(t)) return std::nullopt;
    const Value v = Unit({});
    // Out of range is refused, not clamped as an alpha would be, and a calc() that yields a plain
    // number is refused too.
    if (v.type != Value::Percent || v.v < 0 || v.v > 100) Invalid();
    return v.v / 100;
  }

  MixPart ReadMixPart() {
    MixPart part;
    part.percent = MixPercent();
    part.colour = Colour();
    // The second place is tried only if the first was empty. In "30% red 40%" the 40% is left over
    // and fails at the comma or bracket expected next.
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
    // The hue method is optional and shorter is the default. Once a word stands here it must be
    // one of the four, followed by "hue", in a space that has a hue.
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
    // With only 30% on the first colour this is 0.7; with neither written both are 0.5.
    double p2 = second.percent.value_or(1 - p1);
    const double sum = p1 + p2;
    // Two zeros leave nothing to mix and would divide by zero below.
    if (sum <= 0) Invalid();
    // 20% and 20% mix half and half at 0.4 of the alpha; 80% and 80% also mix half and half, with
    // the alpha unchanged. The tolerance keeps a rounding error in a sum of 100 % from making the
    // result slightly transparent, which ReadCssColour would refuse.
    const double alphaScale = sum < 1 - 1e-12 ? sum : 1;
    p1 /= sum;
    p2 /= sum;

    SpaceColour a = ConvertForMixing(first.colour, *space), b = ConvertForMixing(second.colour, *space);
    const int hue = HueIndex(*space);
    // A missing coordinate takes the other colour's.
    for (std::size_t i = 0; i < 3; ++i) {
      // After this loop a coordinate is NaN only where both colours lack it, so testing one of the
      // two below is enough.
      if (std::isnan(a.c[i])) a.c[i] = b.c[i];
      if (std::isnan(b.c[i])) b.c[i] = a.c[i];
    }
    if (std::isnan(a.alpha)) a.alpha = b.alpha;
    if (std::isnan(b.alpha)) b.alpha = a.alpha;
    // Where both alphas are missing the mix counts as opaque.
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
        // fmod keeps the sign, so -30 stays -30 and becomes 330 by the next step. The cases below
        // rely on both hues lying between 0 and 360.
        x = std::fmod(x, 360);
        if (x < 0) x += 360;
        y = std::fmod(y, 360);
        if (y < 0) y += 360;
        const double d = y - x;
        // Each case adds a turn to one end so that a straight interpolation runs the wanted way.
        // Shorter from 350 to 10: d is -340, y becomes 370 and the middle is 360. Longer from 10
        // to 50: x becomes 370 and the middle is 210. Equal hues with longer go a full turn.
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
        // The hue is not weighted by alpha, and the result may exceed 360, as 365 does three
        // quarters of the way from 350 to 370.
        out.c[i] = x + (y - x) * p2;
        continue;
      }
      // Interpolated premultiplied by alpha.
      const double v = x * alphaA + (y * alphaB - x * alphaA) * p2;
      // Undoes the weighting, so a fully transparent colour adds nothing of its own: x = 1 at
      // alpha 1 mixed half with alpha 0 gives 0.5 / 0.5 = 1. At alpha 0 the division is skipped.
      // alphaScale stays out of this, as it changes only the final alpha.
      out.c[i] = alpha > 0 ? v / alpha : v;
    }
    return out;
  }
};

}  // namespace

// The colour comes back in the space it was written in, possibly translucent, with missing
// coordinates or outside sRGB; settling those is left to the caller.
SpaceColour ParseColour(const std::vector<Token>& tokens) {
  Reader reader(tokens);
  const SpaceColour colour = reader.Colour();
  // Without this check the text "red blue" would be read as red.
  reader.ExpectEnd();
  return colour;
}

}  // namespace tintora::css
