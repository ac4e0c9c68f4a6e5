// SPDX-License-Identifier: MIT
#include "palette/edit.h"

#include <algorithm>

#include "palette/naming.h"

namespace tintora::saved {

namespace {

Rgb Clamped(const Rgb& c) {
  return {std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255)};
}

std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// The entry holding `colour`: among those, the one named `name`, and among
// equals the one nearest `hint`.
std::optional<std::size_t> Locate(const Palette& palette, const Rgb& colour, const std::string& name,
                                  std::size_t hint) {
  std::optional<std::size_t> best;
  bool bestNamed = false;
  for (std::size_t i = 0; i < palette.swatches.size(); ++i) {
    const Swatch& s = palette.swatches[i];
    if (s.colour != colour) continue;
    const bool named = s.name == name;
    if (!best || (named && !bestNamed) || (named == bestNamed && Distance(i, hint) < Distance(*best, hint))) {
      best = i;
      bestNamed = named;
    }
  }
  return best;
}

}  // namespace

Applied Apply(Palette& palette, const Edit& edit) {
  auto& list = palette.swatches;
  return std::visit(
      [&](const auto& e) -> Applied {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, AddColour>) {
          const Rgb colour = Clamped(e.swatch.colour);
          if (const auto existing = FindColour(palette, colour)) return {false, existing};
          const std::size_t at = std::min(e.index, list.size());
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), Swatch{CleanText(e.swatch.name), colour});
          return {true, at};
        } else if constexpr (std::is_same_v<T, RemoveColour>) {
          const auto at = Locate(palette, Clamped(e.swatch.colour), CleanText(e.swatch.name), e.index);
          if (!at) return {};
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
          return {true, std::nullopt};
        } else if constexpr (std::is_same_v<T, RenameColour>) {
          const auto at = Locate(palette, Clamped(e.colour), CleanText(e.from), e.index);
          if (!at) return {};
          std::string name = CleanText(e.to);
          if (list[*at].name == name) return {false, at};
          list[*at].name = std::move(name);
          return {true, at};
        } else if constexpr (std::is_same_v<T, MoveColour>) {
          const auto at = Locate(palette, Clamped(e.swatch.colour), CleanText(e.swatch.name), e.from);
          if (!at) return {};
          Swatch moved = std::move(list[*at]);
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
          const std::size_t to = std::min(e.to, list.size());
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
          return {to != *at, to};
        } else {
          std::string name = CleanText(e.to);
          if (palette.name == name) return {};
          palette.name = std::move(name);
          return {true, std::nullopt};
        }
      },
      edit);
}

Edit Inverse(const Edit& edit) {
  return std::visit(
      [](const auto& e) -> Edit {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, AddColour>)
          return RemoveColour{e.index, e.swatch};
        else if constexpr (std::is_same_v<T, RemoveColour>)
          return AddColour{e.index, e.swatch};
        else if constexpr (std::is_same_v<T, RenameColour>)
          return RenameColour{e.index, e.colour, e.to, e.from};
        else if constexpr (std::is_same_v<T, MoveColour>)
          return MoveColour{e.to, e.from, e.swatch};
        else
          return RenamePalette{e.to, e.from};
      },
      edit);
}

AddPlan PlanAdd(const Palette& palette, const Rgb& colour, const std::string& name) {
  const Rgb c = Clamped(colour);
  if (const auto existing = FindColour(palette, c)) return {existing, std::nullopt};
  std::string clean = CleanText(name);
  if (clean.empty()) clean = NameFor(c);
  return {std::nullopt, AddColour{kAtEnd, Swatch{std::move(clean), c}}};
}

std::optional<Edit> PlanRemove(const Palette& palette, std::size_t index) {
  if (index >= palette.swatches.size()) return std::nullopt;
  return RemoveColour{index, palette.swatches[index]};
}

std::optional<Edit> PlanRename(const Palette& palette, std::size_t index, const std::string& name) {
  if (index >= palette.swatches.size()) return std::nullopt;
  const Swatch& s = palette.swatches[index];
  std::string clean = CleanText(name);
  if (clean == s.name) return std::nullopt;
  return RenameColour{index, s.colour, s.name, std::move(clean)};
}

std::optional<Edit> PlanMove(const Palette& palette, std::size_t from, std::size_t to) {
  if (from >= palette.swatches.size() || to >= palette.swatches.size() || from == to) return std::nullopt;
  return MoveColour{from, to, palette.swatches[from]};
}

std::optional<Edit> PlanRenamePalette(const Palette& palette, const std::string& name) {
  std::string clean = CleanText(name);
  if (clean == palette.name) return std::nullopt;
  return RenamePalette{palette.name, std::move(clean)};
}

}  // namespace tintora::saved
