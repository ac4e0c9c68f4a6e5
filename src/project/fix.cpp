// SPDX-License-Identifier: MIT
#include "project/fix.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "colour/contrast.h"
#include "colour/css.h"
#include "colour/oklab.h"
#include "project/filetext.h"
#include "project/valueform.h"

namespace tintora::project {

namespace {

using formats::ColourSource;
using formats::ImportResult;
using formats::NamedColour;

// Places whose names every rule of the file sees.
bool Global(std::string_view context) {
  // The last test is by prefix, so "@theme inline" counts as well as "@theme".
  return context.empty() || context == ":root" || context == "html" || context == ":host" ||
         context == ":root, :host" || context.substr(0, 6) == "@theme";
}

double Distance(const Rgb& a, const Rgb& b) {
  // Straight-line distance in OkLab, the measure that NearestExisting holds against its limit.
  const OkLab x = ToOkLab(a), y = ToOkLab(b);
  return std::hypot(x.L - y.L, x.a - y.a, x.b - y.b);
}

std::string Figure(double value) {
  // "4.50" becomes "4.5", and "3.00" loses its zeros and then the point to give "3". The point
  // stops the loop, so the zero of "10.00" before it stays.
  std::string s = RatioText(value);  // two decimals, cut
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The existing colour an alias may follow instead.
const NamedColour* NearestExisting(const ImportResult& file, const NamedColour& alias, std::string_view sigil,
                                   const Rgb& wanted, const Rgb& other, bool dark, double target, bool tokens) {
  const NamedColour* best = nullptr;
  // Starting at the limit rejects anything farther away without a separate test. As the comparison
  // below is "<=", a colour exactly at the limit is accepted and the later of two equally near
  // ones wins.
  double bestDistance = kNearestExisting;
  for (const bool fromDark : {true, false}) {
    if (fromDark && !dark) continue;
    for (const NamedColour& c : (fromDark ? file.dark : file.palette).colours) {
      // A light colour that the dark theme defines anew is not what a dark reference would get, so
      // Find must lead back to this very entry.
      if (!fromDark && dark && Find(file, c.name, true) != &c) continue;  // the dark theme's own counts
      // With the same sigil the name can be swapped inside the value as it stands, for example
      // within "var(...)".
      if (c.name == alias.name || Sigil(c.source.declared) != sigil) continue;
      // Every token is seen from everywhere; a variable from its block and the top.
      if (!tokens && c.source.context != alias.source.context && !Global(c.source.context)) continue;
      if (ContrastRatio(c.colour, other) < target) continue;
      // A candidate that itself follows the alias would close a loop once the alias followed it.
      if (Reaches(file, &c, alias.name, dark)) continue;
      const double d = Distance(c.colour, wanted);
      if (d <= bestDistance) {
        best = &c;
        bestDistance = d;
      }
    }
  }
  return best;
}

// Where the alias's value names what it follows: "--primary" in
// "var(--primary)", "$primary" in "$primary" or "#{$primary}", a token's
// path in "{color.primary}".
struct Reference {
  // Position and length of the name alone within the value, without braces or "var(".
  std::size_t at = 0, length = 0;
};
std::optional<Reference> ReferenceIn(std::string_view value, std::string_view followed) {
  const std::string_view sigil = Sigil(followed);
  if (sigil.empty()) {
    const std::size_t at = value.find("{" + std::string(followed) + "}");
    if (at == std::string_view::npos) return std::nullopt;
    return Reference{at + 1, followed.size()};
  }
  // Each sigil found is extended to the end of its name before comparing, so "--primary" is not
  // mistaken for the start of "--primary-dark".
  for (std::size_t at = value.find(sigil); at != std::string_view::npos; at = value.find(sigil, at + 1)) {
    std::size_t end = at + sigil.size();
    while (end < value.size() && NameCharacter(value[end])) ++end;
    if (SameName(value.substr(at, end - at), followed)) return Reference{at, end - at};
  }
  return std::nullopt;
}

// The edit of the text as it is now, kept among the earlier ones in the
// text's first coordinates: an edit that meets an earlier one's bytes is
// merged with it.
void Record(std::vector<Edit>& edits, std::string_view current, const Edit& edit) {
  // cs and ce bound the new edit in the current text, while the stored edits have offsets in the
  // first text. delta is the shift that the edits before number k cause between the two. The
  // stored edits must be sorted by offset for this running sum to hold.
  const std::size_t cs = edit.offset, ce = edit.offset + edit.length;
  long long delta = 0, deltaBefore = 0;
  std::size_t spanStart = cs, spanEnd = ce;
  std::size_t first = edits.size(), last = 0;
  for (std::size_t k = 0; k < edits.size(); ++k) {
    const Edit& e = edits[k];
    // a and b bound what edit k wrote, in the current text.
    const auto a = static_cast<std::size_t>(static_cast<long long>(e.offset) + delta);
    const std::size_t b = a + e.replacement.size();
    // The second half catches an edit of no length at the border of an earlier replacement, which
    // the plain overlap test misses.
    const bool meets = (cs < b && a < ce) || (a <= cs && ce <= b);
    if (meets) {
      if (first == edits.size()) {
        first = k;
        deltaBefore = delta;
      }
      last = k;
      spanStart = std::min(spanStart, a);
      spanEnd = std::max(spanEnd, b);
    } else if (b <= cs && first == edits.size()) {
      // An edit wholly before the new one moves it, so its own growth counts too. If 4 bytes at 10
      // became 7, a new edit at 30 belongs at 27 in the first text.
      deltaBefore = delta + static_cast<long long>(e.replacement.size()) - static_cast<long long>(e.length);
    }
    delta += static_cast<long long>(e.replacement.size()) - static_cast<long long>(e.length);
  }
  // The end of the span lies behind the merged edits, so their growth has to come off as well. If
  // 4 bytes at 10 became 7 and those 7 are now replaced, the span 10 to 17 maps back to 10 to 14,
  // again 4 bytes.
  long long deltaThrough = deltaBefore;
  if (first != edits.size())
    for (std::size_t k = first; k <= last; ++k)
      deltaThrough += static_cast<long long>(edits[k].replacement.size()) - static_cast<long long>(edits[k].length);
  Edit merged;
  merged.offset = static_cast<std::size_t>(static_cast<long long>(spanStart) - deltaBefore);
  merged.length = static_cast<std::size_t>(static_cast<long long>(spanEnd) - deltaThrough) - merged.offset;
  // What earlier edits wrote around the new one is kept. It is read from `current`, which must
  // therefore still be the text before this edit.
  merged.replacement = std::string(current.substr(spanStart, cs - spanStart)) + edit.replacement +
                       std::string(current.substr(ce, spanEnd - ce));
  if (first != edits.size()) edits.erase(edits.begin() + static_cast<long>(first), edits.begin() + static_cast<long>(last) + 1);
  // Inserting by offset keeps the order that the next call and UnifiedDiff rely on.
  const auto at = std::lower_bound(edits.begin(), edits.end(), merged.offset,
                                   [](const Edit& e, std::size_t offset) { return e.offset < offset; });
  edits.insert(at, std::move(merged));
}

std::string Theme(bool dark) { return dark ? " (dark theme)" : ""; }

// A side as its declaration names it ("--text", "$muted").
std::string Declared(const Side& side) {
  return side.source.declared.empty() ? side.shown : side.source.declared;
}

// A pair (and theme) that passed in `before` and fails in `after`, shown;
// empty when there is none.
std::string NewlyFailing(const ImportResult& before, const ImportResult& after, const std::vector<PairName>& pairs,
                         double target) {
  const Judgement was = JudgeNamed(before, pairs, target);
  const Judgement now = JudgeNamed(after, pairs, target);
  // A pair that failed already is not held against the change; pairs are matched by both shown
  // names and the theme.
  for (const JudgedPair& p : now.pairs) {
    if (p.passes) continue;
    const bool passedBefore = std::any_of(was.pairs.begin(), was.pairs.end(), [&p](const JudgedPair& q) {
      return q.passes && q.dark == p.dark && q.text.shown == p.text.shown && q.background.shown == p.background.shown;
    });
    if (passedBefore) return p.text.shown + " on " + p.background.shown + Theme(p.dark);
  }
  return {};
}

}  // namespace

// Works through the pairs in order, the light theme before the dark, each on the text that earlier
// fixes left. A pair that can't be fixed is reported and skipped, while an error ends the call.
FixOutcome Fix(std::string_view text, const std::vector<PairName>& pairs, Change change, double target) {
  FixOutcome out;
  out.text = std::string(text);
  const bool upper = UpperHexIn(text);
  // An error drops the fixes of earlier pairs too: the caller gets the given text back, with no
  // edits and no report lines.
  const auto fail = [&out, text](std::string why) {
    out.error = std::move(why);
    out.text = std::string(text);
    out.edits.clear();
    out.said.clear();
    return out;
  };
  const std::string sideWord = change == Change::Text ? "text" : "background";
  // The file as it reads now: read again only after each change.
  ImportResult file = formats::ReadProjectFile(out.text);
  if (!file.error.empty()) return fail(file.error);
  if (file.kind == formats::ImportKind::GimpPalette)
    return fail("Tintora writes fixes into stylesheets and design tokens, not into GIMP palettes");
  const bool tokens = file.kind == formats::ImportKind::DesignTokens;
  std::vector<std::string> left;  // the pairs said to stay failing, as shown
  for (const PairName& names : pairs) {
    for (const bool dark : {false, true}) {
      // Judged afresh for each theme, because the fix just made for the light theme may have
      // changed the dark one.
      const Judgement judgement = JudgeNamed(file, {names}, target);
      if (!judgement.error.empty()) return fail(judgement.error);
      const auto judged = std::find_if(judgement.pairs.begin(), judgement.pairs.end(),
                                       [dark](const JudgedPair& p) { return p.dark == dark; });
      // The pair has no judgement in this theme, so there is nothing to fix.
      if (judged == judgement.pairs.end()) continue;
      const std::string pairShown = names.text + " on " + names.background + Theme(dark);
      if (judged->passes) {
        out.said.push_back(pairShown + " passes: " + RatioText(judged->ratio) + ":1, nothing changed");
        continue;
      }
      const Side& side = change == Change::Text ? judged->text : judged->background;
      const Side& other = change == Change::Text ? judged->background : judged->text;
      const Rgb wanted = NearestPassing(side.colour, other.colour, target);
      // The nearest colour may still fall short, so it is measured. Against #777777 black reaches
      // about 4.69:1 and white 4.48:1, so a target of 7 is out of reach for any colour.
      if (ContrastRatio(wanted, other.colour) < target) {
        out.unreachable = true;
        left.push_back(pairShown);
        out.said.push_back(pairShown + ": no " + sideWord + " colour of " + side.shown + "'s hue reaches " +
                           Figure(target) + ":1 against " + CssHex(other.colour) + ", nothing changed");
        continue;
      }
      const NamedColour* entry = Find(file, side.shown, dark);
      // The dark theme can use an entry of the light list. Where the entry is stored, not the
      // theme being judged, decides which list ReadsBack takes the index in.
      const bool inDark = entry >= file.dark.colours.data() && entry < file.dark.colours.data() + file.dark.colours.size();
      const std::size_t index =
          static_cast<std::size_t>(entry - (inDark ? file.dark.colours.data() : file.palette.colours.data()));
      const ColourSource& source = entry->source;
      if (source.length == 0) return fail("where " + side.shown + " is defined is not known");
      // A view into out.text, good only until that text is replaced at the end of the round.
      const std::string_view old = std::string_view(out.text).substr(source.offset, source.length);

      Edit edit{source.offset, source.length, {}};
      // The colour the entry must read as after the edit. It differs from `wanted` when an alias
      // is pointed at an existing colour.
      Rgb written = wanted;
      std::string how;
      if (!source.aliasOf.empty()) {
        const NamedColour* followed = Find(file, source.aliasOf, dark);
        const std::string_view sigil = followed ? Sigil(followed->source.declared) : std::string_view();
        const std::optional<Reference> reference =
            followed ? ReferenceIn(old, followed->source.declared) : std::nullopt;
        // Following another colour is tried only if the followed name was found in the value, as
        // only that name is to be replaced.
        const NamedColour* existing =
            reference ? NearestExisting(file, *entry, sigil, wanted, other.colour, dark, target, tokens) : nullptr;
        if (existing) {
          // In "var(--primary)" the name is at 4 with length 9, so for a value at offset 100 the
          // edit covers 9 bytes from 104 and the rest of the value stays.
          edit = {source.offset + reference->at, reference->length, existing->source.declared};
          written = existing->colour;
          how = " now follows " + existing->source.declared + " (" + CssHex(written) + ") in place of " +
                std::string(old.substr(reference->at, reference->length));
        } else {
          // With no colour to follow, the whole value gives way to a code of its own, and what it
          // followed stays unchanged.
          edit.replacement = InSameForm({}, wanted, upper);
          how = " " + edit.replacement + " in place of " + std::string(old);
        }
      } else if (tokens) {
        // A token's value in its own form, or else a code as a string.
        if (const auto same = TokenValueInSameForm(old, wanted, upper))
          edit.replacement = *same;
        else if (!old.empty() && old.front() == '{')
          edit.replacement = "\"" + InSameForm({}, wanted, upper) + "\"";
        else
          edit.replacement = InSameForm({}, wanted, upper);
        how = " " + CssHex(side.colour) + " -> " + CssHex(wanted);
      } else {
        edit.replacement = InSameForm(old, wanted, upper);
        how = " " + std::string(old) + " -> " + edit.replacement;
      }
      // The edit is tried on a copy and read again; out.text and `file` change only after both
      // checks below have passed.
      std::string next = out.text;
      next.replace(edit.offset, edit.length, edit.replacement);
      ImportResult changed = formats::ReadProjectFile(next);
      std::string why;
      if (!ReadsBack(file, changed, inDark, index, written, why)) return fail("nothing written: " + why);
      // A colour the other theme shares must not fail there instead.
      if (const std::string broken = NewlyFailing(file, changed, pairs, target); !broken.empty()) {
        // Unlike a failed ReadsBack, this gives up only the one pair: the edit is dropped, and
        // earlier fixes stand.
        out.unreachable = true;
        left.push_back(pairShown);
        out.said.push_back(pairShown + ": " + CssHex(wanted) + " for " + Declared(side) + " would make " + broken +
                           " fail, which shares it; nothing changed");
        continue;
      }
      // Record needs the text the edit was made for, so it has to run before out.text is replaced.
      Record(out.edits, out.text, edit);
      out.text = std::move(next);
      // Put together before `file` is replaced, as `source` refers into it.
      out.said.push_back(pairShown + ": " + Declared(side) + ":" + how + " (line " + std::to_string(source.line) +
                         "), now " + RatioText(ContrastRatio(written, other.colour)) + ":1");
      file = std::move(changed);  // `entry`, `source` and `old` are gone with the old one
    }
  }
  // A colour that two themes share may have been fixed for one and then for
  // the other: each pair is judged once more as the file now is.
  if (!out.edits.empty()) {
    const Judgement now = JudgeNamed(file, pairs, target);
    for (const JudgedPair& p : now.pairs) {
      const std::string shown = p.text.shown + " on " + p.background.shown + Theme(p.dark);
      // The pairs in `left` already have a line saying why they fail.
      if (p.passes || std::find(left.begin(), left.end(), shown) != left.end()) continue;
      out.unreachable = true;
      out.said.push_back(shown + " still fails: " + RatioText(p.ratio) +
                         ":1, as a colour it shares with another pair changed");
    }
  }
  return out;
}

// The edits must be in order of offset, must not overlap and must refer to `before`, as Record
// keeps them.
std::string UnifiedDiff(std::string_view name, std::string_view before, const std::vector<Edit>& edits) {
  if (edits.empty()) return {};
  // Where each line of the old text starts.
  std::vector<std::size_t> starts{0};
  // A newline at the very end starts no further line: "a\nb\n" has starts 0 and 2.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] == '\n' && i + 1 < before.size()) starts.push_back(i + 1);
  const auto lineOf = [&starts](std::size_t offset) {
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
  };
  const auto lineText = [&](std::size_t line) {
    const std::size_t from = starts[line];
    const std::size_t to = line + 1 < starts.size() ? starts[line + 1] : before.size();
    return before.substr(from, to - from);
  };
  const auto emit = [](std::string& out, char mark, std::string_view line) {
    out += mark;
    out += line;
    // The diff format marks a last line without a newline this way, so that a patch can restore it
    // exactly.
    if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
  };
  const auto lines = [](std::string_view text) {
    // Each piece keeps its newline, and an empty text gives no lines at all.
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (from < text.size()) {
      const std::size_t end = text.find('\n', from);
      const std::size_t to = end == std::string_view::npos ? text.size() : end + 1;
      out.push_back(text.substr(from, to - from));
      from = to;
    }
    return out;
  };

  // Each edit's old lines, and its new ones.
  struct Changed {
    std::size_t first, last;  // old lines, inclusive
    std::string after;
  };
  std::vector<Changed> changes;
  for (const Edit& e : edits) {
    const std::size_t first = lineOf(e.offset);
    // The line of the last byte replaced, not of the one after it; an edit of no length has no
    // last byte, so its offset is used.
    const std::size_t last = lineOf(e.length > 0 ? e.offset + e.length - 1 : e.offset);
    if (!changes.empty() && changes.back().last >= first) {
      // Two edits on one line: the line is rebuilt from the later one on.
      Changed& c = changes.back();
      const std::size_t lastEnd = starts[c.last] + lineText(c.last).size();
      // c.after ends in old bytes that no edit has touched yet, so counting from the end finds e's
      // place. In an 18-byte line whose first edit added 3 bytes, a second edit at 12 keeps 21 -
      // (18 - 12) = 15 bytes.
      const std::size_t keep = c.after.size() - (lastEnd - (e.offset));  // bytes of c.after before e
      c.after = c.after.substr(0, keep) + e.replacement +
                std::string(before.substr(e.offset + e.length, starts[last] + lineText(last).size() - e.offset - e.length));
      c.last = last;
      continue;
    }
    std::string after = std::string(before.substr(starts[first], e.offset - starts[first])) + e.replacement +
                        std::string(before.substr(e.offset + e.length,
                                                  starts[last] + lineText(last).size() - e.offset - e.length));
    changes.push_back({first, last, std::move(after)});
  }

  std::string out = "--- a/" + std::string(name) + "\n+++ b/" + std::string(name) + "\n";
  constexpr std::size_t kContext = 3;
  long long shift = 0;  // new line number minus old, before the hunk
  for (std::size_t k = 0; k < changes.size();) {
    // The changes whose context meets go into one hunk.
    std::size_t end = k;
    while (end + 1 < changes.size() && changes[end + 1].first <= changes[end].last + 2 * kContext + 1) ++end;
    // Tested first because the subtraction would wrap around below zero.
    const std::size_t from = changes[k].first >= kContext ? changes[k].first - kContext : 0;
    const std::size_t to = std::min(starts.size() - 1, changes[end].last + kContext);
    std::string body;
    std::size_t oldCount = 0, newCount = 0;
    long long hunkShift = 0;
    std::size_t line = from;
    for (std::size_t c = k; c <= end; ++c) {
      // Lines between two changes of a hunk count on both sides, removed ones only on the old side
      // and added ones only on the new.
      for (; line < changes[c].first; ++line, ++oldCount, ++newCount) emit(body, ' ', lineText(line));
      for (; line <= changes[c].last; ++line, ++oldCount) emit(body, '-', lineText(line));
      const auto added = lines(changes[c].after);
      for (const std::string_view l : added) emit(body, '+', l);
      newCount += added.size();
      hunkShift += static_cast<long long>(added.size()) - static_cast<long long>(changes[c].last - changes[c].first + 1);
    }
    for (; line <= to; ++line, ++oldCount, ++newCount) emit(body, ' ', lineText(line));
    const auto range = [](long long start, std::size_t count) {
      // The format leaves out a count of 1, and an empty range names the line before it.
      return std::to_string(count == 0 ? start - 1 : start) + (count == 1 ? "" : "," + std::to_string(count));
    };
    const long long oldStart = static_cast<long long>(from) + 1;
    out += "@@ -" + range(oldStart, oldCount) + " +" + range(oldStart + shift, newCount) + " @@\n" + body;
    shift += hunkShift;
    k = end + 1;
  }
  return out;
}

}  // namespace tintora::project
