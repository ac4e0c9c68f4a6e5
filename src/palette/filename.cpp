// SPDX-License-Identifier: MIT
#include "palette/filename.h"

#include "palette/palette.h"

namespace tintora::saved {

// Turns a palette's name into a file name, first cleaning and shortening it, then numbering it
// until the caller's check finds it free.
std::string SafeFileStem(std::string_view paletteName) {
  std::string stem = CleanText(paletteName);  // valid UTF-8, control characters gone
  for (char& c : stem)
    if (c == '/' || c == '\\') c = '_';
  std::size_t dots = 0;
  while (dots < stem.size() && (stem[dots] == '.' || stem[dots] == ' ')) ++dots;
  stem.erase(0, dots);
  constexpr std::size_t kMaxBytes = 100;
  if (stem.size() > kMaxBytes) {
    // If byte 100 continues a character, the cut steps back to that character's first byte, so a
    // two-byte character at 99 and 100 is dropped whole.
    std::size_t cut = kMaxBytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    stem.resize(cut);
  }
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  return stem.empty() ? "palette" : stem;
}

std::string UniqueFileName(std::string_view paletteName, const std::function<bool(const std::string&)>& taken) {
  const std::string stem = SafeFileStem(paletteName);
  std::string name = stem + ".gpl";
  // The number comes after the shortening, so it can't be cut off.
  for (int n = 2; taken(name); ++n) name = stem + " " + std::to_string(n) + ".gpl";
  return name;
}

}  // namespace tintora::saved
