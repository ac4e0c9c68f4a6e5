// SPDX-License-Identifier: MIT
// Colour names as identifiers of each target, and names kept apart.

#include <gtest/gtest.h>

#include <set>

#include "formats/identifiers.h"

using namespace tintora::formats;

TEST(Names, CssIdentifiers) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sky Blue", "sky-blue"},
      {"Brand/Primary (dark)", "brand-primary-dark"},
      {"  --leading and trailing--  ", "leading-and-trailing"},
      {"under_score", "under-score"},
      {"100", "c-100"},
      {"3 Grey", "c-3-grey"},
      {"A1", "a1"},
      {"\xc3\x84rger Gr\xc3\xbcn", "\xc3\x84rger-gr\xc3\xbcn"},  // other scripts kept as they are
      {"", "colour"},
      {"!!!", "colour"},
      {"TAB\tand\nline", "tab-and-line"},
      {"$var", "var"},
  };
  for (const auto& [name, ident] : cases) EXPECT_EQ(CssIdentifier(name), ident) << name;
}

// Tailwind makes utilities only of ASCII identifiers, adds "color-" itself
// and has utilities of its own for three colour words.
TEST(Names, TailwindNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sky Blue", "sky-blue"},
      {"Gr\xc3\xbcn", "grun"},                                         // ü
      {"Stra\xc3\x9f" "e", "strasse"},                                  // ß
      {"\xc3\x86gir \xc5\x81\xc3\xb3" "d\xc5\xba", "aegir-lodz"},        // Æ Ł ó ź
      {"\xc3\x97 times", "times"},                                      // × is a sign
      {"\xe7\xb4\x85 red", "red"},                                      // 紅: another script
      {"\xf0\x9f\x8d\x8e", "colour"},                                   // an emoji alone
      {"\xc3", "colour"},                                              // a broken sequence
      {"color-red-50", "red-50"},
      {"Color Red", "red"},
      {"color", "color"},
      {"color-", "color"},
      {"transparent", "transparent-colour"},
      {"Current", "current-colour"},
      {"inherit", "inherit-colour"},
      {"current-brand", "current-brand"},
      {"100", "c-100"},
  };
  for (const auto& [name, ident] : cases) EXPECT_EQ(TailwindName(name), ident) << name;
}

TEST(Names, TokenNamesKeepWhatTheFormatAllows) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sky Blue", "Sky Blue"}, {"brand.primary", "brand-primary"}, {"{ref}", "-ref-"},
      {"$type", "type"},        {"", "colour"},                     {"  ", "colour"},
      {"say \"hi\"", "say \"hi\""},
  };
  for (const auto& [name, token] : cases) EXPECT_EQ(TokenName(name), token) << name;
}

TEST(Names, GimpNamesStayOnOneLine) {
  EXPECT_EQ(GimpName("  Sky\tBlue\r\nDark  "), "Sky Blue  Dark");
}

TEST(Names, RepeatsGetTheFirstFreeSuffix) {
  EXPECT_EQ(KeepApart({"a", "b", "a", "a", "a-2", "b"}),
            (std::vector<std::string>{"a", "b", "a-2", "a-3", "a-2-2", "b-2"}));
  EXPECT_EQ(KeepApart({"a-2", "a", "a"}), (std::vector<std::string>{"a-2", "a", "a-3"}));
  // Ignoring case, as token tools do.
  EXPECT_EQ(KeepApart({"Red", "red", "RED-2", "red"}, true),
            (std::vector<std::string>{"Red", "red-2", "RED-2-2", "red-3"}));
  EXPECT_EQ(KeepApart({"Red", "red"}), (std::vector<std::string>{"Red", "red"}));
  // Many repeats stay apart (and take linear time, not quadratic).
  const std::vector<std::string> many = KeepApart(std::vector<std::string>(20000, "x"));
  EXPECT_EQ(many[1], "x-2");
  EXPECT_EQ(many[19999], "x-20000");
  EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), many.size());
}
