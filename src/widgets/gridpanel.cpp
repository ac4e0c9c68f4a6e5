// SPDX-License-Identifier: MIT
#include "widgets/gridpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QShortcut>

#include "look/painting.h"
#include "widgets/accessiblegrid.h"
#include "widgets/announcer.h"

namespace tintora {

namespace {

// Moves the keyboard focus between a window's controls and its grid panels, and shows the cells to
// screen readers. GridKeys handles F6 and remembers the control the focus came from; a panel asks
// it for the way back on Escape and Tab. A panel paints only its cursor ring and hands a taken
// cell to the screen's callback as a point. The accessible classes ask the panel for names, places
// and the cursor, so they keep no copy of these. Without AddGridKeys on the window, Escape and Tab
// in a panel have no effect.
const QString kF6 = QStringLiteral("F6 moves the keyboard focus here, the arrow keys choose a cell, Enter takes it");

// The windows' F6 key and the control that had the focus before a panel.
class GridKeys final : public QObject {
  Q_OBJECT

 public:
  // The window is the parent, so it owns this object and of() can find it there.
  GridKeys(QWidget* window, std::vector<GridPanel*> panels) : QObject(window), window_(window), panels_(std::move(panels)) {
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), window);
    f6->setContext(Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this, [this] { next(); });
  }

  // Looks only among the window's direct children, so the keys of a dialog parented to the window
  // are not taken for its own.
  static GridKeys* of(QWidget* window) {
    return window->findChild<GridKeys*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // F6: into the first panel, on to the next, or back out after the last.
  void next() {
    QWidget* focus = QApplication::focusWidget();
    const auto at = std::find(panels_.begin(), panels_.end(), focus);
    if (at == panels_.end()) {
      // Stored only when the focus comes from outside the panels. With panels A and B, F6 in a
      // code box stores the box and enters A, a second F6 enters B and keeps the box, and a third
      // returns to it.
      previous_ = focus && window_->isAncestorOf(focus) ? focus : nullptr;
      panels_.front()->enter();
    } else if (at + 1 != panels_.end()) {
      (*(at + 1))->enter();
    } else {
      leave();
    }
  }

  // Back to the control that had the focus. The window's controls take it
  // as the focus coming back to them (as after a menu), not as the user
  // entering them anew.
  QWidget* leave() {
    QWidget* back = previous_;
    // The QPointer turns null if the control was deleted meanwhile. A hidden or disabled control
    // cannot take the focus either, so the panel just loses it, and the null result tells the Tab
    // handling that there is nowhere to go on from.
    if (!back || !back->isVisible() || !back->isEnabled()) back = nullptr;
    if (back) {
      back->setFocus(Qt::ActiveWindowFocusReason);
    } else if (QWidget* focus = QApplication::focusWidget()) {
      focus->clearFocus();
    }
    return back;
  }

 private:
  QWidget* window_;
  std::vector<GridPanel*> panels_;
  QPointer<QWidget> previous_;
};

// --- screen readers ---

class PanelAccessible final : public AccessibleGrid {
 public:
  explicit PanelAccessible(GridPanel* panel) : AccessibleGrid(panel) {}

  GridPanel* panel() const { return static_cast<GridPanel*>(widget()); }
  int rows() const override { return panel()->grid().rows; }
  int columns() const override { return panel()->grid().columns; }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Screen readers ask in global coordinates while cellRect answers in the panel's pixels. A
    // point in no cell gives null.
    const QPoint local = panel()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
      if (panel()->cellRect(i).contains(local)) return child(i);
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return panel()->hasFocus() ? child(panel()->cursor()) : nullptr;
  }

 protected:
  QAccessibleInterface* makeCell(int index) const override;
};

// One cell as a button, known by its panel and index. A screen reader may hold it after the panel
// is destroyed, so the panel is a QPointer and is tested before use.
class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public AccessibleGridPlace {
 public:
  CellAccessible(GridPanel* panel, int index) : AccessibleGridPlace(index), panel_(panel) {}

  bool isValid() const override { return !panel_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return panel_ ? panel_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(panel_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!panel_) return {};
    if (t == QAccessible::Name) return panel_->cellName(index());
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!panel_) return {};
    const QRect r = panel_->cellRect(index());
    return QRect(panel_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.focused = panel_ && panel_->hasFocus() && panel_->cursor() == index();
    if (!panel_ || !panel_->isVisible()) s.invisible = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Each cast must name the interface: with several base classes their addresses differ, and the
    // caller turns the void pointer straight back into that type.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return panel_ ? panel_->actions() : QStringList(); }
  void doAction(const QString& name) override {
    if (!panel_) return;
    // The position in the list is the action number that act() expects; an unknown name gives -1
    // and is ignored.
    const int action = static_cast<int>(panel_->actions().indexOf(name));
    if (action >= 0) panel_->act(index(), action);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  bool isSelected() const override { return false; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<GridPanel> panel_;
};

QAccessibleInterface* PanelAccessible::makeCell(int index) const { return new CellAccessible(panel(), index); }

QAccessibleInterface* PanelFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("tintora::GridPanel") && object && object->isWidgetType())
    return new PanelAccessible(static_cast<GridPanel*>(object));
  // Null lets Qt try its other factories for the object.
  return nullptr;
}

}  // namespace

GridPanel::GridPanel(QWidget* window, Setup setup) : QWidget(window), s_(std::move(setup)) {
  // The static's initialiser runs once, at the first panel, however many are made.
  static const bool factory = [] {
    QAccessible::installFactory(PanelFactory);
    return true;
  }();
  (void)factory;
  // The mouse reaches the window beneath, as if this area were not there;
  // Tab never comes here.
  SetUpAccessibleArea(this, s_.area, s_.name, s_.description + QStringLiteral("; ") + kF6);
}

// CellRect works in window pixels, so the area's corner is taken off: with the area at left 100, a
// cell at 140 lies at 40 in the panel.
QRect GridPanel::cellRect(int index) const {
  return ToQRect(CellRect(s_.grid, s_.grid.cellOf(index))).translated(-s_.area.left, -s_.area.top);
}

// Inside the cell, clear of its outline and of any frame around it.
QRect GridPanel::markRect(int index) const { return cellRect(index).adjusted(2, 2, -2, -2); }

void GridPanel::enter() {
  const std::optional<int> start = s_.startCell();
  // Set before the focus moves, because focusInEvent marks and reports the cell at cursor_.
  cursor_ = start.value_or(0);
  if (hasFocus()) {
    // With the focus already here no focusInEvent would follow, so the ring is repainted directly.
    update();
  } else {
    setFocus(Qt::ActiveWindowFocusReason);
  }
}

void GridPanel::act(int index, int action) {
  // Callers may pass an index from outside the panel, so one out of range does nothing.
  if (index < 0 || index >= s_.grid.count()) return;
  const Rect cell = CellRect(s_.grid, s_.grid.cellOf(index));
  // Said once, with the contrast verdict the take brings, if any.
  const OneAnnouncement one;
  const QString name = cellName(index);
  Announce(this, s_.actions.size() < 2 ? QStringLiteral("%1 chosen").arg(name)
                 : action == 0         ? QStringLiteral("%1 taken as foreground").arg(name)
                                       : QStringLiteral("%1 taken as background").arg(name));
  // Window pixels again, hence CellRect and not cellRect: a cell at left 140 and 20 wide is taken
  // at x 150. Any action but 0 counts as the background side, even in a panel with a single
  // action.
  s_.take(cell.left + cell.width() / 2, cell.top + cell.height() / 2, action == 0 ? Side::Fore : Side::Back);
}

void GridPanel::moveTo(int index) {
  // A move that stays on the cell, as at an edge, causes no repaint and no second report.
  if (index == cursor_) return;
  const int old = cursor_;
  cursor_ = index;
  // Only the old and new marks are repainted, each with a pixel to spare.
  update(markRect(old).adjusted(-1, -1, 1, 1));
  update(markRect(cursor_).adjusted(-1, -1, 1, 1));
  if (hasFocus()) ReportCellFocus(this, cursor_);
}

void GridPanel::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update(markRect(cursor_).adjusted(-1, -1, 1, 1));
  // Screen readers hear the panel's name, then the cell the cursor is on.
  ReportFocusOnCell(this, cursor_);
}

void GridPanel::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(markRect(cursor_).adjusted(-1, -1, 1, 1));
}

void GridPanel::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  // A black ring with a white one inside it: clear on every colour.
  QPainter p(this);
  // An outline covers one pixel more than its rectangle's width, so a mark 16 wide needs a
  // rectangle of 15.
  const QRect r = markRect(cursor_).adjusted(0, 0, -1, -1);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(r);
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(r.adjusted(1, 1, -1, -1));
}

void GridPanel::keyPressEvent(QKeyEvent* event) {
  const Grid& g = s_.grid;
  // Goes from index to cell, lets Moved apply the step, and turns the result back into an index
  // for moveTo.
  const auto move = [&](GridMove m) { moveTo(g.indexOf(Moved(g, g.cellOf(cursor_), m))); };
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Left:
      return move(GridMove::Left);
    case Qt::Key_Right:
      return move(GridMove::Right);
    case Qt::Key_Up:
      return move(GridMove::Up);
    case Qt::Key_Down:
      return move(GridMove::Down);
    case Qt::Key_Home:
      return move(GridMove::RowStart);
    case Qt::Key_End:
      return move(GridMove::RowEnd);
    case Qt::Key_PageUp:
      return move(GridMove::FirstRow);
    case Qt::Key_PageDown:
      return move(GridMove::LastRow);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      return act(cursor_, shift ? 1 : 0);
    case Qt::Key_Menu:
      return act(cursor_, 1);
    case Qt::Key_Escape:
      if (GridKeys* keys = GridKeys::of(window())) keys->leave();
      // Returning without the base class leaves the key accepted, so Escape does not travel on to
      // the window.
      return;
    default:
      // The base class ignores keys it has no use for, which passes them on to the parent.
      QWidget::keyPressEvent(event);
  }
}

bool GridPanel::focusNextPrevChild(bool next) {
  // Tab goes on along the screen's own Tab ring, from the control that had
  // the focus, as that control takes the key.
  if (GridKeys* keys = GridKeys::of(window()))
    if (QWidget* back = keys->leave()) {
      // The focus is already back on the control, so this made-up key acts as if pressed there.
      // Backtab carries Shift, as it does from a keyboard.
      QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
                    next ? Qt::NoModifier : Qt::ShiftModifier);
      QApplication::sendEvent(back, &tab);
    }
  // True even when there was nowhere to go, so Qt does not pick a next widget itself.
  return true;
}

void AddGridKeys(QWidget* window, const std::vector<GridPanel*>& panels) {
  // next() takes the front panel unchecked, so an empty list gets no keys. A second call for a
  // window is ignored, since two F6 shortcuts there would be ambiguous and neither would fire.
  if (!panels.empty() && !GridKeys::of(window)) new GridKeys(window, panels);
}

}  // namespace tintora

#include "gridpanel.moc"
