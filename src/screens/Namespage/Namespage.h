// The HTML colour names screen.
#pragma once

#include "shell/screenwindow.h"

namespace Ui {
class Tfo3Names;
}

namespace tintora {

class Tfo3Names : public ScreenWindow {
  Q_OBJECT

 public:
  explicit Tfo3Names(Shell& shell);
  ~Tfo3Names() override;

  Ui::Tfo3Names& ui() { return *ui_; }

 private slots:
  void bu3QuitClick();
  void bu3ToColoursClick();
  void bu3HuesClick();
  void bu3NetscapeClick();

 private:
  Ui::Tfo3Names* ui_;
};

}  // namespace tintora
