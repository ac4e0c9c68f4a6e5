// SPDX-License-Identifier: MIT
#include "palette/gpl.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <map>

namespace tintora::saved {

namespace {

constexpr std::string_view kHeader = "GIMP Palette";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A line's blanks are the format's own: a line feed never is one, and a
// vertical tab is.
std::string_view TrimStart(std::string_view s) { return text::TrimStart(s, IsSpace); }
std::string_view Trim(std::string_view s) { return text::Trim(s, IsSpace); }

// A run of decimal digits as a number, or -1 when it is larger than any
// number the format's fields take (leading zeros are fine).
int Number(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 6) return -1;
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// An entry's line in its parts: blanks, then three numbers each followed by
// blanks, then the name's bytes and the blanks after them. The parts are
// views of the line.
struct EntryParts {
  std::string_view lead;
  std::string_view digits[3];
  std::string_view gaps[3];  // after each number; the last one before the name
  std::string_view name;     // the name's bytes, blanks at either end left out
  std::string_view trail;    // blanks after the name
  Rgb colour;
};

// Splits a colour line (its first non-blank character a digit or a sign);
// on failure returns the problem's message.
std::string SplitEntry(std::string_view line, EntryParts& parts) {
  std::string_view s = line;
  const std::size_t leadLength = s.size() - TrimStart(s).size();
  parts.lead = s.substr(0, leadLength);
  s.remove_prefix(leadLength);
  int channels[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (!s.empty() && !IsSpace(s.front())) return "colour numbers must be separated by spaces or tabs";
      const std::size_t gap = s.size() - TrimStart(s).size();
      parts.gaps[k - 1] = s.substr(0, gap);
      s.remove_prefix(gap);
    }
    if (!s.empty() && (s.front() == '-' || s.front() == '+') && s.size() > 1 && IsDigit(s[1]))
      return "colour numbers must be from 0 to 255";
    if (s.empty() || !IsDigit(s.front())) return "a colour line needs three numbers: red, green and blue";
    std::size_t n = 0;
    while (n < s.size() && IsDigit(s[n])) ++n;
    const int value = Number(s.substr(0, n));
    if (value < 0 || value > 255) return "colour numbers must be from 0 to 255";
    channels[k] = value;
    parts.digits[k] = s.substr(0, n);
    s.remove_prefix(n);
  }
  if (!s.empty() && !IsSpace(s.front())) return "unexpected text after the three colour numbers";
  const std::size_t gap = s.size() - TrimStart(s).size();
  parts.gaps[2] = s.substr(0, gap);
  s.remove_prefix(gap);
  std::size_t body = s.size();
  while (body > 0 && IsSpace(s[body - 1])) --body;
  parts.name = s.substr(0, body);
  parts.trail = s.substr(body);
  parts.colour = {channels[0], channels[1], channels[2]};
  return {};
}

// The name as shown, and whether its bytes had to be read as Latin-1.
std::string ShownName(std::string_view bytes, bool& latin1) {
  latin1 = !text::ValidUtf8(bytes);
  return CleanText(latin1 ? std::string_view(Latin1ToUtf8(bytes)) : bytes);
}

std::string ChannelText(int value) {
  char digits[4];
  const auto end = std::to_chars(digits, digits + sizeof digits, std::clamp(value, 0, 255)).ptr;
  return std::string(digits, end);
}

void AppendChannel(std::string& out, int value) {
  const std::string digits = ChannelText(value);
  out.append(3 - digits.size(), ' ');
  out += digits;
}

std::string GimpLine(const Rgb& colour, std::string_view name) {
  std::string out;
  AppendChannel(out, colour.red);
  out += ' ';
  AppendChannel(out, colour.green);
  out += ' ';
  AppendChannel(out, colour.blue);
  out += '\t';
  out += name;
  return out;
}

// Whether an entry's line pads its numbers to line them up (GIMP's and
// Inkscape's files do; a hand-written "255 0 0 red" does not).
bool Aligned(const EntryParts& parts) {
  const auto spaces = [](std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; }); };
  return spaces(parts.lead) || (spaces(parts.gaps[0]) && parts.gaps[0].size() > 1) ||
         (spaces(parts.gaps[1]) && parts.gaps[1].size() > 1);
}

// The line of `parts` with the colour `colour` and, unless `name` is null,
// the name's bytes replaced. In an aligned file each number is right-aligned
// in its field (at least GIMP's three places); otherwise the numbers keep
// the pattern's separators.
std::string Rewrite(const EntryParts& parts, const Rgb& colour, const std::string* name, bool aligned) {
  const int values[3] = {colour.red, colour.green, colour.blue};
  std::string out;
  for (int k = 0; k < 3; ++k) {
    const std::string_view before = k == 0 ? parts.lead : parts.gaps[k - 1];
    const int was = k == 0 ? parts.colour.red : k == 1 ? parts.colour.green : parts.colour.blue;
    if (values[k] == was) {  // a number that stays keeps its bytes ("007" too)
      out += before;
      out += parts.digits[k];
      continue;
    }
    const std::string digits = ChannelText(values[k]);
    const bool spaces = std::all_of(before.begin(), before.end(), [](char c) { return c == ' '; });
    if (aligned && spaces) {
      const std::size_t least = k == 0 ? 0 : 1;
      const std::size_t width = std::max(before.size() + parts.digits[k].size(), least + 3);
      out.append(std::max(least, width > digits.size() ? width - digits.size() : 0), ' ');
    } else {
      out += before;
    }
    out += digits;
  }
  const std::string_view newName = name ? std::string_view(*name) : parts.name;
  if (!newName.empty() || !parts.gaps[2].empty()) out += parts.gaps[2].empty() ? std::string_view("\t") : parts.gaps[2];
  out += newName;
  if (!newName.empty()) out += parts.trail;
  return out;
}

// What a Name: line says, as read.
std::string NameOfLine(std::string_view text, bool& latin1) { return ShownName(Trim(TrimStart(text).substr(5)), latin1); }

}  // namespace

GplRead ReadGpl(std::string_view bytes) {
  GplRead read;
  Palette& palette = read.palette;
  int number = 0;
  bool headerSeen = false;
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    const std::size_t end = std::min(newline, bytes.size());
    std::string_view line = bytes.substr(0, end);
    std::string lineEnd = newline == std::string_view::npos ? "" : "\n";
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (!lineEnd.empty() && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      lineEnd = "\r\n";
    }
    ++number;
    if (!headerSeen) {
      std::string_view header = line;
      if (header.starts_with(kBom)) header.remove_prefix(kBom.size());
      if (Trim(header) != kHeader) {
        read.problems.push_back({number, "the first line must be \"GIMP Palette\""});
        return read;
      }
      headerSeen = true;
      if (!lineEnd.empty()) palette.lineEnd = lineEnd;
      palette.lines.push_back({FileLine::Kind::Header, std::string(line), lineEnd});
      continue;
    }
    const std::string_view s = TrimStart(line);
    FileLine kept{FileLine::Kind::Other, std::string(line), lineEnd};
    if (Trim(s).empty() || s.front() == '#') {
      // kept as it is
    } else if (s.starts_with("Name:")) {
      palette.name = NameOfLine(s, palette.nameLatin1);
      kept.kind = FileLine::Kind::Name;
    } else if (s.starts_with("Columns:")) {
      const std::string_view value = Trim(s.substr(8));
      const bool digits = !value.empty() && std::all_of(value.begin(), value.end(), IsDigit);
      const int columns = digits ? Number(value) : -1;
      if (columns < 0 || columns > 256)
        read.problems.push_back({number, "Columns must be a number from 0 to 256"});
      else
        palette.columns = columns;
      kept.kind = FileLine::Kind::Columns;
    } else if (IsDigit(s.front()) || s.front() == '-' || s.front() == '+') {
      EntryParts parts;
      std::string problem = SplitEntry(line, parts);
      if (problem.empty()) {
        Swatch swatch;
        swatch.colour = parts.colour;
        swatch.name = ShownName(parts.name, swatch.latin1);
        swatch.id = NewEntryId();
        swatch.line = std::string(line);
        swatch.end = lineEnd;
        palette.swatches.push_back(std::move(swatch));
        kept = FileLine{FileLine::Kind::Entry, {}, {}};
      } else {
        read.problems.push_back({number, std::move(problem)});
      }
    } else {
      read.problems.push_back({number, "not a colour, a comment, \"Name:\" or \"Columns:\""});
    }
    palette.lines.push_back(std::move(kept));
  }
  if (!headerSeen) read.problems.push_back({1, "the file is empty, not a palette"});
  // A file without entries gets GIMP's columns; otherwise its own style.
  palette.aligned = palette.swatches.empty();
  for (const Swatch& swatch : palette.swatches) {
    EntryParts parts;
    if (SplitEntry(swatch.line, parts).empty() && Aligned(parts)) {
      palette.aligned = true;
      break;
    }
  }
  return read;
}

std::string RewriteEntryLine(std::string_view line, const Rgb& colour, const std::string* name, bool aligned) {
  EntryParts parts;
  if (line.empty() || !SplitEntry(line, parts).empty()) return GimpLine(colour, name ? CleanText(*name) : std::string());
  if (!name) return Rewrite(parts, colour, nullptr, aligned);
  const std::string clean = CleanText(*name);
  return Rewrite(parts, colour, &clean, aligned);
}

bool LineSays(std::string_view line, const Swatch& swatch) {
  EntryParts parts;
  if (line.empty() || !SplitEntry(line, parts).empty()) return false;
  bool latin1 = false;
  return parts.colour == swatch.colour && ShownName(parts.name, latin1) == CleanText(swatch.name) &&
         latin1 == swatch.latin1;
}

std::string EntryLine(std::string_view pattern, const Rgb& colour, std::string_view name) {
  const std::string newName = CleanText(name);
  EntryParts parts;
  if (pattern.empty() || !SplitEntry(pattern, parts).empty()) return GimpLine(colour, newName);
  return Rewrite(parts, colour, &newName, Aligned(parts));
}

std::string WriteGpl(const Palette& source) {
  Palette laid;
  const Palette* p = &source;
  if (source.lines.empty()) {
    laid = source;
    EnsureLines(laid);
    p = &laid;
  }
  const Palette& palette = *p;
  std::size_t lastName = palette.lines.size();
  for (std::size_t k = 0; k < palette.lines.size(); ++k)
    if (palette.lines[k].kind == FileLine::Kind::Name) lastName = k;
  const std::string cleanName = CleanText(palette.name);
  const bool aligned = palette.aligned;

  std::string out;
  out.reserve(64 + palette.lines.size() * 24);
  std::size_t entry = 0;
  std::string pattern;  // the last entry line written: the style of a new one
  for (std::size_t k = 0; k < palette.lines.size(); ++k) {
    const FileLine& line = palette.lines[k];
    std::string_view end = line.end;
    if (line.kind == FileLine::Kind::Entry) {
      if (entry >= palette.swatches.size()) continue;
      const Swatch& swatch = palette.swatches[entry++];
      const Rgb colour{std::clamp(swatch.colour.red, 0, 255), std::clamp(swatch.colour.green, 0, 255),
                       std::clamp(swatch.colour.blue, 0, 255)};
      const std::string name = CleanText(swatch.name);
      std::string text;
      if (LineSays(swatch.line, Swatch(name, colour)) || (swatch.latin1 && LineSays(swatch.line, swatch))) {
        text = swatch.line;
      } else if (!swatch.line.empty()) {
        // Changed without its line (a palette edited by hand in memory).
        bool latin1 = false;
        EntryParts parts;
        const bool sameName = SplitEntry(swatch.line, parts).empty() && ShownName(parts.name, latin1) == name &&
                              latin1 == swatch.latin1;
        text = RewriteEntryLine(swatch.line, colour, sameName ? nullptr : &name, aligned);
      } else {
        text = RewriteEntryLine(pattern, colour, &name, aligned);
      }
      out += text;
      pattern = std::move(text);
      end = swatch.end.empty() && swatch.line.empty() ? std::string_view(palette.lineEnd) : std::string_view(swatch.end);
    } else if (line.kind == FileLine::Kind::Name && k == lastName) {
      bool latin1 = false;
      if (NameOfLine(line.text, latin1) == cleanName && latin1 == palette.nameLatin1)
        out += line.text;
      else
        out += "Name: " + cleanName;
    } else {
      out += line.text;
    }
    if (end.empty() && k + 1 < palette.lines.size()) end = palette.lineEnd;
    out += end;
    // A palette whose file has no Name: line gets one after the header once it has a name.
    if (line.kind == FileLine::Kind::Header && lastName == palette.lines.size() && !cleanName.empty()) {
      if (end.empty()) out += palette.lineEnd;
      out += "Name: " + cleanName + palette.lineEnd;
    }
  }
  // Entries beyond the lines (a palette built by hand) go at the end.
  for (; entry < palette.swatches.size(); ++entry) {
    const Swatch& swatch = palette.swatches[entry];
    std::string text = EntryLine(pattern, swatch.colour, swatch.name);
    out += text;
    out += palette.lineEnd;
    pattern = std::move(text);
  }
  return out;
}

namespace {

template <typename Key>
void Match(const Palette& known, Palette& fresh, std::vector<bool>& used, std::vector<bool>& done,
           const std::function<std::optional<Key>(const Swatch&)>& key) {
  std::map<Key, std::deque<std::size_t>> waiting;
  for (std::size_t i = 0; i < known.swatches.size(); ++i)
    if (!used[i] && known.swatches[i].id != 0)
      if (auto k = key(known.swatches[i])) waiting[*k].push_back(i);
  for (std::size_t j = 0; j < fresh.swatches.size(); ++j) {
    if (done[j]) continue;
    const auto k = key(fresh.swatches[j]);
    if (!k) continue;
    const auto it = waiting.find(*k);
    if (it == waiting.end() || it->second.empty()) continue;
    const std::size_t i = it->second.front();
    it->second.pop_front();
    fresh.swatches[j].id = known.swatches[i].id;
    used[i] = true;
    done[j] = true;
  }
}

}  // namespace

void CarryIdentities(const Palette& known, Palette& fresh) {
  std::vector<bool> used(known.swatches.size()), done(fresh.swatches.size());
  Match<std::string>(known, fresh, used, done, [](const Swatch& s) -> std::optional<std::string> {
    if (s.line.empty()) return std::nullopt;
    return s.line;
  });
  Match<std::string>(known, fresh, used, done, [](const Swatch& s) -> std::optional<std::string> {
    if (s.name.empty()) return std::nullopt;
    return s.name;
  });
  Match<std::uint32_t>(known, fresh, used, done, [](const Swatch& s) -> std::optional<std::uint32_t> {
    return static_cast<std::uint32_t>(s.colour.red) << 16 | static_cast<std::uint32_t>(s.colour.green) << 8 |
           static_cast<std::uint32_t>(s.colour.blue);
  });
  // Fresh entries that matched none keep their new identities; no two share one.
}

}  // namespace tintora::saved
