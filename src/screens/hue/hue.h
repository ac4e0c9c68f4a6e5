// The hues screen: foreground and background from the colour dialog.
#pragma once

#include "shell/screenwindow.h"

namespace Ui {
class Tfo4Hues;
}

namespace tintora {

class Tfo4Hues : public ScreenWindow {
  Q_OBJECT

 public:
  explicit Tfo4Hues(Shell& shell);
  ~Tfo4Hues() override;

  Ui::Tfo4Hues& ui() { return *ui_; }

 private slots:
  void bu424bitClick();
  void bu4HtmlClick();
  void Button1Click();
  void bu4QuitClick();

 private:
  Ui::Tfo4Hues* ui_;
};

}  // namespace tintora
