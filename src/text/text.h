// SPDX-License-Identifier: MIT
// Text as the program's toolkit-free parts handle it: UTF-8 read one
// character at a time, checked and cleaned for a name; blanks trimmed;
// numbers written for machines, the same in every locale. (The Qt layers
// use Qt's own decoders instead.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintora::text {

// The length of the well-formed UTF-8 character at text[at] (1 to 4), or 0
// when the bytes there begin none: overlong forms, surrogates, code points
// past U+10FFFF, a stray continuation byte and a cut sequence are none. Its
// code point goes to `codePoint` when given.
std::size_t Utf8Length(std::string_view text, std::size_t at, char32_t* codePoint = nullptr);

// Whether the bytes are well-formed UTF-8 throughout.
bool ValidUtf8(std::string_view text);

// Text made fit for a name on one line (of a palette file, a table, a
// sentence or a page): each byte that begins no UTF-8 character becomes
// U+FFFD, each control character (C0, DEL, C1) a space, and the spaces at
// either end are dropped. Idempotent.
std::string CleanText(std::string_view text);

// CSS's blanks: space, tab, line feed, carriage return and form feed.
bool IsBlank(char c);
// The text without the blanks at either end, or at its start only; `blank`
// says what a blank is.
std::string_view Trim(std::string_view text, bool (*blank)(char) = IsBlank);
std::string_view TrimStart(std::string_view text, bool (*blank)(char) = IsBlank);
// ASCII letters in lower case, every other byte as it is.
std::string AsciiLower(std::string_view text);

// A number in the shortest form that reads back as the same double, in no
// locale ("0.5", "-12", "1e-07"); zero, also "-0", is written "0".
std::string NumberText(double value);
// The same never in exponent form, for a CSS function's argument: magnitudes
// below 1e-9 are written "0".
std::string PlainNumberText(double value);

}  // namespace tintora::text
