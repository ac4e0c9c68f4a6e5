// SPDX-License-Identifier: MIT
// Palettes out to and in from the files of a web project: the palette
// window's "Export" menu and its "Import" flow.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "formats/export.h"
#include "formats/import.h"
#include "formats/palettedata.h"

class QMenu;
class QWidget;

namespace tintora {

// The form as the menus name it: "CSS custom properties", ...
QString ExportFormName(formats::ExportForm form);

// Writes a text to a file, replacing it in one step (QSaveFile): either the
// whole new text is there or the old file is untouched. Returns why it
// failed, or nothing when it was written.
std::optional<QString> WriteTextFile(const QString& path, const std::string& text);

// Writes the palette in the form to the file, replacing it in one step
// (QSaveFile): either the whole new text is there or the old file is
// untouched. Returns why it failed, or nothing when it was written.
std::optional<QString> WriteExportFile(const QString& path, const formats::PaletteData& palette,
                                       formats::ExportForm form);

// The "Export" menu: for each form, "To a file…" (a save dialog offering
// the palette's name and the form's suffix, asking before it replaces a
// file; a failed write is reported and nothing claims success) and "To the
// clipboard". `current` gives the palette at the moment an entry is chosen;
// `said` (if given) hears what a finished export did, with the names the
// form had to change and why ("Exported to /x/site.css. “Grün” is written as
// “grun”: ...").
QMenu* MakeExportMenu(QWidget* parent, std::function<formats::PaletteData()> current,
                      std::function<void(const QString&)> said = {});

// The sentences of ExportNotes, the first three and how many more.
QString NamesChanged(const formats::PaletteData& palette, formats::ExportForm form);

// A file's palette as read for import. Files over 10 MiB are refused before
// anything is read; the file is opened read-only and never changed.
struct ImportedFile {
  formats::ImportResult result;  // result.error tells why nothing was read
  QString suggestedName;         // the palette's own name, else the file's name
};
ImportedFile ReadImportFile(const QString& path);

// The "Import" flow of a window: a file chosen, read, and a summary shown
// before anything is added, where the user chooses "New palette", "Add to
// current palette", for a stylesheet or design tokens "Link to this file",
// or Cancel. A file that gives no colours is reported and changes nothing.
class ImportFlow final : public QObject {
  Q_OBJECT

 public:
  explicit ImportFlow(QWidget* window);

  // Asks for a file (any name; the kind is told by the content) and imports it.
  void chooseFile();
  // Imports the file: the summary, then importAccepted unless cancelled.
  void importFile(const QString& path);

 signals:
  // The colours to add, all of them one change. With intoCurrent false they
  // make a new palette whose name is palette.name. The colours of a dark
  // theme (`dark`, often empty) go to a second palette named after the first
  // with " (dark)".
  void importAccepted(const tintora::formats::PaletteData& palette, bool intoCurrent,
                      const tintora::formats::PaletteData& dark = {});
  // A palette that is the file itself, named `name`.
  void linkAccepted(const QString& path, const QString& name);

 private:
  QWidget* window_;
};

}  // namespace tintora
