// SPDX-License-Identifier: MIT
#include "formats/import.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "formats/importcommon.h"
#include "formats/texttools.h"
#include "palette/gpl.h"

namespace tintora::formats {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The kind stays Unknown and the lists empty. Callers tell failure by the error text alone, so the
// message must not be empty.
ImportResult Failure(std::string message) {
  ImportResult result;
  result.error = std::move(message);
  return result;
}

std::string_view KindText(ImportKind kind) {
  switch (kind) {
    case ImportKind::Stylesheet: return "a stylesheet";
    case ImportKind::DesignTokens: return "design tokens";
    case ImportKind::GimpPalette: return "a GIMP palette";
    case ImportKind::Unknown: break;
  }
  return "the file";
}

// Whether the GIMP palette reader takes the text's first line as its header:
// it stops at once, with a problem on line 1, when it does not.
bool GplHeaderAccepted(const saved::GplRead& read) { return read.problems.empty() || read.problems.front().line != 1; }

// The text's lines, 1-based, for quoting a line the reader refused.
std::vector<std::string_view> Lines(std::string_view text) {
  // The list starts with one empty entry at index 0, so a 1-based line number indexes it directly:
  // "a\nb" gives "", "a", "b". The entries are views into the text.
  std::vector<std::string_view> lines{{}};
  while (!text.empty()) {
    // Without a further line break, find gives npos, which min turns into the rest of the text.
    // The same guard below keeps the removal within the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

}  // namespace

ImportResult ReadGimpPalette(std::string_view text) {
  ImportResult result;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // Parsing is left to saved::ReadGpl. What follows turns its swatches and problems into the
  // import's own lists.
  const saved::GplRead read = saved::ReadGpl(text);
  if (!GplHeaderAccepted(read)) {
    result.error = "The file is not a GIMP palette.";
    return result;
  }
  result.kind = ImportKind::GimpPalette;
  result.palette.name = read.palette.name;
  const std::vector<std::string_view> lines = Lines(text);
  for (const saved::GplProblem& problem : read.problems) {
    const std::size_t at = static_cast<std::size_t>(problem.line);
    // A line number beyond the list, or a negative one turned huge by the cast, quotes an empty
    // line instead of reading out of bounds.
    const std::string_view line = at < lines.size() ? detail::Trim(lines[at]) : std::string_view();
    result.skipped.push_back({problem.line, "", ShortValue(line), problem.message});
  }
  std::vector<std::string> names;
  for (const saved::Swatch& swatch : read.palette.swatches) {
    names.push_back(swatch.name.empty() ? "Untitled" : swatch.name);
    result.palette.colours.push_back({{}, swatch.colour, {}});
  }
  result.renamed = NameApart(result.palette.colours, std::move(names));
  return result;
}

ImportResult ReadProjectFile(std::string_view text) {
  // The size is checked first, which bounds the work of the scans after it. NUL needs its own test
  // because it is valid UTF-8.
  if (text.size() > kMaxImportBytes) return Failure("The file is larger than 10 MiB: Tintora reads no palette that big.");
  if (text.find('\0') != std::string_view::npos) return Failure("The file is binary, not text.");
  if (!detail::ValidUtf8(text)) return Failure("The file is not text in UTF-8.");
  const bool byteOrderMark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (byteOrderMark) text.remove_prefix(kByteOrderMark.size());

  const std::string_view trimmed = detail::Trim(text);
  // Only the first line is tried as a GIMP header, so a large stylesheet is not parsed as a
  // palette first. Anything that is neither GIMP nor starts with "{" is read as a stylesheet, so
  // no text is refused for its kind. The readers get the text untrimmed, as trimming would move
  // line numbers and offsets.
  ImportResult result = GplHeaderAccepted(saved::ReadGpl(text.substr(0, text.find('\n')))) ? ReadGimpPalette(text)
                        : !trimmed.empty() && trimmed.front() == '{'                       ? ReadDesignTokens(text)
                                                                                            : ReadStylesheet(text);
  // The colours' places are in the file as it is, byte order mark and all.
  if (byteOrderMark) {
    // A length of 0 marks a source without a place in the text, which stays untouched. Otherwise
    // an offset of 10 becomes 13, for the mark's three bytes.
    const auto shift = [](ColourSource& source) {
      if (source.length > 0) source.offset += kByteOrderMark.size();
    };
    for (PaletteData* list : {&result.palette, &result.dark})
      for (NamedColour& colour : list->colours) shift(colour.source);
    // Rules hold their own copies of the sources, so shifting the colour lists does not reach
    // them.
    for (RulePair& rule : result.rules) {
      shift(rule.text.source);
      shift(rule.background.source);
    }
  }
  return result;
}

ImportResult ImportPalette(std::string_view text) {
  ImportResult result = ReadProjectFile(text);
  // Since the stylesheet is the fallback kind, one that yields no colours and no skipped values is
  // taken as not being a palette at all. A stylesheet with only rules fails here, though
  // ReadProjectFile accepts it. Empty GIMP palettes and token files pass without an error.
  if (result.error.empty() && result.kind == ImportKind::Stylesheet && result.palette.colours.empty() &&
      result.dark.colours.empty() && result.skipped.empty())
    return Failure(
        "No palette found: the file is neither a GIMP palette, nor design tokens, nor a stylesheet with colour "
        "variables.");
  return result;
}

std::string ImportSummary(const ImportResult& result) {
  if (!result.error.empty()) return result.error;
  const auto count = [](std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
  };
  const auto aliases = [](const PaletteData& palette) {
    return static_cast<std::size_t>(std::count_if(palette.colours.begin(), palette.colours.end(),
                                                  [](const NamedColour& c) { return !c.source.aliasOf.empty(); }));
  };
  const std::size_t found = result.palette.colours.size(), dark = result.dark.colours.size();
  // The result's mapped count covers both lists, so the dark share is counted here and the
  // remainder is the light one: 3 mapped with 1 dark leaves 2.
  const std::size_t darkMapped = static_cast<std::size_t>(std::count_if(
      result.dark.colours.begin(), result.dark.colours.end(), [](const NamedColour& c) { return c.source.mapped; }));
  const std::size_t mapped = result.mapped > 0 ? static_cast<std::size_t>(result.mapped) : 0;
  // Compared before subtracting, as the unsigned difference would wrap if the dark count were the
  // larger.
  const std::size_t lightMapped = mapped > darkMapped ? mapped - darkMapped : 0;

  std::string out;
  if (found == 0)
    out = "No colours found in ";
  else
    out = count(found, "colour", "colours") + " found in ";
  out += KindText(result.kind);
  if (const std::size_t a = aliases(result.palette); a > 0)
    out += ", " + std::to_string(a) + (a == 1 ? " of them an alias" : " of them aliases");
  if (lightMapped > 0) out += ", " + std::to_string(lightMapped) + " mapped into sRGB";
  if (dark > 0) {
    // Collected apart so that the brackets appear only when there is something to say, as in " (1
    // alias, 2 mapped into sRGB)".
    std::string details;
    if (const std::size_t a = aliases(result.dark); a > 0) details = count(a, "alias", "aliases");
    if (darkMapped > 0) details += (details.empty() ? "" : ", ") + std::to_string(darkMapped) + " mapped into sRGB";
    if (!details.empty()) details = " (" + details + ")";
    if (found == 0)
      out += " but " + std::to_string(dark) + " in a dark theme" + details;
    else
      out += ", and " + std::to_string(dark) + " more in a dark theme" + details + ", for a second palette";
  }
  out += ".\n";

  if (result.renamed > 0)
    out += count(static_cast<std::size_t>(result.renamed), "name", "names") +
           (result.renamed == 1 ? " clashed with an earlier one and was" : " clashed with earlier ones and were") +
           " given a suffix (\"-2\", ...).\n";

  constexpr std::size_t kShown = 5;
  if (!result.redefined.empty()) {
    // Each name once, however often it is declared again.
    std::unordered_set<std::string> names;
    std::string listed;
    for (const SkippedValue& r : result.redefined) {
      // The insertion runs first, so the set goes on counting distinct names after the third while
      // the listing stops there. Four names give three listed "and 1 more".
      if (!names.insert(r.name).second || names.size() > 3) continue;
      // The set already holds this name, so a size above 1 means another was listed before it and
      // a comma is due.
      listed += (names.size() > 1 ? ", " : "") + r.name + (r.line > 0 ? " (line " + std::to_string(r.line) + ")" : "");
    }
    out += count(names.size(), "name", "names") + " declared again (the first declaration counts): " + listed;
    if (names.size() > 3) out += " and " + std::to_string(names.size() - 3) + " more";
    out += ".\n";
  }

  const std::size_t skipped = result.skipped.size();
  // Nothing is appended for an empty list; the text already ends with a line break here.
  if (skipped == 0) return out;
  out += std::to_string(skipped) + (skipped == 1 ? " value" : " values") + " skipped:\n";
  for (std::size_t k = 0; k < skipped && k < kShown; ++k) {
    const SkippedValue& s = result.skipped[k];
    out += "  ";
    // The line and the name are each left out when unknown: a refused GIMP line has no name, so it
    // shows its number, its text and the reason.
    if (s.line > 0) out += "line " + std::to_string(s.line) + ": ";
    if (!s.name.empty()) out += s.name + ": ";
    out += s.value + " (" + s.reason + ")\n";
  }
  if (skipped > kShown) out += "  and " + std::to_string(skipped - kShown) + " more.\n";
  return out;
}

}  // namespace tintora::formats
