// SPDX-License-Identifier: MIT
// Custom properties and Sass/Less variables read from a stylesheet in one
// pass: the reader is always either at the start of a statement, inside a
// value, or skipping a statement it has no use for, and it knows the blocks
// it is in (for each declaration's context and theme). The aliases are
// followed afterwards, each declaration at most once per theme, so that
// chains of any length cost no more than their length.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "colour/css.h"
#include "formats/import.h"
#include "formats/importcommon.h"
#include "formats/texttools.h"

namespace tintora::formats {

namespace {

// At-rules whose keyword a colon may follow ("@page :first"): never Less
// variables.
constexpr std::array<std::string_view, 40> kAtRules = {
    "media",    "import",  "page",      "font-face", "keyframes", "supports",     "charset",  "namespace",
    "layer",    "container", "property", "counter-style", "font-feature-values", "document", "viewport", "scope",
    "starting-style", "theme", "apply", "tailwind", "config", "plugin", "source", "utility",
    "variant",  "custom-variant", "reference", "use", "forward", "include", "mixin", "function",
    "return",   "if",      "else",      "each",      "for",       "while",        "extend",   "at-root"};

// Classes that stand for a dark theme ("html.dark", ".dark-mode").
constexpr std::array<std::string_view, 4> kDarkClasses = {"dark", "dark-mode", "dark-theme", "theme-dark"};

// Blocks nested deeper than this are counted but not told apart: what they
// declare takes the context and theme of the deepest block kept.
constexpr std::size_t kDeepestBlock = 64;
// A block's selector or at-rule is looked at up to this many bytes; a
// context is cut to the other.
constexpr std::size_t kLongestPrelude = 4096;
constexpr std::size_t kLongestContext = 120;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

enum Theme : std::size_t { kLight = 0, kDark = 1 };

bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The length of the name that starts the text: letters, digits, "-", "_",
// characters beyond ASCII, and escapes.
std::size_t NameLength(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size()) {
    if (NameCharacter(text[n]))
      ++n;
    else if (text[n] == '\\' && n + 1 < text.size() && text[n + 1] != '\n')
      n += 2;
    else
      break;
  }
  return n;
}

// Whether the text starts with the word (in lower case), in any case, and
// no name goes on after it.
bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && detail::AsciiLower(text.substr(0, word.size())) == word &&
         (text.size() == word.size() || !NameCharacter(text[word.size()]));
}

// Where the bracket at `open` closes ("(" or "["), strings skipped; npos when
// it does not.
std::size_t Closing(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = text.find(c, i + 1);
      if (end == std::string_view::npos) return end;
      i = end;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// An attribute selector's inside that asks for the value "dark":
// "data-bs-theme=dark", "data-theme = 'dark' i", "class~=dark".
bool DarkAttribute(std::string_view inside) {
  const std::size_t equals = inside.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  const char before = inside[equals - 1];
  if (before == '^' || before == '$' || before == '*' || before == '|') return false;
  std::string_view value = detail::Trim(inside.substr(equals + 1));
  if (value.size() > 2 && (value.back() == 'i' || value.back() == 's') && detail::IsBlank(value[value.size() - 2]))
    value = detail::Trim(value.substr(0, value.size() - 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value == "dark";
}

// Whether one selector (lower case, no comma outside brackets) asks for a
// dark theme with a class or an attribute; what :not() holds does not count.
bool DarkSelector(std::string_view selector) {
  for (std::size_t i = 0; i < selector.size();) {
    const char c = selector[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = selector.find(c, i + 1);
      if (end == std::string_view::npos) return false;
      i = end + 1;
    } else if (c == ':' && selector.substr(i, 5) == ":not(") {
      const std::size_t end = Closing(selector, i + 4);
      if (end == std::string_view::npos) return false;
      i = end + 1;
    } else if (c == '.') {
      const std::size_t n = NameLength(selector.substr(i + 1));
      if (std::find(kDarkClasses.begin(), kDarkClasses.end(), selector.substr(i + 1, n)) != kDarkClasses.end())
        return true;
      i += 1 + n;
    } else if (c == '[') {
      const std::size_t end = Closing(selector, i);
      if (end == std::string_view::npos) return false;
      if (DarkAttribute(selector.substr(i + 1, end - i - 1))) return true;
      i = end + 1;
    } else {
      ++i;
    }
  }
  return false;
}

// Whether a block's selector or at-rule (lower case) opens a dark theme:
// "@media (prefers-color-scheme: dark)" (without a "not" before it),
// Tailwind's "@variant dark", Bootstrap's Sass "@include color-mode(dark)",
// or a selector list each of whose selectors asks for one.
bool DarkPrelude(std::string_view prelude) {
  if (prelude.empty()) return false;
  if (prelude.front() == '@') {
    if (StartsWithWord(prelude, "@media")) {
      const std::string_view feature = "prefers-color-scheme";
      const std::size_t at = prelude.find(feature);
      if (at == std::string_view::npos || prelude.substr(0, at).find("not ") != std::string_view::npos) return false;
      std::string_view rest = detail::TrimStart(prelude.substr(at + feature.size()));
      if (rest.empty() || rest.front() != ':') return false;
      return StartsWithWord(detail::TrimStart(rest.substr(1)), "dark");
    }
    if (StartsWithWord(prelude, "@variant")) return StartsWithWord(detail::TrimStart(prelude.substr(8)), "dark");
    const std::string_view mixin = "@include color-mode(";
    if (prelude.substr(0, mixin.size()) == mixin) return StartsWithWord(detail::TrimStart(prelude.substr(mixin.size())), "dark");
    return false;
  }
  std::size_t from = 0;
  for (std::size_t i = 0; i <= prelude.size(); ++i) {
    if (i < prelude.size()) {
      const char c = prelude[i];
      if (c == '(' || c == '[') {
        const std::size_t end = Closing(prelude, i);
        if (end == std::string_view::npos) return false;
        i = end;
        continue;
      }
      if (c == '"' || c == '\'') {
        const std::size_t end = prelude.find(c, i + 1);
        if (end == std::string_view::npos) return false;
        i = end;
        continue;
      }
      if (c != ',') continue;
    }
    if (!DarkSelector(prelude.substr(from, i - from))) return false;
    from = i + 1;
  }
  return true;
}

// The two colours of "light-dark(a, b)", blanks around them left out.
bool LightDark(std::string_view value, std::string_view& light, std::string_view& dark) {
  const std::string_view function = "light-dark(";
  if (value.size() <= function.size() || detail::AsciiLower(value.substr(0, function.size())) != function ||
      value.back() != ')' || Closing(value, function.size() - 1) != value.size() - 1)
    return false;
  std::size_t comma = kNone;
  for (std::size_t i = function.size(); i + 1 < value.size(); ++i) {
    const char c = value[i];
    if (c == '(' || c == '[') {
      i = Closing(value, i);
      if (i == std::string_view::npos) return false;
    } else if (c == '"' || c == '\'') {
      i = value.find(c, i + 1);
      if (i == std::string_view::npos) return false;
    } else if (c == ',') {
      if (comma != kNone) return false;
      comma = i;
    }
  }
  if (comma == kNone) return false;
  light = detail::Trim(value.substr(function.size(), comma - function.size()));
  dark = detail::Trim(value.substr(comma + 1, value.size() - 1 - comma - 1));
  return true;
}

// Names as they are looked up: with their sigil ("--primary", "$blue",
// "@blue"), and for Sass with "-" and "_" the same, as Sass takes them.
char Folded(char c, bool sass) { return sass && c == '_' ? '-' : c; }

struct KeyHash {
  std::size_t operator()(std::string_view key) const {
    const bool sass = !key.empty() && key.front() == '$';
    std::uint64_t h = 14695981039346656037u;  // FNV-1a
    for (const char c : key) {
      h ^= static_cast<unsigned char>(Folded(c, sass));
      h *= 1099511628211u;
    }
    return static_cast<std::size_t>(h);
  }
};

struct KeyEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    const bool sass = !a.empty() && a.front() == '$';
    for (std::size_t k = 0; k < a.size(); ++k)
      if (Folded(a[k], sass) != Folded(b[k], sass)) return false;
    return true;
  }
};

// Where each "(" and "[" of the text closes (npos where none does), strings
// skipped, in one pass.
void FindClosings(std::string_view text, std::vector<std::size_t>& closing, std::vector<std::size_t>& open) {
  closing.assign(text.size(), std::string_view::npos);
  open.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = text.find(c, i + 1);
      if (i == std::string_view::npos) return;
    } else if (c == '(' || c == '[') {
      open.push_back(i);
    } else if ((c == ')' || c == ']') && !open.empty()) {
      closing[open.back()] = i;
      open.pop_back();
    }
  }
}

// "var(--x)" or "var(--x, fallback)", the whole of `value` (a piece of the
// text whose closings are given): the name, and the fallback's text after its
// comma, blanks not left out.
std::optional<std::string_view> VarReference(std::string_view value, std::size_t at,
                                             const std::vector<std::size_t>& closing,
                                             std::optional<std::string_view>& fallback) {
  if (value.size() < 7 || detail::AsciiLower(value.substr(0, 4)) != "var(" ||
      closing[at + 3] != at + value.size() - 1)
    return std::nullopt;
  const std::string_view inside = detail::TrimStart(value.substr(4, value.size() - 5));
  if (inside.substr(0, 2) != "--") return std::nullopt;
  const std::size_t n = NameLength(inside.substr(2));
  if (n == 0) return std::nullopt;
  const std::string_view rest = detail::TrimStart(inside.substr(2 + n));
  if (rest.empty())
    fallback.reset();
  else if (rest.front() == ',')
    fallback = rest.substr(1);
  else
    return std::nullopt;
  return inside.substr(0, 2 + n);
}

// "$blue" for Sass, "@blue" for Less, and Sass's "#{$blue}" in a custom
// property, the whole value: the name with its sigil.
std::optional<std::string_view> VariableReference(std::string_view value, std::string_view sigil) {
  std::string_view name;
  if ((sigil == "$" || sigil == "@") && value.size() > 1 && value.front() == sigil.front())
    name = value;
  else if (sigil == "--" && value.size() > 4 && value.substr(0, 3) == "#{$" && value.back() == '}')
    name = value.substr(2, value.size() - 3);
  else
    return std::nullopt;
  if (NameLength(name.substr(1)) != name.size() - 1) return std::nullopt;
  return name;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text), lines_(text) {}

  ImportResult Run() {
    result_.kind = ImportKind::Stylesheet;
    Scan();
    Resolve();
    PairRules();
    return std::move(result_);
  }

 private:
  // A block the reader is in.
  struct Block {
    std::size_t context = 0;  // into contexts_: with the blocks around it
    bool dark = false;        // it or one around it opens a dark theme
    // Its own last "color" and background declarations, into properties_.
    std::size_t colour = kNone, background = kNone;
  };

  // A rule's "color", "background-color" or "background" declaration.
  struct Property {
    std::size_t offset = 0, length = 0;  // the value in the file, without "!important"
    int line = 0;
  };

  // The names an alias tries in turn ("var(--a, var(--b, red))"), and what
  // follows the last one's comma.
  struct Alias {
    std::size_t firstReference = 0, references = 0;  // in references_
    std::string shownValue;
    bool hasFallback = false;
    ColourVerdict fallback;
    std::size_t fallbackOffset = 0, fallbackLength = 0;
  };

  // One declaration's colour or alias for one theme (a light-dark() gives
  // one for each).
  struct Definition {
    std::size_t order = 0;  // the declaration's, for the skipped list's order
    std::string_view shown;  // in the file: "--primary"
    std::size_t sigil = 0;   // its length in `shown`
    std::size_t offset = 0, length = 0;
    std::size_t context = 0;
    std::size_t alias = kNone;  // into aliases_, or
    Rgb colour;                 // a colour of its own
    int line = 0;
    Theme theme = kLight;
    bool mapped = false;
  };

  // Where following a definition's references in a theme led.
  struct Outcome {
    Rgb colour;
    std::size_t target = kNone;  // the definition it follows
    std::size_t reason = kNone;  // into reasons_ when there is no colour
    bool found = false;          // there is a colour
    bool mapped = false;         // its own colour, or its fallback, was mapped
    bool fromFallback = false;   // the colour is the fallback of its last var()
  };

  void Scan() {
    contexts_.emplace_back();  // the top level
    std::size_t order = 0;
    while (true) {
      SkipBlanksAndComments();
      if (i_ >= s_.size()) {
        // Blocks the file leaves open end with it.
        for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) EndRule(*block);
        break;
      }
      const char c = s_[i_];
      if (c == '{') {  // a block without a selector
        Open({});
        ++i_;
        continue;
      }
      if (c == '}') {
        Close();
        ++i_;
        continue;
      }
      if (c == ';') {
        ++i_;
        continue;
      }
      const std::size_t start = i_;
      std::size_t sigil = 0;
      if (s_.substr(i_, 2) == "--")
        sigil = 2;
      else if (c == '$' || c == '@')
        sigil = 1;
      i_ += sigil;
      const std::size_t nameLength = sigil > 0 ? NameLength(s_.substr(i_)) : 0;
      i_ += nameLength;
      bool declaration = nameLength > 0;
      if (declaration && c == '@')
        declaration = std::find(kAtRules.begin(), kAtRules.end(), detail::AsciiLower(s_.substr(start + 1, nameLength))) ==
                      kAtRules.end();
      if (declaration) {
        SkipBlanksAndComments();
        declaration = i_ < s_.size() && s_[i_] == ':';
      }
      if (!declaration) {
        i_ = start;
        if (sigil == 0 && depth_ > 0 && ReadProperty()) continue;
        std::string prelude;
        if (SkipStatement(prelude)) Open(prelude);
        continue;
      }
      ++i_;  // the colon
      ReadValue();
      Declare(order++, s_.substr(start, sigil + nameLength), sigil, lines_.LineOf(start));
    }
  }

  void Open(const std::string& prelude) {
    ++depth_;
    if (depth_ > kDeepestBlock) return;
    Block block;
    if (!blocks_.empty()) block = blocks_.back();
    block.colour = block.background = kNone;
    if (!prelude.empty()) {
      const std::string& outer = contexts_[block.context];
      contexts_.push_back(ShortValue(outer.empty() ? prelude : outer + " " + prelude, kLongestContext));
      block.context = contexts_.size() - 1;
      block.dark = block.dark || DarkPrelude(detail::AsciiLower(prelude));
    }
    blocks_.push_back(block);
  }

  void Close() {
    if (depth_ == 0) return;  // a "}" too many
    if (depth_-- > kDeepestBlock) return;
    const std::size_t context = blocks_.back().context;
    EndRule(blocks_.back());
    blocks_.pop_back();
    // A block's own context that no colour needs goes with it, so that a
    // file of many rules keeps only the contexts of its colours.
    const std::size_t outer = blocks_.empty() ? 0 : blocks_.back().context;
    if (context != outer && context + 1 == contexts_.size() && context > lastUsedContext_) contexts_.pop_back();
  }

  // A declaration of "color", "background-color" or "background" at i_, in
  // a block: its value read and kept for the block's rule. False, with i_
  // where it was, for anything else.
  bool ReadProperty() {
    const std::size_t start = i_;
    const std::size_t n = NameLength(s_.substr(i_));
    const std::string name = detail::AsciiLower(s_.substr(i_, n));
    const bool colour = name == "color";
    if (!colour && name != "background-color" && name != "background") return false;
    i_ += n;
    SkipBlanksAndComments();
    if (i_ >= s_.size() || s_[i_] != ':') {
      i_ = start;
      return false;
    }
    ++i_;
    ReadValue();
    if (depth_ > kDeepestBlock || blocks_.empty() || value_.size() > kLongestColourValue) return true;
    const std::string_view place = InFile(WithoutFlags(value_, false));
    Property property;
    property.offset = static_cast<std::size_t>(place.data() - s_.data());
    property.length = place.size();
    property.line = lines_.LineOf(start);
    Block& block = blocks_.back();
    (colour ? block.colour : block.background) = properties_.size();
    properties_.push_back(property);
    lastUsedContext_ = std::max(lastUsedContext_, block.context);
    return true;
  }

  // A block that ends: a rule with both colours is kept for pairing.
  void EndRule(const Block& block) {
    if (block.colour != kNone && block.background != kNone)
      rules_.push_back({block.colour, block.background, block.context, block.dark});
  }

  // A piece of value_ as the same bytes of the file.
  std::string_view InFile(std::string_view piece) const {
    return s_.substr(valueStart_ + static_cast<std::size_t>(piece.data() - value_.data()), piece.size());
  }

  // One declaration of `shown` ("--name", "$name", "@name"), its value in
  // value_.
  void Declare(std::size_t order, std::string_view shown, std::size_t sigil, int line) {
    const bool dark = !blocks_.empty() && blocks_.back().dark;
    const bool sassOrLess = sigil == 1;
    if (value_.size() > kLongestColourValue) {
      Skip(order, line, shown, value_, ReadColourValue(value_, sassOrLess).reason);
      return;
    }
    const std::string_view bare = WithoutFlags(value_, sassOrLess);
    std::string_view light, darkOne;
    if (LightDark(bare, light, darkOne)) {
      if (!dark) Define(order, kLight, shown, sigil, light, light, line);
      Define(order, kDark, shown, sigil, darkOne, darkOne, line);
      return;
    }
    Define(order, dark ? kDark : kLight, shown, sigil, bare, value_, line);
  }

  // A colour or an alias (from `part`, a piece of value_) for the theme, or
  // a skipped value (shown as `shownValue`).
  void Define(std::size_t order, Theme theme, std::string_view shown, std::size_t sigil, std::string_view part,
              std::string_view shownValue, int line) {
    Definition d;
    d.order = order;
    d.theme = theme;
    d.shown = shown;
    d.sigil = sigil;
    d.line = line;
    const std::string_view place = InFile(part);
    d.offset = static_cast<std::size_t>(place.data() - s_.data());
    d.length = place.size();
    if (!blocks_.empty()) d.context = blocks_.back().context;
    lastUsedContext_ = std::max(lastUsedContext_, d.context);

    Alias alias;
    alias.firstReference = references_.size();
    if (const auto variable = VariableReference(part, shown.substr(0, sigil))) {
      references_.push_back(InFile(*variable));
    } else {
      std::string_view rest = part;
      std::optional<std::string_view> fallback;
      if (part.size() > 4 && detail::AsciiLower(part.substr(0, 4)) == "var(") FindClosings(part, closing_, open_);
      while (const auto var =
                 VarReference(rest, static_cast<std::size_t>(rest.data() - part.data()), closing_, fallback)) {
        references_.push_back(InFile(*var));
        if (!fallback) break;
        rest = detail::Trim(*fallback);
      }
      if (fallback) {
        alias.hasFallback = true;
        alias.fallback = ReadColourValue(rest, false);
        const std::string_view fallbackPlace = InFile(rest);
        alias.fallbackOffset = static_cast<std::size_t>(fallbackPlace.data() - s_.data());
        alias.fallbackLength = fallbackPlace.size();
      }
    }
    alias.references = references_.size() - alias.firstReference;
    if (alias.references == 0) {
      const ColourVerdict verdict = ReadColourValue(part, sigil == 1);
      if (!verdict.colour) {
        others_.insert(shown);
        Skip(order, line, shown, shownValue, verdict.reason);
        return;
      }
      d.colour = *verdict.colour;
      d.mapped = verdict.mapped;
    }
    if (!claims_[theme].emplace(shown, definitions_.size()).second) {
      references_.resize(alias.firstReference);
      const std::string& context = contexts_[d.context];
      result_.redefined.push_back({line, std::string(shown), ShortValue(shownValue),
                                   context.empty() ? std::string("again at the top level") : "again in " + context});
      return;
    }
    if (alias.references > 0) {
      alias.shownValue = ShortValue(shownValue);
      d.alias = aliases_.size();
      aliases_.push_back(std::move(alias));
    }
    definitions_.push_back(d);
  }

  void Skip(std::size_t order, int line, std::string_view shown, std::string_view value, std::string reason) {
    skipped_.push_back({order, {line, std::string(shown), ShortValue(value), std::move(reason)}});
  }

  // The definition a name stands for in a theme: a dark theme's own first,
  // then the one outside it.
  std::size_t Lookup(std::string_view key, Theme theme) const {
    for (std::size_t t = theme;; --t) {
      if (const auto found = claims_[t].find(key); found != claims_[t].end()) return found->second;
      if (t == kLight) return kNone;
    }
  }

  std::size_t Reason(std::string reason) {
    reasons_.push_back(std::move(reason));
    return reasons_.size() - 1;
  }

  // Follows the definition's references in the theme until a colour, a
  // definition already followed, a dead end or a circle; every definition on
  // the way gets its outcome.
  void Follow(std::size_t start, Theme theme) {
    enum : std::uint8_t { kUnseen, kOnPath, kDone };
    const auto node = [theme](std::size_t d) { return 2 * d + theme; };
    path_.clear();
    std::size_t at = start;
    bool circle = false;
    for (;;) {
      if (state_[node(at)] == kDone) break;
      if (state_[node(at)] == kOnPath) {
        circle = true;
        break;
      }
      state_[node(at)] = kOnPath;
      const Definition& d = definitions_[at];
      Outcome& outcome = outcomes_[node(at)];
      if (d.alias == kNone) {
        outcome.found = true;
        outcome.colour = d.colour;
        outcome.mapped = d.mapped;
        state_[node(at)] = kDone;
        break;
      }
      const Alias& alias = aliases_[d.alias];
      for (std::size_t r = 0; r < alias.references; ++r) {
        const std::string_view reference = references_[alias.firstReference + r];
        outcome.target = Lookup(reference, theme);
        if (outcome.target != kNone) break;
        if (others_.count(reference)) {
          outcome.reason = Reason("refers to " + std::string(reference) + ", which is not a colour");
          break;
        }
      }
      if (outcome.target == kNone) {
        if (outcome.reason != kNone) {
        } else if (alias.hasFallback && alias.fallback.colour) {
          outcome.found = true;
          outcome.colour = *alias.fallback.colour;
          outcome.mapped = alias.fallback.mapped;
          outcome.fromFallback = true;
        } else {
          const std::string_view first = references_[alias.firstReference];
          std::string reason = "refers to " + std::string(first) + ", which " +
                               (theme == kLight && claims_[kDark].count(first) ? "only a dark theme defines"
                                                                               : "is not in the file");
          if (alias.hasFallback) reason += " (fallback: " + alias.fallback.reason + ")";
          outcome.reason = Reason(std::move(reason));
        }
        state_[node(at)] = kDone;
        break;
      }
      path_.push_back(at);
      at = outcome.target;
    }
    // The aliases on the way, last first, take what the one they follow gave.
    std::size_t circleFrom = path_.size();
    if (circle) circleFrom = static_cast<std::size_t>(std::find(path_.begin(), path_.end(), at) - path_.begin());
    for (std::size_t k = path_.size(); k-- > 0;) {
      Outcome& outcome = outcomes_[node(path_[k])];
      const Outcome& followed = outcomes_[node(outcome.target)];
      if (k >= circleFrom) {
        if (circular_ == kNone) circular_ = Reason("a circular chain of references");
        outcome.reason = circular_;
      } else if (followed.found) {
        outcome.found = true;
        outcome.colour = followed.colour;
      } else {
        outcome.reason = Reason("refers to " + std::string(definitions_[outcome.target].shown) + ", which gives no colour");
      }
      state_[node(path_[k])] = kDone;
    }
  }

  void Resolve() {
    const std::size_t n = definitions_.size();
    outcomes_.assign(2 * n, Outcome{});
    state_.assign(2 * n, 0);
    for (std::size_t d = 0; d < n; ++d) Follow(d, definitions_[d].theme);

    PaletteData* lists[2] = {&result_.palette, &result_.dark};
    std::vector<std::string> names[2];
    std::vector<std::size_t> entry(n, kNone);  // in its theme's list
    std::vector<std::pair<std::size_t, SkippedValue>> failed;
    for (const Theme theme : {kLight, kDark}) {
      const auto count = static_cast<std::size_t>(std::count_if(
          definitions_.begin(), definitions_.end(), [theme](const Definition& d) { return d.theme == theme; }));
      lists[theme]->colours.reserve(count);
      names[theme].reserve(count);
    }
    for (std::size_t d = 0; d < n; ++d) {
      const Definition& definition = definitions_[d];
      const Outcome& outcome = outcomes_[2 * d + definition.theme];
      if (!outcome.found) {
        failed.push_back({definition.order,
                          {definition.line, std::string(definition.shown), aliases_[definition.alias].shownValue,
                           reasons_[outcome.reason]}});
        continue;
      }
      ColourSource source;
      source.declared = std::string(definition.shown);
      source.line = definition.line;
      source.offset = definition.offset;
      source.length = definition.length;
      source.context = contexts_[definition.context];
      source.mapped = outcome.mapped;
      if (outcome.fromFallback) {
        const Alias& alias = aliases_[definition.alias];
        source.offset = alias.fallbackOffset;
        source.length = alias.fallbackLength;
      }
      if (source.mapped) ++result_.mapped;
      PaletteData& list = *lists[definition.theme];
      entry[d] = list.colours.size();
      list.colours.push_back({{}, outcome.colour, std::move(source)});
      names[definition.theme].emplace_back(definition.shown.substr(definition.sigil));
    }
    for (const Theme theme : {kLight, kDark})
      result_.renamed += NameApart(lists[theme]->colours, std::move(names[theme]));
    // Each alias names the colour it follows as that colour was named.
    for (std::size_t d = 0; d < n; ++d) {
      const std::size_t target = outcomes_[2 * d + definitions_[d].theme].target;
      if (entry[d] == kNone || target == kNone) continue;
      const Definition& followed = definitions_[target];
      lists[definitions_[d].theme]->colours[entry[d]].source.aliasOf =
          entry[target] != kNone ? lists[followed.theme]->colours[entry[target]].name
                                 : std::string(followed.shown.substr(followed.sigil));
    }
    // The skipped values in the file's order: both lists are in it already.
    const std::size_t scanned = skipped_.size();
    skipped_.insert(skipped_.end(), std::make_move_iterator(failed.begin()), std::make_move_iterator(failed.end()));
    std::inplace_merge(skipped_.begin(), skipped_.begin() + static_cast<std::ptrdiff_t>(scanned), skipped_.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    result_.skipped.reserve(skipped_.size());
    for (auto& s : skipped_) result_.skipped.push_back(std::move(s.second));
  }

  // A value of a rule in a theme: a colour, or a name of the file that gives
  // one. Nothing when it gives none.
  std::optional<RuleColour> RuleValue(const Property& property, Theme theme) {
    std::string_view part = s_.substr(property.offset, property.length);
    std::string_view light, darkOne;
    if (LightDark(part, light, darkOne)) part = theme == kDark ? darkOne : light;
    RuleColour rule;
    rule.written = ShortValue(part);
    const auto place = [this](std::string_view piece, ColourSource& source) {
      source.offset = static_cast<std::size_t>(piece.data() - s_.data());
      source.length = piece.size();
      source.line = lines_.LineOf(source.offset);
    };
    std::vector<std::string_view> names;
    std::optional<std::string_view> fallback;
    if (part.empty()) return std::nullopt;
    const std::string_view sigil = part.front() == '$' ? "$" : part.front() == '@' ? "@" : "--";
    if (const auto variable = VariableReference(part, sigil)) {
      names.push_back(*variable);
    } else if (part.size() > 4 && detail::AsciiLower(part.substr(0, 4)) == "var(") {
      FindClosings(part, closing_, open_);
      std::string_view rest = part;
      while (const auto var =
                 VarReference(rest, static_cast<std::size_t>(rest.data() - part.data()), closing_, fallback)) {
        names.push_back(*var);
        if (!fallback) break;
        rest = detail::Trim(*fallback);
      }
      if (fallback) fallback = rest;
    }
    for (const std::string_view name : names) {
      const std::size_t d = Lookup(name, theme);
      if (d == kNone) continue;
      if (state_[2 * d + theme] != 2) Follow(d, theme);
      const Outcome& outcome = outcomes_[2 * d + theme];
      if (!outcome.found) return std::nullopt;
      const Definition& definition = definitions_[d];
      rule.colour = outcome.colour;
      rule.source.declared = std::string(definition.shown);
      rule.source.context = contexts_[definition.context];
      if (outcome.fromFallback) {
        const Alias& alias = aliases_[definition.alias];
        place(s_.substr(alias.fallbackOffset, alias.fallbackLength), rule.source);
      } else {
        place(s_.substr(definition.offset, definition.length), rule.source);
        if (outcome.target != kNone) rule.source.aliasOf = std::string(definitions_[outcome.target].shown);
      }
      rule.source.line = definition.line;
      return rule;
    }
    if (!names.empty() && !fallback) return std::nullopt;
    const std::string_view literal = names.empty() ? part : *fallback;
    const ColourVerdict verdict = ReadColourValue(literal, false);
    if (!verdict.colour) return std::nullopt;
    rule.colour = *verdict.colour;
    rule.source.mapped = verdict.mapped;
    place(literal, rule.source);
    return rule;
  }

  // The rules that pair a text colour with a background, in each theme they
  // are seen in.
  void PairRules() {
    std::sort(rules_.begin(), rules_.end(),
              [this](const Rule& a, const Rule& b) { return properties_[a.colour].offset < properties_[b.colour].offset; });
    const bool darkTheme = !claims_[kDark].empty();
    for (const Rule& rule : rules_) {
      const Property& text = properties_[rule.colour];
      const Property& background = properties_[rule.background];
      const Theme first = rule.dark ? kDark : kLight;
      std::optional<RuleColour> seen[2][2];  // [theme][text, background]
      for (const Theme theme : {kLight, kDark}) {
        if (theme < first || (theme == kDark && !darkTheme && !rule.dark)) continue;
        seen[theme][0] = RuleValue(text, theme);
        seen[theme][1] = RuleValue(background, theme);
        if (!seen[theme][0] || !seen[theme][1]) continue;
        // The dark theme of a rule outside it counts when it changes a colour
        // or where one is defined.
        if (theme == kDark && !rule.dark && seen[kLight][0] && seen[kLight][1]) {
          bool same = true;
          for (int k = 0; k < 2; ++k)
            same = same && seen[kLight][k]->colour == seen[kDark][k]->colour &&
                   seen[kLight][k]->source.offset == seen[kDark][k]->source.offset;
          if (same) continue;
        }
        RulePair pair;
        pair.line = text.line;
        pair.selector = contexts_[rule.context];
        pair.dark = theme == kDark;
        pair.text = std::move(*seen[theme][0]);
        pair.background = std::move(*seen[theme][1]);
        result_.rules.push_back(std::move(pair));
      }
    }
  }

  bool At(std::string_view what) const { return s_.substr(i_, what.size()) == what; }

  // Past a comment starting at i_, if there is one; "//" only where
  // parenthesesDepth is 0.
  bool SkipComment(int parenthesesDepth) {
    if (At("/*")) {
      const std::size_t end = s_.find("*/", i_ + 2);
      i_ = end == std::string_view::npos ? s_.size() : end + 2;
      return true;
    }
    if (parenthesesDepth == 0 && At("//")) {
      const std::size_t end = s_.find('\n', i_);
      i_ = end == std::string_view::npos ? s_.size() : end;
      return true;
    }
    return false;
  }

  void SkipBlanksAndComments() {
    while (i_ < s_.size()) {
      if (detail::IsBlank(s_[i_]))
        ++i_;
      else if (!SkipComment(0))
        return;
    }
  }

  // Past a quoted string starting at i_: it ends at its closing quote, or
  // before a line break as CSS ends an unclosed string.
  void SkipString() {
    const char quote = s_[i_++];
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\\' && i_ + 1 < s_.size()) {
        i_ += 2;
      } else if (c == quote) {
        ++i_;
        return;
      } else if (c == '\n') {
        return;
      } else {
        ++i_;
      }
    }
  }

  // To the end of a statement that is no variable: past its ";" or "{", or up
  // to a "}" that closes the block around it. Sass's "#{...}" and Less's
  // "@{...}" are part of it. True when it opens a block; then `prelude`
  // holds its text before the "{", blanks run together (comments as
  // blanks), cut at kLongestPrelude bytes.
  bool SkipStatement(std::string& prelude) {
    int depth = 0;  // parentheses and brackets
    std::size_t from = i_;
    bool blank = false;
    const auto keep = [&](std::size_t to) {
      for (; from < to && prelude.size() < kLongestPrelude; ++from) {
        const char c = s_[from];
        if (detail::IsBlank(c)) {
          blank = true;
          continue;
        }
        if (blank && !prelude.empty()) prelude += ' ';
        blank = false;
        prelude += c;
      }
      from = to;
    };
    while (i_ < s_.size()) {
      const char c = s_[i_];
      const std::size_t here = i_;
      if (SkipComment(depth)) {
        keep(here);
        blank = true;
        from = i_;
        continue;
      }
      if (c == '"' || c == '\'') {
        SkipString();
        continue;
      }
      if ((c == '#' || c == '@') && i_ + 1 < s_.size() && s_[i_ + 1] == '{') {
        SkipInterpolation();
        continue;
      }
      if (c == '(' || c == '[') ++depth;
      if ((c == ')' || c == ']') && depth > 0) --depth;
      if (depth == 0) {
        if (c == ';') {
          ++i_;
          return false;
        }
        if (c == '{') {
          keep(i_);
          ++i_;
          return true;
        }
        if (c == '}') return false;
      }
      ++i_;
    }
    return false;
  }

  // Past "#{...}" or "@{...}" starting at i_, braces inside counted.
  void SkipInterpolation() {
    int depth = 0;
    for (++i_; i_ < s_.size(); ++i_) {
      if (s_[i_] == '{') ++depth;
      if (s_[i_] == '}' && --depth == 0) {
        ++i_;
        return;
      }
    }
  }

  // A value's text after its colon into value_, up to a ";" (taken) or a
  // "}" that closes the block around it (left), from valueStart_ after blanks
  // and comments; comments inside are blanks of their length, so that each
  // of its bytes is at its place in the file. A value that opens with "{" (a
  // Less detached ruleset) ends with its closing brace.
  void ReadValue() {
    std::string& value = value_;
    value.clear();
    int depth = 0;  // parentheses, brackets and braces
    SkipBlanksAndComments();
    valueStart_ = i_;
    const bool block = i_ < s_.size() && s_[i_] == '{';
    while (i_ < s_.size()) {
      const char c = s_[i_];
      const std::size_t from = i_;
      if (SkipComment(depth)) {
        Blanks(value, i_ - from);
        continue;
      }
      if (c == '"' || c == '\'') {
        SkipString();
        Keep(value, s_.substr(from, i_ - from));
        continue;
      }
      if (c == '(' || c == '[' || c == '{') ++depth;
      if ((c == ')' || c == ']' || c == '}') && depth > 0) {
        --depth;
        Keep(value, s_.substr(i_, 1));
        ++i_;
        if (block && depth == 0) return;
        continue;
      }
      if (depth == 0) {
        if (c == ';') {
          ++i_;
          return;
        }
        if (c == '}') return;
      }
      Keep(value, s_.substr(i_, 1));
      ++i_;
    }
  }

  // A value is kept only up to just past the longest colour text, so that a
  // huge value costs no more than its reading (and is then too long to be a
  // colour).
  static void Keep(std::string& value, std::string_view more) {
    if (value.size() <= kLongestColourValue) value += more;
  }
  static void Blanks(std::string& value, std::size_t count) {
    if (value.size() <= kLongestColourValue) value.append(std::min(count, kLongestColourValue + 1), ' ');
  }

  std::string_view s_;
  detail::LineIndex lines_;
  std::size_t i_ = 0;
  std::string value_;            // the value being read
  std::size_t valueStart_ = 0;   // where it starts in the file
  std::size_t depth_ = 0;        // blocks the reader is in
  std::vector<Block> blocks_;    // the outer kDeepestBlock of them
  std::vector<std::string> contexts_;  // of the blocks open and those of colours
  std::size_t lastUsedContext_ = 0;
  ImportResult result_;
  std::vector<std::pair<std::size_t, SkippedValue>> skipped_;  // with their declaration's order
  std::vector<Definition> definitions_;
  std::vector<Alias> aliases_;
  std::vector<std::string_view> references_;  // in the file
  std::vector<std::size_t> closing_, open_;   // FindClosings' of the value
  // Each theme's first definition of a name, and the names declared with no
  // colour; the names are in the file.
  std::unordered_map<std::string_view, std::size_t, KeyHash, KeyEqual> claims_[2];
  std::unordered_set<std::string_view, KeyHash, KeyEqual> others_;
  std::vector<Outcome> outcomes_;    // two for each definition: light and dark
  std::vector<std::uint8_t> state_;  // the same
  std::vector<std::size_t> path_;
  std::vector<std::string> reasons_;
  // Rules that set both colours.
  struct Rule {
    std::size_t colour = 0, background = 0;  // into properties_
    std::size_t context = 0;
    bool dark = false;
  };
  std::vector<Property> properties_;
  std::vector<Rule> rules_;
  std::size_t circular_ = kNone;     // the reason for every circle
};

}  // namespace

ImportResult ReadStylesheet(std::string_view text) { return Reader(text).Run(); }

}  // namespace tintora::formats
