// SPDX-License-Identifier: MIT
// Custom properties and Sass/Less variables read from a stylesheet in one
// pass: the reader is always either at the start of a statement, inside a
// value, or skipping a statement it has no use for.
#include <algorithm>
#include <array>
#include <string>

#include "colour/css.h"
#include "formats/identifiers.h"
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

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text), lines_(text) {}

  ImportResult Run() {
    ImportResult result;
    result.kind = ImportKind::Stylesheet;
    std::vector<std::string> names;
    while (true) {
      SkipBlanksAndComments();
      if (i_ >= s_.size()) break;
      const char c = s_[i_];
      if (c == '{' || c == '}' || c == ';') {
        ++i_;
        continue;
      }
      const std::size_t start = i_;
      std::string sigil, name;
      if (s_.substr(i_, 2) == "--") {
        sigil = "--";
        i_ += 2;
      } else if (c == '$' || c == '@') {
        sigil = std::string(1, c);
        ++i_;
      }
      if (!sigil.empty()) name = ReadName();
      bool declaration = !name.empty();
      if (declaration && sigil == "@")
        declaration = std::find(kAtRules.begin(), kAtRules.end(), detail::AsciiLower(name)) == kAtRules.end();
      if (declaration) {
        SkipBlanksAndComments();
        declaration = i_ < s_.size() && s_[i_] == ':';
      }
      if (!declaration) {
        i_ = start;
        SkipStatement();
        continue;
      }
      ++i_;  // the colon
      const std::string value = ReadValue();
      const int line = lines_.LineOf(start);
      const std::string shown = sigil + name;
      const auto verdict = ReadColourValue(value, sigil != "--");
      if (verdict.colour) {
        names.push_back(name);
        result.palette.colours.push_back({{}, *verdict.colour});
        if (verdict.mapped) ++result.mapped;
      } else {
        result.skipped.push_back({line, shown, ShortValue(value), verdict.reason});
      }
    }
    names = KeepApart(std::move(names));
    for (std::size_t k = 0; k < names.size(); ++k) result.palette.colours[k].name = std::move(names[k]);
    return result;
  }

 private:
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

  // A name: letters, digits, "-", "_", characters beyond ASCII, and escapes.
  std::string ReadName() {
    std::string name;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
          static_cast<unsigned char>(c) >= 0x80) {
        name += c;
        ++i_;
      } else if (c == '\\' && i_ + 1 < s_.size() && s_[i_ + 1] != '\n') {
        name += s_.substr(i_, 2);
        i_ += 2;
      } else {
        break;
      }
    }
    return name;
  }

  // To the end of a statement that is no variable: past its ";" or "{", or up
  // to a "}" that closes the block around it.
  void SkipStatement() {
    int depth = 0;  // parentheses and brackets
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (SkipComment(depth)) continue;
      if (c == '"' || c == '\'') {
        SkipString();
        continue;
      }
      if (c == '(' || c == '[') ++depth;
      if ((c == ')' || c == ']') && depth > 0) --depth;
      if (depth == 0) {
        if (c == ';' || c == '{') {
          ++i_;
          return;
        }
        if (c == '}') return;
      }
      ++i_;
    }
  }

  // A value's text after its colon, comments left out, up to a ";" (taken)
  // or a "}" that closes the block around it (left). A value that opens with
  // "{" (a Less detached ruleset) ends with its closing brace.
  std::string ReadValue() {
    std::string value;
    int depth = 0;  // parentheses, brackets and braces
    SkipBlanksAndComments();
    const bool block = i_ < s_.size() && s_[i_] == '{';
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (SkipComment(depth)) {
        Keep(value, " ");
        continue;
      }
      if (c == '"' || c == '\'') {
        const std::size_t from = i_;
        SkipString();
        Keep(value, s_.substr(from, i_ - from));
        continue;
      }
      if (c == '(' || c == '[' || c == '{') ++depth;
      if ((c == ')' || c == ']' || c == '}') && depth > 0) {
        --depth;
        Keep(value, s_.substr(i_, 1));
        ++i_;
        if (block && depth == 0) return value;
        continue;
      }
      if (depth == 0) {
        if (c == ';') {
          ++i_;
          return value;
        }
        if (c == '}') return value;
      }
      Keep(value, s_.substr(i_, 1));
      ++i_;
    }
    return value;
  }

  // A value is kept only up to just past the longest colour text, so that a
  // huge value costs no more than its reading (and is then too long to be a
  // colour).
  static void Keep(std::string& value, std::string_view more) {
    if (value.size() <= kLongestColourValue) value += more;
  }

  std::string_view s_;
  detail::LineIndex lines_;
  std::size_t i_ = 0;
};

}  // namespace

ImportResult ReadStylesheet(std::string_view text) { return Reader(text).Run(); }

}  // namespace tintora::formats
