// SPDX-License-Identifier: MIT
#include "cli/palettes.h"

#include <QChar>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/arguments.h"
#include "cli/json.h"
#include "colour/css.h"
#include "contrastgrid/contrastgrid.h"
#include "formats/export.h"
#include "formats/import.h"
#include "palette/edit.h"
#include "palette/palette.h"
#include "palettestore/store.h"

namespace tintora::cli {

namespace {

// Runs the commands on saved palettes: the words after palette, the contrast grid, and two helpers
// that list names or save colours for other callers. PaletteCommand picks a handler by its second
// argument and passes on a shortened list. The handlers parse and answer help or a bad command
// line before they open a StoreSession, then work with the store's ids, found from a typed name by
// FindPalette. Import and SaveColours both write through SaveInto. Results come back as an
// Outcome; the grid alone is left to a callback that writes it to a stream later.
constexpr const char* kPaletteHelp =
    "Usage: tintora palette list [--json]\n"
    "       tintora palette show NAME [--json]\n"
    "       tintora palette export NAME --to FORM [--json]\n"
    "       tintora palette import FILE [--into NAME] [--json]\n"
    "       tintora palette link FILE [--as NAME] [--json]\n"
    "       tintora palette unlink NAME [--json]\n"
    "\n"
    "The palettes saved in the program, kept as GIMP palettes in\n"
    "${XDG_DATA_HOME:-~/.local/share}/tintora/palettes, and links to a web\n"
    "project's files.\n"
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
    "  link FILE [--as NAME]\n"
    "              a palette that is the file (a stylesheet or design tokens): its\n"
    "              colours are the file's as it is whenever they are read; named\n"
    "              after the file unless NAME is given; a dark theme in it is a\n"
    "              second palette, \"NAME (dark)\"\n"
    "  unlink NAME the link forgotten; the file it names stays as it is\n"
    "  --json      print one JSON object instead\n"
    "  --help, -h  print this help\n"
    "\n"
    "NAME is a palette's name as list shows it, or its file name without .gpl\n"
    "or .link;\n"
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

// The level words are spelled out by hand in this text, while GridCommand checks them with
// LevelFromKeyword, so a changed keyword has to be changed here too.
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

// The words --to takes, compared exactly, case included. They are repeated in kPaletteHelp and in
// Export's messages, so a new form needs a row here, a larger array size and those texts changed.
constexpr std::array<std::pair<const char*, formats::ExportForm>, 5> kExportForms = {{
    {"css", formats::ExportForm::CssProperties},
    {"tailwind", formats::ExportForm::TailwindTheme},
    {"sass", formats::ExportForm::SassVariables},
    {"tokens", formats::ExportForm::DesignTokens},
    {"gpl", formats::ExportForm::GimpPalette},
}};

// Both directions go through UTF-8. Bytes that are not UTF-8 become U+FFFD in FromStd, so such a
// text does not come back as it was.
std::string Std(const QString& text) { return text.toStdString(); }
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The store needs an application object for its file watcher and timers. A
// QCoreApplication is not a GUI application: it connects to no display.
class StoreSession {
 public:
  StoreSession() {
    // Qt allows one application object at a time, so one the process has already is used and left
    // alone; app_ then stays null.
    if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    store_ = std::make_unique<saved::PaletteStore>(nullptr, saved::PaletteStore::Watching::DontWatch);
    // A command makes no palette of its own accord: one that only reads
    // leaves the disk as it found it.
    store_->open(saved::PaletteStore::FirstPalette::DontMake);
  }
  saved::PaletteStore& store() { return *store_; }

 private:
  // QCoreApplication takes argc by reference and needs it and argv for as long as it lives.
  // Members go in the reverse of their order here: the store first, then the application, and
  // these last. argv_ points into this object, so a session has to stay where it was made.
  int argc_ = 1;
  // Seven letters and the closing null fill the array exactly. It is a writable array and no
  // literal because argv holds plain char pointers.
  char name_[8] = "tintora";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
  std::unique_ptr<saved::PaletteStore> store_;  // made after the application, gone before it
};

// One takes the singular; 0 takes the plural like the rest: "0 colours".
std::string CountText(std::size_t n) { return std::to_string(n) + (n == 1 ? " colour" : " colours"); }

// The palette a name on the command line means: its file name without
// ".gpl" or its own name, as given, else ignoring case.
std::optional<QString> FindPalette(saved::PaletteStore& store, const std::string& name) {
  const QString wanted = FromStd(name);
  const QStringList ids = store.palettes();
  // Exact case is tried on all file names and then on all titles before case is ignored in the
  // same order. With brand.gpl and Brand.gpl saved, "Brand" gives the second, and "BRAND"
  // whichever of them the store lists first. At the same strictness a file name wins over another
  // palette's title.
  for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
    // An id is cut at its last dot, so my.brand.gpl is found as "my.brand" and also by its full
    // id. Without a dot lastIndexOf gives -1, for which left() returns the whole id.
    for (const QString& id : ids)
      if (id.left(id.lastIndexOf(QLatin1Char('.'))).compare(wanted, cs) == 0 || id.compare(wanted, cs) == 0) return id;
    for (const QString& id : ids) {
      store.palette(id);  // the title is the file's Name: once read
      if (store.title(id).compare(wanted, cs) == 0) return id;
    }
  }
  return std::nullopt;
}

// What an import or a scale saved, and where.
struct Saved {
  // Empty until SaveInto sets it. Import takes an id still empty at the end to mean that the file
  // had no colours for that theme.
  QString id;
  bool created = false;
  // The first is the number of colours handed in, set before anything is written; the second is
  // filled in by PlanAddAll, for the names that got a suffix.
  int added = 0, renamed = 0;
};

// Puts the colours into the palette of that name (when `findFirst` and there
// is one: all of them in one write, or none), else into a new palette made
// with them; why not, or nothing.
std::optional<std::string> SaveInto(saved::PaletteStore& store, const std::string& name, bool findFirst,
                                    const formats::PaletteData& colours, Saved& into) {
  std::vector<saved::Swatch> entries;
  entries.reserve(colours.colours.size());
  for (const formats::NamedColour& c : colours.colours) entries.emplace_back(c.name, c.colour);
  into.added = static_cast<int>(entries.size());
  // Without findFirst a palette of the same name is not looked for and create() is called straight
  // away: an import without --into does not add its main colours to a palette that happens to
  // share the name.
  if (findFirst)
    if (const std::optional<QString> id = FindPalette(store, name)) {
      into.id = *id;
      const saved::Palette* palette = store.palette(*id);
      // Asked before the edit is planned, so a read-only palette is refused with the store's own
      // reason and nothing is tried on it.
      if (const saved::PaletteStatus status = store.status(*id); status.readOnly)
        return "not saved: " + Shortened(Std(store.title(*id))) + " is read-only: " + Std(status.readOnlyReason);
      // Every colour in one write: all of them or, when it fails, none.
      const saved::EditOutcome outcome = store.apply(*id, saved::PlanAddAll(*palette, entries, &into.renamed));
      // An edit the store did not accept and one it could not write both count as not saved, so
      // both flags are needed for success.
      if (!outcome.accepted || !outcome.save.saved) return "not saved: " + Std(outcome.save.reason);
      return std::nullopt;
    }
  saved::SaveResult made;
  // The plan itself is dropped; the call is made for its count of renamed names. Measured against
  // an empty palette, that count can come only from names that clash among the new colours
  // themselves.
  saved::PlanAddAll(saved::Palette{}, entries, &into.renamed);
  into.id = store.create(FromStd(name), &made, entries);
  // The id and this flag are set before the result is looked at, so a caller must check the
  // returned reason before it uses them.
  into.created = true;
  if (!made.saved) return "not saved: " + Std(made.reason);
  return std::nullopt;
}

// "Saved 11 colours in the new palette 'Brand'." and the names that got a suffix.
std::string SavedText(saved::PaletteStore& store, const Saved& s) {
  // The title comes from the store, not from the command line, as a palette can be found by its
  // file name or in other case. Three colours added to an existing Brand with one clash read:
  // "Saved 3 colours in 'Brand' (1 name taken already got a suffix)."
  return "Saved " + CountText(static_cast<std::size_t>(s.added)) + (s.created ? " in the new palette " : " in ") +
         // The name whole, as the palette can be found by it (an error line shows it cut).
         "'" + Std(store.title(s.id)) + "'" +
         (s.renamed ? " (" + std::to_string(s.renamed) + (s.renamed == 1 ? " name" : " names") +
                          " taken already got a suffix)"
                    : "") +
         ".\n";
}


Outcome NoPalette(std::string_view command, const std::string& name) {
  return Failed(command, "no palette " + Shown(name) + " (see tintora palette list)");
}

// The swatches keep their order, so an export lists the colours as the palette does.
formats::PaletteData DataOf(const saved::Palette& palette) {
  formats::PaletteData data;
  data.name = palette.name;
  for (const saved::Swatch& s : palette.swatches) data.colours.push_back({s.name, s.colour});
  return data;
}

// A linked palette is read-only by nature: only a problem with its file is noted.
bool OnlyLinked(const saved::PaletteStatus& status) {
  // This goes by the wording of the store's reason. If that text no longer began with "Linked to
  // ", List would mark plain links as read-only, and Show, Export and the grid would print a note
  // for them.
  return status.readOnlyReason.startsWith(QStringLiteral("Linked to "));
}

// Empty for a palette that can be written or is merely linked, so callers can put the result into
// the error text without a test. The note leaves the status alone: reading a read-only palette
// still succeeds.
std::string ReadOnlyNote(std::string_view command, const saved::PaletteStatus& status) {
  if (!status.readOnly || OnlyLinked(status)) return {};
  return "tintora " + std::string(command) + ": note: read-only: " + Std(status.readOnlyReason) + "\n";
}

// The first argument is the joined word PaletteCommand makes, "palette list", so error lines name
// both words. This holds for the other handlers of palette words too.
Outcome List(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, {}, {}, a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}, {}};
  if (!a.operands.empty()) return Failed(arguments[0], "takes no names; " + Shown(a.operands[0]) + " is one too many");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  Outcome o;
  std::vector<JsonObject> items;
  for (const QString& id : store.palettes()) {
    // The palette is read before its title is asked for, since the title is known only once the
    // file has been read.
    const saved::Palette* palette = store.palette(id);
    const saved::PaletteStatus status = store.status(id);
    const std::string name = Std(store.title(id));
    const QString linked = store.linkedFile(id);
    if (a.json) {
      JsonObject entry;
      // Members that do not apply are written as null and not left out, so a script finds the same
      // keys in each entry, linked or not.
      entry.add("name", name)
          .add("file", Std(store.filePath(id)))
          .add("linked", linked.isEmpty() ? std::nullopt : std::optional<std::string>(Std(linked)))
          .add("theme", linked.isEmpty() ? std::nullopt
                                         : std::optional<std::string>(store.linksDarkTheme(id) ? "dark" : "light"))
          .add("colours", static_cast<int>(palette->swatches.size()))
          .add("readOnly", status.readOnly)
          .add("reason", status.readOnly ? std::optional<std::string>(Std(status.readOnlyReason)) : std::nullopt);
      items.push_back(entry);
    } else {
      // Fields are parted by tabs. Name and count come first on the line; what follows is optional
      // and told apart by its prefix, "linked: " or "read-only: ", so a script must not go by the
      // number of fields.
      o.out += name + "\t" + CountText(palette->swatches.size());
      if (!linked.isEmpty()) o.out += "\tlinked: " + Std(linked) + (store.linksDarkTheme(id) ? " (dark theme)" : "");
      if (status.readOnly && !OnlyLinked(status)) o.out += "\tread-only: " + Std(status.readOnlyReason);
      o.out += "\n";
    }
  }
  // With no palettes saved this is an empty array and the plain form prints nothing; both end with
  // status 0.
  if (a.json) o.out = Line(JsonObject().add("palettes", items).text());
  return o;
}

Outcome Show(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, {}, {}, a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}, {}};
  if (a.operands.size() != 1)
    return Failed(arguments[0], a.operands.empty() ? "needs a palette's name"
                                                   : "takes one palette; " + Shown(a.operands[1]) + " is one too many");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  const auto id = FindPalette(store, a.operands[0]);
  if (!id) return NoPalette(arguments[0], a.operands[0]);
  // The reference is to what the store handed out, so the session has to outlive its use.
  const saved::Palette& palette = *store.palette(*id);
  const saved::PaletteStatus status = store.status(*id);
  Outcome o;
  // The note goes to standard error, so the JSON or the list of colours on standard output stays
  // free of it.
  o.err = ReadOnlyNote(arguments[0], status);
  if (a.json) {
    std::vector<JsonObject> colours;
    for (const saved::Swatch& s : palette.swatches)
      colours.push_back(JsonObject().add("name", s.name).add("hex", CssHex(s.colour)));
    o.out = Line(JsonObject()
                     .add("name", Std(store.title(*id)))
                     .add("file", Std(store.filePath(*id)))
                     .add("readOnly", status.readOnly)
                     .add("colours", colours)
                     .text());
    return o;
  }
  o.out = Std(store.title(*id)) + ": " + CountText(palette.swatches.size()) + "\n";
  // The code comes first and the tab only with a name, so a colour without one is a bare code,
  // with no blank field after it.
  for (const saved::Swatch& s : palette.swatches) o.out += CssHex(s.colour) + (s.name.empty() ? "" : "\t" + s.name) + "\n";
  return o;
}

Outcome Export(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, "--to", "css, tailwind, sass, tokens or gpl", a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}, {}};
  if (a.operands.size() != 1)
    return Failed(arguments[0], a.operands.empty() ? "needs a palette's name"
                                                   : "takes one palette; " + Shown(a.operands[1]) + " is one too many");
  if (!a.value) return Failed(arguments[0], "needs --to css, tailwind, sass, tokens or gpl");
  // Points into the constant table, so it stays good after the loop; null means that no word
  // matched. The form is settled before the store is opened, so a mistyped one is reported without
  // reading any palette.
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
  // In JSON the whole export is one string member, line breaks escaped; otherwise it goes out
  // exactly as the exporter made it, with nothing added, ready to be redirected into a file.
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
  // A file that is really called "-" has to be given as "./-".
  const bool standardInput = path == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot open " + Shown(path);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  // fread gives 0 both at the end and after an error, so the loop ends either way and ferror below
  // tells the two apart. A text over the limit is still returned as read: the refusal is left to
  // the importer, which has the message for it.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
    // One byte more than the importer takes is enough for it to refuse the file.
    if (text.size() > formats::kMaxImportBytes) break;
  }
  // Asked before fclose, after which the stream may not be touched. Standard input is left open,
  // as it was not opened here.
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
  // For a path without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole
  // path is taken. Standard input and a path ending in a slash give an empty name, replaced at the
  // end.
  std::string name = path == "-" ? std::string() : path.substr(path.find_last_of('/') + 1);
  // The cut is at the first dot, not the last, so both parts of ".tokens.json" go. A dot at the
  // very start does not count: ".theme.css" keeps its whole name instead of becoming empty.
  if (const auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name.empty() ? "Imported colours" : name;
}

Outcome Import(const std::vector<std::string>& arguments) {
  const std::string& command = arguments[0];
  Arguments a;
  if (auto error = Parse(arguments, "--into", "a palette's name", a)) return Failed(command, *error);
  if (a.help) return {0, kPaletteHelp, {}, {}};
  if (a.operands.size() != 1)
    return Failed(command, a.operands.empty() ? "needs a file to read (- for standard input)"
                                              : "takes one file; " + Shown(a.operands[1]) + " is one too many");
  // A name of which CleanText leaves nothing is refused before the file is read, so standard input
  // is not used up for a command that cannot succeed.
  if (a.value && saved::CleanText(*a.value).empty()) return Failed(command, "--into needs a palette's name");
  std::string readError;
  const auto text = ReadFile(a.operands[0], readError);
  if (!text) return Failed(command, readError);
  // Only the text is handed over, not the path, so the file's suffix plays no part in how it is
  // read.
  const formats::ImportResult result = formats::ImportPalette(*text);
  Outcome o;
  // Returns a copy of the outcome with whatever was put into it before, so a JSON answer already
  // set goes out beside the error line, with status 1.
  const auto failed = [&](const std::string& message) {
    o.status = 1;
    o.err += "tintora " + command + ": " + message + "\n";
    return o;
  };
  const auto skippedJson = [&] {
    std::vector<JsonObject> list;
    for (const formats::SkippedValue& s : result.skipped)
      list.push_back(JsonObject().add("line", s.line).add("name", s.name).add("value", s.value).add("reason", s.reason));
    return list;
  };
  // Both themes have to be empty for this: a file with only a dark theme's colours goes on and is
  // saved.
  if (!result.error.empty() || (result.palette.colours.empty() && result.dark.colours.empty())) {
    // Why, in a sentence: the file is of no kind read, or of one but without a colour.
    std::string reason = result.error;
    if (reason.empty()) {
      const std::string summary = formats::ImportSummary(result);
      // Only the summary's first line fits the one-line error; without a line break find gives
      // npos and substr takes it all.
      reason = summary.substr(0, summary.find('\n'));  // "No colours found in a stylesheet."
    }
    std::string line = "nothing imported from " + Shown(a.operands[0]) + ": " + reason;
    if (!result.skipped.empty()) {
      // The error line tells the number and the first value only, while the JSON lists them all. A
      // line number of 0 or less is left out, as is an empty name.
      const formats::SkippedValue& s = result.skipped.front();
      const std::size_t n = result.skipped.size();
      line += " " + std::to_string(n) + (n == 1 ? " value" : " values") + " skipped, the first: " +
              (s.line > 0 ? "line " + std::to_string(s.line) + ": " : "") + (s.name.empty() ? "" : Shortened(s.name) + ": ") +
              Shortened(s.value) + " (" + s.reason + ").";
    }
    // The keys are those a script also finds after a successful import, with null and false in
    // place of results, and the reason added.
    if (a.json)
      o.out = Line(JsonObject()
                       .add("palette", nullptr)
                       .add("found", 0)
                       .add("mapped", result.mapped)
                       .add("skipped", skippedJson())
                       .add("dark", nullptr)
                       .add("saved", false)
                       .add("reason", reason)
                       .text());
    return failed(line);
  }

  // Opened only now, so a file that cannot be read or holds no colours is answered without
  // touching the saved palettes.
  StoreSession session;
  saved::PaletteStore& store = session.store();
  // What went where: the palette named (or a new one), and a dark theme's
  // colours into the palette of that name with " (dark)" (or a new one).
  const auto save = [&store](const std::string& name, bool findFirst, const formats::PaletteData& colours,
                             Saved& into) { return SaveInto(store, name, findFirst, colours, into); };
  // The name given with --into comes first, then the one the file itself carries, then one made
  // from the path: src/tokens.json without a name inside becomes "tokens".
  const std::string name = a.value                       ? *a.value
                           : result.palette.name.empty() ? NameFromFile(a.operands[0])
                                                         : result.palette.name;
  Saved light, dark;
  std::string title = name;
  if (!result.palette.colours.empty()) {
    if (auto error = save(name, a.value.has_value(), result.palette, light)) return failed(*error);
    // The dark palette is named after the title the store has, not the word typed: --into brand
    // that finds "Brand" leads to "Brand (dark)". With no light colours the name stays as chosen
    // above.
    title = Std(store.title(light.id));
  }
  // The dark colours look for an existing palette even without --into. The light palette is
  // written first, as its title is needed here, and it stays saved when this second write fails.
  if (!result.dark.colours.empty())
    if (auto error = save(title + " (dark)", true, result.dark, dark)) return failed(*error);

  const auto savedText = [&store](const Saved& s) { return SavedText(store, s); };
  const auto savedJson = [&](const Saved& s) {
    return JsonObject()
        .add("palette", Std(store.title(s.id)))
        .add("file", Std(store.filePath(s.id)))
        .add("created", s.created)
        .add("added", s.added)
        .add("renamed", s.renamed);
  };
  if (a.json) {
    // An empty light id means the file had a dark theme's colours only, so the main palette is
    // null, though its count of 0 is still told.
    JsonObject doc = light.id.isEmpty() ? JsonObject().add("palette", nullptr) : savedJson(light);
    doc.add("found", static_cast<int>(result.palette.colours.size()))
        .add("mapped", result.mapped)
        .add("skipped", skippedJson());
    if (dark.id.isEmpty())
      doc.add("dark", nullptr);
    else
      doc.add("dark", savedJson(dark).add("found", static_cast<int>(result.dark.colours.size())));
    // A write that failed has returned above, so this point is reached only when what was found
    // has been saved.
    o.out = Line(doc.add("saved", true).text());
    return o;
  }
  o.out = formats::ImportSummary(result);
  // The saved lines must start on a line of their own; an empty summary gets no line break, which
  // would print as a blank line.
  if (!o.out.empty() && o.out.back() != '\n') o.out += "\n";
  if (!light.id.isEmpty()) o.out += savedText(light);
  if (!dark.id.isEmpty()) o.out += savedText(dark);
  return o;
}

// Text for a stream, handed on in pieces of about 64 KiB.
class Pieces {
 public:
  // The text is written out once it reaches kPiece, so at most kPiece - 1 bytes are waiting when
  // more is added; with the extra 4096, additions up to that size need no new memory.
  explicit Pieces(std::FILE* to) : to_(to) { text_.reserve(kPiece + 4096); }
  // Writes what is left below a full piece, so the object has to go before its stream is closed.
  // In the grid's callbacks it is a local, and the rest goes out as they return.
  ~Pieces() { std::fwrite(text_.data(), 1, text_.size(), to_); }
  // A copy would hold the same waiting text and write it a second time when it goes.
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;
  Pieces& operator+=(std::string_view text) {
    text_ += text;
    if (text_.size() >= kPiece) {
      std::fwrite(text_.data(), 1, text_.size(), to_);
      text_.clear();
    }
    return *this;
  }

 private:
  static constexpr std::size_t kPiece = 65536;
  std::FILE* to_;
  std::string text_;
};

// The characters a terminal shows two cells wide: East Asian Width W and F
// (Unicode 14; CJK, Hangul, kana, full-width forms, the emoji shown as
// emoji by default), the gaps between them that hold no character taken in,
// and the emoji block Symbols and Pictographs Extended-A whole.
constexpr std::array<std::pair<char32_t, char32_t>, 81> kWide = {{
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3},
    {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA},
    {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B},
    {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x2E80, 0x303E},
    {0x3041, 0x3247}, {0x3250, 0x4DBF}, {0x4E00, 0xA4C6}, {0xA960, 0xA97C}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFE10, 0xFE19}, {0xFE30, 0xFE6B}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x16FE0, 0x1B2FB}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F320}, {0x1F32D, 0x1F335},
    {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0},
    {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D},
    {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
    {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6DF},
    {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
    {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x3FFFD}
}};

// The cells a character takes in a terminal: two for the wide ones, none
// for combining marks, format characters (zero-width joiner, variation
// selectors' kin) and Hangul's vowel and final jamo, which join the
// character before; one for the rest. The same in every locale, which
// wcwidth() is not.
std::size_t Cells(char32_t c) {
  // The combining marks start at U+0300, so plain Latin text is settled without a lookup. The soft
  // hyphen U+00AD, a format character, counts as one cell because of this line.
  if (c < 0x300) return 1;
  // Qt files these jamo under letters, so the category test below would let them through as one
  // cell.
  if ((c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF)) return 0;
  // Spacing marks are not in the test: they take room of their own and go on to the lookup.
  const QChar::Category category = QChar::category(c);
  if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || category == QChar::Other_Format)
    return 0;
  // Finds the first range that starts after the character, so only the one before it can hold it.
  // This needs kWide sorted and without overlaps. For U+4E2D it stops at 0xA960, and 0x4E00 to
  // 0xA4C6 before it gives 2; for U+2700 it stops at 0x2705, and 0x26FD before it ends too early,
  // which gives 1.
  const auto wide = std::upper_bound(kWide.begin(), kWide.end(), c,
                                     [](char32_t code, const auto& range) { return code < range.first; });
  // Below U+1100 the search stops at the first range, which has none before it, so this is asked
  // before std::prev.
  return wide != kWide.begin() && c <= std::prev(wide)->second ? 2 : 1;
}

// The width of a UTF-8 text in a terminal's cells. Bytes that form no
// character count as the U+FFFD Qt reads them as, one cell each.
std::size_t Width(std::string_view text) {
  std::size_t cells = 0;
  // toUcs4 joins surrogate pairs, so an emoji beyond U+FFFF is looked up once as a whole and not
  // as two halves.
  for (const char32_t c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4()) cells += Cells(c);
  return cells;
}

// The text with blanks after it to fill `width` cells.
std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t chars = Width(text);
  // The test keeps the unsigned subtraction from wrapping when the text is wider than the column;
  // such a text comes back uncut. Two Chinese characters take 4 cells, so a width of 10 adds 6
  // blanks, whatever their number of bytes.
  return text + std::string(width > chars ? width - chars : 0, ' ');
}

Outcome Link(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, "--as", "a palette's name", a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}, {}};
  if (a.operands.size() != 1)
    return Failed(arguments[0], a.operands.empty() ? "needs a file to link"
                                                   : "takes one file; " + Shown(a.operands[1]) + " is one too many");
  if (a.value && saved::CleanText(*a.value).empty()) return Failed(arguments[0], "--as needs a palette's name");
  const QString file = QFile::decodeName(QByteArray::fromStdString(a.operands[0]));
  // A missing file is a bad command line and is reported as such before the store is opened; a
  // file that is there but cannot be linked is told by the store's reason below.
  if (!QFileInfo::exists(file)) return Failed(arguments[0], "cannot open " + Shown(a.operands[0]) + ": no such file");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  saved::SaveResult result;
  QString darkId;
  // The id and the reason are read together: an empty id means nothing was linked, while an id
  // with a reason means that the link was made but the one for the dark theme was not.
  const QString id = store.link(file, a.value ? FromStd(*a.value) : QString(), &result, &darkId);
  Outcome o;
  if (id.isEmpty()) {
    o.status = 1;
    o.err = "tintora " + arguments[0] + ": not linked: " + Std(result.reason) + "\n";
    if (a.json) o.out = Line(JsonObject().add("linked", false).add("reason", Std(result.reason)).text());
    return o;
  }
  // The path printed is the one the store holds for the link, which is also what list shows, not
  // the argument as typed.
  const std::string path = Std(store.linkedFile(id));
  const auto described = [&store](const QString& linkId) {
    return JsonObject()
        .add("name", Std(store.title(linkId)))
        .add("colours", static_cast<int>(store.palette(linkId)->swatches.size()));
  };
  // A dark theme the link could not be made for is told, and fails the command.
  if (!result.reason.isEmpty()) {
    o.status = 1;
    o.err = "tintora " + arguments[0] + ": the dark theme not linked: " + Std(result.reason) + "\n";
  }
  // This answer is given with status 1 as well, since the main link exists even when the dark one
  // failed; its "dark" member is null when there is no dark id.
  if (a.json) {
    JsonObject linked;
    linked.add("linked", true)
        .add("name", Std(store.title(id)))
        .add("file", path)
        .add("colours", static_cast<int>(store.palette(id)->swatches.size()));
    if (darkId.isEmpty())
      linked.add("dark", nullptr);
    else
      linked.add("dark", described(darkId));
    o.out = Line(linked.text());
  } else {
    o.out = "Linked '" + Std(store.title(id)) + "' to " + path + ": " + CountText(store.palette(id)->swatches.size()) + ".\n";
    if (!darkId.isEmpty())
      o.out += "Linked '" + Std(store.title(darkId)) + "' to its dark theme: " +
               CountText(store.palette(darkId)->swatches.size()) + ".\n";
  }
  return o;
}

Outcome Unlink(const std::vector<std::string>& arguments) {
  Arguments a;
  if (auto error = Parse(arguments, {}, {}, a)) return Failed(arguments[0], *error);
  if (a.help) return {0, kPaletteHelp, {}, {}};
  if (a.operands.size() != 1)
    return Failed(arguments[0], a.operands.empty() ? "needs a linked palette's name"
                                                   : "takes one palette; " + Shown(a.operands[1]) + " is one too many");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  const auto id = FindPalette(store, a.operands[0]);
  if (!id) return NoPalette(arguments[0], a.operands[0]);
  const QString linked = store.linkedFile(*id);
  // An empty path means a palette kept in the store itself. It is turned away here, before
  // remove(), so that unlink takes away links and not a palette's own colours.
  if (linked.isEmpty())
    return Failed(arguments[0], Shown(Std(store.title(*id))) + " is a palette of its own, not a link (palette link makes one)");
  // Title and path are taken before remove(), as the answer names both when the link is gone.
  const std::string name = Std(store.title(*id));
  const saved::SaveResult removed = store.remove(*id);
  Outcome o;
  if (!removed.saved) {
    o.status = 1;
    o.err = "tintora " + arguments[0] + ": not unlinked: " + Std(removed.reason) + "\n";
    return o;
  }
  if (a.json)
    o.out = Line(JsonObject().add("unlinked", true).add("name", name).add("file", Std(linked)).text());
  else
    o.out = "Unlinked '" + name + "'; " + Std(linked) + " stays as it is.\n";
  return o;
}

}  // namespace

Outcome PaletteCommand(const std::vector<std::string>& arguments) {
  // The handlers share one signature, so a new word needs a row here and a larger size, besides
  // the two messages below and the help.
  static constexpr std::array<std::pair<const char*, Outcome (*)(const std::vector<std::string>&)>, 6> kWords = {{
      {"list", List}, {"show", Show}, {"export", Export}, {"import", Import}, {"link", Link}, {"unlink", Unlink}}};
  if (arguments.size() < 2)
    return Failed("palette", "needs list, show, export, import, link or unlink (see tintora palette --help)");
  const std::string& word = arguments[1];
  if (word == "--help" || word == "-h") return {0, kPaletteHelp, {}, {}};
  for (const auto& [name, run] : kWords) {
    if (word != name) continue;
    // Word and command become one: palette, show, Brand turns into "palette show", Brand. The
    // handler then finds its own name for messages in the first place and its arguments after it.
    std::vector<std::string> sub{"palette " + word};
    sub.insert(sub.end(), arguments.begin() + 2, arguments.end());
    return run(sub);
  }
  return Failed("palette", "unknown word " + Shown(word) + " (list, show, export, import, link or unlink)");
}

Outcome GridCommand(const std::vector<std::string>& arguments) {
  const std::string_view command = "grid";
  Arguments a;
  if (auto error = Parse(arguments, "--level", kLevelKeywords, a)) return Failed(command, *error);
  if (a.help) return {0, kGridHelp, {}, {}};
  if (a.operands.size() != 1)
    return Failed(command, a.operands.empty() ? "needs a palette's name"
                                              : "takes one palette; " + Shown(a.operands[1]) + " is one too many");
  // No --level means NormalAA; a word LevelFromKeyword does not know gives nothing and is refused
  // on the next line.
  const std::optional<Level> level = a.value ? LevelFromKeyword(*a.value) : Level::NormalAA;
  if (!level) return Failed(command, "unknown level " + Shown(*a.value) + " (" + kLevelKeywords + ")");
  StoreSession session;
  saved::PaletteStore& store = session.store();
  const auto id = FindPalette(store, a.operands[0]);
  if (!id) return NoPalette(command, a.operands[0]);
  const saved::Palette& palette = *store.palette(*id);
  std::vector<contrastgrid::Entry> entries;
  for (const saved::Swatch& s : palette.swatches) entries.push_back({s.name, s.colour});
  // Shared, because the callback runs after this function has returned and std::function wants
  // something it can copy. The session is gone by then, so the callbacks take the grid, the title
  // and the level by value and must not use the store.
  const auto grid =
      std::make_shared<const contrastgrid::ContrastGrid>(std::move(entries), contrastgrid::Options(*level));

  Outcome o;
  o.err = ReadOnlyNote(command, store.status(*id));
  const std::string title = Std(store.title(*id));
  // A grid with nothing to show says why itself. The line is added to the error text, which may
  // hold the read-only note already.
  if (!grid->emptyText().empty()) {
    o.status = 1;
    o.err += "tintora grid: " + Shown(title) + ": " + grid->emptyText() + "\n";
    return o;
  }
  // A palette of n colours has n² - n pairs: the grid is written as it is
  // worked out, never held whole.
  if (a.json) {
    o.more = [grid, title, level](std::FILE* to) {
      Pieces out(to);
      // open() leaves the object without its brace; the two arrays are then written by hand with
      // their own commas, and the last line closes both the second array and the object.
      out += JsonObject()
                 .add("palette", title)
                 .add("level", LevelKeyword(*level))
                 .add("threshold", Threshold(*level))
                 .open();
      out += ",\"colours\":[";
      // The order matters to readers of the JSON: the pairs below name their colours by position
      // in this array, counted from 0.
      for (int i = 0; i < static_cast<int>(grid->entries().size()); ++i) {
        if (i) out += ",";
        out += JsonObject()
                   .add("name", grid->nameOf(i))
                   .add("hex", CssHex(grid->entries()[static_cast<std::size_t>(i)].colour))
                   .text();
      }
      out += "],\"pairs\":[";
      // The first cell may be one that is skipped, a colour on itself, so a flag and not the
      // position decides where a comma goes.
      bool first = true;
      for (const int t : grid->rows())
        for (const int b : grid->columns()) {
          const contrastgrid::Cell c = grid->cell(t, b);
          if (c.same) continue;
          if (!first) out += ",";
          first = false;
          out += JsonObject()
                     .add("text", t)
                     .add("background", b)
                     .add("ratio", c.ratio)
                     .add("ratioText", c.ratioText)
                     .add("passes", c.passes)
                     .text();
        }
      out += "]}\n";
    };
    return o;
  }
  // A row a text colour, a column a background; each cell "4.47 fail".
  o.more = [grid, title, level](std::FILE* to) {
    const auto& rows = grid->rows();
    const auto& columns = grid->columns();
    const std::string corner = "text \\ background";
    // The widths are settled from the names before anything is written, since a line sent to the
    // stream cannot be widened later. The cells themselves are not needed for it and are worked
    // out row by row.
    std::size_t first = Width(corner);
    for (const int t : rows) first = std::max(first, Width(grid->nameOf(t)));
    std::vector<std::size_t> widths;
    // A column is at least ten cells wide, which holds the longest entry, "21.00 pass", as 21 is
    // the highest contrast ratio there is; a longer colour name widens it.
    for (const int b : columns) widths.push_back(std::max<std::size_t>(Width(grid->nameOf(b)), 10));
    Pieces out(to);
    // Takes off the blanks that padding leaves after the last column, so lines carry none at their
    // end.
    const auto put = [&out](std::string line) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line;
      out += "\n";
    };
    out += "Contrast grid of " + title + ": " + LevelName(*level) + "\n";
    std::string header = Padded(corner, first);
    for (std::size_t j = 0; j < columns.size(); ++j) header += "  " + Padded(grid->nameOf(columns[j]), widths[j]);
    put(std::move(header));
    for (const int t : rows) {
      std::string line = Padded(grid->nameOf(t), first);
      for (std::size_t j = 0; j < columns.size(); ++j) {
        const contrastgrid::Cell c = grid->cell(t, columns[j]);
        // A colour on itself has no verdict and shows as a dash, padded like the others so that
        // the columns after it stay in line.
        line += "  " + Padded(c.same ? "-" : c.ratioText + (c.passes ? " pass" : " fail"), widths[j]);
      }
      put(std::move(line));
    }
  };
  return o;
}

Outcome PaletteNames() {
  StoreSession session;
  Outcome o;
  for (const QString& id : session.store().palettes()) {
    // Called for its reading alone: title() knows the palette's name only after that.
    session.store().palette(id);
    o.out += Line(Std(session.store().title(id)));
  }
  return o;
}

std::optional<std::string> SaveColours(const std::string& name, const formats::PaletteData& colours,
                                       std::string& said) {
  StoreSession session;
  Saved saved;
  // Looks for an existing palette of that name first and makes one only when there is none. The
  // reason returned is without the command's name, which is left to the caller, and `said` is not
  // touched on failure.
  if (auto error = SaveInto(session.store(), name, true, colours, saved)) return error;
  said = SavedText(session.store(), saved);
  return std::nullopt;
}

}  // namespace tintora::cli
