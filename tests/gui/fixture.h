// SPDX-License-Identifier: MIT
// A whole program for GUI tests: the real windows, with the ending of the
// program and the beep counted instead of carried out.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

#include "app/program.h"
#include "screens/All/All.h"
#include "screens/Namespage/Namespage.h"
#include "screens/Netscape/Netscape.h"
#include "screens/Startform/Startform.h"
#include "screens/hue/hue.h"
#include "doubles/doubles.h"
#include "look/look.h"
#include "shell/onewindow.h"
#include "shell/shell.h"

namespace tintora::test {

class CountingExit final : public ProgramExit {
 public:
  void quit() override { ++count; }
  int count = 0;
};

// Saved palettes, recent colours, runtime files and settings in a temporary
// folder of the test's own while it lives, never the user's.
class OwnHome {
 public:
  OwnHome() {
    if (!dir_.isValid()) qFatal("no temporary folder");
    for (const char* var : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      const QString dir = dir_.path() + QLatin1Char('/') + QLatin1String(var);
      QDir().mkpath(dir);
      qputenv(var, QFile::encodeName(dir));
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
  }

 private:
  QTemporaryDir dir_;
};

struct TestProgram {
  CountingExit exit;
  CountingBeeper beeper;
  ScriptedColourDialog colourDialog;
  Program program;

  // With the scripted colour dialog unless another one is given.
  explicit TestProgram(Layout layout = Layout::Windows, ColourDialog* dialog = nullptr)
      : program(exit, beeper, dialog ? *dialog : colourDialog, layout) {
    current() = this;
  }
  ~TestProgram() {
    if (current() == this) current() = nullptr;
  }
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  // The program a test runs now (the last one started), if any.
  static TestProgram*& current() {
    static TestProgram* program = nullptr;
    return program;
  }

  // The five windows; a colour screen's is made, hidden, if it is not yet.
  std::vector<QWidget*> windows() {
    const Screens& s = program.shell().screens;
    return {s.fo1Start(), s.fo2all(), s.fo3Names(), s.fo4Hues(), s.fo5Netscape()};
  }
  std::vector<QWidget*> visibleWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* w : windows())
      if (w->isVisible()) shown.push_back(w);
    return shown;
  }
};

// Starts the program and waits until the start screen is on the screen (in
// one window: until that window is active).
inline std::unique_ptr<TestProgram> Started(Layout layout = Layout::Windows, ColourDialog* dialog = nullptr) {
  auto p = std::make_unique<TestProgram>(layout, dialog);
  p->program.start();
  if (layout == Layout::OneWindow) {
    if (!QTest::qWaitForWindowActive(p->program.oneWindow())) qFatal("the one window is not active");
  } else if (!QTest::qWaitForWindowExposed(&p->program.fo1Start())) {
    qFatal("start screen not exposed");
  }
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

// Opens screen 1 to 4 (24-bit, names, hues, palettes) with a click on the
// start screen's button, as the user does, and waits until it is active and
// has the focus.
template <typename Window = QWidget>
Window& OpenFromStart(TestProgram& p, int screen) {
  static const char* const buttons[] = {"bu124bit", "bu1names", "Button1", "bu1Netscape"};
  auto* button = p.program.fo1Start().findChild<QPushButton*>(QString::fromLatin1(buttons[screen - 1]));
  if (!button) qFatal("no start button for screen %d", screen);
  QTest::mouseClick(button, Qt::LeftButton);
  auto* w = dynamic_cast<Window*>(p.windows()[static_cast<std::size_t>(screen)]);
  if (!w || !QTest::qWaitForWindowActive(w) ||
      !QTest::qWaitFor([w] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == w; }))
    qFatal("screen %d not active", screen);
  return *w;
}

// Lets everything already queued run, down to the paints that update()
// asked for (posted at low priority): a marker posted now at the same
// priority arrives after them. A test shows that something did NOT happen by
// checking after this, not after a fixed pause.
inline void Settle() {
  class Marker final : public QObject {
   public:
    bool arrived = false;
    bool event(QEvent* e) override {
      if (e->type() != QEvent::User) return QObject::event(e);
      arrived = true;
      return true;
    }
  };
  Marker marker;
  QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
  if (!QTest::qWaitFor([&marker] { return marker.arrived; }, 5000)) qFatal("the event queue did not drain");
}

// Waits until no button of the program is held down: a mnemonic presses its
// button and clicks it after a short flash.
inline void WaitForButtonsUp() {
  const bool up = QTest::qWaitFor([] {
    for (QWidget* top : QApplication::topLevelWidgets())
      for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
        if (b->isDown()) return false;
    return true;
  }, 5000);
  if (!up) qFatal("a button stayed down");
  Settle();
}

// A started program with one of its screens shown (1 to 4: 24-bit, names,
// hues, palettes) and active.
struct ScreenShown {
  std::unique_ptr<TestProgram> p = Started();
  QWidget* w = nullptr;
  explicit ScreenShown(int screen) : w(ShowFromStart(*p, screen)) {}
};

// Finds a named child or fails the test run loudly.
template <typename T = QWidget>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control named %s", name);
  return child;
}

// Opens a control's context menu as a right click does and hands the open
// menu to `inMenu`, which closes it (and may then trigger one of its
// entries); the window is active again afterwards.
inline void WithContextMenu(QWidget* window, QWidget* control, const std::function<void(QMenu*)>& inMenu) {
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) inMenu(menu);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(control, &event);
  // A window manager leaves the window active when a menu closes; the
  // offscreen platform does not.
  QCoreApplication::processEvents();
  if (!QApplication::activeWindow()) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qFatal("window not active again");
  }
}

// Every button's caption and every label's text is whole, and no label runs
// into a neighbouring control, on every screen.
inline void CheckCaptionsFit(TestProgram& p) {
  for (QWidget* w : p.windows()) {
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 4;
      QVERIFY2(needed <= b->width(), qPrintable(b->objectName()));
    }
    for (QLabel* l : w->findChildren<QLabel*>()) {
      QVERIFY2(l->width() >= l->sizeHint().width() || l->wordWrap(), qPrintable(l->objectName()));
      QVERIFY2(l->parentWidget()->rect().contains(l->geometry()), qPrintable(l->objectName()));
      if (l->wordWrap()) QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->objectName()));
      for (QWidget* other : l->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != l && !qobject_cast<QLabel*>(other))
          QVERIFY2(!other->geometry().intersects(l->geometry()),
                   qPrintable(l->objectName() + QStringLiteral(" / ") + other->objectName()));
    }
  }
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
