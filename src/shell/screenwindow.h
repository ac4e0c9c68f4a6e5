// Base of the five screen windows: the shared window properties and the
// close handler that ends the program.
#pragma once

#include <QWidget>

#include "shell/shell.h"

namespace tintora {

class ScreenWindow : public QWidget {
  Q_OBJECT

 public:
  Shell& shell() { return shell_; }

 protected:
  explicit ScreenWindow(Shell& shell) : shell_(shell) {}

  // Sets the shared window properties once the window description is loaded.
  void setUpWindow() { SetUpScreenWindow(this, windowTitle()); }

  // FormClose: closing any window in any way ends the program at once.
  void closeEvent(QCloseEvent* event) override;

  // Shows another screen and hides this one.
  void showScreen(QWidget* target) { ShowScreen(target, this); }

  void quit() { shell_.exit->quit(); }

  Shell& shell_;
};

}  // namespace tintora
