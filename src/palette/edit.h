// SPDX-License-Identifier: MIT
// Edits of a saved palette as values: each can be applied to a palette, has
// an exact inverse (for undo), and can be replayed onto a palette that
// changed meanwhile (another program's save), which is how the store merges
// the edits it has not yet written with what is on disk.
//
// Every edit finds its entry by the entry's identity (Swatch::id), never by
// its colour or name: two entries may hold the same colour, and a fix of one
// leaves the other alone. On a palette nobody else touched an edit does
// exactly what it says, and its inverse restores the palette, lines and all.
// Replayed onto a palette that changed meanwhile (the identities carried
// over by CarryIdentities):
//  - an insertion of an entry that is there already changes nothing;
//    otherwise it goes to its position (after the last entry for kAtEnd), or
//    at the end when the palette became shorter;
//  - a removal, change or move of an entry that is no longer there changes
//    nothing (someone removed it already); a change sets the entry's name
//    and colour even if someone else changed them meanwhile (the later edit
//    wins);
//  - a move puts the entry at its target position, or last when the palette
//    became shorter.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "palette/palette.h"

namespace tintora::saved {

// InsertEntry's index for "after the last entry".
inline constexpr std::size_t kAtEnd = static_cast<std::size_t>(-1);

struct InsertEntry {
  std::size_t index = kAtEnd;      // where the new entry goes
  Swatch swatch;                   // with its identity
  std::optional<std::size_t> line; // where its line goes among the lines (see InsertSwatch)
  friend bool operator==(const InsertEntry&, const InsertEntry&) = default;
};
struct RemoveEntry {
  std::size_t index = 0;           // where the entry was
  Swatch swatch;                   // what it held, for the inverse
  std::optional<std::size_t> line; // where its line was, for the inverse
  friend bool operator==(const RemoveEntry&, const RemoveEntry&) = default;
};
// A new name or colour (a rename, a fix), the entry staying where it is.
struct ChangeEntry {
  std::size_t index = 0;
  Swatch from, to;  // the same identity
  friend bool operator==(const ChangeEntry&, const ChangeEntry&) = default;
};
struct MoveEntry {
  EntryId id = 0;
  std::size_t from = 0, to = 0;        // to: the entry's index after the move
  std::optional<std::size_t> fromLine; // where its line was, for the inverse
  std::optional<std::size_t> toLine;   // where its line goes
  friend bool operator==(const MoveEntry&, const MoveEntry&) = default;
};
struct RenamePalette {
  std::string from, to;
  bool fromLatin1 = false, toLatin1 = false;  // a name read as Latin-1 (its bytes come back on undo)
  friend bool operator==(const RenamePalette&, const RenamePalette&) = default;
};

using Edit = std::variant<InsertEntry, RemoveEntry, ChangeEntry, MoveEntry, RenamePalette>;
// One step of the user's: edits applied in order, undone in reverse order,
// written at once (an import is one change).
using Change = std::vector<Edit>;

struct Applied {
  bool changed = false;              // whether the palette is different now
  std::optional<std::size_t> index;  // the entry the edit is about, where it is now (none after a removal
                                     // or when the entry was not found)
};

// Applies an edit following the merge rule above. Names are cleaned
// (CleanText); channels outside 0 to 255 are clamped.
Applied Apply(Palette& palette, const Edit& edit);
// Applies every edit of a change; the outcome of the last one that found its
// entry, changed when any did.
Applied Apply(Palette& palette, const Change& change);

// The edit that undoes `edit` on the palette it was applied to.
Edit Inverse(const Edit& edit);
Change Inverse(const Change& change);

// What adding `colour` to `palette` means: when the palette holds it already,
// the existing entry's index and no edit (the window selects that entry);
// otherwise an InsertEntry at kAtEnd, named `name` or, when that is empty
// after cleaning, by NameFor; a name the palette has already gets a suffix.
struct AddPlan {
  std::optional<std::size_t> existing;
  std::optional<Edit> edit;
};
AddPlan PlanAdd(const Palette& palette, const Rgb& colour, const std::string& name = {});

// Entries added whatever colours the palette holds (an import): each one a
// new entry at the end, named as given (or by NameFor when empty), a name
// the palette or an earlier one of them has already getting a suffix.
// `renamed` (if given) counts the names that got one.
Change PlanAddAll(const Palette& palette, const std::vector<Swatch>& entries, int* renamed = nullptr);

// The edits for the entry at `index`; nothing when the index is out of range,
// or when the edit would change nothing (same name, same position, same
// colour). A new name that another entry has gets a suffix.
std::optional<Edit> PlanRemove(const Palette& palette, std::size_t index);
std::optional<Edit> PlanRename(const Palette& palette, std::size_t index, const std::string& name);
std::optional<Edit> PlanRecolour(const Palette& palette, std::size_t index, const Rgb& colour);
std::optional<Edit> PlanMove(const Palette& palette, std::size_t from, std::size_t to);
std::optional<Edit> PlanRenamePalette(const Palette& palette, const std::string& name);

}  // namespace tintora::saved
