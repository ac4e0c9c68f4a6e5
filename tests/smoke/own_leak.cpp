// SPDX-License-Identifier: MIT
// A program that leaks on purpose after starting the platform plugin it is
// given, as the smoke tests' program does: the sanitizer run must report the
// leak (the suppressions cover only system libraries), which the test checks.
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>

namespace {

// Kept in a volatile pointer's reach until it is dropped, so that the
// compiler cannot remove the allocation.
char* volatile kept = nullptr;

__attribute__((noinline)) void MakeOwnLeak() {
  kept = static_cast<char*>(std::malloc(73));
  std::memset(kept, 1, 73);
  kept = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QWindow window;
  window.resize(40, 30);
  window.show();
  MakeOwnLeak();
  return 0;
}
