// SPDX-License-Identifier: MIT
#include "cli/json.h"

#include "formats/export.h"

#include <charconv>

namespace tintora::cli {

std::string JsonString(std::string_view text) { return formats::JsonString(text); }

std::string JsonNumber(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

void JsonObject::key(std::string_view key) {
  if (body_.size() > 1) body_ += ',';
  body_ += JsonString(key);
  body_ += ':';
}

JsonObject& JsonObject::add(std::string_view k, std::string_view text) {
  key(k);
  body_ += JsonString(text);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, const std::optional<std::string>& text) {
  key(k);
  body_ += text ? JsonString(*text) : "null";
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, bool value) {
  key(k);
  body_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, double value) {
  key(k);
  body_ += JsonNumber(value);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, int value) {
  key(k);
  body_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::addRaw(std::string_view k, std::string_view json) {
  key(k);
  body_ += json;
  return *this;
}

}  // namespace tintora::cli
