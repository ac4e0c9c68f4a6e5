// SPDX-License-Identifier: MIT
// Base of the five screen windows: the shared window properties and the
// close handler that ends the program.
#pragma once

#include <QWidget>

#include "look/look.h"
#include "shell/shell.h"

namespace tintora {

class ScreenWindow : public QWidget {
  Q_OBJECT

 public:
  Shell& shell() { return shell_; }

  // An event of the native window the screen is shown in: a request to paint
  // or a mouse press. The screen's own window, or the one window whose page
  // it is, passes them on.
  void windowEvent(QEvent* event);

 protected:
  explicit ScreenWindow(Shell& shell) : shell_(shell) {}

  // Sets the shared window properties once the window description is loaded;
  // firstFocus, the first control in the tab order, has the keyboard focus
  // when the window is first shown. The window's font is the screen font
  // unless another is given.
  void setUpWindow(QWidget* firstFocus, const QFont& font = ScreenFont());

  // Closing any window in any way ends the program at once.
  void closeEvent(QCloseEvent* event) override;

  // Shows another screen and hides this one.
  void showScreen(QWidget* target) { ShowScreen(target, this); }

  void quit() { shell_.exit->quit(); }

  // Runs when the window system asks the window to paint itself: its first
  // showing, each showing again, uncovering, resizing. The program's own
  // redraws (update, repaint) do not run it.
  virtual void windowPaint() {}

  // Whether the last mouse press in this window fell on its own surface, not
  // on one of its controls (labels count as controls). A release is a click on
  // the window only when its press was one too: a press that began on a
  // control belongs to that control, wherever it is released.
  bool pressBeganOnSurface() const { return pressOnSurface_; }

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  Shell& shell_;

 private:
  bool watchingWindow_ = false;
  bool pressOnSurface_ = false;
};

}  // namespace tintora
