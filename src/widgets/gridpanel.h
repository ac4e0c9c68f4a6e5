// SPDX-License-Identifier: MIT
// The colour grids for the keyboard and for screen readers. Each panel of a
// grid is an area over the painted cells that the mouse passes straight
// through (clicks keep their own handling and never move the focus). F6
// gives the keyboard focus to the screen's first panel, on the cell of the
// screen's current colour; a second F6 goes to the next panel, if any, and
// the last F6 or Escape gives the focus back to the control that had it. In
// a panel the arrows move a cursor (Home and End to the row's ends, Page Up
// and Page Down to the first and last row), Enter or Space take the cell as
// the left button would, Shift+Enter or the Menu key as the right button
// would, and Tab goes on from the control that had the focus along the
// screen's own Tab ring. Screen readers see each cell as a button named by
// its colour, with actions that take it.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "core/grid/grid.h"
#include "core/side.h"

namespace tintora {

class GridPanel final : public QWidget {
  Q_OBJECT

 public:
  struct Setup {
    Grid grid;
    Rect area;             // the painted area it covers, in window pixels
    QString name;          // the accessible name
    QString description;   // the accessible description (the F6 sentence is added)
    std::function<QString(int index)> cellName;      // a cell's name for screen readers
    std::function<std::optional<int>()> startCell;   // the cell of the screen's current colour, if here
    // A left (or right) click at a window point: the middle of the cell taken.
    std::function<void(int x, int y, Side side)> take;
    QStringList actions;   // the actions' names: take as foreground, then as background
  };

  GridPanel(QWidget* window, Setup setup);

  const Grid& grid() const { return s_.grid; }
  int cursor() const { return cursor_; }
  QString cellName(int index) const { return s_.cellName(index); }
  const QStringList& actions() const { return s_.actions; }
  // Takes a cell as the action of that number would (0: foreground).
  void act(int index, int action);
  // Where a cell lies, in this area's pixels.
  QRect cellRect(int index) const;

  // Gives this panel the focus on the cell of the current colour (or the first).
  void enter();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void moveTo(int index);
  QRect markRect(int index) const;

  Setup s_;
  int cursor_ = 0;
};

// Makes F6 and Escape move the focus between a window's controls and its grid
// panels, in the order given.
void AddGridKeys(QWidget* window, const std::vector<GridPanel*>& panels);

}  // namespace tintora
