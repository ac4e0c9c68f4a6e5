// SPDX-License-Identifier: MIT
#include "app/displaycheck.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace tintora {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Opens and closes a connection to the X display, as the toolkit will: a
// display that nothing answers on, or that refuses us, fails here instead of
// aborting the toolkit. Something that accepts and at once hangs up makes
// the library's first write raise SIGPIPE, which would end the program
// before it could say why; the signal is held back on this thread for the
// probe and a pending one taken away before it is let through again.
bool XDisplayAnswers(const std::string& display) {
  sigset_t pipe, before;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &before);
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGPIPE) && !sigismember(&before, SIGPIPE)) {
    const timespec now{0, 0};
    sigtimedwait(&pipe, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return answers;
}

// Whether a compositor listens on the Wayland display's socket.
bool WaylandDisplayAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  const bool answers = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return answers;
}

bool WaylandPluginInstalled() {
  QStringList dirs = {QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
  for (const char* variable : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"})
    for (const QString& dir : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
      dirs << dir << dir + QStringLiteral("/platforms");
  // Names compared by hand: a name filter would compile a regular expression.
  for (const QString& dir : dirs)
    for (const QString& name : QDir(dir).entryList(QDir::Files))
      if (name.startsWith(QLatin1String("libqwayland")) && name.endsWith(QLatin1String(".so"))) return true;
  return false;
}

std::string WaylandSocket(const Session& s) {
  if (!s.wayland.empty() && s.wayland.front() == '/') return s.wayland;
  if (s.runtimeDir.empty()) return {};
  return s.runtimeDir + "/" + (s.wayland.empty() ? std::string("wayland-0") : s.wayland);
}

const char* const kFromDesktop = "; start it from a desktop session";

std::optional<std::string> XProblem(const std::string& display) {
  if (display.empty()) return std::string("no display to show the windows on (DISPLAY is not set)") + kFromDesktop;
  if (!XDisplayAnswers(display)) return "cannot connect to the display " + display + kFromDesktop;
  return std::nullopt;
}

std::optional<std::string> WaylandProblem(const Session& s) {
  const std::string name = s.wayland.empty() ? "wayland-0" : s.wayland;
  if (!s.waylandPlugin)
    return "cannot show the windows on the Wayland display " + name +
           ": Qt's Wayland plugin is not installed (Debian's qt6-wayland)";
  const std::string socket = WaylandSocket(s);
  if (socket.empty()) return "cannot find the Wayland display " + name + " (XDG_RUNTIME_DIR is not set)" + kFromDesktop;
  if (!WaylandDisplayAnswers(socket)) return "cannot connect to the Wayland display " + name + kFromDesktop;
  return std::nullopt;
}

}  // namespace

PlatformChoice ChoosePlatform(const Session& s) {
  if (s.platform.rfind("xcb", 0) == 0) return {XProblem(s.display), {}};
  if (s.platform.rfind("wayland", 0) == 0) return {WaylandProblem(s), {}};
  if (!s.platform.empty()) return {};
  if (!s.wayland.empty()) {
    const auto wayland = WaylandProblem(s);
    if (!wayland) return {std::nullopt, "wayland"};
    // Without Qt's Wayland plugin, Xwayland's display serves as well.
    if (!s.display.empty()) return {XProblem(s.display), "xcb"};
    return {wayland, {}};
  }
  return {XProblem(s.display), "xcb"};
}

PlatformChoice ChoosePlatform() {
  const std::string platform = Env("QT_QPA_PLATFORM");
  const std::string wayland = Env("WAYLAND_DISPLAY");
  // Qt's plugins are looked through only where a Wayland display may be used.
  const bool mayUseWayland = platform.rfind("wayland", 0) == 0 || (platform.empty() && !wayland.empty());
  return ChoosePlatform(
      {platform, Env("DISPLAY"), wayland, Env("XDG_RUNTIME_DIR"), mayUseWayland && WaylandPluginInstalled()});
}

std::optional<std::string> DisplayProblem(const std::string& platform, const std::string& display,
                                          const std::string& wayland) {
  return ChoosePlatform({platform, display, wayland, Env("XDG_RUNTIME_DIR"), WaylandPluginInstalled()}).problem;
}

}  // namespace tintora
