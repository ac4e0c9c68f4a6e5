// The names screen's list: a list box that reports the release of a mouse
// button once it has finished with it, and whose selection a click never clears.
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
    emit mouseReleased();
  }

  // A press or release away from every entry (a release dragged off the list)
  // leaves the selection as it is; only a choice of another entry changes it.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
  }
};

}  // namespace tintora
