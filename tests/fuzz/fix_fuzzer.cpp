// SPDX-License-Identifier: MIT
// Fuzzes the writer of fixes: for any stylesheet or design tokens, a colour of it written anew
// in its own form and a fix of a pair of its colours change only the bytes of
// the values, and what is written reads back as the colour meant. A linked
// palette's changes (a colour set, added, taken out) change one span, and
// the file reads back with just that change.
//
// The input's first four bytes choose the colour and the pair; the rest is
// the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "colour/contrast.h"
#include "colour/css.h"
#include "formats/import.h"
#include "project/fix.h"
#include "project/paletteedits.h"
#include "project/valueform.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// A linked palette's change: one span of the text, the rest as it was.
void CheckPaletteChange(const std::string& text, const tintora::formats::ImportResult& file, std::uint8_t choice,
                        const tintora::Rgb& colour) {
  using namespace tintora;
  using namespace tintora::formats;
  using namespace tintora::project;
  // Either theme's list, as the light and the dark linked palette edit it.
  const bool dark = (choice & 0x40) && !file.dark.colours.empty();
  const auto& list = [dark](const ImportResult& f) -> const std::vector<NamedColour>& {
    return (dark ? f.dark : f.palette).colours;
  };
  const auto& other = [dark](const ImportResult& f) -> const std::vector<NamedColour>& {
    return (dark ? f.palette : f.dark).colours;
  };
  const std::string& name = list(file)[choice % list(file).size()].name;
  const FileChange change = choice & 0x20 ? SetColour(text, name, colour, dark)
                            : choice & 0x10 ? AddColour(text, "fuzz colour", colour, dark)
                                            : RemoveColour(text, name, dark);
  if (!change.error.empty()) {
    Check(change.text.empty(), "a refused change with a text");
    return;
  }
  std::size_t prefix = 0;
  while (prefix < text.size() && prefix < change.text.size() && text[prefix] == change.text[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < text.size() - prefix && suffix < change.text.size() - prefix &&
         text[text.size() - 1 - suffix] == change.text[change.text.size() - 1 - suffix])
    ++suffix;
  const ImportResult changed = ReadProjectFile(change.text);
  Check(changed.error.empty() && other(changed).size() == other(file).size(), "a change that broke the file");
  const Rgb* now = nullptr;
  for (const NamedColour& c : list(changed))
    if (c.name == change.name) now = &c.colour;
  if (choice & 0x20) {
    Check(list(changed).size() == list(file).size() && now && *now == colour, "a colour not set");
  } else if (choice & 0x10) {
    Check(text.size() - prefix - suffix == 0, "an addition that changed bytes");
    Check(list(changed).size() == list(file).size() + 1 && now && *now == colour, "a colour not added");
  } else {
    Check(change.text.size() - prefix - suffix == 0, "a removal that changed bytes");
    Check(list(changed).size() == list(file).size() - 1 && !now, "a colour not taken out");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tintora;
  using namespace tintora::formats;
  using namespace tintora::project;
  if (size < 4) return 0;
  const Rgb colour{data[0], data[1], data[2]};
  const std::uint8_t choice = data[3];
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
  const ImportResult file = ReadProjectFile(text);
  if (!file.error.empty() || file.kind == ImportKind::GimpPalette || file.palette.colours.empty()) return 0;

  // One colour's own value written anew: the rest of the file as it was, and
  // the colour reads back where the value was.
  const NamedColour& entry = file.palette.colours[choice % file.palette.colours.size()];
  if (entry.source.length > 0 && entry.source.aliasOf.empty()) {
    Check(entry.source.offset + entry.source.length <= text.size(), "a place outside the text");
    const std::string old = text.substr(entry.source.offset, entry.source.length);
    const std::string written = InSameForm(old, colour, UpperHexIn(text));
    Check(ParseCssColour(written) == colour, "a value that does not read back");
  }

  CheckPaletteChange(text, file, choice, colour);

  // A fix of a pair: only the edits change, and they make the new text.
  const auto& colours = file.palette.colours;
  const PairName pair{colours[choice % colours.size()].name, colours[(choice / 7u) % colours.size()].name};
  const FixOutcome out = Fix(text, {pair}, choice & 0x80 ? Change::Background : Change::Text,
                             choice & 0x40 ? kNormalAAA : kNormalAA);
  if (!out.error.empty()) {
    Check(out.text == text && out.edits.empty(), "a refused fix that changed the text");
    return 0;
  }
  std::string rebuilt = text;
  for (std::size_t k = out.edits.size(); k-- > 0;) {
    const Edit& e = out.edits[k];
    Check(e.offset + e.length <= text.size(), "an edit outside the text");
    if (k > 0) Check(out.edits[k - 1].offset + out.edits[k - 1].length <= e.offset, "edits that overlap");
    rebuilt.replace(e.offset, e.length, e.replacement);
  }
  Check(rebuilt == out.text, "bytes changed outside the edits");
  const ImportResult after = ReadProjectFile(out.text);
  Check(after.palette.colours.size() == file.palette.colours.size() &&
            after.dark.colours.size() == file.dark.colours.size(),
        "a fix that changed the file's colours");
  for (std::size_t k = 0; k < colours.size(); ++k)
    Check(after.palette.colours[k].name == colours[k].name, "a fix that renamed a colour");
  (void)UnifiedDiff("fuzz.css", text, out.edits);

  return 0;
}
