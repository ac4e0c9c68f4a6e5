// SPDX-License-Identifier: MIT
// One window for all five screens. A Wayland compositor places every window
// it is shown anew, wherever it likes, so switching between five windows
// would make the program jump about the desktop; there the screens become
// pages of this one window, which stays where it is and takes the shown
// screen's caption and size.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>

#include <vector>

#include "shell/shell.h"

namespace tintora {

class ScreenWindow;

class OneWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit OneWindow(Shell& shell);

  // Takes a screen in as a page, hidden.
  void adopt(ScreenWindow* screen);
  // Shows a page in place of another (none at the start), with the keyboard
  // focus where it last was on that page.
  void switchTo(QWidget* target, QWidget* caller);
  // The page shown, or null.
  ScreenWindow* shownScreen() const;

  // The window a screen is a page of, or null when it is a window of its own.
  static OneWindow* of(const QWidget* screen);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Shell& shell_;
  std::vector<ScreenWindow*> screens_;
  // Pages not shown yet, with the control that takes the focus then.
  std::map<const QWidget*, QPointer<QWidget>> firstFocus_;
  bool watching_ = false;
};

}  // namespace tintora
