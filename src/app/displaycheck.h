// SPDX-License-Identifier: MIT
// Chooses, before the toolkit starts, the window system to show the windows
// on, and tells when there is none, so that the program can say so in one
// line instead of aborting.
#pragma once

#include <optional>
#include <string>

namespace tintora {

struct Session {
  std::string platform;    // QT_QPA_PLATFORM
  std::string display;     // DISPLAY
  std::string wayland;     // WAYLAND_DISPLAY
  std::string runtimeDir;  // XDG_RUNTIME_DIR, where a Wayland display's socket lies
  bool waylandPlugin = false;  // Qt's Wayland platform plugin is installed
};

struct PlatformChoice {
  std::optional<std::string> problem;  // why no window can be shown
  std::string platform;                // the platform to ask Qt for; empty: leave Qt's choice
};

// A platform asked for is kept (X11 and Wayland are checked; others, such as
// offscreen, are not). Otherwise a Wayland display comes first when Qt's
// Wayland plugin is there and the display answers, then an X display.
PlatformChoice ChoosePlatform(const Session& session);

// The same for this process: its environment, its Qt's plugins, and the
// displays tried for a connection.
PlatformChoice ChoosePlatform();

// The problem alone, from given values, with this machine's plugins.
std::optional<std::string> DisplayProblem(const std::string& platform, const std::string& display,
                                          const std::string& wayland);

}  // namespace tintora
