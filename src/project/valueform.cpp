// SPDX-License-Identifier: MIT
#include "project/valueform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "colour/colourspaces.h"
#include "colour/css.h"
#include "formats/import.h"

namespace tintora::project {

namespace {

// Rewrites a colour value by copying the old text and replacing just the digits or numbers that
// carry the colour. InSameForm sends a value that starts with "#" to SameHex and another to
// SameFunction; TokenValueInSameForm does the same for a token's string, and for an object finds
// the members to replace by their offsets. Numbers are tried with more and more decimals until the
// text, read back by the project's own readers, gives the wanted colour. What cannot be kept ends
// as a plain hex code or as nothing. No state lasts between calls.
bool HexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Bytes from 0x80 up are parts of UTF-8 characters and count as name characters, so a word goes on
// through them. The cast is needed where char is signed, as those bytes are negative there.
bool NameCharacter(char c) {
  return Letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// ASCII letters only, whatever the locale; the length never changes, so offsets found in lowered
// text hold in the original.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// Only lower case is made here; with `upper` the digits stay as code() gives them.
std::string Hex(const Rgb& colour, bool upper) {
  std::string code = colour.code();
  if (!upper)
    for (char& c : code) c = Lower(c);
  return "#" + code;
}

// Hexadecimal: the same number of digits where the colour allows it, the
// same case, the alpha digits kept.
std::optional<std::string> SameHex(std::string_view old, const Rgb& colour, bool upperByDefault) {
  // Both callers have checked that `old` starts with "#", so there is a first character to drop. A
  // lone "#" has no digits and fails the length test below.
  const std::string_view digits = old.substr(1);
  bool hasUpper = false, hasLower = false;
  for (const char c : digits) {
    if (!HexDigit(c)) return std::nullopt;
    hasUpper = hasUpper || (c >= 'A' && c <= 'F');
    hasLower = hasLower || (c >= 'a' && c <= 'f');
  }
  // Digits alone, or "#AbC", tell nothing of the case.
  const bool upper = hasUpper != hasLower ? hasUpper : upperByDefault;
  const std::string six = Hex(colour, upper).substr(1);
  const bool shortOld = digits.size() == 3 || digits.size() == 4;
  if (!shortOld && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // A colour fits in three digits only when both digits of each channel are equal: "AABBCC"
  // shortens to "ABC", "0D6EFD" does not.
  const bool shortNew = six[0] == six[1] && six[2] == six[3] && six[4] == six[5];
  // The alpha digits as they were: "f" of "#abcf", "FF" of "#AABBCCFF".
  const std::string_view alpha = digits.substr(digits.size() == 4 ? 3 : digits.size() == 8 ? 6 : digits.size());
  std::string out = "#";
  // Only a short code may become short: "#123456" set to white gives six digits, not three.
  if (shortOld && shortNew) {
    out += {six[0], six[2], six[4]};
    out += alpha;
  } else {
    out += six;
    out += alpha;
    // One alpha digit stands for itself doubled, so a short code that has to grow takes it twice:
    // "#abcf" set to 0D6EFD becomes "#0d6efdff". Without alpha digits this adds nothing.
    if (shortOld) out += alpha;
  }
  return out;
}

// A channel of a function's value: where its number is, and its unit.
struct Channel {
  std::size_t offset = 0, length = 0;  // the number and its unit, or "none"
  std::string unit;                    // lower case: "", "%", "deg", ...
  // Digits after the point in the old number, and the fewest the new one is written with.
  int decimals = 0;
  bool none = false;
};

// The first three channels of "name(...)": numbers with their units, or
// "none"; nothing for a value that has anything else where they stand.
std::optional<std::array<Channel, 3>> Channels(std::string_view text, std::size_t from) {
  // `from` lies just past the bracket, or past the space's name in color(). The offsets kept count
  // from the start of `text`, so that SameFunction can copy the bytes between channels.
  std::array<Channel, 3> channels;
  std::size_t i = from;
  for (Channel& channel : channels) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == ','))
      ++i;
    channel.offset = i;
    // The character after the word is tested too, so a longer name that merely begins with "none"
    // is not taken for it.
    if (Lowered(text.substr(i, 4)) == "none" && (i + 4 >= text.size() || !NameCharacter(text[i + 4]))) {
      channel.none = true;
      channel.length = 4;
      i += 4;
      continue;
    }
    // The sign is part of the channel's length: when "-0.05" gives way to a positive number, no
    // minus is left behind.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') {
      const std::size_t point = ++i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      channel.decimals = static_cast<int>(i - point);
    }
    // At least one digit is needed: ".5" passes, while a lone sign or point does not. "calc(" or
    // the "from" of a relative colour stops here as well.
    if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == '.')) return std::nullopt;
    const std::size_t unitFrom = i;
    if (i < text.size() && text[i] == '%')
      ++i;
    else
      while (i < text.size() && Letter(text[i])) ++i;
    channel.unit = Lowered(text.substr(unitFrom, i - unitFrom));
    if (!channel.unit.empty() && channel.unit != "%" && channel.unit != "deg" && channel.unit != "rad" &&
        channel.unit != "grad" && channel.unit != "turn")
      return std::nullopt;  // an exponent, or a unit CSS colours do not take
    channel.length = i - channel.offset;
  }
  // What follows must end the channels: blanks, a separator, or the close.
  if (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                           text[i] == ',' || text[i] == '/' || text[i] == ')'))
    return std::nullopt;
  return channels;
}

// How a CSS function's channels map to a space that Convert knows. The scale of a hue channel is
// never read, because SameFunction handles angles before percentages.
struct Function {
  ColourSpace space;
  double scale[3];     // the channel's value at 100%
  int hue = -1;        // which channel is a hue
};

std::optional<Function> FunctionNamed(const std::string& name, std::string_view colourSpace) {
  // The channels of rgb() run to 255, so a red of 51 written as a percentage is 51 / 255 * 100 =
  // 20%.
  if (name == "rgb" || name == "rgba") return Function{ColourSpace::Srgb, {255, 255, 255}, -1};
  if (name == "hsl" || name == "hsla") return Function{ColourSpace::Hsl, {1, 100, 100}, 0};
  if (name == "hwb") return Function{ColourSpace::Hwb, {1, 100, 100}, 0};
  if (name == "lab") return Function{ColourSpace::Lab, {100, 125, 125}, -1};
  if (name == "lch") return Function{ColourSpace::Lch, {100, 150, 1}, 2};
  if (name == "oklab") return Function{ColourSpace::OkLab, {1, 0.4, 0.4}, -1};
  if (name == "oklch") return Function{ColourSpace::OkLch, {1, 0.4, 1}, 2};
  if (name == "color") {
    const auto space = ColourSpaceNamed(Lowered(colourSpace));
    // These spaces have functions of their own, and CSS does not allow them inside color().
    if (!space || *space == ColourSpace::Lab || *space == ColourSpace::Lch || *space == ColourSpace::OkLab ||
        *space == ColourSpace::OkLch || *space == ColourSpace::Hsl || *space == ColourSpace::Hwb)
      return std::nullopt;
    return Function{*space, {1, 1, 1}, -1};
  }
  return std::nullopt;
}

// The value with `decimals` decimals, trailing zeros left out down to `kept`.
std::string Fixed(double value, int decimals, int kept) {
  // to_chars writes a point as the decimal sign whatever the locale, as CSS and JSON both need. A
  // number too long for the buffer gives an empty string.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return {};
  std::string s(text, end);
  // With 5 decimals and 3 kept, "0.62300" becomes "0.623" and "0.50000" stops at "0.500". With
  // none kept, "50.00" shrinks to "50." and the next line takes the point.
  for (int d = decimals; d > kept && s.back() == '0'; --d) s.pop_back();
  if (s.back() == '.') s.pop_back();
  // "-0", "-0.00": no sign for nothing.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

// The function form, channels rewritten; nothing when the value is no
// function this writer knows or the result does not read back.
std::optional<std::string> SameFunction(std::string_view old, const Rgb& colour) {
  const std::size_t open = old.find('(');
  // back() needs a text that is not empty, which InSameForm has made sure of. A plain name such as
  // "red" leaves here and ends as a hex code.
  if (open == std::string_view::npos || old.back() != ')') return std::nullopt;
  const std::string name = Lowered(old.substr(0, open));
  std::size_t from = open + 1;
  std::string_view spaceName;
  if (name == "color") {
    while (from < old.size() && (old[from] == ' ' || old[from] == '\t' || old[from] == '\n' || old[from] == '\r')) ++from;
    std::size_t end = from;
    while (end < old.size() && NameCharacter(old[end])) ++end;
    // In "color(display-p3 1 0 0)" this is "display-p3", and the channels are read from the blank
    // after it.
    spaceName = old.substr(from, end - from);
    from = end;
  }
  const std::optional<Function> function = FunctionNamed(name, spaceName);
  if (!function) return std::nullopt;
  const auto channels = Channels(old, from);
  if (!channels) return std::nullopt;

  // The alpha of 1 only completes the argument; the value's own alpha is never read, as it is
  // copied with the rest of the old text.
  const SpaceColour target =
      Convert({ColourSpace::Srgb, {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0}, 1}, function->space);
  std::array<double, 3> values = target.c;
  if (function->space == ColourSpace::Srgb)
    for (double& v : values) v *= 255;
  // The first round uses the old count of decimals and each later one adds one, so the shortest
  // number that works wins. A red of 100 in whole percentages gives 39%, which is 99.45 and reads
  // as 99; the next round's 39.2% is 99.96 and reads as 100.
  for (int extra = 0; extra <= 8; ++extra) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const Channel& channel = (*channels)[k];
      // Copies the bytes since the last channel, separators and comments of spacing included, then
      // moves `at` past the old number and unit.
      out += old.substr(at, channel.offset - at);
      at = channel.offset + channel.length;
      double v = values[k];
      const bool hue = static_cast<int>(k) == function->hue;
      // NaN is a channel without a value: it stays "none" where the file said so, and is written
      // as 0 where a number stood.
      if (std::isnan(v)) {
        if (channel.none) {
          out += old.substr(channel.offset, channel.length);
          continue;
        }
        v = 0;
      }
      // Taken from the old text, not from the lowered `unit`, so "DEG" stays "DEG". A channel that
      // was "none" gets a plain number.
      std::string unit = channel.none ? std::string() : std::string(old.substr(channel.offset + channel.length -
                                                                                    channel.unit.size(),
                                                                                channel.unit.size()));
      // The hue comes in degrees and needs no change for "deg" or no unit. 180 becomes 3.14159...
      // rad, 200 grad or 0.5 turn.
      if (hue) {
        if (channel.unit == "rad") v = v * std::numbers::pi / 180;
        if (channel.unit == "grad") v = v * 400 / 360;
        if (channel.unit == "turn") v = v / 360;
      } else if (channel.unit == "%") {
        // A chroma of 0.1 in oklch(), where 100% is 0.4, is written as 25%.
        v = v / function->scale[k] * 100;
      }
      out += Fixed(v, channel.decimals + extra, channel.decimals) + unit;
    }
    out += old.substr(at);
    if (ParseCssColour(out) == colour) return out;
  }
  return std::nullopt;
}

// A JSON number's place at `i`, and its decimals; nothing when there is none.
std::optional<Channel> JsonNumber(std::string_view text, std::size_t i) {
  Channel n;
  n.offset = i;
  // JSON allows no plus sign and needs a digit before the point, so "+1" and ".5" both give
  // nothing.
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    const std::size_t point = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    n.decimals = static_cast<int>(i - point);
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // Written anew without the exponent, with the decimals it stood for.
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // "1.5e-1" shows one decimal before its exponent, so the count is raised to 6; a number with
    // more than six keeps its own count.
    n.decimals = std::max(n.decimals, 6);
  }
  n.length = i - n.offset;
  return n;
}

// Where the member's value starts in a flat JSON object's text: after
// "\"key\"", blanks and the colon. Only members of the object itself count.
std::optional<std::size_t> MemberValue(std::string_view object, std::string_view key) {
  // The object's own brace makes the depth 1, so members of nested objects or arrays stand at 2 or
  // more and are passed over.
  int depth = 0;
  for (std::size_t i = 0; i < object.size(); ++i) {
    const char c = object[i];
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    if (c != '"') continue;
    const std::size_t start = i + 1;
    // Strings are walked whole, so a brace inside one does not change the depth, and an escaped
    // quote does not end it.
    for (++i; i < object.size() && object[i] != '"'; ++i)
      if (object[i] == '\\') ++i;
    if (depth != 1 || object.substr(start, i - start) != key) continue;
    std::size_t j = i + 1;
    while (j < object.size() && (object[j] == ' ' || object[j] == '\t' || object[j] == '\n' || object[j] == '\r')) ++j;
    // A string without a colon after it is a value, not a key, even when its characters equal
    // `key`.
    if (j >= object.size() || object[j] != ':') continue;
    ++j;
    while (j < object.size() && (object[j] == ' ' || object[j] == '\t' || object[j] == '\n' || object[j] == '\r')) ++j;
    return j;
  }
  return std::nullopt;
}

// The colour a "$value" object reads as, by the reader of design tokens.
std::optional<Rgb> TokenColour(std::string_view object) {
  // The object is set into a document with a single token, so that it is read by the same rules as
  // an import. Anything but exactly one colour counts as a failure.
  const formats::ImportResult read =
      formats::ReadDesignTokens(R"({"t": {"$type": "color", "$value": )" + std::string(object) + "}}");
  if (read.palette.colours.size() != 1) return std::nullopt;
  return read.palette.colours[0].colour;
}

}  // namespace

std::optional<std::string> TokenValueInSameForm(std::string_view old, const Rgb& colour, bool upperHex) {
  if (old.empty() || old.front() != '{') {
    // These are the characters as JSON has them; with an escape among them they differ from the
    // value they stand for, so no form can be copied.
    if (old.find('\\') != std::string_view::npos || old.find('"') != std::string_view::npos) return std::nullopt;
    return InSameForm(old, colour, upperHex);
  }
  // The components in their space, and the hexadecimal code.
  struct Piece {
    // The stretch of `old` that is replaced, always counted in the old text, and what goes there.
    std::size_t offset, length;
    std::string text;
  };
  std::vector<Piece> pieces;
  std::array<Channel, 3> numbers;
  std::array<double, 3> values{};
  bool haveComponents = false;
  const auto spaceAt = MemberValue(old, "colorSpace");
  const auto componentsAt = MemberValue(old, "components");
  if (spaceAt && componentsAt && old[*spaceAt] == '"' && old[*componentsAt] == '[') {
    const std::size_t end = old.find('"', *spaceAt + 1);
    const std::string spaceName = Lowered(old.substr(*spaceAt + 1, end - *spaceAt - 1));
    const auto space = spaceName == "xyz-d65" ? std::optional<ColourSpace>(ColourSpace::XyzD65)
                                              : ColourSpaceNamed(spaceName);
    if (!space) return std::nullopt;
    const SpaceColour target =
        Convert({ColourSpace::Srgb, {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0}, 1}, *space);
    values = target.c;
    std::size_t i = *componentsAt + 1;
    for (Channel& n : numbers) {
      while (i < old.size() && (old[i] == ' ' || old[i] == ',' || old[i] == '\t' || old[i] == '\n' || old[i] == '\r')) ++i;
      // The length of 6 includes the quotes, so a number put here replaces the whole string and
      // stands bare in the array.
      if (old.substr(i, 6) == "\"none\"") {
        n = Channel{i, 6, {}, 0, true};
      } else {
        const auto number = JsonNumber(old, i);
        if (!number) return std::nullopt;
        n = *number;
      }
      i = n.offset + n.length;
    }
    haveComponents = true;
  }
  std::optional<Piece> hex;
  if (const auto hexAt = MemberValue(old, "hex"); hexAt && old[*hexAt] == '"') {
    const std::size_t end = old.find('"', *hexAt + 1);
    if (end == std::string_view::npos) return std::nullopt;
    // Without its quotes, which therefore stay in place when the code is replaced.
    const std::string_view was = old.substr(*hexAt + 1, end - *hexAt - 1);
    if (was.empty() || was.front() != '#') return std::nullopt;
    const auto same = SameHex(was, colour, upperHex);
    if (!same) return std::nullopt;
    // The format's hex is six digits.
    hex = Piece{*hexAt + 1, was.size(), same->size() == 4 || same->size() == 5 ? Hex(colour, upperHex) : *same};
  }
  if (!haveComponents && !hex) return std::nullopt;
  for (int extra = 0; extra <= 8; ++extra) {
    // Built anew each round, since the numbers' texts grow with `extra`.
    pieces.clear();
    if (haveComponents)
      for (std::size_t k = 0; k < 3; ++k) {
        const Channel& n = numbers[k];
        // No piece is made, so the "none" is copied with the text around it.
        if (std::isnan(values[k]) && n.none) continue;
        const double v = std::isnan(values[k]) ? 0 : values[k];
        pieces.push_back({n.offset, n.length, Fixed(v, n.decimals + extra, n.decimals)});
      }
    if (hex) pieces.push_back(*hex);
    // "hex" may stand before "components". The copying below only moves forward, and a piece out
    // of order would make `p.offset - at` wrap round to a huge length.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.offset < b.offset; });
    std::string out;
    std::size_t at = 0;
    for (const Piece& p : pieces) {
      out += old.substr(at, p.offset - at);
      out += p.text;
      at = p.offset + p.length;
    }
    out += old.substr(at);
    if (TokenColour(out) == colour) return out;
    // A hex code alone has no decimals to add, so further rounds would only repeat the same text.
    if (!haveComponents) break;
  }
  return std::nullopt;
}

bool UpperHexIn(std::string_view text) {
  long upper = 0, lower = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#') continue;
    std::size_t n = 0;
    bool hasUpper = false, hasLower = false;
    while (i + 1 + n < text.size() && HexDigit(text[i + 1 + n])) {
      const char c = text[i + 1 + n];
      hasUpper = hasUpper || (c >= 'A' && c <= 'F');
      hasLower = hasLower || (c >= 'a' && c <= 'f');
      ++n;
    }
    // A name character after the digits means a longer word: "#face-lift" starts with four hex
    // digits but is no colour code.
    const bool ends = i + 1 + n >= text.size() || !NameCharacter(text[i + 1 + n]);
    // One vote for each code whose letters share one case; "#123456" and "#AbC" give none.
    if (ends && (n == 3 || n == 4 || n == 6 || n == 8) && hasUpper != hasLower) (hasUpper ? upper : lower) += 1;
    i += n;
  }
  return upper > lower;
}

std::string InSameForm(std::string_view old, const Rgb& colour, bool upperHex) {
  std::optional<std::string> written;
  if (!old.empty() && old.front() == '#')
    written = SameHex(old, colour, upperHex);
  else if (!old.empty())
    written = SameFunction(old, colour);
  // SameFunction has already read its result back, but SameHex has not, so the test here covers
  // both before the six-digit code takes over.
  if (written && ParseCssColour(*written) == colour) return *written;
  return Hex(colour, upperHex);
}

}  // namespace tintora::project
