// SPDX-License-Identifier: MIT
#include "formats/colourparts.h"

#include "colour/css.h"

namespace tintora::formats {

namespace {

// The three numbers of a CSS colour function written as "name(a b c)", each
// without its unit.
void Split(const std::string& css, std::string& a, std::string& b, std::string& c) {
  std::string* parts[] = {&a, &b, &c};
  std::size_t k = 0;
  for (std::size_t i = css.find('(') + 1; i < css.size() && k < 3; ++i) {
    const char ch = css[i];
    if (ch == ' ')
      ++k;
    else if (ch != '%' && ch != ')')
      *parts[k] += ch;
  }
}

}  // namespace

ColourParts PartsOf(const Rgb& colour) {
  ColourParts p;
  Split(CssHsl(colour), p.h, p.s, p.l);
  Split(CssOklch(colour), p.okl, p.okc, p.okh);
  return p;
}

}  // namespace tintora::formats
