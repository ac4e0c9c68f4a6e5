// SPDX-License-Identifier: MIT
#include "palette/gpl.h"

#include <algorithm>
#include <charconv>

namespace tintora::saved {

namespace {

constexpr std::string_view kHeader = "GIMP Palette";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimStart(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}
std::string_view Trim(std::string_view s) {
  s = TrimStart(s);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A run of decimal digits as a number, or -1 when it is larger than any
// number the format's fields take (leading zeros are fine).
int Number(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 6) return -1;
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Reads a colour line (leading blanks already gone, first character a digit
// or a sign) into `swatch`; on failure returns the problem's message.
std::string ReadColourLine(std::string_view s, Swatch& swatch) {
  int channels[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (!s.empty() && !IsSpace(s.front())) return "colour numbers must be separated by spaces or tabs";
      s = TrimStart(s);
    }
    if (!s.empty() && (s.front() == '-' || s.front() == '+') && s.size() > 1 && IsDigit(s[1]))
      return "colour numbers must be from 0 to 255";
    if (s.empty() || !IsDigit(s.front())) return "a colour line needs three numbers: red, green and blue";
    std::size_t n = 0;
    while (n < s.size() && IsDigit(s[n])) ++n;
    const int value = Number(s.substr(0, n));
    if (value < 0 || value > 255) return "colour numbers must be from 0 to 255";
    channels[k] = value;
    s.remove_prefix(n);
  }
  if (!s.empty() && !IsSpace(s.front())) return "unexpected text after the three colour numbers";
  swatch.colour = {channels[0], channels[1], channels[2]};
  swatch.name = CleanText(s);
  return {};
}

void AppendChannel(std::string& out, int value) {
  value = std::clamp(value, 0, 255);
  char digits[4];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(static_cast<std::size_t>(3 - (end - digits)), ' ');
  out.append(digits, end);
}

}  // namespace

GplRead ReadGpl(std::string_view bytes) {
  GplRead read;
  if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
  int number = 0;
  bool headerSeen = false;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    ++number;
    if (!headerSeen) {
      if (Trim(line) != kHeader) {
        read.problems.push_back({number, "the first line must be \"GIMP Palette\""});
        return read;
      }
      headerSeen = true;
      continue;
    }
    const std::string_view s = TrimStart(line);
    if (Trim(s).empty()) continue;
    if (s.front() == '#') {
      read.palette.comments.push_back(CleanText(s.substr(1)));
    } else if (s.starts_with("Name:")) {
      read.palette.name = CleanText(s.substr(5));
    } else if (s.starts_with("Columns:")) {
      const std::string_view value = Trim(s.substr(8));
      const bool digits = !value.empty() && std::all_of(value.begin(), value.end(), IsDigit);
      const int columns = digits ? Number(value) : -1;
      if (columns < 0 || columns > 256)
        read.problems.push_back({number, "Columns must be a number from 0 to 256"});
      else
        read.palette.columns = columns;
    } else if (IsDigit(s.front()) || s.front() == '-' || s.front() == '+') {
      Swatch swatch;
      std::string problem = ReadColourLine(s, swatch);
      if (problem.empty())
        read.palette.swatches.push_back(std::move(swatch));
      else
        read.problems.push_back({number, std::move(problem)});
    } else {
      read.problems.push_back({number, "not a colour, a comment, \"Name:\" or \"Columns:\""});
    }
  }
  if (!headerSeen) read.problems.push_back({1, "the file is empty, not a palette"});
  return read;
}

std::string WriteGpl(const Palette& palette) {
  std::string out;
  out.reserve(64 + palette.swatches.size() * 24);
  out += kHeader;
  out += "\nName: ";
  out += CleanText(palette.name);
  out += "\nColumns: ";
  char digits[8];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, std::clamp(palette.columns, 0, 256)).ptr);
  out += '\n';
  for (const std::string& comment : palette.comments) {
    const std::string text = CleanText(comment);
    out += text.empty() ? "#" : "# ";
    out += text;
    out += '\n';
  }
  for (const Swatch& swatch : palette.swatches) {
    AppendChannel(out, swatch.colour.red);
    out += ' ';
    AppendChannel(out, swatch.colour.green);
    out += ' ';
    AppendChannel(out, swatch.colour.blue);
    out += '\t';
    out += CleanText(swatch.name);
    out += '\n';
  }
  return out;
}

}  // namespace tintora::saved
