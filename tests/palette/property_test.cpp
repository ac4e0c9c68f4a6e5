// SPDX-License-Identifier: MIT
// Properties over generated palettes (RapidCheck; RC_PARAMS="seed=N" replays
// a run):
//  - every file the reader takes whole is written back byte for byte, and
//    the reader names exactly the lines it cannot read;
//  - long histories of the window's edits, undos and redos, mixed with other
//    programs' saves, keep the entries as a plain model of them says, every
//    line no step touched, and the entries' identities.

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "palette/edit.h"
#include "palette/gpl.h"
#include "palette/naming.h"
#include "palette/palette.h"

namespace tintora::saved {
namespace {

// Bytes readable in a failure message, one file line per message line.
std::string Escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n    ";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b >= 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Generated files

// A word of a name: its bytes in the file and the name a reader shows.
struct Word {
  std::string bytes, shown;
};
// Words valid in UTF-8. Every Latin-1 byte used below is 0xC0 or above, so
// never a continuation byte: a name holding one is not UTF-8 whatever
// surrounds it.
const std::vector<Word> kUtf8Words = {{"red", "red"},
                                      {"Blue", "Blue"},
                                      {"a", "a"},
                                      {"x1", "x1"},
                                      {"#F00", "#F00"},
                                      {"50%", "50%"},
                                      {"7", "7"},
                                      {"Gr\xC3\xBCn", "Gr\xC3\xBCn"},
                                      {"\xE6\x9C\xB1\xE8\x89\xB2", "\xE6\x9C\xB1\xE8\x89\xB2"},
                                      {"\xF0\x9F\x8C\xBB", "\xF0\x9F\x8C\xBB"}};
const std::vector<Word> kAsciiWords = {{"red", "red"}, {"Blue", "Blue"}, {"a", "a"}, {"x1", "x1"}, {"7", "7"}};
const std::vector<Word> kLatin1Words = {{"Caf\xE9", "Caf\xC3\xA9"}, {"Gr\xFCn", "Gr\xC3\xBCn"}, {"\xDF", "\xC3\x9F"}};
// Between words: a tab shows as a space.
const std::vector<Word> kSeparators = {{" ", " "}, {"  ", "  "}, {"\t", " "}};

struct GenName {
  std::string bytes, shown;
  bool latin1 = false;
};

// One to three words; a Latin-1 name mixes Latin-1 and ASCII words only.
rc::Gen<GenName> NameGen(bool mayBeLatin1) {
  return rc::gen::exec([mayBeLatin1] {
    GenName name;
    name.latin1 = mayBeLatin1 && *rc::gen::inRange(0, 4) == 0;
    const int count = *rc::gen::inRange(1, 4);
    for (int k = 0; k < count; ++k) {
      if (k > 0) {
        const Word separator = *rc::gen::elementOf(kSeparators);
        name.bytes += separator.bytes;
        name.shown += separator.shown;
      }
      Word word;
      if (!name.latin1)
        word = *rc::gen::elementOf(kUtf8Words);
      else if (k == 0 || *rc::gen::arbitrary<bool>())
        word = *rc::gen::elementOf(kLatin1Words);
      else
        word = *rc::gen::elementOf(kAsciiWords);
      name.bytes += word.bytes;
      name.shown += word.shown;
    }
    return name;
  });
}

rc::Gen<int> ChannelGen() {
  // Few values, so that entries share colours often.
  return rc::gen::oneOf(rc::gen::element(0, 7, 128, 255), rc::gen::inRange(0, 256));
}

enum class Kind { Header, Blank, Comment, Name, Columns, Entry, Junk };

struct GenLine {
  Kind kind = Kind::Blank;
  std::string body;  // without the line end
  std::string end;
  std::string shown;  // Name and Entry: the name as read
  bool latin1 = false;
  Rgb colour;       // Entry
  int columns = 0;  // Columns
};

struct GenFile {
  std::vector<GenLine> lines;  // the header first

  std::string Bytes() const {
    std::string out;
    for (const GenLine& line : lines) out += line.body + line.end;
    return out;
  }
  // The line end new lines get: the header's.
  std::string LineEnd() const { return lines.front().end.empty() ? "\n" : lines.front().end; }
  const GenLine* LastOf(Kind kind) const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
};

void showValue(const GenFile& file, std::ostream& os) { os << "\n    " << Escaped(file.Bytes()); }

std::string Zeros() { return std::string(*rc::gen::weightedElement<std::size_t>({{6, 0}, {1, 1}, {1, 2}}), '0'); }

GenLine EntryLineOf(Rgb colour) {
  GenLine line;
  line.kind = Kind::Entry;
  line.colour = colour;
  const int values[3] = {colour.red, colour.green, colour.blue};
  if (*rc::gen::arbitrary<bool>()) {  // lined up in three places, as GIMP writes
    for (int k = 0; k < 3; ++k) {
      const std::string digits = std::to_string(values[k]);
      if (k > 0) line.body += ' ';
      line.body.append(3 - digits.size(), ' ');
      line.body += digits;
    }
  } else {  // by hand
    line.body = *rc::gen::element<std::string>("", " ", "\t", "  ");
    for (int k = 0; k < 3; ++k) {
      if (k > 0) line.body += *rc::gen::element<std::string>(" ", "\t", "  ", " \t");
      line.body += Zeros() + std::to_string(values[k]);
    }
  }
  if (*rc::gen::inRange(0, 5) != 0) {
    const GenName name = *NameGen(true);
    line.body += *rc::gen::element<std::string>("\t", " ", "  ", "\t\t") + name.bytes +
                 *rc::gen::element<std::string>("", "", " ", "\t");
    line.shown = name.shown;
    line.latin1 = name.latin1;
  } else {
    line.body += *rc::gen::element<std::string>("", "", "\t", " ");
  }
  return line;
}

GenLine LineOf(Kind kind) {
  GenLine line;
  line.kind = kind;
  switch (kind) {
    case Kind::Entry:
      return EntryLineOf({*ChannelGen(), *ChannelGen(), *ChannelGen()});
    case Kind::Blank:
      line.body = *rc::gen::element<std::string>("", "", " ", "\t", "  \t");
      break;
    case Kind::Comment:
      line.body = *rc::gen::element<std::string>("", " ", "\t") + "#";
      if (*rc::gen::arbitrary<bool>()) line.body += " " + (*NameGen(true)).bytes;
      break;
    case Kind::Name: {
      const GenName name = *rc::gen::inRange(0, 5) == 0 ? GenName{} : *NameGen(true);
      line.body = *rc::gen::element<std::string>("", " ") +
                  "Name:" + *rc::gen::element<std::string>("", " ", "  ", "\t") + name.bytes +
                  *rc::gen::element<std::string>("", "", " ", "\t");
      line.shown = name.shown;
      line.latin1 = name.latin1;
      break;
    }
    case Kind::Columns:
      line.columns = *rc::gen::inRange(0, 257);
      line.body = *rc::gen::element<std::string>("", " ") + "Columns:" + *rc::gen::element<std::string>("", " ", "\t") +
                  Zeros() + std::to_string(line.columns) + *rc::gen::element<std::string>("", " ");
      break;
    case Kind::Junk:  // each one a line the reader must report
      line.body = *rc::gen::element<std::string>("hello", "256 0 0", "12 34", "1,2,3 x", "-1 0 0", "Columns: many",
                                                 "1 2 3.5", "Name");
      break;
    case Kind::Header:
      break;
  }
  return line;
}

// A palette file: a header (with or without a byte order mark), then up to
// twenty lines of every kind in any order, LF or CRLF (a few lines the other
// one), the last line with or without its end. `junk` adds lines the reader
// cannot read.
rc::Gen<GenFile> FileGen(bool junk) {
  return rc::gen::exec([junk] {
    GenFile file;
    const std::string usual = *rc::gen::element<std::string>("\n", "\r\n");
    const std::string other = usual == "\n" ? "\r\n" : "\n";
    const auto end = [&] { return *rc::gen::weightedElement<std::string>({{9, usual}, {1, other}}); };
    GenLine header;
    header.kind = Kind::Header;
    header.body = (*rc::gen::arbitrary<bool>() ? "\xEF\xBB\xBF" : "") + std::string("GIMP Palette") +
                  *rc::gen::element<std::string>("", "", " ");
    header.end = end();
    file.lines.push_back(header);
    const int count = *rc::gen::inRange(0, 21);
    int entries = 0;
    for (int i = 0; i < count; ++i) {
      Kind kind =
          junk ? *rc::gen::weightedElement<Kind>({{8, Kind::Entry},
                                                  {2, Kind::Blank},
                                                  {3, Kind::Comment},
                                                  {1, Kind::Name},
                                                  {1, Kind::Columns},
                                                  {1, Kind::Junk}})
               : *rc::gen::weightedElement<Kind>(
                     {{8, Kind::Entry}, {2, Kind::Blank}, {3, Kind::Comment}, {1, Kind::Name}, {1, Kind::Columns}});
      if (kind == Kind::Entry && entries == 12) kind = Kind::Comment;
      if (kind == Kind::Entry) ++entries;
      GenLine line = LineOf(kind);
      line.end = end();
      file.lines.push_back(std::move(line));
    }
    if (*rc::gen::inRange(0, 3) == 0) file.lines.back().end.clear();
    return file;
  });
}

// What a reader shows of an entry: its name, colour and whether the name's
// bytes were Latin-1.
std::string Shown(const std::string& name, const Rgb& colour, bool latin1) {
  return name + " #" + colour.code() + (latin1 ? " (Latin-1)" : "");
}

std::vector<std::string> ShownEntries(const Palette& palette, bool withLatin1) {
  std::vector<std::string> out;
  for (const Swatch& s : palette.swatches) out.push_back(Shown(s.name, s.colour, withLatin1 && s.latin1));
  return out;
}

RC_GTEST_PROP(PaletteFileProperties, WholeFilesAreWrittenBackByteForByte, ()) {
  const GenFile file = *FileGen(true);
  const std::string bytes = file.Bytes();
  const GplRead read = ReadGpl(bytes);

  std::vector<int> broken, reported;
  for (std::size_t i = 0; i < file.lines.size(); ++i)
    if (file.lines[i].kind == Kind::Junk) broken.push_back(static_cast<int>(i) + 1);
  for (const GplProblem& problem : read.problems) reported.push_back(problem.line);
  RC_ASSERT(reported == broken);

  std::vector<std::string> expected;
  for (const GenLine& line : file.lines)
    if (line.kind == Kind::Entry) expected.push_back(Shown(line.shown, line.colour, line.latin1));
  RC_ASSERT(ShownEntries(read.palette, true) == expected);
  const GenLine* name = file.LastOf(Kind::Name);
  RC_ASSERT(read.palette.name == (name ? name->shown : std::string()));
  RC_ASSERT(read.palette.nameLatin1 == (name && name->latin1));
  const GenLine* columns = file.LastOf(Kind::Columns);
  RC_ASSERT(read.palette.columns == (columns ? columns->columns : 0));

  if (read.ok()) {
    const std::string written = WriteGpl(read.palette);
    if (written != bytes) RC_FAIL("written back as\n    " + Escaped(written));
  }
}

// ---------------------------------------------------------------------------
// Histories of edits

// The plain model: the entries in order by identity, name and colour, and
// the palette's name.
struct Entry {
  EntryId id = 0;
  std::string name;
  Rgb colour;
  bool latin1 = false;  // the name's bytes in memory are Latin-1
};
struct Model {
  std::vector<Entry> entries;
  std::string name;
  bool nameLatin1 = false;
  int columns = 0;
};

std::optional<std::size_t> Find(const Model& model, EntryId id) {
  for (std::size_t i = 0; i < model.entries.size(); ++i)
    if (model.entries[i].id == id) return i;
  return std::nullopt;
}

// A name the planners give: `name`, or with the first free "-2", "-3"...
// when an entry other than `except` has it. An empty name stays empty.
std::string Unique(const Model& model, const std::string& name, EntryId except) {
  const auto taken = [&](const std::string& n) {
    return std::any_of(model.entries.begin(), model.entries.end(),
                       [&](const Entry& e) { return e.id != except && e.name == n; });
  };
  if (name.empty() || !taken(name)) return name;
  for (int n = 2;; ++n)
    if (const std::string candidate = name + "-" + std::to_string(n); !taken(candidate)) return candidate;
}

// What the user typed, as a name (the typed names have blanks only at the ends).
std::string Trimmed(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
}

// The model's edits, each finding its entry by identity: on a palette that
// changed meanwhile, an edit of an entry that is gone does nothing, an
// insertion of one that is there does nothing, positions past the end mean
// the end.
struct MInsert {
  Entry entry;
  std::size_t index = kAtEnd;
};
struct MRemove {
  Entry entry;
  std::size_t index = 0;
};
struct MSet {
  Entry from, to;
};
struct MMove {
  EntryId id = 0;
  std::size_t from = 0, to = 0;
};
struct MName {
  std::string from, to;
  bool fromLatin1 = false, toLatin1 = false;
};
using MOp = std::variant<MInsert, MRemove, MSet, MMove, MName>;

// The owner of the palette's (last) Name: line among the lines' owners.
constexpr EntryId kNameLine = std::numeric_limits<EntryId>::max();

EntryId Subject(const MOp& op) {
  return std::visit(
      [](const auto& o) -> EntryId {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, MInsert> || std::is_same_v<T, MRemove>)
          return o.entry.id;
        else if constexpr (std::is_same_v<T, MSet>)
          return o.to.id;
        else if constexpr (std::is_same_v<T, MMove>)
          return o.id;
        else
          return kNameLine;
      },
      op);
}

MOp Reverse(const MOp& op) {
  return std::visit(
      [](const auto& o) -> MOp {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, MInsert>)
          return MRemove{o.entry, o.index};
        else if constexpr (std::is_same_v<T, MRemove>)
          return MInsert{o.entry, o.index};
        else if constexpr (std::is_same_v<T, MSet>)
          return MSet{o.to, o.from};
        else if constexpr (std::is_same_v<T, MMove>)
          return MMove{o.id, o.to, o.from};
        else
          return MName{o.to, o.from, o.toLatin1, o.fromLatin1};
      },
      op);
}

// Whether the model changed.
bool ApplyTo(Model& model, const MOp& op) {
  auto& list = model.entries;
  return std::visit(
      [&](const auto& o) -> bool {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, MInsert>) {
          if (Find(model, o.entry.id)) return false;
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(o.index, list.size())), o.entry);
          return true;
        } else if constexpr (std::is_same_v<T, MRemove>) {
          const auto at = Find(model, o.entry.id);
          if (!at) return false;
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
          return true;
        } else if constexpr (std::is_same_v<T, MSet>) {
          const auto at = Find(model, o.to.id);
          if (!at) return false;
          Entry& e = list[*at];
          if (e.name == o.to.name && e.colour == o.to.colour && e.latin1 == o.to.latin1) return false;
          e = o.to;
          return true;
        } else if constexpr (std::is_same_v<T, MMove>) {
          const auto at = Find(model, o.id);
          if (!at) return false;
          const std::size_t to = std::min(o.to, list.size() - 1);
          if (to == *at) return false;
          const Entry moved = list[*at];
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), moved);
          return true;
        } else {
          if (model.name == o.to && model.nameLatin1 == o.toLatin1) return false;
          model.name = o.to;
          model.nameLatin1 = o.toLatin1;
          return true;
        }
      },
      op);
}

// A file's lines as the reader splits them.
struct Line {
  std::string body;  // without the end
  std::string end;   // "\n", "\r\n", or "" for a last line without one
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos) {
      lines.push_back({std::string(bytes), ""});
      break;
    }
    std::string_view body = bytes.substr(0, newline);
    std::string end = "\n";
    if (!body.empty() && body.back() == '\r') {
      body.remove_suffix(1);
      end = "\r\n";
    }
    lines.push_back({std::string(body), std::move(end)});
    bytes.remove_prefix(newline + 1);
  }
  return lines;
}

std::string Join(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) out += line.body + line.end;
  return out;
}

// In a file read whole, the kinds of its lines after the header.
std::string_view Unpadded(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}
bool IsEntryLine(const Line& line) {
  const std::string_view s = Unpadded(line.body);
  return !s.empty() && s.front() >= '0' && s.front() <= '9';
}
bool IsNameLine(const Line& line) { return Unpadded(line.body).starts_with("Name:"); }
bool IsColumnsLine(const Line& line) { return Unpadded(line.body).starts_with("Columns:"); }
bool IsComment(const Line& line) { return Unpadded(line.body).starts_with("#"); }

// Who each line belongs to: the n-th entry line to the n-th identity, the
// last Name: line to kNameLine, the others to nobody (0). Empty when the
// file has not one entry line per identity.
std::vector<EntryId> Owners(const std::vector<Line>& lines, const std::vector<EntryId>& ids) {
  std::vector<EntryId> owners(lines.size(), 0);
  std::size_t entry = 0;
  std::optional<std::size_t> name;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (IsEntryLine(lines[i])) {
      if (entry == ids.size()) return {};
      owners[i] = ids[entry++];
    } else if (IsNameLine(lines[i])) {
      name = i;
    }
  }
  if (entry != ids.size()) return {};
  if (name) owners[*name] = kNameLine;
  return owners;
}

constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();
std::size_t PositionOf(const std::vector<EntryId>& owners, EntryId id) {
  const auto it = std::find(owners.begin(), owners.end(), id);
  return it == owners.end() ? kNowhere : static_cast<std::size_t>(it - owners.begin());
}

enum class Act { Add, Import, Rename, Delete, Move, Fix, RenamePalette, Undo, Redo, Outside };

struct Step {
  Act act = Act::Add;
  int a = 0, b = 0;  // entries' indices (Index), or the outside change and where
  Rgb colour;
  std::string name;
  std::vector<std::pair<std::string, Rgb>> imported;
};

const char* const kOutsideChanges[] = {"appends a colour", "deletes a line", "edits a comment", "inserts a line",
                                       "renames an entry"};

void showValue(const Step& step, std::ostream& os) {
  const auto quoted = [](const std::string& s) { return "\"" + Escaped(s) + "\""; };
  switch (step.act) {
    case Act::Add:
      os << "add #" << step.colour.code() << " " << quoted(step.name);
      break;
    case Act::Import:
      os << "import";
      for (const auto& [name, colour] : step.imported) os << " #" << colour.code() << " " << quoted(name);
      break;
    case Act::Rename:
      os << "rename " << step.a << " " << quoted(step.name);
      break;
    case Act::Delete:
      os << "delete " << step.a;
      break;
    case Act::Move:
      os << "move " << step.a << " to " << step.b;
      break;
    case Act::Fix:
      os << "fix " << step.a << " to #" << step.colour.code();
      break;
    case Act::RenamePalette:
      os << "rename the palette " << quoted(step.name);
      break;
    case Act::Undo:
      os << "undo";
      break;
    case Act::Redo:
      os << "redo";
      break;
    case Act::Outside:
      os << "another program " << kOutsideChanges[step.a % 5] << " (" << step.b << ")";
      break;
  }
}

// An entry's index from a step: mostly one of the palette's, sometimes one
// past its end.
std::size_t Index(int raw, std::size_t size) {
  const auto r = static_cast<std::size_t>(raw);
  return r >= 40 ? size + (r - 40) : r % std::max<std::size_t>(size, 1);
}

rc::Gen<std::string> TypedNameGen() {
  return rc::gen::oneOf(rc::gen::element<std::string>("", "red", "red-2", "a", "Gr\xC3\xBCn", "Caf\xC3\xA9", " x1 a "),
                        rc::gen::map(NameGen(false), [](const GenName& n) { return n.shown; }));
}

rc::Gen<Rgb> ColourGen() {
  return rc::gen::exec([] { return Rgb{*ChannelGen(), *ChannelGen(), *ChannelGen()}; });
}

rc::Gen<Step> StepGen() {
  return rc::gen::exec([] {
    Step step;
    step.act = *rc::gen::weightedElement<Act>({{3, Act::Add},
                                               {1, Act::Import},
                                               {2, Act::Rename},
                                               {2, Act::Delete},
                                               {2, Act::Move},
                                               {2, Act::Fix},
                                               {1, Act::RenamePalette},
                                               {3, Act::Undo},
                                               {2, Act::Redo},
                                               {2, Act::Outside}});
    switch (step.act) {
      case Act::Add:
      case Act::Fix:
        step.colour = *ColourGen();
        step.name = *TypedNameGen();
        step.a = *rc::gen::inRange(0, 43);
        break;
      case Act::Import: {
        const int count = *rc::gen::inRange(1, 5);
        for (int k = 0; k < count; ++k) step.imported.emplace_back(*TypedNameGen(), *ColourGen());
        break;
      }
      case Act::Rename:
      case Act::RenamePalette:
        step.name = *TypedNameGen();
        step.a = *rc::gen::inRange(0, 43);
        break;
      case Act::Delete:
      case Act::Move:
        step.a = *rc::gen::inRange(0, 43);
        step.b = *rc::gen::inRange(0, 43);
        break;
      case Act::Outside:
        step.colour = *ColourGen();
        step.a = *rc::gen::inRange(0, 5);
        step.b = *rc::gen::inRange(0, 40);
        break;
      case Act::Undo:
      case Act::Redo:
        break;
    }
    return step;
  });
}

// Where the lines of a step's entries must be.
enum class Placement {
  Anywhere,
  AfterLastEntry,  // new entries: in order, right after the last entry's line
  SameLine,        // a new name or colour: where the old line was
  Moved,           // right before the line of the entry after it, or after the one before it
};

// A history: the palette as the window holds it, its model, the file, and
// the undo and redo stacks. An undo or redo is exact when no other program
// changed the file since the change was applied (nor did an inexact one
// change the palette): then it gives back the very bytes.
class History {
 public:
  History(Palette palette, Model model, std::string origin)
      : p_(std::move(palette)), m_(std::move(model)), origin_(std::move(origin)) {
    eol_ = p_.lineEnd;
    for (const Entry& e : m_.entries) seen_.insert(e.id);
    bytes_ = WriteGpl(p_);
    baseline_ = bytes_;
    CheckModel();
    NoteEndlessLine();
  }

  void Run(std::size_t number, const Step& step) {
    number_ = number;
    step_ = &step;
    before_ = bytes_;
    const std::size_t size = m_.entries.size();
    const std::size_t a = Index(step.a, size), b = Index(step.b, size);
    entries_ = "entries " + std::to_string(a) + ", " + std::to_string(b) + " of " + std::to_string(size);
    switch (step.act) {
      case Act::Add:
        Add(step.colour, step.name);
        break;
      case Act::Import:
        Import(step.imported);
        break;
      case Act::Rename:
        Rename(a, step.name);
        break;
      case Act::Delete:
        Delete(a);
        break;
      case Act::Move:
        Move(a, b);
        break;
      case Act::Fix:
        Fix(a, step.colour);
        break;
      case Act::RenamePalette:
        RenamePalette(step.name);
        break;
      case Act::Undo:
        Undo();
        break;
      case Act::Redo:
        Redo();
        break;
      case Act::Outside:
        Outside(step.a % 5, step.b, step.colour);
        break;
    }
  }

  // Undoing every change since the last outside change (or inexact undo or
  // redo) gives back the file as it was then.
  void CheckUndoAll() {
    Palette copy = p_;
    for (auto it = undo_.rbegin(); it != undo_.rend() && it->generation == generation_; ++it)
      Apply(copy, Inverse(it->change));
    const std::string bytes = WriteGpl(copy);
    if (bytes != baseline_)
      Fail("undoing every change since the file was last changed elsewhere gives\n    " + Escaped(bytes) +
           "\n  instead of\n    " + Escaped(baseline_));
  }

 private:
  struct Done {
    Change change;
    std::vector<MOp> ops;
    std::string before, after;  // the file's bytes
    int generation = 0;
  };
  struct Before {
    Palette palette;
    std::string bytes;
    std::vector<EntryId> ids;
  };
  static constexpr int kInexact = -1;

  [[noreturn]] void Fail(const std::string& what) const {
    std::ostringstream step;
    if (step_) showValue(*step_, step);
    RC_FAIL("step " + std::to_string(number_) + " (" + step.str() + "; " + entries_ + ") on " + origin_ + ": " + what +
            "\n  file before the step:\n    " + Escaped(before_) + "\n  file after it:\n    " + Escaped(bytes_));
  }
  void Require(bool ok, const char* what) const {
    if (!ok) Fail(what);
  }

  std::vector<EntryId> Ids() const {
    std::vector<EntryId> ids;
    for (const Entry& e : m_.entries) ids.push_back(e.id);
    return ids;
  }
  Before Snapshot() const { return {p_, bytes_, Ids()}; }

  // --- The window's steps.

  void Add(const Rgb& colour, const std::string& typed) {
    const AddPlan plan = PlanAdd(p_, colour, typed);
    for (std::size_t i = 0; i < m_.entries.size(); ++i) {
      if (m_.entries[i].colour == colour) {
        Require(plan.existing == i && !plan.edit, "adding a colour the palette holds selects its first entry");
        return;
      }
    }
    Require(!plan.existing && plan.edit && std::holds_alternative<InsertEntry>(*plan.edit),
            "adding a new colour plans an insertion");
    std::string name = Trimmed(typed);
    if (name.empty()) name = NameFor(colour);
    const Entry added{std::get<InsertEntry>(*plan.edit).swatch.id, Unique(m_, name, 0), colour, false};
    Commit({*plan.edit}, {MInsert{added, kAtEnd}}, Placement::AfterLastEntry);
  }

  void Import(const std::vector<std::pair<std::string, Rgb>>& imported) {
    std::vector<Swatch> entries;
    for (const auto& [name, colour] : imported) entries.emplace_back(name, colour);
    int renamed = -1;
    const Change change = PlanAddAll(p_, entries, &renamed);
    Require(change.size() == imported.size(), "an import plans one insertion per entry");
    Model names = m_;  // the names taken so far, the imported ones too
    std::vector<MOp> ops;
    int suffixed = 0;
    for (std::size_t k = 0; k < change.size(); ++k) {
      Require(std::holds_alternative<InsertEntry>(change[k]), "an import plans insertions");
      std::string name = Trimmed(imported[k].first);
      if (name.empty()) name = NameFor(imported[k].second);
      const std::string unique = Unique(names, name, 0);
      if (unique != name) ++suffixed;
      const Entry added{std::get<InsertEntry>(change[k]).swatch.id, unique, imported[k].second, false};
      names.entries.push_back(added);
      ops.push_back(MInsert{added, kAtEnd});
    }
    Require(renamed == suffixed, "an import counts the names it gave a suffix");
    Commit(change, ops, Placement::AfterLastEntry);
  }

  void Rename(std::size_t index, const std::string& typed) {
    const std::optional<Edit> plan = PlanRename(p_, index, typed);
    // The name it gets: the typed one, with a suffix when another entry has
    // it. Typing the entry's own name, or one that comes out as it, is no edit.
    const std::string typedName = Trimmed(typed);
    const std::string name = index < m_.entries.size() ? Unique(m_, typedName, m_.entries[index].id) : "";
    if (index >= m_.entries.size() ||
        (!m_.entries[index].latin1 && (m_.entries[index].name == typedName || m_.entries[index].name == name))) {
      Require(!plan, "a rename that changes nothing plans nothing");
      return;
    }
    Require(plan.has_value(), "a rename plans an edit");
    const Entry& from = m_.entries[index];
    Entry to = from;
    to.name = name;
    to.latin1 = false;
    Commit({*plan}, {MSet{from, to}}, Placement::SameLine);
  }

  void Fix(std::size_t index, const Rgb& colour) {
    const std::optional<Edit> plan = PlanRecolour(p_, index, colour);
    if (index >= m_.entries.size() || m_.entries[index].colour == colour) {
      Require(!plan, "a fix that changes nothing plans nothing");
      return;
    }
    Require(plan.has_value(), "a fix plans an edit");
    Entry to = m_.entries[index];
    to.colour = colour;
    Commit({*plan}, {MSet{m_.entries[index], to}}, Placement::SameLine);
  }

  void Delete(std::size_t index) {
    const std::optional<Edit> plan = PlanRemove(p_, index);
    if (index >= m_.entries.size()) {
      Require(!plan, "deleting past the end plans nothing");
      return;
    }
    Require(plan.has_value(), "a deletion plans an edit");
    Commit({*plan}, {MRemove{m_.entries[index], index}}, Placement::Anywhere);
  }

  void Move(std::size_t from, std::size_t to) {
    const std::optional<Edit> plan = PlanMove(p_, from, to);
    if (from >= m_.entries.size() || to >= m_.entries.size() || from == to) {
      Require(!plan, "a move that changes nothing plans nothing");
      return;
    }
    Require(plan.has_value(), "a move plans an edit");
    Commit({*plan}, {MMove{m_.entries[from].id, from, to}}, Placement::Moved);
  }

  void RenamePalette(const std::string& typed) {
    const std::optional<Edit> plan = PlanRenamePalette(p_, typed);
    const std::string name = Trimmed(typed);
    if (name == m_.name && !m_.nameLatin1) {
      Require(!plan, "renaming the palette to its name plans nothing");
      return;
    }
    Require(plan.has_value(), "renaming the palette plans an edit");
    Commit({*plan}, {MName{m_.name, name, m_.nameLatin1, false}}, Placement::SameLine);
  }

  void Commit(const Change& change, const std::vector<MOp>& ops, Placement placement) {
    const Before before = Snapshot();
    const Applied applied = Apply(p_, change);
    bool changed = false;
    for (const MOp& op : ops) changed = ApplyTo(m_, op) || changed;
    Require(applied.changed && changed, "a planned change changes the palette");
    // The entry the window selects afterwards.
    const EntryId subject = Subject(ops.back());
    const std::optional<std::size_t> index =
        std::holds_alternative<MRemove>(ops.back()) ? std::nullopt : Find(m_, subject);
    Require(applied.index == index, "the change reports where its entry is now");
    for (const MOp& op : ops) {
      if (!std::holds_alternative<MInsert>(op)) continue;
      const EntryId id = Subject(op);
      Require(id != 0 && !seen_.count(id), "a new entry gets an identity never used before");
      seen_.insert(id);
    }
    Verify(before, ops, changed);
    CheckPlacement(before, ops, placement);
    undo_.push_back({change, ops, before.bytes, bytes_, generation_});
    redo_.clear();
  }

  void Undo() {
    if (undo_.empty()) return;
    Done done = std::move(undo_.back());
    undo_.pop_back();
    std::vector<MOp> reversed;
    for (auto it = done.ops.rbegin(); it != done.ops.rend(); ++it) reversed.push_back(Reverse(*it));
    done.generation = Replay(Inverse(done.change), reversed, done.generation, done.before);
    redo_.push_back(std::move(done));
  }

  void Redo() {
    if (redo_.empty()) return;
    Done done = std::move(redo_.back());
    redo_.pop_back();
    done.generation = Replay(done.change, done.ops, done.generation, done.after);
    undo_.push_back(std::move(done));
  }

  // Applies an undo or redo; returns the generation it belongs to now.
  int Replay(const Change& change, const std::vector<MOp>& ops, int generation, const std::string& exactBytes) {
    const bool exact = generation == generation_;
    const Before before = Snapshot();
    const Applied applied = Apply(p_, change);
    bool changed = false;
    for (const MOp& op : ops) changed = ApplyTo(m_, op) || changed;
    Require(applied.changed == changed, "an undo or redo reports whether it changed the palette");
    Verify(before, ops, changed);
    if (exact) {
      Require(changed, "an exact undo or redo changes the palette");
      if (bytes_ != exactBytes)
        Fail("an exact undo or redo gives back the file's bytes, expected\n    " + Escaped(exactBytes));
      return generation_;
    }
    if (changed) {
      ++generation_;
      baseline_ = bytes_;
    }
    return kInexact;
  }

  // --- Another program's save.

  void Outside(int change, int where, const Rgb& colour) {
    CheckUndoAll();
    std::vector<Line> lines = SplitLines(bytes_);
    std::vector<std::size_t> entryLines;  // positions of the entries' lines
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (IsEntryLine(lines[i])) entryLines.push_back(i);
    Require(entryLines.size() == m_.entries.size(), "one line per entry");
    const std::string name = "outside-" + std::to_string(++outsideNames_);
    const auto pick = [&](const std::vector<std::size_t>& among) {
      return among[static_cast<std::size_t>(where) % among.size()];
    };
    const auto insert = [&](std::size_t at, std::string body) {
      Line line{std::move(body), eol_};
      if (at == lines.size() && lines.back().end.empty()) std::swap(lines.back().end, line.end);
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    };
    // The entry whose line is deleted or renamed, if any: among entries with
    // lines of the same bytes, which one it was cannot be told, and the
    // identities go to the ones left in order (the last one's is the one
    // that goes, or that the renamed entry takes).
    std::optional<std::size_t> altered;
    bool removed = false, appended = false;

    std::vector<std::size_t> deletable, comments;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (!IsNameLine(lines[i]) && !IsColumnsLine(lines[i])) deletable.push_back(i);
      if (IsComment(lines[i])) comments.push_back(i);
    }
    if ((change == 1 && deletable.empty()) || (change == 2 && comments.empty())) change = 3;
    if (change == 4 && entryLines.empty()) change = 0;
    switch (change) {
      case 0: {  // a colour appended, in GIMP's layout or by hand
        std::string body;
        for (const int value : {colour.red, colour.green, colour.blue}) {
          const std::string digits = std::to_string(value);
          if (where % 2 == 0)
            body += std::string(body.empty() ? 3 - digits.size() : 4 - digits.size(), ' ') + digits;
          else
            body += (body.empty() ? "" : " ") + digits;
        }
        insert(lines.size(), body + "\t" + name);
        appended = true;
        break;
      }
      case 1: {
        const std::size_t at = pick(deletable);
        if (IsEntryLine(lines[at])) {
          altered = static_cast<std::size_t>(std::find(entryLines.begin(), entryLines.end(), at) - entryLines.begin());
          removed = true;
        }
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      }
      case 2:
        lines[pick(comments)].body = "# changed by " + name;
        break;
      case 3:
        insert(1 + static_cast<std::size_t>(where) % lines.size(), where % 2 ? "# " + name : "");
        break;
      default: {  // an entry renamed: its numbers kept, its name replaced
        const std::size_t k = static_cast<std::size_t>(where) % entryLines.size();
        std::string& body = lines[entryLines[k]].body;
        std::size_t i = 0;
        for (int n = 0; n < 3; ++n) {
          while (i < body.size() && (body[i] == ' ' || body[i] == '\t')) ++i;
          while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
        }
        body = body.substr(0, i) + "\t" + name;
        altered = k;
        break;
      }
    }
    const std::string bytes = Join(lines);

    // As the store does: the file as this program wrote it, read again with
    // the identities it holds, gives them to the entries of the new reading.
    GplRead known = ReadGpl(bytes_);
    Require(known.ok() && known.palette.swatches.size() == m_.entries.size(), "this program's file reads back");
    for (std::size_t i = 0; i < m_.entries.size(); ++i) known.palette.swatches[i].id = m_.entries[i].id;
    GplRead fresh = ReadGpl(bytes);
    if (!fresh.ok()) Fail("another program's file reads without problems:\n    " + Escaped(bytes));
    CarryIdentities(known.palette, fresh.palette);

    const std::vector<Line> old = SplitLines(bytes_);
    if (altered) {
      const std::string& body = old[entryLines[*altered]].body;
      std::vector<std::size_t> same;  // the entries with lines of these bytes
      std::vector<EntryId> ids;
      for (std::size_t k = 0; k < entryLines.size(); ++k) {
        if (old[entryLines[k]].body != body) continue;
        same.push_back(k);
        ids.push_back(m_.entries[k].id);
      }
      std::size_t next = 0;
      for (const std::size_t k : same)
        if (k != *altered) m_.entries[k].id = ids[next++];
      if (removed) {
        m_.entries.erase(m_.entries.begin() + static_cast<std::ptrdiff_t>(*altered));
      } else {
        m_.entries[*altered].id = ids.back();
        m_.entries[*altered].name = name;
      }
    }
    if (appended) {
      Require(!fresh.palette.swatches.empty(), "the appended colour is read");
      const EntryId id = fresh.palette.swatches.back().id;
      Require(id != 0 && !seen_.count(id), "a colour another program added gets a new identity");
      seen_.insert(id);
      m_.entries.push_back({id, name, colour, false});
    }
    // Every name in memory now has the bytes the file has.
    const std::vector<Line> now = SplitLines(bytes);
    std::size_t k = 0;
    std::optional<std::size_t> nameLine;
    for (std::size_t i = 1; i < now.size(); ++i) {
      if (IsEntryLine(now[i]) && k < m_.entries.size()) m_.entries[k++].latin1 = !text::ValidUtf8(now[i].body);
      if (IsNameLine(now[i])) nameLine = i;
    }
    m_.nameLatin1 = nameLine && !text::ValidUtf8(now[*nameLine].body);

    p_ = std::move(fresh.palette);
    bytes_ = WriteGpl(p_);
    if (bytes_ != bytes) Fail("another program's file is written back as it is:\n    " + Escaped(bytes));
    CheckModel();
    NoteEndlessLine();
    ++generation_;
    baseline_ = bytes_;
  }

  // The file's last line when it has no line end, as read: by its owner, or
  // its bytes for a line that belongs to no entry.
  void NoteEndlessLine() {
    const std::vector<Line> lines = SplitLines(bytes_);
    if (lines.empty() || !lines.back().end.empty()) return;
    const std::vector<EntryId> owners = Owners(lines, Ids());
    Require(!owners.empty(), "one line per entry");
    if (owners.back())
      endlessOwners_.insert(owners.back());
    else
      endlessLines_.insert(lines.back().body);
  }

  // --- Checks after each step.

  // The file reads back as the model; the palette in memory is the model,
  // identities and all; no two entries share an identity.
  void CheckModel() {
    const GplRead back = ReadGpl(bytes_);
    Require(back.ok(), "the written file reads without problems");
    std::vector<std::string> expected;
    for (const Entry& e : m_.entries) expected.push_back(Shown(e.name, e.colour, false));
    Require(ShownEntries(back.palette, false) == expected, "the file reads back as the model's entries");
    Require(back.palette.name == m_.name, "the file reads back with the palette's name");
    Require(back.palette.columns == m_.columns, "the file keeps its columns");

    Require(p_.swatches.size() == m_.entries.size(), "as many entries as the model");
    for (std::size_t i = 0; i < m_.entries.size(); ++i) {
      const Swatch& s = p_.swatches[i];
      const Entry& e = m_.entries[i];
      Require(s.id == e.id, "the entries' identities follow the model");
      Require(s.name == e.name && s.colour == e.colour && s.latin1 == e.latin1, "the entries are the model's");
    }
    Require(p_.name == m_.name && p_.nameLatin1 == m_.nameLatin1, "the palette's name is the model's");
    std::set<EntryId> ids;
    for (const Swatch& s : p_.swatches) Require(s.id != 0 && ids.insert(s.id).second, "identities are unique");
  }

  void Verify(const Before& before, const std::vector<MOp>& ops, bool changed) {
    bytes_ = WriteGpl(p_);
    CheckModel();
    std::set<EntryId> touched;
    for (const MOp& op : ops) touched.insert(Subject(op));

    // Entries the step is not about are the same, line and all.
    for (const Swatch& s : before.palette.swatches) {
      if (touched.count(s.id)) continue;
      const std::optional<std::size_t> at = FindEntry(p_, s.id);
      // A palette never written gets its lines laid out at its first edit:
      // a line or line end an entry did not have yet may appear, no other.
      const auto same = [&](const Swatch& now) {
        return now.id == s.id && now.name == s.name && now.colour == s.colour && now.latin1 == s.latin1 &&
               (s.line.empty() || now.line == s.line) && (s.end.empty() || now.end == s.end);
      };
      Require(at && same(p_.swatches[*at]), "an edit changed an entry other than its own");
    }

    // So are their lines, and every other line, in the same order: the two
    // files' lines without those of the touched entries (and of the Name:
    // line when the palette's name is touched) are the same bytes. Only a
    // last line without its end gets the file's line end while a line
    // follows it (and loses it again when none does).
    const std::vector<Line> old = SplitLines(before.bytes), now = SplitLines(bytes_);
    const std::vector<EntryId> oldOwners = Owners(old, before.ids), nowOwners = Owners(now, Ids());
    Require(!oldOwners.empty() && !nowOwners.empty(), "one line per entry");
    std::vector<std::size_t> oldKept, nowKept;
    for (std::size_t i = 0; i < old.size(); ++i)
      if (!touched.count(oldOwners[i])) oldKept.push_back(i);
    for (std::size_t i = 0; i < now.size(); ++i)
      if (!touched.count(nowOwners[i])) nowKept.push_back(i);
    Require(oldKept.size() == nowKept.size(), "the lines the step did not touch are all there, no more");
    for (std::size_t k = 0; k < oldKept.size(); ++k) {
      const Line& o = old[oldKept[k]];
      const Line& n = now[nowKept[k]];
      const bool followed = nowKept[k] + 1 < now.size();
      const bool sameEnd =
          n.end == o.end || (o.end.empty() && followed && n.end == eol_) || (n.end.empty() && o.end == eol_);
      if (o.body != n.body || !sameEnd)
        Fail("line " + std::to_string(oldKept[k] + 1) + ", which the step did not touch, became line " +
             std::to_string(nowKept[k] + 1) + ": \"" + Escaped(n.body + n.end) + "\" instead of \"" +
             Escaped(o.body + o.end) + "\"");
    }
    if (!now.empty() && now.back().end.empty()) {
      const EntryId owner = nowOwners.back();
      Require(owner ? endlessOwners_.count(owner) > 0 : endlessLines_.count(now.back().body) > 0,
              "only a line that had no line end goes without one at the end of the file");
    }
    if (!changed) Require(bytes_ == before.bytes && p_ == before.palette, "a step that changes nothing keeps all");
  }

  void CheckPlacement(const Before& before, const std::vector<MOp>& ops, Placement placement) {
    const std::vector<Line> old = SplitLines(before.bytes), now = SplitLines(bytes_);
    const std::vector<EntryId> oldOwners = Owners(old, before.ids), nowOwners = Owners(now, Ids());
    const EntryId subject = Subject(ops.back());
    switch (placement) {
      case Placement::Anywhere:
        break;
      case Placement::AfterLastEntry: {
        std::size_t at = old.size();
        for (std::size_t i = 0; i < old.size(); ++i)
          if (oldOwners[i] != 0 && oldOwners[i] != kNameLine) at = i + 1;
        for (const MOp& op : ops)
          Require(PositionOf(nowOwners, Subject(op)) == at++, "new entries go right after the last entry's line");
        break;
      }
      case Placement::SameLine: {
        const std::size_t was = PositionOf(oldOwners, subject), is = PositionOf(nowOwners, subject);
        if (subject == kNameLine && (was == kNowhere || is == kNowhere))
          // A file without a Name: line gets one right after the header
          // while the palette has a name.
          Require(is == (m_.name.empty() ? kNowhere : 1) && (was == kNowhere || was == 1),
                  "a Name: line the file did not have goes right after the header");
        else
          Require(is == was && now.size() == old.size(), "a new name or colour rewrites the entry's line in its place");
        break;
      }
      case Placement::Moved: {
        const std::size_t to = std::get<MMove>(ops.back()).to;
        const std::size_t is = PositionOf(nowOwners, subject);
        if (to + 1 < m_.entries.size())
          Require(is + 1 == PositionOf(nowOwners, m_.entries[to + 1].id),
                  "a moved line goes before the next entry's line");
        else
          Require(is == PositionOf(nowOwners, m_.entries[to - 1].id) + 1,
                  "a line moved last goes after the last entry's line");
        Require(now[is].body == old[PositionOf(oldOwners, subject)].body, "a moved line keeps its bytes");
        break;
      }
    }
  }

  Palette p_;
  Model m_;
  std::string origin_;   // where the palette came from, for messages
  std::string entries_;  // the step's indices as taken, for messages
  std::string eol_;
  std::string bytes_, before_;
  std::vector<Done> undo_, redo_;
  int generation_ = 0;    // one more after every outside change and every inexact undo or redo that changed
  std::string baseline_;  // the file at the start of the generation
  std::set<EntryId> seen_;
  std::set<EntryId> endlessOwners_;  // see NoteEndlessLine
  std::set<std::string> endlessLines_;
  int outsideNames_ = 0;
  std::size_t number_ = 0;
  const Step* step_ = nullptr;
};

RC_GTEST_PROP(PaletteEditProperties, HistoriesKeepEntriesLinesAndIdentities, ()) {
  const GenFile file = *FileGen(false);
  // Mostly a palette read from its file; sometimes one made in the window
  // and not yet written, which has no lines.
  const bool unwritten = *rc::gen::inRange(0, 8) == 0;
  const std::vector<Step> steps = *rc::gen::resize(30, rc::gen::container<std::vector<Step>>(StepGen()));

  Model model;
  const GenLine* name = file.LastOf(Kind::Name);
  model.name = name ? name->shown : std::string();
  model.nameLatin1 = !unwritten && name && name->latin1;
  const GenLine* columns = file.LastOf(Kind::Columns);
  model.columns = columns ? columns->columns : 0;
  Palette palette;
  if (unwritten) {
    palette.name = model.name;
    palette.columns = model.columns;
    for (const GenLine& line : file.lines)
      if (line.kind == Kind::Entry) palette.swatches.emplace_back(line.shown, line.colour, NewEntryId());
  } else {
    const GplRead read = ReadGpl(file.Bytes());
    RC_ASSERT(read.ok());
    palette = read.palette;
    RC_ASSERT(palette.lineEnd == file.LineEnd());
  }
  std::size_t k = 0;
  for (const GenLine& line : file.lines) {
    if (line.kind != Kind::Entry) continue;
    model.entries.push_back({palette.swatches.at(k++).id, line.shown, line.colour, !unwritten && line.latin1});
  }

  History history(std::move(palette), std::move(model),
                  unwritten ? "a palette never written (no lines)" : "a palette read from its file");
  for (std::size_t i = 0; i < steps.size(); ++i) history.Run(i + 1, steps[i]);
  history.CheckUndoAll();
}

}  // namespace
}  // namespace tintora::saved

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // as the program runs: the user's locale must not matter
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
