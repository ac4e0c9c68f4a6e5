// SPDX-License-Identifier: MIT
// The palette window with the real screens: opening and closing it, adding
// colours from every colour screen, editing with undo and redo, taking
// swatches back into each screen, the recent colours, a read-only palette,
// and what screen readers see. Palettes, recent colours and settings live in
// a temporary home made afresh for every test.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "fixture.h"
#include "modal.h"
#include "palette/gpl.h"
#include "palette/naming.h"
#include "palettestore/store.h"
#include "palettewindow/exchange.h"
#include "palettewindow/gridview.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"
#include "palettewindow/swatchview.h"
#include "colour/contrast.h"
#include "colour/vision.h"
#include "look/painting.h"
#include "shell/onewindow.h"

using namespace tintora;
using namespace tintora::test;

namespace {

const QString kFirst = QStringLiteral("My colours.gpl");

// A file as the program leaves it: the palette window writes in the
// background, so its writes are finished first.
QByteArray ReadAll(const QString& path) {
  if (TestProgram* p = TestProgram::current(); p && p->program.paletteHub().storeOpen())
    p->program.paletteHub().store().flush();
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The palette as it is on disk, read with the file format's own reader.
saved::Palette OnDisk(const QString& id) {
  const QByteArray bytes = ReadAll(saved::PalettesFolder() + QLatin1Char('/') + id);
  const saved::GplRead read = saved::ReadGpl(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!read.ok()) qFatal("palette file unreadable");
  return read.palette;
}

std::vector<std::string> Codes(const saved::Palette& p) {
  std::vector<std::string> codes;
  for (const saved::Swatch& s : p.swatches) codes.push_back(s.colour.code());
  return codes;
}

// The recent colours as they are on disk, once the acts have been handled.
std::vector<std::string> RecentOnDisk() {
  QCoreApplication::processEvents();
  const QByteArray bytes = ReadAll(saved::RecentFilePath());
  const saved::GplRead read = saved::ReadGpl(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return Codes(read.palette);
}

QWidget* Screen(TestProgram& p, int n) { return p.windows()[static_cast<std::size_t>(n)]; }

// The screen's own record of its two colours, as its code boxes show them.
std::pair<std::string, std::string> Shown(TestProgram& p, int screen) {
  switch (screen) {
    case 1:
      return {p.program.allState().ForeCode, p.program.allState().BackCode};
    case 2:
      return {p.program.namesState().NamesCode, p.program.namesState().NamesCode};
    case 3:
      return {Child<QLineEdit>(Screen(p, 3), "ed4ForeHex")->text().toStdString(),
              Child<QLineEdit>(Screen(p, 3), "ed4BackHex")->text().toStdString()};
    default:
      return {Child<QLineEdit>(Screen(p, 4), "ed5Fore")->text().toStdString(),
              Child<QLineEdit>(Screen(p, 4), "ed5Back")->text().toStdString()};
  }
}

}  // namespace

class TestPaletteWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> home_;

  PaletteWindow& window(TestProgram& p) { return p.program.paletteHub().window(); }
  saved::PaletteStore& store(TestProgram& p) { return p.program.paletteHub().store(); }

  // Puts a palette file of the test's own in place before the program starts.
  void put(const QString& file, const QByteArray& text) {
    QDir().mkpath(saved::PalettesFolder());
    QFile f(saved::PalettesFolder() + QLatin1Char('/') + file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  // Shows the palette window from a screen with F9 and waits until it is active.
  PaletteWindow& openFrom(TestProgram& p, QWidget* screen) {
    QTest::keyClick(screen, Qt::Key_F9);
    PaletteWindow& w = window(p);
    if (!QTest::qWaitForWindowActive(&w)) qFatal("palette window not active");
    return w;
  }

 private slots:
  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    for (const char* var : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      const QString dir = home_->path() + QLatin1Char('/') + QLatin1String(var);
      QDir().mkpath(dir);
      qputenv(var, QFile::encodeName(dir));
    }
    // Qt reads XDG_CONFIG_HOME once; the settings file is emptied instead.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tintora"), QStringLiteral("tintora")).clear();
  }
  void cleanup() { home_.reset(); }

  void startsWithoutReadingOrBuildingAnything() {
    auto p = Started();
    ShowFromStart(*p, 1);
    QVERIFY(!p->program.paletteHub().storeOpen());
    QVERIFY(!p->program.paletteHub().hasWindow());
    QVERIFY(!QFileInfo::exists(saved::PalettesFolder()));
  }

  void f9OpensAndClosesAndTheWindowIsRemembered() {
    QRect placed;
    {
      auto p = Started();
      QWidget* names = ShowFromStart(*p, 2);
      PaletteWindow& w = openFrom(*p, names);
      QCOMPARE(w.windowTitle(), QStringLiteral("Palette"));
      QTest::keyClick(&w, Qt::Key_F9);
      QVERIFY(!w.isVisible());
      QTRY_VERIFY(names->isActiveWindow());  // the keyboard goes back to the screen
      // The button does the same, and the window stays open across screens.
      QTest::mouseClick(Child<QPushButton>(names, "buPalette"), Qt::LeftButton);
      QVERIFY(w.isVisible());
      ShowScreen(Screen(*p, 3), names);
      QVERIFY(w.isVisible());
      w.setGeometry(QRect(w.geometry().topLeft() + QPoint(13, 7), QSize(611, 477)));
      placed = w.geometry();
    }
    auto p = Started();
    // Open at the last end: the start screen still comes alone, with nothing read.
    QCoreApplication::processEvents();
    QVERIFY(!p->program.paletteHub().hasWindow());
    QVERIFY(!p->program.paletteHub().storeOpen());
    // The first colour screen brings it back where it was, and keeps the keyboard.
    QWidget* hues = ShowFromStart(*p, 3);
    QTRY_VERIFY(p->program.paletteHub().hasWindow() && window(*p).isVisible());
    PaletteWindow& w = window(*p);
    QCOMPARE(w.size(), placed.size());
    QVERIFY(hues->isActiveWindow());
    QCOMPARE(p->program.paletteHub().lastScreen(), hues);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F9);
    auto again = std::make_unique<TestProgram>();
    again->program.start();
    QVERIFY(!again->program.paletteHub().hasWindow());  // closed at the last end: not even built
  }

  void ctrlDAddsEachSideOnEachScreenOnce_data() {
    QTest::addColumn<int>("screen");
    for (int s = 1; s <= 4; ++s) QTest::newRow(std::to_string(s).c_str()) << s;
  }
  void ctrlDAddsEachSideOnEachScreenOnce() {
    QFETCH(int, screen);
    auto p = Started();
    QWidget* w = ShowFromStart(*p, screen);
    if (screen == 3) {  // the hues screen: a colour from the dialog for each side
      p->colourDialog.answer = ScreenColourOf({0x12, 0x34, 0x56});
      QTest::mouseClick(Child<QPushButton>(w, "bu4Fore"), Qt::LeftButton);
      p->colourDialog.answer = ScreenColourOf({0xFE, 0xDC, 0xBA});
      QTest::mouseClick(Child<QPushButton>(w, "bu4Back"), Qt::LeftButton);
    }
    const auto [fore, back] = Shown(*p, screen);
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    std::vector<std::string> expected{fore};
    if (back != fore) expected.push_back(back);
    QCOMPARE(Codes(OnDisk(kFirst)), expected);
    if (screen == 2) QCOMPARE(OnDisk(kFirst).swatches[0].name, std::string("aliceblue"));
    if (screen == 1) QCOMPARE(OnDisk(kFirst).swatches[0].name, std::string("white"));   // its CSS name
    if (screen == 3) QCOMPARE(OnDisk(kFirst).swatches[0].name, saved::NameFor({0x12, 0x34, 0x56}));
    // Again: the entry is selected, not added twice.
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(Codes(OnDisk(kFirst)), expected);
    QCOMPARE(window(*p).swatches()->currentRow(), 0);
    QVERIFY(!window(*p).isVisible());  // adding does not open the window
    // The keys work with the keyboard in a code box too.
    if (screen == 1) {
      auto& all = p->program.fo2all();
      all.logic().TakeCode(Side::Fore, "FF6347");
      all.box(all::Box::ForeHexValue)->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
      QCOMPARE(Codes(OnDisk(kFirst)).back(), std::string("FF6347"));
    }
  }

  void aCodeBoxMenuAddsItsSide() {
    ScreenShown s(1);
    auto& all = s.p->program.fo2all();
    all.logic().TakeCode(Side::Back, "FF6347");
    QLineEdit* back = all.box(all::Box::BackHexValue);
    WithContextMenu(s.w, back, [](QMenu* menu) {
      QAction* add = nullptr;
      for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("addToPalette")) add = a;
      menu->close();
      QVERIFY(add);
      add->trigger();
    });
    const saved::Palette onDisk = OnDisk(kFirst);
    QCOMPARE(Codes(onDisk), std::vector<std::string>{"FF6347"});
    QCOMPARE(onDisk.swatches[0].name, std::string("tomato"));
  }

  void editsAreUndoneAndRedone() {
    put("My colours.gpl", "GIMP Palette\nName: My colours\n255 0 0\tred\n0 128 0\tgreen\n0 0 255\tblue\n");
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    SwatchView* v = w.swatches();
    QCOMPARE(v->model()->rowCount(), 3);
    const std::vector<std::string> start{"FF0000", "008000", "0000FF"};

    // Rename with F2.
    v->setFocus();
    v->selectRow(1);
    QTest::keyClick(v, Qt::Key_F2);
    auto* editor = v->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("leaf"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the entry once the key has been handled.
    QTRY_COMPARE(OnDisk(kFirst).swatches[1].name, std::string("leaf"));
    // Ctrl+Down, Ctrl+Up.
    v->setFocus();
    v->selectRow(0);
    QTest::keyClick(v, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"008000", "FF0000", "0000FF"}));
    QCOMPARE(v->currentRow(), 1);  // the moved entry stays current
    QTest::keyClick(v, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Codes(OnDisk(kFirst)), start);
    // A drag of the first swatch dropped on the last; what another view
    // carries is refused.
    {
      std::unique_ptr<QMimeData> data(v->model()->mimeData({v->model()->index(0, 0)}));
      std::unique_ptr<QMimeData> foreign(w.recent()->model()->mimeData({v->model()->index(0, 0)}));
      const QPoint onLast = v->visualRect(v->model()->index(2, 0)).center();
      QVERIFY(!v->drop(foreign.get(), onLast));
      QVERIFY(v->drop(data.get(), onLast));
    }
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"008000", "0000FF", "FF0000"}));
    // Delete.
    v->setFocus();
    v->selectRow(1);
    QTest::keyClick(v, Qt::Key_Delete);
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"008000", "FF0000"}));

    // Back through every step with Ctrl+Z, forward with Ctrl+Shift+Z.
    const std::vector<std::vector<std::string>> states{
        start, {"008000", "FF0000", "0000FF"}, start, {"008000", "0000FF", "FF0000"}, {"008000", "FF0000"}};
    QCOMPARE(w.undoStack()->count(), 5);
    for (int i = 4; i > 0; --i) {
      QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Codes(OnDisk(kFirst)), states[static_cast<std::size_t>(i - 1)]);
    }
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);  // the renaming
    QCOMPARE(OnDisk(kFirst).swatches[1].name, std::string("green"));
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(OnDisk(kFirst).swatches[1].name, std::string("leaf"));
    for (int i = 1; i < 5; ++i) {
      QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(Codes(OnDisk(kFirst)), states[static_cast<std::size_t>(i)]);
    }
    // An addition from a screen is undone the same way.
    s.p->program.fo2all().logic().TakeCode(Side::Fore, "123456");
    QTest::keyClick(s.w, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(Codes(OnDisk(kFirst)).size(), std::size_t(3));
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"008000", "FF0000"}));
  }

  void swatchesAreTakenByTheScreenShownLast_data() {
    QTest::addColumn<int>("screen");
    for (int s = 1; s <= 4; ++s) QTest::newRow(std::to_string(s).c_str()) << s;
  }
  void swatchesAreTakenByTheScreenShownLast() {
    QFETCH(int, screen);
    // Two names of the 140 and one that is none: 336699.
    put("My colours.gpl", "GIMP Palette\nName: My colours\n255 99 71\ttomato\n51 102 153\tsteel\n0 128 128\tteal\n");
    ScreenShown s(screen);
    PaletteWindow& w = openFrom(*s.p, s.w);
    SwatchView* v = w.swatches();
    const auto click = [&](int row, Qt::MouseButton button) {
      QTest::mouseClick(v->viewport(), button, {}, v->swatchRect(row).center());
    };
    if (screen == 2) {
      click(0, Qt::LeftButton);
      QCOMPARE(Shown(*s.p, 2).first, std::string("FF6347"));
      QCOMPARE(Child<QLineEdit>(s.w, "ed3Name")->text(), QStringLiteral("tomato"));
      QCOMPARE(Child<QListWidget>(s.w, "li3names")->currentItem()->text(), QStringLiteral("tomato"));
      v->setFocus();
      v->selectRow(2);
      QTest::keyClick(v, Qt::Key_Return, Qt::ShiftModifier);
      QCOMPARE(Child<QLineEdit>(s.w, "ed3Name")->text(), QStringLiteral("teal"));
      const int beeps = s.p->beeper.count;
      click(1, Qt::LeftButton);  // not a name: refused
      QCOMPARE(s.p->beeper.count, beeps + 1);
      QCOMPARE(Shown(*s.p, 2).first, std::string("008080"));
      QVERIFY(w.statusLine()->isVisible());
      QVERIFY2(w.statusLine()->text().contains(QStringLiteral("336699")), qPrintable(w.statusLine()->text()));
      return;
    }
    click(0, Qt::LeftButton);
    click(1, Qt::RightButton);
    QCOMPARE(Shown(*s.p, screen), (std::pair<std::string, std::string>{"FF6347", "336699"}));
    v->setFocus();
    v->selectRow(2);
    QTest::keyClick(v, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(Shown(*s.p, screen).second, std::string("008080"));
    v->selectRow(1);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(Shown(*s.p, screen).first, std::string("336699"));
    QCOMPARE(s.p->beeper.count, 0);
    QVERIFY(w.statusLine()->isHidden());
    // The preview follows.
    if (screen == 1) QCOMPARE(s.w->grab().toImage().pixelColor(100, 300), QColor(0x33, 0x66, 0x99));
  }

  void recentColoursAreTheDeliberateOnes() {
    {
      ScreenShown s(1);
      auto& all = s.p->program.fo2all();
      QTest::mouseClick(s.w->windowHandle(), Qt::RightButton, {}, QPoint(560, 220));  // a swatch: 00FFFF
      QCOMPARE(RecentOnDisk(), std::vector<std::string>{"00FFFF"});
      QTest::mouseClick(s.w->windowHandle(), Qt::RightButton, {}, QPoint(560, 220));  // the same again
      QCOMPARE(RecentOnDisk(), std::vector<std::string>{"00FFFF"});
      all.logic().TakeCode(Side::Back, "00FFFF");  // the same colour taken once more: no new entry
      QCOMPARE(RecentOnDisk(), std::vector<std::string>{"00FFFF"});
      // A drag of a scroll bar: one colour, where it ends.
      QScrollBar* bar = Child<QScrollBar>(s.w, "sc2ForeGreen");
      const QPoint handle = bar->mapTo(s.w, QPoint(bar->width() - 22, bar->height() / 2));
      QTest::mousePress(s.w->windowHandle(), Qt::LeftButton, {}, handle);
      for (int dx = 4; dx <= 40; dx += 4) {
        QTest::mouseMove(s.w->windowHandle(), handle - QPoint(dx, 0));
        QCoreApplication::processEvents();
      }
      QTest::mouseRelease(s.w->windowHandle(), Qt::LeftButton, {}, handle - QPoint(40, 0));
      QVERIFY(s.p->program.allState().ForeCode != "FFFFFF");
      QCOMPARE(RecentOnDisk(), (std::vector<std::string>{s.p->program.allState().ForeCode, "00FFFF"}));
      // Arrow keys held on a bar: one colour, at the release.
      bar->setFocus();
      for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(bar, true, Qt::Key_Left, {}, QString(), i > 0);
        QCoreApplication::processEvents();
      }
      QCOMPARE(RecentOnDisk().size(), std::size_t(2));
      QTest::keyRelease(bar, Qt::Key_Left);
      QCOMPARE(RecentOnDisk().size(), std::size_t(3));
      QCOMPARE(RecentOnDisk().front(), s.p->program.allState().ForeCode);
      // More than 30: the newest 30 stay.
      for (int i = 0; i < 35; ++i) {
        all.logic().TakeCode(Side::Back, Rgb{i, 2 * i, 3}.code());
        QCoreApplication::processEvents();  // one act after the other
      }
      const std::vector<std::string> recent = RecentOnDisk();
      QCOMPARE(recent.size(), std::size_t(30));
      QCOMPARE(recent.front(), (Rgb{34, 68, 3}.code()));
      // The hues screen's reset when it is shown is none of the user's.
      const std::vector<std::string> before = RecentOnDisk();
      ShowScreen(Screen(*s.p, 3), s.w);
      QCOMPARE(RecentOnDisk(), before);
    }
    // Kept for the next start, shown in the window, and cleared by the button.
    auto p = Started();
    PaletteWindow& w = p->program.paletteHub().window();
    QCOMPARE(w.recent()->model()->rowCount(), 30);
    QCOMPARE(w.recent()->model()->index(0, 0).data(Qt::UserRole).toString(), QString::fromStdString(Rgb{34, 68, 3}.code()));
    QTest::mouseClick(Child<QPushButton>(&w, "buClearRecent"), Qt::LeftButton);
    QCOMPARE(w.recent()->model()->rowCount(), 0);
    QVERIFY(RecentOnDisk().empty());
  }

  // One deliberate act on each of the other screens: one recent colour.
  void eachScreenRecordsItsActs() {
    auto p = Started();
    QWidget* names = ShowFromStart(*p, 2);
    QTest::mouseClick(names->windowHandle(), Qt::LeftButton, {}, QPoint(325, 25));  // black's patch
    QCOMPARE(RecentOnDisk(), std::vector<std::string>{"000000"});
    ShowScreen(Screen(*p, 3), names);
    p->colourDialog.answer = ScreenColourOf({0x12, 0x34, 0x56});
    QTest::mouseClick(Child<QPushButton>(Screen(*p, 3), "bu4Back"), Qt::LeftButton);
    QCOMPARE(RecentOnDisk(), (std::vector<std::string>{"123456", "000000"}));
    ShowScreen(Screen(*p, 4), Screen(*p, 3));
    const QRect square = ToQRect(palettes::LeftSquare(0, 1));
    QTest::mouseClick(Screen(*p, 4)->windowHandle(), Qt::RightButton, {}, square.center());
    const std::string back = p->program.netscapeState().PaletteBackCode;
    QCOMPARE(RecentOnDisk(), (std::vector<std::string>{back, "123456", "000000"}));
  }

  void aReadOnlyPaletteSaysWhyAndRefusesEdits() {
    const QByteArray broken = "GIMP Palette\nName: My colours\n255 0 0\tred\n300 0 0\tbad\n";
    put("My colours.gpl", broken);
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    QVERIFY(w.statusLine()->isVisible());
    QVERIFY2(w.statusLine()->text().contains(QStringLiteral("My colours.gpl, line 4")), qPrintable(w.statusLine()->text()));
    const int beeps = s.p->beeper.count;
    QTest::keyClick(s.w, Qt::Key_D, Qt::ControlModifier);  // white
    QCOMPARE(s.p->beeper.count, beeps + 1);
    w.swatches()->setFocus();
    w.swatches()->selectRow(0);
    QTest::keyClick(w.swatches(), Qt::Key_Delete);
    QCOMPARE(w.swatches()->model()->rowCount(), 1);
    QCOMPARE(w.undoStack()->count(), 0);
    // The grid offers no fix on it, and a fix asked for all the same changes nothing.
    ContrastGridView* grid = w.contrastGrid();
    Child<QTabWidget>(&w, "paletteTabs")->setCurrentWidget(grid);
    QVERIFY(!grid->fixTextButton()->isEnabled());
    QVERIFY(!grid->fixBackgroundButton()->isEnabled());
    emit grid->fixChosen(0, Rgb{1, 2, 3});
    QCOMPARE(w.undoStack()->count(), 0);
    QVERIFY(!w.deletePalette());
    QCOMPARE(ReadAll(saved::PalettesFolder() + QStringLiteral("/My colours.gpl")), broken);
  }

  // Two entries of one colour are two roles: a fix of one to the other's
  // colour, its undoing and redoing, leave the other alone; a refused change
  // leaves what could be redone; undone to the start, the file is the same bytes.
  void aFixActsOnItsOwnEntryAlone() {
    const QByteArray first = "GIMP Palette\r\nName: My colours\r\n# text\r\n119 119 119  muted\r\n"
                             "118 118 118  body-color\r\n# page\r\n255 255 255  page\r\n";
    const QString path = saved::PalettesFolder() + QStringLiteral("/My colours.gpl");
    put("My colours.gpl", first);
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    const Rgb fixed = NearestPassing(Rgb{119, 119, 119}, Rgb{255, 255, 255}, 4.5);
    QCOMPARE(fixed, (Rgb{118, 118, 118}));  // the colour body-color holds
    emit w.contrastGrid()->fixChosen(0, fixed);
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"767676", "767676", "FFFFFF"}));
    QCOMPARE(ReadAll(path), QByteArray("GIMP Palette\r\nName: My colours\r\n# text\r\n118 118 118  muted\r\n"
                                       "118 118 118  body-color\r\n# page\r\n255 255 255  page\r\n"));
    w.undoStack()->undo();
    QCOMPARE(ReadAll(path), first);
    // The file broken by hand: read-only, a fix is refused, and redo stays.
    const QByteArray broken = first + "300 0 0  bad\r\n";
    QFile::remove(path + QStringLiteral(".new"));
    {
      QFile f(path + QStringLiteral(".new"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(broken);
    }
    QVERIFY(QFile::rename(path + QStringLiteral(".new"), path) || (QFile::remove(path) && QFile::rename(path + QStringLiteral(".new"), path)));
    QTRY_VERIFY_WITH_TIMEOUT(w.statusLine()->text().contains(QStringLiteral("line 8")), 3000);
    emit w.contrastGrid()->fixChosen(2, Rgb{1, 1, 1});
    QVERIFY(w.undoStack()->canRedo());
    QCOMPARE(ReadAll(path), broken);
    QVERIFY2(w.statusLine()->text().contains(QStringLiteral("Not changed")), qPrintable(w.statusLine()->text()));
    put("My colours.gpl", first);  // mended
    QTRY_VERIFY_WITH_TIMEOUT(!s.p->program.paletteHub().store().status(kFirst).readOnly, 3000);
    w.undoStack()->redo();
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"767676", "767676", "FFFFFF"}));
    w.undoStack()->undo();
    QCOMPARE(ReadAll(path), first);
  }

  // A name whose bytes are not UTF-8 is shown read as Latin-1, and the
  // window says so; another entry's edit keeps its bytes.
  void aNameInLatin1IsShownAndKept() {
    put("My colours.gpl", "GIMP Palette\nName: My colours\n200 16 46\tCaf\xE9 red\n");
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    QCOMPARE(w.swatches()->model()->index(0, 0).data().toString(), QStringLiteral("Café red"));
    QVERIFY2(w.statusLine()->text().contains(QStringLiteral("shown as Latin-1 and kept as it is: Café red")),
             qPrintable(w.statusLine()->text()));
    QVERIFY(w.swatches()->model()->index(0, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Latin-1")));
    QTest::keyClick(s.w, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ReadAll(saved::PalettesFolder() + QStringLiteral("/My colours.gpl")),
             QByteArray("GIMP Palette\nName: My colours\n200 16 46\tCaf\xE9 red\n255 255 255\twhite\n"));
  }

  // Quit with a change that could not be saved: the user is told and may
  // keep the program open; quitting all the same ends it.
  void quitAsksBeforeLosingUnsavedChanges() {
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    Q_UNUSED(w);
    struct rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = before;
    limit.rlim_cur = 16;  // no palette fits
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    QTest::keyClick(s.w, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!s.p->program.paletteHub().store().status(kFirst).saved);
    QString told;
    OnModal(QStringLiteral("unsavedOnQuit"), [&](QWidget* box) {
      told = static_cast<QMessageBox*>(box)->informativeText();
      QTest::mouseClick(Child<QPushButton>(box, "keepOpen"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(s.w, "bu2Quit"), Qt::LeftButton);
    QVERIFY2(told.contains(QStringLiteral("“My colours”: Cannot write")), qPrintable(told));
    QCOMPARE(s.p->exit.count, 0);
    OnModal(QStringLiteral("unsavedOnQuit"), [](QWidget* box) {
      QTest::mouseClick(Child<QPushButton>(box, "quitAnyway"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(s.w, "bu2Quit"), Qt::LeftButton);
    QCOMPARE(s.p->exit.count, 1);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, oldHandler);
    // With room again nothing is lost, and Quit asks nothing.
    QTest::mouseClick(Child<QPushButton>(s.w, "bu2Quit"), Qt::LeftButton);
    QCOMPARE(s.p->exit.count, 2);
    QCOMPARE(Codes(OnDisk(kFirst)), std::vector<std::string>{"FFFFFF"});
  }

  void palettesAreMadeRenamedAndDeleted() {
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    const QString id = w.newPalette(QStringLiteral("Brand"));
    QCOMPARE(w.currentPalette(), id);
    QCOMPARE(w.chooser()->currentText(), QStringLiteral("Brand"));
    QTest::keyClick(s.w, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(Codes(OnDisk(id)), std::vector<std::string>{"FFFFFF"});
    QVERIFY(Codes(OnDisk(kFirst)).empty());
    w.renamePalette(QStringLiteral("Brand 2"));
    QCOMPARE(OnDisk(id).name, std::string("Brand 2"));
    QCOMPARE(w.chooser()->currentText(), QStringLiteral("Brand 2"));
    QVERIFY(w.deletePalette());
    QVERIFY(!QFileInfo::exists(saved::PalettesFolder() + QLatin1Char('/') + id));
    QCOMPARE(w.currentPalette(), kFirst);
    QCOMPARE(w.chooser()->count(), 1);
  }

  // Alt and a letter reaches one control: on either tab, no two shown
  // buttons, labelled controls or tabs of the window share a mnemonic.
  void eachMnemonicReachesOneControl() {
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    auto* tabs = Child<QTabWidget>(&w, "paletteTabs");
    for (int shown = 0; shown < tabs->count(); ++shown) {
      tabs->setCurrentIndex(shown);
      QMap<QString, QStringList> owners;
      const auto add = [&owners](const QString& text) {
        const QString key = QKeySequence::mnemonic(text).toString(QKeySequence::PortableText);
        if (!key.isEmpty()) owners[key] << text;
      };
      for (int t = 0; t < tabs->count(); ++t) add(tabs->tabText(t));
      for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->isVisible()) add(b->text());
      for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisible() && l->buddy()) add(l->text());
      QVERIFY(owners.size() > 8);
      for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        QVERIFY2(it->size() == 1, qPrintable(it.key() + QStringLiteral(": ") + it->join(u", ")));
    }
    QCOMPARE(QKeySequence::mnemonic(Child<QPushButton>(&w, "buRenamePalette")->text()),
             QKeySequence(Qt::ALT | Qt::Key_A));
  }

  void screenReadersSeeEachSwatchWithItsActions() {
    put("My colours.gpl", "GIMP Palette\nName: My colours\n255 99 71\ttomato\n51 102 153\tsteel\n");
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    for (QWidget* c : w.findChildren<QWidget*>())
      if ((qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractItemView*>(c) || qobject_cast<QComboBox*>(c)) &&
          c->isVisibleTo(&w))
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.swatches());
    QVERIFY(list);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("tomato FF6347"));
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("steel 336699"));
    QAccessibleActionInterface* actions = list->child(1)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), (QStringList{QStringLiteral("Take as foreground"), QStringLiteral("Take as background"),
                                                  QStringLiteral("Rename"), QStringLiteral("Delete")}));
    actions->doAction(QStringLiteral("Take as background"));
    QCOMPARE(s.p->program.allState().BackCode, std::string("336699"));
    actions->doAction(QStringLiteral("Take as foreground"));
    QCOMPARE(s.p->program.allState().ForeCode, std::string("336699"));
    list->child(0)->actionInterface()->doAction(QStringLiteral("Delete"));
    QCOMPARE(Codes(OnDisk(kFirst)), std::vector<std::string>{"336699"});
  }

  // Where the screens are pages of one window, the palette window is a
  // window of its own beside it, and the pages' keys reach it.
  void besideTheOneWindow() {
    CountingExit exit;
    CountingBeeper beeper;
    ScriptedColourDialog dialog;
    Program program{exit, beeper, dialog, Layout::OneWindow};
    program.start();
    OneWindow& one = *program.oneWindow();
    QVERIFY(QTest::qWaitForWindowActive(&one));
    ShowScreen(&program.fo5Netscape(), &program.fo1Start());
    QTest::keyClick(&program.fo5Netscape(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(program.paletteHub().store().flush());
    QCOMPARE(Codes(OnDisk(kFirst)), std::vector<std::string>{program.netscapeState().PaletteForeCode});
    QTest::keyClick(&program.fo5Netscape(), Qt::Key_F9);
    PaletteWindow& w = program.paletteHub().window();
    QVERIFY(w.isVisible());
    QVERIFY(w.isWindow());
    QVERIFY(!one.isAncestorOf(&w));
    // The page shown takes the swatch.
    w.swatches()->act(0, QStringLiteral("Take as background"));
    QCOMPARE(Child<QLineEdit>(&program.fo5Netscape(), "ed5Back")->text().toStdString(),
             program.netscapeState().PaletteForeCode);
  }

  // Left open, the window comes back with the first colour page, not with
  // the start page.
  void backWithTheFirstColourPage() {
    CountingExit exit;
    CountingBeeper beeper;
    ScriptedColourDialog dialog;
    {
      Program program{exit, beeper, dialog, Layout::OneWindow};
      program.start();
      QVERIFY(QTest::qWaitForWindowActive(program.oneWindow()));
      ShowScreen(&program.fo3Names(), &program.fo1Start());
      QTest::keyClick(&program.fo3Names(), Qt::Key_F9);
      QVERIFY(program.paletteHub().window().isVisible());
    }
    Program program{exit, beeper, dialog, Layout::OneWindow};
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(program.oneWindow()));
    QCoreApplication::processEvents();
    QVERIFY(!program.paletteHub().hasWindow());
    ShowScreen(&program.fo4Hues(), &program.fo1Start());
    QTRY_VERIFY(program.paletteHub().hasWindow() && program.paletteHub().window().isVisible());
    QVERIFY(program.oneWindow()->isActiveWindow());
  }

  void swatchesAreDrawnInTheirColours() {
    put("My colours.gpl", "GIMP Palette\nName: My colours\n255 99 71\ttomato\n51 102 153\tsteel\n");
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    SwatchView* v = w.swatches();
    const QImage image = v->viewport()->grab().toImage();
    QCOMPARE(image.pixelColor(v->swatchRect(0).center()), QColor(255, 99, 71));
    QCOMPARE(image.pixelColor(v->swatchRect(1).center()), QColor(51, 102, 153));
    // The contrast grid shows the same palette.
    QCOMPARE(w.contrastGrid()->entries().size(), std::size_t(2));
    QCOMPARE(w.contrastGrid()->entries()[1].colour, (Rgb{51, 102, 153}));
  }

  void theContrastGridTakesPairsFixesEntriesAndSetsTheView() {
    put("My colours.gpl", "GIMP Palette\nName: My colours\n119 119 119\tgrey\n255 255 255\twhite\n255 0 0\tred\n");
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    ContrastGridView* grid = w.contrastGrid();
    Child<QTabWidget>(&w, "paletteTabs")->setCurrentWidget(grid);  // the grid follows the palette while shown
    // A cell's pair goes to the screen shown last as its foreground and background.
    emit grid->pairTaken(Rgb{119, 119, 119}, Rgb{255, 255, 255});
    QCOMPARE(Shown(*s.p, 1), (std::pair<std::string, std::string>{"777777", "FFFFFF"}));
    // Grey on white fails AA (4.47); the text fix replaces the entry's colour
    // in place, keeping its name, as one step to undo.
    const Rgb fixed = NearestPassing(Rgb{119, 119, 119}, Rgb{255, 255, 255}, 4.5);
    QCOMPARE(fixed, (Rgb{118, 118, 118}));
    const int steps = w.undoStack()->count();
    emit grid->fixChosen(0, fixed);
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"767676", "FFFFFF", "FF0000"}));
    QCOMPARE(OnDisk(kFirst).swatches[0].name, std::string("grey"));
    QCOMPARE(w.undoStack()->count(), steps + 1);
    QCOMPARE(grid->entries()[0].colour, fixed);
    w.undoStack()->undo();
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"777777", "FFFFFF", "FF0000"}));
    // The grid's view draws the swatches as that view sees them.
    const VisionView protan{Vision::Protanopia, 100};
    grid->setView(protan);
    SwatchView* v = w.swatches();
    const Rgb seen = Simulate(Rgb{255, 0, 0}, protan);
    QVERIFY(!(seen == Rgb{255, 0, 0}));
    QCOMPARE(v->viewport()->grab().toImage().pixelColor(v->swatchRect(2).center()), QColor(seen.red, seen.green, seen.blue));
    grid->setView({Vision::Normal, 100});
    QCOMPARE(v->viewport()->grab().toImage().pixelColor(v->swatchRect(2).center()), QColor(255, 0, 0));
  }

  void anImportIsOneStepToUndo() {
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    auto* flow = w.findChild<ImportFlow*>();
    QVERIFY(flow);
    QVERIFY(w.exportButton()->menu());
    formats::PaletteData data{"Site", {{"brand", {1, 2, 3}}, {"accent", {4, 5, 6}}}};
    QSignalSpy resets(w.swatches()->model(), &QAbstractItemModel::modelReset);
    emit flow->importAccepted(data, true);
    QCOMPARE(resets.count(), 1);  // the window shows the change once
    QCOMPARE(Codes(OnDisk(kFirst)), (std::vector<std::string>{"010203", "040506"}));
    QCOMPARE(OnDisk(kFirst).swatches[0].name, std::string("brand"));
    w.undoStack()->undo();
    QVERIFY(Codes(OnDisk(kFirst)).empty());
    // A new palette of its own, and a dark theme's colours in a second one.
    const formats::PaletteData dark{"", {{"brand", {7, 8, 9}}}};
    emit flow->importAccepted(data, false, dark);
    QCOMPARE(w.chooser()->currentText(), QStringLiteral("Site"));
    QCOMPARE(Codes(OnDisk(w.currentPalette())), (std::vector<std::string>{"010203", "040506"}));
    QCOMPARE(Codes(OnDisk(QStringLiteral("Site (dark).gpl"))), std::vector<std::string>{"070809"});
    QVERIFY2(w.statusLine()->text().contains(QStringLiteral("“Site (dark)”")), qPrintable(w.statusLine()->text()));
  }
};

TINTORA_GUI_TEST_MAIN(TestPaletteWindow)
#include "palettewindow_test.moc"
