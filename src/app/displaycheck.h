// SPDX-License-Identifier: MIT
// Tells, before the toolkit starts, whether there is a display to show the
// windows on, so that the program can say so in one line instead of aborting.
#pragma once

#include <optional>
#include <string>

namespace tintora {

// Describes why no window can be shown, or nothing when a display looks usable
// (or a platform other than X11 was chosen, such as offscreen). Reads the
// environment and tries a connection to the X display.
std::optional<std::string> DisplayProblem();

// The same from given values, for tests: platform is QT_QPA_PLATFORM, display
// DISPLAY, wayland WAYLAND_DISPLAY (empty when unset).
std::optional<std::string> DisplayProblem(const std::string& platform, const std::string& display,
                                          const std::string& wayland);

}  // namespace tintora
