// SPDX-License-Identifier: MIT
// Fuzzes the integer parse, ParseHexPair and the whole-code completion against
// a reference model written straight from the entry rules, and the CSS reader:
// no crash or hang, a colour or a reason, written forms read back, and hex
// colours and names as a simple model reads them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "colour/colourtext.h"
#include "colour/css.h"
#include "colour/namedcolours.h"
#include "core/all/allscreen.h"

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Whether a run of digits (no sign) stays within 2^31 - 1, or within 2^31 with
// allowOneMore, compared as text: leading zeros dropped, then by length, then
// digit by digit.
bool Fits(const std::string& digits, bool hex, bool allowOneMore) {
  std::string d = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  for (char& c : d) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  const std::string limit = hex ? "7FFFFFFF" : (allowOneMore ? "2147483648" : "2147483647");
  if (d.size() != limit.size()) return d.size() < limit.size();
  return d <= limit;
}

long long ValueOf(const std::string& digits, bool hex) {
  long long v = 0;
  for (char c : digits) v = v * (hex ? 16 : 10) + (IsDecimalDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  return v;
}

// The rules: blanks, then "$" and hexadecimal digits, or an optional sign and
// decimal digits; the first character that breaks the form, or the first
// digit that leaves the 32-bit range, is the error; the value is what came before.
tintora::ParseResult Model(const std::string& s) {
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) i = s.size();
  const bool hex = i < s.size() && s[i] == '$';
  bool negative = false;
  if (hex)
    ++i;
  else if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    negative = s[i++] == '-';
  const std::size_t start = i;
  std::size_t end = start;
  while (end < s.size() && (hex ? IsHexDigit(s[end]) : IsDecimalDigit(s[end]))) ++end;
  std::string digits = s.substr(start, end - start);
  // Shorten the run to the longest prefix that still fits.
  std::size_t good = digits.size();
  while (good > 0 && !Fits(digits.substr(0, good), hex, negative)) --good;
  const bool overflowed = good < digits.size();
  digits.resize(good);
  const long long magnitude = ValueOf(digits, hex);
  const auto value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  if (overflowed) return {value, static_cast<int>(start + good + 1)};
  if (end == start) return {value, static_cast<int>(end + 1)};  // no digit at all
  if (end < s.size()) return {value, static_cast<int>(end + 1)};
  return {value, 0};
}

std::optional<std::string> CompletionModel(const std::string& typed) {
  std::string t = typed.size() < 6 ? "0" + typed : typed;
  if (t.size() != 6) return std::nullopt;
  for (char c : t)
    if (!IsHexDigit(c)) return std::nullopt;
  return t;
}

// A CSS value that is only a hash of three or six hexadecimal digits or a
// name, with blanks around it and one ";": the colour it stands for.
std::optional<tintora::Rgb> CssModel(const std::string& input) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  std::size_t begin = 0, end = input.size();
  while (begin < end && blank(input[begin])) ++begin;
  while (end > begin && blank(input[end - 1])) --end;
  if (end > begin && input[end - 1] == ';') --end;
  while (end > begin && blank(input[end - 1])) --end;
  std::string value = input.substr(begin, end - begin);
  for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const tintora::NamedColour& n : tintora::kNamedColours)
    if (value == n.name) return tintora::Rgb::FromCode(n.code);
  if (value.size() != 4 && value.size() != 7) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  std::string digits;
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (!IsHexDigit(value[i])) return std::nullopt;
    digits += value[i];
    if (value.size() == 4) digits += value[i];
  }
  return tintora::Rgb::FromCode(digits);
}

void Check(bool same, const char* what, const std::string& input) {
  if (same) return;
  std::fprintf(stderr, "%s differs for \"%s\"\n", what, input.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const tintora::ParseResult got = tintora::IntParse(input);
  const tintora::ParseResult want = Model(input);
  Check(got.value == want.value && got.errorPos == want.errorPos, "IntParse", input);

  const tintora::ParseResult pair = tintora::ParseHexPair(input);
  const tintora::ParseResult pairWant = Model("$" + input);
  Check(pair.value == pairWant.value && pair.errorPos == pairWant.errorPos, "ParseHexPair", input);

  Check(tintora::all::CompleteWholeCode(input) == CompletionModel(input), "CompleteWholeCode", input);

  // Whatever the CSS reader accepts is a colour of six upper-case hexadecimal
  // digits with no reason given, and every form written of it reads back to
  // the same colour without mapping; what it refuses has a reason.
  const tintora::CssReading reading = tintora::ReadCssColour(input);
  Check(reading.colour.has_value() == reading.reason.empty(), "ReadCssColour's colour or reason", input);
  Check(tintora::ParseCssColour(input) == reading.colour, "ParseCssColour and ReadCssColour", input);
  if (const auto& colour = reading.colour) {
    const std::string code = colour->code();
    bool upperHex = code.size() == 6;
    for (char c : code) upperHex = upperHex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    Check(upperHex && colour->red >= 0 && colour->red <= 255 && colour->green >= 0 && colour->green <= 255 &&
              colour->blue >= 0 && colour->blue <= 255,
          "ReadCssColour's colour", input);
    for (const std::string& written :
         {tintora::CssHex(*colour), tintora::CssRgb(*colour), tintora::CssHsl(*colour), tintora::CssLab(*colour),
          tintora::CssOklab(*colour), tintora::CssHwb(*colour), tintora::CssDisplayP3(*colour)}) {
      const tintora::CssReading back = tintora::ReadCssColour(written);
      Check(back.colour == colour && !back.mapped, "a written CSS colour read back", input);
    }
    // oklch() keeps its shorter figures: at the gamut's edge they can lie a
    // hair outside it, and read back as the same colour, mapped.
    Check(tintora::ParseCssColour(tintora::CssOklch(*colour)) == colour, "a written oklch() read back", input);
  }
  // The forms with a simple model: a hash of three or six digits, a name.
  const std::optional<tintora::Rgb> modelled = CssModel(input);
  if (modelled) Check(reading.colour == modelled, "a hex colour or name", input);
  return 0;
}
