// SPDX-License-Identifier: MIT
#include "cli/json.h"

namespace tintora::cli {

// Builds a JSON object in an ordered nlohmann value and turns it into text. The add overloads
// assign by key and return the object, so calls chain; a key added twice keeps its first place and
// takes the later value. text() gives the closed object, open() the same left open.
JsonObject& JsonObject::add(std::string_view key, std::string_view text) {
  value_[std::string(key)] = std::string(text);
  return *this;
}

JsonObject& JsonObject::add(std::string_view key, const std::optional<std::string>& text) {
  if (text)
    value_[std::string(key)] = *text;
  else
    value_[std::string(key)] = nullptr;
  return *this;
}

JsonObject& JsonObject::add(std::string_view key, bool value) {
  value_[std::string(key)] = value;
  return *this;
}

JsonObject& JsonObject::add(std::string_view key, double value) {
  value_[std::string(key)] = value;
  return *this;
}

JsonObject& JsonObject::add(std::string_view key, int value) {
  value_[std::string(key)] = value;
  return *this;
}

JsonObject& JsonObject::add(std::string_view key, std::nullptr_t) {
  value_[std::string(key)] = nullptr;
  return *this;
}

JsonObject& JsonObject::add(std::string_view key, const JsonObject& object) {
  value_[std::string(key)] = object.value_;
  return *this;
}

JsonObject& JsonObject::add(std::string_view key, const std::vector<JsonObject>& array) {
  // The empty array goes in first, so an empty vector is written as [] and not as null.
  nlohmann::ordered_json& list = value_[std::string(key)] = nlohmann::ordered_json::array();
  for (const JsonObject& o : array) list.push_back(o.value_);
  return *this;
}

std::string JsonObject::text() const {
  // Text that is no UTF-8 (a file's path, an argument) must not end the
  // command: its bytes are written as U+FFFD.
  return value_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonObject::open() const {
  std::string whole = text();
  // The text of an object ends in its brace: {"a":1} becomes {"a":1, and an object without members
  // becomes {.
  whole.pop_back();
  return whole;
}

}  // namespace tintora::cli
