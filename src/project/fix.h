// SPDX-License-Identifier: MIT
// Fixes written into a project's file: the nearest colour that passes, put
// where the failing colour is defined, changing only that value's bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "project/pairs.h"

namespace tintora::project {

enum class Change { Text, Background };

// The largest distance (deltaE OK, Euclidean in OKLab) from the colour a fix
// would write to an existing colour of the file that a failing alias may be
// pointed at instead. Steps of a framework's scale lie about 0.1 apart, so at
// most one step is near enough.
inline constexpr double kNearestExisting = 0.06;

// One change of the file: `length` bytes at `offset` of the text as it was
// read become `replacement`.
struct Edit {
  std::size_t offset = 0, length = 0;
  std::string replacement;
};

struct FixOutcome {
  std::string error;  // nothing can be written, and why (a name the file lacks, a file read only in part)
  std::string text;   // the file's new text; the old one where nothing changed
  std::vector<Edit> edits;        // in the old text, in its order, apart
  std::vector<std::string> said;  // one line for each pair and theme: what changed, or that it passes
  bool unreachable = false;       // a pair that no colour of the hue makes pass
};

// Fixes each pair that fails `target` in the file's text, in each theme it is
// judged in, one after the other:
//  - the side to change gets NearestPassing's colour against the other;
//  - a literal (the colour's own declaration) is rewritten in its own form
//    (InSameForm), in the file's usual case of hexadecimal;
//  - an alias is pointed at the existing colour of the file, of its own kind
//    of name and seen from where it is, that passes and lies nearest to the
//    colour the fix would write, within kNearestExisting; failing that, that
//    colour takes the alias's place as a literal. What
//    it followed, which others may share, stays as it was.
// Every change is read back: the file must give the same names with the same
// colours, but for the changed one (and what follows it), which must have
// its new colour; otherwise nothing is changed and the error says why.
// In design tokens a "$value" keeps its form (TokenValueInSameForm), and an
// alias is pointed at another token's path. GIMP palettes are refused.
FixOutcome Fix(std::string_view text, const std::vector<PairName>& pairs, Change change, double target);

// A unified diff of the edits ("--- a/NAME", "+++ b/NAME", hunks with three
// lines of context), each line with its own line ending as the file has it.
std::string UnifiedDiff(std::string_view name, std::string_view before, const std::vector<Edit>& edits);

}  // namespace tintora::project
