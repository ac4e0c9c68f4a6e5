// SPDX-License-Identifier: MIT
#include "project/filetext.h"

#include "colour/css.h"
#include "project/pairs.h"

namespace tintora::project {

using formats::ImportResult;
using formats::NamedColour;

bool NameCharacter(char c) {
  // The cast is needed where char is signed: a non-ASCII byte is negative there and would never
  // compare as 0x80 or more.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Only names starting with "$" are folded: "$main_bg" equals "$main-bg", while "--main_bg" and
  // "--main-bg" stay different.
  const bool sass = !a.empty() && a.front() == '$';
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char x = sass && a[k] == '_' ? '-' : a[k];
    const char y = sass && b[k] == '_' ? '-' : b[k];
    if (x != y) return false;
  }
  return true;
}

std::string_view Sigil(std::string_view declared) {
  if (declared.substr(0, 2) == "--") return "--";
  // This view points into the caller's text and must not outlive it.
  if (!declared.empty() && (declared.front() == '$' || declared.front() == '@')) return declared.substr(0, 1);
  return {};
}

bool Reaches(const ImportResult& file, const NamedColour* colour, std::string_view target, bool dark) {
  // The limit ends alias cycles. An alias whose target is not found makes colour null, which ends
  // the loop and gives false.
  for (int hops = 0; colour && hops < 64; ++hops) {
    if (colour->name == target) return true;
    if (colour->source.aliasOf.empty()) return false;
    colour = Find(file, colour->source.aliasOf, dark);
  }
  return colour != nullptr;  // too long a chain counts as reaching
}

// `index` must be valid in the list that `inDark` picks from `before`.
bool ReadsBack(const ImportResult& before, const ImportResult& after, bool inDark, std::size_t index,
               const Rgb& colour, std::string& why) {
  if (!after.error.empty() || after.kind != before.kind) {
    why = "the changed file would not read as before";
    return false;
  }
  for (const bool dark : {false, true}) {
    const auto& was = (dark ? before.dark : before.palette).colours;
    const auto& now = (dark ? after.dark : after.palette).colours;
    if (was.size() != now.size()) {
      why = "the changed file would have other colours";
      return false;
    }
    // Any other colour may differ only if its aliases in the new file lead to this name. The entry
    // of the same name in the other theme passes at once, without a hop.
    const std::string& changed = (inDark ? before.dark : before.palette).colours[index].name;
    for (std::size_t k = 0; k < was.size(); ++k) {
      if (was[k].name != now[k].name) {
        why = "the changed file would name its colours otherwise";
        return false;
      }
      if (dark == inDark && k == index) {
        if (now[k].colour != colour) {
          why = "the changed value would not read as " + CssHex(colour);
          return false;
        }
      } else if (now[k].colour != was[k].colour && !Reaches(after, &now[k], changed, dark)) {
        why = "the change would alter " + now[k].name + " too";
        return false;
      }
    }
  }
  return true;
}

}  // namespace tintora::project
