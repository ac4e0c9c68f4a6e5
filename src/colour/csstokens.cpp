// SPDX-License-Identifier: MIT
#include "colour/csstokens.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "colour/colourtext.h"
#include "text/text.h"

namespace tintora::css {

[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }
[[noreturn]] void Invalid() { Refuse(kNotAColour); }

namespace {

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

}  // namespace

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

}  // namespace tintora::css
