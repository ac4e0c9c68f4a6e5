// SPDX-License-Identifier: MIT
// Edits of a saved palette as values: each can be applied to a palette, has
// an exact inverse (for undo), and can be replayed onto a palette that
// changed meanwhile (another program's save), which is how the store merges
// the edits it has not yet written with what is on disk.
//
// Merge rule: an edit finds its entry by the colour it holds (preferring the
// entry with the remembered name, then the one nearest the remembered
// position), not by position alone. So on a palette nobody else touched an
// edit acts exactly on the index it names; on a changed one:
//  - an addition whose colour the palette already holds changes nothing
//    (a palette holds each colour once); otherwise one made by PlanAdd goes
//    after the last entry of the palette it is replayed onto (so two
//    instances' additions both land at the end, in the order written), one
//    that undoes a removal goes back to its position, or at the end when the
//    palette became shorter;
//  - a removal, renaming or move whose colour is no longer there changes
//    nothing (someone removed it already); a renaming sets the new name even
//    if someone else renamed the entry meanwhile (the later edit wins);
//  - a move puts the entry at its target position, or last when the palette
//    became shorter.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "palette/palette.h"

namespace tintora::saved {

// AddColour's index for "after the last entry".
inline constexpr std::size_t kAtEnd = static_cast<std::size_t>(-1);

struct AddColour {
  std::size_t index = kAtEnd;  // where the new entry goes
  Swatch swatch;
  friend bool operator==(const AddColour&, const AddColour&) = default;
};
struct RemoveColour {
  std::size_t index = 0;  // where the entry was
  Swatch swatch;          // what it held, for the inverse
  friend bool operator==(const RemoveColour&, const RemoveColour&) = default;
};
struct RenameColour {
  std::size_t index = 0;
  Rgb colour;
  std::string from, to;
  friend bool operator==(const RenameColour&, const RenameColour&) = default;
};
struct MoveColour {
  std::size_t from = 0, to = 0;  // to: the entry's index after the move
  Swatch swatch;
  friend bool operator==(const MoveColour&, const MoveColour&) = default;
};
struct RenamePalette {
  std::string from, to;
  friend bool operator==(const RenamePalette&, const RenamePalette&) = default;
};

using Edit = std::variant<AddColour, RemoveColour, RenameColour, MoveColour, RenamePalette>;

struct Applied {
  bool changed = false;              // whether the palette is different now
  std::optional<std::size_t> index;  // the entry the edit is about, where it is now (none after a removal
                                     // or when the entry was not found)
};

// Applies an edit following the merge rule above. Names are cleaned
// (CleanText); channels outside 0 to 255 are clamped.
Applied Apply(Palette& palette, const Edit& edit);

// The edit that undoes `edit` on the palette it was applied to.
Edit Inverse(const Edit& edit);

// What adding `colour` to `palette` means: when the palette holds it already,
// the existing entry's index and no edit (the window selects that entry);
// otherwise an AddColour at kAtEnd, named `name` or, when that is empty
// after cleaning, by NameFor.
struct AddPlan {
  std::optional<std::size_t> existing;
  std::optional<Edit> edit;
};
AddPlan PlanAdd(const Palette& palette, const Rgb& colour, const std::string& name = {});

// The edits for the entry at `index`; nothing when the index is out of range,
// or when the edit would change nothing (same name, same position).
std::optional<Edit> PlanRemove(const Palette& palette, std::size_t index);
std::optional<Edit> PlanRename(const Palette& palette, std::size_t index, const std::string& name);
std::optional<Edit> PlanMove(const Palette& palette, std::size_t from, std::size_t to);
std::optional<Edit> PlanRenamePalette(const Palette& palette, const std::string& name);

}  // namespace tintora::saved
