// SPDX-License-Identifier: MIT
#include "formats/gimppalette.h"

#include <charconv>

#include "formats/identifiers.h"
#include "formats/import.h"
#include "formats/importcommon.h"
#include "formats/texttools.h"

namespace tintora::formats {

namespace {

constexpr std::string_view kMagic = "GIMP Palette";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a view into the same buffer, with at most one mark taken off, so it lives only as
// long as the caller's text.
std::string_view WithoutMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// A channel right-aligned in three places, as GIMP writes it.
std::string Channel(int value) {
  std::string digits = std::to_string(value);
  // 7 becomes "  7" and 135 stays as it is. The size is tested before subtracting because it is
  // unsigned: a longer number would wrap 3 - size to a huge count of blanks.
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
}

}  // namespace

bool LooksLikeGimpPalette(std::string_view text) {
  text = WithoutMark(text);
  while (!text.empty() && detail::IsBlank(text.front())) text.remove_prefix(1);
  if (text.substr(0, kMagic.size()) != kMagic) return false;
  text.remove_prefix(kMagic.size());
  // The header word must end here, so "GIMP Palettes" is refused while a Windows line break or
  // trailing blanks pass.
  return text.empty() || text.front() == '\n' || text.front() == '\r' || text.front() == ' ' || text.front() == '\t';
}

std::string WriteGimpPalette(const PaletteData& palette) {
  std::vector<std::string> names;
  // Names are cleaned before KeepApart sees them, because "Sky\tblue" and "Sky blue" become equal
  // only then. Two nameless colours come out as "Untitled" and "Untitled-2".
  for (const NamedColour& c : palette.colours) names.push_back(GimpName(c.name).empty() ? "Untitled" : GimpName(c.name));
  names = KeepApart(std::move(names));
  std::string out = std::string(kMagic) + "\nName: " + GimpName(palette.name) + "\n#\n";
  for (std::size_t k = 0; k < names.size(); ++k) {
    const Rgb& c = palette.colours[k].colour;
    out += Channel(c.red) + " " + Channel(c.green) + " " + Channel(c.blue) + "\t" + names[k] + "\n";
  }
  return out;
}

ImportResult ReadGimpPalette(std::string_view text) {
  ImportResult result;
  text = WithoutMark(text);
  if (!LooksLikeGimpPalette(text)) {
    result.error = "The file is not a GIMP palette.";
    return result;
  }
  result.kind = ImportKind::GimpPalette;
  std::vector<std::string> names;
  bool first = true;
  int lineNumber = 0;
  std::size_t start = 0;
  // The end position counts as a start too: a text ending in a line break yields one last empty
  // line, which is skipped, and a last line without a break sets start past the size and ends the
  // loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before any line is passed over, so skipped values report their true place in the
    // file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = detail::Trim(line);
    if (first) {  // the "GIMP Palette" line
      if (!trimmed.empty()) first = false;
      continue;
    }
    if (trimmed.empty() || trimmed.front() == '#') continue;
    if (trimmed.substr(0, 5) == "Name:") {
      result.palette.name = std::string(detail::Trim(trimmed.substr(5)));
      continue;
    }
    if (trimmed.substr(0, 8) == "Columns:") continue;
    // Three channels, blanks between, then the name.
    int channel[3];
    const char* p = trimmed.data();
    const char* const stop = trimmed.data() + trimmed.size();
    bool ok = true, inRange = true;
    for (int k = 0; k < 3 && ok; ++k) {
      while (p < stop && (*p == ' ' || *p == '\t')) ++p;
      // from_chars skips no blanks, hence the loop above it, and needs the explicit stop because a
      // view has no terminator. It accepts a minus sign, so -5 gets as far as the range check.
      const auto read = std::from_chars(p, stop, channel[k]);
      // A number must run up to a blank or the end, so "12.5" and "12a" fail. The comparison with
      // stop comes first to avoid reading past the line.
      ok = read.ec == std::errc() && (read.ptr == stop || *read.ptr == ' ' || *read.ptr == '\t');
      // A number too big for an int is malformed to from_chars, but is reported as out of range.
      if (read.ec == std::errc::result_out_of_range) ok = inRange = false;
      if (ok && (channel[k] < 0 || channel[k] > 255)) inRange = false;
      p = read.ptr;
    }
    // Past this check all three channels are set. A line such as "1 2" fails at its third read and
    // never gets here with a channel unset.
    if (!ok || !inRange) {
      result.skipped.push_back({lineNumber, "", ShortValue(trimmed),
                                !inRange ? "a channel outside 0 to 255" : "not three channels and a name"});
      continue;
    }
    std::string name(detail::Trim(std::string_view(p, static_cast<std::size_t>(stop - p))));
    names.push_back(name.empty() ? "Untitled" : name);
    // The colour goes in unnamed. Its name waits at the same index in names until KeepApart has
    // seen the whole list.
    result.palette.colours.push_back({{}, Rgb{channel[0], channel[1], channel[2]}});
  }
  names = KeepApart(std::move(names));
  for (std::size_t k = 0; k < names.size(); ++k) result.palette.colours[k].name = std::move(names[k]);
  return result;
}

}  // namespace tintora::formats
