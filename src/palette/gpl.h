// SPDX-License-Identifier: MIT
// Reading and writing palettes in the GIMP palette format (.gpl), the plain
// text that GIMP, Inkscape and Krita share:
//
//   GIMP Palette
//   Name: Brand
//   Columns: 4
//   # any comment
//   255 128   0	Orange of the logo
//
// The reader takes what those programs and hand edits write: a UTF-8 byte
// order mark, CRLF or LF line ends, blank lines, comments anywhere, spaces or
// tabs between the numbers, a missing colour name, names with spaces and any
// UTF-8; a name whose bytes are not UTF-8 is read as Latin-1 and kept as its
// bytes. Every line it cannot read is reported with its number; the caller
// treats such a file as read-only and never writes it back.
//
// Writing keeps the file as it was read: every line whose meaning did not
// change goes out byte for byte, so that WriteGpl(ReadGpl(bytes)) == bytes
// for every file read whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "palette/palette.h"

namespace tintora::saved {

struct GplProblem {
  int line = 0;         // 1-based line number in the file
  std::string message;  // English, without the file or line ("colour numbers must be from 0 to 255")
  friend bool operator==(const GplProblem&, const GplProblem&) = default;
};

struct GplRead {
  Palette palette;                   // everything that could be read, in file order
  std::vector<GplProblem> problems;  // in line order; empty when the whole file was read
  bool ok() const { return problems.empty(); }
};

// Reads a whole file's bytes. A missing "GIMP Palette" first line is one
// problem on line 1 and stops the reading. Otherwise, line by line: blank
// lines are skipped; "#" starts a comment; "Name:" and "Columns:" (0 to 256)
// set the palette's name and columns, the last one winning; a line starting
// with a digit holds red, green and blue (0 to 255, decimal, separated by
// spaces or tabs) and, after a blank, the colour's name (cleaned with
// CleanText). Anything else is a problem on that line. Every entry gets a
// new identity; the lines are kept (Palette::lines, Swatch::line).
GplRead ReadGpl(std::string_view bytes);

// The file for a palette. Its lines as they were read, with the lines of the
// entries that are new or changed written anew in the style of the line
// they replace (or of the last entry's line), and "Name:" written anew when
// the name changed. A palette without lines gets the standard layout: the
// header, "Name:", "Columns:", then one "RRR GGG BBB<tab>name" line per
// colour, numbers right-aligned in three places as GIMP writes them. New
// names go through CleanText, channels are clamped to 0 to 255, so that
// ReadGpl reads the result back as the same palette. Independent of the C
// and C++ locales.
std::string WriteGpl(const Palette& palette);

// The line for an entry of `colour` named `name` in the style of `pattern`
// (another entry's line; empty for GIMP's own style): each number keeps the
// width of its field where the pattern pads with spaces, the name keeps the
// pattern's separator and trailing blanks.
std::string EntryLine(std::string_view pattern, const Rgb& colour, std::string_view name);

// The line of an entry changed to `colour` and, unless `name` is null, to
// that name, made from its old line: the numbers keep their fields (aligned
// in columns when `aligned`), the name its place, the rest its bytes. An old
// line that is no entry's gives GIMP's layout.
std::string RewriteEntryLine(std::string_view line, const Rgb& colour, const std::string* name, bool aligned);

// Whether an entry's line says the entry's colour and name (as ReadGpl would
// read them).
bool LineSays(std::string_view line, const Swatch& swatch);

// Gives the entries of `fresh` (a palette just read again) the identities of
// the entries of `known` (the same file as read before) they are: the same
// line first, then the same name, then the same colour, each in order.
// Entries that match none keep their new identities.
void CarryIdentities(const Palette& known, Palette& fresh);

}  // namespace tintora::saved
