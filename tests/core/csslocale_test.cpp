// SPDX-License-Identifier: MIT
// CSS read and written the same whatever the user's locale: the numbers of a
// stylesheet have a point for decimals in every language.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "colour/css.h"

using namespace tintora;

namespace {

// Sets the whole locale for the test's life, as the program's start does with
// the user's; the locale must exist (tools/setup.sh generates both).
class InLocale {
 public:
  explicit InLocale(const char* name) : ok_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~InLocale() { std::setlocale(LC_ALL, "C"); }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace

TEST(CssLocale, ReadAndWrittenAlike) {
  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    const InLocale locale(name);
    ASSERT_TRUE(locale.ok()) << name << " is missing: run tools/setup.sh";
    // A locale with a decimal comma: the printf family now writes "0,5".
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << name;

    // Reference values from Colour.js.
    struct Case {
      const char* text;
      const char* code;
    };
    const Case cases[] = {
        {"oklch(70% 0.1 50)", "D18C65"},
        {"lab(67.5 42.5 -20.25)", "E086CA"},
        {"color(display-p3 0.25 0.5 0.75)", "2081C5"},
        {"hwb(30.5 10.5% 20.5%)", "CB741B"},
        {"rgb(calc(2.5e1 * 2) 1.5e2 .5)", "329601"},
    };
    for (const Case& c : cases) {
      const auto read = ParseCssColour(c.text);
      ASSERT_TRUE(read.has_value()) << name << ": " << c.text;
      EXPECT_EQ(read->code(), c.code) << name << ": " << c.text;
    }
    const Rgb orange{255, 128, 0};
    EXPECT_EQ(CssHsl(orange), "hsl(30.1 100% 50%)") << name;
    EXPECT_EQ(CssOklch(Rgb{255, 0, 0}), "oklch(62.796% 0.25768 29.234)") << name;
    for (const std::string& written : {CssHsl(orange), CssOklch(orange), CssLab(orange), CssOklab(orange),
                                       CssHwb(orange), CssDisplayP3(orange)}) {
      EXPECT_EQ(written.find(','), std::string::npos) << name << ": " << written;
      EXPECT_EQ(ParseCssColour(written), orange) << name << ": " << written;
    }
  }
}
