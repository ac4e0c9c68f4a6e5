// SPDX-License-Identifier: MIT
// Colour texts shared by every screen: the integer parse that all typed
// entries go through, hexadecimal pairs and channel texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tintora {

// Result of IntParse: the value read, and the 1-based position of the first
// character that was rejected (0 when the whole text was read).
struct ParseResult {
  std::int32_t value = 0;
  int errorPos = 0;

  bool ok() const { return errorPos == 0; }
};

// The value of a hexadecimal digit of either case, 0 to 15; -1 for any other
// character. Every reader of hexadecimal in the program uses this one.
int HexDigitValue(char c);

// Reads an integer the way every entry box of the program does:
//  - leading blanks are skipped;
//  - "$" then selects hexadecimal: at least one digit (either case), nothing after;
//  - otherwise decimal, with an optional "+" or "-" ("-0" is 0);
//  - an empty text and a trailing blank are errors.
// On an error the value holds what was read before the bad character. A missing
// character (an empty text, a lone "$" or sign) is reported at the position just
// past the end. The value is a 32-bit signed integer: a digit that would take it
// past that range is rejected like any bad character, so a text of any length
// gives a defined result.
ParseResult IntParse(std::string_view text);

// The value of a short text read as hexadecimal: "$" and the text, through IntParse.
ParseResult ParseHexPair(std::string_view text);

// A channel written as upper-case hexadecimal of at least two digits ("0F", "FF").
std::string ChannelToHex(int channel);

// A channel written in plain decimal, without leading zeros ("7", "255").
std::string DecimalText(int channel);

}  // namespace tintora
