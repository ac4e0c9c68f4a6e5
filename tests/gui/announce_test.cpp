// SPDX-License-Identifier: MIT
// What screen readers are told, seen through every accessibility event the
// program sends: focus follows the real focus, refusals and takes are spoken
// once, and the look that goes with it (a focused scroll bar's mark, left to
// right under any layout direction).

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "eyedropper/screenpicker.h"
#include "fixture.h"
#include "palettewindow/gridview.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"
#include "screenreader.h"
#include "widgets/announcer.h"
#include "widgets/contraststrip.h"

using namespace tintora;
using namespace tintora::test;

namespace {

void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

}  // namespace

class TestAnnounce : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(StartListening());
  }

  void aRefusedEntryKeepsTheFocusForScreenReaders_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reason");
    QTest::newRow("300 and Tab") << "ed2ForeRedDecimal" << "300" << int(Qt::Key_Tab) << "0 to 255";
    QTest::newRow("300 and Shift+Tab") << "ed2BackBlueDecimal" << "300" << int(Qt::Key_Backtab) << "0 to 255";
    QTest::newRow("G and Enter") << "ed2ForeGreenHex" << "G" << int(Qt::Key_Return) << "0 to FF";
    QTest::newRow("four digits and Tab") << "ed2BackHexValue" << "1234" << int(Qt::Key_Tab) << "six hexadecimal";
  }
  void aRefusedEntryKeepsTheFocusForScreenReaders() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, reason);
    ScreenShown s(1);
    auto* edit = Child<QLineEdit>(s.w, qPrintable(box));
    Type(edit, text);
    const int beeps = s.p->beeper.count;
    ListenAfresh();
    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    QCOMPARE(s.p->beeper.count, beeps + 1);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), text);
    for (const Heard& h : HeardOf(QAccessible::Focus)) QCOMPARE(h.object, edit);
    const QStringList said = Announced();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().contains(reason), qPrintable(said.front()));
    QCOMPARE(edit->accessibleDescription(), said.front());
    // The name stays what it was.
    QVERIFY(!edit->accessibleName().isEmpty());
    // A good entry clears the reason.
    Type(edit, key == Qt::Key_Return && box.endsWith(QLatin1String("Hex")) ? QStringLiteral("0F") : QStringLiteral("7"));
    if (box.endsWith(QLatin1String("HexValue"))) Type(edit, QStringLiteral("123456"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != edit);
    QCOMPARE(edit->accessibleDescription(), QString());
  }

  void aClickAwayFromARefusedEntryEndsOnTheBox() {
    ScreenShown s(1);
    auto* edit = Child<QLineEdit>(s.w, "ed2ForeRedDecimal");
    auto* other = Child<QLineEdit>(s.w, "ed2ForeGreenDecimal");
    Type(edit, QStringLiteral("300"));
    ListenAfresh();
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), edit);
    const std::vector<Heard> focus = HeardOf(QAccessible::Focus);
    QVERIFY(!focus.empty());
    QCOMPARE(focus.back().object, edit);
    QCOMPARE(Announced().size(), 1);
  }

  // Entering a grid reports the focus once, on the cell: its parent is the
  // grid, a table of rows and columns, which screen readers name first. (A
  // report on the grid followed by one on the cell made them drop the grid.)
  void enteringAGridNamesTheCell() {
    ScreenShown s(2);  // names: the cursor starts on aliceblue's patch
    ListenAfresh();
    QTest::keyClick(s.w, Qt::Key_F6);
    QCoreApplication::processEvents();
    std::vector<Heard> focus = HeardOf(QAccessible::Focus);
    QCOMPARE(focus.size(), std::size_t(1));
    QCOMPARE(focus[0].name, QStringLiteral("aliceblue F0F8FF"));
    QCOMPARE(focus[0].parent, QStringLiteral("Colour patches"));
    QVERIFY(Announced().isEmpty());

    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    const int at = panel->indexOfChild(panel->focusChild());
    QCOMPARE(panel->child(at)->text(QAccessible::Name), focus[0].name);
    QCOMPARE(focus[0].row, at / 10);
    QCOMPARE(focus[0].column, at % 10);
    QAccessibleTableInterface* table = panel->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 14);
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->cellAt(1, 2), panel->child(12));
    QCOMPARE(table->cellAt(13, 9), panel->child(139));
    QCOMPARE(table->cellAt(14, 0), nullptr);
    QCOMPARE(table->selectedCellCount(), 0);

    // Down: the cell below, alone.
    ListenAfresh();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    focus = HeardOf(QAccessible::Focus);
    QCOMPARE(focus.size(), std::size_t(1));
    QCOMPARE(focus[0].row, at / 10 + 1);
    QCOMPARE(focus[0].column, at % 10);
    QCOMPARE(focus[0].name, panel->child(at + 10)->text(QAccessible::Name));
  }

  void enteringTheContrastGridNamesTheCell() {
    ContrastGridView view;
    view.setEntries({{"white", kWhite}, {"black", kBlack}, {"red", kRed}});
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    ListenAfresh();
    view.table()->setFocus();
    QCoreApplication::processEvents();
    const std::vector<Heard> focus = HeardOf(QAccessible::Focus);
    QCOMPARE(focus.size(), std::size_t(1));
    QCOMPARE(focus[0].parent, QStringLiteral("Contrast grid"));
    QCOMPARE(focus[0].name, view.table()->sentence(view.table()->cursor()));
    QCOMPARE(focus[0].row, view.table()->cursor().row);
    QCOMPARE(focus[0].column, view.table()->cursor().column);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view.table());
    QCOMPARE(table->tableInterface()->rowCount(), 3);
    QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>({table->focusChild()}));
  }

  // The palette window's choices: a box's value is the choice it shows, and
  // a choice made with an arrow key is told once, as a change of the value
  // and spoken.
  void aChoiceIsTheBoxsValueAndItsChangeIsTold() {
    // Saved palettes of the test's own, with two to choose from.
    QTemporaryDir home;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    {
      ScreenShown s(1);
      PaletteHub& hub = s.p->program.paletteHub();
      hub.showWindow();
      PaletteWindow& w = hub.window();
      QVERIFY(QTest::qWaitForWindowActive(&w));
      const QString second = w.currentPalette();
      w.choosePalette(w.newPalette(QStringLiteral("Brand")));
      QVERIFY(w.currentPalette() != second);
      w.chooser()->setCurrentIndex(0);
      ContrastGridView* grid = w.contrastGrid();
      Child<QTabWidget>(&w, "paletteTabs")->setCurrentWidget(grid);
      for (QComboBox* box : {w.chooser(), grid->levelBox(), Child<QComboBox>(grid, "gridViewAs")}) {
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->text(QAccessible::Value), box->currentText());
        const QString first = box->currentText();
        ListenAfresh();
        QTest::keyClick(box, Qt::Key_Down);
        QCoreApplication::processEvents();
        QVERIFY2(box->currentText() != first, qPrintable(box->objectName()));
        QCOMPARE(iface->text(QAccessible::Value), box->currentText());
        QStringList told;
        for (const Heard& h : HeardOf(QAccessible::ValueChanged))
          if (h.object == box) told << h.value;
        QCOMPARE(told, QStringList({box->currentText()}));
        QCOMPARE(Announced(), QStringList({box->currentText()}));
      }
      // Closed, it stays closed for the next program.
      hub.hideWindow();
    }
    qputenv("XDG_DATA_HOME", before);
  }

  void takingAPatchByKeyboardLeavesTheListAlone() {
    ScreenShown s(2);
    auto* list = Child<QListWidget>(s.w, "li3names");
    QTest::keyClick(s.w, Qt::Key_F6);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ListenAfresh();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    const QString name = list->currentItem()->text();
    QVERIFY(name != QLatin1String("aliceblue"));
    for (const Heard& h : HeardOf(QAccessible::Focus))
      QVERIFY2(h.object != list && h.object != list->viewport(), qPrintable(h.name));
    QCOMPARE(Announced(),
             QStringList({name + QLatin1Char(' ') + Child<QLineEdit>(s.w, "ed3Hex")->text() + QStringLiteral(" chosen")}));
  }

  void takesFixesCopiesAndVerdictsAreSpokenOnce() {
    ScreenShown s(1);
    auto& all = static_cast<Tfo2all&>(*s.w);
    // A swatch taken from the grid.
    QTest::keyClick(s.w, Qt::Key_F6);
    QCoreApplication::processEvents();
    QWidget* panel = QApplication::focusWidget();
    ListenAfresh();
    QTest::keyClick(panel, Qt::Key_Return);
    QStringList said = Announced();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().contains(QLatin1String("taken as foreground")), qPrintable(said.front()));
    QCOMPARE(said.front().left(6), all.box(all::Box::ForeHexValue)->text());
    QTest::keyClick(panel, Qt::Key_Escape);

    // A pair that fails: grey on black, then the fix of the text.
    all.logic().TakeCode(Side::Fore, "333333");
    auto* strip = s.w->findChild<ContrastStrip*>();
    QVERIFY(strip->fixTextButton()->isVisible());
    ListenAfresh();
    strip->fixTextButton()->click();
    said = Announced();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().startsWith(QLatin1String("Foreground fixed to ")), qPrintable(said.front()));
    QCOMPARE(said.front().mid(20, 6), all.box(all::Box::ForeHexValue)->text());

    // A copy.
    ListenAfresh();
    QTest::keyClick(s.w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    said = Announced();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().startsWith(QLatin1String("Copied ")), qPrintable(said.front()));

    // A change of verdict by a scroll bar, and none when the verdict stays.
    all.logic().TakeCode(Side::Fore, "FFFFFF");
    ListenAfresh();
    all.bar(Side::Fore, all::Channel::Red)->setValue(254);
    QCOMPARE(Announced().size(), 0);
    all.logic().TakeCode(Side::Fore, "101010");
    said = Announced();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().contains(QLatin1String("fail")), qPrintable(said.front()));
  }

  // FFFFFF to 333333 on black passes through 3333FF, which fails for text
  // but passes for graphics: what is said is where the entry ends, once.
  void aCodeTakenThroughItsBoxSaysTheNewVerdictOnce() {
    ScreenShown s(1);
    auto& all = static_cast<Tfo2all&>(*s.w);
    auto* strip = s.w->findChild<ContrastStrip*>();
    QLineEdit* code = all.box(all::Box::ForeHexValue);
    Type(code, QStringLiteral("333333"));
    ListenAfresh();
    QTest::keyClick(code, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(all.box(all::Box::ForeHexValue)->text(), QStringLiteral("333333"));
    QVERIFY(strip->fixTextButton()->isVisible());
    const QStringList said = Announced();
    QCOMPARE(said.size(), 1);
    // Everything fails for 333333 on black (1.66 to 1), large text and
    // graphics too; what is said is the strip's sentence where the entry ended.
    QCOMPARE(said.front(), strip->accessibleName());
    QCOMPARE(said.front().count(QLatin1String("fail")), 5);
    QVERIFY2(!said.front().contains(QLatin1String("pass")), qPrintable(said.front()));
  }

  void theMagnifierSaysHowItWorks() {
    ScreenShown s(1);
    auto& all = static_cast<Tfo2all&>(*s.w);
    if (!all.picker().available()) QSKIP("no eyedropper here");
    ListenAfresh();
    all.pickButton(Side::Fore)->click();
    QVERIFY(all.picker().picking());
    QWidget* magnifier = all.picker().magnifier();
    QCOMPARE(magnifier->accessibleName(), QStringLiteral("Magnifier"));
    const QStringList said = Announced();
    QCOMPARE(said.size(), 1);
    for (const QString& w : {QStringLiteral("click"), QStringLiteral("Enter"), QStringLiteral("arrow"),
                             QStringLiteral("Escape")}) {
      QVERIFY2(said.front().contains(w), qPrintable(w));
      QVERIFY2(magnifier->accessibleDescription().contains(w), qPrintable(w));
    }
    QTest::keyClick(magnifier, Qt::Key_Escape);
    QVERIFY(!all.picker().picking());
  }

  void aFocusedScrollBarShowsIt() {
    ScreenShown s(1);
    auto& all = static_cast<Tfo2all&>(*s.w);
    QScrollBar* bar = all.bar(Side::Fore, all::Channel::Red);
    QCOMPARE(QApplication::focusWidget(), bar);
    const QRect geometry = bar->geometry();
    const QImage focused = s.w->grab().toImage();
    // The focus goes to Quit, which draws no focus of its own that counts here.
    QWidget* away = all.box(all::Box::BackHexValue);
    away->setFocus();
    QCoreApplication::processEvents();
    const QImage unfocused = s.w->grab().toImage();
    QCOMPARE(bar->geometry(), geometry);
    const QRect barArea(bar->mapTo(s.w, QPoint(0, 0)), bar->size());
    const QRect awayArea(away->mapTo(s.w, QPoint(0, 0)), away->size());
    int inside = 0;
    for (int y = 0; y < focused.height(); ++y)
      for (int x = 0; x < focused.width(); ++x)
        if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
          QVERIFY2(barArea.contains(x, y) || awayArea.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
          if (barArea.contains(x, y)) ++inside;
        }
    // A dotted ring along the bar.
    QVERIFY2(inside > 50, qPrintable(QString::number(inside)));
    // Coming back draws it again.
    bar->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(s.w->grab().toImage().copy(barArea), focused.copy(barArea));
  }

  void rightToLeftChangesNothingVisible() {
    auto p = Started();
    QWidget* shown = &p->program.fo1Start();
    for (int screen = 0; screen <= 4; ++screen) {
      if (screen > 0) {
        QWidget* next = p->windows()[static_cast<std::size_t>(screen)];
        ShowScreen(next, shown);
        QVERIFY(QTest::qWaitForWindowActive(next));
        shown = next;
      }
      const QImage before = shown->grab().toImage();
      QGuiApplication::setLayoutDirection(Qt::RightToLeft);
      QCoreApplication::processEvents();
      QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
      QCOMPARE(shown->layoutDirection(), Qt::LeftToRight);
      QVERIFY2(shown->grab().toImage() == before, qPrintable(shown->objectName()));
    }
  }
};

TINTORA_GUI_TEST_MAIN(TestAnnounce)
#include "announce_test.moc"
