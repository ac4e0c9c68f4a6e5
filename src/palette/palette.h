// SPDX-License-Identifier: MIT
// A saved palette: a named, ordered list of entries as the user keeps them
// between sessions (not the fixed browser-safe tables of the palettes screen,
// which live in core/palettes).
//
// An entry is a role, not a value: it has an identity of its own (neither its
// colour nor its name), so two entries may hold the same colour and every
// edit finds its entry by that identity. A palette read from a file also
// keeps the file's lines as they were (comments, blank lines, spacing, line
// ends, the Columns: line), so that writing it back changes only the lines
// of the entries that changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "colour/rgb.h"
#include "text/text.h"

namespace tintora::saved {

// An entry's identity: unique among all the entries of the process, never
// reused. Zero is no identity.
using EntryId = std::uint64_t;
EntryId NewEntryId();

// One entry of a palette. Names shown are valid UTF-8 without control
// characters or surrounding blanks (see CleanText); an empty name is allowed.
struct Swatch {
  Swatch() = default;
  Swatch(std::string entryName, const Rgb& entryColour, EntryId entryId = 0)
      : name(std::move(entryName)), colour(entryColour), id(entryId) {}

  std::string name;
  Rgb colour;
  EntryId id = 0;
  // The name's bytes in the file are not UTF-8: `name` shows them read as
  // Latin-1, and the file keeps its bytes until the entry is renamed.
  bool latin1 = false;
  // The entry's line in the file, without its line end: as read, or as
  // made for it in the file's style when it was added or changed (see
  // gpl.h). Empty for an entry of a palette built in memory until its lines
  // are laid out (EnsureLines). Written as it is while it says `name` and
  // `colour`.
  std::string line;
  // The line's end as read ("\n", "\r\n", or "" for a last line without one).
  std::string end;
  friend bool operator==(const Swatch&, const Swatch&) = default;
};

// A line of a palette file, in file order. An entry's line is a slot: the
// n-th slot holds the n-th entry, whose text the entry keeps itself.
struct FileLine {
  enum class Kind { Header, Name, Columns, Other, Entry };
  Kind kind = Kind::Other;
  std::string text;  // without the line end; unused for entries
  std::string end;   // "\n", "\r\n" or "" (last line without one); unused for entries
  friend bool operator==(const FileLine&, const FileLine&) = default;
};

struct Palette {
  std::string name;   // the palette's own name, shown in the chooser
  int columns = 0;    // how many columns a viewer shows (0: its choice)
  bool nameLatin1 = false;  // the Name: line's bytes are not UTF-8 (see Swatch::latin1)
  std::vector<Swatch> swatches;
  // The file's lines; empty for a palette not read from a file, which is
  // written in the standard layout.
  std::vector<FileLine> lines;
  std::string lineEnd = "\n";  // the file's usual line end, for new lines
  // Whether the file lines its numbers up in columns, as GIMP and Inkscape
  // write (a new palette does); decided once, when the file is read.
  bool aligned = true;
  friend bool operator==(const Palette&, const Palette&) = default;
};

// Text made fit for a name on one line of a palette file (text/text.h).
using text::CleanText;

// Bytes read as Latin-1 (ISO 8859-1), as UTF-8.
std::string Latin1ToUtf8(std::string_view text);

// The index of the first entry holding `colour`, or nothing.
std::optional<std::size_t> FindColour(const Palette& palette, const Rgb& colour);
// The index of the entry with this identity, or nothing.
std::optional<std::size_t> FindEntry(const Palette& palette, EntryId id);
// The index of the first entry named exactly `name`, or nothing.
std::optional<std::size_t> FindName(const Palette& palette, std::string_view name);

// `name`, or when another entry than `except` has that name already, the
// name with the first free suffix "-2", "-3", ... An empty name stays empty.
std::string UniqueName(const Palette& palette, const std::string& name, EntryId except = 0);

// The layout of the lines: gives a palette that has none the standard lines
// (header, Name:, Columns:, one line per entry), and every entry without a
// line of its own one in the palette's style. Idempotent.
void EnsureLines(Palette& palette);

// Entries in and out of the palette, its lines kept in step. An entry without
// a line of its own gets one in the style of the entry before it. `line` is where
// the entry's line goes among the lines without it; it is taken when it
// puts the entry at `index` (the undoing of a removal or a move puts the line
// back where it was), otherwise the line goes before the line of the entry
// now at `index`, or after the last entry's line when `index` is the end.
// Returns where the line went.
std::size_t InsertSwatch(Palette& palette, std::size_t index, Swatch swatch,
                         std::optional<std::size_t> line = std::nullopt);
// Takes the entry at `index` out; `line` (if given) receives where its line was.
Swatch TakeSwatch(Palette& palette, std::size_t index, std::size_t* line = nullptr);

}  // namespace tintora::saved
