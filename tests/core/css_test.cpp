// SPDX-License-Identifier: MIT
// Colours in and out as CSS writes them.

#include <gtest/gtest.h>

#include <string>

#include "colour/css.h"
#include "colour/namedcolours.h"

using namespace tintora;

// Checks that CSS text becomes the right 8-bit colour or is refused, and that text written from a
// colour reads back as that same colour. Tables of fixed strings pin the accepted syntax and the
// exact output, while loops over the RGB cube write a colour in several formats and parse each
// result. ParseCssColour answers with an optional colour; ReadCssColour also gives a reason for a
// refusal and tells whether the colour was mapped. The name test compares kNamedColours, entry by
// entry, with a second list kept here, then with ColourNames and ColourNameCodes, so a change to
// one table must be made in the others. The tests keep no state between them and need no order.
TEST(CssParse, ValidAndInvalidValues) {
  struct Case {
    const char* text;
    const char* code;  // nullptr: not an opaque colour
  };
  // Short hex doubles each digit, so #f80 is FF 88 00, and a fourth or eighth digit must mean full
  // alpha. Halves round up: 50% of 255 is 127.5, which gives 128, or 80 in hex. Hues wrap and take
  // units: -330 is 30 degrees, and 0.5turn and 200grad are both 180. The last string is split in
  // two because a \x escape takes in every hex digit after it, and would swallow ff8000.
  const Case cases[] = {
      // hexadecimal
      {"#ff8000", "FF8000"}, {"#FF8000", "FF8000"}, {"#f80", "FF8800"}, {"#f80f", "FF8800"},
      {"#ff8000ff", "FF8000"}, {"#ff800", nullptr}, {"#ff800080", nullptr}, {"#f808", nullptr},
      {"#ff80000", nullptr}, {"#gg8000", nullptr}, {"ff8000", nullptr}, {"#", nullptr},
      // rgb(), both syntaxes, numbers and percentages, clamped as CSS clamps
      {"rgb(255 128 0)", "FF8000"}, {"rgb(255, 128, 0)", "FF8000"}, {"rgba(255,128,0,1)", "FF8000"},
      {"rgb(100% 50% 0%)", "FF8000"}, {"rgb(100%, 50%, 0%)", "FF8000"}, {"rgb(255 50% 0)", "FF8000"},
      {"rgb(255, 50%, 0)", nullptr}, {"rgb(256 0 0)", "FF0000"}, {"rgb(-5 300 0)", "00FF00"},
      {"rgb(127.5 0 0)", "800000"}, {"rgb(1 2)", nullptr}, {"rgb(1 2 3 4)", nullptr}, {"rgb(1, 2 3)", nullptr},
      {"rgb(1,2,3,)", nullptr}, {"rgb(0 0 0 / 1)", "000000"}, {"rgb(0 0 0 / 100%)", "000000"},
      {"rgba(0 0 0 / 0.5)", nullptr}, {"rgba(0, 0, 0, 0.99)", nullptr}, {"rgb(none 0 0)", "000000"},
      {"rgb(1e2 0 0)", "640000"}, {"rgb(255 128 0", nullptr}, {"rgb 255 128 0", nullptr},
      // hsl()
      {"hsl(30 100% 50%)", "FF8000"}, {"hsl(30deg 100% 50%)", "FF8000"}, {"hsla(30, 100%, 50%, 1)", "FF8000"},
      {"hsl(30, 100, 50)", nullptr}, {"hsl(30 100 50)", "FF8000"}, {"hsl(0.5turn 100% 50%)", "00FFFF"},
      {"hsl(200grad 100% 50%)", "00FFFF"}, {"hsl(-330 100% 50%)", "FF8000"}, {"hsl(30 100% 50% / 0.5)", nullptr},
      {"hsl(30px 100% 50%)", nullptr}, {"hsl(0 0% 100%)", "FFFFFF"},
      // oklch()
      {"oklch(62.796% 0.25768 29.234)", "FF0000"}, {"oklch(0.62796 0.25768 29.234)", "FF0000"},
      {"oklch(100% 0 0)", "FFFFFF"}, {"oklch(0% 0 0)", "000000"}, {"oklch(45.201% 0.31321 264.052)", "0000FF"},
      {"oklch(62.796%, 0.25768, 29.234)", nullptr}, {"oklch(62.796% 0.25768 29.234 / 0.5)", nullptr},
      {"oklch(62.796% 64.42% 29.234deg)", "FF0000"},
      // names
      {"darkorange", "FF8C00"}, {"DarkOrange", "FF8C00"}, {"rebeccapurple", "663399"}, {"grey", "808080"},
      {"LightSlateGrey", "778899"}, {"darkslategrey", "2F4F4F"}, {"transparent", nullptr},
      {"currentColor", nullptr}, {"notacolour", nullptr},
      // blanks, a trailing semicolon, and what is not a colour value
      {"  #FF8000 ;", "FF8000"}, {"\trgb(255 128 0);\n", "FF8000"}, {"#FF8000;;", nullptr},
      {"color: #FF8000;", nullptr}, {"", nullptr}, {"   ", nullptr}, {";", nullptr},
      {"#ff8000\xc3\xa9", nullptr}, {"\xef\xbc\x83" "ff8000", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCssColour(c.text);
    if (c.code) {
      // An assertion rather than an expectation, because the next line dereferences the optional.
      ASSERT_TRUE(parsed.has_value()) << c.text;
      EXPECT_EQ(parsed->code(), c.code) << c.text;
    } else {
      // The streamed text is evaluated only when the check fails, which is when parsed holds a
      // colour, so the dereference is never reached on an empty optional.
      EXPECT_FALSE(parsed.has_value()) << c.text << " gave " << parsed->code();
    }
  }
  // Both long inputs are 2000 characters of hex digits, one without the # and one counting it.
  // Only the refusal is checked here, not its reason.
  EXPECT_FALSE(ParseCssColour(std::string(2000, 'f')).has_value());
  EXPECT_FALSE(ParseCssColour("#" + std::string(1999, 'f')).has_value());
  // Out of gamut: mapped into sRGB, a green.
  const auto vivid = ParseCssColour("oklch(70% 0.4 145)");
  ASSERT_TRUE(vivid.has_value());
  // Green is left unchecked; red and blue at 0 show that the mapped colour lies on the edge of
  // sRGB.
  EXPECT_EQ(vivid->red, 0);
  EXPECT_EQ(vivid->blue, 0);
}

TEST(CssWrite, Forms) {
  const Rgb orange{255, 128, 0};
  EXPECT_EQ(CssHex(orange), "#FF8000");
  EXPECT_EQ(CssRgb(orange), "rgb(255 128 0)");
  // The hue is 60 * 128 / 255 = 30.118, written with one decimal. With 136 in the next check it is
  // exactly 32, and no ".0" is written.
  EXPECT_EQ(CssHsl(orange), "hsl(30.1 100% 50%)");
  EXPECT_EQ(CssHsl(Rgb{255, 136, 0}), "hsl(32 100% 50%)");
  // White has no hue and no saturation, so both must come out as a plain 0, not as rounding noise.
  // The oklch checks of white and black below hold the same rule for chroma and hue.
  EXPECT_EQ(CssHsl(kWhite), "hsl(0 0% 100%)");
  EXPECT_EQ(CssOklch(Rgb{255, 0, 0}), "oklch(62.796% 0.25768 29.234)");
  EXPECT_EQ(CssOklch(kWhite), "oklch(100% 0 0)");
  EXPECT_EQ(CssOklch(kBlack), "oklch(0% 0 0)");
  // The first argument is the text colour and the second the background; two different colours
  // make a swap show.
  EXPECT_EQ(CssPair(kWhite, kBlack), "color: #FFFFFF; background-color: #000000;");
}

// Every format written reads back to exactly the same 8-bit colour: all
// 16,777,216 colours in the regular build, a spread of them under the
// sanitizers, which run many times slower.
TEST(CssWrite, EveryColourReadsBack) {
#if defined(__SANITIZE_ADDRESS__)
  // 97 is odd, so the steps still run through all 256 values of the low byte, which is blue,
  // instead of repeating a few.
  constexpr int kStride = 97;
#else
  constexpr int kStride = 1;
#endif
  long checked = 0;
  for (int v = 0; v < (1 << 24); v += kStride) {
    // Unpacks v as 0xRRGGBB: 0xFF8000 gives 255, 128, 0. Red needs no mask because v stays below 1
    // << 24.
    const Rgb c{v >> 16, (v >> 8) & 0xFF, v & 0xFF};
    for (const std::string& written : {CssHex(c), CssRgb(c), CssHsl(c), CssOklch(c)}) {
      const auto read = ParseCssColour(written);
      // Assertions end the test at the first bad colour, which avoids millions of failure messages
      // and guards the dereference below.
      ASSERT_TRUE(read.has_value()) << written;
      ASSERT_EQ(*read, c) << written;
    }
    ++checked;
  }
  // Shows that the loop covered the whole range. The division rounds up because v = 0 counts too:
  // with a stride of 97 it gives 172,961, the last v being 16,777,120.
  EXPECT_EQ(checked, ((1 << 24) + kStride - 1) / kStride);
}

TEST(CssRead, ColourOrReason) {
  const CssReading orange = ReadCssColour("#ff8000");
  ASSERT_TRUE(orange.colour.has_value());
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ(*orange.colour, (Rgb{255, 128, 0}));
  EXPECT_FALSE(orange.mapped);
  EXPECT_TRUE(orange.reason.empty());
  // A refusal has to carry a reason and no colour, the reverse of the success above.
  const CssReading bad = ReadCssColour("notacolour");
  EXPECT_FALSE(bad.colour.has_value());
  EXPECT_FALSE(bad.reason.empty());
}

// The further forms of Copy as read back to the same 8-bit colour, unmapped,
// over a dense sample (every third colour; every 97th under the sanitizers).
TEST(CssWrite, FurtherFormsReadBack) {
#if defined(__SANITIZE_ADDRESS__)
  // A multiple of the regular step of 3, so the colours checked here are a subset of those in the
  // regular build.
  constexpr int kStride = 97 * 3;
#else
  constexpr int kStride = 3;
#endif
  // With a step of 3 the loop meets both black and white, since 0xFFFFFF is divisible by 3.
  for (int v = 0; v < (1 << 24); v += kStride) {
    const Rgb c{v >> 16, (v >> 8) & 0xFF, v & 0xFF};
    for (const std::string& written : {CssLab(c), CssOklab(c), CssHwb(c), CssDisplayP3(c)}) {
      const CssReading read = ReadCssColour(written);
      ASSERT_TRUE(read.colour.has_value()) << written;
      ASSERT_EQ(*read.colour, c) << written;
      // Rounded digits can put a colour on the edge of sRGB slightly outside it; that must not be
      // reported as mapping.
      ASSERT_FALSE(read.mapped) << written;
    }
  }
  // sRGB red as Colour.js gives it (lab 54.29054 80.80493 69.89096, oklab
  // 0.6279554 0.2248631 0.1258463, display-p3 0.917488 0.200287 0.138561), and white.
  EXPECT_EQ(CssLab(Rgb{255, 0, 0}), "lab(54.2905 80.8049 69.891)");
  EXPECT_EQ(CssOklab(Rgb{255, 0, 0}), "oklab(62.7955% 0.224863 0.125846)");
  // Two decimals of hue here, where CssHsl writes 30.1 for the same colour.
  EXPECT_EQ(CssHwb(Rgb{255, 128, 0}), "hwb(30.12 0% 0%)");
  // A grey has hue 0; whiteness is 128 / 255 = 50.196% and blackness the remaining 49.804%, each
  // rounded to one decimal.
  EXPECT_EQ(CssHwb(Rgb{128, 128, 128}), "hwb(0 50.2% 49.8%)");
  EXPECT_EQ(CssDisplayP3(Rgb{255, 0, 0}), "color(display-p3 0.91749 0.20029 0.13856)");
  EXPECT_EQ(CssLab(kWhite), "lab(100 0 0)");
}

// Every name CSS accepts, written out here from the CSS Color 4 list, and
// nothing else.
TEST(CssNames, All148) {
  // Kept in alphabetical order, which matters because the loop below compares by index. Some codes
  // occur twice, as for aqua and cyan, or gray and grey, so a code does not identify one name.
  const std::pair<const char*, const char*> kNames[] = {
      {"aliceblue", "F0F8FF"}, {"antiquewhite", "FAEBD7"}, {"aqua", "00FFFF"}, {"aquamarine", "7FFFD4"},
      {"azure", "F0FFFF"}, {"beige", "F5F5DC"}, {"bisque", "FFE4C4"}, {"black", "000000"},
      {"blanchedalmond", "FFEBCD"}, {"blue", "0000FF"}, {"blueviolet", "8A2BE2"}, {"brown", "A52A2A"},
      {"burlywood", "DEB887"}, {"cadetblue", "5F9EA0"}, {"chartreuse", "7FFF00"}, {"chocolate", "D2691E"},
      {"coral", "FF7F50"}, {"cornflowerblue", "6495ED"}, {"cornsilk", "FFF8DC"}, {"crimson", "DC143C"},
      {"cyan", "00FFFF"}, {"darkblue", "00008B"}, {"darkcyan", "008B8B"}, {"darkgoldenrod", "B8860B"},
      {"darkgray", "A9A9A9"}, {"darkgreen", "006400"}, {"darkgrey", "A9A9A9"}, {"darkkhaki", "BDB76B"},
      {"darkmagenta", "8B008B"}, {"darkolivegreen", "556B2F"}, {"darkorange", "FF8C00"}, {"darkorchid", "9932CC"},
      {"darkred", "8B0000"}, {"darksalmon", "E9967A"}, {"darkseagreen", "8FBC8F"}, {"darkslateblue", "483D8B"},
      {"darkslategray", "2F4F4F"}, {"darkslategrey", "2F4F4F"}, {"darkturquoise", "00CED1"},
      {"darkviolet", "9400D3"}, {"deeppink", "FF1493"}, {"deepskyblue", "00BFFF"}, {"dimgray", "696969"},
      {"dimgrey", "696969"}, {"dodgerblue", "1E90FF"}, {"firebrick", "B22222"}, {"floralwhite", "FFFAF0"},
      {"forestgreen", "228B22"}, {"fuchsia", "FF00FF"}, {"gainsboro", "DCDCDC"}, {"ghostwhite", "F8F8FF"},
      {"gold", "FFD700"}, {"goldenrod", "DAA520"}, {"gray", "808080"}, {"green", "008000"},
      {"greenyellow", "ADFF2F"}, {"grey", "808080"}, {"honeydew", "F0FFF0"}, {"hotpink", "FF69B4"},
      {"indianred", "CD5C5C"}, {"indigo", "4B0082"}, {"ivory", "FFFFF0"}, {"khaki", "F0E68C"},
      {"lavender", "E6E6FA"}, {"lavenderblush", "FFF0F5"}, {"lawngreen", "7CFC00"}, {"lemonchiffon", "FFFACD"},
      {"lightblue", "ADD8E6"}, {"lightcoral", "F08080"}, {"lightcyan", "E0FFFF"},
      {"lightgoldenrodyellow", "FAFAD2"}, {"lightgray", "D3D3D3"}, {"lightgreen", "90EE90"},
      {"lightgrey", "D3D3D3"}, {"lightpink", "FFB6C1"}, {"lightsalmon", "FFA07A"}, {"lightseagreen", "20B2AA"},
      {"lightskyblue", "87CEFA"}, {"lightslategray", "778899"}, {"lightslategrey", "778899"},
      {"lightsteelblue", "B0C4DE"}, {"lightyellow", "FFFFE0"}, {"lime", "00FF00"}, {"limegreen", "32CD32"},
      {"linen", "FAF0E6"}, {"magenta", "FF00FF"}, {"maroon", "800000"}, {"mediumaquamarine", "66CDAA"},
      {"mediumblue", "0000CD"}, {"mediumorchid", "BA55D3"}, {"mediumpurple", "9370DB"},
      {"mediumseagreen", "3CB371"}, {"mediumslateblue", "7B68EE"}, {"mediumspringgreen", "00FA9A"},
      {"mediumturquoise", "48D1CC"}, {"mediumvioletred", "C71585"}, {"midnightblue", "191970"},
      {"mintcream", "F5FFFA"}, {"mistyrose", "FFE4E1"}, {"moccasin", "FFE4B5"}, {"navajowhite", "FFDEAD"},
      {"navy", "000080"}, {"oldlace", "FDF5E6"}, {"olive", "808000"}, {"olivedrab", "6B8E23"},
      {"orange", "FFA500"}, {"orangered", "FF4500"}, {"orchid", "DA70D6"}, {"palegoldenrod", "EEE8AA"},
      {"palegreen", "98FB98"}, {"paleturquoise", "AFEEEE"}, {"palevioletred", "DB7093"}, {"papayawhip", "FFEFD5"},
      {"peachpuff", "FFDAB9"}, {"peru", "CD853F"}, {"pink", "FFC0CB"}, {"plum", "DDA0DD"},
      {"powderblue", "B0E0E6"}, {"purple", "800080"}, {"rebeccapurple", "663399"}, {"red", "FF0000"},
      {"rosybrown", "BC8F8F"}, {"royalblue", "4169E1"}, {"saddlebrown", "8B4513"}, {"salmon", "FA8072"},
      {"sandybrown", "F4A460"}, {"seagreen", "2E8B57"}, {"seashell", "FFF5EE"}, {"sienna", "A0522D"},
      {"silver", "C0C0C0"}, {"skyblue", "87CEEB"}, {"slateblue", "6A5ACD"}, {"slategray", "708090"},
      {"slategrey", "708090"}, {"snow", "FFFAFA"}, {"springgreen", "00FF7F"}, {"steelblue", "4682B4"},
      {"tan", "D2B48C"}, {"teal", "008080"}, {"thistle", "D8BFD8"}, {"tomato", "FF6347"},
      {"turquoise", "40E0D0"}, {"violet", "EE82EE"}, {"wheat", "F5DEB3"}, {"white", "FFFFFF"},
      {"whitesmoke", "F5F5F5"}, {"yellow", "FFFF00"}, {"yellowgreen", "9ACD32"},
  };
  ASSERT_EQ(std::size(kNames), 148u);
  // Must hold before the loop, which uses one index for both tables.
  ASSERT_EQ(kNamedColours.size(), std::size(kNames));
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const auto [name, code] = kNames[i];
    // Compares the characters; a plain EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(kNamedColours[i].name, name);
    EXPECT_STREQ(kNamedColours[i].code, code) << name;
    const auto read = ParseCssColour(name);
    ASSERT_TRUE(read.has_value()) << name;
    EXPECT_EQ(read->code(), code) << name;
    std::string upper = name;
    // Plain arithmetic is enough, and independent of the locale, because the names hold only the
    // letters a to z.
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    // Compares two optionals; read is known to hold a value here, so an upper-case name that was
    // refused fails as well.
    EXPECT_EQ(ParseCssColour(upper), read) << upper;
  }
  // The names screen's 140 are the table's listed names, in the same order.
  std::size_t listed = 0;
  for (const NamedColour& c : kNamedColours)
    if (c.listed) {
      // Stops before the index runs past ColourNames if more entries are marked as listed than it
      // has names.
      ASSERT_LT(listed, ColourNames.size());
      EXPECT_STREQ(ColourNames[listed], c.name);
      EXPECT_STREQ(ColourNameCodes[listed], c.code);
      ++listed;
    }
  EXPECT_EQ(listed, 140u);
  // Near misses: real names with characters added, the start of one, and a keyword with a trailing
  // blank. They go straight to NamedColourValue, so a lookup that matched only a prefix would be
  // caught.
  for (const char* notAName : {"grey1", "lightgreyy", "rebecca", "darkgreyish", "transparent "})
    EXPECT_FALSE(NamedColourValue(notAName).has_value()) << notAName;
}
