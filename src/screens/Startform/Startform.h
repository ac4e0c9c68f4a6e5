// SPDX-License-Identifier: MIT
// The start screen: title, version, disclaimer and the four ways in.
#pragma once

#include "shell/screenwindow.h"

namespace Ui {
class Tfo1Start;
}

namespace tintora {

class Tfo1Start : public ScreenWindow {
  Q_OBJECT

 public:
  explicit Tfo1Start(Shell& shell);
  ~Tfo1Start() override;

  Ui::Tfo1Start& ui() { return *ui_; }

 private slots:
  void bu124bitClick();
  void bu1QuitClick();
  void bu1namesClick();
  void Button1Click();
  void bu1NetscapeClick();

 private:
  Ui::Tfo1Start* ui_;
};

}  // namespace tintora
