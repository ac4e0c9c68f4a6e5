// SPDX-License-Identifier: MIT
// The colour names CSS accepts, with their codes, and the 140 of them that
// the names screen lists.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "colour/rgb.h"

namespace tintora {

// Holds one sorted table of colour names that serves two readers. NamedColourValue runs a binary
// search over it by name and turns the code it finds into an Rgb, so the entries must stay in byte
// order or existing names stop being found. The names screen's two arrays are filtered from the
// same table in one pass order, which keeps ColourNames and ColourNameCodes in step at every
// index. A code doesn't identify a name, as some entries share one: aqua and cyan are both 00FFFF.
// The counts are written by hand and must change together with the table.
struct NamedColour {
  // The search key, compared byte by byte with no folding of case, so a capital letter here or in
  // the text looked up prevents a match. A name that is the start of another sorts first: "blue"
  // stands before "blueviolet". ColourNames hands out this same pointer, which works because the
  // names are string literals and last as long as the program.
  const char* name;  // lower case
  // Written without a "#", because a lookup passes it to Rgb::FromCode, which takes exactly six
  // hex digits: coral's "FF7F50" gives 255, 127, 80. A malformed code would still compile, but its
  // name would then be answered as if it were unknown.
  const char* code;  // six upper-case digits
  // False leaves the name out of the screen's arrays only; NamedColourValue still finds it.
  // Unlisted entries also shift the list's indexes from the table's: darkkhaki is at 27 in the
  // table but at 26 in ColourNames, since darkgrey before it is skipped. An index into one is
  // therefore no index into the other.
  bool listed;       // one of the names screen's 140
};

// Must equal the number of rows below. Too many rows fail to compile, but too few leave null names
// at the end of the array, which the binary search would read as strings.
inline constexpr int kCssNameCount = 148;
// Every name CSS accepts, in alphabetical (byte) order.
inline constexpr std::array<NamedColour, kCssNameCount> kNamedColours = {{
    {"aliceblue", "F0F8FF", true},
    {"antiquewhite", "FAEBD7", true},
    {"aqua", "00FFFF", true},
    {"aquamarine", "7FFFD4", true},
    {"azure", "F0FFFF", true},
    {"beige", "F5F5DC", true},
    {"bisque", "FFE4C4", true},
    {"black", "000000", true},
    {"blanchedalmond", "FFEBCD", true},
    {"blue", "0000FF", true},
    {"blueviolet", "8A2BE2", true},
    {"brown", "A52A2A", true},
    {"burlywood", "DEB887", true},
    {"cadetblue", "5F9EA0", true},
    {"chartreuse", "7FFF00", true},
    {"chocolate", "D2691E", true},
    {"coral", "FF7F50", true},
    {"cornflowerblue", "6495ED", true},
    {"cornsilk", "FFF8DC", true},
    {"crimson", "DC143C", true},
    {"cyan", "00FFFF", true},
    {"darkblue", "00008B", true},
    {"darkcyan", "008B8B", true},
    {"darkgoldenrod", "B8860B", true},
    {"darkgray", "A9A9A9", true},
    {"darkgreen", "006400", true},
    {"darkgrey", "A9A9A9", false},
    {"darkkhaki", "BDB76B", true},
    {"darkmagenta", "8B008B", true},
    {"darkolivegreen", "556B2F", true},
    {"darkorange", "FF8C00", true},
    {"darkorchid", "9932CC", true},
    {"darkred", "8B0000", true},
    {"darksalmon", "E9967A", true},
    {"darkseagreen", "8FBC8F", true},
    {"darkslateblue", "483D8B", true},
    {"darkslategray", "2F4F4F", true},
    {"darkslategrey", "2F4F4F", false},
    {"darkturquoise", "00CED1", true},
    {"darkviolet", "9400D3", true},
    {"deeppink", "FF1493", true},
    {"deepskyblue", "00BFFF", true},
    {"dimgray", "696969", true},
    {"dimgrey", "696969", false},
    {"dodgerblue", "1E90FF", true},
    {"firebrick", "B22222", true},
    {"floralwhite", "FFFAF0", true},
    {"forestgreen", "228B22", true},
    {"fuchsia", "FF00FF", true},
    {"gainsboro", "DCDCDC", true},
    {"ghostwhite", "F8F8FF", true},
    {"gold", "FFD700", true},
    {"goldenrod", "DAA520", true},
    {"gray", "808080", true},
    {"green", "008000", true},
    {"greenyellow", "ADFF2F", true},
    {"grey", "808080", false},
    {"honeydew", "F0FFF0", true},
    {"hotpink", "FF69B4", true},
    {"indianred", "CD5C5C", true},
    {"indigo", "4B0082", true},
    {"ivory", "FFFFF0", true},
    {"khaki", "F0E68C", true},
    {"lavender", "E6E6FA", true},
    {"lavenderblush", "FFF0F5", true},
    {"lawngreen", "7CFC00", true},
    {"lemonchiffon", "FFFACD", true},
    {"lightblue", "ADD8E6", true},
    {"lightcoral", "F08080", true},
    {"lightcyan", "E0FFFF", true},
    {"lightgoldenrodyellow", "FAFAD2", true},
    {"lightgray", "D3D3D3", false},
    {"lightgreen", "90EE90", true},
    {"lightgrey", "D3D3D3", true},
    {"lightpink", "FFB6C1", true},
    {"lightsalmon", "FFA07A", true},
    {"lightseagreen", "20B2AA", true},
    {"lightskyblue", "87CEFA", true},
    {"lightslategray", "778899", true},
    {"lightslategrey", "778899", false},
    {"lightsteelblue", "B0C4DE", true},
    {"lightyellow", "FFFFE0", true},
    {"lime", "00FF00", true},
    {"limegreen", "32CD32", true},
    {"linen", "FAF0E6", true},
    {"magenta", "FF00FF", true},
    {"maroon", "800000", true},
    {"mediumaquamarine", "66CDAA", true},
    {"mediumblue", "0000CD", true},
    {"mediumorchid", "BA55D3", true},
    {"mediumpurple", "9370DB", true},
    {"mediumseagreen", "3CB371", true},
    {"mediumslateblue", "7B68EE", true},
    {"mediumspringgreen", "00FA9A", true},
    {"mediumturquoise", "48D1CC", true},
    {"mediumvioletred", "C71585", true},
    {"midnightblue", "191970", true},
    {"mintcream", "F5FFFA", true},
    {"mistyrose", "FFE4E1", true},
    {"moccasin", "FFE4B5", true},
    {"navajowhite", "FFDEAD", true},
    {"navy", "000080", true},
    {"oldlace", "FDF5E6", true},
    {"olive", "808000", true},
    {"olivedrab", "6B8E23", true},
    {"orange", "FFA500", true},
    {"orangered", "FF4500", true},
    {"orchid", "DA70D6", true},
    {"palegoldenrod", "EEE8AA", true},
    {"palegreen", "98FB98", true},
    {"paleturquoise", "AFEEEE", true},
    {"palevioletred", "DB7093", true},
    {"papayawhip", "FFEFD5", true},
    {"peachpuff", "FFDAB9", true},
    {"peru", "CD853F", true},
    {"pink", "FFC0CB", true},
    {"plum", "DDA0DD", true},
    {"powderblue", "B0E0E6", true},
    {"purple", "800080", true},
    {"rebeccapurple", "663399", false},
    {"red", "FF0000", true},
    {"rosybrown", "BC8F8F", true},
    {"royalblue", "4169E1", true},
    {"saddlebrown", "8B4513", true},
    {"salmon", "FA8072", true},
    {"sandybrown", "F4A460", true},
    {"seagreen", "2E8B57", true},
    {"seashell", "FFF5EE", true},
    {"sienna", "A0522D", true},
    {"silver", "C0C0C0", true},
    {"skyblue", "87CEEB", true},
    {"slateblue", "6A5ACD", true},
    {"slategray", "708090", true},
    {"slategrey", "708090", false},
    {"snow", "FFFAFA", true},
    {"springgreen", "00FF7F", true},
    {"steelblue", "4682B4", true},
    {"tan", "D2B48C", true},
    {"teal", "008080", true},
    {"thistle", "D8BFD8", true},
    {"tomato", "FF6347", true},
    {"turquoise", "40E0D0", true},
    {"violet", "EE82EE", true},
    {"wheat", "F5DEB3", true},
    {"white", "FFFFFF", true},
    {"whitesmoke", "F5F5F5", true},
    {"yellow", "FFFF00", true},
    {"yellowgreen", "9ACD32", true},
}};

// Must equal the number of rows whose flag is true, here 148 less the 8 that are false. The arrays
// are filled without a check against this size: one flag too many would write past their end, one
// too few would leave a null pointer in the last place.
inline constexpr int kNameCount = 140;

// The names screen's names in alphabetical order, as its list shows them; a
// name's list index addresses its code.
extern const std::array<const char*, kNameCount> ColourNames;
// The code of each name, parallel to ColourNames.
extern const std::array<const char*, kNameCount> ColourNameCodes;

// The colour of a name CSS accepts, given in lower case; nothing for any other text.
std::optional<Rgb> NamedColourValue(std::string_view lowerCaseName);

}  // namespace tintora
