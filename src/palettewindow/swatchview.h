// SPDX-License-Identifier: MIT
// A palette's colours as a grid of swatches, each with its name and code.
// The keyboard: arrows move, Enter takes the swatch as the foreground,
// Shift+Enter as the background; the mouse: a left click takes it as the
// foreground, a right click as the background. In an editable view F2 or a
// double click renames, Delete removes, Ctrl+Up and Ctrl+Down move, and a
// swatch can be dragged to another place. Screen readers see each swatch as
// a list item named "name CODE" with actions to take, rename and delete it.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QMimeData>
#include <QStringList>

#include <cstddef>
#include <vector>

#include "core/side.h"
#include "colour/vision.h"
#include "palette/palette.h"

namespace tintora {

class SwatchModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit SwatchModel(bool editable, QObject* parent = nullptr);

  // Shows these swatches; the current entry of any view is kept by its colour.
  void setSwatches(std::vector<saved::Swatch> swatches);
  const std::vector<saved::Swatch>& swatches() const { return swatches_; }
  const saved::Swatch* swatchAt(int row) const;
  bool editable() const { return editable_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

  // Draws the swatches as people with a colour-vision deficiency see them
  // (normal vision: as they are); names, codes and what is taken stay real.
  void setView(const VisionView& view);

  // The text screen readers and tool tips give a swatch: "tomato FF6347".
  static QString describe(const saved::Swatch& swatch);

 signals:
  // The user renamed an entry in place (F2, double click).
  void renameRequested(int row, const QString& name);

 private:
  bool editable_;
  std::vector<saved::Swatch> swatches_;
  VisionView view_;
};

class SwatchView final : public QListView {
  Q_OBJECT

 public:
  explicit SwatchView(SwatchModel* model, QWidget* parent = nullptr);

  SwatchModel* swatchModel() const { return model_; }
  int currentRow() const;
  void selectRow(int row);
  // The swatch's drawn square, in the viewport's pixels.
  QRect swatchRect(int row) const;

  // The actions screen readers offer, in order: take as foreground, take as
  // background, and in an editable view rename and delete.
  QStringList actionNames() const;
  // A swatch of this view dropped at a point of the viewport: asks to move
  // it there. False for anything else.
  bool drop(const QMimeData* mime, const QPoint& at);
  void act(int row, const QString& action);

 signals:
  void takeRequested(int row, tintora::Side side);
  void removeRequested(int row);
  void moveRequested(int from, int to);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int dropRow(const QPoint& at) const;
  // The row a drag carries when it is of this view's swatches, else -1.
  int draggedRow(const QMimeData* mime) const;

  SwatchModel* model_;
};

}  // namespace tintora
