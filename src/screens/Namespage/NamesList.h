// SPDX-License-Identifier: MIT
// The names screen's list: a list box that reports the release of a mouse
// button once it has finished with it, whose selection nothing clears, and
// which comes to rest with its current entry on the selected one, in view.
#pragma once

#include <QListWidget>

namespace tintora {

class NamesList : public QListWidget {
  Q_OBJECT

 public:
  using QListWidget::QListWidget;

 signals:
  // A mouse button was released over the list (or after a press on it).
  void mouseReleased();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QListWidget::mouseReleaseEvent(event);
    settle();
    emit mouseReleased();
  }

  // The list tells screen readers that its current entry has the focus only
  // while it has the focus: a name chosen from the patches moves the
  // selection here while the focus stays in the patches.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    if (hasFocus())
      QListWidget::currentChanged(current, previous);
    else
      QAbstractItemView::currentChanged(current, previous);
  }

  // A press or release away from every entry (a release dragged off the list)
  // leaves the selection as it is; only a choice of another entry changes it.
  // Ctrl+click and Ctrl+Space on the selected entry keep it selected.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
      return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
  }

 public:
  // Ends a drag's scrolling and brings the current entry onto the selected
  // one, scrolled into view: a drag past the list's ends, Ctrl with the arrow
  // keys and the like can leave the two apart, or the selection out of view.
  void settle() {
    stopAutoScroll();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    if (currentIndex() != selected.first())
      selectionModel()->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
    scrollTo(selected.first());
  }
};

}  // namespace tintora
