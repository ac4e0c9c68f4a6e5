// SPDX-License-Identifier: MIT
#include "palettewindow/swatchview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <map>

#include "look/painting.h"

namespace tintora {

namespace {

// Marks a drag as a row of a swatch model. SwatchModel::mimeData() writes the data and
// SwatchView::draggedRow() reads it.
const QString kSwatchMime = QStringLiteral("application/x-tintora-swatch-row");
constexpr int kCellWidth = 96;
constexpr int kCellHeight = 66;
constexpr int kSquareHeight = 34;

// The numbers are the positions that act() finds through actionNames(), so the order matters: the
// two ways to take a colour come first because a read-only view offers just those.
QString ActionName(int n) {
  switch (n) {
    case 0:
      return QStringLiteral("Take as foreground");
    case 1:
      return QStringLiteral("Take as background");
    case 2:
      return QStringLiteral("Rename");
    default:
      return QStringLiteral("Delete");
  }
}

// A swatch: its colour in a square, its name and its code below.
class SwatchDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The same size for every swatch, as the view's uniform item sizes require.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {kCellWidth, kCellHeight};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // swatchRect() repeats these insets and those of the square; change them together. For a cell
    // of 96 by 66 at 0,0 this rectangle is 92 wide, and the square starts at 6,4 and measures 84
    // by 34.
    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected) p->fillRect(option.rect, option.palette.color(QPalette::Highlight));
    const QColor colour = index.data(Qt::DecorationRole).value<QColor>();
    // The outline is the square's outer logical pixel and the colour fills
    // what it encloses: both are filled, never stroked, so that at any scale
    // factor the colour stops where its outline starts.
    const QRect square(cell.left() + 4, cell.top() + 2, cell.width() - 8, kSquareHeight);
    p->fillRect(square, Qt::black);
    p->fillRect(square.adjusted(1, 1, -1, -1), colour);
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics metrics(option.font);
    // In a cell 66 high this line starts at 39, which leaves 27 pixels for the name and the code.
    // An unnamed swatch keeps the empty line, so codes stay level across a row.
    const QRect nameLine(cell.left(), square.bottom() + 2, cell.width(), metrics.height());
    p->drawText(nameLine, Qt::AlignHCenter,
                metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, cell.width()));
    p->drawText(nameLine.translated(0, metrics.height()), Qt::AlignHCenter, index.data(Qt::UserRole).toString());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
      p->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
      // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so both
      // are reduced by one to keep it inside the cell.
      p->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
  }

  // The rename editor covers only the part below the square, so the colour stays in sight. A cell
  // 66 high gives it 30 pixels, starting at 36.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const QRect r = option.rect;
    editor->setGeometry(r.left(), r.top() + kSquareHeight + 2, r.width(), r.height() - kSquareHeight - 2);
  }
};

// --- screen readers ---

class SwatchAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds a row number and not a swatch: after a change of the model the same object describes
  // whatever is in that row now. The guarded pointer becomes null when the view is destroyed,
  // hence the checks of view_ in the methods below.
  SwatchAccessible(SwatchView* view, int row) : view_(view), row_(row) {}

  // Also false for a row past the end, as when the palette has become shorter.
  bool isValid() const override { return !view_.isNull() && view_->swatchModel()->swatchAt(row_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    const saved::Swatch* s = view_ ? view_->swatchModel()->swatchAt(row_) : nullptr;
    if (!s || t != QAccessible::Name) return {};
    return SwatchModel::describe(*s);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!view_) return {};
    // visualRect() is in the viewport's coordinates, so the viewport and not the view maps it to
    // the screen.
    const QRect r = view_->visualRect(view_->model()->index(row_, 0));
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.focused = view_ && view_->hasFocus() && view_->currentRow() == row_;
    // The view allows a single selection, so the current row stands for the selected one.
    s.selected = view_ && view_->currentRow() == row_;
    if (!view_ || !view_->isVisible()) s.invisible = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the action interface is the second base, at another address than the
    // object itself, and the caller gets only an untyped pointer.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return view_ ? view_->actionNames() : QStringList(); }
  void doAction(const QString& name) override {
    if (view_) view_->act(row_, name);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<SwatchView> view_;
  int row_;
};

class SwatchViewAccessible final : public QAccessibleWidget {
 public:
  explicit SwatchViewAccessible(SwatchView* view) : QAccessibleWidget(view, QAccessible::List) {}
  // The interfaces made by child() are registered with QAccessible, which keeps them until they
  // are deleted by id.
  ~SwatchViewAccessible() override {
    for (const auto& [row, id] : items_) QAccessible::deleteAccessibleInterface(id);
  }

  SwatchView* view() const { return static_cast<SwatchView*>(widget()); }
  int childCount() const override { return view()->model()->rowCount(); }
  // Makes a row's interface when it is first asked for and returns the same one afterwards, which
  // indexOfChild() relies on to compare pointers. An entry whose row is gone stays in the map,
  // unreachable here because of the range check, and serves again if the list grows back.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto found = items_.find(index);
    if (found == items_.end())
      found = items_.emplace(index, QAccessible::registerAccessibleInterface(new SwatchAccessible(view(), index))).first;
    return QAccessible::accessibleInterface(found->second);
  }
  // Finds only children that child() has already handed out; for others it returns -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [row, id] : items_)
      if (QAccessible::accessibleInterface(id) == child) return row;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return at.isValid() ? child(at.row()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return view()->hasFocus() && view()->currentRow() >= 0 ? child(view()->currentRow()) : nullptr;
  }

 private:
  mutable std::map<int, QAccessible::Id> items_;
};

// Qt offers the factory other classes too; null leaves those to the other factories. The name must
// be the full one with its namespace, as the class's meta-object reports it.
QAccessibleInterface* SwatchViewFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("tintora::SwatchView") && object && object->isWidgetType())
    return new SwatchViewAccessible(static_cast<SwatchView*>(object));
  return nullptr;
}

}  // namespace

// --- the model ---

SwatchModel::SwatchModel(bool editable, QObject* parent) : QAbstractListModel(parent), editable_(editable) {}

void SwatchModel::setSwatches(std::vector<saved::Swatch> swatches) {
  // A reset makes the views drop their current row, selection and open editor, so an unchanged
  // list must not cause one.
  if (swatches == swatches_) return;
  beginResetModel();
  swatches_ = std::move(swatches);
  endResetModel();
}

// Null for a negative row or one past the end, which lets callers pass -1 for "none". The pointer
// holds only until the swatches are next replaced.
const saved::Swatch* SwatchModel::swatchAt(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < swatches_.size() ? &swatches_[static_cast<std::size_t>(row)]
                                                                        : nullptr;
}

// A swatch named "red" with the code FF0000 reads "red FF0000"; without a name it is the code
// alone.
QString SwatchModel::describe(const saved::Swatch& swatch) {
  const QString code = QString::fromStdString(swatch.colour.code());
  return swatch.name.empty() ? code : QStringLiteral("%1 %2").arg(QString::fromStdString(swatch.name), code);
}

int SwatchModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(swatches_.size());
}

void SwatchModel::setView(const VisionView& view) {
  view_ = view;
  // Only the painted colour depends on the vision view; names and codes stay those of the stored
  // swatch. The check for an empty list avoids announcing a range that ends at row -1.
  if (!swatches_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

QVariant SwatchModel::data(const QModelIndex& index, int role) const {
  const saved::Swatch* s = swatchAt(index.row());
  if (!s) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return QString::fromStdString(s->name);
    case Qt::DecorationRole:
      return ToQColor(Simulate(s->colour, view_));
    case Qt::UserRole:
      return QString::fromStdString(s->colour.code());
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
      // A name whose bytes are not UTF-8 says how it is shown.
      return s->latin1 ? describe(*s) + QStringLiteral(" (name shown as Latin-1)") : describe(*s);
    default:
      return {};
  }
}

// The rename editor's text arrives here. An empty name is passed on like any other.
bool SwatchModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || role != Qt::EditRole || !swatchAt(index.row())) return false;
  // The store decides; the view shows its answer when the palette changes.
  emit renameRequested(index.row(), value.toString());
  return false;
}

Qt::ItemFlags SwatchModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the space around the swatches. SwatchView's own drag handlers do
  // not ask these flags where a drop may land.
  if (!index.isValid()) return editable_ ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable_) f |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
  return f;
}

QStringList SwatchModel::mimeTypes() const { return {kSwatchMime}; }

QMimeData* SwatchModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  // The row, and which model it is of: a view takes only its own swatches.
  data->setData(kSwatchMime, QByteArray::number(indexes.first().row()) + ' ' +
                                 QByteArray::number(reinterpret_cast<quintptr>(this)));
  // Plain text for targets that do not know the swatch type, such as a text field: the code with a
  // # before it.
  data->setText(QStringLiteral("#") + indexes.first().data(Qt::UserRole).toString());
  return data;
}

// --- the view ---

SwatchView::SwatchView(SwatchModel* model, QWidget* parent) : QListView(parent), model_(model) {
  // A static local runs its initialiser once, so the factory is installed with the first view and
  // not again for each later one.
  static const bool factory = [] {
    QAccessible::installFactory(SwatchViewFactory);
    return true;
  }();
  (void)factory;
  setModel(model);
  setItemDelegate(new SwatchDelegate(this));
  setViewMode(QListView::IconMode);
  // The view keeps the palette's order; a drag asks for a move instead.
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setWrapping(true);
  setUniformItemSizes(true);
  // Four pixels more than the cell each way, which makes a grid of 100 by 70.
  setGridSize(QSize(kCellWidth + 4, kCellHeight + 4));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(model->editable() ? QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked
                                    : QAbstractItemView::NoEditTriggers);
  if (model->editable()) {
    // This must come after setMovement(): a static movement switches off dragging and the
    // viewport's drops, and an editable view needs both back.
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
  }
}

int SwatchView::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

// A row that does not exist leaves the current swatch as it is.
void SwatchView::selectRow(int row) {
  const QModelIndex index = model()->index(row, 0);
  if (!index.isValid()) return;
  setCurrentIndex(index);
  scrollTo(index);
}

// The coloured square as the delegate paints it, in the viewport's coordinates.
QRect SwatchView::swatchRect(int row) const {
  const QRect r = visualRect(model()->index(row, 0)).adjusted(2, 2, -2, -2);
  return QRect(r.left() + 4, r.top() + 2, r.width() - 8, kSquareHeight);
}

QStringList SwatchView::actionNames() const {
  QStringList names;
  for (int n = 0; n < (model_->editable() ? 4 : 2); ++n) names << ActionName(n);
  return names;
}

void SwatchView::act(int row, const QString& action) {
  if (!model_->swatchAt(row)) return;
  // The name is looked up among the actions this view offers, so on a read-only view "Rename" and
  // "Delete" give -1 and nothing happens, as with an unknown name.
  const auto n = actionNames().indexOf(action);
  if (n == 0 || n == 1) {
    selectRow(row);
    emit takeRequested(row, n == 0 ? Side::Fore : Side::Back);
  } else if (n == 2) {
    selectRow(row);
    // Opens the editor in place; its text comes back through SwatchModel::setData().
    edit(model()->index(row, 0));
  } else if (n == 3) {
    emit removeRequested(row);
  }
}

void SwatchView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The list view tells screen readers that its new current swatch has the
  // focus, wherever the keyboard is: after an edit made from a colour
  // screen, from the contrast grid or by Ctrl+Z on a button they would
  // follow a focus that is not there. Only with the keyboard here is the
  // swatch reported; otherwise the window says what changed.
  if (hasFocus())
    QListView::currentChanged(current, previous);
  else
    QAbstractItemView::currentChanged(current, previous);
}

void SwatchView::keyPressEvent(QKeyEvent* event) {
  const int row = currentRow();
  // Enter on the number pad carries the keypad modifier; without this it would not count as a
  // plain Enter.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // While a name is being edited, or with no current swatch, every key goes to the list view.
  if (state() != QAbstractItemView::EditingState && row >= 0) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        emit takeRequested(row, mods == Qt::ShiftModifier ? Side::Back : Side::Fore);
        return;
      }
    }
    if (model_->editable()) {
      if (event->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        emit removeRequested(row);
        return;
      }
      if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && mods == Qt::ControlModifier) {
        const int to = event->key() == Qt::Key_Up ? row - 1 : row + 1;
        // At either end nothing is asked for, yet the key is still used up: Ctrl+Up on row 0 gives
        // -1, and the list view must not move the current swatch instead.
        if (to >= 0 && to < model()->rowCount()) emit moveRequested(row, to);
        return;
      }
    }
  }
  QListView::keyPressEvent(event);
}

void SwatchView::mouseReleaseEvent(QMouseEvent* event) {
  // The swatch is looked up before the list view handles the release, so that its handling cannot
  // change which one is meant.
  const QModelIndex at = indexAt(event->position().toPoint());
  QListView::mouseReleaseEvent(event);
  if (!at.isValid()) return;
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    selectRow(at.row());
    emit takeRequested(at.row(), event->button() == Qt::LeftButton ? Side::Fore : Side::Back);
  }
}

// Empty space means the last place. An empty list gives -1, which drop() ignores.
int SwatchView::dropRow(const QPoint& at) const {
  const QModelIndex index = indexAt(at);
  return index.isValid() ? index.row() : model()->rowCount() - 1;
}

// The data is a row, a space and the model's address as a number. Missing or other data fails to
// parse and gives -1, as does a row of another model. The address is only compared, never
// followed.
int SwatchView::draggedRow(const QMimeData* mime) const {
  const QList<QByteArray> parts = mime->data(kSwatchMime).split(' ');
  bool rowOk = false, modelOk = false;
  const int row = parts.value(0).toInt(&rowOk);
  const quintptr from = parts.value(1).toULongLong(&modelOk);
  return rowOk && modelOk && from == reinterpret_cast<quintptr>(model_) ? row : -1;
}

void SwatchView::dragEnterEvent(QDragEnterEvent* event) {
  if (draggedRow(event->mimeData()) >= 0)
    event->acceptProposedAction();
  else
    event->ignore();
}

void SwatchView::dragMoveEvent(QDragMoveEvent* event) {
  if (draggedRow(event->mimeData()) >= 0)
    event->acceptProposedAction();
  else
    event->ignore();
}

void SwatchView::dropEvent(QDropEvent* event) {
  if (!drop(event->mimeData(), event->position().toPoint())) return event->ignore();
  // Nothing is taken out of the model by the drag itself: the move is
  // asked for, and the view follows the palette.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// The row is checked again because the palette may have changed since the drag began. With five
// swatches, dropping row 1 on empty space asks for a move from 1 to 4. A swatch dropped on itself
// counts as handled, but no move is requested.
bool SwatchView::drop(const QMimeData* mime, const QPoint& at) {
  const int from = draggedRow(mime);
  if (from < 0 || !model_->swatchAt(from)) return false;
  const int to = dropRow(at);
  if (to >= 0 && from != to) emit moveRequested(from, to);
  return true;
}

}  // namespace tintora
