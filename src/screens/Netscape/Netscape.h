// SPDX-License-Identifier: MIT
// The browser palettes screen: the 216 browser-safe and 40 system-only colours.
#pragma once

#include "core/palettes/palettes.h"
#include "shell/screenwindow.h"

namespace Ui {
class Tfo5Netscape;
}

namespace tintora {

class ContrastStrip;

class Tfo5Netscape : public ScreenWindow, private palettes::NetscapeControls {
  Q_OBJECT

 public:
  Tfo5Netscape(palettes::NetscapeState& state, Shell& shell);
  ~Tfo5Netscape() override;

  Ui::Tfo5Netscape& ui() { return *ui_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void windowPaint() override;

 private slots:
  void Button2Click();
  void Button3Click();
  void bu5HuesClick();
  void Button1Click();

 private:
  void setForeText(const std::string& text) override;
  void setBackText(const std::string& text) override;
  void drawPreview() override;
  void describePreview();

  Ui::Tfo5Netscape* ui_;
  palettes::NetscapeState& state_;
  palettes::NetscapeScreen logic_;
  QWidget* previewArea_ = nullptr;
  ContrastStrip* strip_ = nullptr;
};

}  // namespace tintora
