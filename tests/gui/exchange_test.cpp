// SPDX-License-Identifier: MIT
// Palettes exported from the palette window's Export menu and imported
// through the Import flow's summary.

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "shell/shell.h"
#include "modal.h"
#include "palettewindow/exchange.h"

using namespace tintora;
using namespace tintora::test;
using formats::ExportForm;

namespace {

// Exports palettes through the entries of the export menu and imports files through the import
// flow, answering the modal dialogs on the way. A dialog blocks the call that opens it, so its
// answer is registered with OnModal before that call; where one dialog leads to another, the
// handler of the first registers the next. Import runs a whole import and returns what the dialog
// said and what was handed on. The tests compare the clipboard, the file contents and the
// modification times, and a failed export or refused import must leave an existing file as it was.
const formats::PaletteData kPalette{"Brand", {{"Sky Blue", {0x87, 0xCE, 0xEB}}, {"Logo orange", {0xFF, 0x80, 0x00}}}};

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A file that cannot be opened gives the same empty result as an empty file, so this alone does
// not prove that a file exists.
QByteArray Contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// A failed QVERIFY or QCOMPARE returns from this function alone: the test is marked as failed, but
// the caller goes on. The file is flushed and closed when `file` goes out of scope, before the
// caller uses it.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Gives a file a modification time long past and returns it: anything that
// wrote to the file afterwards would leave it changed, at once.
QDateTime SetInThePast(const QString& path) {
  const QDateTime past(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
  QFile file(path);
  // setFileTime needs an open file, and ReadWrite opens it without truncating it, as WriteOnly
  // would.
  if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(past, QFileDevice::FileModificationTime))
    qFatal("cannot set the file's time");
  file.close();
  const QDateTime set = QFileInfo(path).lastModified();
  // lastModified() is in local time, so it is brought to UTC for the comparison. If the time had
  // not been set, the later checks for an unchanged file would prove little.
  if (set.toUTC() != past) qFatal("the file's time did not take");
  return set;
}

// Finds the submenu by its title, the name of the form, and the entry in it by object name,
// toClipboard or toFile. Returns null when either is not there.
QAction* Entry(QMenu* menu, const QString& form, const char* which) {
  for (QMenu* sub : menu->findChildren<QMenu*>())
    if (sub->title() == form)
      for (QAction* a : sub->actions())
        if (a->objectName() == QLatin1String(which)) return a;
  return nullptr;
}

// The summary dialog's answer and what the flow handed on.
struct Imported {
  QString shown;   // the dialog's text and informative text
  QString dialog;  // its object name
  // Empty until importAccepted is emitted, so it stays empty after a cancel or a refusal; the bool
  // is true when the colours go into the current palette.
  std::optional<std::pair<formats::PaletteData, bool>> accepted;
};

// Presses the button with the object name `button` in the message box that comes up, and returns
// what was seen. A box without that button is rejected, so a refusal still ends when a test asks
// for newPalette.
Imported Import(const QString& path, const char* button) {
  QWidget window;
  ImportFlow flow(&window);
  Imported out;
  // `out` is filled by reference while importFile runs; this connection and the dialog's handler
  // must both be in place before that call.
  QObject::connect(&flow, &ImportFlow::importAccepted,
                   [&out](const formats::PaletteData& p, bool into) { out.accepted = {p, into}; });
  OnModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
          [&out, button](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            out.shown = box->text() + QLatin1Char('\n') + box->informativeText();
            out.dialog = box->objectName();
            if (auto* b = box->findChild<QPushButton*>(QLatin1String(button)))
              b->click();
            else
              box->reject();
          });
  flow.importFile(path);
  return out;
}

}  // namespace

class TestExchange : public QObject {
  Q_OBJECT

 private slots:
  void eachFormGoesToTheClipboardAsExported() {
    QWidget window;
    QMenu* menu = MakeExportMenu(&window, [] { return kPalette; });
    for (ExportForm form : {ExportForm::CssProperties, ExportForm::TailwindTheme, ExportForm::SassVariables,
                            ExportForm::DesignTokens, ExportForm::GimpPalette}) {
      QApplication::clipboard()->clear();
      QAction* entry = Entry(menu, ExportFormName(form), "toClipboard");
      QVERIFY(entry);
      entry->trigger();
      QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(formats::ExportPalette(kPalette, form)));
    }
    // The palette is taken when the entry is chosen, not when the menu was made.
    formats::PaletteData now = kPalette;
    // The lambda holds `now` by reference: the last colour is removed after the menu is made, so a
    // palette copied at that time would still list the orange.
    QMenu* later = MakeExportMenu(&window, [&now] { return now; });
    now.colours.pop_back();
    Entry(later, ExportFormName(ExportForm::SassVariables), "toClipboard")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$sky-blue: #87CEEB;\n"));
  }

  // A finished export is said, with the names the form had to change; in
  // the palette window the sentence goes to its status line.
  void aFinishedExportSaysWhatItChanged() {
    QWidget window;
    const formats::PaletteData palette{"Site", {{"Gr\xc3\xbcn", {0, 128, 0}}, {"Sky Blue", {0x87, 0xCE, 0xEB}}}};
    QStringList said;
    QMenu* menu = MakeExportMenu(&window, [&] { return palette; }, [&](const QString& s) { said << s; });
    Entry(menu, ExportFormName(ExportForm::TailwindTheme), "toClipboard")->trigger();
    Entry(menu, ExportFormName(ExportForm::CssProperties), "toClipboard")->trigger();
    // Turning Sky Blue into sky-blue is not announced; the sentence names just the ü that Tailwind
    // loses, and CSS keeps it.
    QCOMPARE(said, (QStringList{QStringLiteral("Copied as Tailwind CSS v4 theme. \u201CGr\u00FCn\u201D is written as "
                                               "\u201Cgrun\u201D: Tailwind makes utilities of ASCII names only."),
                                QStringLiteral("Copied as CSS custom properties.")}));
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("--gr\u00FCn: #008000;")));

    // Past three changes, how many more.
    formats::PaletteData many{"Many", {}};
    // The first `same` keeps its name and the repeats are changed: 5 colours make 4 changes, three
    // listed and one more; a sixth colour makes 5, so two more.
    for (int k = 0; k < 5; ++k) many.colours.push_back({"same", {k, k, k}});
    QVERIFY(NamesChanged(many, ExportForm::SassVariables).endsWith(QStringLiteral(" One more name was changed.")));
    many.colours.push_back({"same", {9, 9, 9}});
    QVERIFY(NamesChanged(many, ExportForm::SassVariables).endsWith(QStringLiteral(" 2 more names were changed.")));
  }

  void toAFileOffersTheSuffixAndAsksBeforeReplacing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brand.tokens.json"));
    Write(path, "old");
    QWidget window;
    QMenu* menu = MakeExportMenu(&window, [] { return kPalette; });
    QAction* entry = Entry(menu, ExportFormName(ExportForm::DesignTokens), "toFile");
    QVERIFY(entry);

    // Refusing comes first, so the file still holds `old` when the second pass is asked about
    // replacing it.
    for (const bool replace : {false, true}) {
      QString offered;
      bool asked = false;
      OnModal(QStringLiteral("exportFileDialog"), [&](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        // The suggested name has to be read before selectFile below replaces it.
        offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("Brand.tokens.json"));
        // Registered before accept(), which opens the question about the existing file and does
        // not return until it is answered.
        OnModal([](QWidget* m) { return qobject_cast<QMessageBox*>(m) && static_cast<QMessageBox*>(m)->text().contains(QStringLiteral("already exists")); },
                [&](QWidget* m) {
                  asked = true;
                  auto* box = static_cast<QMessageBox*>(m);
                  box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                  // Answering No leaves the file dialog open; it must be rejected too, or
                  // trigger() would not return.
                  if (!replace) dialog->reject();
                });
        static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept, through QDialog
      });
      entry->trigger();
      QCOMPARE(offered, QStringLiteral("Brand.tokens.json"));
      QVERIFY(asked);
      QCOMPARE(Contents(path), replace ? Bytes(formats::ExportPalette(kPalette, ExportForm::DesignTokens)) : QByteArray("old"));
      // Nothing left beside it by the atomic replace.
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Brand.tokens.json")});
    }
  }

  void aTargetThatCannotBeWrittenIsReported() {
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    const QString path = locked + QStringLiteral("/palette.css");
    Write(path, "kept");
    // A folder without write permission takes no new file, and a read-only file cannot be opened
    // for writing, so neither a replacement nor writing in place can succeed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // The super-user writes anywhere a permission forbids it; /proc takes no new files from anyone.
    const bool permissionsHold = !QFileInfo(locked).isWritable();
    const QString target = permissionsHold ? path : QStringLiteral("/proc/tintora-export.css");
    const auto error = WriteExportFile(target, kPalette, ExportForm::CssProperties);
    QVERIFY(error.has_value());
    QVERIFY(!error->isEmpty());
    QCOMPARE(Contents(path), QByteArray("kept"));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/tintora-export.css")));

    // Through the menu, the failure is said and nothing else. The dialog
    // cannot be pointed at /proc (listing it blocks), so this part needs
    // permissions that hold: not under the super-user.
    if (!permissionsHold) {
      // Removing files from a folder needs write permission on it, so it is given back for
      // QTemporaryDir to clean up.
      QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      QSKIP("run as the super-user: the refusal through the menu needs a folder it may not write");
    }
    QWidget window;
    QMenu* menu = MakeExportMenu(&window, [] { return kPalette; });
    QString said;
    OnModal(QStringLiteral("exportFileDialog"), [&](QWidget* w) {
      auto* dialog = static_cast<QFileDialog*>(w);
      // The failure is reported while trigger() is still running, so its handler is set here in
      // advance.
      OnModal(QStringLiteral("exportFailed"), [&](QWidget* m) {
        said = static_cast<QMessageBox*>(m)->text();
        static_cast<QMessageBox*>(m)->accept();
      });
      // The target exists; without this option the question about replacing it would come up, and
      // no handler here answers it.
      dialog->setOption(QFileDialog::DontConfirmOverwrite);
      dialog->setDirectory(locked);
      dialog->selectFile(QFileInfo(target).fileName());
      static_cast<QDialog*>(dialog)->accept();
    });
    Entry(menu, ExportFormName(ExportForm::CssProperties), "toFile")->trigger();
    QVERIFY2(said.startsWith(QStringLiteral("The palette was not exported")), qPrintable(said));
    QCOMPARE(Contents(path), QByteArray("kept"));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  void theSummaryCountsFoundSkippedAndMapped() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.css"));
    const QByteArray css =
        ":root {\n"
        "  --sky: #87ceeb;\n"
        "  --gap: 1rem;\n"
        "  --vivid: color(display-p3 1 0 0);\n"
        "  --ink: rgb(0 0 0);\n"
        "}\n";
    Write(path, css);
    const QDateTime modified = SetInThePast(path);

    const Imported cancelled = Import(path, "cancel");
    QCOMPARE(cancelled.dialog, QStringLiteral("importSummary"));
    QVERIFY2(cancelled.shown.contains(QStringLiteral("3 colours found in a stylesheet, 1 mapped into sRGB.")),
             qPrintable(cancelled.shown));
    QVERIFY2(cancelled.shown.contains(QStringLiteral("1 value skipped:\n  line 3: --gap: 1rem (not a colour")),
             qPrintable(cancelled.shown));
    QVERIFY(cancelled.shown.contains(QStringLiteral("“site”")));
    QVERIFY(!cancelled.accepted);

    const Imported asNew = Import(path, "newPalette");
    QVERIFY(asNew.accepted);
    QCOMPARE(asNew.accepted->second, false);
    const formats::PaletteData& p = asNew.accepted->first;
    // The stylesheet carries no palette name, so the file's name without its suffix is taken.
    QCOMPARE(p.name, std::string("site"));
    QCOMPARE(p.colours.size(), std::size_t{3});
    QCOMPARE(p.colours[0], (formats::NamedColour{"sky", {0x87, 0xCE, 0xEB}}));
    QCOMPARE(p.colours[1].name, std::string("vivid"));
    QCOMPARE(p.colours[1].colour.red, 255);  // display-p3 red lies beyond sRGB: brought to its edge
    QCOMPARE(p.colours[2], (formats::NamedColour{"ink", {0, 0, 0}}));

    const Imported into = Import(path, "addToCurrent");
    QVERIFY(into.accepted);
    QCOMPARE(into.accepted->second, true);

    // Reading changed nothing.
    QCOMPARE(Contents(path), css);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
  }

  void aPaletteNamesItsOwnNewPalette() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colours.txt"));
    // The first line marks a GIMP palette, whatever the .txt suffix says. The palette's name comes
    // from the Name line and not from the file, which would give `colours`.
    Write(path, "GIMP Palette\nName: Sea\n  0  51 102\tDeep\n");
    const Imported asNew = Import(path, "newPalette");
    QVERIFY(asNew.accepted);
    QCOMPARE(asNew.accepted->first.name, std::string("Sea"));
    QCOMPARE(asNew.accepted->first.colours, (std::vector<formats::NamedColour>{{"Deep", {0, 51, 102}}}));
  }

  void filesWithoutAPaletteAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");  // grown to this size with zeros when larger than the bytes
    QTest::addColumn<QString>("message");
    // The length is passed because of the NUL bytes: without it the array would end after 8 of the
    // 16 bytes.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << qint64{0}
                            << QStringLiteral("The file is binary");
    // One byte over the limit: 10 * 1024 * 1024 + 1 = 10485761.
    QTest::newRow("over 10 MiB") << QByteArray("--a: #fff;\n") << qint64{10 * 1024 * 1024 + 1}
                                 << QStringLiteral("larger than 10 MiB");
    QTest::newRow("no colours") << QByteArray("body { margin: 0 }\n") << qint64{0}
                                << QStringLiteral("No palette found");
  }
  void filesWithoutAPaletteAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.css"));
    Write(path, bytes);
    // Growing the file changes its modification time, so it has to come before SetInThePast.
    if (size > 0) QVERIFY(QFile::resize(path, size));
    const QDateTime modified = SetInThePast(path);
    const qint64 was = QFileInfo(path).size();
    const Imported refused = Import(path, "newPalette");
    QCOMPARE(refused.dialog, QStringLiteral("importRefused"));
    QVERIFY2(refused.shown.contains(message), qPrintable(refused.shown));
    QVERIFY(refused.shown.contains(QStringLiteral("Nothing was added.")));
    QVERIFY(!refused.accepted);
    QCOMPARE(QFileInfo(path).size(), was);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
  }

  void aMissingFileIsRefused() {
    const Imported refused = Import(QStringLiteral("/nonexistent/palette.css"), "newPalette");
    QCOMPARE(refused.dialog, QStringLiteral("importRefused"));
    QVERIFY(!refused.accepted);
  }
};

// HOME has to be set before the application and its file dialogs look it up. `home` is declared
// first, so it is destroyed last and its folder outlives the application. The return value is
// QtTest's count of failures, zero on success.
int main(int argc, char** argv) {
  // The file dialogs start in the home folder: one of the test's own.
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  tintora::SetUpApplication(app);
  TestExchange test;
  return QTest::qExec(&test, argc, argv);
}
#include "exchange_test.moc"
