// SPDX-License-Identifier: MIT
#include "palette/palette.h"

#include "palette/gpl.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <unordered_set>

namespace tintora::saved {

// Edits a palette held as two parallel lists: the swatches, and the file's lines, where the n-th
// Entry line stands for the n-th swatch. Inserting and taking first have the lines laid out, then
// change both lists at the same entry, since changing one alone would pair later entries with the
// wrong lines. The lookups are plain scans in entry order and return indexes, which hold only
// until the next insertion or removal.
EntryId NewEntryId() {
  // Starts at 1 because 0 means no identity. Relaxed order is enough: callers on several threads
  // need distinct numbers, not an ordering of other memory.
  static std::atomic<EntryId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the ASCII test below
    // without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      // Two bytes hold any Latin-1 character: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::optional<std::size_t> FindColour(const Palette& palette, const Rgb& colour) {
  for (std::size_t i = 0; i < palette.swatches.size(); ++i)
    if (palette.swatches[i].colour == colour) return i;
  return std::nullopt;
}

std::optional<std::size_t> FindEntry(const Palette& palette, EntryId id) {
  // Entries without an identity all hold 0, so a search for it would find an arbitrary one.
  if (id == 0) return std::nullopt;
  for (std::size_t i = 0; i < palette.swatches.size(); ++i)
    if (palette.swatches[i].id == id) return i;
  return std::nullopt;
}

std::optional<std::size_t> FindName(const Palette& palette, std::string_view name) {
  for (std::size_t i = 0; i < palette.swatches.size(); ++i)
    if (palette.swatches[i].name == name) return i;
  return std::nullopt;
}

std::string UniqueName(const Palette& palette, const std::string& name, EntryId except) {
  if (name.empty()) return name;
  std::unordered_set<std::string_view> taken;
  // With `except` 0 every entry counts, even those whose own id is still 0. The views point into
  // the palette's names, which stay unchanged here.
  for (const Swatch& s : palette.swatches)
    if (s.id != except || except == 0) taken.insert(s.name);
  if (!taken.count(name)) return name;
  // Ends because the taken names are finite: with "Red" and "Red-2" present, "Red" gives "Red-3".
  for (int n = 2;; ++n) {
    std::string candidate = name + "-" + std::to_string(n);
    if (!taken.count(candidate)) return candidate;
  }
}

void EnsureLines(Palette& palette) {
  // Noted before the lines are filled in, as the loop below treats a palette read from a file
  // differently: there an existing last line may rightly have no end.
  const bool laidOut = !palette.lines.empty();
  if (!laidOut) {
    palette.lines.push_back({FileLine::Kind::Header, "GIMP Palette", palette.lineEnd});
    palette.lines.push_back({FileLine::Kind::Name, "Name: ", palette.lineEnd});  // the text follows the name when written
    palette.lines.push_back(
        {FileLine::Kind::Columns, "Columns: " + std::to_string(std::clamp(palette.columns, 0, 256)), palette.lineEnd});
    for (std::size_t i = 0; i < palette.swatches.size(); ++i) palette.lines.push_back({FileLine::Kind::Entry, {}, {}});
  }
  std::string_view pattern;
  for (Swatch& swatch : palette.swatches) {
    if (swatch.line.empty()) {
      swatch.line = RewriteEntryLine(pattern, swatch.colour, &swatch.name, palette.aligned);
      if (swatch.end.empty()) swatch.end = palette.lineEnd;
    }
    // Built in memory, every entry's line ends.
    if (!laidOut && swatch.end.empty()) swatch.end = palette.lineEnd;
    // The next entry without a line copies this style; the first has an empty pattern. The view
    // stays valid because the loop never resizes the swatches.
    pattern = swatch.line;
  }
}

namespace {

// The position in `lines` of the slot of entry `index`, or lines.size().
std::size_t SlotOf(const std::vector<FileLine>& lines, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].kind != FileLine::Kind::Entry) continue;
    if (seen == index) return k;
    ++seen;
  }
  return lines.size();
}

// How many slots come before position `at`.
std::size_t SlotsBefore(const std::vector<FileLine>& lines, std::size_t at) {
  std::size_t n = 0;
  for (std::size_t k = 0; k < at && k < lines.size(); ++k)
    if (lines[k].kind == FileLine::Kind::Entry) ++n;
  return n;
}

}  // namespace

std::size_t InsertSwatch(Palette& palette, std::size_t index, Swatch swatch, std::optional<std::size_t> line) {
  EnsureLines(palette);
  auto& lines = palette.lines;
  index = std::min(index, palette.swatches.size());
  std::size_t at = 0;
  // Several positions can suit one index. With Header, Entry, Other, Entry and index 1, both 2 and
  // 3 have one slot before them, so the caller's choice decides the side of the comment; 4 has two
  // and is refused.
  if (line && *line <= lines.size() && SlotsBefore(lines, *line) == index) {
    at = *line;
  } else if (index < palette.swatches.size()) {
    at = SlotOf(lines, index);
  } else if (palette.swatches.empty()) {
    at = lines.size();
  } else {
    // Directly after the last entry, so comments at the end of the file stay at the end.
    at = SlotOf(lines, palette.swatches.size() - 1) + 1;
  }
  if (swatch.id == 0) swatch.id = NewEntryId();
  if (swatch.line.empty()) {
    // In the style of the entry before it (or after it, when it comes first).
    const std::size_t near = index > 0 ? index - 1 : index;
    // Views a neighbour's line, so it must be used before the insertion below moves the swatches.
    const std::string_view pattern = near < palette.swatches.size() ? std::string_view(palette.swatches[near].line) : "";
    swatch.line = RewriteEntryLine(pattern, swatch.colour, &swatch.name, palette.aligned);
    swatch.end = palette.lineEnd;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), FileLine{FileLine::Kind::Entry, {}, {}});
  palette.swatches.insert(palette.swatches.begin() + static_cast<std::ptrdiff_t>(index), std::move(swatch));
  return at;
}

// `index` must be below the number of swatches; it is not checked. The entry leaves with its id,
// line and line end, so handing it and `line` back to InsertSwatch restores the same text in the
// same place.
Swatch TakeSwatch(Palette& palette, std::size_t index, std::size_t* line) {
  EnsureLines(palette);
  const std::size_t at = SlotOf(palette.lines, index);
  if (at < palette.lines.size()) palette.lines.erase(palette.lines.begin() + static_cast<std::ptrdiff_t>(at));
  if (line) *line = at;
  Swatch taken = std::move(palette.swatches[index]);
  palette.swatches.erase(palette.swatches.begin() + static_cast<std::ptrdiff_t>(index));
  return taken;
}

}  // namespace tintora::saved
