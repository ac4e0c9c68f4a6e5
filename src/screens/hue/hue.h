// SPDX-License-Identifier: MIT
// The hues screen: foreground and background from the colour dialog.
#pragma once

#include "core/hue/hue.h"
#include "shell/screenwindow.h"

class QLineEdit;

namespace Ui {
class Tfo4Hues;
}

namespace tintora {

class ContrastStrip;

class Tfo4Hues : public ScreenWindow, private hue::HueControls {
  Q_OBJECT

 public:
  Tfo4Hues(hue::HueState& state, Shell& shell);
  ~Tfo4Hues() override;

  Ui::Tfo4Hues& ui() { return *ui_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private slots:
  void bu424bitClick();
  void bu4HtmlClick();
  void Button1Click();
  void bu4QuitClick();
  void bu4ForeClick();
  void bu4BackClick();

 private:
  void setText(hue::Box box, const std::string& text) override;
  void drawPreview() override;
  void describePreview();

  Ui::Tfo4Hues* ui_;
  hue::HueState& state_;
  hue::HueScreen logic_;
  QWidget* previewArea_ = nullptr;
  ContrastStrip* strip_ = nullptr;
};

}  // namespace tintora
