// SPDX-License-Identifier: MIT
// The contrast grid of a palette: every colour as text (one row each) on every
// colour as background (one column each). Each cell shows a sample text in
// the row's colour on the column's background, the ratio and a mark for the
// level chosen above the grid; the diagonal stays empty.
//
// Above the grid:
//   - "Level": AA or AAA, normal or large text, or graphics and controls;
//   - "Hide failing pairs": only the pairs that pass stay;
//   - "View as" and "Severity": the grid drawn, measured and judged as a
//     viewer with a colour-vision deficiency sees it, with a line saying so;
//   - "Colours…": which of the palette's colours take part (all at first).
// Under it: "Fix text" and "Fix background" for the current cell (Alt+T,
// Alt+B, also in the cell's context menu), and "Export grid" (a Markdown table
// or a standalone HTML page, to the clipboard or to a file).
//
// The grid itself is a focusable table view on a table model: the arrows
// move a cursor by one cell, Home and End to the ends of the row, Page Up and
// Page Down to the first and last row; Enter, Space or a click take the pair.
// Screen readers get Qt's accessible table: rows, columns and headers named
// after the colours, each cell said as a sentence ("white text on navy: 15.18
// to 1, passes AAA for normal text"), and a focus event on every move.
//
// Use from a window:
//   view->setEntries(entries);                 // the palette, in its order
//   connect(view, &ContrastGridView::pairTaken, ...);   // (text, background)
//   connect(view, &ContrastGridView::fixChosen, ...);   // (entry, new colour)
//   connect(view, &ContrastGridView::viewChanged, ...); // draw swatches as
//       ContrastGridView::Seen(colour, view) to match
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QTextLayout>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "colour/rgb.h"
#include "colour/vision.h"
#include "contrastgrid/contrastgrid.h"
#include "core/grid/grid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPaintDevice;
class QPainter;
class QPushButton;
class QSpinBox;
class QStackedLayout;

namespace tintora {

// A line of text shaped once and drawn many times, where drawText with
// Qt::AlignCenter would put it in a box, in the painter's pen.
class ShapedLine {
 public:
  // Shaped for the device it is drawn on, as drawText shapes it.
  ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device);
  ShapedLine(const ShapedLine&) = delete;
  ShapedLine& operator=(const ShapedLine&) = delete;
  void drawCentred(QPainter* painter, const QRect& box) const;

 private:
  QTextLayout layout_;
  QSizeF size_;  // the line's own, unrounded
};

// The grid as a table model: one row per text colour and one column per
// background, as the grid shows them. A header's data is its colour's name
// (whole in its tooltip); a cell's display text is its ratio and mark ("4.52
// ✓", nothing on the diagonal or in a hidden cell), its accessible text the
// sentence a screen reader says, and the roles below give its colours and
// verdict as the view sees them.
class ContrastGridModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Role {
    TextColourRole = Qt::UserRole + 1,  // QColor of the row's colour
    BackgroundColourRole,               // QColor of the column's colour
    PassesRole,                         // bool: the pair passes the level
    TakeableRole,                       // bool: a pair that is shown (not the diagonal, not hidden)
  };

  explicit ContrastGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Shows a grid (nothing without one); the model is reset.
  void setGrid(const contrastgrid::ContrastGrid* grid);
  // Lets go of the grid before it is replaced: the reset begun here ends
  // when setGrid shows the new one.
  void releaseGrid();
  const contrastgrid::ContrastGrid* grid() const { return grid_; }
  // The name the grid gives an entry, as text.
  const QString& name(int entry) const { return names_[static_cast<std::size_t>(entry)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const contrastgrid::ContrastGrid* grid_ = nullptr;
  std::vector<QString> names_;  // by entry of the grid
  bool resetting_ = false;      // released, until the next grid
};

// The table of cells on the model above. The row and column headers stay in
// place while the cells scroll under them; only the cells in the exposed
// part of the viewport are painted.
class ContrastTable final : public QTableView {
  Q_OBJECT

 public:
  explicit ContrastTable(QWidget* parent = nullptr);

  // No fixes offered in the cell menu.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // Shows a grid (nothing without one); the cursor keeps its row and column
  // as far as the new grid has them.
  void setGrid(const contrastgrid::ContrastGrid* grid);
  // Lets go of the grid before it is replaced; setGrid then shows the new
  // one, the model reset once for both.
  void releaseGrid() { model_->releaseGrid(); }
  const contrastgrid::ContrastGrid* grid() const { return model_->grid(); }
  ContrastGridModel* gridModel() const { return model_; }

  int rowCount() const { return model_->rowCount(); }
  int columnCount() const { return model_->columnCount(); }
  GridCell cursor() const { return cursor_; }
  void setCursor(GridCell cell);
  // The cell at the cursor, if the grid has one.
  std::optional<contrastgrid::Cell> current() const;
  // Where a cell lies in the viewport, scrolled; and the sample area in it.
  QRect cellRect(GridCell cell) const;
  QRect sampleRect(GridCell cell) const;
  // The cell under a viewport point, if any.
  std::optional<GridCell> cellAt(QPoint point) const;
  // The accessible sentence of a cell shown.
  QString sentence(GridCell cell) const;

  // The size of a cell and of the headers (the row headers' width, the
  // column headers' height), in pixels.
  QSize cellSize() const { return cell_; }
  QSize headerSize() const { return header_; }
  int sampleHeight() const { return sampleHeight_; }
  // The lines a row's or a column's header shows its colour's name in,
  // worked out when the grid is set (none for a row or column it lacks).
  const QStringList& rowLines(int row) const { return LinesAt(rowLines_, row); }
  const QStringList& columnLines(int column) const { return LinesAt(columnLines_, column); }

  // The texts of the cells, shaped once for as long as the font stays:
  // shaping them for every cell painted took most of the painting's time.
  // The sample in the table's font made bold; a ratio with its mark
  // ("4.52 ✓") in the table's, at most one for each ratio and mark.
  const ShapedLine& sampleLine() const { return *sampleLine_; }
  const ShapedLine& ratioLine(const contrastgrid::Cell& cell) const;

 signals:
  // A click, Enter or Space on a cell that is neither on the diagonal nor
  // hidden; also a screen reader's action on a cell.
  void taken(tintora::GridCell cell);
  void cursorMoved(tintora::GridCell cell);
  // The context menu's fixes: text (true) or background (false).
  void fixRequested(tintora::GridCell cell, bool text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QSize viewportSizeHint() const override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;

 private:
  static constexpr int kHeaderLines = 4;  // at most, in a column's header
  static const QStringList& LinesAt(const std::vector<QStringList>& lines, int at) {
    static const QStringList kNone;
    return at >= 0 && static_cast<std::size_t>(at) < lines.size() ? lines[static_cast<std::size_t>(at)] : kNone;
  }
  void measure();
  void measureHeaders();
  void markCursor();
  void selectedFromOutside(const QItemSelection& selected, const QItemSelection& deselected);
  void paintCorner(QWidget* corner);
  int accessibleChild(GridCell cell) const;

  ContrastGridModel* model_;
  GridCell cursor_;
  QSize cell_{84, 46};
  QSize header_{132, 46};
  int sampleHeight_ = 26;
  std::optional<ShapedLine> sampleLine_;
  mutable std::unordered_map<std::string, ShapedLine> ratioLines_;
  std::vector<QStringList> rowLines_, columnLines_;  // by row and by column of the grid
  // What a name takes in the headers, in the table's font: its width on one
  // line, its lines in a column's header, and in a row's as wide as rowWidth.
  struct NameLines {
    int width = 0;
    QStringList columnLines;
    int rowWidth = -1;
    QStringList rowLines;
  };
  QHash<QString, NameLines> names_;
  bool readOnly_ = false;
  bool marking_ = false;  // the table itself sets the selection
};

class ContrastGridView final : public QWidget {
  Q_OBJECT

 public:
  explicit ContrastGridView(QWidget* parent = nullptr);
  ~ContrastGridView() override;

  // The palette's colours in its order. Which ones take part is kept as long
  // as the number of colours stays the same (an edited colour keeps its
  // place); a palette of another size takes part whole.
  void setEntries(std::vector<contrastgrid::Entry> entries);
  // A palette that cannot be changed offers no fixes.
  void setReadOnly(bool readOnly);
  const std::vector<contrastgrid::Entry>& entries() const { return entries_; }

  // Which entries take part (all by default).
  void setChosen(const std::vector<bool>& chosen);
  const std::vector<bool>& chosen() const { return chosen_; }

  void setLevel(contrastgrid::Level level);
  contrastgrid::Level level() const;
  void setHideFailing(bool hide);
  void setView(VisionView view);
  VisionView view() const { return view_; }
  // A colour as the view shows it (the colour itself with normal vision): a
  // window draws its own swatches this way to match the grid.
  static Rgb Seen(const Rgb& colour, const VisionView& view) { return Simulate(colour, view); }

  // The grid as it is shown now (the chosen entries only).
  const contrastgrid::ContrastGrid& grid() const {
    ensureBuilt();
    return *grid_;
  }
  // The palette entry shown in a row or column of the grid.
  int entryOfGridIndex(int gridIndex) const {
    ensureBuilt();
    return subset_[static_cast<std::size_t>(gridIndex)];
  }

  // The grid is built while the view is shown: changes made while it is
  // hidden only mark it stale, and it is built when shown again or when asked
  // for (grid(), the exports).
  bool built() const { return !stale_; }

  // Export: the grid as Markdown or HTML to the clipboard, or to a file
  // written atomically. saveTo returns an error message, empty on success.
  enum class Format { Html, Markdown };
  void copyToClipboard(Format format) const;
  QString saveTo(const QString& path, Format format) const;

  ContrastTable* table() const { return table_; }
  QComboBox* levelBox() const { return level_; }
  QCheckBox* hideFailingBox() const { return hideFailing_; }
  QComboBox* viewBox() const { return viewAs_; }
  QSpinBox* severityBox() const { return severity_; }
  QPushButton* coloursButton() const { return colours_; }
  QLabel* viewLineLabel() const { return viewLine_; }
  QLabel* emptyLabel() const { return empty_; }
  QPushButton* fixTextButton() const { return fixText_; }
  QPushButton* fixBackgroundButton() const { return fixBackground_; }
  QPushButton* exportButton() const { return export_; }

 signals:
  // The pair of a cell, in the palette's real colours (not simulated).
  void pairTaken(const tintora::Rgb& text, const tintora::Rgb& background);
  // A fix of a failing pair: the palette entry to change and its new colour.
  void fixChosen(int entryIndex, const tintora::Rgb& newColour);
  void viewChanged(tintora::VisionView view);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Marks the grid stale, and builds it now if the view is shown.
  void rebuild();
  void build();
  void ensureBuilt() const;
  void rebuildColoursMenu();
  void updateFixButtons();
  void fix(GridCell cell, bool text);
  void takeCell(GridCell cell);
  void saveWithDialog(Format format);
  VisionView viewFromControls() const;

  std::vector<contrastgrid::Entry> entries_;
  std::vector<bool> chosen_;
  std::vector<int> subset_;  // the grid's entries, as palette indices
  VisionView view_;
  std::optional<contrastgrid::ContrastGrid> grid_;

  QComboBox* level_;
  QCheckBox* hideFailing_;
  QComboBox* viewAs_;
  QSpinBox* severity_;
  QPushButton* colours_;
  QMenu* coloursMenu_;
  QLabel* viewLine_;
  QLabel* empty_;
  ContrastTable* table_;
  QStackedLayout* stack_;  // the table, or the empty grid's sentence
  QPushButton* fixText_;
  QPushButton* fixBackground_;
  bool readOnly_ = false;
  bool stale_ = true;
  QPushButton* export_;
};

}  // namespace tintora
