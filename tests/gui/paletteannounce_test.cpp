// SPDX-License-Identifier: MIT
// What screen readers are told in and around the palette window: a swatch is
// reported as focused only while the swatches really have the keyboard
// focus, and every change of a palette, of the recent colours and of the
// window's tabs is said once; and the results on the colour screens that
// would otherwise pass in silence (a paste refused or mapped, an eyedropper's
// pick, a new contrast verdict) are said once too. Palettes, recent colours
// and settings live in a temporary home made afresh for every test.

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include "eyedropper/screenpicker.h"
#include "fixture.h"
#include "modal.h"
#include "palette/gpl.h"
#include "palettestore/store.h"
#include "palettewindow/exchange.h"
#include "palettewindow/gridview.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"
#include "palettewindow/swatchview.h"
#include "screenreader.h"
#include "widgets/contraststrip.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Red, navy and white: red text on navy fails, so the grid offers fixes.
const QByteArray kThree = "GIMP Palette\nName: My colours\n255 0 0\tred\n0 0 128\tnavy\n255 255 255\twhite\n";

// The focus reports that name a swatch of `view`.
std::vector<Heard> SwatchFocus(SwatchView* view) {
  std::vector<Heard> found;
  for (const Heard& h : HeardOf(QAccessible::Focus))
    if ((h.object == view && h.child >= 0) || h.parent == view->accessibleName()) found.push_back(h);
  return found;
}

// The recent colours as they are on disk, once every write is done.
std::vector<std::string> RecentOnDisk(TestProgram& p) {
  p.program.paletteHub().store().flush();
  QFile f(saved::RecentFilePath());
  const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  const saved::GplRead read = saved::ReadGpl(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  std::vector<std::string> codes;
  for (const saved::Swatch& s : read.palette.swatches) codes.push_back(s.colour.code());
  return codes;
}

std::vector<std::string> Codes(const SwatchView* view) {
  std::vector<std::string> codes;
  for (const saved::Swatch& s : view->swatchModel()->swatches()) codes.push_back(s.colour.code());
  return codes;
}

// A window of one colour, to pick from.
class Plain final : public QWidget {
 public:
  static constexpr QColor kColour{0x12, 0x34, 0x56};
  Plain() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setGeometry(650, 100, 60, 60);
    show();
    if (!QTest::qWaitForWindowExposed(this)) qFatal("colour window not exposed");
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kColour); }
};

}  // namespace

class TestPaletteAnnounce : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> home_;

  void put(const QByteArray& text) {
    QDir().mkpath(saved::PalettesFolder());
    QFile f(saved::PalettesFolder() + QStringLiteral("/My colours.gpl"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  // Shows the palette window from a screen with F9 and waits until it is active.
  static PaletteWindow& openFrom(TestProgram& p, QWidget* screen) {
    QTest::keyClick(screen, Qt::Key_F9);
    PaletteWindow& w = p.program.paletteHub().window();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("palette window not active");
    return w;
  }

  static void activate(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qFatal("window not active");
  }

 private slots:
  void initTestCase() { QVERIFY(StartListening()); }

  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    for (const char* var : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      const QString dir = home_->path() + QLatin1Char('/') + QLatin1String(var);
      QDir().mkpath(dir);
      qputenv(var, QFile::encodeName(dir));
    }
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tintora"), QStringLiteral("tintora")).clear();
  }
  void cleanup() { home_.reset(); }

  // A change of the palette made while the keyboard is elsewhere is said,
  // and no swatch is reported as focused; the keyboard stays where it was.
  // With the swatches focused the current swatch is reported as well.
  void aSwatchIsReportedFocusedOnlyWithTheFocus_data() {
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("said");
    QTest::newRow("Ctrl+D on the 24-bit screen") << "add" << "Added tomato FF6347";
    QTest::newRow("Ctrl+D of a colour it holds") << "add again" << "Already in the palette: navy 000080";
    QTest::newRow("Ctrl+Z on a button") << "undo" << "Undone: delete white FFFFFF";
    QTest::newRow("Ctrl+Shift+Z on a button") << "redo" << "Redone: delete white FFFFFF";
    QTest::newRow("an import into the palette") << "import" << "Imported 2 colours into “My colours”";
    QTest::newRow("Alt+T in the contrast grid") << "fix" << "red fixed to ";
    QTest::newRow("Ctrl+Z on the swatches") << "undo focused" << "Undone: delete white FFFFFF";
  }
  void aSwatchIsReportedFocusedOnlyWithTheFocus() {
    QFETCH(QString, act);
    QFETCH(QString, said);
    put(kThree);
    ScreenShown s(1);
    auto& all = s.p->program.fo2all();
    PaletteWindow& w = openFrom(*s.p, s.w);
    SwatchView* v = w.swatches();
    ContrastGridView* grid = w.contrastGrid();
    auto* tabs = Child<QTabWidget>(&w, "paletteTabs");
    if (act.startsWith(QLatin1String("undo")) || act == QLatin1String("redo")) {
      w.removeEntry(2);
      if (act == QLatin1String("redo")) w.undoStack()->undo();
    }
    QWidget* focus = w.exportButton();
    if (act.startsWith(QLatin1String("add"))) {
      all.logic().TakeCode(Side::Fore, act == QLatin1String("add") ? "FF6347" : "000080");
      activate(s.w);
      focus = all.bar(Side::Fore, all::Channel::Blue);
    } else if (act == QLatin1String("fix")) {
      tabs->setCurrentWidget(grid);
      focus = grid->table();
      grid->table()->setCursor({1, 0});  // red text on navy
    } else if (act == QLatin1String("undo focused")) {
      focus = v;
    }
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    const int value = all.bar(Side::Fore, all::Channel::Blue)->value();
    QTemporaryDir files;
    const QString css = files.filePath(QStringLiteral("more.css"));
    if (act == QLatin1String("import")) {
      QFile f(css);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(":root { --teal: #008080; --gold: #ffd700; }\n");
    }

    ListenAfresh();
    if (act.startsWith(QLatin1String("add"))) {
      QTest::keyClick(s.w, Qt::Key_D, Qt::ControlModifier);
    } else if (act.startsWith(QLatin1String("undo"))) {
      QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    } else if (act == QLatin1String("redo")) {
      QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (act == QLatin1String("import")) {
      OnModal(QStringLiteral("importSummary"),
              [](QWidget* box) { Child<QPushButton>(box, "addToCurrent")->click(); });
      w.findChild<ImportFlow*>()->importFile(css);
      // A window manager gives the window back its activation when the box
      // closes; the offscreen platform does not.
      if (!QApplication::activeWindow()) activate(&w);
    } else if (act == QLatin1String("fix")) {
      QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
      WaitForButtonsUp();
    }
    Settle();

    QCOMPARE(QApplication::focusWidget(), focus);
    if (act == QLatin1String("fix")) {
      // The entry took the fix; the grid's cursor stays on the fixed cell.
      QVERIFY(Codes(v).front() != "FF0000");
      QCOMPARE(grid->table()->cursor(), (GridCell{1, 0}));
      QCOMPARE(w.undoStack()->count(), 1);
      said += QString::fromStdString(Codes(v).front());
    }
    if (act == QLatin1String("undo focused")) {
      // The swatch brought back is current, and reported as the focus.
      QCOMPARE(Codes(v).back(), std::string("FFFFFF"));
      const std::vector<Heard> reported = SwatchFocus(v);
      QVERIFY(!reported.empty());
      QCOMPARE(reported.back().name, QStringLiteral("white FFFFFF"));
      QCOMPARE(v->currentRow(), 2);
    } else {
      QCOMPARE(SwatchFocus(v).size(), std::size_t(0));
      QAccessibleInterface* list = QAccessible::queryAccessibleInterface(v);
      QCOMPARE(list->focusChild(), nullptr);
    }
    QCOMPARE(Announced(), QStringList({said}));
    if (act.startsWith(QLatin1String("add"))) {
      // The bar that had the keyboard still moves with it.
      QTest::keyClick(focus, Qt::Key_Right);
      QCOMPARE(all.bar(Side::Fore, all::Channel::Blue)->value(), value + 1);
    }
  }

  // F2, a new name and Enter: the keyboard comes back to the renamed swatch,
  // which is reported as the focus, and the rename is said.
  void aRenamedSwatchKeepsTheFocus() {
    put(kThree);
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    SwatchView* v = w.swatches();
    v->setFocus();
    v->selectRow(1);
    QTest::keyClick(v, Qt::Key_F2);
    auto* editor = v->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("ink"));
    ListenAfresh();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(v->swatchModel()->swatches()[1].name, std::string("ink"));
    Settle();
    QCOMPARE(QApplication::focusWidget(), v);
    QCOMPARE(v->currentRow(), 1);
    QWidget* clear = Child<QPushButton>(&w, "buClearRecent");
    const std::vector<Heard> focus = HeardOf(QAccessible::Focus);
    for (const Heard& h : focus) QVERIFY2(h.object != clear, qPrintable(h.name));
    QVERIFY(!focus.empty());
    QCOMPARE(focus.back().name, QStringLiteral("ink 000080"));
    QCOMPARE(focus.back().parent, v->accessibleName());
    QCOMPARE(Announced(), QStringList({QStringLiteral("Renamed navy 000080 to ink")}));
  }

  // "Clear recent" from the keyboard empties the recent colours and says so;
  // Ctrl+Z brings them back in their order, Ctrl+Shift+Z clears them again.
  void clearingTheRecentColoursIsSaidAndUndone() {
    ScreenShown s(1);
    auto& all = s.p->program.fo2all();
    for (const char* code : {"112233", "445566", "778899"}) {
      all.logic().TakeCode(Side::Back, code);
      QCoreApplication::processEvents();  // one act after the other
    }
    PaletteWindow& w = openFrom(*s.p, s.w);
    const std::vector<std::string> taken{"778899", "445566", "112233"};
    QCOMPARE(Codes(w.recent()), taken);
    auto* clear = Child<QPushButton>(&w, "buClearRecent");
    clear->setFocus();
    QTRY_VERIFY(clear->hasFocus());
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      std::vector<std::string> after;
      QString said;
    } steps[] = {
        {Qt::Key_Space, {}, {}, QStringLiteral("Recent colours cleared")},
        {Qt::Key_Z, Qt::ControlModifier, taken, QStringLiteral("Undone: clear recent colours")},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}, QStringLiteral("Redone: clear recent colours")},
    };
    for (const auto& step : steps) {
      ListenAfresh();
      QTest::keyClick(clear, step.key, step.modifiers);
      Settle();
      QCOMPARE(Codes(w.recent()), step.after);
      QCOMPARE(RecentOnDisk(*s.p), step.after);
      QCOMPARE(Announced(), QStringList({step.said}));
      QCOMPARE(QApplication::focusWidget(), clear);
    }
  }

  // A new verdict of the strip is said as its name reads it: the ratio,
  // every verdict and the fixes when they are offered.
  void aNewVerdictIsSaidAsTheStripReadsIt_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");  // the foreground, on black
    QTest::addColumn<bool>("fixes");
    QTest::newRow("to a pair that fails everything") << "FFFFFF" << "333333" << true;
    QTest::newRow("to one for large text only") << "FFFFFF" << "666666" << true;
    QTest::newRow("to one that passes") << "333333" << "FFFFFF" << false;
  }
  void aNewVerdictIsSaidAsTheStripReadsIt() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, fixes);
    ScreenShown s(1);
    auto& all = s.p->program.fo2all();
    auto* strip = s.w->findChild<ContrastStrip*>();
    all.logic().TakeCode(Side::Back, "000000");
    all.logic().TakeCode(Side::Fore, from.toStdString());
    // Typed into the code box and entered, as a user takes it.
    QLineEdit* code = all.box(all::Box::ForeHexValue);
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, to);
    ListenAfresh();
    QTest::keyClick(code, Qt::Key_Return);
    Settle();
    QCOMPARE(code->text(), to);
    const QString sentence = strip->accessibleName();
    QCOMPARE(Announced(), QStringList({sentence}));
    QVERIFY2(sentence.startsWith(QStringLiteral("Contrast ")) && sentence.contains(QStringLiteral(" to 1: ")) &&
                 sentence.contains(QStringLiteral("for graphics and controls")),
             qPrintable(sentence));
    QCOMPARE(strip->fixTextButton()->isVisible(), fixes);
    QCOMPARE(sentence.contains(QStringLiteral("fix text to ")), fixes);
  }

  // A pair taken from the contrast grid sets the screen's sides one channel
  // at a time; the strip's verdict is said once, for the pair taken, not for
  // a colour on the way (red on yellow, 3.72, on the way to red on white).
  void aPairTakenFromTheGridIsSaidOnceAsItEnds() {
    put(kThree);
    ScreenShown s(1);
    auto& all = s.p->program.fo2all();
    auto* strip = s.w->findChild<ContrastStrip*>();
    all.logic().TakeCode(Side::Fore, "FFFFFF");
    all.logic().TakeCode(Side::Back, "000000");
    PaletteWindow& w = openFrom(*s.p, s.w);
    QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
    ContrastTable* table = w.contrastGrid()->table();
    table->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), table);
    table->setCursor({2, 0});  // red text on white
    ListenAfresh();
    QTest::keyClick(table, Qt::Key_Return);
    Settle();
    QCOMPARE(all.box(all::Box::ForeHexValue)->text(), QStringLiteral("FF0000"));
    QCOMPARE(all.box(all::Box::BackHexValue)->text(), QStringLiteral("FFFFFF"));
    QVERIFY(strip->accessibleName().startsWith(QStringLiteral("Contrast 3.99 to 1: ")));
    QCOMPARE(Announced(), QStringList({strip->accessibleName()}));
  }

  // What the palette window does that changes nothing under the keyboard is
  // said once.
  void eachResultInThePaletteWindowIsSaidOnce_data() {
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("said");
    QTest::newRow("Delete on a swatch") << "delete" << "Deleted red FF0000";
    QTest::newRow("its undo") << "undelete" << "Undone: delete red FF0000";
    QTest::newRow("a new palette") << "new" << "Made the palette “Brand”";
    QTest::newRow("a palette renamed") << "rename" << "Renamed the palette “My colours” to “Site”";
    QTest::newRow("a palette deleted") << "remove" << "Deleted the palette “Brand”; “My colours” is shown";
    QTest::newRow("Alt+G") << "grid" << "Contrast grid tab shown";
    QTest::newRow("Alt+S back") << "swatches" << "Swatches tab shown";
    QTest::newRow("an export") << "export" << "Copied as CSS custom properties.";
  }
  void eachResultInThePaletteWindowIsSaidOnce() {
    QFETCH(QString, act);
    QFETCH(QString, said);
    put(kThree);
    ScreenShown s(1);
    PaletteWindow& w = openFrom(*s.p, s.w);
    SwatchView* v = w.swatches();
    auto* tabs = Child<QTabWidget>(&w, "paletteTabs");
    if (act == QLatin1String("undelete")) w.removeEntry(0);
    if (act == QLatin1String("remove")) w.choosePalette(w.newPalette(QStringLiteral("Brand")));
    if (act == QLatin1String("swatches")) tabs->setCurrentIndex(1);
    QWidget* focus = act == QLatin1String("export") ? static_cast<QWidget*>(w.exportButton()) : v;
    if (act == QLatin1String("swatches")) focus = w.contrastGrid()->table();
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    v->selectRow(0);
    ListenAfresh();
    if (act == QLatin1String("delete")) {
      QTest::keyClick(v, Qt::Key_Delete);
    } else if (act == QLatin1String("undelete")) {
      QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    } else if (act == QLatin1String("new")) {
      w.newPalette(QStringLiteral("Brand"));
    } else if (act == QLatin1String("rename")) {
      w.renamePalette(QStringLiteral("Site"));
    } else if (act == QLatin1String("remove")) {
      QVERIFY(w.deletePalette());
    } else if (act == QLatin1String("grid") || act == QLatin1String("swatches")) {
      QTest::keyClick(&w, act == QLatin1String("grid") ? Qt::Key_G : Qt::Key_S, Qt::AltModifier);
      QCOMPARE(tabs->currentIndex(), act == QLatin1String("grid") ? 1 : 0);
    } else if (act == QLatin1String("export")) {
      QAction* copy = nullptr;
      for (QMenu* sub : w.exportButton()->menu()->findChildren<QMenu*>())
        if (sub->title() == ExportFormName(formats::ExportForm::CssProperties))
          copy = sub->findChild<QAction*>(QStringLiteral("toClipboard"));
      QVERIFY(copy);
      copy->trigger();
      QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral(":root")));
    }
    Settle();
    QCOMPARE(Announced(), QStringList({said}));
  }

  // A paste the 24-bit screen refuses, or maps into sRGB, is said once, as
  // the line beside the pick buttons reads; digits pasted as typed are not.
  void aPasteRefusedOrMappedIsSaidOnce_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("said");
    QTest::newRow("refused") << "rgb(0 0 0 / 50%)" << "Not pasted: not opaque";
    QTest::newRow("mapped") << "color(display-p3 0 1 0)" << "Pasted colour lay outside sRGB; mapped to the nearest";
    QTest::newRow("digits") << "a0" << "";
  }
  void aPasteRefusedOrMappedIsSaidOnce() {
    QFETCH(QString, pasted);
    QFETCH(QString, said);
    ScreenShown s(1);
    auto* fore = Child<QLineEdit>(s.w, "ed2ForeHexValue");
    QTest::mouseClick(fore, Qt::LeftButton);
    fore->selectAll();
    QApplication::clipboard()->setText(pasted);
    ListenAfresh();
    QTest::keyClick(s.w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    Settle();
    QCOMPARE(Announced(), said.isEmpty() ? QStringList() : QStringList({said}));
    if (!said.isEmpty()) QCOMPARE(Child<QLabel>(s.w, "pickHelp")->text(), said);
  }

  // The colour an eyedropper took is said once, with the verdict it brings.
  void anEyedroppersPickIsSaidOnce() {
    ScreenShown s(1);
    auto& all = s.p->program.fo2all();
    if (!all.picker().available()) QSKIP("no eyedropper here");
    Plain other;
    activate(s.w);
    all.pickButton(Side::Fore)->click();
    QVERIFY(all.picker().picking());
    QCursor::setPos(other.mapToGlobal(QPoint(30, 30)));
    ListenAfresh();
    QTest::keyClick(s.w->windowHandle(), Qt::Key_Enter);
    Settle();
    QVERIFY(!all.picker().picking());
    QCOMPARE(all.box(all::CodeBox(Side::Fore))->text(), QStringLiteral("123456"));
    QCOMPARE(Announced(), QStringList({QStringLiteral("123456 picked as foreground; ") +
                                       s.w->findChild<ContrastStrip*>()->accessibleName()}));
  }
};

TINTORA_GUI_TEST_MAIN(TestPaletteAnnounce)
#include "paletteannounce_test.moc"
