// SPDX-License-Identifier: MIT
#include "cli/palettes.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "cli/arguments.h"
#include "cli/json.h"
#include "colour/css.h"
#include "core/contrastgrid/contrastgrid.h"
#include "formats/export.h"
#include "formats/import.h"
#include "palette/edit.h"
#include "palette/palette.h"
#include "palettestore/store.h"

namespace tintora::cli {

namespace {

constexpr const char* kPaletteHelp =
    "Usage: tintora palette list [--json]\n"
    "       tintora palette show NAME [--json]\n"
    "       tintora palette export NAME --to FORM [--json]\n"
    "       tintora palette import FILE [--into NAME] [--json]\n"
    "\n"
    "The palettes saved in the program, kept as GIMP palettes in\n"
    "${XDG_DATA_HOME:-~/.local/share}/tintora/palettes.\n"
    "\n"
    "  list        each palette's name and how many colours it holds\n"
    "  show NAME   the palette's colours, one a line: the code and its name\n"
    "  export NAME --to FORM\n"
    "              the palette for a web project on standard output: css (custom\n"
    "              properties), tailwind (a @theme block), sass (variables), tokens\n"
    "              (design tokens, JSON) or gpl (a GIMP palette)\n"
    "  import FILE [--into NAME]\n"
    "              the colours of a stylesheet (CSS, SCSS, Less, Tailwind), a design\n"
    "              tokens file or a GIMP palette (FILE - reads standard input), saved\n"
    "              as a new palette named after the file, or added to the palette\n"
    "              NAME (made when there is none); colours it holds already are kept\n"
    "  --json      print one JSON object instead\n"
    "  --help, -h  print this help\n"
    "\n"
    "NAME is a palette's name as list shows it, or its file name without .gpl;\n"
    "case does not matter.\n"
    "\n"
    "Exit status: 0; 1 when a palette cannot be read or saved (a read-only palette,\n"
    "a full disk) or a file holds no colours; 2 for a bad command line, an unknown\n"
    "palette or a file that cannot be opened.\n"
    "\n"
    "Examples:\n"
    "  tintora palette list\n"
    "  tintora palette export Brand --to css > brand.css\n"
    "  tintora palette import src/tokens.json --into Brand\n";

constexpr const char* kGridHelp =
    "Usage: tintora grid NAME [--level LEVEL] [--json]\n"
    "\n"
    "Prints the contrast grid of a saved palette: a row for each colour as text, a\n"
    "column for each colour as background, and in each cell the pair's contrast\n"
    "ratio, cut to two decimals as the contrast strip cuts it, and whether it\n"
    "passes LEVEL.\n"
    "\n"
    "  --level LEVEL  aa (normal text, the default), aa-large, aaa, aaa-large or\n"
    "                 graphics\n"
    "  --json         print one JSON object instead: the colours and every pair\n"
    "  --help, -h     print this help\n"
    "\n"
    "Exit status: 0; 1 when the palette cannot be read or holds fewer than two\n"
    "colours; 2 for a bad command line or an unknown palette.\n"
    "\n"
    "Examples:\n"
    "  tintora grid Brand\n"
    "  tintora grid Brand --level aaa --json\n";

constexpr std::array<std::pair<const char*, formats::ExportForm>, 5> kExportForms = {{
    {"css", formats::ExportForm::CssProperties},
    {"tailwind", formats::ExportForm::TailwindTheme},
    {"sass", formats::ExportForm::SassVariables},
    {"tokens", formats::ExportForm::DesignTokens},
    {"gpl", formats::ExportForm::GimpPalette},
}};

constexpr std::array<std::pair<const char*, contrastgrid::Level>, 5> kGridLevels = {{
    {"aa", contrastgrid::Level::NormalAA},
    {"aa-large", contrastgrid::Level::LargeAA},
    {"aaa", contrastgrid::Level::NormalAAA},
    {"aaa-large", contrastgrid::Level::LargeAAA},
    {"graphics", contrastgrid::Level::Graphics},
}};

std::string Std(const QString& text) { return text.toStdString(); }
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The store needs an application object for its file watcher and timers. A
// QCoreApplication is not a GUI application: it connects to no display.
class StoreSession {
 public:
  StoreSession() {
    if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    store_ = std::make_unique<saved::PaletteStore>(nullptr, saved::PaletteStore::Watching::DontWatch);
    // A command makes no palette of its own accord: one that only reads
    // leaves the disk as it found it.
    store_->open(saved::PaletteStore::FirstPalette::DontMake);
  }
  saved::PaletteStore& store() { return *store_; }

 private:
  int argc_ = 1;
  char name_[8] = "tintora";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
  std::unique_ptr<saved::PaletteStore> store_;  // made after the application, gone before it
};

std::string CountText(std::size_t n) { return std::to_string(n) + (n == 1 ? " colour" : " colours"); }

// The palette a name on the command line means: its file name without
// ".gpl" or its own name, as given, else ignoring case.
std::optional<QString> FindPalette(saved::PaletteStore& store, const std::string& name) {
  const QString wanted = FromStd(name);
  const QStringList ids = store.palettes();
  for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
    for (const QString& id : ids)
      if (id.chopped(4).compare(wanted, cs) == 0 || id.compare(wanted, cs) == 0) return id;
    for (const QString& id : ids) {
      store.palette(id);  // the title is the file's Name: once read
      if (store.title(id).compare(wanted, cs) == 0) return id;
    }
  }
  return std::nullopt;
}

Outcome NoPalette(std::string_view command, const std::string& name) {
  return Failed(command, "no palette " + Shown(name) + " (see tintora palette list)");
}

formats::PaletteData DataOf(const saved::Palette& palette) {
  formats::PaletteData data;
  data.name = palette.name;
  for (const saved::Swatch& s : palette.swatches) data.colours.push_back({s.name, s.colour});
  return data;
}

std::string ReadOnlyNote(std::string_view command, const saved::PaletteStatus& status) {
  if (!status.readOnly) return {};
  return "tintora " + std::string(command) + ": note: read-only: " + Std(status.readOnlyReason) + "\n";
}

Outcome List(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, {}, {}, a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}};
  if (!a.operands.empty()) return Failed(arguments[0], "takes no names; " + Shown(a.operands[0]) + " is one too many");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  Outcome o;
  std::string items;
  for (const QString& id : store.palettes()) {
    const saved::Palette* palette = store.palette(id);
    const saved::PaletteStatus status = store.status(id);
    const std::string name = Std(store.title(id));
    if (a.json) {
      JsonObject entry;
      entry.add("name", name)
          .add("file", Std(store.filePath(id)))
          .add("colours", static_cast<int>(palette->swatches.size()))
          .add("readOnly", status.readOnly)
          .add("reason", status.readOnly ? std::optional<std::string>(Std(status.readOnlyReason)) : std::nullopt);
      items += (items.empty() ? "" : ",") + entry.text();
    } else {
      o.out += name + "\t" + CountText(palette->swatches.size());
      if (status.readOnly) o.out += "\tread-only: " + Std(status.readOnlyReason);
      o.out += "\n";
    }
  }
  if (a.json) o.out = Line(JsonObject().addRaw("palettes", "[" + items + "]").text());
  return o;
}

Outcome Show(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, {}, {}, a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}};
  if (a.operands.size() != 1)
    return Failed(arguments[0], a.operands.empty() ? "needs a palette's name"
                                                   : "takes one palette; " + Shown(a.operands[1]) + " is one too many");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  const auto id = FindPalette(store, a.operands[0]);
  if (!id) return NoPalette(arguments[0], a.operands[0]);
  const saved::Palette& palette = *store.palette(*id);
  const saved::PaletteStatus status = store.status(*id);
  Outcome o;
  o.err = ReadOnlyNote(arguments[0], status);
  if (a.json) {
    std::string colours;
    for (const saved::Swatch& s : palette.swatches)
      colours += (colours.empty() ? "" : ",") + JsonObject().add("name", s.name).add("hex", CssHex(s.colour)).text();
    o.out = Line(JsonObject()
                     .add("name", Std(store.title(*id)))
                     .add("file", Std(store.filePath(*id)))
                     .add("readOnly", status.readOnly)
                     .addRaw("colours", "[" + colours + "]")
                     .text());
    return o;
  }
  o.out = Std(store.title(*id)) + ": " + CountText(palette.swatches.size()) + "\n";
  for (const saved::Swatch& s : palette.swatches) o.out += CssHex(s.colour) + (s.name.empty() ? "" : "\t" + s.name) + "\n";
  return o;
}

Outcome Export(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, "--to", "css, tailwind, sass, tokens or gpl", a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}};
  if (a.operands.size() != 1)
    return Failed(arguments[0], a.operands.empty() ? "needs a palette's name"
                                                   : "takes one palette; " + Shown(a.operands[1]) + " is one too many");
  if (!a.value) return Failed(arguments[0], "needs --to css, tailwind, sass, tokens or gpl");
  const std::pair<const char*, formats::ExportForm>* form = nullptr;
  for (const auto& f : kExportForms)
    if (*a.value == f.first) form = &f;
  if (!form) return Failed(arguments[0], "unknown form " + Shown(*a.value) + " (css, tailwind, sass, tokens or gpl)");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  const auto id = FindPalette(store, a.operands[0]);
  if (!id) return NoPalette(arguments[0], a.operands[0]);
  Outcome o;
  o.err = ReadOnlyNote(arguments[0], store.status(*id));
  const std::string text = formats::ExportPalette(DataOf(*store.palette(*id)), form->second);
  if (a.json)
    o.out = Line(JsonObject()
                     .add("name", Std(store.title(*id)))
                     .add("form", form->first)
                     .add("suffix", std::string(formats::FileSuffix(form->second)))
                     .add("text", text)
                     .text());
  else
    o.out = text;
  return o;
}

// The file's bytes (standard input's for "-"), or why they cannot be read.
// Read with C's streams: C++'s would set up their locales at every start of
// the program, windows included.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
  const bool standardInput = path == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot open " + Shown(path);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
    // One byte more than the importer takes is enough for it to refuse the file.
    if (text.size() > formats::kMaxImportBytes) break;
  }
  const bool failed = std::ferror(file) != 0;
  if (!standardInput) std::fclose(file);
  if (failed) {
    error = "cannot read " + Shown(path);
    return std::nullopt;
  }
  return text;
}

// "brand.tokens.json" -> "brand": the name of a palette made from a file.
std::string NameFromFile(const std::string& path) {
  std::string name = path == "-" ? std::string() : path.substr(path.find_last_of('/') + 1);
  if (const auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name.empty() ? "Imported colours" : name;
}

Outcome Import(const std::vector<std::string>& arguments) {
  const std::string& command = arguments[0];
  Arguments a;
  if (auto error = Parse(arguments, "--into", "a palette's name", a)) return Failed(command, *error);
  if (a.help) return {0, kPaletteHelp, {}};
  if (a.operands.size() != 1)
    return Failed(command, a.operands.empty() ? "needs a file to read (- for standard input)"
                                              : "takes one file; " + Shown(a.operands[1]) + " is one too many");
  if (a.value && saved::CleanText(*a.value).empty()) return Failed(command, "--into needs a palette's name");
  std::string readError;
  const auto text = ReadFile(a.operands[0], readError);
  if (!text) return Failed(command, readError);
  const formats::ImportResult result = formats::ImportPalette(*text);
  Outcome o;
  const auto failed = [&](const std::string& message) {
    o.status = 1;
    o.err += "tintora " + command + ": " + message + "\n";
    return o;
  };
  if (!result.error.empty() || (result.palette.colours.empty() && result.dark.colours.empty()))
    return failed(Shown(a.operands[0]) + ": " + (result.error.empty() ? "no colours found" : result.error));

  StoreSession session;
  saved::PaletteStore& store = session.store();
  // What went where: the palette named (or a new one), and a dark theme's
  // colours into the palette of that name with " (dark)" (or a new one).
  struct Saved {
    QString id;
    bool created = false;
    int added = 0, renamed = 0;
  };
  const auto save = [&](const std::string& name, bool findFirst, const formats::PaletteData& colours,
                        Saved& into) -> std::optional<std::string> {
    std::vector<saved::Swatch> entries;
    entries.reserve(colours.colours.size());
    for (const formats::NamedColour& c : colours.colours) entries.emplace_back(c.name, c.colour);
    into.added = static_cast<int>(entries.size());
    if (findFirst)
      if (const std::optional<QString> id = FindPalette(store, name)) {
        into.id = *id;
        const saved::Palette* palette = store.palette(*id);
        if (const saved::PaletteStatus status = store.status(*id); status.readOnly)
          return "not saved: " + Std(store.title(*id)) + " is read-only: " + Std(status.readOnlyReason);
        // Every colour in one write: all of them or, when it fails, none.
        const saved::EditOutcome outcome = store.apply(*id, saved::PlanAddAll(*palette, entries, &into.renamed));
        if (!outcome.accepted || !outcome.save.saved) return "not saved: " + Std(outcome.save.reason);
        return std::nullopt;
      }
    saved::SaveResult made;
    saved::PlanAddAll(saved::Palette{}, entries, &into.renamed);
    into.id = store.create(FromStd(name), &made, entries);
    into.created = true;
    if (!made.saved) return "not saved: " + Std(made.reason);
    return std::nullopt;
  };
  const std::string name = a.value                       ? *a.value
                           : result.palette.name.empty() ? NameFromFile(a.operands[0])
                                                         : result.palette.name;
  Saved light, dark;
  std::string title = name;
  if (!result.palette.colours.empty()) {
    if (auto error = save(name, a.value.has_value(), result.palette, light)) return failed(*error);
    title = Std(store.title(light.id));
  }
  if (!result.dark.colours.empty())
    if (auto error = save(title + " (dark)", true, result.dark, dark)) return failed(*error);

  const auto savedText = [&](const Saved& s) {
    return "Saved " + CountText(static_cast<std::size_t>(s.added)) + (s.created ? " in the new palette " : " in ") +
           Shown(Std(store.title(s.id))) +
           (s.renamed ? " (" + std::to_string(s.renamed) + (s.renamed == 1 ? " name" : " names") +
                            " taken already got a suffix)"
                      : "") +
           ".\n";
  };
  const auto savedJson = [&](const Saved& s) {
    return JsonObject()
        .add("palette", Std(store.title(s.id)))
        .add("file", Std(store.filePath(s.id)))
        .add("created", s.created)
        .add("added", s.added)
        .add("renamed", s.renamed);
  };
  if (a.json) {
    std::string list;
    for (const formats::SkippedValue& s : result.skipped)
      list += (list.empty() ? "" : ",") + JsonObject()
                                              .add("line", s.line)
                                              .add("name", s.name)
                                              .add("value", s.value)
                                              .add("reason", s.reason)
                                              .text();
    JsonObject doc = light.id.isEmpty() ? JsonObject().addRaw("palette", "null") : savedJson(light);
    o.out = Line(doc.add("found", static_cast<int>(result.palette.colours.size()))
                     .add("mapped", result.mapped)
                     .addRaw("skipped", "[" + list + "]")
                     .addRaw("dark", dark.id.isEmpty() ? std::string("null")
                                                       : savedJson(dark)
                                                             .add("found", static_cast<int>(result.dark.colours.size()))
                                                             .text())
                     .add("saved", true)
                     .text());
    return o;
  }
  o.out = formats::ImportSummary(result);
  if (!o.out.empty() && o.out.back() != '\n') o.out += "\n";
  if (!light.id.isEmpty()) o.out += savedText(light);
  if (!dark.id.isEmpty()) o.out += savedText(dark);
  return o;
}

// The width of a text in characters (a UTF-8 sequence counts as one).
std::size_t Width(const std::string& text) {
  std::size_t chars = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  return chars;
}

std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t chars = Width(text);
  return text + std::string(width > chars ? width - chars : 0, ' ');
}

}  // namespace

Outcome PaletteCommand(const std::vector<std::string>& arguments) {
  static constexpr std::array<std::pair<const char*, Outcome (*)(const std::vector<std::string>&)>, 4> kWords = {{
      {"list", List}, {"show", Show}, {"export", Export}, {"import", Import}}};
  if (arguments.size() < 2) return Failed("palette", "needs list, show, export or import (see tintora palette --help)");
  const std::string& word = arguments[1];
  if (word == "--help" || word == "-h") return {0, kPaletteHelp, {}};
  for (const auto& [name, run] : kWords) {
    if (word != name) continue;
    std::vector<std::string> sub{"palette " + word};
    sub.insert(sub.end(), arguments.begin() + 2, arguments.end());
    return run(sub);
  }
  return Failed("palette", "unknown word " + Shown(word) + " (list, show, export or import)");
}

Outcome GridCommand(const std::vector<std::string>& arguments) {
  const std::string_view command = "grid";
  Arguments a;
  if (auto error = Parse(arguments, "--level", kLevelWords, a)) return Failed(command, *error);
  if (a.help) return {0, kGridHelp, {}};
  if (a.operands.size() != 1)
    return Failed(command, a.operands.empty() ? "needs a palette's name"
                                              : "takes one palette; " + Shown(a.operands[1]) + " is one too many");
  const std::pair<const char*, contrastgrid::Level>* level = &kGridLevels[0];
  if (a.value) {
    level = nullptr;
    for (const auto& l : kGridLevels)
      if (*a.value == l.first) level = &l;
    if (!level) return Failed(command, "unknown level " + Shown(*a.value) + " (" + kLevelWords + ")");
  }
  StoreSession session;
  saved::PaletteStore& store = session.store();
  const auto id = FindPalette(store, a.operands[0]);
  if (!id) return NoPalette(command, a.operands[0]);
  const saved::Palette& palette = *store.palette(*id);
  std::vector<contrastgrid::Entry> entries;
  for (const saved::Swatch& s : palette.swatches) entries.push_back({s.name, s.colour});
  const contrastgrid::ContrastGrid grid(std::move(entries), contrastgrid::Options(level->second));

  Outcome o;
  o.err = ReadOnlyNote(command, store.status(*id));
  const std::string title = Std(store.title(*id));
  if (!grid.emptyText().empty()) {
    o.status = 1;
    o.err += "tintora grid: " + Shown(title) + ": " + grid.emptyText() + "\n";
    return o;
  }
  const auto& rows = grid.rows();
  const auto& columns = grid.columns();
  if (a.json) {
    std::string colours, pairs;
    for (int i = 0; i < static_cast<int>(grid.entries().size()); ++i)
      colours += (i ? "," : "") + JsonObject()
                                      .add("name", grid.nameOf(i))
                                      .add("hex", CssHex(grid.entries()[static_cast<std::size_t>(i)].colour))
                                      .text();
    for (const int t : rows)
      for (const int b : columns) {
        const contrastgrid::Cell& c = grid.cell(t, b);
        if (c.same) continue;
        pairs += (pairs.empty() ? "" : ",") + JsonObject()
                                                  .add("text", t)
                                                  .add("background", b)
                                                  .add("ratio", c.ratio)
                                                  .add("ratioText", c.ratioText)
                                                  .add("passes", c.passes)
                                                  .text();
      }
    o.out = Line(JsonObject()
                     .add("palette", title)
                     .add("level", level->first)
                     .add("threshold", contrastgrid::Threshold(level->second))
                     .addRaw("colours", "[" + colours + "]")
                     .addRaw("pairs", "[" + pairs + "]")
                     .text());
    return o;
  }
  // A row a text colour, a column a background; each cell "4.47 fail".
  const std::string corner = "text \\ background";
  std::size_t first = Width(corner);
  for (const int t : rows) first = std::max(first, Width(grid.nameOf(t)));
  std::vector<std::size_t> widths;
  for (const int b : columns) widths.push_back(std::max<std::size_t>(Width(grid.nameOf(b)), 10));
  o.out = "Contrast grid of " + title + ": " + contrastgrid::LevelName(level->second) + "\n";
  std::string header = Padded(corner, first);
  for (std::size_t j = 0; j < columns.size(); ++j) header += "  " + Padded(grid.nameOf(columns[j]), widths[j]);
  while (!header.empty() && header.back() == ' ') header.pop_back();
  o.out += header + "\n";
  for (const int t : rows) {
    std::string line = Padded(grid.nameOf(t), first);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const contrastgrid::Cell& c = grid.cell(t, columns[j]);
      line += "  " + Padded(c.same ? "-" : c.ratioText + (c.passes ? " pass" : " fail"), widths[j]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    o.out += line + "\n";
  }
  return o;
}

Outcome PaletteNames() {
  StoreSession session;
  Outcome o;
  for (const QString& id : session.store().palettes()) {
    session.store().palette(id);
    o.out += Line(Std(session.store().title(id)));
  }
  return o;
}

}  // namespace tintora::cli
