#include "app/displaycheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace tintora {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Tries the socket of a local X display such as ":1", ":1.0" or "unix:1".
// Returns false only when the display is local and nothing listens on it.
bool LocalDisplayAnswers(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return true;
  const std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return true;  // remote: leave it to the toolkit
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return true;

  const std::string path = "/tmp/.X11-unix/X" + number;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  bool answers = false;
  // The X server listens on an abstract socket and on the file; try both.
  for (bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) break;
    std::memcpy(address.sun_path + offset, path.c_str(), path.size());
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
      answers = true;
      break;
    }
  }
  ::close(fd);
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
  if (!LocalDisplayAnswers(display))
    return "cannot connect to the display " + display + "; start it from a desktop session";
  return std::nullopt;
}

std::optional<std::string> DisplayProblem() {
  return DisplayProblem(Env("QT_QPA_PLATFORM"), Env("DISPLAY"), Env("WAYLAND_DISPLAY"));
}

}  // namespace tintora
