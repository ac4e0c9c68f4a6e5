// SPDX-License-Identifier: MIT
// Fuzzes the palette file reader against a model written straight from the
// format's rules (which lines are broken, which colours are read), and checks
// that whatever it reads, even from a broken file, writes back to a file it
// reads whole as the same palette.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "palette/gpl.h"

namespace {

using namespace tintora;
using namespace tintora::saved;

void Fail(const char* what) {
  std::fprintf(stderr, "palette_fuzzer: %s\n", what);
  std::abort();
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
// The value of a run of digits, capped at 100000 (beyond every field's range).
long Value(const std::string& digits) {
  long v = 0;
  for (char c : digits) v = std::min(100000L, v * 10 + (c - '0'));
  return v;
}

struct ModelRead {
  std::vector<int> brokenLines;
  std::vector<Rgb> colours;
};

ModelRead Model(std::string text) {
  ModelRead m;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  const auto trimmed = [](const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && Blank(s[a])) ++a;
    while (b > a && Blank(s[b - 1])) --b;
    return s.substr(a, b - a);
  };
  if (lines.empty() || trimmed(lines[0]) != "GIMP Palette") {
    m.brokenLines.push_back(1);
    return m;
  }
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string t = trimmed(lines[n]);
    const int number = static_cast<int>(n) + 1;
    if (t.empty() || t[0] == '#' || t.rfind("Name:", 0) == 0) continue;
    if (t.rfind("Columns:", 0) == 0) {
      const std::string v = trimmed(t.substr(8));
      if (!AllDigits(v) || Value(v) > 256) m.brokenLines.push_back(number);
      continue;
    }
    // Three fields separated by runs of blanks, then the name.
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (fields.size() < 3 && i < t.size()) {
      std::size_t j = i;
      while (j < t.size() && !Blank(t[j])) ++j;
      fields.push_back(t.substr(i, j - i));
      i = j;
      while (i < t.size() && Blank(t[i])) ++i;
    }
    bool ok = fields.size() == 3;
    for (const std::string& f : fields) ok = ok && AllDigits(f) && Value(f) <= 255;
    if (ok)
      m.colours.push_back({int(Value(fields[0])), int(Value(fields[1])), int(Value(fields[2]))});
    else
      m.brokenLines.push_back(number);
  }
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const GplRead read = ReadGpl(text);

  const ModelRead model = Model(text);
  std::vector<int> lines;
  for (const GplProblem& p : read.problems) lines.push_back(p.line);
  if (lines != model.brokenLines) Fail("broken lines differ from the model");
  std::vector<Rgb> colours;
  for (const Swatch& s : read.palette.swatches) colours.push_back(s.colour);
  if (colours != model.colours) Fail("colours differ from the model");

  // A file not read whole is never written back (it is read-only).
  if (!read.ok()) return 0;
  const std::string written = WriteGpl(read.palette);
  // A file read whole is written back byte for byte.
  if (written != text) Fail("a file read whole is not written back as it was");
  const GplRead again = ReadGpl(written);
  if (!again.ok()) Fail("a written file does not read whole");
  // The same palette as a reader sees it (every reading gives its entries
  // identities of their own).
  const auto seen = [](const Palette& p) {
    std::vector<std::tuple<std::string, Rgb, bool>> entries;
    for (const Swatch& s : p.swatches) entries.emplace_back(s.name, s.colour, s.latin1);
    return std::make_tuple(p.name, p.columns, p.nameLatin1, entries);
  };
  if (seen(again.palette) != seen(read.palette)) Fail("a written file reads as another palette");
  if (WriteGpl(again.palette) != written) Fail("writing is not stable");
  return 0;
}
