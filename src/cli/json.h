// SPDX-License-Identifier: MIT
// JSON for scripts, written by nlohmann-json: strings escaped (bytes that
// are no UTF-8 as U+FFFD), numbers the same in every locale, members in the
// order they are added, on one line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tintora::cli {

// An object built member by member.
class JsonObject {
 public:
  JsonObject& add(std::string_view key, std::string_view text);
  JsonObject& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
  JsonObject& add(std::string_view key, const std::string& text) { return add(key, std::string_view(text)); }
  JsonObject& add(std::string_view key, const std::optional<std::string>& text);  // null when empty
  JsonObject& add(std::string_view key, bool value);
  JsonObject& add(std::string_view key, double value);
  JsonObject& add(std::string_view key, int value);
  JsonObject& add(std::string_view key, std::nullptr_t);
  JsonObject& add(std::string_view key, const JsonObject& object);
  JsonObject& add(std::string_view key, const std::vector<JsonObject>& array);
  // The object as text, on one line.
  std::string text() const;
  // The same without its closing brace, for members written after it a
  // piece at a time (a long array).
  std::string open() const;

 private:
  nlohmann::ordered_json value_ = nlohmann::ordered_json::object();
};

}  // namespace tintora::cli
