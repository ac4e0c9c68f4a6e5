// A whole program for GUI tests: the real windows, with the ending of the
// program and the beep counted instead of carried out.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "app/program.h"
#include "screens/All/All.h"
#include "screens/Namespage/Namespage.h"
#include "screens/Netscape/Netscape.h"
#include "screens/Startform/Startform.h"
#include "screens/hue/hue.h"
#include "shell/shell.h"

namespace tintora::test {

class CountingExit final : public ProgramExit {
 public:
  void quit() override { ++count; }
  int count = 0;
};

struct TestProgram {
  CountingExit exit;
  CountingBeeper beeper;
  ScriptedColourDialog colourDialog;
  Program program{exit, beeper, colourDialog};

  std::vector<QWidget*> windows() {
    const Screens& s = program.shell().screens;
    return {s.fo1Start, s.fo2all, s.fo3Names, s.fo4Hues, s.fo5Netscape};
  }
  std::vector<QWidget*> visibleWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* w : windows())
      if (w->isVisible()) shown.push_back(w);
    return shown;
  }
};

// Starts the program and waits until the start screen is on the screen.
inline std::unique_ptr<TestProgram> Started() {
  auto p = std::make_unique<TestProgram>();
  p->program.start();
  if (!QTest::qWaitForWindowExposed(&p->program.fo1Start())) qFatal("start screen not exposed");
  return p;
}

// Shows screen 1 to 4 (24-bit, names, hues, palettes) as the start screen's
// buttons do, and waits until it is active.
inline QWidget* ShowFromStart(TestProgram& p, int screen) {
  QWidget* w = p.windows()[static_cast<std::size_t>(screen)];
  ShowScreen(w, &p.program.fo1Start());
  if (!QTest::qWaitForWindowActive(w)) qFatal("screen not active");
  return w;
}

// Finds a named child or fails the test run loudly.
template <typename T = QWidget>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control named %s", name);
  return child;
}

// A QApplication set up as the program sets it up.
#define TINTORA_GUI_TEST_MAIN(TestClass)    \
  int main(int argc, char** argv) {         \
    QApplication app(argc, argv);           \
    tintora::SetUpApplication(app);         \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }

}  // namespace tintora::test
