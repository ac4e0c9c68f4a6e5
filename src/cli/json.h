// SPDX-License-Identifier: MIT
// JSON for scripts: strings escaped, numbers written the same in every locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintora::cli {

// A JSON string literal, quotes included; control characters, quotes and
// backslashes escaped.
std::string JsonString(std::string_view text);
// The shortest text that reads back as the same double ("4.478089453577214",
// "21"), never with a decimal comma.
std::string JsonNumber(double value);

// An object written member by member, on one line.
class JsonObject {
 public:
  JsonObject& add(std::string_view key, std::string_view text);
  JsonObject& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
  JsonObject& add(std::string_view key, const std::string& text) { return add(key, std::string_view(text)); }
  JsonObject& add(std::string_view key, const std::optional<std::string>& text);  // null when empty
  JsonObject& add(std::string_view key, bool value);
  JsonObject& add(std::string_view key, double value);
  JsonObject& add(std::string_view key, int value);
  JsonObject& addRaw(std::string_view key, std::string_view json);  // an object or array made elsewhere
  std::string text() const { return body_ + "}"; }
  // The object so far without its closing brace, for members written after
  // it a piece at a time (a long array).
  const std::string& open() const { return body_; }

 private:
  void key(std::string_view key);
  std::string body_ = "{";
};

}  // namespace tintora::cli
