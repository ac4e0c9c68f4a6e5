// SPDX-License-Identifier: MIT
#include "formats/import.h"

#include <algorithm>
#include <vector>

#include "formats/identifiers.h"
#include "formats/importcommon.h"
#include "formats/texttools.h"
#include "palette/gpl.h"

namespace tintora::formats {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
  std::vector<std::string_view> lines{{}};
  while (!text.empty()) {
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
    const std::string_view line = at < lines.size() ? detail::Trim(lines[at]) : std::string_view();
    result.skipped.push_back({problem.line, "", ShortValue(line), problem.message});
  }
  std::vector<std::string> names;
  for (const saved::Swatch& swatch : read.palette.swatches) {
    names.push_back(swatch.name.empty() ? "Untitled" : swatch.name);
    result.palette.colours.push_back({{}, swatch.colour});
  }
  names = KeepApart(std::move(names));
  for (std::size_t k = 0; k < names.size(); ++k) result.palette.colours[k].name = std::move(names[k]);
  return result;
}

ImportResult ImportPalette(std::string_view text) {
  if (text.size() > kMaxImportBytes) return Failure("The file is larger than 10 MiB: Tintora reads no palette that big.");
  if (text.find('\0') != std::string_view::npos) return Failure("The file is binary, not text.");
  if (!detail::ValidUtf8(text)) return Failure("The file is not text in UTF-8.");
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

  if (GplHeaderAccepted(saved::ReadGpl(text.substr(0, text.find('\n'))))) return ReadGimpPalette(text);
  const std::string_view trimmed = detail::Trim(text);
  if (!trimmed.empty() && trimmed.front() == '{') return ReadDesignTokens(text);
  ImportResult result = ReadStylesheet(text);
  if (result.palette.colours.empty() && result.skipped.empty())
    return Failure(
        "No palette found: the file is neither a GIMP palette, nor design tokens, nor a stylesheet with colour "
        "variables.");
  return result;
}

std::string ImportSummary(const ImportResult& result) {
  if (!result.error.empty()) return result.error;
  const std::size_t found = result.palette.colours.size();
  std::string out;
  if (found == 0)
    out = "No colours found in ";
  else
    out = std::to_string(found) + (found == 1 ? " colour" : " colours") + " found in ";
  out += KindText(result.kind);
  if (result.mapped > 0)
    out += ", " + std::to_string(result.mapped) + " mapped into sRGB";
  out += ".\n";
  const std::size_t skipped = result.skipped.size();
  if (skipped == 0) return out;
  out += std::to_string(skipped) + (skipped == 1 ? " value" : " values") + " skipped:\n";
  constexpr std::size_t kShown = 5;
  for (std::size_t k = 0; k < skipped && k < kShown; ++k) {
    const SkippedValue& s = result.skipped[k];
    out += "  ";
    if (s.line > 0) out += "line " + std::to_string(s.line) + ": ";
    if (!s.name.empty()) out += s.name + ": ";
    out += s.value + " (" + s.reason + ")\n";
  }
  if (skipped > kShown) out += "  and " + std::to_string(skipped - kShown) + " more.\n";
  return out;
}

}  // namespace tintora::formats
