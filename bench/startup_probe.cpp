// SPDX-License-Identifier: MIT
// Starts programs on the X display, one after the other in turn, and reports
// for each how long it takes until its window named "Tintora" is mapped on
// the screen, the processor time it has used by then (which a loaded machine
// disturbs far less than the time on the clock), and its resident memory once
// it has settled on the screen. Prints every run and the medians.
// usage: startup_probe RUNS PROGRAM[@HOME] [PROGRAM[@HOME] ...]
// A program given with @HOME runs with its settings, palettes and recent
// colours in HOME/config, HOME/data and HOME/state.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool NamedTintora(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool match = std::strcmp(name, "Tintora") == 0;
  XFree(name);
  return match;
}

// Resident memory of a process in kibibytes, from /proc.
long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Processor time a process has used so far, all its threads together, in
// milliseconds, from the scheduler's own counts (nanoseconds).
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double ms = 0;
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
      unsigned long long ns = 0;
      if (stat >> ns) ms += static_cast<double>(ns) / 1e6;
    }
    closedir(dir);
  }
  return ms;
}

struct Run {
  double ms = -1;
  double cpuMs = -1;
  long kib = -1;
};

Run OneRun(Display* display, const char* program) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const auto start = std::chrono::steady_clock::now();
  const std::string given = program;
  const std::size_t at = given.find('@');
  const std::string path = given.substr(0, at);
  const pid_t child = fork();
  if (child == 0) {
    if (at != std::string::npos) {
      const std::string home = given.substr(at + 1);
      setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
      setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
      setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    }
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  while (run.ms < 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && NamedTintora(display, event.xmap.window)) {
      run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      run.cpuMs = CpuMs(child);
    }
  }
  // The first paint and anything else the start does, then the memory it holds.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  run.kib = ResidentKiB(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return run;
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM[@HOME] [PROGRAM[@HOME] ...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_probe: no display\n");
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  const int programs = argc - 2;
  std::vector<std::vector<double>> times(static_cast<std::size_t>(programs));
  std::vector<std::vector<double>> cpu(static_cast<std::size_t>(programs));
  std::vector<std::vector<long>> memory(static_cast<std::size_t>(programs));
  for (int i = 0; i < runs; ++i)
    for (int p = 0; p < programs; ++p) {
      const Run run = OneRun(display, argv[2 + p]);
      times[static_cast<std::size_t>(p)].push_back(run.ms);
      cpu[static_cast<std::size_t>(p)].push_back(run.cpuMs);
      memory[static_cast<std::size_t>(p)].push_back(run.kib);
    }
  for (int p = 0; p < programs; ++p) {
    const auto& t = times[static_cast<std::size_t>(p)];
    std::printf("%s:", argv[2 + p]);
    for (double ms : t) std::printf(" %.0f", ms);
    std::printf("\n  window mapped after %.1f ms (%.1f ms of processor time), %ld KiB resident (medians of %d)\n",
                Median(t), Median(cpu[static_cast<std::size_t>(p)]), Median(memory[static_cast<std::size_t>(p)]), runs);
  }
  XCloseDisplay(display);
  return 0;
}
