// SPDX-License-Identifier: MIT
#include "palettewindow/gridview.h"

#include "palettewindow/exchange.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "palettewindow/visionchoice.h"
#include "widgets/announcer.h"

namespace tintora {

namespace {

using contrastgrid::Cell;
using contrastgrid::ContrastGrid;
using contrastgrid::Level;

// The length is passed along, so the text is converted whole without a search for its end.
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
  // Breaking at word boundaries comes first; a break inside a word is the fallback for a word
  // wider than the line.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before textStart() and textLength() are asked, because it decides
    // where the line ends.
    line.setLineWidth(width);
    // This is the last line allowed and text remains after it. The line is replaced by everything
    // from its start to the end of the name, elided to the width. With maxLines 2, the second line
    // of a long name takes this branch.
    if (lines.size() == maxLines - 1 && line.textStart() + line.textLength() < name.size()) {
      lines << QFontMetrics(font).elidedText(name.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    // A broken line includes the space it was broken at; trimming it keeps centred text centred.
    lines << name.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Whether a click or Enter takes the cell: a real pair that is shown.
bool Takeable(const ContrastGrid& grid, const Cell& cell) { return !cell.same && grid.shows(cell); }

// Each cell as the table shows it: a line on its right and bottom edges; the
// sample text in the row's colour on the column's background, framed, with
// the ratio and its mark under it (nothing on the diagonal or in a hidden
// cell); and the cursor, a ring inside the cell, strong while the table has
// the focus and dashed without it.
class CellDelegate final : public QStyledItemDelegate {
 public:
  explicit CellDelegate(ContrastTable* table) : QStyledItemDelegate(table), table_(table) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ContrastGrid* grid = table_->grid();
    if (!grid) return;
    const QPalette& pal = table_->palette();
    const QColor line = pal.color(QPalette::Mid);
    const QRect box = option.rect;
    // View rows and columns are positions in rows() and columns(), which hold entry indexes. `t`
    // and `b` are those entry indexes, the numbers that cell() and seen() take.
    const int t = grid->rows()[static_cast<std::size_t>(index.row())];
    const int b = grid->columns()[static_cast<std::size_t>(index.column())];
    p->setPen(line);
    p->drawLine(box.right(), box.top(), box.right(), box.bottom());
    p->drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    const Cell cell = grid->cell(t, b);
    if (!cell.same && grid->shows(cell)) {
      const std::vector<Rgb>& seen = grid->seen();
      // In a cell 72 pixels wide the sample covers pixels 3 to 68. The frame's rectangle starts at
      // 2 and is 67 wide, and drawRect puts its far edge at 2 + 67 = 69, so the frame surrounds
      // the sample without being painted over by it.
      const QRect sample(box.left() + 3, box.top() + 3, box.width() - 6, table_->sampleHeight());
      // A frame just outside the sample, so that a background like the
      // table's own still shows where it ends.
      p->drawRect(sample.adjusted(-1, -1, 0, 0));
      p->fillRect(sample, ToColour(seen[static_cast<std::size_t>(b)]));
      p->setPen(ToColour(seen[static_cast<std::size_t>(t)]));
      table_->sampleLine().drawCentred(p, sample);
      p->setPen(pal.color(QPalette::Text));
      table_->ratioLine(cell).drawCentred(
          p, QRect(box.left(), sample.bottom() + 1, box.width(), box.bottom() - sample.bottom() - 1));
    }
    // The cursor comes last, so the sample cannot cover it. It is drawn on the diagonal and in
    // hidden cells too, since the cursor may stand there.
    const GridCell cursor = table_->cursor();
    if (index.row() == cursor.row && index.column() == cursor.column) {
      const bool focused = table_->hasFocus();
      QPen pen(focused ? pal.color(QPalette::Highlight) : line, 2);
      pen.setJoinStyle(Qt::MiterJoin);
      if (!focused) pen.setStyle(Qt::DashLine);
      p->setPen(pen);
      p->setBrush(Qt::NoBrush);
      // The rectangle is drawn one pixel in from the cell's edge because a pen two pixels wide
      // spreads to both sides of its line.
      p->drawRect(box.adjusted(1, 1, -1, -1));
    }
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return table_->cellSize(); }

 private:
  ContrastTable* table_;
};

// The headers: a band in the window's colour, each section with a swatch of
// its colour (as the view sees it) and the colour's name on the lines the
// table works out; the columns' along the top, the rows' down the left.
class GridHeader final : public QHeaderView {
 public:
  GridHeader(Qt::Orientation orientation, ContrastTable* table) : QHeaderView(orientation, table), table_(table) {
    setSectionsClickable(false);
    setHighlightSections(false);
    // Sections stay at their default size and cannot be dragged. The painting here and
    // ContrastTable::cellRect rely on this: they take the size from cellSize(), not from the
    // single section.
    setSectionResizeMode(QHeaderView::Fixed);
    // A style's own minimum section size could be larger than the measured cell; a minimum of 1
    // lets the measured size stand.
    setMinimumSectionSize(1);
    setFocusPolicy(Qt::NoFocus);
  }

  QSize sizeHint() const override { return table_->headerSize(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    const QPalette& pal = table_->palette();
    p.fillRect(event->rect(), pal.base());
    const ContrastGrid* grid = table_->grid();
    if (!grid || count() == 0) return;
    const QColor line = pal.color(QPalette::Mid);
    const QColor windowText = pal.color(QPalette::WindowText);
    const QFontMetrics fm(table_->font());
    const int lineHeight = fm.lineSpacing();
    const std::vector<Rgb>& seen = grid->seen();
    // This is the end of the last section in viewport coordinates. Five columns of 80 pixels end
    // at 400, or at 300 when scrolled by 100. The band is painted up to there, and the rest of the
    // header keeps the base colour.
    const int length = sectionViewportPosition(count() - 1) + sectionSize(count() - 1);
    const bool columns = orientation() == Qt::Horizontal;
    const QSize cell = table_->cellSize();
    if (columns) {
      p.fillRect(QRect(0, 0, length, area.height()), pal.window());
    } else {
      p.fillRect(QRect(0, 0, area.width(), length), pal.window());
    }
    const int from = columns ? event->rect().left() : event->rect().top();
    const int to = columns ? event->rect().right() : event->rect().bottom();
    // logicalIndexAt() gives -1 for a point past the sections. The first index then becomes 0 and
    // the last one count() - 1, so the loop stays within the grid's rows or columns.
    const int first = std::max(0, logicalIndexAt(from));
    int last = logicalIndexAt(to);
    if (last < 0) last = count() - 1;
    for (int i = first; i <= last; ++i) {
      const int at = sectionViewportPosition(i);
      if (columns) {
        const int b = grid->columns()[static_cast<std::size_t>(i)];
        const int cw = cell.width(), hh = area.height();
        p.setPen(line);
        // The line lies on the section's last pixel, in step with the right edge the delegate
        // draws in the cells below.
        p.drawLine(at + cw - 1, 0, at + cw - 1, hh - 1);
        p.setPen(windowText);
        p.setBrush(ToColour(seen[static_cast<std::size_t>(b)]));
        p.drawRect(QRect(at + 4, 4, cw - 10, 11));
        const QStringList& lines = table_->columnLines(i);
        // The lines are centred in the space under the swatch, which starts at 17. In a header 61
        // pixels high, two lines of 15 start at 17 + (61 - 17 - 30) / 2 = 24.
        const int firstLine = 17 + (hh - 17 - static_cast<int>(lines.size()) * lineHeight) / 2;
        for (int l = 0; l < lines.size(); ++l)
          p.drawText(QRect(at + 2, firstLine + l * lineHeight, cw - 4, lineHeight), Qt::AlignCenter, lines[l]);
      } else {
        const int t = grid->rows()[static_cast<std::size_t>(i)];
        const int ch = cell.height(), hw = area.width();
        p.setPen(line);
        p.drawLine(0, at + ch - 1, hw - 1, at + ch - 1);
        p.setPen(windowText);
        p.setBrush(ToColour(seen[static_cast<std::size_t>(t)]));
        // A rectangle of 13 has an outline 14 pixels across, hence the 14 in the centring. In a
        // cell 50 pixels high the swatch starts 18 pixels down.
        p.drawRect(QRect(4, at + (ch - 14) / 2, 13, 13));
        // The text begins at 22 and leaves 4 pixels on the right, 26 in all. measureHeaders breaks
        // the names to the header's width less the same 26, so the two numbers must change
        // together.
        const QStringList& lines = table_->rowLines(i);
        const int firstLine = at + (ch - static_cast<int>(lines.size()) * lineHeight) / 2;
        for (int l = 0; l < lines.size(); ++l)
          p.drawText(QRect(22, firstLine + l * lineHeight, hw - 26, lineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     lines[l]);
      }
    }
    p.setPen(line);
    if (columns) p.drawLine(0, area.height() - 1, area.width(), area.height() - 1);
    else p.drawLine(area.width() - 1, 0, area.width() - 1, area.height());
  }

 private:
  ContrastTable* table_;
};

}  // namespace

// --- a shaped line ---

ShapedLine::ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device)
    : layout_(text, font, device) {
  // With the cache on, the layout keeps its shaped glyphs, so repeated drawing of the same sample
  // or ratio does not shape the text again.
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  const QTextLine line = layout_.createLine();
  layout_.endLayout();
  // The size is taken after endLayout(), when the single line has its final layout. drawCentred
  // needs nothing more than this size to place the text.
  size_ = QSizeF(line.horizontalAdvance(), line.ascent() + line.descent());
}

void ShapedLine::drawCentred(QPainter* painter, const QRect& box) const {
  // The layout is drawn from its top left corner, so half the spare room goes before it: a text 30
  // wide in a box of 66 starts 18 pixels in. The painter's current pen gives the colour.
  layout_.draw(painter, QPointF(box.x() + (box.width() - size_.width()) / 2,
                                box.y() + (box.height() - size_.height()) / 2));
}

// --- the model ---

void ContrastGridModel::releaseGrid() {
  // A reset may be open already, and a second beginResetModel() would have no matching end.
  // setGrid() closes the reset, so a release must be followed by a setGrid(), with null if there
  // is no new grid.
  if (resetting_) return;
  beginResetModel();
  resetting_ = true;
  // With no grid the model answers zero rows, zero columns and empty data, so a view that asks
  // between release and replacement does not reach the old grid.
  grid_ = nullptr;
  names_.clear();
}

void ContrastGridModel::setGrid(const ContrastGrid* grid) {
  // After releaseGrid() the reset is already under way and is just finished here; called alone,
  // setGrid() opens and closes its own.
  if (!resetting_) beginResetModel();
  resetting_ = false;
  grid_ = grid;
  names_.clear();
  if (grid_) {
    const std::size_t n = grid_->entries().size();
    names_.reserve(n);
    // Names are converted from UTF-8 once per grid and kept by entry index, because headers and
    // measuring ask for them repeatedly.
    for (std::size_t i = 0; i < n; ++i) names_.push_back(Text(grid_->nameOf(static_cast<int>(i))));
  }
  endResetModel();
}

int ContrastGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a table have no children, so the count under one is
  // zero.
  return grid_ && !parent.isValid() ? static_cast<int>(grid_->rows().size()) : 0;
}

int ContrastGridModel::columnCount(const QModelIndex& parent) const {
  return grid_ && !parent.isValid() ? static_cast<int>(grid_->columns().size()) : 0;
}

QVariant ContrastGridModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const int t = grid_->rows()[static_cast<std::size_t>(index.row())];
  const int b = grid_->columns()[static_cast<std::size_t>(index.column())];
  // The colour roles need no more than the two entries, so they are answered before the cell is
  // looked up.
  switch (role) {
    case TextColourRole:
    case Qt::ForegroundRole: return ToColour(grid_->seen()[static_cast<std::size_t>(t)]);
    case BackgroundColourRole:
    case Qt::BackgroundRole: return ToColour(grid_->seen()[static_cast<std::size_t>(b)]);
    default: break;
  }
  const Cell cell = grid_->cell(t, b);
  switch (role) {
    // The diagonal and hidden cells show no text, yet the accessible text below is still given for
    // them, so a screen reader has something to say on every cell.
    case Qt::DisplayRole: return Takeable(*grid_, cell) ? RatioText(cell) : QString();
    case Qt::AccessibleTextRole: return Text(grid_->sentence(cell));
    case PassesRole: return cell.passes;
    case TakeableRole: return Takeable(*grid_, cell);
    default: return {};
  }
}

QVariant ContrastGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!grid_ || section < 0) return {};
  // Columns are the backgrounds and rows the texts; the section number is turned into an entry
  // index through the matching list.
  const std::vector<int>& entries = orientation == Qt::Horizontal ? grid_->columns() : grid_->rows();
  if (section >= static_cast<int>(entries.size())) return {};
  const int entry = entries[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: return name(entry);
    case Qt::DecorationRole: return ToColour(grid_->seen()[static_cast<std::size_t>(entry)]);
    default: return {};
  }
}

Qt::ItemFlags ContrastGridModel::flags(const QModelIndex& index) const {
  // Cells stay selectable, although mouse and keys do not select through the view, because an
  // accessible action on a cell works by toggling its selection.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- the table ---

ContrastTable::ContrastTable(QWidget* parent) : QTableView(parent), model_(new ContrastGridModel(this)) {
  setObjectName(QStringLiteral("contrastTable"));
  setAccessibleName(QStringLiteral("Contrast grid"));
  setFocusPolicy(Qt::StrongFocus);
  // Both headers, and the model after them, must be in place before measure() runs at the end: it
  // sets section sizes on the headers and reads the names from the model.
  setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
  setVerticalHeader(new GridHeader(Qt::Vertical, this));
  horizontalHeader()->setObjectName(QStringLiteral("gridBackgrounds"));
  horizontalHeader()->setAccessibleName(QStringLiteral("Backgrounds"));
  verticalHeader()->setObjectName(QStringLiteral("gridTexts"));
  verticalHeader()->setAccessibleName(QStringLiteral("Texts"));
  setModel(model_);
  setItemDelegate(new CellDelegate(this));
  setShowGrid(false);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the next control instead of walking through the cells; the arrow keys
  // do that.
  setTabKeyNavigation(false);
  // The selection is the cursor's cell alone. A screen reader's action on a
  // cell (Qt's accessible cells toggle their selection) takes its pair, as
  // a click does: selecting another cell, or unselecting the cursor's own,
  // which Qt allows only where more than one cell may be selected.
  setSelectionMode(QAbstractItemView::MultiSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCornerButtonEnabled(false);
  // The corner names the axes ("Text ↓", "Background →").
  if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);
  measure();
}

bool ContrastTable::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the paint event here, so the button does not draw its usual face over the
  // axis names. Other events go on to the base class.
  if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->parent() == this) {
    paintCorner(static_cast<QWidget*>(watched));
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void ContrastTable::paintCorner(QWidget* corner) {
  QPainter p(corner);
  const QRect area = corner->rect();
  p.fillRect(area, palette().window());
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(font());
  p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Text \u2193"));
  p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Background \u2192"));
}

void ContrastTable::measure() {
  const QFontMetrics fm(font());
  // 21 is the highest contrast ratio there is, so "21.00" with its mark stands for the widest text
  // a cell has to hold.
  const int ratioWidth = fm.horizontalAdvance(QStringLiteral("21.00 ") + kPassMark);
  // Sixteen pixels of margin are added to the wider text, with 72 as the floor: a ratio 50 wide
  // gives 66 and so 72, one of 70 gives 86. The height is filled in further down, once the
  // sample's is known.
  cell_ = QSize(std::max(72, std::max(ratioWidth, fm.horizontalAdvance(kSample)) + 16), 0);
  sampleHeight_ = fm.height() + 10;
  // The sample in the table's font, bold.
  QFont sampleFont = font();
  sampleFont.setBold(true);
  sampleLine_.emplace(kSample, sampleFont, viewport());
  // Both caches hold text shaped or measured in the old font, so they are emptied before anything
  // is measured with the new one.
  ratioLines_.clear();
  names_.clear();
  // Sample, ratio and 8 pixels of room. With a font 16 pixels high the sample takes 26 and the
  // cell 26 + 16 + 8 = 50.
  cell_.setHeight(sampleHeight_ + fm.height() + 8);
  horizontalHeader()->setDefaultSectionSize(cell_.width());
  verticalHeader()->setDefaultSectionSize(cell_.height());
  horizontalScrollBar()->setSingleStep(cell_.width());
  verticalScrollBar()->setSingleStep(cell_.height());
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
  // A new grid of the same colours (another level, another view) finds
  // their names measured and broken into lines already.
  if (names_.size() > 4096) names_.clear();
  // The returned reference points into the cache, where a later insertion may move things. The
  // callers finish with it before they ask for the next name.
  const auto named = [this, &fm](int entry) -> NameLines& {
    const QString& name = model_->name(entry);
    auto found = names_.find(name);
    if (found == names_.end()) {
      NameLines measured;
      measured.width = fm.horizontalAdvance(name);
      measured.columnLines = HeaderLines(font(), name, cell_.width() - 4, kHeaderLines);
      found = names_.insert(name, std::move(measured));
    }
    return *found;
  };
  int widest = 0;
  if (grid())
    for (const int entry : grid()->rows()) widest = std::max(widest, named(entry).width);
  // The 26 pixels are the swatch and margins beside the name. If "M" is 12 wide the limits are 144
  // and 288: a longest name of 200 gives 226, one of 400 is held at 288 and wraps.
  const int width = std::clamp(widest + 26, narrowest, 2 * narrowest);
  columnLines_.clear();
  rowLines_.clear();
  int lines = 1;
  for (int c = 0; c < columnCount(); ++c) {
    columnLines_.push_back(named(grid()->columns()[static_cast<std::size_t>(c)]).columnLines);
    lines = std::max(lines, static_cast<int>(columnLines_.back().size()));
  }
  // As many lines as fit in the cell's height less 4 pixels: 46 / 16 gives 2 for a cell of 50. At
  // least one line is kept, so a name is not lost.
  const int rowLineCount = std::max(1, (cell_.height() - 4) / fm.lineSpacing());
  for (int r = 0; r < rowCount(); ++r) {
    const int entry = grid()->rows()[static_cast<std::size_t>(r)];
    NameLines& name = named(entry);
    // Row lines depend on the header's width, which follows the longest name in the grid. They are
    // broken again only when that width differs from the one they were made for.
    if (name.rowWidth != width) {
      name.rowLines = HeaderLines(font(), model_->name(entry), width - 26, rowLineCount);
      name.rowWidth = width;
    }
    rowLines_.push_back(name.rowLines);
  }
  // 17 pixels hold the swatch and 8 are left at the bottom. With a font height and line spacing of
  // 16, two lines need 17 + 32 + 8 = 57; a single line needs 41 and gets the minimum of 42.
  header_ = QSize(width, std::max(fm.height() + 26, 17 + lines * fm.lineSpacing() + 8));
  verticalHeader()->setFixedWidth(header_.width());
  horizontalHeader()->setFixedHeight(header_.height());
  // updateGeometries() places the headers and scroll bars again inside the table, and
  // updateGeometry() tells the surrounding layout that the size hint may have changed.
  updateGeometries();
  updateGeometry();
}

const ShapedLine& ContrastTable::ratioLine(const Cell& cell) const {
  // The mark belongs to the key because the same ratio passes at one level and fails at another:
  // "4.52" is stored as "4.52+" at 4.5 and as "4.52-" at 7. Lines are shaped the first time they
  // are asked for, so cells with equal text share one.
  std::string key = cell.ratioText;
  key += cell.passes ? '+' : '-';
  auto found = ratioLines_.find(key);
  if (found == ratioLines_.end())
    found = ratioLines_.try_emplace(std::move(key), RatioText(cell), font(), viewport()).first;
  return found->second;
}

void ContrastTable::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) measure();
  QTableView::changeEvent(event);
}

void ContrastTable::setGrid(const ContrastGrid* grid) {
  model_->setGrid(grid);
  // The names and counts come from the model, so it must have the new grid before the headers are
  // measured.
  measureHeaders();
  setAccessibleDescription(grid ? Text(grid->emptyText()) : QString());
  // Without cells the cursor keeps its place for the next grid: a grid made
  // afresh (a fix of one of its colours) goes through none.
  if (rowCount() > 0 && columnCount() > 0) {
    // A smaller grid pulls the cursor in: column 6 becomes column 3 when four columns are left.
    cursor_ = {std::clamp(cursor_.column, 0, columnCount() - 1), std::clamp(cursor_.row, 0, rowCount() - 1)};
    markCursor();
  }
  // Sent even without cells, so that listeners such as the view's fix buttons follow a grid that
  // has become empty.
  emit cursorMoved(cursor_);
}

// The view's current index and selection follow the cursor.
void ContrastTable::markCursor() {
  const QModelIndex index = model_->index(cursor_.row, cursor_.column);
  // The flag tells selectionChanged() that the table itself makes this change. Without it, moving
  // the cursor would count as a screen reader's action and take the pair.
  marking_ = true;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  marking_ = false;
}

std::optional<Cell> ContrastTable::current() const {
  if (rowCount() == 0 || columnCount() == 0) return std::nullopt;
  return grid()->at(cursor_);
}

QRect ContrastTable::cellRect(GridCell cell) const {
  // The position is in viewport coordinates and so moves with scrolling; the size is the same for
  // all cells.
  return QRect(columnViewportPosition(cell.column), rowViewportPosition(cell.row), cell_.width(), cell_.height());
}

QRect ContrastTable::sampleRect(GridCell cell) const {
  const QRect r = cellRect(cell);
  return QRect(r.left() + 3, r.top() + 3, r.width() - 6, sampleHeight_);
}

std::optional<GridCell> ContrastTable::cellAt(QPoint point) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return std::nullopt;
  return GridCell{index.column(), index.row()};
}

QString ContrastTable::sentence(GridCell cell) const {
  return model_->index(cell.row, cell.column).data(Qt::AccessibleTextRole).toString();
}

// Only the cells that meet the exposed area are painted, each by the
// delegate straight away: the cells cover the viewport's background and
// draw their own cursor, so the item view's panel under each cell would be
// painted over.
void ContrastTable::paintEvent(QPaintEvent* event) {
  if (rowCount() == 0 || columnCount() == 0) return;
  const QRect exposed = event->rect();
  // rowAt() and columnAt() give -1 outside the cells. The range is then widened to the first or
  // last row or column, which may be far more than was exposed; the intersection test in the loop
  // drops the cells that need no painting.
  int firstRow = rowAt(exposed.top()), lastRow = rowAt(exposed.bottom());
  int firstColumn = columnAt(exposed.left()), lastColumn = columnAt(exposed.right());
  if (firstRow < 0) firstRow = 0;
  if (firstColumn < 0) firstColumn = 0;
  if (lastRow < 0) lastRow = rowCount() - 1;
  if (lastColumn < 0) lastColumn = columnCount() - 1;
  QPainter p(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QAbstractItemDelegate* delegate = itemDelegate();
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) {
      option.rect = cellRect({c, r});
      if (option.rect.intersects(exposed)) delegate->paint(&p, option, model_->index(r, c));
    }
}

QSize ContrastTable::viewportSizeHint() const {
  // Room for up to eight cells each way: five columns 72 wide ask for 360 pixels, twenty for 576,
  // and the rest is scrolled to.
  return QSize(std::min(columnCount(), 8) * cell_.width(), std::min(rowCount(), 8) * cell_.height());
}

// The cell's index among the children of Qt's accessible table, which
// counts the headers too.
int ContrastTable::accessibleChild(GridCell cell) const {
  // The interface may be missing, and then -1 is returned. The const_cast is needed because Qt's
  // query takes a non-const object.
  QAccessibleInterface* me = QAccessible::queryAccessibleInterface(const_cast<ContrastTable*>(this));
  QAccessibleTableInterface* table = me ? me->tableInterface() : nullptr;
  QAccessibleInterface* child = table ? table->cellAt(cell.row, cell.column) : nullptr;
  return child ? me->indexOfChild(child) : -1;
}

void ContrastTable::setCursor(GridCell cell) {
  if (rowCount() == 0 || columnCount() == 0) return;
  // A position outside the grid is brought to the nearest cell, so callers may pass one from an
  // earlier, larger grid.
  cursor_ = {std::clamp(cell.column, 0, columnCount() - 1), std::clamp(cell.row, 0, rowCount() - 1)};
  markCursor();
  // Every move is told, an arrow against the edge too.
  if (hasFocus() && QAccessible::isActive()) ReportCellFocus(this, accessibleChild(cursor_));
  emit cursorMoved(cursor_);
}

void ContrastTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The view scrolls to the cell and repaints both; the focus event is the
  // table's own (setCursor), sent only while the table has the focus.
  QAbstractItemView::currentChanged(current, previous);
}

void ContrastTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // No selection events: the focus event says the cell.
  QAbstractItemView::selectionChanged(selected, deselected);
  // Changes made by markCursor() stop here; what remains came from outside the table, normally
  // from an accessible action.
  if (!marking_) selectedFromOutside(selected, deselected);
}

// A screen reader's action on a cell toggles its selection: another cell is
// selected beside the cursor's, or the cursor's own unselected. Either takes
// that cell's pair, as a click does, and the selection is the cursor's cell
// alone again.
void ContrastTable::selectedFromOutside(const QItemSelection& selected, const QItemSelection& deselected) {
  const QModelIndexList added = selected.indexes();
  const QModelIndexList removed = deselected.indexes();
  std::optional<GridCell> acted;
  if (added.size() == 1) acted = GridCell{added.front().column(), added.front().row()};
  else if (added.empty() && removed.size() == 1 && removed.front() == model_->index(cursor_.row, cursor_.column))
    acted = cursor_;
  if (acted) {
    // Moving the cursor first restores the single selected cell, so listeners to taken() find
    // cursor and selection already in agreement. It also means that current() on the next line is
    // the cell acted on.
    setCursor(*acted);
    if (const std::optional<Cell> c = current(); c && Takeable(*grid(), *c)) emit taken(*acted);
    return;
  }
  // Cleared, or more than one cell: the cursor's cell alone once the change
  // is over.
  QTimer::singleShot(0, this, [this] {
    if (rowCount() > 0 && (selectionModel()->selectedIndexes().size() != 1 ||
                           !selectionModel()->isSelected(model_->index(cursor_.row, cursor_.column))))
      markCursor();
  });
}

QItemSelectionModel::SelectionFlags ContrastTable::selectionCommand(const QModelIndex&, const QEvent*) const {
  // The item view asks this before it selects on input. Answering NoUpdate leaves the selection to
  // markCursor() and to accessible actions.
  return QItemSelectionModel::NoUpdate;
}

void ContrastTable::keyPressEvent(QKeyEvent* event) {
  if (!grid() || rowCount() == 0) {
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
      // The key is used up even when the pair cannot be taken, so Enter on a diagonal or hidden
      // cell does not reach the window's default button.
      if (Takeable(*grid(), *current())) emit taken(cursor_);
      return;
    case Qt::Key_Menu: {
      // The Menu key becomes a context menu event with the keyboard as its reason.
      // contextMenuEvent() then uses the cursor's cell, and the menu opens at that cell's centre.
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, cellRect(cursor_).center(),
                             viewport()->mapToGlobal(cellRect(cursor_).center()));
      QApplication::sendEvent(this, &menu);
      return;
    }
    default: break;
  }
  // A movement key with a modifier held is left to the scroll area below, so Ctrl+Home, for
  // instance, does not move the cursor.
  if (move && event->modifiers() == Qt::NoModifier) {
    setCursor(contrastgrid::Moved(*grid(), cursor_, *move));
    return;
  }
  // Not the item view's keys (search by typing, select all, moves with
  // modifiers): those of a plain scroll area, the rest to the window.
  QAbstractScrollArea::keyPressEvent(event);
}

void ContrastTable::mousePressEvent(QMouseEvent* event) {
  const auto cell = cellAt(event->position().toPoint());
  if (!cell) return;
  // Any button moves the cursor, but the left one alone takes the pair. A right click thus puts
  // the cursor on the cell its menu will be about. The base class is not called, so its own
  // selecting and dragging do not start.
  setCursor(*cell);
  if (event->button() == Qt::LeftButton && Takeable(*grid(), *current())) emit taken(*cell);
}

// Qt delivers the second press of a quick pair as a double click. Passing it on as a press keeps
// two fast clicks on different cells from losing the second.
void ContrastTable::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ContrastTable::mouseMoveEvent(QMouseEvent* event) { QAbstractScrollArea::mouseMoveEvent(event); }

void ContrastTable::mouseReleaseEvent(QMouseEvent* event) { QAbstractScrollArea::mouseReleaseEvent(event); }

void ContrastTable::contextMenuEvent(QContextMenuEvent* event) {
  // A menu asked for by key belongs to the cursor's cell wherever the event's position lies; one
  // asked for by mouse belongs to the cell under the pointer, and outside the cells no menu
  // appears.
  std::optional<GridCell> cell = event->reason() == QContextMenuEvent::Keyboard ? std::optional(cursor_)
                                                                                 : cellAt(event->pos());
  if (!cell || rowCount() == 0) return;
  setCursor(*cell);
  // The cell is copied, as is its position further down, because the menu runs an event loop of
  // its own while it is open.
  const Cell c = *current();
  const contrastgrid::Fixes fixes = grid()->fixes(c);
  QMenu menu(this);
  menu.setAccessibleName(QStringLiteral("Cell actions"));
  QAction* take = menu.addAction(QStringLiteral("&Take this pair"));
  take->setEnabled(Takeable(*grid(), c));
  QAction* fixText = menu.addAction(QStringLiteral("Fix &text"));
  fixText->setEnabled(fixes.text.has_value() && !readOnly_);
  QAction* fixBackground = menu.addAction(QStringLiteral("Fix &background"));
  fixBackground->setEnabled(fixes.background.has_value() && !readOnly_);
  const GridCell at = *cell;
  QAction* chosen = menu.exec(event->globalPos());
  // A menu closed without a choice returns null, which equals none of the three actions, so
  // nothing is sent.
  if (chosen == take) emit taken(at);
  else if (chosen == fixText) emit fixRequested(at, true);
  else if (chosen == fixBackground) emit fixRequested(at, false);
}

void ContrastTable::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // Screen readers hear the table's name, then the cell the cursor is on.
  if (rowCount() > 0 && QAccessible::isActive()) ReportFocusOnCell(this, accessibleChild(cursor_));
}

// --- the view ---

ContrastGridView::ContrastGridView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("contrastGridView"));
  setAccessibleName(QStringLiteral("Contrast grid"));

  level_ = new QComboBox(this);
  level_->setObjectName(QStringLiteral("gridLevel"));
  level_->setAccessibleName(QStringLiteral("Level"));
  AnnounceChoices(level_);
  // Each entry carries its Level as an int. level() and setLevel() go by that number, so entries
  // can be reordered or reworded without touching them.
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
  // The C locale keeps the digits and their grouping the same whatever the system's language is.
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
  // The table and the message for an empty grid share one place; build() decides which of the two
  // is on top.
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

  // The signals are connected after the boxes have been filled, since adding the first item
  // already changes a combo box's current index and would start a rebuild half way through this
  // constructor.
  connect(level_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
  connect(hideFailing_, &QCheckBox::toggled, this, [this] { rebuild(); });
  // Both view controls lead to setView(), the same path a caller takes, so the stored view, the
  // grid and the viewChanged signal are handled in one place.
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
  // chosen_ must be as long as entries_, since the menu and build() index both with the same
  // number. With an equal count the choices stay with their positions, so a colour that was edited
  // remains shown or left out; another count shows everything again.
  if (entries.size() != entries_.size()) chosen_.assign(entries.size(), true);
  entries_ = std::move(entries);
  rebuildColoursMenu();
  rebuild();
}

void ContrastGridView::setChosen(const std::vector<bool>& chosen) {
  // Missing values count as not chosen and surplus ones are ignored: {true} for three entries
  // gives true, false, false.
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
    // A colour without a name is listed by its code, so the entry still has a caption.
    QAction* a = coloursMenu_->addAction(Text(e.name.empty() ? e.colour.code() : e.name));
    a->setCheckable(true);
    // The check mark is set before toggled is connected, so filling the menu does not rebuild the
    // grid once per colour.
    a->setChecked(chosen_[i]);
    QPixmap swatch(12, 12);
    swatch.fill(ToColour(e.colour));
    a->setIcon(QIcon(swatch));
    // The lambda keeps a position, not the entry. That holds because setEntries() makes the menu
    // anew whenever the list is replaced.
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
    // With signals blocked the two controls change as one. Otherwise viewEdited would run after
    // the first of them and build a grid with the new kind and the old severity.
    const QSignalBlocker a(viewAs_), b(severity_);
    viewAs_->setCurrentIndex(VisionIndex(view.kind));
    severity_->setValue(std::clamp(view.severity, 0, 100));
    severity_->setEnabled(HasSeverity(view.kind));
  }
  // Read back from the controls, so view_ holds what they can show: a severity of 130 is stored as
  // 100. If that equals the present view, nothing is rebuilt and no signal goes out, which also
  // ends a round trip between two linked views.
  view = viewFromControls();
  if (view == view_) return;
  view_ = view;
  rebuild();
  emit viewChanged(view_);
}

void ContrastGridView::rebuild() {
  // A hidden view just notes that its grid is out of date. Any number of changes made meanwhile
  // cost one build, on the next showEvent() or the first call that needs the grid.
  stale_ = true;
  if (isVisible()) build();
}

void ContrastGridView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) build();
}

void ContrastGridView::ensureBuilt() const {
  // Asked for while hidden: built now, as it would be when shown.
  if (stale_) const_cast<ContrastGridView*>(this)->build();
}

void ContrastGridView::build() {
  // Cleared first, because setGrid() below emits cursorMoved and updateFixButtons() does nothing
  // while the view is stale.
  stale_ = false;
  subset_.clear();
  std::vector<contrastgrid::Entry> shown;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (chosen_[i]) {
      // subset_ leads from a position in the grid back to the full list. With the first and third
      // of three colours chosen it holds 0 and 2, so the grid's entry 1 is entry 2 of entries_.
      subset_.push_back(static_cast<int>(i));
      shown.push_back(entries_[i]);
    }
  // The table lets go of the old grid before it is replaced.
  table_->releaseGrid();
  // emplace() destroys the old grid and builds the new one in the same storage. releaseGrid()
  // above and setGrid() below must stay on either side of it, or the table would read a grid that
  // is being replaced.
  grid_.emplace(std::move(shown), contrastgrid::Options(level(), hideFailing_->isChecked(), view_));
  table_->setGrid(&*grid_);

  const QString line = Text(grid_->viewLine());
  viewLine_->setText(line.isEmpty() ? QStringLiteral("Normal vision") : line);
  const QString empty = Text(grid_->emptyText());
  empty_->setText(empty);
  // A text from emptyText() means there is nothing to show as a table, so the message takes its
  // place and exporting is switched off.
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
  if (stale_) return;  // done when built
  const std::optional<Cell> c = table_->current();
  // Without a current cell, or when read-only, an empty set of fixes is used, and the lambda below
  // then disables both buttons and clears their descriptions.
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
  ensureBuilt();
  // The table keeps its cursor while it has no cells, so the position handed over by a button may
  // lie outside the present grid.
  if (cell.row >= table_->rowCount() || cell.column >= table_->columnCount()) return;
  if (readOnly_) return;
  const Cell& c = grid_->at(cell);
  const contrastgrid::Fixes fixes = grid_->fixes(c);
  const std::optional<Rgb>& colour = text ? fixes.text : fixes.background;
  if (!colour) return;
  // The cell counts within the grid, which leaves out the colours not chosen. The index is
  // translated before it is sent, so that listeners can use it on the full list.
  emit fixChosen(entryOfGridIndex(text ? c.text : c.background), *colour);
}

void ContrastGridView::takeCell(GridCell cell) {
  ensureBuilt();
  const Cell& c = grid_->at(cell);
  // The colours come from entries(), not from seen(), so a pair taken under a simulated vision is
  // the palette's own and not the simulated one.
  emit pairTaken(grid_->entries()[static_cast<std::size_t>(c.text)].colour,
                 grid_->entries()[static_cast<std::size_t>(c.background)].colour);
}

void ContrastGridView::copyToClipboard(Format format) const {
  ensureBuilt();
  const QString text = Text(format == Format::Html ? grid_->html() : grid_->markdown());
  auto* mime = new QMimeData;
  mime->setText(text);
  // The HTML source goes out as plain text as well, so a text editor receives the markup while a
  // program that understands rich text receives the page. The clipboard takes ownership of the
  // mime object.
  if (format == Format::Html) mime->setHtml(text);
  QGuiApplication::clipboard()->setMimeData(mime);
}

QString ContrastGridView::saveTo(const QString& path, Format format) const {
  ensureBuilt();
  // WriteTextFile reports success as an empty optional, which becomes an empty string here; a text
  // that is not empty is the reason for a failure.
  return WriteTextFile(path, format == Format::Html ? grid_->html() : grid_->markdown()).value_or(QString());
}

void ContrastGridView::saveWithDialog(Format format) {
  const bool html = format == Format::Html;
  // The dialog asks before it replaces a file.
  const QString path = QFileDialog::getSaveFileName(
      this, html ? QStringLiteral("Save the grid as HTML") : QStringLiteral("Save the grid as Markdown"),
      html ? QStringLiteral("contrast-grid.html") : QStringLiteral("contrast-grid.md"),
      html ? QStringLiteral("HTML pages (*.html *.htm)") : QStringLiteral("Markdown (*.md *.markdown)"));
  // An empty path means the dialog was cancelled, which is not an error and needs no message.
  if (path.isEmpty()) return;
  const QString error = saveTo(path, format);
  if (!error.isEmpty())
    QMessageBox::warning(this, QStringLiteral("Export grid"),
                         QStringLiteral("The grid was not saved to %1: %2").arg(path, error));
}

}  // namespace tintora
