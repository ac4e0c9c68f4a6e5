// SPDX-License-Identifier: MIT
// The CSS colour reader against the colour cases of the public
// css-parsing-tests suite (hex, rgb(), hsl(), hwb(), the keywords, and
// malformed input), turned into a table by tools/css-parsing-cases.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "colour/css.h"

namespace tintora {
namespace {

struct Case {
  std::string text;
  std::string expected;  // six digits, or "refused"
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 'f' ? '\f' : c;
  }
  return out;
}

std::vector<Case> Cases() {
  std::ifstream in(TINTORA_CORE_TEST_DATA "/css-parsing-cases.tsv");
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '#') continue;
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << "bad row: " << line;
      continue;
    }
    cases.push_back({Unescape(line.substr(0, tab)), line.substr(tab + 1)});
  }
  return cases;
}

int Channel(const std::string& code, std::size_t at) {
  return static_cast<int>(std::strtol(code.substr(at, 2).c_str(), nullptr, 16));
}

TEST(CssParsingSuite, EveryCaseReadsAsTheSuiteSays) {
  const std::vector<Case> cases = Cases();
  ASSERT_GT(cases.size(), 10000u);
  int colours = 0, refusals = 0;
  for (const Case& c : cases) {
    const CssReading r = ReadCssColour(c.text);
    if (c.expected == "refused") {
      ++refusals;
      EXPECT_FALSE(r.colour) << '"' << c.text << "\" gave " << (r.colour ? r.colour->code() : "");
      EXPECT_FALSE(r.colour || r.reason.empty()) << '"' << c.text << "\" was refused without a reason";
      continue;
    }
    ++colours;
    EXPECT_TRUE(r.colour) << '"' << c.text << "\" refused: " << r.reason;
    if (!r.colour) continue;
    // The suite rounds each channel of hsl() and hwb() to a byte; a value
    // that lies on a half may round either way.
    const Rgb& got = *r.colour;
    EXPECT_NEAR(got.red, Channel(c.expected, 0), 1) << c.text;
    EXPECT_NEAR(got.green, Channel(c.expected, 2), 1) << c.text;
    EXPECT_NEAR(got.blue, Channel(c.expected, 4), 1) << c.text;
    EXPECT_FALSE(r.mapped) << c.text;
  }
  EXPECT_GT(colours, 10000);
  EXPECT_GT(refusals, 100);
}

}  // namespace
}  // namespace tintora
