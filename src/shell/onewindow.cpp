// SPDX-License-Identifier: MIT
#include "shell/onewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QExposeEvent>
#include <QMouseEvent>
#include <QWindow>

#include "look/look.h"
#include "shell/screenwindow.h"

namespace tintora {

OneWindow::OneWindow(Shell& shell) : shell_(shell) {
  setObjectName(QStringLiteral("oneWindow"));
  // The window shows no text of its own; its pages have their own fonts.
  SetUpScreenWindow(this, QStringLiteral("Tintora"), OwnTextFont(ScreenFont()));
  // The window itself never keeps the focus; it holds it for a moment while
  // the pages change.
  setFocusPolicy(Qt::NoFocus);
}

void OneWindow::adopt(ScreenWindow* screen) {
  screens_.push_back(screen);
  // The control that has the focus when the screen is first shown. Given the
  // focus now, it would take it from the page shown.
  if (QWidget* first = screen->focusWidget()) firstFocus_.emplace(screen, first);
  screen->setParent(this);
  screen->move(0, 0);
  screen->hide();  // hidden until switched to, not shown with the window
}

OneWindow* OneWindow::of(const QWidget* screen) {
  return screen->isWindow() ? nullptr : qobject_cast<OneWindow*>(screen->parentWidget());
}

ScreenWindow* OneWindow::shownScreen() const {
  for (ScreenWindow* s : screens_)
    if (s->isVisibleTo(this)) return s;
  return nullptr;
}

void OneWindow::switchTo(QWidget* target, QWidget* caller) {
  // The focus leaves the page as it leaves a window that is hidden: with the
  // window's deactivation, which checks no entry.
  if (caller && caller->isAncestorOf(QApplication::focusWidget())) setFocus(Qt::ActiveWindowFocusReason);
  target->show();
  if (caller) caller->hide();
  setWindowTitle(target->windowTitle());
  // The window takes the page's size, and stays sizeable as a screen's own
  // window is on X11: maximized, full screen or made larger, the page keeps
  // its place at the top left on the window's background. A size the
  // compositor has set (maximized, full screen) is kept, since a buffer of
  // any other size then ends the connection.
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) resize(target->size());
  show();
  activateWindow();
  QWidget* f = target->focusWidget();
  if (const auto first = firstFocus_.find(target); first != firstFocus_.end()) {
    if (!f) f = first->second;
    firstFocus_.erase(first);
  }
  if (f) f->setFocus(Qt::ActiveWindowFocusReason);
}

void OneWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  shell_.exit->quit();
}

void OneWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!watching_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    watching_ = true;
  }
}

void OneWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Back from maximized or full screen, the window takes the shown page's
  // size again: the page may have changed meanwhile.
  if (event->type() == QEvent::WindowStateChange &&
      !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
    if (ScreenWindow* page = shownScreen()) resize(page->size());
}

bool OneWindow::eventFilter(QObject* watched, QEvent* event) {
  // What the window system tells the window, the shown page hears as its own.
  if (watched == windowHandle())
    if (ScreenWindow* page = shownScreen()) page->windowEvent(event);
  return QWidget::eventFilter(watched, event);
}

}  // namespace tintora
