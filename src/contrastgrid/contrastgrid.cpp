// SPDX-License-Identifier: MIT
#include "contrastgrid/contrastgrid.h"

#include <algorithm>
#include <utility>

#include "colour/contrast.h"
#include "text/text.h"

namespace tintora::contrastgrid {

namespace {

// The contrast ratio of two relative luminances, as ContrastRatio works it
// out from the colours.
double RatioOf(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

ContrastGrid::ContrastGrid(std::vector<Entry> entries, Options options)
    : entries_(std::move(entries)), options_(options) {
  const std::size_t n = entries_.size();
  seen_.reserve(n);
  luminance_.reserve(n);
  for (const Entry& e : entries_) {
    seen_.push_back(Simulate(e.colour, options_.view));
    luminance_.push_back(RelativeLuminance(seen_.back()));
  }

  // Which rows and columns hold a passing pair. A ratio is the same both
  // ways round, so a colour's row passes where its column does; and a
  // colour's largest ratio is the one with the lightest or with the darkest
  // colour of all (with itself it is 1, which never passes), so two looks
  // decide for each colour.
  std::vector<bool> passes(n, !options_.hideFailing);
  if (options_.hideFailing && n >= 2) {
    const auto [darkest, lightest] = std::minmax_element(luminance_.begin(), luminance_.end());
    for (std::size_t i = 0; i < n; ++i) {
      const double best = std::max(RatioOf(luminance_[i], *lightest), RatioOf(luminance_[i], *darkest));
      passes[i] = Passes(best, options_.level);
    }
  }

  if (n < 2) {
    emptyText_ = "Add at least two colours to compare their contrast.";
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (passes[i]) {
      rows_.push_back(static_cast<int>(i));
      columns_.push_back(static_cast<int>(i));
    }
  }
  if (rows_.empty()) {
    emptyText_ = "No pair passes " + LevelName(options_.level);
    if (options_.view.kind != Vision::Normal) emptyText_ += " as seen with " + ViewName(options_.view);
    emptyText_ += ".";
  }
}

std::string ContrastGrid::nameOf(int i) const {
  const Entry& e = entries_[static_cast<std::size_t>(i)];
  return e.name.empty() ? e.colour.code() : text::CleanText(e.name);
}

Cell ContrastGrid::cell(int text, int background) const {
  Cell c;
  c.text = text;
  c.background = background;
  if (text == background) {
    c.same = true;
    return c;
  }
  c.ratio = RatioOf(luminance_[static_cast<std::size_t>(text)], luminance_[static_cast<std::size_t>(background)]);
  c.ratioText = RatioText(c.ratio);
  c.passes = Passes(c.ratio, options_.level);
  return c;
}

Cell ContrastGrid::at(GridCell position) const {
  return cell(rows_[static_cast<std::size_t>(position.row)], columns_[static_cast<std::size_t>(position.column)]);
}

bool ContrastGrid::shows(const Cell& c) const { return !c.same && (c.passes || !options_.hideFailing); }

std::string ContrastGrid::viewLine() const {
  if (options_.view.kind == Vision::Normal) return "";
  return "Simulated: " + ViewName(options_.view) + " \u2014 verdicts are for the simulated colours";
}

std::string ContrastGrid::sentence(const Cell& c) const {
  const std::string text = nameOf(c.text), background = nameOf(c.background);
  if (c.same) return text + " on " + background + ": the same colour";
  const bool graphics = options_.level == Level::Graphics;
  std::string s = text + (graphics ? " on " : " text on ") + background + ": ";
  if (shows(c))
    s += c.ratioText + " to 1, " + Verdict(c.passes, options_.level);
  else
    s += "hidden, " + Verdict(false, options_.level);
  if (options_.view.kind != Vision::Normal) s += ", as seen with " + ViewName(options_.view);
  return s;
}

Fixes ContrastGrid::fixes(const Cell& c) const {
  if (c.same || c.passes) return {};
  const Level level = options_.level;
  const double threshold = Threshold(level);
  const auto fix = [&](int changed, int kept) -> std::optional<Rgb> {
    const Rgb& colour = entries_[static_cast<std::size_t>(changed)].colour;
    const Rgb& other = entries_[static_cast<std::size_t>(kept)].colour;
    if (options_.view.kind == Vision::Normal) {
      const Rgb found = NearestPassing(colour, other, threshold);
      if (Passes(ContrastRatio(found, other), level)) return found;
      return std::nullopt;
    }
    // The simulation does not keep contrast, so the real target is raised a
    // tenth at a time until the simulated pair passes as well; the real pair
    // then passes too, as it reaches a target at least the threshold.
    for (int step = 0; threshold + step / 10.0 <= 21.0; ++step) {
      const double target = threshold + step / 10.0;
      const Rgb found = NearestPassing(colour, other, target);
      if (ContrastRatio(found, other) < target) break;  // no lightness of this hue goes further
      if (Passes(ContrastRatio(Simulate(found, options_.view), seen_[static_cast<std::size_t>(kept)]), level)) return found;
    }
    return std::nullopt;
  };
  return {fix(c.text, c.background), fix(c.background, c.text)};
}

GridCell Moved(const ContrastGrid& grid, GridCell from, GridMove move) {
  if (grid.rows().empty() || grid.columns().empty()) return from;
  Grid shape;
  shape.columns = static_cast<int>(grid.columns().size());
  shape.rows = static_cast<int>(grid.rows().size());
  // A cursor left outside by a grid that shrank starts from its nearest cell.
  from.column = std::clamp(from.column, 0, shape.columns - 1);
  from.row = std::clamp(from.row, 0, shape.rows - 1);
  return tintora::Moved(shape, from, move);
}

}  // namespace tintora::contrastgrid
