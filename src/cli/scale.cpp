// SPDX-License-Identifier: MIT
#include "cli/scale.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "cli/arguments.h"
#include "cli/json.h"
#include "cli/palettes.h"
#include "colour/contrast.h"
#include "colour/css.h"
#include "formats/export.h"
#include "formats/identifiers.h"
#include "scales/scale.h"

namespace tintora::cli {

namespace {

// Turns one colour into a named series of steps and prints it, exports it or saves it into a
// palette. Read checks the whole command line first, including how the options fit together, so
// ScaleCommand can rely on the counts and ranges in Options. The command then reads the colours,
// builds the scale by lightness or by contrast, and copies its steps into a PaletteData that both
// saving and exporting use. Saving comes before any output, so a failed save prints no scale.
constexpr const char* kScaleHelp =
    "Usage: tintora scale COLOUR [--name NAME] [--steps 50,100,...]\n"
    "                     [--ratios R1,R2,... --on BACKGROUND] [--to FORM]\n"
    "                     [--into PALETTE] [--json]\n"
    "\n"
    "Makes a tonal scale of a colour: its tints and shades, named NAME-50 to\n"
    "NAME-950 (or by the given steps), in OKLCh. Each step has the lightness\n"
    "of its number (lighter steps first), the colour's hue, and the colour's\n"
    "share of the chroma sRGB holds at that lightness, so no step is clipped;\n"
    "the colour itself is the step nearest its lightness. With --ratios, one a\n"
    "step, each step is the colour of that hue whose contrast with BACKGROUND\n"
    "reaches its ratio and exceeds it as little as 8-bit colour allows.\n"
    "One line a step: its name, its code, its oklch() and its ratio on the\n"
    "background (white unless --on says otherwise).\n"
    "\n"
    "  --name NAME        the steps' name (else the colour's hue: blue, red, ...)\n"
    "  --steps N,N,...    the step numbers, from 0 to 1000, rising\n"
    "  --ratios R,R,...   a contrast ratio (1 to 21) for each step\n"
    "  --on BACKGROUND    the background the ratios are measured on\n"
    "  --to FORM          print the scale as css, tailwind, sass, tokens or gpl\n"
    "  --into PALETTE     add the steps to that palette (or a new one) as one change\n"
    "  --json             print one JSON object instead\n"
    "  --help, -h         print this help\n"
    "\n"
    "Exit status: 0 when the scale was made (and saved), 1 when it could not be\n"
    "saved, 2 on a bad command line or a ratio no colour of the hue reaches.\n"
    "\n"
    "Examples:\n"
    "  tintora scale '#2563eb' --name brand\n"
    "  tintora scale 2563EB --ratios 1.05,1.15,1.3,1.5,2,3,4.5,6,8,11,14 --to tailwind\n";

// Ties a word of --to to an export form. The words are also spelled out in the help and in the
// error for --to, so a new row needs both changed.
struct Form {
  const char* word;
  formats::ExportForm form;
};
constexpr Form kForms[] = {{"css", formats::ExportForm::CssProperties},
                           {"tailwind", formats::ExportForm::TailwindTheme},
                           {"sass", formats::ExportForm::SassVariables},
                           {"tokens", formats::ExportForm::DesignTokens},
                           {"gpl", formats::ExportForm::GimpPalette}};

// "50,100,200": numbers apart by commas, whatever the locale.
template <typename Number>
std::optional<std::vector<Number>> NumberList(std::string_view text) {
  // Splits at each comma and needs every item to be a number from end to end. "50,100" gives two
  // numbers; "50,", "50,,100", "50, 100" and, for int, "50.5" give nothing, and so does a number
  // too large for the type. A returned list has at least one number.
  std::vector<Number> out;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma left, the count is npos and substr takes the rest, which is the last item.
    const std::string_view item = text.substr(0, comma);
    Number n{};
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), n);
    // from_chars stops at the first character it cannot use without calling that an error, so the
    // end must be checked as well: "50x" would otherwise pass as 50.
    if (item.empty() || error != std::errc() || end != item.data() + item.size()) return std::nullopt;
    out.push_back(n);
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

// An empty string here means that the option was not given, which works because Read refuses empty
// values. The file commands have an Options of their own in an unnamed namespace, so the two
// sources cannot be compiled as one unit.
struct Options {
  std::string colour, name, on, into;
  std::optional<std::vector<int>> steps;
  std::optional<std::vector<double>> ratios;
  // Points into kForms, which lasts as long as the program; null means no --to.
  const Form* form = nullptr;
  bool json = false, help = false;
};

std::optional<std::string> Read(const std::vector<std::string>& arguments, Options& o) {
  bool optionsEnd = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    auto [word, value] = SplitOption(arguments[i], optionsEnd);
    // May move i on to the next argument, so it must be called once at most for each option.
    const auto takes = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // Single-dash words other than -h come in here to be refused: "-x" meets the last test and
    // returns the unknown option error, as does a lone "-". "--json" has a dash second and goes on
    // to the branches below.
    if (optionsEnd || word == "-" || !word.starts_with("-") || (word.size() > 1 && word[1] != '-' && word != "-h")) {
      // A colour may start with "-"? It never does; a lone option letter is not one either.
      if (word.starts_with("-") && !optionsEnd) return "unknown option " + Shown(arguments[i]);
      if (!o.colour.empty()) return "takes one colour; " + Shown(arguments[i]) + " is one too many";
      o.colour = arguments[i];
    } else if (word == "--") {
      optionsEnd = true;
    } else if (word == "--help" || word == "-h") {
      o.help = true;
    } else if (word == "--json" && !value) {
      o.json = true;
    } else if (word == "--name" || word == "--on" || word == "--into") {
      const auto v = takes();
      // An empty value is refused too, since the rest of the code reads an empty string as not
      // given.
      if (!v || v->empty()) return word + (word == "--on" ? " needs a colour" : " needs a name");
      (word == "--name" ? o.name : word == "--on" ? o.on : o.into) = *v;
    } else if (word == "--steps") {
      const auto v = takes();
      // A bad list leaves nothing in o.steps, even if an earlier --steps was good, so the check
      // below sees the failure.
      o.steps = v ? NumberList<int>(*v) : std::nullopt;
      if (!o.steps) return "--steps takes step numbers apart by commas (50,100,200), not " + (v ? Shown(*v) : "nothing");
      // Comparing with <= makes the numbers strictly rising: "50,50" is refused like "100,50", so
      // no two steps share a number. The ends 0 and 1000 are allowed.
      for (std::size_t k = 0; k < o.steps->size(); ++k)
        if ((*o.steps)[k] < 0 || (*o.steps)[k] > 1000 || (k > 0 && (*o.steps)[k] <= (*o.steps)[k - 1]))
          return "--steps takes rising numbers from 0 to 1000, not " + Shown(*v);
    } else if (word == "--ratios") {
      const auto v = takes();
      o.ratios = v ? NumberList<double>(*v) : std::nullopt;
      if (!o.ratios) return "--ratios takes ratios apart by commas (1.5,3,4.5), not " + (v ? Shown(*v) : "nothing");
      // Written as a negated range so that "nan", which from_chars accepts, is refused: each
      // comparison with it is false, and `r < 1 || r > 21` would let it through.
      for (const double r : *o.ratios)
        if (!(r >= 1 && r <= 21)) return "--ratios takes ratios from 1 to 21, not " + Shown(*v);
    } else if (word == "--to") {
      const auto v = takes();
      // Cleared first, so that an unknown word is not hidden by a form from an earlier --to.
      o.form = nullptr;
      for (const Form& f : kForms)
        if (v && *v == f.word) o.form = &f;
      if (!o.form) return "--to takes css, tailwind, sass, tokens or gpl, not " + (v ? Shown(*v) : "nothing");
    } else {
      return "unknown option " + Shown(arguments[i]);
    }
  }
  if (o.help) return std::nullopt;
  if (o.colour.empty()) return std::string("needs a colour");
  // Counted after the loop, so --steps and --ratios may come in either order. Three steps with
  // four ratios end in the error below, which keeps the two lists matched one to one for
  // ByContrast.
  const std::size_t steps = o.steps ? o.steps->size() : scales::DefaultSteps().size();
  if (o.ratios && o.ratios->size() != steps)
    return "--ratios needs one ratio a step: " + std::to_string(steps) + " steps, " + std::to_string(o.ratios->size()) +
           " ratios";
  if (o.ratios && o.on.empty()) return std::string("--ratios needs --on BACKGROUND");
  // The export branch of ScaleCommand does not print what SaveColours said, so the two are kept
  // apart here.
  if (o.form && !o.into.empty()) return std::string("takes --to or --into, not both");
  return std::nullopt;
}

}  // namespace

Outcome ScaleCommand(const std::vector<std::string>& arguments) {
  const std::string_view command = "scale";
  Options o;
  if (auto error = Read(arguments, o)) return Failed(command, *error);
  if (o.help) return {0, kScaleHelp, {}, {}};
  const CssReading seedReading = ReadColour(o.colour);
  if (!seedReading.colour) return Failed(command, "the colour " + Shown(o.colour) + ": " + seedReading.reason);
  // White stands in when --on is not given; the printed ratios are then measured on it.
  Rgb background{255, 255, 255};
  if (!o.on.empty()) {
    const CssReading on = ReadColour(o.on);
    if (!on.colour) return Failed(command, "the background " + Shown(o.on) + ": " + on.reason);
    background = *on.colour;
  }
  const Rgb seed = *seedReading.colour;
  // The cleaned name is used for the steps, the palette data and the JSON alike. The --into name
  // is not changed by this; it goes to SaveColours as typed.
  const std::string name = formats::CssIdentifier(o.name.empty() ? scales::HueName(seed) : o.name);
  const std::vector<int>& steps = o.steps ? *o.steps : scales::DefaultSteps();
  const scales::Scale scale =
      o.ratios ? scales::ByContrast(seed, name, steps, *o.ratios, background) : scales::ByLightness(seed, name, steps);
  // Must come before the steps are used, so that a scale that could not be made is neither saved
  // nor printed.
  if (!scale.error.empty()) return Failed(command, scale.error);

  Outcome out;
  formats::PaletteData data{name, {}};
  for (const scales::Step& step : scale.steps) data.colours.push_back({step.name, step.colour, {}});
  std::string said;
  if (!o.into.empty())
    if (auto error = SaveColours(o.into, data, said)) {
      // Set here, not through Failed, because a failed save has a status of its own, 1. Nothing is
      // on standard output yet at this point.
      out.status = 1;
      out.err = "tintora scale: " + *error + "\n";
      return out;
    }
  // Tested before --json, so when both are given the export is what gets printed.
  if (o.form) {
    out.out = formats::ExportPalette(data, o.form->form);
  } else if (o.json) {
    std::vector<JsonObject> list;
    for (const scales::Step& step : scale.steps) {
      // Measured from the step's final colour, not copied from --ratios, so it shows the contrast
      // the step has, which may lie a little off the ratio asked for.
      const double ratio = ContrastRatio(step.colour, background);
      list.push_back(JsonObject()
                         .add("name", step.name)
                         .add("hex", CssHex(step.colour))
                         .add("oklch", CssOklch(step.colour))
                         .add("ratio", ratio)
                         .add("ratioText", RatioText(ratio)));
    }
    JsonObject json;
    json.add("name", name)
        .add("colour", CssHex(seed))
        .add("background", CssHex(background))
        .add("seedStep", scale.seedStep >= 0 ? std::optional<std::string>(
                                                   scale.steps[static_cast<std::size_t>(scale.seedStep)].name)
                                             : std::nullopt)
        .add("steps", list);
    if (!said.empty()) json.add("saved", said.substr(0, said.size() - 1));
    out.out = Line(json.text());
  } else {
    // Tabs part the four fields, so a script can split a line even though the oklch() value may
    // hold spaces.
    for (const scales::Step& step : scale.steps)
      out.out += step.name + "\t" + CssHex(step.colour) + "\t" + CssOklch(step.colour) + "\t" +
                 RatioText(ContrastRatio(step.colour, background)) + ":1\n";
    // Empty unless --into saved something, so a plain run ends with its last step.
    out.out += said;
  }
  return out;
}

}  // namespace tintora::cli
