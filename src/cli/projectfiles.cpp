// SPDX-License-Identifier: MIT
// `tintora check` and `tintora fix`: a project's stylesheet judged where it
// is, and its failing colours fixed in place.
#include "cli/projectfiles.h"

#include <QFile>
#include <QString>

#include <array>
#include <string_view>

#include "cli/arguments.h"
#include "cli/json.h"
#include "colour/contrast.h"
#include "colour/css.h"
#include "formats/import.h"
#include "palettestore/files.h"
#include "project/fix.h"
#include "project/pairs.h"

namespace tintora::cli {

namespace {

// Runs two commands over one colour file: one judges colour pairs and prints the results, the
// other computes edits and writes them back. Both go the same way: Read turns the arguments into
// Options, Load fetches the file's bytes, and the project functions work on a view of those bytes.
// A problem found on the way comes back as an error line, which the command hands to Failed. The
// fixing command keeps the bytes it loaded until the end, because the diff and the final
// replacement are both made against them.
constexpr const char* kCheckHelp =
    "Usage: tintora check FILE [--pair TEXT:BACKGROUND]... [--level LEVEL] [--json]\n"
    "\n"
    "Judges the contrast of the colours a web project's file pairs, as WCAG 2.2\n"
    "measures it, for a build check. Without --pair, every rule of a stylesheet\n"
    "(CSS, SCSS, Less, a Tailwind theme) that sets both `color` and a one-colour\n"
    "`background` or `background-color`; a value may name a variable of the file\n"
    "(var(--x), $x, @x). With --pair, the two colours of the file so named, as\n"
    "`palette import` names them: a custom property without --, a Sass variable\n"
    "without $, a token's path joined with -. Design tokens and GIMP palettes\n"
    "need --pair. A pair whose colours a dark theme declares again is judged in\n"
    "it too. One line a pair: where, the two colours, the ratio cut to two\n"
    "decimals, and pass or fail at LEVEL.\n"
    "\n"
    "  --pair TEXT:BACKGROUND  judge these two colours (again for more pairs)\n"
    "  --level LEVEL  aa (normal text, the default), aa-large, aaa, aaa-large or\n"
    "                 graphics\n"
    "  --json         print one JSON object instead\n"
    "  --help, -h     print this help\n"
    "\n"
    "Exit status: 0 when every pair passes LEVEL, 1 when one fails, 2 when the\n"
    "file cannot be read or the command line is bad.\n"
    "\n"
    "Examples:\n"
    "  tintora check src/styles.css\n"
    "  tintora check tokens.json --pair text:surface --pair link:surface --level aaa\n";

// The exit statuses promised here are set by hand in FixCommand, so a change to either has to be
// made in both.
constexpr const char* kFixHelp =
    "Usage: tintora fix FILE --pair TEXT:BACKGROUND... [--change text|background]\n"
    "                   [--level LEVEL] [--dry-run]\n"
    "\n"
    "Writes the nearest colour that passes LEVEL into a stylesheet (CSS, SCSS,\n"
    "Less, a Tailwind theme) or design tokens, where the failing colour is\n"
    "defined: its hue kept, its lightness changed, in the value's own form (hex\n"
    "stays hex, rgb() keeps its commas, oklch() its decimals, a token's\n"
    "components stay in their colour space; a name becomes hex). Only that\n"
    "value's bytes change. A colour that is an alias of another is pointed at\n"
    "a colour of the file that passes and lies near the fix, or else given a\n"
    "value of its own; what it followed stays. A pair that passes changes\n"
    "nothing, and so does a fix that would make a pair of another theme fail.\n"
    "Each pair is fixed in each theme it is judged in (see tintora check --help).\n"
    "\n"
    "The file is replaced atomically, only if it has not changed since it was\n"
    "read; its permissions and owner are kept, and a symbolic link stays a link.\n"
    "\n"
    "  --pair TEXT:BACKGROUND  the colours to fix, named as check names them\n"
    "  --change SIDE   text (the default) or background: the colour that changes\n"
    "  --level LEVEL   aa (the default), aa-large, aaa, aaa-large or graphics\n"
    "  --dry-run       print the change as a unified diff and write nothing\n"
    "  --help, -h      print this help\n"
    "\n"
    "Exit status: 0 when every pair passes now, 1 when one cannot be made to\n"
    "pass, 2 when nothing could be written (a bad command line, a file that\n"
    "cannot be read or changed, a GIMP palette).\n"
    "\n"
    "Examples:\n"
    "  tintora fix src/styles.css --pair muted:surface\n"
    "  tintora fix theme.scss --pair link:body-bg --change background --dry-run\n";

// Holds what Read gathers for either command. The defaults are what a command uses when the option
// is not given; an empty file means that none was named yet.
struct Options {
  std::string file;
  std::vector<project::PairName> pairs;
  Level level = Level::NormalAA;
  project::Change change = project::Change::Text;
  bool json = false, dryRun = false, help = false;
};

// The command's options; the error line, or nothing.
std::optional<std::string> Read(const std::vector<std::string>& arguments, bool fix, Options& o) {
  // Once true it stays true: each later argument is then taken as the file, even one that begins
  // with a dash.
  bool optionsEnd = false;
  // Starts at 1, so the caller must pass one element ahead of the options; it is not looked at
  // here.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    auto [word, value] = SplitOption(arguments[i], optionsEnd);
    // Gives an option's value: the part SplitOption found in the same argument, or else the next
    // argument. In the second case it moves i on, so that the loop does not read the value again
    // as an option. The next argument is taken whatever it looks like: `--level --json` reads
    // "--json" as the level and ends in the unknown level error.
    const auto takes = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // A lone "-" counts as a file name here, not as an option. The test comes first so that after
    // "--" no option branch can be reached.
    if (optionsEnd || word == "-" || !word.starts_with("-")) {
      if (!o.file.empty()) return "takes one file; " + Shown(arguments[i]) + " is one too many";
      o.file = arguments[i];
    } else if (word == "--") {
      optionsEnd = true;
    } else if (word == "--help" || word == "-h") {
      o.help = true;
    } else if (word == "--pair") {
      const auto pair = takes();
      if (!pair) return std::string("--pair needs TEXT:BACKGROUND");
      const auto read = project::ReadPairName(*pair);
      if (!read) return "--pair takes TEXT:BACKGROUND, two names and one colon, not " + Shown(*pair);
      // Pairs add up over repeated options, while a repeated --level or --change replaces the
      // earlier one.
      o.pairs.push_back(*read);
    } else if (word == "--level") {
      const auto level = takes();
      if (!level) return "--level needs " + std::string(kLevelKeywords);
      const std::optional<Level> read = LevelFromKeyword(*level);
      if (!read) return "unknown level " + Shown(*level) + " (" + kLevelKeywords + ")";
      o.level = *read;
    } else if (word == "--json" && !fix && !value) {
      // The `fix` flag decides which options exist: --json belongs to check, --dry-run and
      // --change to fix. With the other command they fall through to the unknown option error, and
      // so does a switch given a value, such as `--json=1`.
      o.json = true;
    } else if (word == "--dry-run" && fix && !value) {
      o.dryRun = true;
    } else if (word == "--change" && fix) {
      const auto side = takes();
      if (!side) return std::string("--change needs text or background");
      if (*side == "text")
        o.change = project::Change::Text;
      else if (*side == "background")
        o.change = project::Change::Background;
      else
        return "--change takes text or background, not " + Shown(*side);
    } else {
      return "unknown option " + Shown(arguments[i]);
    }
  }
  // Help is looked at before the missing file and pair, so `--help` works alone. It does not
  // excuse a bad option, since those return from inside the loop.
  if (o.help) return std::nullopt;
  if (o.file.empty()) return std::string("needs a file to read");
  // Only fix insists on a pair; check can fall back on the rules of a stylesheet.
  if (fix && o.pairs.empty()) return std::string("needs --pair TEXT:BACKGROUND: the colours to fix");
  return std::nullopt;
}

// The file's text, or the error line.
std::optional<std::string> Load(const std::string& path, QByteArray& bytes) {
  // The argument's bytes go through Qt's file name decoding. FixCommand decodes the path the same
  // way when it writes, so that both steps reach the same file.
  const saved::FileRead read = saved::ReadWholeFile(QFile::decodeName(QByteArray::fromStdString(path)));
  if (read.status == saved::FileRead::Status::Missing) return "cannot read " + Shown(path) + ": no such file";
  // This error is passed on as the store words it, whereas the missing file above gets a line made
  // here.
  if (read.status == saved::FileRead::Status::Failed) return read.error.toStdString();
  bytes = read.bytes;
  return std::nullopt;
}

// The view owns nothing: the byte array must outlive it and stay unchanged while it is in use. The
// size is passed along, so a zero byte in the file does not cut the text short.
std::string_view AsText(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

// A colour as a line shows it: its name or written value, and its code
// where that says something more.
std::string Described(const project::Side& side) {
  // The written value is upper-cased, ASCII letters only, and compared with the code. "#2563eb"
  // becomes "#2563EB" and is shown alone if that is the code; a name such as "muted" becomes
  // "MUTED", does not match, and is shown with the code in brackets.
  const std::string hex = CssHex(side.colour);
  std::string lower = side.shown, upper = hex;
  for (char& c : lower) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (lower == upper) return side.shown;
  return side.shown + " (" + hex + ")";
}

JsonObject SideJson(const project::Side& side) {
  JsonObject o;
  o.add("shown", side.shown).add("colour", CssHex(side.colour));
  // The key is left out, not written empty, when there is no declared value, so readers of the
  // JSON must allow for its absence.
  if (!side.source.declared.empty()) o.add("declared", side.source.declared);
  o.add("line", side.source.line);
  return o;
}

}  // namespace

Outcome CheckCommand(const std::vector<std::string>& arguments) {
  const std::string_view command = "check";
  Options o;
  if (auto error = Read(arguments, false, o)) return Failed(command, *error);
  if (o.help) return {0, kCheckHelp, {}, {}};
  QByteArray bytes;
  if (auto error = Load(o.file, bytes)) return Failed(command, *error);
  const formats::ImportResult file = formats::ReadProjectFile(AsText(bytes));
  if (!file.error.empty()) return Failed(command, Shown(o.file) + ": " + file.error);
  // Only a stylesheet has rules that pair colours, so any other kind stops here before JudgeRules
  // could be asked about it.
  if (o.pairs.empty() && file.kind != formats::ImportKind::Stylesheet)
    return Failed(command, Shown(o.file) + " names no pairs of its own: give them with --pair TEXT:BACKGROUND");
  // Named pairs replace the file's own rules, they do not add to them: with --pair, JudgeRules is
  // not called.
  const project::Judgement judgement = o.pairs.empty() ? project::JudgeRules(file, Threshold(o.level))
                                                       : project::JudgeNamed(file, o.pairs, Threshold(o.level));
  if (!judgement.error.empty()) return Failed(command, Shown(o.file) + ": " + judgement.error);

  Outcome out;
  std::size_t failing = 0;
  // One failing pair is enough for status 1. With no pairs at all the count stays 0, so the status
  // is 0 and the JSON says that it passes.
  for (const project::JudgedPair& p : judgement.pairs) failing += p.passes ? 0 : 1;
  out.status = failing > 0 ? 1 : 0;
  if (o.json) {
    // Pairs that pass are listed too; `passes` in each entry tells them apart.
    std::vector<JsonObject> pairs;
    for (const project::JudgedPair& p : judgement.pairs) {
      JsonObject entry;
      entry.add("line", p.line)
          .add("selector", p.selector)
          .add("theme", p.dark ? "dark" : "light")
          .add("text", SideJson(p.text))
          .add("background", SideJson(p.background))
          .add("ratio", p.ratio)
          .add("ratioText", RatioText(p.ratio))
          .add("passes", p.passes);
      pairs.push_back(entry);
    }
    JsonObject json;
    json.add("file", o.file)
        .add("level", LevelKeyword(o.level))
        .add("target", Threshold(o.level))
        .add("pairs", pairs)
        .add("failing", static_cast<int>(failing))
        .add("passes", failing == 0);
    out.out = Line(json.text());
    return out;
  }
  for (const project::JudgedPair& p : judgement.pairs) {
    std::string line = o.file;
    if (p.line > 0) line += ":" + std::to_string(p.line);
    line += ": ";
    // The theme is named only when it is the dark one: after the selector if there is one, or else
    // in its place.
    if (!p.selector.empty()) line += p.selector + (p.dark ? " (dark theme)" : "") + ": ";
    else if (p.dark) line += "dark theme: ";
    line += Described(p.text) + " on " + Described(p.background) + ": " + RatioText(p.ratio) + ":1 " +
            (p.passes ? "pass " : "fail ") + std::string(LevelShortName(o.level));
    out.out += Line(line);
  }
  // An empty result gets a sentence of its own, so that a status of 0 is not taken for pairs that
  // were judged and passed. Otherwise a total closes the list, such as "1 pair, 0 failing" or "3
  // pairs, 1 failing" and the level.
  if (judgement.pairs.empty())
    out.out = Line(o.file + ": no rule sets both a text colour and a background; nothing to judge");
  else
    out.out += Line(std::to_string(judgement.pairs.size()) + (judgement.pairs.size() == 1 ? " pair, " : " pairs, ") +
                    std::to_string(failing) + " failing " + std::string(LevelShortName(o.level)));
  return out;
}

Outcome FixCommand(const std::vector<std::string>& arguments) {
  const std::string_view command = "fix";
  Options o;
  if (auto error = Read(arguments, true, o)) return Failed(command, *error);
  if (o.help) return {0, kFixHelp, {}, {}};
  QByteArray bytes;
  if (auto error = Load(o.file, bytes)) return Failed(command, *error);
  // Works on the text in memory and returns the edits and the new text; the file itself is
  // untouched until ReplaceFile below.
  const project::FixOutcome fixed = project::Fix(AsText(bytes), o.pairs, o.change, Threshold(o.level));
  if (!fixed.error.empty()) return Failed(command, Shown(o.file) + ": " + fixed.error);

  Outcome out;
  // Set before the edits are looked at, so if one pair is out of reach while another was edited,
  // the edit is still written and the status is 1.
  out.status = fixed.unreachable ? 1 : 0;
  // What changed goes with the diff's standard error, so that the diff alone
  // is on standard output.
  std::string& said = o.dryRun ? out.err : out.out;
  for (const std::string& line : fixed.said) said += (o.dryRun ? "tintora fix: " : "") + line + "\n";
  // Without edits the file is not rewritten, and no "written" line or diff follows what was said.
  if (fixed.edits.empty()) return out;
  if (o.dryRun) {
    out.out = project::UnifiedDiff(o.file, AsText(bytes), fixed.edits);
    return out;
  }
  const QByteArray written(fixed.text.data(), static_cast<qsizetype>(fixed.text.size()));
  // The bytes read at the start are passed as the expected content. They must be the loaded ones,
  // not a fresh read, or a change made to the file in the meantime would be overwritten.
  if (const auto error = saved::ReplaceFile(QFile::decodeName(QByteArray::fromStdString(o.file)), written,
                                            std::optional<QByteArray>(bytes))) {
    // Replaces the 0 or 1 set above, since a failed write matters more than whether each pair
    // could be reached.
    out.status = 2;
    out.err += "tintora fix: nothing written: " + error->toStdString() + "\n";
    return out;
  }
  out.out += o.file + " written\n";
  return out;
}

}  // namespace tintora::cli
