// The browser palettes screen: the 216 browser-safe and 40 system-only colours.
#pragma once

#include "shell/screenwindow.h"

namespace Ui {
class Tfo5Netscape;
}

namespace tintora {

class Tfo5Netscape : public ScreenWindow {
  Q_OBJECT

 public:
  explicit Tfo5Netscape(Shell& shell);
  ~Tfo5Netscape() override;

  Ui::Tfo5Netscape& ui() { return *ui_; }

 private slots:
  void Button2Click();
  void Button3Click();
  void bu5HuesClick();
  void Button1Click();

 private:
  Ui::Tfo5Netscape* ui_;
};

}  // namespace tintora
