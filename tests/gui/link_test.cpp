// SPDX-License-Identifier: MIT
// A project's stylesheet linked from the palette window: the palette shows
// the file as it is, follows an edit made in an editor while it is open,
// refuses a rename with the reason, and removing it leaves the file.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

#include "fixture.h"
#include "modal.h"
#include "palettestore/store.h"
#include "palettewindow/exchange.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"
#include "palettewindow/swatchview.h"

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
    QTemporaryDir project;
    QVERIFY(project.isValid());
    const QString css = project.filePath(QStringLiteral("theme.css"));
    const QByteArray sheet = ":root {\n  --ink: #123456;\n  --paper: #fff;\n}\n";
    Write(css, sheet);

    auto p = Started();
    QWidget* screen = ShowFromStart(*p, 1);
    QTest::keyClick(screen, Qt::Key_F9);
    PaletteWindow& w = p->program.paletteHub().window();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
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

    // An editor saves the file while the window shows it.
    Write(css, ":root {\n  --ink: #654321;\n  --paper: #fff;\n  --accent: #ff8000;\n}\n");
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w).size(), std::size_t(3), 3000);
    QCOMPARE(Shown(w)[0].second, (Rgb{0x65, 0x43, 0x21}));

    // A rename is refused, with the reason; the file is as the editor left it.
    const QByteArray edited = Read(css);
    w.renamePalette(QStringLiteral("Brand"));
    QVERIFY2(status->text().contains(QStringLiteral("rename every use")), qPrintable(status->text()));
    QCOMPARE(store.title(w.currentPalette()), QStringLiteral("theme"));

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
    QCOMPARE(Read(css), edited);
    QVERIFY(!QFile::exists(saved::PalettesFolder() + QStringLiteral("/theme.link")));
  }
};

TINTORA_GUI_TEST_MAIN(TestLink)
#include "link_test.moc"
