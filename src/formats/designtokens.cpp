// SPDX-License-Identifier: MIT
// Colour tokens from a design tokens file (the DTCG JSON format).
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/import.h"
#include "formats/importcommon.h"
#include "formats/texttools.h"

namespace tintora::formats {

namespace {

using Json = nlohmann::ordered_json;  // keeps the file's order

// The deepest nesting of arrays and objects, counted without parsing so that
// a hostile file is turned away before the parser builds anything.
int NestingDepth(std::string_view text) {
  // Only the peak matters: "[[1],[2]]" gives 2. Brackets are not matched by kind, since the parser
  // turns away unbalanced text afterwards.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skipping the character after a backslash keeps an escaped quote from ending the string,
      // which would make brackets inside it count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// With "brand" as the file's only group, the token at brand, primary, 500 has the path
// "brand.primary.500", the group "brand.primary" and the name "primary-500". The value points into
// the parsed tree, so a token must not outlive it.
struct Token {
  std::string path;   // dotted, from the top of the file
  std::string group;  // its group's path
  std::string name;   // joined with "-", below the palette's group
  std::string type;   // its own or its group's; empty when neither says
  const Json* value = nullptr;
};

// Walks depth first and appends tokens in the file's order. An object with a "$value" is a token
// and is not searched further; any other object is a group, and its path, name and type are handed
// down to its children.
void Collect(const Json& group, const std::string& path, const std::string& name, const std::string& type,
             std::vector<Token>& tokens) {
  for (const auto& [key, child] : group.items()) {
    if (!key.empty() && key[0] == '$') continue;
    if (!child.is_object()) continue;
    std::string childType = type;
    // The nearest "$type" wins: a child's own replaces the one inherited from its groups.
    if (const auto t = child.find("$type"); t != child.end() && t->is_string()) childType = t->get<std::string>();
    const std::string childPath = path.empty() ? key : path + "." + key;
    const std::string childName = name.empty() ? key : name + "-" + key;
    if (const auto v = child.find("$value"); v != child.end())
      tokens.push_back({childPath, path, childName, childType, &*v});
    else
      Collect(child, childPath, childName, childType, tokens);  // depth bounded by kMaxTokenDepth
  }
}

// "{brand.primary}" -> "brand.primary"; empty for anything else.
std::string AliasPath(const Json& value) {
  if (!value.is_string()) return {};
  const std::string& s = value.get_ref<const std::string&>();
  // At least one character must stand between the braces, so "{}" is no alias.
  if (s.size() < 3 || s.front() != '{' || s.back() != '}') return {};
  return s.substr(1, s.size() - 2);
}

// The CSS function for a colour space's components, e.g. "color(display-p3 1 0.5 0)".
std::optional<std::string> CssText(const std::string& space, const Json& components, const Json* alpha,
                                   std::string& reason) {
  if (!components.is_array() || components.size() != 3) {
    reason = "\"components\" is not three values";
    return std::nullopt;
  }
  std::string parts[3];
  for (std::size_t k = 0; k < 3; ++k) {
    const Json& c = components[k];
    // The string "none" is passed through as the CSS keyword for a missing component; other
    // strings are refused.
    if (c.is_string() && c.get_ref<const std::string&>() == "none") {
      parts[k] = "none";
    } else if (c.is_number() && std::isfinite(c.get<double>())) {
      parts[k] = detail::PlainNumberText(c.get<double>());
    } else {
      reason = "a component is not a number";
      return std::nullopt;
    }
  }
  // The file gives these components as bare numbers while the text needs per cent signs: hsl with
  // 30, 100, 50 becomes "hsl(30 100% 50%)". The keyword "none" takes no sign.
  const auto percent = [&](std::size_t k) { return parts[k] == "none" ? parts[k] : parts[k] + "%"; };
  std::string text;
  if (space == "srgb" || space == "srgb-linear" || space == "display-p3" || space == "a98-rgb" ||
      space == "prophoto-rgb" || space == "rec2020" || space == "xyz-d65" || space == "xyz-d50")
    text = "color(" + space + " " + parts[0] + " " + parts[1] + " " + parts[2];
  else if (space == "hsl" || space == "hwb")
    text = space + "(" + parts[0] + " " + percent(1) + " " + percent(2);
  else if (space == "lab" || space == "lch" || space == "oklab" || space == "oklch")
    text = space + "(" + parts[0] + " " + parts[1] + " " + parts[2];
  else {
    reason = "unknown colour space \"" + space + "\"";
    return std::nullopt;
  }
  // The bracket is still open here, so that an alpha can be added after a slash. A null pointer
  // means the token gave no alpha.
  if (alpha) {
    if (!alpha->is_number() || !std::isfinite(alpha->get<double>())) {
      reason = "\"alpha\" is not a number";
      return std::nullopt;
    }
    text += " / " + detail::PlainNumberText(alpha->get<double>());
  }
  return text + ")";
}

// A string is read as a CSS colour as it stands. For an object the components are tried first and
// "hex" second; when neither gives a colour, the verdict carries the reason.
ColourVerdict ReadTokenValue(const Json& value) {
  if (value.is_string()) return ReadColourValue(value.get_ref<const std::string&>(), false);
  ColourVerdict verdict;
  if (!value.is_object()) {
    verdict.reason = "not a colour value";
    return verdict;
  }
  const auto space = value.find("colorSpace");
  const auto components = value.find("components");
  const auto alpha = value.find("alpha");
  const auto hex = value.find("hex");
  if (space != value.end() && space->is_string() && components != value.end()) {
    if (const auto text = CssText(space->get<std::string>(), *components, alpha == value.end() ? nullptr : &*alpha,
                                  verdict.reason)) {
      // A failed reading falls through to "hex", and its reason stays in the verdict in case there
      // is none.
      verdict = ReadColourValue(*text, false);
      if (verdict.colour) return verdict;
    }
  }
  // The hexadecimal code is the format's fallback where the components give
  // no colour; it stands for an opaque colour only if the alpha says so.
  if (hex != value.end() && hex->is_string()) {
    std::string text = hex->get<std::string>();
    // An alpha that is present must be a number of at least 1: with 0.5 the code is refused,
    // because six digits would lose the transparency.
    if (alpha != value.end() && !(alpha->is_number() && alpha->get<double>() >= 1)) {
      verdict.reason = "not opaque";
      return verdict;
    }
    return ReadColourValue(text, false);
  }
  if (verdict.reason.empty()) verdict.reason = "no \"colorSpace\" and \"components\", and no \"hex\"";
  return verdict;
}

// Where each token's "$value" stands in the text, by the token's dotted
// path: a string's characters inside its quotes, or an object or array
// whole. Read in one pass over text the parser has taken, without recursion;
// a path given twice keeps its first place.
struct Place {
  std::size_t offset = 0, length = 0;
};
// Keeps a stack of the open objects and arrays, each with the key it sits under, and joins those
// keys into a path whenever a "$value" ends. The paths must be built the same way as Collect
// builds them, because ReadDesignTokens looks places up by token path.
std::unordered_map<std::string, Place> ValuePlaces(std::string_view text) {
  std::unordered_map<std::string, Place> places;
  struct Frame {
    bool object = false;
    std::string key;  // under which it sits in its object
    std::size_t open = 0;
  };
  std::vector<Frame> frames;
  std::string key;  // the last key read in the object open
  // Tells a key from a string value: set after an object's "{" and after a comma in an object,
  // cleared by the colon.
  bool expectKey = false;
  const auto path = [&frames]() {
    std::string p;
    // Starts at 1 because the outermost object has no key.
    for (std::size_t k = 1; k < frames.size(); ++k) p += (p.empty() ? "" : ".") + frames[k].key;
    return p;
  };
  // Scalars are reported while their object is on top of the stack, containers only after they
  // have been popped, so path() names the token in both cases.
  const auto value = [&](std::size_t offset, std::size_t length) {
    if (!frames.empty() && frames.back().object && key == "$value") places.emplace(path(), Place{offset, length});
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '[') {
      Frame frame;
      frame.object = c == '{';
      frame.key = !frames.empty() && frames.back().object ? key : std::string();
      frame.open = i;
      frames.push_back(std::move(frame));
      expectKey = c == '{';
    } else if (c == '}' || c == ']') {
      if (frames.empty()) break;
      const Frame closed = std::move(frames.back());
      frames.pop_back();
      // Keys read inside the container have overwritten this one. For "$value": {"hex": "#ff8000"}
      // the last key is "hex" at the closing brace, and without putting "$value" back the place
      // would not be recorded.
      key = closed.key;
      if (closed.key == "$value") value(closed.open, i + 1 - closed.open);
    } else if (c == '"') {
      const std::size_t start = i + 1;
      bool escaped = false;
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') {
          escaped = true;
          ++i;
        }
      const std::string_view inside = text.substr(start, i - start);
      if (expectKey && !frames.empty() && frames.back().object) {
        key = std::string(inside);
        // Collect sees keys with their escapes resolved, so an escaped key is decoded through the
        // parser to match; if that fails, the raw spelling stays.
        if (escaped) {
          try {
            key = Json::parse("\"" + key + "\"").get<std::string>();
          } catch (const Json::exception&) {
          }
        }
      } else {
        value(start, inside.size());
      }
    } else if (c == ':') {
      expectKey = false;
    } else if (c == ',') {
      expectKey = !frames.empty() && frames.back().object;
    } else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
      const std::size_t start = i;
      // Stops on the last character of the number or word, not past it, so the outer loop still
      // sees the comma or bracket that follows.
      while (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '}' && text[i + 1] != ']' &&
             !detail::IsBlank(text[i + 1]))
        ++i;
      value(start, i + 1 - start);
    }
  }
  return places;
}

}  // namespace

// Works in stages that depend on each other: bound the depth, parse, choose the palette's group,
// collect the tokens, resolve aliases and read colours, settle the names, and last add the places
// and alias names. Failures before any token is found set the error; a single unreadable token
// only goes to the skipped list.
ImportResult ReadDesignTokens(std::string_view text) {
  ImportResult result;
  if (NestingDepth(text) > kMaxTokenDepth) {
    result.error = "The JSON is nested more than " + std::to_string(kMaxTokenDepth) + " levels deep.";
    return result;
  }
  Json root;
  try {
    // parse_error derives from the library's general exception, so its handler has to come first.
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from one and LineOf is given an offset from zero; the test for 0
    // keeps the unsigned subtraction from wrapping.
    const detail::LineIndex lines(text);
    result.error = "The file is not valid JSON (line " +
                   std::to_string(lines.LineOf(e.byte > 0 ? e.byte - 1 : 0)) + ").";
    return result;
  } catch (const Json::exception&) {  // a number beyond any double
    result.error = "The JSON holds a number too large to read.";
    return result;
  }
  if (!root.is_object()) {
    result.error = "The JSON holds no design tokens.";
    return result;
  }

  // One group holding every token is the palette itself.
  const Json* top = &root;
  std::string topPath, topType;
  std::size_t members = 0;
  const Json* only = nullptr;
  std::string onlyKey;
  // Members starting with "$" describe the file and do not count, so a "$description" beside one
  // group still leaves that group as the palette.
  for (const auto& [key, child] : root.items())
    if (key.empty() || key[0] != '$') ++members, only = &child, onlyKey = key;
  // A lone member that has a "$value" is a token itself; the root then stays the top, or Collect
  // would look inside the token and miss it.
  if (members == 1 && only->is_object() && !only->contains("$value")) {
    top = only;
    topPath = onlyKey;
    result.palette.name = onlyKey;
    if (const auto t = only->find("$type"); t != only->end() && t->is_string()) topType = t->get<std::string>();
  }
  // The root's type is used only when the chosen group has none of its own.
  if (const auto t = root.find("$type"); topType.empty() && t != root.end() && t->is_string())
    topType = t->get<std::string>();

  std::vector<Token> tokens;
  // The path starts with the palette's group but the name starts empty, so aliases resolve from
  // the top of the file while colour names leave the group out.
  Collect(*top, topPath, "", topType, tokens);
  if (tokens.empty()) {
    result.error = "The JSON holds no design tokens.";
    result.palette.name.clear();
    return result;
  }
  result.kind = ImportKind::DesignTokens;
  std::unordered_map<std::string, std::size_t> byPath;
  // emplace keeps the first token when two share a path, as a key "a.b" and a "b" inside "a" do.
  for (std::size_t k = 0; k < tokens.size(); ++k) byPath.emplace(tokens[k].path, k);

  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::string> names;
  // For each token, entry is its index among the palette's colours and followed is the token its
  // alias names directly; kNone means neither.
  std::vector<std::size_t> entry(tokens.size(), kNone), followed(tokens.size(), kNone);
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& token = tokens[k];
    // Follow an alias to the token it names, taking its type when the alias
    // has none.
    const Token* target = &token;
    std::string type = token.type;
    std::string reason;
    // At most 32 aliases are followed, so two tokens that name each other end with a reason
    // instead of looping forever.
    for (int hops = 0; !AliasPath(*target->value).empty(); ++hops) {
      const auto found = byPath.find(AliasPath(*target->value));
      if (found == byPath.end()) {
        reason = "an alias of a token that is not in the file";
        break;
      }
      if (hops == 32) {
        reason = "an alias chain that is circular or too long";
        break;
      }
      // Only the first hop is kept: for a to b to c, a is recorded as an alias of b, though its
      // colour is read from c.
      if (hops == 0) followed[k] = found->second;
      target = &tokens[found->second];
      if (type.empty()) type = target->type;
    }
    if (reason.empty() && type != "color")
      reason = type.empty() ? "no $type" : "a " + type + " token, not a colour";
    ColourVerdict verdict;
    if (reason.empty()) {
      verdict = ReadTokenValue(*target->value);
      reason = verdict.reason;
    }
    if (verdict.colour) {
      names.push_back(token.name);
      NamedColour colour{{}, *verdict.colour, {}};
      colour.source.context = token.group;
      colour.source.declared = token.path;
      // A colour beyond sRGB counts once, with the token that gives it.
      colour.source.mapped = verdict.mapped && followed[k] == kNone;
      if (colour.source.mapped) ++result.mapped;
      // Taken before the push, when the size is the index the new colour will get.
      entry[k] = result.palette.colours.size();
      result.palette.colours.push_back(std::move(colour));
    } else {
      // Shows the token's own value, so a failed alias appears as the alias that was written.
      result.skipped.push_back({0, token.path, ShortValue(token.value->dump()), reason});
    }
  }
  result.renamed = NameApart(result.palette.colours, std::move(names));
  // Where each value is, for a fix written back into the file.
  const std::unordered_map<std::string, Place> places = ValuePlaces(text);
  const detail::LineIndex lines(text);
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (entry[k] == kNone) continue;
    // This is the token's own place: for an alias it covers the alias text inside the quotes, not
    // the value it leads to.
    if (const auto place = places.find(tokens[k].path); place != places.end()) {
      ColourSource& source = result.palette.colours[entry[k]].source;
      source.offset = place->second.offset;
      source.length = place->second.length;
      source.line = lines.LineOf(place->second.offset);
    }
  }
  // A loop of its own, after NameApart, because an alias may stand before its target and the names
  // must be settled first. The target may have no colour entry: an alias with "$type" can be read
  // while its untyped target is skipped, and then the token's name serves.
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (entry[k] == kNone || followed[k] == kNone) continue;
    const std::size_t target = followed[k];
    result.palette.colours[entry[k]].source.aliasOf =
        entry[target] != kNone ? result.palette.colours[entry[target]].name : tokens[target].name;
  }
  return result;
}

}  // namespace tintora::formats
