// SPDX-License-Identifier: MIT
// The colour grids by keyboard and through the accessibility interfaces:
// F6 into a grid, the cursor keys, taking a cell, leaving it, the focus mark.

#include <QAccessible>

#include <algorithm>
#include <array>
#include <QLineEdit>
#include <QWindow>

#include "core/all/allpaint.h"
#include "core/all/allscreen.h"
#include "core/names/colournames.h"
#include "core/names/namesscreen.h"
#include "core/palettes/palettes.h"
#include "fixture.h"
#include "widgets/gridpanel.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Drives the painted colour grids with real key events, clicks and accessibility calls, then
// checks the program's state, its edit boxes and grabbed pixels against each other. OnScreen
// starts a fresh program with one screen active for each data row, so no row depends on what
// another left behind. The _data methods derive many expected codes from the same core tables the
// screens use, through SwatchCode and PatchCode. The later tests cover how focus enters and leaves
// a grid, and what a screen reader gets.
struct OnScreen : ScreenShown {
  using ScreenShown::ScreenShown;
  // The keys go to the window, not to a chosen widget, so each one reaches whatever has the focus
  // at that moment. That is why one sequence can enter a grid with F6, move in it and leave it
  // again.
  void keys(const QList<QKeyCombination>& sequence) {
    for (const QKeyCombination k : sequence) QTest::keyClick(w->windowHandle(), k.key(), k.keyboardModifiers());
  }
  GridPanel* panel(const char* name) { return Child<GridPanel>(w, qPrintable(QStringLiteral("painted: ") + name)); }
  QImage image() { return w->grab().toImage(); }
};

using Keys = QList<QKeyCombination>;
// Enter is the main Return key, not the keypad's Key_Enter.
const QKeyCombination F6(Qt::Key_F6), Enter(Qt::Key_Return), Space(Qt::Key_Space), Left(Qt::Key_Left),
    Right(Qt::Key_Right), Up(Qt::Key_Up), Down(Qt::Key_Down), Home(Qt::Key_Home), End(Qt::Key_End),
    PageUp(Qt::Key_PageUp), PageDown(Qt::Key_PageDown), Menu(Qt::Key_Menu), Escape(Qt::Key_Escape),
    ShiftEnter(Qt::ShiftModifier | Qt::Key_Return);

std::string SwatchCode(int column, int row) { return all::SwatchColour(column, row).code(); }

// The patch's index is zero-based, but PatchOrder holds one-based numbers into ColourNameCodes,
// hence the - 1. The cell must lie on the grid, as the index is used unchecked.
std::string PatchCode(int column, int row) {
  const int index = names::kPatches.indexOf({column, row});
  return names::ColourNameCodes[static_cast<std::size_t>(names::PatchOrder[static_cast<std::size_t>(index)] - 1)];
}

}  // namespace

// The data tables carry their values through Qt's meta-type system, so Keys is declared to it. The
// macro specialises a template of Qt's and has to stand outside any namespace.
Q_DECLARE_METATYPE(Keys)

class TestGrids : public QObject {
  Q_OBJECT

 private slots:
  // The foreground starts white: the swatch of FFFFFF is column 5, row 15.
  void swatchesByKeyboard_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QString>("back");
    QTest::newRow("F6 Left Enter") << Keys{F6, Left, Enter} << QString::fromStdString(SwatchCode(4, 15)) << "000000";
    QTest::newRow("F6 Home Page Up Space") << Keys{F6, Home, PageUp, Space} << "000000" << "000000";
    // The cursor is already in the last column, so End keeps it there and Page Down goes to the
    // last row: 5,31. Shift+Enter takes the background and must leave the foreground white.
    QTest::newRow("F6 End Page Down Shift+Enter")
        << Keys{F6, End, PageDown, ShiftEnter} << "FFFFFF" << QString::fromStdString(SwatchCode(5, 31));
    QTest::newRow("F6 Down Menu") << Keys{F6, Down, Menu} << "FFFFFF" << QString::fromStdString(SwatchCode(5, 16));
    // From 5,15 both Rights stop at the last column instead of wrapping to the next row, and three
    // Ups lead to row 12.
    QTest::newRow("edges stop the cursor")
        << Keys{F6, Right, Right, Up, Up, Up, Enter} << QString::fromStdString(SwatchCode(5, 12)) << "000000";
    // After Escape the Enter goes to the control that had the focus before, and must take no
    // swatch.
    QTest::newRow("Escape leaves untaken") << Keys{F6, Left, Escape, Enter} << "FFFFFF" << "000000";
  }
  void swatchesByKeyboard() {
    QFETCH(Keys, keys);
    QFETCH(QString, fore);
    QFETCH(QString, back);
    OnScreen s(1);
    s.keys(keys);
    auto& all = s.p->program.fo2all();
    QCOMPARE(all.box(all::CodeBox(all::Side::Fore))->text(), fore);
    QCOMPARE(all.box(all::CodeBox(all::Side::Back))->text(), back);
    // Taken as a click takes it: the state, bars and preview follow.
    QCOMPARE(QString::fromStdString(s.p->program.allState().ForeCode), fore);
    QCOMPARE(s.image().pixelColor(100, 300), QColor(QStringLiteral("#") + fore));
  }

  void patchesByKeyboard_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The current name starts as aliceblue, whose patch the cursor starts on.
    int aliceColumn = 0, aliceRow = 0;
    // Visits every cell of the ten columns: i = 139 is column 9, row 13, the last patch. The comma
    // makes both assignments depend on the if.
    for (int i = 0; i < names::kPatches.count(); ++i)
      if (PatchCode(i % 10, i / 10) == "F0F8FF") aliceColumn = i % 10, aliceRow = i / 10;
    QTest::newRow("F6 Enter") << Keys{F6, Enter} << aliceColumn << aliceRow;
    QTest::newRow("F6 Home Page Up Enter") << Keys{F6, Home, PageUp, Enter} << 0 << 0;
    QTest::newRow("F6 End Page Down Space") << Keys{F6, End, PageDown, Space} << 9 << 13;
    // Home brings the cursor to column 0 first, so the two Rights end on column 2 wherever
    // aliceblue lies. Shift+Enter chooses here just as Enter does, since this screen takes only
    // one colour.
    QTest::newRow("F6 Page Up Right Right Shift+Enter") << Keys{F6, PageUp, Home, Right, Right, ShiftEnter} << 2 << 0;
  }
  void patchesByKeyboard() {
    QFETCH(Keys, keys);
    QFETCH(int, column);
    QFETCH(int, row);
    OnScreen s(2);
    s.keys(keys);
    const std::string code = PatchCode(column, row);
    QCOMPARE(s.p->program.namesState().NamesCode, code);
    QCOMPARE(Child<QLineEdit>(s.w, "ed3Hex")->text(), QString::fromStdString(code));
    // NamesPatch counts from 1, so the patch with index 0 is stored as 1.
    QCOMPARE(s.p->program.namesState().NamesPatch, names::kPatches.indexOf({column, row}) + 1);
    // The preview shows it.
    QCOMPARE(s.image().pixelColor(names::kPreview.left + 20, names::kPreview.top + 20),
             QColor(QStringLiteral("#") + QString::fromStdString(code)));
  }

  void palettesByKeyboard_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QString>("back");
    std::array<std::string, palettes::kBrowserSafeCount> safe;
    palettes::FillBrowserSafeCodes(safe);
    const int white = static_cast<int>(std::find(safe.begin(), safe.end(), "FFFFFF") - safe.begin());
    const GridCell w = palettes::kLeftPanel.cellOf(white);
    const GridCell beside = Moved(palettes::kLeftPanel, w, GridMove::Left);
    // Were white in the first column, Left would not move, and the row below would expect the
    // colour that is there from the start and prove nothing.
    QVERIFY(beside != w);
    QTest::newRow("F6 Left Enter: beside white")
        << Keys{F6, Left, Enter} << QString::fromStdString(safe[static_cast<std::size_t>(palettes::kLeftPanel.indexOf(beside))])
        << "000000";
    QTest::newRow("second F6: the system-only panel")
        << Keys{F6, F6, Enter} << QString::fromLatin1(palettes::SystemOnlyCodes[0]) << "000000";
    QTest::newRow("second panel, last, right button")
        << Keys{F6, F6, PageDown, End, Menu} << "FFFFFF" << QString::fromLatin1(palettes::SystemOnlyCodes[39]);
    // With two panels, the third F6 returns to the earlier control, so Enter changes neither
    // colour.
    QTest::newRow("third F6 leaves") << Keys{F6, F6, F6, Enter} << "FFFFFF" << "000000";
  }
  void palettesByKeyboard() {
    QFETCH(Keys, keys);
    QFETCH(QString, fore);
    QFETCH(QString, back);
    OnScreen s(4);
    s.keys(keys);
    QCOMPARE(Child<QLineEdit>(s.w, "ed5Fore")->text(), fore);
    QCOMPARE(Child<QLineEdit>(s.w, "ed5Back")->text(), back);
    QCOMPARE(QString::fromStdString(s.p->program.netscapeState().PaletteForeCode), fore);
  }

  // F6 and Escape (or the last F6) give the focus back to the control that
  // had it, Tab goes on along the screen's ring from there, and the focus
  // mark comes and goes without a trace.
  void leavingAndTheMark_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("panel");
    QTest::newRow("24-bit") << 1 << "Sample swatches";
    QTest::newRow("names") << 2 << "Colour patches";
    QTest::newRow("palettes") << 4 << "PC and Macintosh palette";
  }
  void leavingAndTheMark() {
    QFETCH(int, screen);
    QFETCH(QString, panel);
    OnScreen s(screen);
    QWidget* before = QApplication::focusWidget();
    QVERIFY(before);
    // Notes where Tab leads from the starting control, then steps back, for the comparison after
    // leaving the grid by Tab below.
    s.keys({Qt::Key_Tab});
    QWidget* afterTab = QApplication::focusWidget();
    s.keys({Qt::ShiftModifier | Qt::Key_Backtab});
    QCOMPARE(QApplication::focusWidget(), before);

    const QImage clean = s.image();
    s.keys({F6});
    GridPanel* grid = s.panel(qPrintable(panel));
    QCOMPARE(QApplication::focusWidget(), grid);
    const QImage marked = s.image();
    QVERIFY(marked != clean);
    // Over the grid the mark lies inside the cursor's cell alone, clear of
    // its outline (the control that had the focus shows that it lost it).
    const QRect cell = grid->cellRect(grid->cursor()).translated(grid->pos()).adjusted(1, 1, -1, -1);
    const QRect area = grid->geometry();
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (marked.pixel(x, y) != clean.pixel(x, y)) {
          if (!cell.contains(x, y)) QFAIL(qPrintable(QStringLiteral("changed outside the cell at %1,%2").arg(x).arg(y)));
          ++changed;
        }
    // The images may already differ because the earlier control lost its ring; this shows that the
    // grid itself was marked.
    QVERIFY(changed > 20);
    // Moved away and back, the cursor leaves no trace behind.
    s.keys({Home});
    // The cursor is now in the first column, so Right followed by Left returns to the same cell.
    // From the last column Right would stay put and Left would end one cell away.
    const QImage atRowStart = s.image();
    s.keys({Right, Left});
    QCOMPARE(s.image(), atRowStart);
    s.keys({Escape});
    QCOMPARE(QApplication::focusWidget(), before);
    QCOMPARE(s.image(), clean);
    s.keys({F6, Qt::Key_Tab});
    QCOMPARE(QApplication::focusWidget(), afterTab);
    // Tab alone never reaches a grid.
    for (int i = 0; i < 30; ++i) {
      s.keys({Qt::Key_Tab});
      QVERIFY(!qobject_cast<GridPanel*>(QApplication::focusWidget()));
    }
  }

  void aClickMovesNoFocus() {
    OnScreen s(1);
    QWidget* before = QApplication::focusWidget();
    // The point is the middle of swatch 2,5, which starts at 440,77 and measures 20 by 10; its
    // code is 556655.
    QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, QPoint(450, 82));
    QCOMPARE(QApplication::focusWidget(), before);
    QCOMPARE(QString::fromStdString(s.p->program.allState().ForeCode), QStringLiteral("556655"));
  }

  void screenReadersSeeAndTakeEachCell() {
    OnScreen s(1);
    GridPanel* grid = s.panel("Sample swatches");
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(panel);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Sample swatches"));
    QVERIFY(panel->text(QAccessible::Description).contains(QStringLiteral("F6")));
    // Six columns by 32 rows.
    QCOMPARE(panel->childCount(), 192);
    QAccessibleInterface* cell = panel->child(all::kSwatches.indexOf({2, 5}));
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("556655"));
    QCOMPARE(cell->role(), QAccessible::Button);
    QCOMPARE(cell->rect(), QRect(grid->window()->mapToGlobal(QPoint(440, 77)), QSize(20, 10)));
    // Interfaces are compared as pointers, so the panel has to return the same object for a cell
    // on each request.
    QCOMPARE(panel->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    QCOMPARE(panel->indexOfChild(cell), all::kSwatches.indexOf({2, 5}));
    QAccessibleActionInterface* actions = cell->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList({"Take as foreground", "Take as background"}));
    // The grid does not have the focus yet: the actions must work without it and take effect
    // before doAction returns.
    actions->doAction(QStringLiteral("Take as background"));
    QCOMPARE(QString::fromStdString(s.p->program.allState().BackCode), QStringLiteral("556655"));
    actions->doAction(QStringLiteral("Take as foreground"));
    QCOMPARE(QString::fromStdString(s.p->program.allState().ForeCode), QStringLiteral("556655"));
    // The cursor's cell is the focused one.
    QVERIFY(!cell->state().focused);
    // F6 enters on the cell just taken, and only then does it report itself focused.
    s.keys({F6});
    QCOMPARE(panel->focusChild(), cell);
    QVERIFY(cell->state().focused);

    // The names screen's patches are named by colour name and code, and chosen.
    OnScreen n(2);
    // A second program now runs beside the first, and TestProgram::current() names this one. It is
    // destroyed first, at the end of the method.
    QAccessibleInterface* patches = QAccessible::queryAccessibleInterface(n.panel("Colour patches"));
    QCOMPARE(patches->childCount(), 140);
    QAccessibleInterface* first = patches->child(0);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("black 000000"));
    QCOMPARE(first->actionInterface()->actionNames(), QStringList({"Choose"}));
    first->actionInterface()->doAction(QStringLiteral("Choose"));
    QCOMPARE(n.p->program.namesState().NamesCode, std::string("000000"));
  }
};

TINTORA_GUI_TEST_MAIN(TestGrids)
#include "grid_test.moc"
