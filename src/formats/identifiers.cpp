// SPDX-License-Identifier: MIT
#include "formats/identifiers.h"

#include <unordered_map>
#include <unordered_set>

#include "formats/texttools.h"

namespace tintora::formats {

namespace {

bool AsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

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

std::vector<std::string> KeepApart(std::vector<std::string> names) {
  std::unordered_set<std::string> used;
  std::unordered_map<std::string, int> nextSuffix;  // per base name, where to start looking
  for (std::string& name : names) {
    if (used.insert(name).second) continue;
    int& k = nextSuffix[name];
    if (k < 2) k = 2;
    std::string candidate;
    for (;; ++k) {
      candidate = name + "-" + std::to_string(k);
      if (!used.count(candidate)) break;
    }
    ++k;
    used.insert(candidate);
    name = std::move(candidate);
  }
  return names;
}

}  // namespace tintora::formats
