// SPDX-License-Identifier: MIT
// The five screens as pages of one window, as the program shows them on
// Wayland: one window that stays where it is while the screens change.

#include <QClipboard>
#include <QExposeEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "core/all/allpaint.h"
#include "core/all/allscreen.h"
#include "fixture.h"
#include "eyedropper/screenpicker.h"
#include "shell/onewindow.h"

using namespace tintora;
using namespace tintora::test;

namespace {

struct OnePage {
  std::unique_ptr<TestProgram> p = Started(Layout::OneWindow);
  Program& program = p->program;
  CountingExit& exit = p->exit;
  CountingBeeper& beeper = p->beeper;
  OneWindow& one = *program.oneWindow();

  std::vector<QWidget*> visibleTopLevels() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.push_back(w);
    return shown;
  }
  // A click on a page's button as the user makes it: through the one native window.
  void click(const char* button) {
    QWidget* b = Child(&one, button);
    QTest::mouseClick(one.windowHandle(), Qt::LeftButton, {}, b->mapTo(&one, b->rect().center()));
  }
};

}  // namespace

class TestOneWindow : public QObject {
  Q_OBJECT

 private slots:
  void oneWindowStaysWhileTheScreensChange() {
    OnePage s;
    const QPoint place = s.one.pos();
    struct Step {
      const char* button;
      QWidget* page;
      const char* caption;
      int height;
    } steps[] = {
        {"bu124bit", &s.program.fo2all(), "24 bit Colours - 16,777,216 colours", all::kPickRow.bottom},
        {"bu2ToNames", &s.program.fo3Names(), "HTML colour names", all::kPickRow.bottom},
        {"bu3Hues", &s.program.fo4Hues(), "Hues", all::kPickRow.bottom},
        {"Button1", &s.program.fo5Netscape(), "Browsers colour palettes", all::kPickRow.bottom},
        {"bu5Hues", &s.program.fo4Hues(), "Hues", all::kPickRow.bottom},
        {"bu424bit", &s.program.fo2all(), "24 bit Colours - 16,777,216 colours", all::kPickRow.bottom},
    };
    QCOMPARE(s.one.windowTitle(), QStringLiteral("Tintora"));
    QCOMPARE(s.one.shownScreen(), &s.program.fo1Start());
    for (const Step& step : steps) {
      QWidget* from = s.one.shownScreen();
      QVERIFY(from);
      // The button of the page shown (the browsers screen's own "Button1").
      QWidget* b = nullptr;
      for (QPushButton* candidate : from->findChildren<QPushButton*>(QString::fromLatin1(step.button))) b = candidate;
      QVERIFY2(b, step.button);
      QTest::mouseClick(s.one.windowHandle(), Qt::LeftButton, {}, b->mapTo(&s.one, b->rect().center()));
      QCOMPARE(s.one.shownScreen(), step.page);
      QVERIFY(!from->isVisible());
      QCOMPARE(s.visibleTopLevels(), std::vector<QWidget*>{&s.one});
      QCOMPARE(s.one.windowTitle(), QString::fromLatin1(step.caption));
      QCOMPARE(s.one.size(), QSize(kClientWidth, step.height));
      QCOMPARE(s.one.pos(), place);
      QVERIFY(QApplication::focusWidget());
      QVERIFY2(step.page->isAncestorOf(QApplication::focusWidget()), qPrintable(QApplication::focusWidget()->objectName() + " " + step.button));
    }
    QCOMPARE(s.exit.count, 0);
    s.one.close();
    QCOMPARE(s.exit.count, 1);
  }

  void aPageKeepsItsFocusAndIsRefreshedWhenShownAgain() {
    OnePage s;
    Tfo2all& all = s.program.fo2all();
    s.click("bu124bit");
    QLineEdit* code = all.box(all::CodeBox(all::Side::Back));
    QTest::mouseClick(s.one.windowHandle(), Qt::LeftButton, {}, code->mapTo(&s.one, QPoint(5, 5)));
    QCOMPARE(QApplication::focusWidget(), code);
    // Half typed, then away by the keyboard-free way a user leaves: the
    // navigation button, which takes no entry's check on the way out.
    code->setText(QStringLiteral("12"));
    const int refreshes = all.paintRefreshCount();
    s.click("bu2Hues");
    QCOMPARE(s.beeper.count, 1);  // leaving the box for the button checks it, as in a window of its own
    s.click("bu424bit");
    QTRY_VERIFY(all.paintRefreshCount() > refreshes);  // shown again: the boxes come back in line
    QCOMPARE(code->text(), QStringLiteral("000000"));
    QVERIFY(QApplication::focusWidget());
  }

  // The keys of the other, hidden pages do nothing: Ctrl+Shift+C copies the
  // shown page's colour, and the 24-bit page's Alt+F starts no eyedropper.
  void onlyTheShownPagesKeysAct() {
    OnePage s;
    s.click("bu1names");
    QTest::keyClick(s.one.windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#F0F8FF"));  // aliceblue
    QTest::keyClick(s.one.windowHandle(), Qt::Key_F, Qt::AltModifier);
    WaitForButtonsUp();  // a hidden page's button would have been pressed by now
    QVERIFY(!s.program.fo2all().picker().picking());
  }

  void theWindowSystemsRequestsReachTheShownPage() {
    OnePage s;
    s.click("bu124bit");
    Tfo2all& all = s.program.fo2all();
    QTRY_VERIFY(all.paintRefreshCount() > 0);
    const int before = all.paintRefreshCount();
    QExposeEvent uncovered(QRegion(0, 0, 200, 200));
    QCoreApplication::sendEvent(s.one.windowHandle(), &uncovered);
    QCOMPARE(all.paintRefreshCount(), before + 1);
    // A press that begins on a button and is released over a patch is no
    // click on the names screen; one that begins on its surface is.
    s.click("bu2ToNames");
    QWidget* names = &s.program.fo3Names();
    const QPoint patch = names->mapTo(&s.one, QPoint(475, 50));
    const std::string start = s.program.namesState().NamesCode;
    QWidget* hues = Child(names, "bu3Hues");
    QTest::mousePress(s.one.windowHandle(), Qt::LeftButton, {}, hues->mapTo(&s.one, QPoint(3, 3)));
    QTest::mouseRelease(s.one.windowHandle(), Qt::LeftButton, {}, patch);
    QCOMPARE(s.program.namesState().NamesCode, start);
    QTest::mousePress(s.one.windowHandle(), Qt::LeftButton, {}, names->mapTo(&s.one, QPoint(20, 300)));
    QTest::mouseRelease(s.one.windowHandle(), Qt::LeftButton, {}, patch);
    QVERIFY(s.program.namesState().NamesCode != start);
  }
};

TINTORA_GUI_TEST_MAIN(TestOneWindow)
#include "onewindow_test.moc"
