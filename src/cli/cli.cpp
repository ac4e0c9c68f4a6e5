// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <array>
#include <cstddef>
#include <utility>

#include "cli/arguments.h"
#include "cli/json.h"
#include "cli/palettes.h"
#include "cli/projectfiles.h"
#include "cli/scale.h"
#include "colour/contrast.h"
#include "colour/css.h"
#include "colour/namedcolours.h"

namespace tintora::cli {

namespace {

// Runs the commands that print text and need no display. Run finds the first word in kCommands and
// calls its function, which parses the rest, reads the colours and returns an Outcome: exit
// status, text for standard output, text for standard error. Nothing is printed here; the caller
// does that. Pick is split in two around the eyedropper: ParsePick checks the command line first,
// and Picked words the result afterwards. ReadColour, NameOf and Written are the shared way in and
// out for colours.
constexpr const char* kColourNote =
    "A colour is any CSS colour: #rgb, #rrggbb, rgb(), hsl(), oklch() or a name\n"
    "(quote those with blanks or brackets for the shell), or six hexadecimal\n"
    "digits without '#', as the program shows them (FF8000).\n";

// Goes through Help(), which fills in the %COLOURS% mark. The default level and the exit statuses
// told here are set in Contrast, so a change there needs one here.
constexpr const char* kContrastHelp =
    "Usage: tintora contrast FOREGROUND BACKGROUND [--level LEVEL] [--json]\n"
    "\n"
    "Prints the contrast of text in FOREGROUND on BACKGROUND as WCAG 2.2 measures\n"
    "it: the ratio cut (never rounded up) to two decimals, the verdicts for normal\n"
    "text (AA 4.5, AAA 7), large text (AA 3, AAA 4.5) and graphics and controls (3),\n"
    "and, when normal text fails AA, the nearest text colour and the nearest\n"
    "background that pass it, each keeping its hue.\n"
    "\n"
    "  --level LEVEL  the verdict that sets the exit status: aa (normal text, the\n"
    "                 default), aa-large, aaa, aaa-large or graphics\n"
    "  --json         print one JSON object instead\n"
    "  --help, -h     print this help\n"
    "\n"
    "%COLOURS%"
    "\n"
    "Exit status: 0 when the pair passes LEVEL, 1 when it fails, 2 for a bad\n"
    "command line.\n"
    "\n"
    "Examples:\n"
    "  tintora contrast 777777 white\n"
    "  tintora contrast '#333' 'rgb(250 250 250)' --level aaa\n"
    "  tintora contrast --json navy ivory\n";

constexpr const char* kConvertHelp =
    "Usage: tintora convert COLOUR... [--to FORM] [--json]\n"
    "\n"
    "Prints each colour in every form it can be copied as, one form a line: hex,\n"
    "rgb, hsl, oklch and its name where it has one, with an empty line between\n"
    "colours. Each form reads back as exactly the same colour.\n"
    "\n"
    "  --to FORM   only that form, one colour a line: hex, rgb, hsl, oklch or name\n"
    "              (a colour without a name gives an empty line and status 1)\n"
    "  --json      print one JSON object instead\n"
    "  --help, -h  print this help\n"
    "\n"
    "%COLOURS%"
    "\n"
    "Exit status: 0; 1 when --to name finds a colour without a name; 2 for a bad\n"
    "command line.\n"
    "\n"
    "Examples:\n"
    "  tintora convert FF8000\n"
    "  tintora convert 'hsl(210 50% 40%)' rebeccapurple --to hex\n"
    "  tintora convert --json '#0af'\n";

// Has no %COLOURS% mark, as pick takes no colours, so ParsePick returns it without calling Help().
constexpr const char* kPickHelp =
    "Usage: tintora pick [--to FORM] [--json]\n"
    "\n"
    "Starts the eyedropper at once: on X11 the pointer becomes a cross with a\n"
    "magnifier beside it; a left click (or Enter or Space) takes the pixel under\n"
    "it, the arrow keys move it by a pixel, and Escape or a right click cancels.\n"
    "On Wayland the desktop's own colour picker does the picking. The colour is\n"
    "printed as its code, #RRGGBB. Bind it to a keyboard shortcut of the desktop\n"
    "to take a colour from anywhere.\n"
    "\n"
    "  --to FORM   print it as hex (the default), rgb, hsl, oklch or name\n"
    "  --json      print one JSON object instead: the colour in every form\n"
    "  --help, -h  print this help\n"
    "\n"
    "Exit status: 0 when a colour was picked; 1 when the pick was cancelled (and\n"
    "nothing is printed), when there is no display or no way to pick on it, or\n"
    "when --to name finds a colour without a name; 2 for a bad command line.\n"
    "\n"
    "Examples:\n"
    "  tintora pick\n"
    "  tintora pick --to rgb | xclip -selection clipboard\n";

// The words are what --to accepts and the member names in JSON; the order is the order in which
// convert prints the forms. The lists of forms in the help and error texts are written out
// separately and must be kept in step.
constexpr std::array<std::pair<const char*, Form>, 5> kForms = {{
    {"hex", Form::Hex},
    {"rgb", Form::Rgb},
    {"hsl", Form::Hsl},
    {"oklch", Form::Oklch},
    {"name", Form::Name},
}};

// A note for a colour beyond sRGB that was brought into it: what is printed
// is not quite the colour given.
std::string MappedNote(std::string_view command, std::string_view text, const CssReading& reading) {
  // The colour is read only past this line, and the callers have already turned away readings
  // without one.
  if (!reading.mapped) return {};
  return "tintora " + std::string(command) + ": note: " + Shown(text) + " lies outside sRGB; taken as " +
         CssHex(*reading.colour) + "\n";
}

// The match is exact: "HEX" finds nothing and ends as an unknown form.
std::optional<Form> FormNamed(std::string_view word) {
  for (const auto& [name, form] : kForms)
    if (word == name) return form;
  return std::nullopt;
}

// A command's usage, with the note on colours in its place.
std::string Help(std::string_view text) {
  std::string help(text);
  const std::string_view mark = "%COLOURS%";
  // The text must contain the mark: without it find gives npos and replace throws
  // std::out_of_range.
  help.replace(help.find(mark), mark.size(), kColourNote);
  return help;
}

// A colour's forms as members of a JSON object: every form, or only `only`.
JsonObject& AddForms(JsonObject& entry, const Rgb& colour, std::optional<Form> only) {
  for (const auto& [word, form] : kForms) {
    if (only && form != *only) continue;
    // The name goes in as an optional, so that a colour without one is kept apart from the empty
    // string Written would give.
    if (form == Form::Name)
      entry.add(word, NameOf(colour));
    else
      entry.add(word, Written(colour, form));
  }
  return entry;
}

// Refusals return status 2 before anything is measured. After that one ratio feeds all the
// verdicts, and the level asked for decides only the exit status and the last JSON members.
Outcome Contrast(const std::vector<std::string>& arguments) {
  const std::string_view command = "contrast";
  Arguments a;
  if (auto error = Parse(arguments, "--level", kLevelKeywords, a)) return Failed(command, *error);
  // Help is looked at after Parse and before the operands are counted: "contrast --help" works
  // without colours, but an unknown option beside it is still an error.
  if (a.help) return {0, Help(kContrastHelp), {}, {}};
  if (a.operands.size() < 2)
    return Failed(command, a.operands.empty() ? "needs a foreground and a background colour"
                                              : "needs a background colour after the foreground");
  if (a.operands.size() > 2) return Failed(command, "takes two colours; " + Shown(a.operands[2]) + " is one too many");
  // No --level means aa; an unknown word leaves the optional empty, which the next line refuses.
  const std::optional<Level> level = a.value ? LevelFromKeyword(*a.value) : Level::NormalAA;
  if (!level) return Failed(command, "unknown level " + Shown(*a.value) + " (" + kLevelKeywords + ")");
  const CssReading foreReading = ReadColour(a.operands[0]);
  if (!foreReading.colour) return Failed(command, "the foreground " + Shown(a.operands[0]) + ": " + foreReading.reason);
  const CssReading backReading = ReadColour(a.operands[1]);
  if (!backReading.colour) return Failed(command, "the background " + Shown(a.operands[1]) + ": " + backReading.reason);
  const Rgb& fore = *foreReading.colour;
  const Rgb& back = *backReading.colour;

  const double ratio = ContrastRatio(fore, back);
  // Verdicts are taken from the ratio as measured, not from the shortened text that is printed.
  const auto at = [ratio](Level l) { return Passes(ratio, l); };
  std::optional<std::string> fixText, fixBackground;
  // The fixes hang on normal text at AA, whatever --level says. 777777 on white measures about
  // 4.48, under 4.5, so both fixes are found and the status is 1; with --level aa-large the limit
  // is 3 and the status 0, yet the fixes are still printed. With --level aaa a ratio of 5 gives
  // status 1 and no fixes.
  if (!at(Level::NormalAA)) {
    // The first argument is the colour that gives way, the second the one it must pass against;
    // the next line swaps them.
    fixText = CssHex(NearestPassing(fore, back));
    fixBackground = CssHex(NearestPassing(back, fore));
  }
  const bool passes = at(*level);

  Outcome o;
  o.status = passes ? 0 : 1;
  // The notes go to standard error, so the JSON on standard output stays a single object that can
  // be parsed.
  o.err = MappedNote(command, a.operands[0], foreReading) + MappedNote(command, a.operands[1], backReading);
  if (a.json) {
    JsonObject normal, large;
    normal.add("aa", at(Level::NormalAA)).add("aaa", at(Level::NormalAAA));
    large.add("aa", at(Level::LargeAA)).add("aaa", at(Level::LargeAAA));
    JsonObject json;
    json.add("foreground", CssHex(fore))
        .add("background", CssHex(back))
        .add("ratio", ratio)
        .add("ratioText", RatioText(ratio))
        .add("normalText", normal)
        .add("largeText", large)
        .add("graphics", at(Level::Graphics))
        .add("fixText", fixText)
        .add("fixBackground", fixBackground)
        .add("level", LevelKeyword(*level))
        .add("passes", passes);
    o.out = Line(json.text());
    return o;
  }
  const auto said = [&at](Level l) { return at(l) ? "pass" : "fail"; };
  o.out = "Contrast " + RatioText(ratio) + ":1\n" +                                                          //
          "Normal text: AA " + said(Level::NormalAA) + ", AAA " + said(Level::NormalAAA) + "\n" +  //
          "Large text: AA " + said(Level::LargeAA) + ", AAA " + said(Level::LargeAAA) + "\n" +     //
          "Graphics and controls: " + said(Level::Graphics) + "\n";
  // Both fixes are set together above, so testing one is enough before reading the two.
  if (fixText) o.out += "Fix text: " + *fixText + "\nFix background: " + *fixBackground + "\n";
  return o;
}

// Works in two passes: every operand is read before any is written, so a single bad colour gives
// status 2 and no partial output.
Outcome Convert(const std::vector<std::string>& arguments) {
  const std::string_view command = "convert";
  Arguments a;
  if (auto error = Parse(arguments, "--to", "hex, rgb, hsl, oklch or name", a)) return Failed(command, *error);
  if (a.help) return {0, Help(kConvertHelp), {}, {}};
  std::optional<Form> only;
  if (a.value) {
    only = FormNamed(*a.value);
    if (!only) return Failed(command, "unknown form " + Shown(*a.value) + " (hex, rgb, hsl, oklch or name)");
  }
  if (a.operands.empty()) return Failed(command, "needs at least one colour");
  std::vector<CssReading> readings;
  for (const std::string& text : a.operands) {
    // One reading is added for each operand, in order; the second pass relies on this to pair them
    // by index.
    readings.push_back(ReadColour(text));
    if (!readings.back().colour) return Failed(command, Shown(text) + ": " + readings.back().reason);
  }

  Outcome o;
  std::vector<JsonObject> jsonColours;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const Rgb& c = *readings[i].colour;
    o.err += MappedNote(command, a.operands[i], readings[i]);
    // With no --to the optional is empty and this comparison is false. A missing name sets status
    // 1 but does not stop the loop: the colours after it are still written.
    if (only == Form::Name && !NameOf(c)) {
      o.status = 1;
      o.err += "tintora convert: " + CssHex(c) + " has no name\n";
    }
    if (a.json) {
      JsonObject entry;
      entry.add("input", a.operands[i]).add("mapped", readings[i].mapped);
      jsonColours.push_back(AddForms(entry, c, only));
    } else if (only) {
      // A colour without a name still gets its line, an empty one, so line N of the output belongs
      // to operand N.
      o.out += Line(Written(c, *only));
    } else {
      // The empty line goes before each colour but the first, so none trails at the end.
      if (i) o.out += "\n";
      // In the full listing the name line is left out when there is no name, since an empty line
      // here separates colours.
      for (const auto& [word, form] : kForms)
        if (const std::string text = Written(c, form); !text.empty()) o.out += Line(text);
    }
  }
  if (a.json) o.out = Line(JsonObject().add("colours", jsonColours).text());
  return o;
}

// For shell completion: every colour name the reader takes, or the saved
// palettes' names, one a line.
Outcome CompletionWords(const std::vector<std::string>& arguments) {
  // The size is tested before arguments[1] is read, here and on the next line, so the bare word
  // ends in the error.
  if (arguments.size() == 2 && arguments[1] == "palettes") return PaletteNames();
  if (arguments.size() != 2 || arguments[1] != "colours") return Failed(arguments[0], "takes colours or palettes");
  Outcome o;
  for (const char* name : ColourNames) o.out += Line(name);
  // CSS's names besides HTML's, where the reader takes them.
  for (const char* name : {"rebeccapurple", "grey", "darkgrey", "darkslategrey", "dimgrey", "lightgray",
                           "lightslategrey", "slategrey"})
    if (ParseCssColour(name)) o.out += Line(name);
  return o;
}

// Each function gets the whole command line with its own word still at index 0; Parse relies on
// that by starting at index 1.
struct Command {
  const char* word;
  Outcome (*run)(const std::vector<std::string>&);
};
// The size must match the entries: a spare element would hold a null word, which Run would compare
// with a string. The help and the unknown-command message list the commands by hand, and neither
// mentions "__complete".
const std::array<Command, 8> kCommands = {{
    {"contrast", Contrast},
    {"convert", Convert},
    {"palette", PaletteCommand},
    {"grid", GridCommand},
    {"check", CheckCommand},
    {"fix", FixCommand},
    {"scale", ScaleCommand},
    {"__complete", CompletionWords},
}};

}  // namespace

// An empty word counts as a command, so it ends as an unknown one in Run.
bool IsCommandWord(std::string_view first) { return !first.starts_with('-'); }

Outcome Run(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Failed("", "no command");
  const std::string& word = arguments[0];
  for (const Command& c : kCommands)
    if (word == c.word) return c.run(arguments);
  // A known word kept out of the table because it needs the window system; main sends it to
  // RunPick before any other command is tried.
  if (word == "pick") return Failed(word, "needs a display: the program runs it itself");
  Outcome o;
  o.status = 2;
  o.err = "tintora: unknown command " + Shown(word) + " (commands: contrast, convert, pick, palette, grid, check, fix, scale; see tintora --help)\n";
  return o;
}

// An Outcome means the run is over, with help or an error; a PickRequest means go on. RunPick
// calls this before it looks for a display, so "pick --help" works without one.
std::variant<Outcome, PickRequest> ParsePick(const std::vector<std::string>& arguments) {
  const std::string_view command = "pick";
  Arguments a;
  if (auto error = Parse(arguments, "--to", "hex, rgb, hsl, oklch or name", a)) return Failed(command, *error);
  if (a.help) return Outcome{0, kPickHelp, {}, {}};
  if (!a.operands.empty()) return Failed(command, "takes no colours; " + Shown(a.operands[0]) + " is one too many");
  PickRequest request;
  request.json = a.json;
  if (a.value) {
    // Without --to the form stays empty, which Picked reads in two ways: hex in plain output,
    // every form in JSON.
    request.form = FormNamed(*a.value);
    if (!request.form) return Failed(command, "unknown form " + Shown(*a.value) + " (hex, rgb, hsl, oklch or name)");
  }
  return request;
}

Outcome Picked(const Rgb& colour, const PickRequest& request) {
  Outcome o;
  // Only an explicit --to name can fail here. The output is still written below: in plain form
  // that is an empty line beside status 1.
  if (request.form == Form::Name && !NameOf(colour)) {
    o.status = 1;
    o.err = "tintora pick: " + CssHex(colour) + " has no name\n";
  }
  JsonObject json;
  o.out = Line(request.json ? AddForms(json, colour, request.form).text()
                            : Written(colour, request.form.value_or(Form::Hex)));
  return o;
}

std::string CommandsHelp() {
  // The first literal is made a std::string so that + can join the rest; two bare literals cannot
  // be added.
  return std::string(
             "Commands (add --help to one for its own usage):\n"
             "  contrast FOREGROUND BACKGROUND [--level LEVEL] [--json]\n"
             "      the pair's contrast ratio and verdicts, and the fixes when normal\n"
             "      text fails AA; exit status 0 when the pair passes LEVEL (aa by\n"
             "      default: aa, aa-large, aaa, aaa-large, graphics), 1 when not\n"
             "  convert COLOUR... [--to hex|rgb|hsl|oklch|name] [--json]\n"
             "      each colour as hex, rgb(), hsl(), oklch() and its name\n"
             "  pick [--to FORM] [--json]\n"
             "      the eyedropper at once (it alone needs a display): prints the\n"
             "      picked colour's code; status 1 when cancelled\n"
             "  palette list | show NAME | export NAME --to css|tailwind|sass|tokens|gpl\n"
             "  palette import FILE [--into NAME]\n"
             "      the saved palettes: their names, their colours, as a web project's\n"
             "      file, and colours read from a stylesheet or design tokens\n"
             "  grid NAME [--level LEVEL] [--json]\n"
             "      a saved palette's contrast grid: every colour as text on every other\n"
             "  check FILE [--pair TEXT:BACKGROUND]... [--level LEVEL] [--json]\n"
             "      a stylesheet's or tokens file's pairs judged, for a build check:\n"
             "      status 1 when one fails\n"
             "  fix FILE --pair TEXT:BACKGROUND... [--change text|background]\n"
             "      [--level LEVEL] [--dry-run]\n"
             "      the nearest passing colour written into the file, in place\n"
             "  scale COLOUR [--name NAME] [--steps N,...] [--ratios R,... --on BACKGROUND]\n"
             "      [--to FORM] [--into PALETTE] [--json]\n"
             "      the colour's tints and shades, NAME-50 to NAME-950, in OKLCh, or\n"
             "      steps that reach the given contrast ratios on a background\n"
             "\n") +
         kColourNote +
         "A bad colour, command or option prints one line on standard error and\n"
         "exits with status 2.\n"
         "\n"
         "Examples:\n"
         "  tintora contrast 777777 white\n"
         "  tintora contrast --json '#333' 'oklch(98% 0.01 90)' --level aaa\n"
         "  tintora convert 'hsl(210 50% 40%)' --to hex\n"
         "  tintora palette export Brand --to css > brand.css\n"
         "  tintora grid Brand --level aaa\n";
}

CssReading ReadColour(std::string_view text) {
  // Bare digits such as FF8000 are not CSS, so they are tried first. "#FF8000" has seven
  // characters and goes straight on, and six characters that FromCode refuses still reach the CSS
  // reader, as a name like "maroon" must.
  if (text.size() == 6)
    if (auto colour = Rgb::FromCode(text)) return {colour, false, {}};
  return ReadCssColour(text);
}

// Only an exact match of the code counts, never a near colour. ColourNames and ColourNameCodes are
// read by the same index, so their order must agree.
std::optional<std::string> NameOf(const Rgb& colour) {
  const std::string code = colour.code();
  // The first of HTML's names in alphabetical order ("aqua" before "cyan").
  for (std::size_t i = 0; i < ColourNames.size(); ++i)
    if (code == ColourNameCodes[i]) return std::string(ColourNames[i]);
  // The one CSS name whose colour has no HTML name.
  if (ParseCssColour("rebeccapurple") == colour) return std::string("rebeccapurple");
  return std::nullopt;
}

// An empty string is the sign for a colour without a name; Convert depends on it to drop that line
// from the full listing.
std::string Written(const Rgb& colour, Form form) {
  switch (form) {
    case Form::Hex: return CssHex(colour);
    case Form::Rgb: return CssRgb(colour);
    case Form::Hsl: return CssHsl(colour);
    case Form::Oklch: return CssOklch(colour);
    case Form::Name: return NameOf(colour).value_or(std::string());
  }
  // Reached only by a value that none of the cases lists.
  return {};
}

}  // namespace tintora::cli
