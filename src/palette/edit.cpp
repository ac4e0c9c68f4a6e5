// SPDX-License-Identifier: MIT
#include "palette/edit.h"

#include <algorithm>
#include <unordered_set>

#include "palette/gpl.h"
#include "palette/naming.h"

namespace tintora::saved {

namespace {

// Plans edits of a palette and carries them out. The Plan functions read a palette without
// touching it and return edit values, or none where nothing would change; removals, changes, moves
// and renames also record the old state that undoing needs. Apply finds entries by identity, so an
// edit planned earlier still reaches its entry after others have shifted it, and Inverse swaps the
// two sides of an edit. Names are cleaned and channels clamped both when planning and when
// applying.
Rgb Clamped(const Rgb& c) {
  return {std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255)};
}

// Where the line of entry `index` is among the palette's lines (as they are
// once EnsureLines has laid them out).
std::size_t SlotPosition(const Palette& palette, std::size_t index) {
  if (palette.lines.empty()) return 3 + index;  // header, Name:, Columns:
  std::size_t seen = 0;
  for (std::size_t k = 0; k < palette.lines.size(); ++k) {
    if (palette.lines[k].kind != FileLine::Kind::Entry) continue;
    // The count is compared before it goes up, so index 0 is the first Entry line; with lines
    // Header, Name, Entry, Other, Entry, index 1 gives position 4.
    if (seen++ == index) return k;
  }
  return palette.lines.size();
}

}  // namespace

Applied Apply(Palette& palette, const Edit& edit) {
  // A palette built in memory gets its lines at its first edit, so that the
  // edit's inverse finds every entry's line as the edit left it.
  EnsureLines(palette);
  auto& list = palette.swatches;
  return std::visit(
      [&](const auto& e) -> Applied {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, InsertEntry>) {
          // An identity already present leaves that entry as it is, even if its name or colour
          // differ from the edit's.
          if (const auto there = FindEntry(palette, e.swatch.id)) return {false, there};
          Swatch swatch = e.swatch;
          swatch.colour = Clamped(swatch.colour);
          swatch.name = CleanText(swatch.name);
          // kAtEnd is the largest std::size_t, so in a palette of three entries it becomes 3,
          // while an index of 1 stays 1.
          const std::size_t at = std::min(e.index, list.size());
          InsertSwatch(palette, at, std::move(swatch), e.line);
          return {true, at};
        } else if constexpr (std::is_same_v<T, RemoveEntry>) {
          const auto at = FindEntry(palette, e.swatch.id);
          if (!at) return {};
          TakeSwatch(palette, *at);
          return {true, std::nullopt};
        } else if constexpr (std::is_same_v<T, ChangeEntry>) {
          const auto at = FindEntry(palette, e.to.id);
          if (!at) return {};
          Swatch& s = list[*at];
          const std::string name = CleanText(e.to.name);
          const Rgb colour = Clamped(e.to.colour);
          // Compared after cleaning and clamping: asking for red 300 where the entry has 255 is no
          // change.
          if (s.name == name && s.colour == colour && s.latin1 == e.to.latin1) return {false, at};
          // Worked out before the fields are overwritten. A different Latin-1 flag counts as a
          // rename, since the name's bytes in the line must then be rewritten too.
          const bool renamed = s.name != name || s.latin1 != e.to.latin1;
          s.name = name;
          s.colour = colour;
          // All three fields must be set before LineSays, which checks the brought line against
          // the entry's new values.
          s.latin1 = e.to.latin1;
          // The line the change brings (the old bytes again when it is undone),
          // or one made from the entry's line as it is now.
          if (LineSays(e.to.line, s))
            s.line = e.to.line;
          else
            s.line = RewriteEntryLine(s.line, colour, renamed ? &s.name : nullptr, palette.aligned);
          return {true, at};
        } else if constexpr (std::is_same_v<T, MoveEntry>) {
          const auto at = FindEntry(palette, e.id);
          if (!at) return {};
          // The entry was found, so the list is not empty and the subtraction can't wrap; a target
          // of 5 among three entries becomes 2.
          const std::size_t to = std::min(e.to, list.size() - 1);
          if (to == *at) return {false, at};
          // The target counts positions in the finished list: moving A to 2 in A, B, C leaves B,
          // C, and inserting at 2 gives B, C, A.
          Swatch moved = TakeSwatch(palette, *at);
          InsertSwatch(palette, to, std::move(moved), e.toLine);
          return {true, to};
        } else {
          std::string name = CleanText(e.to);
          if (palette.name == name && palette.nameLatin1 == e.toLatin1) return {};
          palette.name = std::move(name);
          palette.nameLatin1 = e.toLatin1;
          return {true, std::nullopt};
        }
      },
      edit);
}

Applied Apply(Palette& palette, const Change& change) {
  Applied all;
  for (const Edit& edit : change) {
    const Applied one = Apply(palette, edit);
    all.changed = all.changed || one.changed;
    // A removal that took effect clears the index of earlier edits, while an edit that found
    // nothing leaves it alone.
    if (one.index || one.changed) all.index = one.index;
  }
  return all;
}

Edit Inverse(const Edit& edit) {
  return std::visit(
      [](const auto& e) -> Edit {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, InsertEntry>)
          return RemoveEntry{e.index, e.swatch, e.line};
        else if constexpr (std::is_same_v<T, RemoveEntry>)
          return InsertEntry{e.index, e.swatch, e.line};
        else if constexpr (std::is_same_v<T, ChangeEntry>)
          return ChangeEntry{e.index, e.to, e.from};
        else if constexpr (std::is_same_v<T, MoveEntry>)
          return MoveEntry{e.id, e.to, e.from, e.toLine, e.fromLine};
        else
          return RenamePalette{e.to, e.from, e.toLatin1, e.fromLatin1};
      },
      edit);
}

Change Inverse(const Change& change) {
  Change inverse;
  inverse.reserve(change.size());
  // Last edit first, because the positions in a later edit count entries as the earlier ones left
  // them.
  for (auto it = change.rbegin(); it != change.rend(); ++it) inverse.push_back(Inverse(*it));
  return inverse;
}

AddPlan PlanAdd(const Palette& palette, const Rgb& colour, const std::string& name) {
  // Clamped before the search, so that it looks for the colour Apply would store.
  const Rgb c = Clamped(colour);
  if (const auto existing = FindColour(palette, c)) return {existing, std::nullopt};
  std::string clean = CleanText(name);
  if (clean.empty()) clean = NameFor(c);
  // The identity is given here and not in Apply, so replaying this edit finds the entry instead of
  // adding it twice.
  return {std::nullopt, InsertEntry{kAtEnd, Swatch{UniqueName(palette, clean), c, NewEntryId()}, std::nullopt}};
}

Change PlanAddAll(const Palette& palette, const std::vector<Swatch>& entries, int* renamed) {
  // Holds the palette's names and those given out below, so two imported entries can't end up with
  // one name either.
  std::unordered_set<std::string> taken;
  for (const Swatch& s : palette.swatches) taken.insert(s.name);
  Change change;
  change.reserve(entries.size());
  int suffixed = 0;
  for (const Swatch& entry : entries) {
    const Rgb c = Clamped(entry.colour);
    std::string name = CleanText(entry.name);
    if (name.empty()) name = NameFor(c);
    if (taken.count(name)) {
      ++suffixed;
      // With "Red" and "Red-2" taken, another "Red" becomes "Red-3".
      for (int n = 2;; ++n) {
        std::string candidate = name + "-" + std::to_string(n);
        if (!taken.count(candidate)) {
          name = std::move(candidate);
          break;
        }
      }
    }
    // Must come before the next line, which moves the name away.
    taken.insert(name);
    change.push_back(InsertEntry{kAtEnd, Swatch{std::move(name), c, NewEntryId()}, std::nullopt});
  }
  if (renamed) *renamed = suffixed;
  return change;
}

std::optional<Edit> PlanRemove(const Palette& palette, std::size_t index) {
  if (index >= palette.swatches.size()) return std::nullopt;
  return RemoveEntry{index, palette.swatches[index], SlotPosition(palette, index)};
}

std::optional<Edit> PlanRename(const Palette& palette, std::size_t index, const std::string& name) {
  if (index >= palette.swatches.size()) return std::nullopt;
  const Swatch& s = palette.swatches[index];
  // The same name again changes nothing, also where a hand-kept file gives
  // another entry that name too.
  const std::string clean = CleanText(name);
  // A name read as Latin-1 goes on even when its text is the same, since the rename turns its
  // bytes into UTF-8.
  if (clean == s.name && !s.latin1) return std::nullopt;
  const std::string unique = UniqueName(palette, clean, s.id);
  if (unique == s.name && !s.latin1) return std::nullopt;
  Swatch to = s;
  to.name = unique;
  to.latin1 = false;
  to.line = RewriteEntryLine(s.line, s.colour, &to.name, palette.aligned);
  return ChangeEntry{index, s, std::move(to)};
}

std::optional<Edit> PlanRecolour(const Palette& palette, std::size_t index, const Rgb& colour) {
  if (index >= palette.swatches.size()) return std::nullopt;
  const Swatch& s = palette.swatches[index];
  const Rgb c = Clamped(colour);
  if (c == s.colour) return std::nullopt;
  Swatch to = s;
  to.colour = c;
  // The null name keeps the name's bytes in the line, so the copied Latin-1 flag still holds.
  to.line = RewriteEntryLine(s.line, c, nullptr, palette.aligned);
  return ChangeEntry{index, s, std::move(to)};
}

std::optional<Edit> PlanMove(const Palette& palette, std::size_t from, std::size_t to) {
  if (from >= palette.swatches.size() || to >= palette.swatches.size() || from == to) return std::nullopt;
  // The old line position becomes the target line when the move is inverted.
  return MoveEntry{palette.swatches[from].id, from, to, SlotPosition(palette, from), std::nullopt};
}

std::optional<Edit> PlanRenamePalette(const Palette& palette, const std::string& name) {
  std::string clean = CleanText(name);
  if (clean == palette.name && !palette.nameLatin1) return std::nullopt;
  return RenamePalette{palette.name, std::move(clean), palette.nameLatin1, false};
}

}  // namespace tintora::saved
