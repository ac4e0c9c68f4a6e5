// SPDX-License-Identifier: MIT
#include "palettewindow/gridview.h"

#include "palettewindow/exchange.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "palettewindow/visionchoice.h"
#include "widgets/accessiblegrid.h"
#include "widgets/announcer.h"

namespace tintora {

namespace {

using contrastgrid::Cell;
using contrastgrid::ContrastGrid;
using contrastgrid::Level;

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
QColor ToColour(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

const QString kSample = QStringLiteral("Text");
const QString kPassMark = QStringLiteral("\u2713");
const QString kFailMark = QStringLiteral("\u2717");

// "4.52 ✓": what a cell says under its sample.
QString RatioText(const Cell& c) {
  return QString::fromLatin1(c.ratioText.data(), static_cast<qsizetype>(c.ratioText.size())) + QLatin1Char(' ') +
         (c.passes ? kPassMark : kFailMark);
}

// A header's name in lines of at most `width` pixels, broken between words
// (after a hyphen too, and inside a word only where one word is wider than a
// line), in no more than `maxLines`: a name that needs more has its last line
// cut with "…", and the header's tooltip says it whole.
QStringList HeaderLines(const QFont& font, const QString& name, int width, int maxLines) {
  QTextLayout layout(name, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (lines.size() == maxLines - 1 && line.textStart() + line.textLength() < name.size()) {
      lines << QFontMetrics(font).elidedText(name.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    lines << name.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Whether a click or Enter takes the cell: a real pair that is shown.
bool Takeable(const ContrastGrid& grid, const Cell& cell) { return !cell.same && grid.shows(cell); }

// --- screen readers ---

class TableAccessible final : public AccessibleGrid {
 public:
  explicit TableAccessible(ContrastTable* table) : AccessibleGrid(table) {}

  ContrastTable* table() const { return static_cast<ContrastTable*>(widget()); }
  int rows() const override { return table()->rowCount(); }
  int columns() const override { return table()->columnCount(); }
  int chosen() const override { return childCount() > 0 ? table()->indexOf(table()->cursor()) : -1; }
  QAccessibleInterface* childAt(int x, int y) const override {
    const auto cell = table()->cellAt(table()->viewport()->mapFromGlobal(QPoint(x, y)));
    return cell ? child(table()->indexOf(*cell)) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!table()->hasFocus() || childCount() == 0) return nullptr;
    return child(table()->indexOf(table()->cursor()));
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description && table()->grid() && !table()->grid()->emptyText().empty())
      return Text(table()->grid()->emptyText());
    return QAccessibleWidget::text(t);
  }

 protected:
  QAccessibleInterface* makeCell(int index) const override;
};

class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public AccessibleGridPlace {
 public:
  CellAccessible(ContrastTable* table, int index) : AccessibleGridPlace(index), table_(table) {}

  bool isValid() const override {
    return !table_.isNull() && index() < table_->rowCount() * table_->columnCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_ ? table_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(table_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return table_->sentence(table_->cellOf(index()));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = table_->cellRect(table_->cellOf(index()));
    return QRect(table_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    const bool here = isValid() && table_->indexOf(table_->cursor()) == index();
    s.focused = here && table_->hasFocus();
    s.selected = here;
    if (!table_ || !table_->isVisible()) s.invisible = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (!isValid() || name != pressAction()) return;
    const GridCell cell = table_->cellOf(index());
    table_->setCursor(cell);
    const std::optional<Cell> c = table_->current();
    if (c && Takeable(*table_->grid(), *c)) emit table_->taken(cell);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  bool isSelected() const override { return isValid() && table_->indexOf(table_->cursor()) == index(); }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<ContrastTable> table_;
};

QAccessibleInterface* TableAccessible::makeCell(int index) const { return new CellAccessible(table(), index); }

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("tintora::ContrastTable") && object && object->isWidgetType())
    return new TableAccessible(static_cast<ContrastTable*>(object));
  return nullptr;
}

}  // namespace

// --- the table ---

ContrastTable::ContrastTable(QWidget* parent) : QAbstractScrollArea(parent) {
  static const bool factory = [] {
    QAccessible::installFactory(TableFactory);
    return true;
  }();
  (void)factory;
  setObjectName(QStringLiteral("contrastTable"));
  setAccessibleName(QStringLiteral("Contrast grid"));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  measure();
}

void ContrastTable::measure() {
  const QFontMetrics fm(font());
  const int ratioWidth = fm.horizontalAdvance(QStringLiteral("21.00 ") + kPassMark);
  cell_ = QSize(std::max(72, std::max(ratioWidth, fm.horizontalAdvance(kSample)) + 16), 0);
  sampleHeight_ = fm.height() + 10;
  cell_.setHeight(sampleHeight_ + fm.height() + 8);
  measureHeaders();
}

// The row headers are as wide as the longest name on one line needs, from
// the narrowest they were ever drawn to twice that; a longer name wraps onto
// the lines the row's height holds. The column headers, as wide as a cell,
// take as many lines as their longest name needs, up to four. A name longer
// still is cut with "…", and the header's tooltip and every cell's sentence
// say it whole.
void ContrastTable::measureHeaders() {
  const QFontMetrics fm(font());
  const int narrowest = std::max(120, fm.horizontalAdvance(QStringLiteral("M")) * 12);
  int widest = 0;
  if (grid_)
    for (const int entry : grid_->rows())
      widest = std::max(widest, fm.horizontalAdvance(names_[static_cast<std::size_t>(entry)]));
  const int width = std::clamp(widest + 26, narrowest, 2 * narrowest);
  int lines = 1;
  for (int c = 0; c < columnCount(); ++c) lines = std::max(lines, static_cast<int>(columnLines(c).size()));
  header_ = QSize(width, std::max(fm.height() + 26, 17 + lines * fm.lineSpacing() + 8));
  updateScrollBars();
  updateGeometry();
}

QStringList ContrastTable::rowLines(int row) const {
  const QFontMetrics fm(font());
  const QString& name = names_[static_cast<std::size_t>(grid_->rows()[static_cast<std::size_t>(row)])];
  return HeaderLines(font(), name, header_.width() - 26, std::max(1, (cell_.height() - 4) / fm.lineSpacing()));
}

QStringList ContrastTable::columnLines(int column) const {
  const QString& name = names_[static_cast<std::size_t>(grid_->columns()[static_cast<std::size_t>(column)])];
  return HeaderLines(font(), name, cell_.width() - 4, kHeaderLines);
}

bool ContrastTable::viewportEvent(QEvent* event) {
  // Over a header: its colour's whole name.
  if (event->type() == QEvent::ToolTip && grid_) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPoint at = help->pos();
    int entry = -1;
    if (at.x() >= header_.width() && at.y() < header_.height()) {
      const int c = (at.x() - header_.width() + horizontalScrollBar()->value()) / cell_.width();
      if (c < columnCount()) entry = grid_->columns()[static_cast<std::size_t>(c)];
    } else if (at.x() < header_.width() && at.y() >= header_.height()) {
      const int r = (at.y() - header_.height() + verticalScrollBar()->value()) / cell_.height();
      if (r < rowCount()) entry = grid_->rows()[static_cast<std::size_t>(r)];
    }
    if (entry >= 0) {
      QToolTip::showText(help->globalPos(), names_[static_cast<std::size_t>(entry)], viewport());
      return true;
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void ContrastTable::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) measure();
  QAbstractScrollArea::changeEvent(event);
}

int ContrastTable::rowCount() const { return grid_ ? static_cast<int>(grid_->rows().size()) : 0; }
int ContrastTable::columnCount() const { return grid_ ? static_cast<int>(grid_->columns().size()) : 0; }

GridCell ContrastTable::cellOf(int index) const {
  const int columns = std::max(1, columnCount());
  return {index % columns, index / columns};
}

void ContrastTable::cacheTexts() {
  names_.clear();
  if (!grid_) return;
  const std::size_t n = grid_->entries().size();
  names_.reserve(n);
  for (std::size_t i = 0; i < n; ++i) names_.push_back(Text(grid_->nameOf(static_cast<int>(i))));
}

void ContrastTable::setGrid(const ContrastGrid* grid) {
  grid_ = grid;
  cacheTexts();
  measureHeaders();
  // Without cells the cursor keeps its place for the next grid: a grid made
  // afresh (a fix of one of its colours) goes through none.
  if (rowCount() > 0 && columnCount() > 0)
    cursor_ = {std::clamp(cursor_.column, 0, columnCount() - 1), std::clamp(cursor_.row, 0, rowCount() - 1)};
  updateScrollBars();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
  }
  emit cursorMoved(cursor_);
}

std::optional<Cell> ContrastTable::current() const {
  if (rowCount() == 0 || columnCount() == 0) return std::nullopt;
  return grid_->at(cursor_);
}

QRect ContrastTable::cellRect(GridCell cell) const {
  return QRect(header_.width() + cell.column * cell_.width() - horizontalScrollBar()->value(),
               header_.height() + cell.row * cell_.height() - verticalScrollBar()->value(), cell_.width(),
               cell_.height());
}

QRect ContrastTable::sampleRect(GridCell cell) const {
  const QRect r = cellRect(cell);
  return QRect(r.left() + 3, r.top() + 3, r.width() - 6, sampleHeight_);
}

std::optional<GridCell> ContrastTable::cellAt(QPoint point) const {
  if (point.x() < header_.width() || point.y() < header_.height()) return std::nullopt;
  const int x = point.x() - header_.width() + horizontalScrollBar()->value();
  const int y = point.y() - header_.height() + verticalScrollBar()->value();
  const GridCell cell{x / cell_.width(), y / cell_.height()};
  if (cell.column >= columnCount() || cell.row >= rowCount()) return std::nullopt;
  return cell;
}

QString ContrastTable::sentence(GridCell cell) const {
  if (cell.row >= rowCount() || cell.column >= columnCount()) return {};
  return Text(grid_->sentence(grid_->at(cell)));
}

QSize ContrastTable::viewportSizeHint() const {
  return QSize(header_.width() + std::min(columnCount(), 8) * cell_.width(),
               header_.height() + std::min(rowCount(), 8) * cell_.height());
}

void ContrastTable::updateScrollBars() {
  const QSize area = viewport()->size();
  const int width = header_.width() + columnCount() * cell_.width();
  const int height = header_.height() + rowCount() * cell_.height();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, std::max(0, width - area.width()));
  h->setPageStep(std::max(1, area.width() - header_.width()));
  h->setSingleStep(cell_.width());
  v->setRange(0, std::max(0, height - area.height()));
  v->setPageStep(std::max(1, area.height() - header_.height()));
  v->setSingleStep(cell_.height());
}

void ContrastTable::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void ContrastTable::scrollContentsBy(int dx, int dy) {
  // The cells move under the headers: only their part of the viewport is
  // shifted, and the headers along the direction of the move repainted.
  const QRect area = viewport()->rect();
  viewport()->scroll(dx, dy, area.adjusted(header_.width(), header_.height(), 0, 0));
  if (dx != 0) viewport()->update(QRect(header_.width(), 0, area.width() - header_.width(), header_.height()));
  if (dy != 0) viewport()->update(QRect(0, header_.height(), header_.width(), area.height() - header_.height()));
}

void ContrastTable::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRect exposed = event->rect();
  const QPalette& pal = palette();
  p.fillRect(exposed, pal.base());
  if (!grid_ || rowCount() == 0 || columnCount() == 0) return;

  const std::vector<Rgb>& seen = grid_->seen();
  const int hw = header_.width(), hh = header_.height();
  const int cw = cell_.width(), ch = cell_.height();
  const int sx = horizontalScrollBar()->value(), sy = verticalScrollBar()->value();
  const QColor ink = pal.color(QPalette::Text);
  const QColor line = pal.color(QPalette::Mid);
  QFont sampleFont = font();
  sampleFont.setBold(true);

  // The cells that meet the exposed area.
  const QRect cellsArea = exposed.intersected(viewport()->rect().adjusted(hw, hh, 0, 0));
  const int firstColumn = std::max(0, (std::max(cellsArea.left(), hw) - hw + sx) / cw);
  const int lastColumn = std::min(columnCount() - 1, (cellsArea.right() - hw + sx) / cw);
  const int firstRow = std::max(0, (std::max(cellsArea.top(), hh) - hh + sy) / ch);
  const int lastRow = std::min(rowCount() - 1, (cellsArea.bottom() - hh + sy) / ch);

  if (!cellsArea.isEmpty()) {
    p.save();
    p.setClipRect(cellsArea);
    p.setPen(line);
    for (int r = firstRow; r <= lastRow; ++r) {
      const int t = grid_->rows()[static_cast<std::size_t>(r)];
      const QColor textColour = ToColour(seen[static_cast<std::size_t>(t)]);
      for (int c = firstColumn; c <= lastColumn; ++c) {
        const int b = grid_->columns()[static_cast<std::size_t>(c)];
        const Cell& cell = grid_->cell(t, b);
        const QRect box = cellRect({c, r});
        // The lines between cells: right and bottom edge of each.
        p.setPen(line);
        p.drawLine(box.right(), box.top(), box.right(), box.bottom());
        p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
        if (cell.same || !grid_->shows(cell)) continue;
        const QRect sample = sampleRect({c, r});
        // A frame just outside the sample, so that a background like the
        // table's own still shows where it ends.
        p.setPen(line);
        p.drawRect(sample.adjusted(-1, -1, 0, 0));
        p.fillRect(sample, ToColour(seen[static_cast<std::size_t>(b)]));
        p.setPen(textColour);
        p.setFont(sampleFont);
        p.drawText(sample, Qt::AlignCenter, kSample);
        p.setFont(font());
        p.setPen(ink);
        p.drawText(QRect(box.left(), sample.bottom() + 1, box.width(), box.bottom() - sample.bottom() - 1),
                   Qt::AlignCenter, RatioText(cell));
      }
    }
    // The cursor: a ring inside the cell, strong while the table has the focus.
    if (cursor_.row >= firstRow && cursor_.row <= lastRow && cursor_.column >= firstColumn &&
        cursor_.column <= lastColumn) {
      QPen pen(hasFocus() ? pal.color(QPalette::Highlight) : line, 2);
      pen.setJoinStyle(Qt::MiterJoin);
      if (!hasFocus()) pen.setStyle(Qt::DashLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(cellRect(cursor_).adjusted(1, 1, -1, -1));
    }
    p.restore();
  }

  // Column headers (backgrounds) along the top, row headers (texts) down the
  // left, both fixed while the cells scroll.
  const QFontMetrics fm(font());
  const QColor band = pal.color(QPalette::Window);
  const QColor windowText = pal.color(QPalette::WindowText);
  const QRect top(hw, 0, viewport()->width() - hw, hh);
  if (exposed.intersects(top)) {
    p.save();
    p.setClipRect(top);
    p.fillRect(top.intersected(QRect(hw, 0, columnCount() * cw - sx, hh)), band);
    const int first = std::max(0, sx / cw), last = std::min(columnCount() - 1, (sx + top.width()) / cw);
    for (int c = first; c <= last; ++c) {
      const int b = grid_->columns()[static_cast<std::size_t>(c)];
      const int x = hw + c * cw - sx;
      p.setPen(line);
      p.drawLine(x + cw - 1, 0, x + cw - 1, hh - 1);
      p.setPen(windowText);
      p.setBrush(ToColour(seen[static_cast<std::size_t>(b)]));
      p.drawRect(QRect(x + 4, 4, cw - 10, 11));
      const QStringList lines = columnLines(c);
      const int lineHeight = fm.lineSpacing();
      const int firstLine = 17 + (hh - 17 - static_cast<int>(lines.size()) * lineHeight) / 2;
      for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(x + 2, firstLine + i * lineHeight, cw - 4, lineHeight), Qt::AlignCenter, lines[i]);
    }
    p.setPen(line);
    p.drawLine(hw, hh - 1, viewport()->width(), hh - 1);
    p.restore();
  }
  const QRect left(0, hh, hw, viewport()->height() - hh);
  if (exposed.intersects(left)) {
    p.save();
    p.setClipRect(left);
    p.fillRect(left.intersected(QRect(0, hh, hw, rowCount() * ch - sy)), band);
    const int first = std::max(0, sy / ch), last = std::min(rowCount() - 1, (sy + left.height()) / ch);
    for (int r = first; r <= last; ++r) {
      const int t = grid_->rows()[static_cast<std::size_t>(r)];
      const int y = hh + r * ch - sy;
      p.setPen(line);
      p.drawLine(0, y + ch - 1, hw - 1, y + ch - 1);
      p.setPen(windowText);
      p.setBrush(ToColour(seen[static_cast<std::size_t>(t)]));
      p.drawRect(QRect(4, y + (ch - 14) / 2, 13, 13));
      const QStringList lines = rowLines(r);
      const int lineHeight = fm.lineSpacing();
      const int firstLine = y + (ch - static_cast<int>(lines.size()) * lineHeight) / 2;
      for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(22, firstLine + i * lineHeight, hw - 26, lineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   lines[i]);
    }
    p.setPen(line);
    p.drawLine(hw - 1, hh, hw - 1, viewport()->height());
    p.restore();
  }
  const QRect corner(0, 0, hw, hh);
  if (exposed.intersects(corner)) {
    p.fillRect(corner, band);
    p.setPen(windowText);
    p.drawText(corner.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Text \u2193"));
    p.drawText(corner.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Background \u2192"));
  }
}

void ContrastTable::ensureVisible(GridCell cell) {
  const QRect r = cellRect(cell);
  const QRect area = viewport()->rect().adjusted(header_.width(), header_.height(), 0, 0);
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  if (r.left() < area.left()) h->setValue(h->value() - (area.left() - r.left()));
  else if (r.right() > area.right()) h->setValue(h->value() + std::min(r.right() - area.right(), r.left() - area.left()));
  if (r.top() < area.top()) v->setValue(v->value() - (area.top() - r.top()));
  else if (r.bottom() > area.bottom()) v->setValue(v->value() + std::min(r.bottom() - area.bottom(), r.top() - area.top()));
}

void ContrastTable::setCursor(GridCell cell) {
  if (rowCount() == 0 || columnCount() == 0) return;
  cell = {std::clamp(cell.column, 0, columnCount() - 1), std::clamp(cell.row, 0, rowCount() - 1)};
  const QRect before = cellRect(cursor_);
  cursor_ = cell;
  ensureVisible(cell);
  viewport()->update(before);
  viewport()->update(cellRect(cursor_));
  if (hasFocus()) ReportCellFocus(this, indexOf(cursor_));
  emit cursorMoved(cursor_);
}

void ContrastTable::keyPressEvent(QKeyEvent* event) {
  if (!grid_ || rowCount() == 0) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  std::optional<GridMove> move;
  switch (event->key()) {
    case Qt::Key_Left: move = GridMove::Left; break;
    case Qt::Key_Right: move = GridMove::Right; break;
    case Qt::Key_Up: move = GridMove::Up; break;
    case Qt::Key_Down: move = GridMove::Down; break;
    case Qt::Key_Home: move = GridMove::RowStart; break;
    case Qt::Key_End: move = GridMove::RowEnd; break;
    case Qt::Key_PageUp: move = GridMove::FirstRow; break;
    case Qt::Key_PageDown: move = GridMove::LastRow; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (Takeable(*grid_, *current())) emit taken(cursor_);
      return;
    case Qt::Key_Menu: {
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, cellRect(cursor_).center(),
                             viewport()->mapToGlobal(cellRect(cursor_).center()));
      QApplication::sendEvent(this, &menu);
      return;
    }
    default: break;
  }
  if (move && event->modifiers() == Qt::NoModifier) {
    setCursor(contrastgrid::Moved(*grid_, cursor_, *move));
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void ContrastTable::mousePressEvent(QMouseEvent* event) {
  const auto cell = cellAt(event->position().toPoint());
  if (!cell) return;
  setCursor(*cell);
  if (event->button() == Qt::LeftButton && Takeable(*grid_, *current())) emit taken(*cell);
}

void ContrastTable::contextMenuEvent(QContextMenuEvent* event) {
  std::optional<GridCell> cell = event->reason() == QContextMenuEvent::Keyboard ? std::optional(cursor_)
                                                                                 : cellAt(event->pos());
  if (!cell || rowCount() == 0) return;
  setCursor(*cell);
  const Cell c = *current();
  const contrastgrid::Fixes fixes = grid_->fixes(c);
  QMenu menu(this);
  menu.setAccessibleName(QStringLiteral("Cell actions"));
  QAction* take = menu.addAction(QStringLiteral("&Take this pair"));
  take->setEnabled(Takeable(*grid_, c));
  QAction* fixText = menu.addAction(QStringLiteral("Fix &text"));
  fixText->setEnabled(fixes.text.has_value() && !readOnly_);
  QAction* fixBackground = menu.addAction(QStringLiteral("Fix &background"));
  fixBackground->setEnabled(fixes.background.has_value() && !readOnly_);
  const GridCell at = *cell;
  QAction* chosen = menu.exec(event->globalPos());
  if (chosen == take) emit taken(at);
  else if (chosen == fixText) emit fixRequested(at, true);
  else if (chosen == fixBackground) emit fixRequested(at, false);
}

void ContrastTable::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update(cellRect(cursor_));
  // Screen readers hear the table's name, then the cell the cursor is on.
  if (rowCount() > 0) ReportFocusOnCell(this, indexOf(cursor_));
}

void ContrastTable::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update(cellRect(cursor_));
}

// --- the view ---

ContrastGridView::ContrastGridView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("contrastGridView"));
  setAccessibleName(QStringLiteral("Contrast grid"));

  level_ = new QComboBox(this);
  level_->setObjectName(QStringLiteral("gridLevel"));
  level_->setAccessibleName(QStringLiteral("Level"));
  AnnounceChoices(level_);
  level_->addItem(QStringLiteral("AA normal text (4.5)"), static_cast<int>(Level::NormalAA));
  level_->addItem(QStringLiteral("AA large text (3)"), static_cast<int>(Level::LargeAA));
  level_->addItem(QStringLiteral("AAA normal text (7)"), static_cast<int>(Level::NormalAAA));
  level_->addItem(QStringLiteral("AAA large text (4.5)"), static_cast<int>(Level::LargeAAA));
  level_->addItem(QStringLiteral("Graphics and controls (3)"), static_cast<int>(Level::Graphics));
  auto* levelLabel = new QLabel(QStringLiteral("&Level:"), this);
  levelLabel->setBuddy(level_);

  hideFailing_ = new QCheckBox(QStringLiteral("&Hide failing pairs"), this);
  hideFailing_->setObjectName(QStringLiteral("gridHideFailing"));
  hideFailing_->setAccessibleName(QStringLiteral("Hide failing pairs"));

  viewAs_ = new QComboBox(this);
  viewAs_->setObjectName(QStringLiteral("gridViewAs"));
  viewAs_->setAccessibleName(QStringLiteral("View as"));
  AnnounceChoices(viewAs_);
  FillVisionBox(viewAs_);
  auto* viewLabel = new QLabel(QStringLiteral("&View as:"), this);
  viewLabel->setBuddy(viewAs_);
  severity_ = new QSpinBox(this);
  severity_->setObjectName(QStringLiteral("gridSeverity"));
  severity_->setAccessibleName(QStringLiteral("Severity"));
  severity_->setLocale(QLocale::c());
  severity_->setRange(0, 100);
  severity_->setValue(100);
  severity_->setSuffix(QStringLiteral(" %"));
  severity_->setEnabled(false);

  colours_ = new QPushButton(QStringLiteral("C&olours\u2026"), this);
  colours_->setObjectName(QStringLiteral("gridColours"));
  colours_->setAccessibleName(QStringLiteral("Colours in the grid"));
  coloursMenu_ = new QMenu(colours_);
  coloursMenu_->setAccessibleName(QStringLiteral("Colours in the grid"));
  colours_->setMenu(coloursMenu_);

  viewLine_ = new QLabel(this);
  viewLine_->setObjectName(QStringLiteral("gridViewLine"));
  viewLine_->setAccessibleName(QStringLiteral("Simulation"));
  empty_ = new QLabel(this);
  empty_->setObjectName(QStringLiteral("gridEmpty"));
  empty_->setAccessibleName(QStringLiteral("Contrast grid"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  table_ = new ContrastTable(this);

  fixText_ = new QPushButton(QStringLiteral("Fix &text"), this);
  fixText_->setObjectName(QStringLiteral("gridFixText"));
  fixText_->setAccessibleName(QStringLiteral("Fix text"));
  fixBackground_ = new QPushButton(QStringLiteral("Fix &background"), this);
  fixBackground_->setObjectName(QStringLiteral("gridFixBackground"));
  fixBackground_->setAccessibleName(QStringLiteral("Fix background"));
  // A push button with a menu keeps room for its arrow beside the caption.
  export_ = new QPushButton(QStringLiteral("E&xport grid"), this);
  export_->setObjectName(QStringLiteral("gridExport"));
  export_->setAccessibleName(QStringLiteral("Export grid"));
  auto* exportMenu = new QMenu(export_);
  exportMenu->setAccessibleName(QStringLiteral("Export grid"));
  connect(exportMenu->addAction(QStringLiteral("Copy as &Markdown table")), &QAction::triggered, this,
          [this] { copyToClipboard(Format::Markdown); });
  connect(exportMenu->addAction(QStringLiteral("Copy as &HTML page")), &QAction::triggered, this,
          [this] { copyToClipboard(Format::Html); });
  exportMenu->addSeparator();
  connect(exportMenu->addAction(QStringLiteral("Save as M&arkdown\u2026")), &QAction::triggered, this,
          [this] { saveWithDialog(Format::Markdown); });
  connect(exportMenu->addAction(QStringLiteral("Save as H&TML\u2026")), &QAction::triggered, this,
          [this] { saveWithDialog(Format::Html); });
  export_->setMenu(exportMenu);

  auto* controls = new QHBoxLayout;
  controls->addWidget(levelLabel);
  controls->addWidget(level_);
  controls->addWidget(hideFailing_);
  controls->addSpacing(12);
  controls->addWidget(viewLabel);
  controls->addWidget(viewAs_);
  controls->addWidget(severity_);
  controls->addStretch(1);
  controls->addWidget(colours_);
  stack_ = new QStackedLayout;
  stack_->addWidget(table_);
  stack_->addWidget(empty_);
  auto* actions = new QHBoxLayout;
  actions->addWidget(fixText_);
  actions->addWidget(fixBackground_);
  actions->addStretch(1);
  actions->addWidget(export_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(viewLine_);
  layout->addLayout(stack_, 1);
  layout->addLayout(actions);
  setTabOrder(colours_, table_);
  setTabOrder(table_, fixText_);

  connect(level_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
  connect(hideFailing_, &QCheckBox::toggled, this, [this] { rebuild(); });
  const auto viewEdited = [this] {
    severity_->setEnabled(HasSeverity(VisionAt(viewAs_)));
    setView(viewFromControls());
  };
  connect(viewAs_, &QComboBox::currentIndexChanged, this, viewEdited);
  connect(severity_, &QSpinBox::valueChanged, this, viewEdited);
  connect(table_, &ContrastTable::taken, this, [this](GridCell cell) { takeCell(cell); });
  connect(table_, &ContrastTable::cursorMoved, this, [this] { updateFixButtons(); });
  connect(table_, &ContrastTable::fixRequested, this, [this](GridCell cell, bool text) { fix(cell, text); });
  connect(fixText_, &QPushButton::clicked, this, [this] { fix(table_->cursor(), true); });
  connect(fixBackground_, &QPushButton::clicked, this, [this] { fix(table_->cursor(), false); });

  rebuild();
}

ContrastGridView::~ContrastGridView() {
  // The table keeps a pointer to the grid, which goes first.
  table_->setGrid(nullptr);
}

void ContrastGridView::setEntries(std::vector<contrastgrid::Entry> entries) {
  if (entries.size() != entries_.size()) chosen_.assign(entries.size(), true);
  entries_ = std::move(entries);
  rebuildColoursMenu();
  rebuild();
}

void ContrastGridView::setChosen(const std::vector<bool>& chosen) {
  for (std::size_t i = 0; i < chosen_.size(); ++i) chosen_[i] = i < chosen.size() && chosen[i];
  rebuildColoursMenu();
  rebuild();
}

void ContrastGridView::rebuildColoursMenu() {
  coloursMenu_->clear();
  QAction* all = coloursMenu_->addAction(QStringLiteral("&All colours"));
  connect(all, &QAction::triggered, this, [this] { setChosen(std::vector<bool>(entries_.size(), true)); });
  coloursMenu_->addSeparator();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const contrastgrid::Entry& e = entries_[i];
    QAction* a = coloursMenu_->addAction(Text(e.name.empty() ? e.colour.code() : e.name));
    a->setCheckable(true);
    a->setChecked(chosen_[i]);
    QPixmap swatch(12, 12);
    swatch.fill(ToColour(e.colour));
    a->setIcon(QIcon(swatch));
    connect(a, &QAction::toggled, this, [this, i](bool on) {
      chosen_[i] = on;
      rebuild();
    });
  }
}

contrastgrid::Level ContrastGridView::level() const { return static_cast<Level>(level_->currentData().toInt()); }

void ContrastGridView::setLevel(Level level) { level_->setCurrentIndex(level_->findData(static_cast<int>(level))); }

void ContrastGridView::setHideFailing(bool hide) { hideFailing_->setChecked(hide); }

VisionView ContrastGridView::viewFromControls() const { return {VisionAt(viewAs_), severity_->value()}; }

void ContrastGridView::setView(VisionView view) {
  {
    const QSignalBlocker a(viewAs_), b(severity_);
    viewAs_->setCurrentIndex(VisionIndex(view.kind));
    severity_->setValue(std::clamp(view.severity, 0, 100));
    severity_->setEnabled(HasSeverity(view.kind));
  }
  view = viewFromControls();
  if (view == view_) return;
  view_ = view;
  rebuild();
  emit viewChanged(view_);
}

void ContrastGridView::rebuild() {
  subset_.clear();
  std::vector<contrastgrid::Entry> shown;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (chosen_[i]) {
      subset_.push_back(static_cast<int>(i));
      shown.push_back(entries_[i]);
    }
  // The table lets go of the old grid before it is replaced.
  table_->setGrid(nullptr);
  grid_.emplace(std::move(shown), contrastgrid::Options(level(), hideFailing_->isChecked(), view_));
  table_->setGrid(&*grid_);

  const QString line = Text(grid_->viewLine());
  viewLine_->setText(line.isEmpty() ? QStringLiteral("Normal vision") : line);
  const QString empty = Text(grid_->emptyText());
  empty_->setText(empty);
  stack_->setCurrentWidget(empty.isEmpty() ? static_cast<QWidget*>(table_) : empty_);
  export_->setEnabled(empty.isEmpty());
  updateFixButtons();
}

void ContrastGridView::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  table_->setReadOnly(readOnly);
  updateFixButtons();
}

void ContrastGridView::updateFixButtons() {
  const std::optional<Cell> c = table_->current();
  const contrastgrid::Fixes fixes = c && !readOnly_ ? grid_->fixes(*c) : contrastgrid::Fixes{};
  const auto describe = [](QPushButton* button, const std::optional<Rgb>& colour) {
    button->setEnabled(colour.has_value());
    button->setAccessibleDescription(colour ? QStringLiteral("To ") + Text(colour->code()) : QString());
    button->setToolTip(button->accessibleDescription());
  };
  describe(fixText_, fixes.text);
  describe(fixBackground_, fixes.background);
}

void ContrastGridView::fix(GridCell cell, bool text) {
  if (cell.row >= table_->rowCount() || cell.column >= table_->columnCount()) return;
  if (readOnly_) return;
  const Cell& c = grid_->at(cell);
  const contrastgrid::Fixes fixes = grid_->fixes(c);
  const std::optional<Rgb>& colour = text ? fixes.text : fixes.background;
  if (!colour) return;
  emit fixChosen(entryOfGridIndex(text ? c.text : c.background), *colour);
}

void ContrastGridView::takeCell(GridCell cell) {
  const Cell& c = grid_->at(cell);
  emit pairTaken(grid_->entries()[static_cast<std::size_t>(c.text)].colour,
                 grid_->entries()[static_cast<std::size_t>(c.background)].colour);
}

void ContrastGridView::copyToClipboard(Format format) const {
  const QString text = Text(format == Format::Html ? grid_->html() : grid_->markdown());
  auto* mime = new QMimeData;
  mime->setText(text);
  if (format == Format::Html) mime->setHtml(text);
  QGuiApplication::clipboard()->setMimeData(mime);
}

QString ContrastGridView::saveTo(const QString& path, Format format) const {
  return WriteTextFile(path, format == Format::Html ? grid_->html() : grid_->markdown()).value_or(QString());
}

void ContrastGridView::saveWithDialog(Format format) {
  const bool html = format == Format::Html;
  // The dialog asks before it replaces a file.
  const QString path = QFileDialog::getSaveFileName(
      this, html ? QStringLiteral("Save the grid as HTML") : QStringLiteral("Save the grid as Markdown"),
      html ? QStringLiteral("contrast-grid.html") : QStringLiteral("contrast-grid.md"),
      html ? QStringLiteral("HTML pages (*.html *.htm)") : QStringLiteral("Markdown (*.md *.markdown)"));
  if (path.isEmpty()) return;
  const QString error = saveTo(path, format);
  if (!error.isEmpty())
    QMessageBox::warning(this, QStringLiteral("Export grid"),
                         QStringLiteral("The grid was not saved to %1: %2").arg(path, error));
}

}  // namespace tintora
