// SPDX-License-Identifier: MIT
// The text helpers every layer shares: UTF-8 against a model built from the
// encodings of every code point, names cleaned, blanks trimmed, numbers in
// no locale.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>

#include "text/text.h"

namespace tintora::text {
namespace {

// UTF-8 as its definition builds it, one code point at a time.
std::string Encode(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Every well-formed character: the encodings of every scalar value.
const std::unordered_map<std::string, char32_t>& Characters() {
  static const auto* all = [] {
    auto* m = new std::unordered_map<std::string, char32_t>;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
      if (c < 0xD800 || c > 0xDFFF) m->emplace(Encode(c), c);
    return m;
  }();
  return *all;
}

// Whether the bytes split into characters: UTF-8 is a prefix code, so at
// each place at most one length fits.
bool SplitsIntoCharacters(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t k = 1;
    while (k <= 4 && !Characters().contains(bytes.substr(i, k))) ++k;
    if (k > 4) return false;
    i += k;
  }
  return true;
}

// Every string of one, two and three bytes, and random ones of four: a
// character is read exactly where the bytes are one of the encodings.
TEST(Utf8, ReadsExactlyTheEncodingsOfScalarValues) {
  const auto& all = Characters();
  const auto check = [&all](const std::string& bytes) {
    char32_t c = 0xFFFFFFFF;
    const std::size_t length = Utf8Length(bytes, 0, &c);
    const auto found = all.find(bytes);
    if (found != all.end()) {
      ASSERT_EQ(length, bytes.size());
      ASSERT_EQ(c, found->second);
    } else {
      // The bytes are no character whole: at most a shorter one at their start.
      ASSERT_TRUE(length == 0 || (length < bytes.size() && all.contains(bytes.substr(0, length))));
    }
    ASSERT_EQ(ValidUtf8(bytes), SplitsIntoCharacters(bytes));
  };
  std::string b(3, '\0');
  for (int x = 0; x < 256; ++x) {
    check(std::string(1, static_cast<char>(x)));
    for (int y = 0; y < 256; ++y) {
      check({static_cast<char>(x), static_cast<char>(y)});
      if (x < 0xC0) continue;  // longer strings after a byte that begins no longer character: the same answer
      for (int z = 0; z < 256; ++z) {
        b[0] = static_cast<char>(x), b[1] = static_cast<char>(y), b[2] = static_cast<char>(z);
        check(b);
      }
    }
  }
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> lead(0xF0, 0xF7), tail(0x70, 0xCF);
  for (int i = 0; i < 500000; ++i)
    check({static_cast<char>(lead(random)), static_cast<char>(tail(random)), static_cast<char>(tail(random)),
           static_cast<char>(tail(random))});
  EXPECT_TRUE(ValidUtf8(""));
  EXPECT_TRUE(ValidUtf8("ok \xE2\x9C\x93 \xF0\x9F\x8E\xA8"));
  EXPECT_FALSE(ValidUtf8("ok \xE2\x9C"));
}

TEST(CleanText, MakesOneSafeLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"  plain  ", "plain"},
      {"tab\tand\r\nnewline", "tab and  newline"},
      {"del\x7F" "c1\xC2\x85", "del c1"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong "/"
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
      {"\xE2\x80\xA8ok", "\xE2\x80\xA8ok"},          // U+2028 is no control character
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(CleanText(in), out) << in;
    EXPECT_EQ(CleanText(CleanText(in)), out) << in;
  }
}

TEST(Trim, TakesTheBlanksAtEitherEnd) {
  EXPECT_EQ(Trim(" \t\r\n\fa b\f\n"), "a b");
  EXPECT_EQ(Trim("\v a \v"), "\v a \v");  // a vertical tab is no CSS blank
  EXPECT_EQ(Trim("\v a \v", [](char c) { return c == '\v' || c == ' '; }), "a");
  EXPECT_EQ(Trim(" \n "), "");
  EXPECT_EQ(TrimStart(" \t\fa b \n"), "a b \n");
  EXPECT_EQ(TrimStart("\v a", [](char c) { return c == '\v' || c == ' '; }), "a");
  EXPECT_EQ(TrimStart(" \r "), "");
  EXPECT_EQ(AsciiLower("RebeccaPurple \xC3\x84"), "rebeccapurple \xC3\x84");
}

// Numbers for machines read back as the same double, in every locale.
TEST(NumberText, ShortestFormThatReadsBack) {
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"}, {-12, "-12"}, {1e-7, "1e-07"}, {0.0, "0"}, {-0.0, "0"}, {4.5, "4.5"}, {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 10000; ++i) {
    const double value = any(random);
    const std::string text = NumberText(value);
    double back = 0;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc());
    ASSERT_EQ(back, value) << text;
  }
  EXPECT_EQ(PlainNumberText(1e-10), "0");
  EXPECT_EQ(PlainNumberText(-1e-10), "0");
  EXPECT_EQ(PlainNumberText(1e-7), "0.0000001");
  EXPECT_EQ(PlainNumberText(1e21), "1000000000000000000000");
  EXPECT_EQ(PlainNumberText(-0.25), "-0.25");
}

}  // namespace
}  // namespace tintora::text

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // as the program runs: the user's locale must not matter
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
