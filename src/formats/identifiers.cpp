// SPDX-License-Identifier: MIT
#include "formats/identifiers.h"

#include <unordered_map>
#include <unordered_set>

#include "formats/texttools.h"

namespace tintora::formats {

namespace {

bool AsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The ASCII letters of the Latin letters U+00C0 to U+017F without their
// marks (from their Unicode compatibility decompositions; ß, æ, ø, þ, ð, ł,
// đ, œ, ı and the like spelt as they are usually written in ASCII), lower
// case; "" for the two signs among them (× and ÷).
constexpr const char* kLatinLetters[] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
    "a", "a", "a", "a", "a", "a", "c",  "c", "c", "c", "c", "c", "c", "c", "d",  "d",
    "d", "d", "e", "e", "e", "e", "e",  "e", "e", "e", "e", "e", "g", "g", "g",  "g",
    "g", "g", "g", "g", "h", "h", "h",  "h", "i", "i", "i", "i", "i", "i", "i",  "i",
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    "l", "l", "l", "n", "n", "n", "n",  "n", "n", "n", "ng", "ng", "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s",  "s",
    "s", "s", "t", "t", "t", "t", "t",  "t", "u", "u", "u", "u", "u", "u", "u",  "u",
    "u", "u", "u", "u", "w", "w", "y",  "y", "y", "z", "z", "z", "z", "z", "z",  "s",
};

// The name with its Latin letters in ASCII and every other character that is
// not ASCII as a blank. A broken UTF-8 sequence counts as one blank a byte.
std::string AsciiOf(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    char32_t code = 0;
    const std::size_t length = text::Utf8Length(name, i, &code);
    if (length == 1) {
      out += name[i];
    } else {
      // The table covers U+00C0 to U+017F.
      const char* letters = code >= 0xC0 && code <= 0x17F ? kLatinLetters[code - 0xC0] : "";
      out += *letters ? letters : " ";
    }
    i += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace

std::string TailwindName(std::string_view name) {
  std::string out = CssIdentifier(AsciiOf(name));
  if (out.rfind("color-", 0) == 0 && out.size() > 6) out.erase(0, 6);
  if (out == "transparent" || out == "current" || out == "inherit") out += "-colour";
  return out;
}

std::string CssIdentifier(std::string_view name) {
  std::string out;
  bool pendingDash = false;
  for (char c : name) {
    const bool kept = AsciiLetterOrDigit(c) || static_cast<unsigned char>(c) >= 0x80;
    if (!kept) {
      pendingDash = true;
      continue;
    }
    if (pendingDash && !out.empty()) out += '-';
    pendingDash = false;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (out.empty()) return "colour";
  if (out[0] >= '0' && out[0] <= '9') out.insert(0, "c-");
  return out;
}

std::string TokenName(std::string_view name) {
  std::string out(name);
  while (!out.empty() && out[0] == '$') out.erase(0, 1);
  for (char& c : out)
    if (c == '{' || c == '}' || c == '.') c = '-';
  if (detail::Trim(out).empty()) return "colour";
  return out;
}

std::string GimpName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v') c = ' ';
  return std::string(detail::Trim(out));
}

std::vector<std::string> KeepApart(std::vector<std::string> names, bool ignoringCase) {
  const auto key = [ignoringCase](const std::string& name) {
    return ignoringCase ? detail::AsciiLower(name) : name;
  };
  std::unordered_set<std::string> used;
  std::unordered_map<std::string, int> nextSuffix;  // per base name, where to start looking
  for (std::string& name : names) {
    if (used.insert(key(name)).second) continue;
    int& k = nextSuffix[key(name)];
    if (k < 2) k = 2;
    std::string candidate;
    for (;; ++k) {
      candidate = name + "-" + std::to_string(k);
      if (!used.count(key(candidate))) break;
    }
    ++k;
    used.insert(key(candidate));
    name = std::move(candidate);
  }
  return names;
}

}  // namespace tintora::formats
