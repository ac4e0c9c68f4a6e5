// SPDX-License-Identifier: MIT
// The HTML colour names screen driven through its real window.

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include "core/names/colournames.h"
#include "core/names/namesscreen.h"
#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

struct Screen {
  std::unique_ptr<TestProgram> p = Started();
  Tfo3Names& w = OpenFromStart<Tfo3Names>(*p, 2);

  QListWidget* list() { return Child<QListWidget>(&w, "li3names"); }
  QString hex() { return Child<QLineEdit>(&w, "ed3Hex")->text(); }
  QString name() { return Child<QLineEdit>(&w, "ed3Name")->text(); }
  void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // Through the window, as the window system delivers a click.
    QTest::mousePress(w.windowHandle(), button, {}, at);
    QTest::mouseRelease(w.windowHandle(), button, {}, at);
  }
  QImage onScreen() { return w.screen()->grabWindow(w.winId()).toImage(); }
  QWindow* window() { return w.windowHandle(); }
  // Input as the window system delivers it: to the window, which passes it to
  // the control under the point (or to the one that holds the mouse).
  QPoint inWindow(QWidget* child, QPoint at) { return child->mapTo(&w, at); }
  QPoint onEntry(int row) { return inWindow(list()->viewport(), list()->visualItemRect(list()->item(row)).center()); }
  int rowNamed(const char* colourName) {
    return static_cast<int>(
        std::find_if(names::ColourNames.begin(), names::ColourNames.end(),
                     [&](const char* n) { return QLatin1String(n) == QLatin1String(colourName); }) -
        names::ColourNames.begin());
  }
  // At rest the list's selection, its current entry, NamesIndex, both boxes,
  // the preview and the frame name one colour, and that entry is in view.
  void expectAgreement() {
    QListWidget* l = list();
    QCOMPARE(l->selectedItems().size(), 1);
    const int row = l->row(l->selectedItems().first());
    QCOMPARE(l->currentRow(), row);
    QCOMPARE(p->program.namesState().NamesIndex, row);
    QVERIFY2(l->viewport()->rect().contains(l->visualItemRect(l->item(row))),
             qPrintable(QStringLiteral("entry %1 out of view").arg(row)));
    int patch = 0;
    for (int q = 1; q <= names::kNameCount; ++q)
      if (names::PatchOrder[static_cast<std::size_t>(q - 1)] == row + 1) patch = q;
    expectCurrent(names::ColourNames[static_cast<std::size_t>(row)], patch);
  }
  // Where the list, the boxes, the preview and the frame all name one colour.
  void expectCurrent(const char* colourName, int patch) {
    const int index =
        static_cast<int>(std::find_if(names::ColourNames.begin(), names::ColourNames.end(),
                                      [&](const char* n) { return QLatin1String(n) == QLatin1String(colourName); }) -
                         names::ColourNames.begin());
    const QString code = QString::fromLatin1(names::ColourNameCodes[static_cast<std::size_t>(index)]);
    QCOMPARE(list()->currentRow(), index);
    QCOMPARE(list()->selectedItems().size(), 1);
    QCOMPARE(name(), QString::fromLatin1(colourName));
    QCOMPARE(hex(), code);
    QCOMPARE(p->program.namesState().NamesPatch, patch);
    const QImage image = onScreen();
    QCOMPARE(image.pixelColor(150, 240), QColor(QStringLiteral("#") + code));
    expectFrameOnlyAt(image, patch);
  }
  static void expectFrameOnlyAt(const QImage& image, int patch) {
    // The frame is the only black in the gaps between the patches.
    const names::Frame frame = names::FrameAround(patch);
    const QRect framed(QPoint(frame.points[0].x - 1, frame.points[0].y - 1),
                       QPoint(frame.points[2].x, frame.points[2].y));
    int inside = 0, outside = 0;
    for (int y = 10; y < 416; ++y)
      for (int x = 310; x < 610; ++x) {
        bool onPatch = false;
        for (int r = 0; r < 14 && !onPatch; ++r)
          for (int c = 0; c < 10 && !onPatch; ++c) onPatch = names::PatchRect(r, c).contains(x, y);
        if (onPatch || image.pixelColor(x, y) != QColor(Qt::black)) continue;
        (framed.contains(x, y) ? inside : outside)++;
      }
    QCOMPARE(outside, 0);
    QCOMPARE(inside, 4 * 26 * 2 - 4 * 4);  // a closed 2-pixel square, 26 pixels a side
  }
};

}  // namespace

class TestNames : public QObject {
  Q_OBJECT

 private slots:
  void codesAgreeWithQtsColourKeywords() {
    for (int i = 0; i < names::kNameCount; ++i) {
      const QColor qt = QColor::fromString(QLatin1String(names::ColourNames[static_cast<std::size_t>(i)]));
      QVERIFY(qt.isValid());
      QCOMPARE(qt.name().toUpper().mid(1), QString::fromLatin1(names::ColourNameCodes[static_cast<std::size_t>(i)]));
    }
  }

  void controlsAndFirstShowing() {
    auto fresh = Started();
    QCOMPARE(Child<QLineEdit>(&fresh->program.fo3Names(), "ed3Hex")->text(), QString());  // empty until shown

    Screen s;
    QCOMPARE(s.list()->count(), names::kNameCount);
    for (int i = 0; i < names::kNameCount; ++i)
      QCOMPARE(s.list()->item(i)->text(), QString::fromLatin1(names::ColourNames[static_cast<std::size_t>(i)]));
    QCOMPARE(s.list()->visualItemRect(s.list()->item(3)).height(), 13);
    QCOMPARE(s.list()->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!s.list()->isSortingEnabled());
    QVERIFY(Child<QLineEdit>(&s.w, "ed3Name")->isReadOnly());
    QCOMPARE(
        Child<QLabel>(&s.w, "la3information")->text(),
        QStringLiteral("These 140 colour names are recognized by Netscape Navigator  and  MS Internet Explorer "
                       "versions 3.0 and higher. They may be used instead of the RGB values for HTML colour codes."));
    QCOMPARE(Child<QLabel>(&s.w, "Label1")->text(), QStringLiteral("Click on a colour patch to highlight name"));
    QCOMPARE(Child<QLabel>(&s.w, "la3hexcode")->text(), QStringLiteral("Hex.value"));

    // The list has the focus; its focus handler made aliceblue current.
    QCOMPARE(QApplication::focusWidget(), s.list());
    QCOMPARE(s.w.listEnterCount(), 1);
    s.expectCurrent("aliceblue", 97);

    const char* order[] = {"li3names", "bu3Quit", "ed3Hex", "bu3ToColours", "bu3Hues", "ed3Name", "bu3Netscape"};
    for (const char* name : order) {
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }

  void painting() {
    Screen s;
    const QImage image = s.w.grab().toImage();
    // Patches: position 1 black, 140 white, 15 aqua, 111 magenta; black outlines.
    QCOMPARE(image.pixelColor(325, 25), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(595, 402), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(585, 392), QColor(Qt::black));
    QCOMPARE(image.pixelColor(604, 411), QColor(Qt::black));
    QCOMPARE(image.pixelColor(605, 402), DesktopColour());
    QCOMPARE(image.pixelColor(445, 55), QColor(0, 255, 255));
    QCOMPARE(image.pixelColor(325, 344), QColor(255, 0, 255));
    QCOMPARE(image.pixelColor(355, 344), QColor(255, 0, 255));
    // The preview: white 2-pixel outline around aliceblue.
    QCOMPARE(image.pixelColor(69, 240), QColor(Qt::white));
    QCOMPARE(image.pixelColor(70, 240), QColor(Qt::white));
    QCOMPARE(image.pixelColor(228, 240), QColor(Qt::white));
    QCOMPARE(image.pixelColor(229, 240), QColor(Qt::white));
    QCOMPARE(image.pixelColor(230, 240), DesktopColour());
    QCOMPARE(image.pixelColor(150, 189), QColor(Qt::white));
    QCOMPARE(image.pixelColor(150, 240), QColor(0xF0, 0xF8, 0xFF));
    Screen::expectFrameOnlyAt(image, 97);
  }

  void releasesOnTheWindow() {
    Screen s;
    s.release({315, 15});
    s.expectCurrent("black", 1);
    s.release({345, 15}, Qt::RightButton);
    s.expectCurrent("navy", 2);
    s.release({335, 35});
    s.expectCurrent("black", 1);
    for (QPoint miss : {QPoint(336, 15), QPoint(315, 36), QPoint(314, 20), QPoint(320, 14), QPoint(615, 100),
                        QPoint(400, 421), QPoint(100, 300)})
      s.release(miss, Qt::MiddleButton);
    s.expectCurrent("black", 1);
    s.release({600, 400}, Qt::MiddleButton);
    s.expectCurrent("white", 140);
    s.release({475, 50});
    s.expectCurrent("cyan", 16);
    s.release({445, 50});
    s.expectCurrent("aqua", 15);

    // A click on a label is no click on the window.
    const int clickX = s.p->program.namesState().NamesClickX;
    QTest::mouseClick(Child(&s.w, "la3information"), Qt::LeftButton);
    QCOMPARE(s.p->program.namesState().NamesClickX, clickX);

    // After repaints the same name is current, with one frame.
    s.w.repaint();
    s.w.update();
    Settle();
    s.expectCurrent("aqua", 15);
  }

  void aMissOnAFreshScreenKeepsAliceblue() {
    Screen s;
    s.release({20, 20});
    s.expectCurrent("aliceblue", 97);
  }

  void choosingInTheList() {
    Screen s;
    QListWidget* list = s.list();
    // Keys move the selection on the press; the rest follows on the release.
    QTest::keyPress(list, Qt::Key_Down);
    QTest::keyPress(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(s.name(), QStringLiteral("aliceblue"));
    // A held key repeats: its repeated releases are not the key coming up.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(list, &repeated);
    QCOMPARE(s.name(), QStringLiteral("aliceblue"));
    QTest::keyRelease(list, Qt::Key_Down);
    s.expectCurrent("aqua", 15);
    QTest::keyClick(list, Qt::Key_Shift);
    s.expectCurrent("aqua", 15);

    // magenta, by the keyboard search and by the mouse
    QTest::keyClicks(list, QStringLiteral("magenta"));
    s.expectCurrent("magenta", 111);
    // A press on the selected entry, released off the list, keeps the selection
    // (found by the storm: the list used to clear it).
    const QPoint onMagenta = list->visualItemRect(list->item(79)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, onMagenta);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(-30, 300));
    s.expectCurrent("magenta", 111);
    // A double click as the window system sends it.
    list->scrollToItem(list->item(80));
    const QPoint onMaroon = list->visualItemRect(list->item(80)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, onMaroon);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, onMaroon);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onMaroon);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, onMaroon);
    s.expectCurrent("maroon", 44);
    list->scrollToItem(list->item(113));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(113)).center());
    s.expectCurrent("red", 94);
    QCOMPARE(s.w.listEnterCount(), 1);
  }


  // Every way of pressing, dragging and typing in the list ends with one
  // colour named everywhere, in view; the focus arriving by a mouse press
  // takes the pressed entry.
  void theListAgreesAtRest_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("expected");  // the name current afterwards; empty: any, as long as all agree
    for (const char* g : {"click a visible row after focus elsewhere", "drag below the list", "drag above the list",
                          "ctrl+click the selected entry", "ctrl+space", "shift+click another entry", "ctrl+a",
                          "right press on an entry", "middle press on an entry", "ctrl+down then release"})
      QTest::newRow(g) << QString::fromLatin1(g) << QString();
  }
  void theListAgreesAtRest() {
    QFETCH(QString, gesture);
    Screen s;
    QListWidget* list = s.list();
    // White current: the list has scrolled to its end.
    s.release({600, 400});
    s.expectCurrent("white", 140);
    QVERIFY(list->verticalScrollBar()->value() > 0);
    const Qt::KeyboardModifiers none;
    QString expected;
    if (gesture == "click a visible row after focus elsewhere") {
      QTest::mouseClick(s.window(), Qt::LeftButton, none, s.inWindow(Child(&s.w, "ed3Hex"), {10, 10}));
      QCOMPARE(QApplication::focusWidget(), Child(&s.w, "ed3Hex"));
      const int wheat = s.rowNamed("wheat");
      const QPoint at = s.onEntry(wheat);
      QTest::mouseClick(s.window(), Qt::LeftButton, none, at);
      QCOMPARE(QApplication::focusWidget(), list);
      expected = QStringLiteral("wheat");
    } else if (gesture.startsWith(QLatin1String("drag"))) {
      const bool below = gesture.endsWith(QLatin1String("below the list"));
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
      const int first = list->indexAt(QPoint(5, 5)).row();
      const int start = below ? first + 2 : first + 5;
      QTest::mousePress(s.window(), Qt::LeftButton, none, s.onEntry(start));
      const QPoint outside = s.inWindow(list, {40, below ? list->height() + 25 : -20});
      QTest::mouseMove(s.window(), s.onEntry(start) + QPoint(0, below ? 20 : -20));
      QTest::mouseMove(s.window(), outside);
      QCursor::setPos(s.w.mapToGlobal(outside));  // where the list's scrolling looks for the pointer
      // What the list does by itself (the scrolling at the edge) runs on its
      // timers: with one running, each step waits for the list to move on.
      QScrollBar* bar = list->verticalScrollBar();
      const int end = below ? bar->maximum() : bar->minimum();
      auto idle = [list] { return QAbstractEventDispatcher::instance()->registeredTimers(list).isEmpty(); };
      for (int i = 0; i < 6; ++i) {  // the list scrolls on by itself while the pointer moves a little
        const int before = bar->value();
        (void)QTest::qWaitFor([&] { return idle() || bar->value() != before || bar->value() == end; }, 2000);
        QTest::mouseMove(s.window(), outside + QPoint(i % 2, 0));
      }
      QTest::mouseRelease(s.window(), Qt::LeftButton, none, outside);
      QVERIFY(QTest::qWaitFor(idle, 5000));  // nothing left that the list does by itself
    } else if (gesture == "ctrl+click the selected entry") {
      QTest::mouseClick(s.window(), Qt::LeftButton, Qt::ControlModifier, s.onEntry(s.rowNamed("white")));
      expected = QStringLiteral("white");
    } else if (gesture == "ctrl+space") {
      QTest::keyClick(s.window(), Qt::Key_Space, Qt::ControlModifier);
      expected = QStringLiteral("white");
    } else if (gesture == "shift+click another entry") {
      QTest::mouseClick(s.window(), Qt::LeftButton, Qt::ShiftModifier, s.onEntry(s.rowNamed("wheat")));
      expected = QStringLiteral("wheat");
    } else if (gesture == "ctrl+a") {
      QTest::keyClick(s.window(), Qt::Key_A, Qt::ControlModifier);
      expected = QStringLiteral("white");
    } else if (gesture == "right press on an entry" || gesture == "middle press on an entry") {
      const Qt::MouseButton button = gesture.startsWith(QLatin1Char('r')) ? Qt::RightButton : Qt::MiddleButton;
      QTest::mouseClick(s.window(), button, none, s.onEntry(s.rowNamed("wheat")));
    } else if (gesture == "ctrl+down then release") {
      QTest::keyClick(s.window(), Qt::Key_Up, Qt::ControlModifier);
      QTest::keyClick(s.window(), Qt::Key_Up, Qt::ControlModifier);
    }
    Settle();
    s.expectAgreement();
    if (!expected.isEmpty()) QCOMPARE(s.name(), expected);
    // The next Down moves on from the entry shown, not from another one.
    const int row = list->currentRow();
    QTest::keyClick(s.window(), Qt::Key_Down);
    s.expectAgreement();
    QCOMPARE(list->currentRow(), std::min(row + 1, names::kNameCount - 1));
  }

  void theListTakingTheFocus() {
    Screen s;
    s.release({475, 50});
    s.expectCurrent("cyan", 16);
    // Shift+Tab from Quit back into the list: aliceblue again, frame included.
    Child<QPushButton>(&s.w, "bu3Quit")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), s.list());
    QCOMPARE(s.w.listEnterCount(), 2);
    s.expectCurrent("aliceblue", 97);

    // Leaving and coming back neither runs it nor loses the colour.
    s.release({445, 50});
    QTest::mouseClick(Child<QPushButton>(&s.w, "bu3Hues"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&s.p->program.fo4Hues(), "bu4Html"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    QTRY_COMPARE(QApplication::focusWidget(), Child(&s.w, "bu3Hues"));  // where it was
    QCOMPARE(s.w.listEnterCount(), 2);
    s.expectCurrent("aqua", 15);

    // Nor does coming back from another application to the list.
    s.list()->setFocus(Qt::MouseFocusReason);  // a press on the list: its handler runs
    QCOMPARE(s.w.listEnterCount(), 3);
    s.release({445, 50});
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    s.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    QCOMPARE(QApplication::focusWidget(), s.list());
    QCOMPARE(s.w.listEnterCount(), 3);
    s.expectCurrent("aqua", 15);
  }
};

TINTORA_GUI_TEST_MAIN(TestNames)
#include "names_test.moc"
