// SPDX-License-Identifier: MIT
// Fuzzes one of the palette readers (chosen at build time: stylesheets,
// design tokens or GIMP palettes): whatever the input, the reader ends, gives
// colours or a message, never both, with names all different in each list
// and places inside the text; and what it reads, written out again in each
// form, reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "formats/export.h"
#include "formats/import.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tintora::formats;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The reader on its own takes any bytes; the whole import checks them first.
  (void)TINTORA_FUZZ_READER(text);
  const std::string input = TINTORA_FUZZ_PREFIX + text;
  const ImportResult result = ImportPalette(input);
  Check(!ImportSummary(result).empty(), "an empty summary");
  if (!result.error.empty()) {
    Check(result.palette.colours.empty() && result.dark.colours.empty() && result.kind == ImportKind::Unknown,
          "colours beside an error");
    return 0;
  }
  for (const PaletteData* list : {&result.palette, &result.dark}) {
    std::set<std::string> names;
    for (const NamedColour& c : list->colours) {
      Check(c.colour.red >= 0 && c.colour.red <= 255 && c.colour.green >= 0 && c.colour.green <= 255 &&
                c.colour.blue >= 0 && c.colour.blue <= 255,
            "a channel outside 0 to 255");
      Check(names.insert(c.name).second, "two colours of one name");
      Check(c.source.offset <= input.size() && c.source.length <= input.size() - c.source.offset,
            "a colour's place beyond the text");
    }
  }
  for (const ExportForm form : {ExportForm::CssProperties, ExportForm::TailwindTheme, ExportForm::SassVariables,
                                ExportForm::DesignTokens, ExportForm::GimpPalette}) {
    const ImportResult back = ImportPalette(ExportPalette(result.palette, form));
    if (result.palette.colours.empty()) continue;
    Check(back.error.empty() && back.skipped.empty(), "an exported palette not read back whole");
    Check(back.palette.colours.size() == result.palette.colours.size(), "a colour lost in a round trip");
    for (std::size_t k = 0; k < back.palette.colours.size(); ++k)
      Check(back.palette.colours[k].colour == result.palette.colours[k].colour, "a colour changed in a round trip");
  }
  return 0;
}
