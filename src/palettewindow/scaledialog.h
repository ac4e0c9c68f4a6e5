// SPDX-License-Identifier: MIT
// "New scale": a colour's tonal scale, previewed step by step with each
// step's contrast on white and on black, by lightness or towards the ratio
// targets of a preset, to add to the palette as one step.
#pragma once

#include <QDialog>

#include <vector>

#include "colour/rgb.h"
#include "scales/scale.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tintora {

class ScaleDialog final : public QDialog {
  Q_OBJECT

 public:
  ScaleDialog(const Rgb& seed, QWidget* parent = nullptr);

  // The steps the preview shows, named; empty while the colour cannot be
  // read or a target cannot be reached.
  const std::vector<scales::Step>& steps() const { return steps_; }
  QString scaleName() const;

  // The presets of ratio targets, after "Off".
  static constexpr int kTextOnWhite = 1;
  static constexpr int kTextOnBlack = 2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void update();

  QLineEdit* colour_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* targets_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* add_ = nullptr;
  std::vector<scales::Step> steps_;
};

}  // namespace tintora
