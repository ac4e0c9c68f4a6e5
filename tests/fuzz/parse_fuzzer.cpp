// SPDX-License-Identifier: MIT
// Fuzzes the integer parse, ParseHexPair and the whole-code completion against
// a reference model written straight from the entry rules.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "colour/colourtext.h"
#include "colour/css.h"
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
  // digits, and every form written of it reads back to the same colour.
  if (const auto colour = tintora::ParseCssColour(input)) {
    const std::string code = colour->code();
    bool upperHex = code.size() == 6;
    for (char c : code) upperHex = upperHex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    Check(upperHex && colour->red >= 0 && colour->red <= 255 && colour->green >= 0 && colour->green <= 255 &&
              colour->blue >= 0 && colour->blue <= 255,
          "ParseCssColour's colour", input);
    for (const std::string& written : {tintora::CssHex(*colour), tintora::CssRgb(*colour), tintora::CssHsl(*colour),
                                       tintora::CssOklch(*colour)})
      Check(tintora::ParseCssColour(written) == colour, "a written CSS colour read back", input);
  }
  return 0;
}
