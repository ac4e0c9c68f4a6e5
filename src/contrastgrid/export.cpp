// SPDX-License-Identifier: MIT
// The contrast grid as a standalone HTML page and as a Markdown table.
#include <string>
#include <string_view>

#include "contrastgrid/contrastgrid.h"
#include "text/text.h"

namespace tintora::contrastgrid {

namespace {

// Both exports below take the rows and columns the grid has already settled and ask cell() for
// each pair as they reach it. Names and sentences pass through an escaper first, while the colour
// codes go in as they are, with the "#" added here. When emptyText_ is set, either export ends
// after that sentence and writes no table.
std::string Hash(const Rgb& colour) { return "#" + colour.code(); }

// Works in a single pass, so the "&" of an entity it has just written is not escaped again: "a<b"
// becomes "a&lt;b". Multi-byte UTF-8 characters pass through whole, as none of their bytes equals
// an ASCII character.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Every character Markdown could read as markup, escaped with a backslash
// (CommonMark lets any ASCII punctuation be escaped so).
std::string EscapeMarkdown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The backslash is in the set too, so one in a name stays a plain character. An unescaped "|"
    // would end a table cell early: "a|b" becomes "a\|b".
    if (std::string_view("\\`*_[]<>|&~$!#").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// "✓ pass" or "✗ fail": a mark and a word, so that the verdict reads without
// colour.
std::string Verdict(bool passes) { return passes ? "\u2713 pass" : "\u2717 fail"; }

// What the grid is about: "Each row is a colour as text, each column a colour
// as background. A pair passes AA for normal text at 4.5 to 1 or more."
std::string About(const ContrastGrid& grid) {
  const Level level = grid.options().level;
  const bool graphics = level == Level::Graphics;
  // The std::string at the front makes each "+" a string concatenation; two character pointers
  // cannot be added.
  return std::string("Each row is a colour ") + (graphics ? "in the foreground" : "as text") +
         ", each column a colour as background. A pair passes " + (graphics ? "for " : "") + LevelName(level) +
         " at " + text::NumberText(Threshold(level)) +
         " to 1 or more; ratios are cut, never rounded up, to two decimals.";
}

}  // namespace

std::string ContrastGrid::html() const {
  const bool simulated = options_.view.kind != Vision::Normal;
  std::string h;
  h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  h += "<title>Contrast grid: " + EscapeHtml(LevelName(options_.level)) + "</title>\n";
  h += "<style>\n"
       "body { font-family: sans-serif; color: #000000; background: #FFFFFF; margin: 1.5em; }\n"
       "table { border-collapse: collapse; }\n"
       "th, td { border: 1px solid #767676; padding: 0.3em; text-align: center; vertical-align: middle; }\n"
       "th { font-weight: normal; }\n"
       ".swatch { display: inline-block; width: 1em; height: 1em; border: 1px solid #000000; "
       "vertical-align: middle; }\n"
       ".sample { padding: 0.4em 0.8em; font-size: 1.25em; font-weight: bold; }\n"
       ".verdict { padding-top: 0.2em; font-size: 0.9em; white-space: nowrap; }\n"
       ".fail { font-style: italic; }\n"
       "td.same { color: #595959; }\n"
       "</style>\n</head>\n<body>\n";
  h += "<h1>Contrast grid: " + EscapeHtml(LevelName(options_.level)) + "</h1>\n";
  h += "<p>" + EscapeHtml(About(*this)) + "</p>\n";
  if (simulated)
    h += "<p>" + EscapeHtml(viewLine()) +
         ". Each cell is painted in the simulated colours; the headings give the real codes first.</p>\n";
  // The page is closed here because this return skips the closing tags at the end of the function.
  if (!emptyText_.empty()) {
    h += "<p>" + EscapeHtml(emptyText_) + "</p>\n</body>\n</html>\n";
    return h;
  }

  // i is an index into the entries, which is what rows_ and columns_ hold, so it fits seen_ and
  // entries_ directly. With entries 0 and 2 left after hiding, the loops pass 0 and 2, not 0 and
  // 1.
  const auto heading = [&](int i) {
    std::string s = "<span class=\"swatch\" style=\"background: " + Hash(seen_[static_cast<std::size_t>(i)]) + "\"></span> " +
                    EscapeHtml(nameOf(i)) + "<br><code>" + Hash(entries_[static_cast<std::size_t>(i)].colour) + "</code>";
    if (simulated) s += "<br>seen as <code>" + Hash(seen_[static_cast<std::size_t>(i)]) + "</code>";
    return s;
  };
  h += "<table>\n<thead>\n<tr><th scope=\"col\">Text \u2193 on background \u2192</th>";
  for (int b : columns_) h += "<th scope=\"col\">" + heading(b) + "</th>";
  h += "</tr>\n</thead>\n<tbody>\n";
  for (int t : rows_) {
    h += "<tr><th scope=\"row\">" + heading(t) + "</th>";
    for (int b : columns_) {
      const Cell& c = cell(t, b);
      // The diagonal is tested before shows(), which is false for it as well; in the other order
      // it would come out blank instead of as a dash.
      if (c.same)
        h += "<td class=\"same\">\u2014</td>";
      else if (!shows(c))
        h += "<td></td>";
      else
        h += "<td><div class=\"sample\" style=\"color: " + Hash(seen_[static_cast<std::size_t>(t)]) + "; background: " + Hash(seen_[static_cast<std::size_t>(b)]) +
             "\">Aa</div><div class=\"verdict" + (c.passes ? "" : " fail") + "\">" + c.ratioText + " " +
             Verdict(c.passes) + "</div></td>";
    }
    h += "</tr>\n";
  }
  h += "</tbody>\n</table>\n</body>\n</html>\n";
  return h;
}

std::string ContrastGrid::markdown() const {
  const bool simulated = options_.view.kind != Vision::Normal;
  std::string m = "**Contrast grid: " + EscapeMarkdown(LevelName(options_.level)) + "**\n\n";
  m += EscapeMarkdown(About(*this)) + "\n\n";
  if (simulated) m += EscapeMarkdown(viewLine()) + ".\n\n";
  if (!emptyText_.empty()) return m + EscapeMarkdown(emptyText_) + "\n";

  const auto heading = [&](int i) {
    // The code stands in backticks unescaped, because Markdown shows a backslash inside a code
    // span literally.
    std::string s = EscapeMarkdown(nameOf(i)) + " `" + Hash(entries_[static_cast<std::size_t>(i)].colour) + "`";
    if (simulated) s += " (seen as `" + Hash(seen_[static_cast<std::size_t>(i)]) + "`)";
    return s;
  };
  m += "| Text \u2193 on background \u2192 |";
  for (int b : columns_) m += " " + heading(b) + " |";
  // One cell for the heading column and, below, one for each background: GitHub-flavoured Markdown
  // recognises the table only if this row has as many cells as the header row.
  m += "\n| --- |";
  for (std::size_t i = 0; i < columns_.size(); ++i) m += " --- |";
  m += "\n";
  for (int t : rows_) {
    m += "| " + heading(t) + " |";
    for (int b : columns_) {
      const Cell& c = cell(t, b);
      if (c.same)
        m += " \u2014 |";
      else if (!shows(c))
        m += "  |";
      else
        m += " " + c.ratioText + " " + Verdict(c.passes) + " |";
    }
    m += "\n";
  }
  return m;
}

}  // namespace tintora::contrastgrid
