// SPDX-License-Identifier: MIT
// Starts a program on the X display and reports how long it takes until its
// window named "Tintora" is mapped on the screen. Run several times; prints
// milliseconds per run and the median.
// usage: startup_probe PROGRAM [RUNS]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool NamedTintora(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool match = std::strcmp(name, "Tintora") == 0;
  XFree(name);
  return match;
}

double OneRun(Display* display, const char* program) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  double ms = -1;
  while (ms < 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && NamedTintora(display, event.xmap.window))
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_probe PROGRAM [RUNS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_probe: no display\n");
    return 1;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 11;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    times.push_back(OneRun(display, argv[1]));
    std::printf("%.0f ", times.back());
  }
  std::sort(times.begin(), times.end());
  std::printf("\nstart screen mapped after %.0f ms (median of %d)\n", times[times.size() / 2], runs);
  XCloseDisplay(display);
  return 0;
}
