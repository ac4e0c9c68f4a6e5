// SPDX-License-Identifier: MIT
// The first stage of reading a CSS colour value: its text as tokens of
// CSS's syntax (as much of it as colour values use), and how a value is
// refused. Internal to the colour readers (css.cpp, cssparser.cpp).
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tintora::css {

// Limits that keep any text quick to read: the colour's own length (blanks
// around it are not counted) and how deeply functions and brackets nest.
inline constexpr std::size_t kMaxLength = 2000;
inline constexpr int kMaxDepth = 24;

inline constexpr const char* kNotAColour = "not a colour Tintora reads";

// Why a value is no colour Tintora takes, thrown from any depth of the
// reading and caught where it began.
struct Refusal {
  std::string reason;
};

[[noreturn]] void Refuse(std::string reason);
[[noreturn]] void Invalid();  // refused as kNotAColour

// A token of CSS's syntax, as much of it as colour values use. The text is
// already in lower case, as every name and keyword in a colour is
// case-insensitive.
struct Token {
  enum Kind { Ident, Function, Hash, Number, Percentage, Dimension, Space, Comma, Delim, Open, Close, End };
  Kind kind = End;
  std::string_view text;  // a name, a function's name, a hash's digits, a unit or the delimiter
  double value = 0;
};

// The tokens of a value, already in lower case and ASCII only, ending with
// an End token. Refused: brackets and functions nested more than kMaxDepth
// deep, numbers beyond a double's range, and what is no token. A name with
// escapes is decoded into `decoded`, which must outlive the tokens.
std::vector<Token> Tokenize(std::string_view s, std::deque<std::string>& decoded);

}  // namespace tintora::css
