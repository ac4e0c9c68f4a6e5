// SPDX-License-Identifier: MIT
#include "project/paletteedits.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "colour/css.h"
#include "formats/identifiers.h"
#include "formats/import.h"
#include "project/filetext.h"
#include "project/pairs.h"
#include "project/valueform.h"

namespace tintora::project {

namespace {

using formats::ImportKind;
using formats::ImportResult;
using formats::NamedColour;

constexpr std::size_t npos = std::string_view::npos;

FileChange Failed(std::string why) { return {std::move(why), {}, {}}; }

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The file read whole, as something a colour can be written into.
std::optional<ImportResult> Writable(std::string_view text, std::string& why) {
  ImportResult file = formats::ReadProjectFile(text);
  if (!file.error.empty()) {
    why = file.error;
    return std::nullopt;
  }
  if (file.kind != ImportKind::Stylesheet && file.kind != ImportKind::DesignTokens) {
    why = "Tintora writes colours into stylesheets and design tokens only";
    return std::nullopt;
  }
  return file;
}

std::size_t LineStart(std::string_view text, std::size_t at) {
  const std::size_t nl = at == 0 ? npos : text.rfind('\n', at - 1);
  return nl == npos ? 0 : nl + 1;
}

// The line ending the file uses most: "\r\n" where any line has it.
std::string_view LineEnding(std::string_view text) { return text.find("\r\n") != npos ? "\r\n" : "\n"; }

// The colours of one theme.
const std::vector<NamedColour>& Colours(const ImportResult& file, bool dark) {
  return (dark ? file.dark : file.palette).colours;
}

// The colour of that name in the theme's own list (Find falls back from the
// dark theme to the light one).
const NamedColour* Own(const ImportResult& file, std::string_view name, bool dark) {
  const NamedColour* c = Find(file, name, dark);
  const std::vector<NamedColour>& list = Colours(file, dark);
  const std::less<const NamedColour*> before;
  return c && !before(c, list.data()) && before(c, list.data() + list.size()) ? c : nullptr;
}

// Whether the colours of `after` in the theme are those of `before` with one
// more, `name` of `colour`, and those of the other theme the same.
bool ReadsWithOneMore(const ImportResult& before, const ImportResult& after, std::string_view name,
                      const Rgb& colour, bool dark) {
  if (!after.error.empty() || after.kind != before.kind || !(Colours(after, !dark) == Colours(before, !dark)))
    return false;
  std::vector<NamedColour> rest = Colours(after, dark);
  const auto added = std::find_if(rest.begin(), rest.end(), [name](const NamedColour& c) { return c.name == name; });
  if (added == rest.end() || added->colour != colour) return false;
  rest.erase(added);
  return rest == Colours(before, dark);
}

// Whether the colour's value is an argument of a function ("light-dark(#fff,
// #000)") rather than the declaration's value itself.
bool InsideFunction(std::string_view text, const NamedColour& colour) {
  std::size_t at = colour.source.offset;
  while (at > 0 && (Blank(text[at - 1]) || text[at - 1] == '\n' || text[at - 1] == '\r')) --at;
  return at > 0 && (text[at - 1] == '(' || text[at - 1] == ',');
}

// Whether `declared` (with its sigil) appears in the text as a whole name.
bool Uses(std::string_view text, std::string_view declared, std::size_t skipFrom = npos, std::size_t skipTo = npos) {
  for (std::size_t at = text.find(declared); at != npos; at = text.find(declared, at + 1)) {
    if (at >= skipFrom && at < skipTo) continue;
    const std::size_t end = at + declared.size();
    const bool whole = (end >= text.size() || !NameCharacter(text[end])) &&
                       (at == 0 || !NameCharacter(text[at - 1]) || declared.front() == '$' || declared.front() == '@');
    if (whole) return true;
  }
  return false;
}

// Where a declaration ends: its ";" (outside parentheses, strings and
// comments) on the same line as its value; npos when the line or the block
// ends first.
std::size_t StatementEnd(std::string_view text, std::size_t from) {
  int depth = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t close = text.find("*/", i + 2);
      if (close == npos) return npos;
      i = close + 1;
    } else if (c == '"' || c == '\'') {
      const std::size_t close = text.find(c, i + 1);
      if (close == npos) return npos;
      i = close;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth <= 0 && c == ';') {
      return i;
    } else if (depth <= 0 && (c == '\n' || c == '}' || c == '{')) {
      return npos;
    }
  }
  return npos;
}

// Whether only blanks and a comment follow on the line from `from`.
bool RestIsBlank(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && (Blank(text[i]) || text[i] == '\r')) ++i;
  if (i + 1 < text.size() && text[i] == '/' && (text[i + 1] == '/' || text[i + 1] == '*')) {
    const bool block = text[i + 1] == '*';
    const std::size_t nl = text.find('\n', i);
    if (!block) return true;
    const std::size_t close = text.find("*/", i + 2);
    if (close == npos || (nl != npos && close > nl)) return false;
    i = close + 2;
    while (i < text.size() && (Blank(text[i]) || text[i] == '\r')) ++i;
  }
  return i >= text.size() || text[i] == '\n';
}

// A stylesheet's declaration as the file writes it.
struct Declaration {
  std::size_t lineStart = 0;  // its line
  std::size_t nameAt = 0;     // its name, with the sigil
  std::size_t valueAt = 0;    // after ":" and its blanks
  std::size_t semicolon = 0;  // its ";"
};
std::optional<Declaration> DeclarationOf(std::string_view text, const NamedColour& colour) {
  const std::string& declared = colour.source.declared;
  Declaration d;
  d.lineStart = LineStart(text, colour.source.offset);
  d.nameAt = text.rfind(declared, colour.source.offset);
  if (declared.empty() || d.nameAt == npos || d.nameAt < d.lineStart) return std::nullopt;
  std::size_t i = d.nameAt + declared.size();
  while (i < text.size() && Blank(text[i])) ++i;
  if (i >= text.size() || text[i] != ':') return std::nullopt;
  ++i;
  while (i < text.size() && Blank(text[i])) ++i;
  d.valueAt = i;
  if (d.valueAt > colour.source.offset) return std::nullopt;
  d.semicolon = StatementEnd(text, colour.source.offset + colour.source.length);
  if (d.semicolon == npos) return std::nullopt;
  return d;
}

// Where a design token sits in the JSON: its member's key (with its quotes)
// and its object.
struct Member {
  std::size_t keyAt = 0, keyEnd = 0;  // the key's string, quotes and all
  std::size_t open = 0, close = 0;    // its object's braces
};
// The token whose "$value" starts at `valueAt` (inside a string's quotes, or
// at an object's brace).
std::optional<Member> TokenAt(std::string_view text, std::size_t valueAt) {
  struct Frame {
    std::size_t open, keyAt, keyEnd;
  };
  std::vector<Frame> stack;
  std::size_t keyAt = npos, keyEnd = npos;
  std::optional<std::size_t> depthOfToken;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      std::size_t j = i + 1;
      while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2u : 1u;
      if (j >= text.size()) return std::nullopt;
      if (!depthOfToken && valueAt > i && valueAt <= j) {
        if (stack.empty()) return std::nullopt;
        depthOfToken = stack.size();
      }
      std::size_t k = j + 1;
      while (k < text.size() && (Blank(text[k]) || text[k] == '\n' || text[k] == '\r')) ++k;
      if (k < text.size() && text[k] == ':') {
        keyAt = i;
        keyEnd = j + 1;
      }
      i = j;
    } else if (c == '{') {
      if (!depthOfToken && i == valueAt) {
        if (stack.empty()) return std::nullopt;
        depthOfToken = stack.size();
      }
      stack.push_back({i, keyAt, keyEnd});
      keyAt = keyEnd = npos;
    } else if (c == '}') {
      if (stack.empty()) return std::nullopt;
      if (depthOfToken && stack.size() == *depthOfToken) {
        const Frame& f = stack.back();
        if (f.keyAt == npos) return std::nullopt;
        return Member{f.keyAt, f.keyEnd, f.open, i};
      }
      stack.pop_back();
    } else if (c == ',') {
      keyAt = keyEnd = npos;
    }
  }
  return std::nullopt;
}

// The first of the blanks that run up to `at`.
std::size_t BlanksBefore(std::string_view text, std::size_t at) {
  while (at > 0 && (Blank(text[at - 1]) || text[at - 1] == '\n' || text[at - 1] == '\r')) --at;
  return at;
}

// A token value for `colour` in the form of `old` (a "$value" as the file
// has it).
std::string TokenValue(std::string_view old, const Rgb& colour, bool upper) {
  if (const auto same = TokenValueInSameForm(old, colour, upper)) return *same;
  if (!old.empty() && old.front() == '{') return "\"" + InSameForm({}, colour, upper) + "\"";
  return InSameForm({}, colour, upper);
}

// The theme's last colour declared with a value of its own (a dark one not
// inside light-dark(), whose declaration belongs to both themes).
const NamedColour* LastDeclared(std::string_view text, const ImportResult& file, bool dark) {
  const NamedColour* last = nullptr;
  for (const NamedColour& c : Colours(file, dark))
    if (!c.source.declared.empty() && c.source.length > 0 && (!dark || !InsideFunction(text, c)) &&
        (!last || c.source.offset > last->source.offset))
      last = &c;
  return last;
}

std::string Candidate(const std::string& base, int n) { return n == 1 ? base : base + "-" + std::to_string(n); }

FileChange AddToStylesheet(std::string_view text, const ImportResult& file, const NamedColour& last,
                           std::string_view name, const Rgb& colour, bool dark) {
  const std::optional<Declaration> d = DeclarationOf(text, last);
  if (!d) return Failed("the last colour of the file, " + last.source.declared + ", is not declared on one line with a \";\"");
  const std::string_view sigil = Sigil(last.source.declared);
  const std::string_view separator = text.substr(d->nameAt + last.source.declared.size(), d->valueAt - d->nameAt - last.source.declared.size());
  std::size_t indentEnd = d->lineStart;
  while (indentEnd < text.size() && Blank(text[indentEnd])) ++indentEnd;
  const std::string_view indent = text.substr(d->lineStart, indentEnd - d->lineStart);
  // Flags after the value ("!default", "!important") go with it.
  std::string_view flags = text.substr(last.source.offset + last.source.length,
                                       d->semicolon - last.source.offset - last.source.length);
  if (flags.find_first_not_of(" \t") != npos && flags.find_first_not_of(" \t") != flags.find('!')) flags = {};
  if (flags.find_first_not_of(" \t!abcdefghijklmnopqrstuvwxyz") != npos) flags = {};
  const std::string_view old = text.substr(last.source.offset, last.source.length);
  const std::string value = InSameForm(last.source.aliasOf.empty() ? old : std::string_view(), colour, UpperHexIn(text));

  std::string base = formats::CssIdentifier(name);
  const std::string_view lastName = std::string_view(last.source.declared).substr(sigil.size());
  if (lastName.substr(0, 6) == "color-" && base.substr(0, 6) != "color-") base = "color-" + base;
  for (int n = 1; n < 100; ++n) {
    const std::string candidate = Candidate(base, n);
    const std::string declared = std::string(sigil) + candidate;
    if (Uses(text, declared) || Find(file, candidate, false) || Find(file, candidate, true)) continue;
    const std::string declaration = declared + std::string(separator) + value + std::string(flags) + ";";
    std::string next(text);
    const std::size_t nl = text.find('\n', d->semicolon);
    if (!RestIsBlank(text, d->semicolon + 1)) {
      next.insert(d->semicolon + 1, " " + declaration);  // the block on one line
    } else if (nl == npos) {
      next += std::string(LineEnding(text)) + std::string(indent) + declaration;
    } else {
      const std::string_view ending = nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
      next.insert(nl + 1, std::string(indent) + declaration + std::string(ending));
    }
    const ImportResult after = formats::ReadProjectFile(next);
    if (!ReadsWithOneMore(file, after, candidate, colour, dark))
      return Failed("nothing written: the file would not read as before with " + declared + " added");
    return {{}, std::move(next), candidate};
  }
  return Failed("no free name like " + base + " is left in the file");
}

FileChange AddToTokens(std::string_view text, const ImportResult& file, const NamedColour& last,
                       std::string_view name, const Rgb& colour) {
  const std::optional<Member> m = TokenAt(text, last.source.offset);
  if (!m || last.source.offset + last.source.length > m->close) return Failed("where the last token ends is not known");
  const std::string_view key = text.substr(m->keyAt + 1, m->keyEnd - m->keyAt - 2);
  // The new token's name is the last one's with its own key in place of the last key.
  if (last.name.size() < key.size() || last.name.compare(last.name.size() - key.size(), npos, key) != 0)
    return Failed("the last token's name is not its path");
  const std::string prefix = last.name.substr(0, last.name.size() - key.size());
  const std::string_view blanks = text.substr(BlanksBefore(text, m->keyAt), m->keyAt - BlanksBefore(text, m->keyAt));
  const std::string_view old = text.substr(last.source.offset, last.source.length);
  const std::string value = last.source.aliasOf.empty()
                                ? TokenValue(old, colour, UpperHexIn(text))
                                : InSameForm({}, colour, UpperHexIn(text));  // inside the alias's quotes
  const std::string base = formats::CssIdentifier(name);
  for (int n = 1; n < 100; ++n) {
    const std::string candidate = Candidate(base, n);
    if (Find(file, prefix + candidate, false)) continue;
    // The member again, with the new key and value.
    std::string member(text.substr(m->keyAt, m->close + 1 - m->keyAt));
    const std::size_t valueIn = last.source.offset - m->keyAt;
    member.replace(valueIn, last.source.length, value);
    member.replace(0, m->keyEnd - m->keyAt, "\"" + candidate + "\"");
    std::string next(text);
    next.insert(m->close + 1, "," + std::string(blanks) + member);
    const ImportResult after = formats::ReadProjectFile(next);
    if (ReadsWithOneMore(file, after, prefix + candidate, colour, false)) return {{}, std::move(next), prefix + candidate};
  }
  return Failed("no free name like " + base + " is left beside the last token");
}

}  // namespace

FileChange SetColour(std::string_view text, std::string_view name, const Rgb& colour, bool dark) {
  std::string why;
  const std::optional<ImportResult> file = Writable(text, why);
  if (!file) return Failed(why);
  const NamedColour* entry = Own(*file, name, dark);
  if (!entry) return Failed((dark ? "the file's dark theme has no colour " : "the file has no colour ") + std::string(name));
  if (entry->colour == colour) return {{}, std::string(text), entry->name};
  const formats::ColourSource& source = entry->source;
  if (source.length == 0) return Failed("where " + std::string(name) + " is defined is not known");
  const bool upper = UpperHexIn(text);
  const std::string_view old = text.substr(source.offset, source.length);
  std::string replacement;
  if (!source.aliasOf.empty())
    replacement = InSameForm({}, colour, upper);  // inside a token alias's quotes too
  else if (file->kind == ImportKind::DesignTokens)
    replacement = TokenValue(old, colour, upper);
  else
    replacement = InSameForm(old, colour, upper);
  std::string next(text);
  next.replace(source.offset, source.length, replacement);
  const ImportResult after = formats::ReadProjectFile(next);
  const auto index = static_cast<std::size_t>(entry - Colours(*file, dark).data());
  if (!ReadsBack(*file, after, dark, index, colour, why)) return Failed("nothing written: " + why);
  return {{}, std::move(next), entry->name};
}

FileChange AddColour(std::string_view text, std::string_view name, const Rgb& colour, bool dark) {
  std::string why;
  const std::optional<ImportResult> file = Writable(text, why);
  if (!file) return Failed(why);
  const NamedColour* last = LastDeclared(text, *file, dark);
  if (!last)
    return Failed(dark ? "the file declares no colour of its dark theme for a new one to follow"
                       : "the file declares no colour for a new one to follow");
  if (file->kind == ImportKind::DesignTokens) {
    if (dark) return Failed("design tokens have no dark theme to add to");
    return AddToTokens(text, *file, *last, name, colour);
  }
  return AddToStylesheet(text, *file, *last, name, colour, dark);
}

FileChange RemoveColour(std::string_view text, std::string_view name, bool dark) {
  std::string why;
  const std::optional<ImportResult> file = Writable(text, why);
  if (!file) return Failed(why);
  const NamedColour* entry = Own(*file, name, dark);
  if (!entry) return Failed((dark ? "the file's dark theme has no colour " : "the file has no colour ") + std::string(name));
  const std::string& declared = entry->source.declared;
  if (declared.empty() || entry->source.length == 0) return Failed("where " + std::string(name) + " is defined is not known");
  if (InsideFunction(text, *entry))
    return Failed(declared + " gives both themes' colours in one value: take it out in the file");
  std::size_t from = 0, to = 0;
  if (file->kind == ImportKind::DesignTokens) {
    const std::optional<Member> m = TokenAt(text, entry->source.offset);
    if (!m) return Failed("where the token " + declared + " ends is not known");
    if (text.find("{" + declared + "}") != npos) return Failed(declared + " is followed by another token: change that one first");
    // The member with the comma and blanks that part it from the one before
    // it, or for a first member from the one after it.
    const std::size_t blanks = BlanksBefore(text, m->keyAt);
    if (blanks > 0 && text[blanks - 1] == ',') {
      from = blanks - 1;
      to = m->close + 1;
    } else {
      std::size_t after = m->close + 1;
      while (after < text.size() && (Blank(text[after]) || text[after] == '\n' || text[after] == '\r')) ++after;
      from = m->keyAt;
      to = m->close + 1;
      if (after < text.size() && text[after] == ',') {
        ++after;
        while (after < text.size() && (Blank(text[after]) || text[after] == '\n' || text[after] == '\r')) ++after;
        to = after;
      }
    }
  } else {
    const std::optional<Declaration> d = DeclarationOf(text, *entry);
    if (!d) return Failed(declared + " is not declared on one line with a \";\": take it out in the file");
    std::size_t before = d->nameAt;
    while (before > d->lineStart && Blank(text[before - 1])) --before;
    const std::size_t nl = text.find('\n', d->semicolon);
    if (before == d->lineStart && RestIsBlank(text, d->semicolon + 1)) {
      // Alone on its line: the line goes.
      from = d->lineStart;
      to = nl == npos ? text.size() : nl + 1;
      // The last line, with no line end of its own, takes the one before it.
      if (nl == npos && from > 0) from -= from > 1 && text[from - 2] == '\r' ? 2u : 1u;
    } else if (before > d->lineStart && text[before - 1] == ';') {
      // After another declaration: it goes with the blanks before it.
      from = before;
      to = d->semicolon + 1;
    } else {
      // First of its line, more following: it goes with the blanks after it.
      std::size_t after = d->semicolon + 1;
      while (after < text.size() && Blank(text[after])) ++after;
      if (after >= text.size() || text[after] == '\n' || text[after] == '\r')
        return Failed(declared + " shares its line with more: take it out in the file");
      from = d->nameAt;
      to = after;
    }
    // A dark theme's value may go where the light theme's declaration is
    // still there for its uses; whatever changes with it the read-back finds.
    const bool lightStays = dark && Find(*file, name, false) != nullptr;
    if (!lightStays && Uses(text, declared, from, to))
      return Failed(declared + " is used elsewhere in the file: take those uses out first");
  }
  std::string next(text);
  next.erase(from, to - from);
  const ImportResult after = formats::ReadProjectFile(next);
  if (!ReadsWithOneMore(after, *file, entry->name, entry->colour, dark))
    return Failed("nothing written: the file would not read as before without " + declared);
  return {{}, std::move(next), entry->name};
}

}  // namespace tintora::project
