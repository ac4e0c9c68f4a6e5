// SPDX-License-Identifier: MIT
#include "app/displaycheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace tintora {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Opens and closes a connection to the X display, as the toolkit will: a
// display that nothing answers on, or that refuses us, fails here instead of
// aborting the toolkit.
bool DisplayAnswers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

std::optional<std::string> DisplayProblem(const std::string& platform, const std::string& display,
                                          const std::string& wayland) {
  const bool x11 = platform.empty() || platform.rfind("xcb", 0) == 0;
  if (!x11) return std::nullopt;
  if (display.empty()) {
    if (platform.empty() && !wayland.empty()) return std::nullopt;
    return "no display to show the windows on (DISPLAY is not set); start it from a desktop session";
  }
  if (!DisplayAnswers(display)) return "cannot connect to the display " + display + "; start it from a desktop session";
  return std::nullopt;
}

std::optional<std::string> DisplayProblem() {
  return DisplayProblem(Env("QT_QPA_PLATFORM"), Env("DISPLAY"), Env("WAYLAND_DISPLAY"));
}

}  // namespace tintora
