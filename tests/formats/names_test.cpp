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
  // Many repeats stay apart (and take linear time, not quadratic).
  const std::vector<std::string> many = KeepApart(std::vector<std::string>(20000, "x"));
  EXPECT_EQ(many[1], "x-2");
  EXPECT_EQ(many[19999], "x-20000");
  EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), many.size());
}
