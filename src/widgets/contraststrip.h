// SPDX-License-Identifier: MIT
// The contrast strip along the bottom of a screen: the ratio of the screen's
// foreground on its background with the verdicts of each kind of content and,
// for a failing pair, one-click fixes of either side; on the names screen,
// black and white text on the current colour.
#pragma once

#include <QWidget>

#include "core/contrast/contrastreport.h"

class QPushButton;

namespace tintora {

class ContrastStrip : public QWidget {
  Q_OBJECT

 public:
  // Placed along the bottom of the window, below every other item of it.
  explicit ContrastStrip(QWidget* window);

  // A screen's pair, the moment its preview shows it.
  void showPair(const Rgb& fore, const Rgb& back);
  // The names screen's one colour, as a background.
  void showBackground(const Rgb& colour);

  QPushButton* fixTextButton() const { return fixText_; }
  QPushButton* fixBackgroundButton() const { return fixBackground_; }

 signals:
  // The user asked for a fix: the colour proposed for that side.
  void textFixed(const tintora::Rgb& colour);
  void backgroundFixed(const tintora::Rgb& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void placeButtons();
  // Where a fix button's proposed code stands, right of the button.
  QRect codeArea(const QPushButton* button) const;

  bool pair_ = true;
  bool shown_ = false;
  Rgb fore_, back_;
  Rgb colour_;  // the names screen's colour
  contrast::PairReport pairReport_;
  contrast::SingleReport singleReport_;
  int codeWidth_ = 0;
  int figureX_ = 0;  // where the figure stands, after "Contrast"
  QPushButton* fixText_;
  QPushButton* fixBackground_;
};

}  // namespace tintora
