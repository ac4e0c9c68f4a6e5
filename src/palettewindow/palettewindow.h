// SPDX-License-Identifier: MIT
// The palette window: a chooser of the saved palettes (new, rename, delete),
// the chosen palette's swatches, the recent colours, and a line that says
// what could not be done or saved. Every change of a palette goes through its
// undo stack (Ctrl+Z, Ctrl+Shift+Z). Closing it only hides it.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "colour/rgb.h"
#include "scales/scale.h"
#include "core/side.h"
#include "formats/palettedata.h"
#include "palette/edit.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QUndoGroup;
class QUndoStack;

namespace tintora {

namespace saved {
class PaletteStore;
}
class PaletteEditCommand;
class ContrastGridView;
class SwatchModel;
class SwatchView;

class PaletteWindow final : public QWidget {
  Q_OBJECT

 public:
  // take: takes a colour as a side of the colour screen shown last; an empty
  // text, or why not. The store must outlive the window.
  PaletteWindow(saved::PaletteStore& store, std::function<QString(Side, const Rgb&)> take, QWidget* parent = nullptr);
  ~PaletteWindow() override;

  // The palette shown, by its store id.
  QString currentPalette() const { return current_; }
  void choosePalette(const QString& id);

  // Adds a colour to the palette shown (named `name`, else by its CSS or
  // readable name), or selects the entry that holds it already. Undoable.
  // False when the palette refused it.
  bool addColour(const Rgb& colour, const QString& name = {});
  // The entry's edits, each undoable; refused on a read-only palette.
  void renameEntry(int row, const QString& name);
  void removeEntry(int row);
  void moveEntry(int from, int to);
  // The chooser's buttons, without their dialogs.
  QString newPalette(const QString& name);
  void renamePalette(const QString& name);
  bool deletePalette();  // after the question; false when refused

  // A view goes in a tab beside the swatches (the contrast grid).
  void addView(QWidget* view, const QString& title);

  SwatchView* swatches() const { return swatchView_; }
  SwatchView* recent() const { return recentView_; }
  // The history of the palette shown (each palette has its own).
  QUndoStack* undoStack() const;
  // The colour "New scale" starts from when no swatch is selected: the
  // foreground of the screen shown last, if any.
  void setScreenColour(std::function<std::optional<Rgb>()> colour) { screenColour_ = std::move(colour); }
  // Adds the steps of a scale to the palette shown, as one step to undo.
  bool addScale(const QString& name, const std::vector<scales::Step>& steps);
  // A fix of a taken swatch (see linkedSwatchTaken) written into its palette
  // as the grid's fixes are, while that palette is shown; false when it is
  // not, or the entry is gone, or the change was refused.
  bool fixTaken(const QString& palette, std::uint64_t entry, const Rgb& colour);
  QComboBox* chooser() const { return chooser_; }
  QLabel* statusLine() const { return status_; }
  QPushButton* importButton() const { return import_; }
  QPushButton* exportButton() const { return export_; }
  // The contrast grid, brought up to date with the palette.
  ContrastGridView* contrastGrid();
  // Shows why something was not done, until the next change.
  void tell(const QString& text);

 signals:
  // F9 or closing: the window wants to be hidden.
  void hideRequested();
  // A swatch of a linked palette became a side of the screen shown last.
  void linkedSwatchTaken(tintora::Side side, const QString& palette, std::uint64_t entry, const tintora::Rgb& colour);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class PaletteEditCommand;
  friend class ClearRecentCommand;
  // After an edit or its undoing: the palette shown, the entry selected.
  void edited(const QString& id, std::optional<std::size_t> row, const QString& refusal);
  void fillChooser();
  void showPalette();
  void showRecent();
  // Gives the grid the palette's entries when they changed since it last had them.
  void updateGrid();
  void showStatus();
  // Applies an edit of the current palette through the undo stack; false
  // when it was refused. text: the step, as undo names it ("Delete red
  // FF0000"); said: what screen readers are told once it is done, if anything.
  bool applyEdit(const QString& text, const QString& said, const saved::Change& change);
  // Tells screen readers what a change did, in the window that has the
  // keyboard (a colour screen's Ctrl+D changes this window's palette).
  void say(const QString& text);
  // "Clear recent", one step to undo in the history of the palette shown.
  void clearRecent();
  // Imported colours: a new palette made with them, or added to the one shown.
  void importColours(const formats::PaletteData& in, bool intoCurrent, const formats::PaletteData& dark = {});
  // A new palette made with the entries in one write; returns its name, and
  // adds what happened to `told`.
  QString importAsNew(const QString& name, const std::vector<saved::Swatch>& entries, QStringList& told);
  // Drops the histories of palettes that are gone.
  void forgetHistories();
  void takeSwatch(int row, Side side, bool fromRecent);
  // A fix from the contrast grid: the entry keeps its name and place and
  // takes the new colour.
  bool replaceColour(int row, const Rgb& colour);
  void askNewPalette();
  void askNewScale();
  void askRenamePalette();
  void askDeletePalette();

  saved::PaletteStore& store_;
  std::function<QString(Side, const Rgb&)> take_;
  QString current_;
  QString told_;
  QComboBox* chooser_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* renameButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* import_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* scaleButton_ = nullptr;
  std::function<std::optional<Rgb>()> screenColour_;
  QPushButton* clearRecent_ = nullptr;
  QLabel* status_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  ContrastGridView* grid_ = nullptr;
  SwatchModel* swatchModel_ = nullptr;
  SwatchView* swatchView_ = nullptr;
  SwatchModel* recentModel_ = nullptr;
  SwatchView* recentView_ = nullptr;
  QUndoGroup* undoGroup_ = nullptr;
  mutable std::map<QString, QUndoStack*> stacks_;
  bool lastAccepted_ = false;  // whether the last change run by the history was accepted
  bool filling_ = false;
  bool gridStale_ = true;
};

}  // namespace tintora
