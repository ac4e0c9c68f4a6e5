// SPDX-License-Identifier: MIT
// A project's stylesheet linked from the palette window: the palette shows
// the file as it is, follows an edit made in an editor while it is open, a
// fix from the contrast grid and an added colour go into the file and are
// undone byte for byte, a change over an outside edit is refused, a rename
// is refused with the reason, a swatch taken for a screen follows the fix of
// the screen's contrast strip and the eyedropper's pick into the file, and
// removing the link leaves the file.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>

#include <cstdio>

#include "fixture.h"
#include "modal.h"
#include "colour/contrast.h"
#include "colour/css.h"
#include "palettestore/store.h"
#include "palettewindow/gridview.h"
#include "palettewindow/exchange.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"
#include "palettewindow/swatchview.h"
#include "eyedropper/screenpicker.h"
#include "widgets/contraststrip.h"

using namespace tintora;
using namespace tintora::test;

namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path + QStringLiteral(".new"));
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
  f.close();
  // As editors save: a new file put in the old one's place.
  if (std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()) != 0)
    qFatal("cannot replace %s", qPrintable(path));
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The palette window opened with F9 from a screen, shown and active.
bool OpenWithF9(QWidget* screen, PaletteWindow& w) {
  QTest::keyClick(screen, Qt::Key_F9);
  if (!QTest::qWaitForWindowExposed(&w)) return false;
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

// The grid's "Fix text" for the entry `text` on the entry `background`,
// through the cell's cursor and the button; false where either is not there.
bool FixText(ContrastGridView* grid, int text, int background) {
  const auto& g = grid->grid();
  const auto row = std::find(g.rows().begin(), g.rows().end(), text);
  const auto column = std::find(g.columns().begin(), g.columns().end(), background);
  if (row == g.rows().end() || column == g.columns().end()) return false;
  grid->table()->setCursor({static_cast<int>(column - g.columns().begin()), static_cast<int>(row - g.rows().begin())});
  if (!grid->fixTextButton()->isEnabled()) return false;
  grid->fixTextButton()->click();
  return true;
}

std::vector<std::pair<std::string, Rgb>> Shown(const PaletteWindow& w) {
  std::vector<std::pair<std::string, Rgb>> shown;
  for (const saved::Swatch& s : w.swatches()->swatchModel()->swatches()) shown.emplace_back(s.name, s.colour);
  return shown;
}

}  // namespace

class TestLink : public QObject {
  Q_OBJECT

 private slots:
  void aLinkedStylesheetIsShownAsItIs() {
    OwnHome home;
    QTemporaryDir project;
    QVERIFY(project.isValid());
    const QString css = project.filePath(QStringLiteral("theme.css"));
    const QByteArray sheet = ":root {\n  --ink: #123456;\n  --paper: #fff;\n}\n";
    Write(css, sheet);

    auto p = Started();
    QWidget* screen = ShowFromStart(*p, 1);
    PaletteWindow& w = p->program.paletteHub().window();
    QVERIFY(OpenWithF9(screen, w));
    auto* importing = w.findChild<ImportFlow*>();
    QVERIFY(importing);
    bool offered = false;
    OnModal(QStringLiteral("importSummary"), [&offered](QWidget* box) {
      auto* link = box->findChild<QPushButton*>(QStringLiteral("linkToFile"));
      offered = link && link->isVisible() && link->text() == QStringLiteral("&Link to this file");
      if (link) QTest::mouseClick(link, Qt::LeftButton);
    });
    importing->importFile(css);
    QVERIFY(offered);
    saved::PaletteStore& store = p->program.paletteHub().store();
    QCOMPARE(w.currentPalette(), QStringLiteral("theme.link"));
    QCOMPARE(store.linkedFile(w.currentPalette()), css);
    QCOMPARE(Shown(w), (std::vector<std::pair<std::string, Rgb>>{{"ink", {0x12, 0x34, 0x56}}, {"paper", kWhite}}));
    auto* status = Child<QLabel>(&w, "paletteStatus");
    QVERIFY2(status->text().contains(QStringLiteral("linked to ") + css), qPrintable(status->text()));

    QVERIFY2(status->text().contains(QStringLiteral("Linked to ") + css + QStringLiteral(": changes are written")),
             qPrintable(status->text()));

    // The grid's text fix of ink on paper goes into the file, that value alone.
    auto* tabs = Child<QTabWidget>(&w, "paletteTabs");
    ContrastGridView* grid = w.contrastGrid();
    tabs->setCurrentWidget(grid);
    Write(css, ":root {\n  --ink: #999;\n  --paper: #fff;\n}\n");  // grey on white, 2.85:1
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w)[0].second, (Rgb{0x99, 0x99, 0x99}), 3000);
    QTRY_COMPARE(grid->grid().entries()[0].colour, (Rgb{0x99, 0x99, 0x99}));
    QVERIFY(FixText(grid, 0, 1));
    QCOMPARE(Read(css), QByteArray(":root {\n  --ink: #767676;\n  --paper: #fff;\n}\n"));
    QCOMPARE(Shown(w)[0], (std::pair<std::string, Rgb>{"ink", NearestPassing({0x99, 0x99, 0x99}, kWhite, 4.5)}));

    // An added colour follows the last one, in its style; undo takes it out
    // and then puts the grey back, byte for byte.
    QVERIFY(w.addColour({0x87, 0xCE, 0xEB}, QStringLiteral("Sky Blue")));
    QCOMPARE(Read(css), QByteArray(":root {\n  --ink: #767676;\n  --paper: #fff;\n  --sky-blue: #87ceeb;\n}\n"));
    w.undoStack()->undo();
    w.undoStack()->undo();
    QCOMPARE(Read(css), QByteArray(":root {\n  --ink: #999;\n  --paper: #fff;\n}\n"));
    QCOMPARE(Shown(w).size(), std::size_t(2));
    w.undoStack()->redo();
    QCOMPARE(Read(css), QByteArray(":root {\n  --ink: #767676;\n  --paper: #fff;\n}\n"));

    // An editor saves the file while the window shows it.
    Write(css, ":root {\n  --ink: #654321;\n  --paper: #fff;\n  --accent: #ff8000;\n}\n");
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w).size(), std::size_t(3), 3000);
    QCOMPARE(Shown(w)[0].second, (Rgb{0x65, 0x43, 0x21}));

    // A change made before the window has seen an editor's save is refused,
    // and what the file holds is shown; the history keeps no refused step,
    // and what could be redone stays.
    w.undoStack()->undo();
    const int steps = w.undoStack()->count();
    const QByteArray outside = ":root {\n  --ink: #000;\n  --paper: #fff;\n  --accent: #ff8000;\n}\n";
    Write(css, outside);
    QVERIFY(!w.addColour({1, 2, 3}, QStringLiteral("late")));
    QVERIFY2(status->text().contains(QStringLiteral("changed since Tintora read it")), qPrintable(status->text()));
    QCOMPARE(Read(css), outside);
    QCOMPARE(Shown(w)[0].second, kBlack);
    QCOMPARE(w.undoStack()->count(), steps);
    QVERIFY(w.undoStack()->canRedo());

    // A rename is refused, with the reason; the file is as the editor left it.
    const QByteArray edited = Read(css);
    w.renameEntry(0, QStringLiteral("text"));
    QVERIFY2(status->text().contains(QStringLiteral("rename every use")), qPrintable(status->text()));
    QCOMPARE(Read(css), edited);
    w.renamePalette(QStringLiteral("Brand"));
    QCOMPARE(store.title(w.currentPalette()), QStringLiteral("theme"));

    // Swatches taken for the screen's colours: a fix of the text on the
    // screen's contrast strip goes into the file, as one step to undo.
    Write(css, ":root {\n  --ink: #bbb;\n  --paper: #fff;\n  --accent: #ff8000;\n}\n");
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w)[0].second, (Rgb{0xBB, 0xBB, 0xBB}), 3000);
    SwatchView* swatches = w.swatches();
    swatches->selectRow(0);
    QTest::keyClick(swatches, Qt::Key_Return);
    QVERIFY2(status->text().contains(QStringLiteral("A fix of ink on the contrast strip, or a colour the eyedropper takes for it, goes into theme.css")),
             qPrintable(status->text()));
    swatches->selectRow(1);
    QTest::keyClick(swatches, Qt::Key_Return, Qt::ShiftModifier);
    auto* strip = screen->findChild<ContrastStrip*>();
    QVERIFY(strip);
    QTRY_VERIFY(strip->fixTextButton()->isVisible());
    const QByteArray grey = Read(css);
    strip->fixTextButton()->click();
    QTRY_COMPARE(Read(css), QByteArray(":root {\n  --ink: #767676;\n  --paper: #fff;\n  --accent: #ff8000;\n}\n"));
    QCOMPARE(Shown(w)[0].second, NearestPassing({0xBB, 0xBB, 0xBB}, kWhite, 4.5));
    w.undoStack()->undo();
    QCOMPARE(Read(css), grey);
    // So does a colour the eyedropper takes for that side.
    auto* picker = screen->findChild<ScreenPicker*>();
    QVERIFY(picker);
    emit picker->picked(Rgb{0x33, 0x66, 0x99});
    QTRY_COMPARE(Read(css), QByteArray(":root {\n  --ink: #369;\n  --paper: #fff;\n  --accent: #ff8000;\n}\n"));
    w.undoStack()->undo();
    QCOMPARE(Read(css), grey);

    // Removing it asks about the link, not the file, and the file stays.
    QString asked;
    OnModal([](QWidget* m) { return qobject_cast<QMessageBox*>(m) != nullptr; }, [&asked](QWidget* m) {
      auto* box = static_cast<QMessageBox*>(m);
      asked = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(Child<QPushButton>(&w, "buDeletePalette"), Qt::LeftButton);
    QVERIFY2(asked.contains(QStringLiteral("stays as it is")), qPrintable(asked));
    QVERIFY(!store.palettes().contains(QStringLiteral("theme.link")));
    QCOMPARE(Read(css), grey);
    QVERIFY(!QFile::exists(saved::PalettesFolder() + QStringLiteral("/theme.link")));
  }

  void aDarkThemeIsASecondLinkedPalette() {
    OwnHome home;
    QTemporaryDir project;
    QVERIFY(project.isValid());
    const QString css = project.filePath(QStringLiteral("site.css"));
    const QByteArray sheet =
        ":root {\n  --ink: #333;\n  --page: #fff;\n}\n"
        "@media (prefers-color-scheme: dark) {\n  :root {\n    --ink: #555;\n    --page: #121212;\n  }\n}\n";
    Write(css, sheet);

    auto p = Started();
    QWidget* screen = ShowFromStart(*p, 1);
    PaletteWindow& w = p->program.paletteHub().window();
    QVERIFY(OpenWithF9(screen, w));
    OnModal(QStringLiteral("importSummary"), [](QWidget* box) {
      if (auto* link = box->findChild<QPushButton*>(QStringLiteral("linkToFile"))) QTest::mouseClick(link, Qt::LeftButton);
    });
    w.findChild<ImportFlow*>()->importFile(css);
    auto* status = Child<QLabel>(&w, "paletteStatus");
    QVERIFY2(status->text().contains(QStringLiteral("“site” is linked to ") + css +
                                     QStringLiteral(", and “site (dark)” to its dark theme")),
             qPrintable(status->text()));
    QCOMPARE(Shown(w), (std::vector<std::pair<std::string, Rgb>>{{"ink", {0x33, 0x33, 0x33}}, {"page", kWhite}}));

    // The dark palette, chosen as the user chooses one: its colours are the
    // dark theme's, and the grid's fix goes where the dark theme declares it.
    auto* chooser = Child<QComboBox>(&w, "paletteChooser");
    const int dark = chooser->findText(QStringLiteral("site (dark)"));
    QVERIFY(dark >= 0);
    chooser->setCurrentIndex(dark);
    QCOMPARE(w.currentPalette(), QStringLiteral("site (dark).link"));
    QCOMPARE(Shown(w), (std::vector<std::pair<std::string, Rgb>>{{"ink", {0x55, 0x55, 0x55}}, {"page", {0x12, 0x12, 0x12}}}));
    QVERIFY2(status->text().contains(QStringLiteral("Linked to the dark theme of ") + css), qPrintable(status->text()));
    auto* tabs = Child<QTabWidget>(&w, "paletteTabs");
    ContrastGridView* grid = w.contrastGrid();
    tabs->setCurrentWidget(grid);
    QTRY_COMPARE(grid->grid().entries()[0].colour, (Rgb{0x55, 0x55, 0x55}));
    QVERIFY(FixText(grid, 0, 1));
    const Rgb fixed = NearestPassing({0x55, 0x55, 0x55}, {0x12, 0x12, 0x12}, 4.5);
    const QString code = QString::fromStdString(CssHex(fixed)).toLower();
    QCOMPARE(Read(css), QByteArray(":root {\n  --ink: #333;\n  --page: #fff;\n}\n"
                                   "@media (prefers-color-scheme: dark) {\n  :root {\n    --ink: ") +
                            code.toLatin1() + QByteArray(";\n    --page: #121212;\n  }\n}\n"));
    QCOMPARE(Shown(w)[0].second, fixed);
    w.undoStack()->undo();
    QCOMPARE(Read(css), sheet);
  }
};

TINTORA_GUI_TEST_MAIN(TestLink)
#include "link_test.moc"
