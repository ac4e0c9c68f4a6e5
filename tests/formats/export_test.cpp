// SPDX-License-Identifier: MIT
// Palettes written for a web project: the exact text of each form, and each
// form read back to the same colours under the names the form gave them.

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "colour/css.h"
#include "formats/export.h"
#include "formats/import.h"

using namespace tintora;
using namespace tintora::formats;

namespace {

// Writes palettes in five forms and checks the text against literal output, then feeds it to
// ImportPalette and compares what comes back with what went in. ExportedNames and ExportNotes are
// checked alongside, so that names, notes and text agree. The palettes are chosen to clash: "Sky
// Blue" becomes sky-blue, so the third colour here, already called sky-blue, has to take
// sky-blue-2. The locale test changes process-wide state and puts it back.
const PaletteData kThree{"Web basics", {{"Sky Blue", {0x87, 0xCE, 0xEB}}, {"Brand orange", {0xFF, 0x80, 0x00}},
                                        {"sky-blue", {0x33, 0x66, 0x99}}}};

// The round trip and the locale test walk this list, so a new form is covered by them once it is
// added here. CssProperties has to stay first: the locale test expects the lower-cased name from
// index 0.
constexpr ExportForm kForms[] = {ExportForm::CssProperties, ExportForm::TailwindTheme, ExportForm::SassVariables,
                                 ExportForm::DesignTokens, ExportForm::GimpPalette};

}  // namespace

TEST(Export, ExactTextOfEachForm) {
  EXPECT_EQ(ExportPalette(kThree, ExportForm::CssProperties),
            ":root {\n"
            "  --sky-blue: #87CEEB;\n"
            "  --brand-orange: #FF8000;\n"
            "  --sky-blue-2: #336699;\n"
            "}\n");
  // The values are built with CssOklch, so this fixes the layout, the "color-" prefix and the
  // suffixes, while the OKLCh digits are whatever that function gives.
  EXPECT_EQ(ExportPalette(kThree, ExportForm::TailwindTheme),
            "@theme {\n"
            "  --color-sky-blue: " + CssOklch({0x87, 0xCE, 0xEB}) + ";\n" +
            "  --color-brand-orange: " + CssOklch({0xFF, 0x80, 0x00}) + ";\n" +
            "  --color-sky-blue-2: " + CssOklch({0x33, 0x66, 0x99}) + ";\n" +
            "}\n");
  EXPECT_EQ(ExportPalette(kThree, ExportForm::SassVariables),
            "$sky-blue: #87CEEB;\n"
            "$brand-orange: #FF8000;\n"
            "$sky-blue-2: #336699;\n");
  // Channels are padded to three places and a tab stands before the name. Names go out unchanged,
  // so "Sky Blue" and "sky-blue" need no suffix here.
  EXPECT_EQ(ExportPalette(kThree, ExportForm::GimpPalette),
            "GIMP Palette\n"
            "Name: Web basics\n"
            "Columns: 0\n"
            "135 206 235\tSky Blue\n"
            "255 128   0\tBrand orange\n"
            " 51 102 153\tsky-blue\n");
  // Components: the shortest texts that read back to channel / 255.
  EXPECT_EQ(ExportPalette(kThree, ExportForm::DesignTokens),
            R"({
  "Web basics": {
    "Sky Blue": {
      "$type": "color",
      "$value": {
        "colorSpace": "srgb",
        "components": [0.5294117647058824, 0.807843137254902, 0.9215686274509803],
        "hex": "#87ceeb"
      }
    },
    "Brand orange": {
      "$type": "color",
      "$value": {
        "colorSpace": "srgb",
        "components": [1, 0.5019607843137255, 0],
        "hex": "#ff8000"
      }
    },
    "sky-blue": {
      "$type": "color",
      "$value": {
        "colorSpace": "srgb",
        "components": [0.2, 0.4, 0.6],
        "hex": "#336699"
      }
    }
  }
}
)");
  // An empty palette still gives a complete block, and without a palette name the tokens' group is
  // called "palette".
  EXPECT_EQ(ExportPalette({}, ExportForm::CssProperties), ":root {\n}\n");
  EXPECT_EQ(ExportPalette({}, ExportForm::DesignTokens), "{\n  \"palette\": {}\n}\n");
}

// Names that clash, start with a digit, use other scripts, quotes and
// backslashes, or are empty; colours at the ends of each channel.
TEST(Export, EveryFormReadsBackToTheSamePalette) {
  // The two unnamed colours and the two called "Sky Blue" force made-up names and suffixes, so the
  // expected names come from ExportedNames and not from this list.
  const PaletteData palette{
      "Tricky \"names\"",
      {{"Sky Blue", {0x87, 0xCE, 0xEB}},
       {"sky_blue", {0, 0, 0}},
       {"100", {255, 255, 255}},
       {"\xc3\x84rger", {1, 2, 3}},
       {"brand.primary", {0x33, 0x66, 0x99}},
       {"quote\" back\\slash", {254, 1, 128}},
       {"", {0x7F, 0x7F, 0x7F}},
       {"", {0x80, 0x80, 0x80}},
       {"$dollar {brace}", {0xFF, 0x63, 0x47}},
       {"Sky Blue", {12, 200, 99}}}};
  for (const ExportForm form : kForms) {
    SCOPED_TRACE(static_cast<int>(form));
    const std::string text = ExportPalette(palette, form);
    const ImportResult back = ImportPalette(text);
    ASSERT_TRUE(back.error.empty()) << back.error << "\n" << text;
    EXPECT_TRUE(back.skipped.empty()) << ImportSummary(back);
    // The Tailwind form goes through OKLCh, where rounding can leave a colour a hair outside sRGB;
    // that must not count as mapped.
    EXPECT_EQ(back.mapped, 0);
    std::vector<std::string> names = ExportedNames(palette, form);
    // The importer keeps "color-" as part of the name, while ExportedNames gives the name without
    // it.
    if (form == ExportForm::TailwindTheme)
      for (std::string& n : names) n = "color-" + n;
    ASSERT_EQ(back.palette.colours.size(), palette.colours.size()) << text;
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_EQ(back.palette.colours[k].name, names[k]);
      EXPECT_EQ(back.palette.colours[k].colour, palette.colours[k].colour) << names[k];
    }
    // The names each form writes are all different.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  }
  // These two forms have a place for the palette's name, GIMP's "Name:" line and the tokens' outer
  // key, so its quotes must survive both.
  EXPECT_EQ(ImportPalette(ExportPalette(palette, ExportForm::GimpPalette)).palette.name, palette.name);
  EXPECT_EQ(ImportPalette(ExportPalette(palette, ExportForm::DesignTokens)).palette.name, palette.name);
}

// Each change beyond a form's usual spelling is said, once, with its reason;
// the usual spelling ("Sky Blue" as sky-blue) is not.
TEST(Export, ChangedNamesAreSaid) {
  // "Red" takes red without a note, so the later "red" gets red-2, and "sky blue" loses to "Sky
  // Blue" in the same way. Tokens keep capitals and blanks, so there the suffix gives "sky
  // blue-2".
  const PaletteData palette{"Site",
                            {{"Sky Blue", {0x87, 0xCE, 0xEB}},
                             {"Gr\xc3\xbcn", {0, 128, 0}},
                             {"color-red-50", {254, 242, 242}},
                             {"current", {1, 2, 3}},
                             {"Red", {255, 0, 0}},
                             {"red", {204, 0, 0}},
                             {"sky blue", {1, 1, 1}}}};
  const struct {
    ExportForm form;
    std::vector<std::string> notes;
  } cases[] = {
      {ExportForm::TailwindTheme,
       {"\u201CGr\xc3\xbcn\u201D is written as \u201Cgrun\u201D: Tailwind makes utilities of ASCII names only.",
        "\u201Ccolor-red-50\u201D is written as \u201Cred-50\u201D: Tailwind adds \u201Ccolor-\u201D itself.",
        "\u201Ccurrent\u201D is written as \u201Ccurrent-colour\u201D: Tailwind's own utility of that name would win.",
        "\u201Cred\u201D is written as \u201Cred-2\u201D: another colour has that name.",
        "\u201Csky blue\u201D is written as \u201Csky-blue-2\u201D: another colour has that name."}},
      {ExportForm::CssProperties,
       {"\u201Cred\u201D is written as \u201Cred-2\u201D: another colour has that name.",
        "\u201Csky blue\u201D is written as \u201Csky-blue-2\u201D: another colour has that name."}},
      {ExportForm::DesignTokens,
       {"\u201Cred\u201D is written as \u201Cred-2\u201D: another colour's name differs from it only in case, which "
        "token tools do not tell apart.",
        "\u201Csky blue\u201D is written as \u201Csky blue-2\u201D: another colour's name differs from it only in "
        "case, which token tools do not tell apart."}},
      {ExportForm::GimpPalette, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportNotes(palette, c.form), c.notes) << static_cast<int>(c.form);
}

// A Tailwind theme read in and written out again as Tailwind keeps its
// names: no second "color-".
TEST(Export, TailwindThemeRoundTripKeepsItsNames) {
  const std::string theme = "@theme {\n  --color-red-50: oklch(97.1% 0.013 17.38);\n  --color-brand: #336699;\n}\n";
  const ImportResult in = ImportPalette(theme);
  ASSERT_TRUE(in.error.empty()) << in.error;
  const std::string out = ExportPalette(in.palette, ExportForm::TailwindTheme);
  EXPECT_NE(out.find("  --color-red-50: "), std::string::npos) << out;
  EXPECT_NE(out.find("  --color-brand: "), std::string::npos) << out;
  // The import keeps the prefix in the name color-red-50; adding another on the way out would give
  // --color-color-red-50.
  EXPECT_EQ(out.find("color-color"), std::string::npos) << out;
}

// The design tokens are JSON that a JSON library reads, with each component
// exactly the channel over 255.
TEST(Export, DesignTokenComponentsAreExact) {
  PaletteData all{"every level", {}};
  // Red and green each pass through all 256 values, while blue is halved in whole numbers: v = 51
  // gives 51, 204 and 25.
  for (int v = 0; v < 256; ++v) all.colours.push_back({"level " + std::to_string(v), {v, 255 - v, v / 2}});
  const auto json = nlohmann::json::parse(ExportPalette(all, ExportForm::DesignTokens));
  const auto& group = json.at("every level");
  ASSERT_EQ(group.size(), 256u);
  for (int v = 0; v < 256; ++v) {
    const auto& value = group.at("level " + std::to_string(v)).at("$value");
    // EXPECT_EQ allows doubles no tolerance: 51 must read back as exactly 51 / 255.0, written 0.2.
    // At 255 the text is the integer 1, which get<double>() converts.
    EXPECT_EQ(value.at("components")[0].get<double>(), v / 255.0);
    EXPECT_EQ(value.at("components")[1].get<double>(), (255 - v) / 255.0);
    EXPECT_EQ(value.at("components")[2].get<double>(), (v / 2) / 255.0);
  }
}

// Locales that write a decimal comma and that lower-case "I" differently
// change nothing in what is written or read.
TEST(Export, TheLocaleChangesNothing) {
  const PaletteData palette{"Locale", {{"INDIGO", {0x4B, 0x00, 0x82}}, {"Sky Blue", {0x87, 0xCE, 0xEB}},
                                       {"Tomato", {0xFF, 0x63, 0x47}}}};
  std::vector<std::string> inC;
  std::vector<PaletteData> backInC;
  for (const ExportForm form : kForms) {
    inC.push_back(ExportPalette(palette, form));
    backInC.push_back(ImportPalette(inC.back()).palette);
    ASSERT_EQ(backInC.back().colours.size(), 3u);
  }
  // Ties the baseline to a known result, since the comparisons below would also pass if both sides
  // were wrong alike. The capital I's are the letters Turkish rules lower-case differently.
  EXPECT_EQ(backInC[0].colours[0].name, "indigo");
  for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    SCOPED_TRACE(locale);
    // setlocale returns null for a locale that is not installed, so the test stops here instead of
    // passing without having tried it. The first five characters, such as de_DE, are what
    // localedef takes after -i.
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr)
        << locale << " is missing: localedef -i " << std::string(locale).substr(0, 5) << " -f UTF-8 " << locale;
    for (std::size_t k = 0; k < std::size(kForms); ++k) {
      EXPECT_EQ(ExportPalette(palette, kForms[k]), inC[k]);
      EXPECT_EQ(ImportPalette(inC[k]).palette, backInC[k]);
    }
    // The locale belongs to the whole process, so it is put back before the next pass and before
    // other tests run.
    std::setlocale(LC_ALL, "C");
  }
}
