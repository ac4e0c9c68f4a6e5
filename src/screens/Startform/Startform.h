// SPDX-License-Identifier: MIT
// The start screen: title, version, disclaimer and the four ways in.
//
// Names used here:
//   Tfo1Start, fo1Start   the start screen's window class and its one window
//   la1Title, la1version  the title and the version line
//   la1Suggestions        the red line inviting suggestions
//   bu124bit, bu1names    buttons to the 24-bit colours and HTML colours screens
//   Button1               the button to the hues screen
//   bu1Netscape           the button to the browser palettes screen
//   bu1Quit               the Quit button
#pragma once

#include <memory>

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
  std::unique_ptr<Ui::Tfo1Start> ui_;
};

}  // namespace tintora
