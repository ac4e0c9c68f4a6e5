// SPDX-License-Identifier: MIT
#include "palettewindow/exchange.h"

#include "palettestore/files.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <string>

namespace tintora {

namespace {

using formats::ExportForm;

// The order here is the order of the submenus, since MakeExportMenu walks this array from front to
// back. A form missing from the array gets no submenu, even if ExportFormName has a name for it.
constexpr ExportForm kForms[] = {ExportForm::CssProperties, ExportForm::TailwindTheme, ExportForm::SassVariables,
                                 ExportForm::DesignTokens, ExportForm::GimpPalette};

// Where the file dialogs start: the folder of the last file exported or
// imported, at first the home folder.
QString& LastFolder() {
  // The static is set on the first call and handed out by reference, so callers change the folder
  // by assigning to the call's result. Export and import share this one value: a file imported
  // from a folder makes the next export dialog start there.
  static QString folder = QDir::homePath();
  return folder;
}

// The length goes along explicitly because a string_view need not end in a zero byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The file name a save dialog offers: the palette's name without the
// characters file systems refuse, and the form's suffix.
QString OfferedFileName(const formats::PaletteData& palette, ExportForm form) {
  QString name = Q(palette.name).trimmed();
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  // Control characters (below 0x20) are replaced as well as the listed ones. "Web: a/b" becomes
  // "Web- a-b", so a slash in a palette's name cannot turn into a folder in the path.
  for (QChar& c : name)
    if (kRefused.contains(c) || c.unicode() < 0x20) c = QLatin1Char('-');
  // An empty name would leave nothing but the suffix, and a leading dot makes a hidden file on
  // Unix systems. Both fall back to "palette", so ".draft" is offered as "palette" plus the
  // suffix.
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name = QStringLiteral("palette");
  return name + Q(formats::FileSuffix(form));
}

void ExportToFile(QWidget* parent, const formats::PaletteData& palette, ExportForm form,
                  const std::function<void(const QString&)>& said) {
  QFileDialog dialog(parent, QStringLiteral("Export as ") + ExportFormName(form));
  dialog.setObjectName(QStringLiteral("exportFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The suffix carries its dot, and mid(1) drops it: ".css" is handed over as "css". The dialog
  // appends it when the user types a name without a suffix.
  dialog.setDefaultSuffix(Q(formats::FileSuffix(form)).mid(1));
  dialog.setNameFilters({ExportFormName(form) + QStringLiteral(" (*") + Q(formats::FileSuffix(form)) +
                             QLatin1Char(')'),
                         QStringLiteral("Any file (*)")});
  dialog.setDirectory(LastFolder());
  dialog.selectFile(OfferedFileName(palette, form));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  // The folder is remembered before the write is tried, so after a failed export the next dialog
  // still opens where the user last chose to be.
  LastFolder() = QFileInfo(path).absolutePath();
  // A filled optional means failure and holds the reason. That branch returns before `said` is
  // reached, so a failed write is not announced as done.
  if (const auto error = WriteExportFile(path, palette, form)) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Export"),
                    QStringLiteral("The palette was not exported to %1.").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("exportFailed"));
    box.setInformativeText(*error);
    box.exec();
    return;
  }
  // Calling an empty std::function throws, hence the test. When no name was changed NamesChanged
  // gives an empty string, and trimmed() takes off the space that would be left at the end.
  if (said)
    said((QStringLiteral("Exported to %1.").arg(QDir::toNativeSeparators(path)) + QLatin1Char(' ') +
          NamesChanged(palette, form))
             .trimmed());
}

}  // namespace

QString ExportFormName(ExportForm form) {
  // The switch has no default, so compilers that check enum switches can point out a form added
  // without a name. A value outside the enum falls through to the empty string.
  switch (form) {
    case ExportForm::CssProperties: return QStringLiteral("CSS custom properties");
    case ExportForm::TailwindTheme: return QStringLiteral("Tailwind CSS v4 theme");
    case ExportForm::SassVariables: return QStringLiteral("Sass variables");
    case ExportForm::DesignTokens: return QStringLiteral("Design tokens");
    case ExportForm::GimpPalette: return QStringLiteral("GIMP palette");
  }
  return {};
}

std::optional<QString> WriteExportFile(const QString& path, const formats::PaletteData& palette, ExportForm form) {
  return WriteTextFile(path, formats::ExportPalette(palette, form));
}

std::optional<QString> WriteTextFile(const QString& path, const std::string& text) {
  // Atomic, and only once the bytes are on the disk: a full disk leaves the
  // old file as it was and says why.
  return saved::ReplaceFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QString NamesChanged(const formats::PaletteData& palette, ExportForm form) {
  const std::vector<std::string> notes = formats::ExportNotes(palette, form);
  QStringList shown;
  // Three notes are quoted at most and the rest are counted. With 4 notes the text ends in "One
  // more name was changed."; with 7 it ends in "4 more names were changed."; with none the result
  // is empty.
  for (std::size_t k = 0; k < notes.size() && k < 3; ++k) shown << Q(notes[k]);
  if (notes.size() == 4) shown << QStringLiteral("One more name was changed.");
  if (notes.size() > 4) shown << QStringLiteral("%1 more names were changed.").arg(notes.size() - 3);
  return shown.join(QLatin1Char(' '));
}

QMenu* MakeExportMenu(QWidget* parent, std::function<formats::PaletteData()> current,
                      std::function<void(const QString&)> said) {
  auto* menu = new QMenu(QStringLiteral("&Export"), parent);
  menu->setObjectName(QStringLiteral("exportMenu"));
  for (const ExportForm form : kForms) {
    QMenu* sub = menu->addMenu(ExportFormName(form));
    // The tests and tools that look widgets up by object name need distinct names, so the Tailwind
    // form gets an extra ending that sets it apart from a form with the same suffix.
    sub->setObjectName(QStringLiteral("export-") + Q(formats::FileSuffix(form)).mid(1) +
                       (form == ExportForm::TailwindTheme ? QStringLiteral("-tailwind") : QString()));
    QAction* toFile = sub->addAction(QStringLiteral("To a &file…"));
    toFile->setObjectName(QStringLiteral("toFile"));
    // The callbacks are copied into the lambda because the function's arguments are gone when the
    // entry is chosen. With the menu as context object, the connection ends when the menu is
    // destroyed.
    QObject::connect(toFile, &QAction::triggered, menu, [parent, current, form, said] {
      ExportToFile(parent, current(), form, said);
    });
    QAction* toClipboard = sub->addAction(QStringLiteral("To the &clipboard"));
    toClipboard->setObjectName(QStringLiteral("toClipboard"));
    QObject::connect(toClipboard, &QAction::triggered, menu, [current, form, said] {
      // The palette is fetched once and kept, so the copied text and the notes about changed names
      // describe the same state.
      const formats::PaletteData palette = current();
      QGuiApplication::clipboard()->setText(Q(formats::ExportPalette(palette, form)));
      if (said)
        said((QStringLiteral("Copied as %1.").arg(ExportFormName(form)) + QLatin1Char(' ') +
              NamesChanged(palette, form))
                 .trimmed());
    });
  }
  return menu;
}

ImportedFile ReadImportFile(const QString& path) {
  ImportedFile read;
  const QFileInfo info(path);
  // The lambda fills in the error and returns a copy of `read`, whose suggestedName is still
  // empty. Each early return below therefore hands back a result with a reason in it.
  auto fail = [&read](QString why) {
    read.result.error = why.toStdString();
    return read;
  };
  if (!info.exists()) return fail(QStringLiteral("The file does not exist."));
  if (!info.isFile()) return fail(QStringLiteral("This is not a file."));
  if (info.size() > static_cast<qint64>(formats::kMaxImportBytes))
    return fail(QStringLiteral("The file is larger than 10 MiB: Tintora reads no palette that big."));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("The file cannot be read: ") + file.errorString());
  // One byte more than allowed tells a file that grew since it was measured.
  const QByteArray bytes = file.read(static_cast<qint64>(formats::kMaxImportBytes) + 1);
  // A read that breaks off can return part of the file. The error is checked before parsing, so a
  // fragment is not imported as if it were the whole palette.
  if (file.error() != QFileDevice::NoError)
    return fail(QStringLiteral("The file cannot be read: ") + file.errorString());
  // The string_view borrows the bytes, which stay alive until this function returns.
  read.result = formats::ImportPalette(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // baseName() stops at the first dot, so a nameless palette in "site.theme.css" is suggested as
  // "site".
  read.suggestedName = read.result.palette.name.empty() ? info.baseName() : Q(read.result.palette.name);
  return read;
}

ImportFlow::ImportFlow(QWidget* window) : QObject(window), window_(window) {}

void ImportFlow::chooseFile() {
  QFileDialog dialog(window_, QStringLiteral("Import a palette"));
  dialog.setObjectName(QStringLiteral("importFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(LastFolder());
  dialog.setNameFilters({QStringLiteral("Any file (*)"),
                         QStringLiteral("Stylesheets, design tokens, GIMP palettes (*.css *.scss *.less *.json *.gpl)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  LastFolder() = QFileInfo(dialog.selectedFiles().constFirst()).absolutePath();
  importFile(dialog.selectedFiles().constFirst());
}

void ImportFlow::importFile(const QString& path) {
  const ImportedFile read = ReadImportFile(path);
  const QString summary = Q(formats::ImportSummary(read.result));
  const QString title = QStringLiteral("Import ") + QFileInfo(path).fileName();
  // Both the main and the dark colours must be missing for a refusal. A file with dark colours
  // alone goes on to the question below.
  if (read.result.palette.colours.empty() && read.result.dark.colours.empty()) {
    QMessageBox box(QMessageBox::Warning, title, summary, QMessageBox::Ok, window_);
    box.setObjectName(QStringLiteral("importRefused"));
    box.setInformativeText(QStringLiteral("Nothing was added."));
    box.exec();
    return;
  }
  // The buttons are added by hand, and several share AcceptRole, so neither exec()'s result nor
  // the role tells them apart. The code below compares clickedButton() with the pointers kept
  // here.
  QMessageBox box(QMessageBox::Question, title, summary, QMessageBox::NoButton, window_);
  box.setObjectName(QStringLiteral("importSummary"));
  box.setInformativeText(QStringLiteral("Add the colours as a new palette named “%1”, or to the current palette?")
                             .arg(read.suggestedName));
  QPushButton* asNew = box.addButton(QStringLiteral("&New palette"), QMessageBox::AcceptRole);
  asNew->setObjectName(QStringLiteral("newPalette"));
  QPushButton* intoCurrent = box.addButton(QStringLiteral("&Add to current palette"), QMessageBox::AcceptRole);
  intoCurrent->setObjectName(QStringLiteral("addToCurrent"));
  // A project's stylesheet or tokens may stay where they are, the palette
  // showing the file as it is.
  QPushButton* link = nullptr;
  if (read.result.kind == formats::ImportKind::Stylesheet || read.result.kind == formats::ImportKind::DesignTokens) {
    link = box.addButton(QStringLiteral("&Link to this file"), QMessageBox::AcceptRole);
    link->setObjectName(QStringLiteral("linkToFile"));
    link->setAccessibleName(QStringLiteral("Link to this file"));
  }
  // The standard Cancel button also gives the Escape key and the window's close button a meaning
  // in QMessageBox.
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  cancel->setObjectName(QStringLiteral("cancel"));
  box.setDefaultButton(asNew);
  box.exec();
  // `link` stays null for the kinds that offer no link, and the test keeps that null from being
  // compared with the clicked button.
  if (link && box.clickedButton() == link) {
    // The path is made absolute, so the link does not depend on the working directory of the
    // moment.
    emit linkAccepted(QFileInfo(path).absoluteFilePath(), read.suggestedName);
    return;
  }
  if (box.clickedButton() != asNew && box.clickedButton() != intoCurrent) return;
  // The result is const, so a copy takes the suggested name. The dark colours travel separately
  // and keep the name they were read with.
  formats::PaletteData palette = read.result.palette;
  palette.name = read.suggestedName.toStdString();
  emit importAccepted(palette, box.clickedButton() == intoCurrent, read.result.dark);
}

}  // namespace tintora
