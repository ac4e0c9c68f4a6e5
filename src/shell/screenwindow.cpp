#include "shell/screenwindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

namespace tintora {

void ScreenWindow::setUpWindow(QWidget* firstFocus) {
  SetUpScreenWindow(this, windowTitle());
  SetUpPanels(this);
  firstFocus->setFocus();
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  quit();
}

void ScreenWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window system's requests to paint arrive as expose events on the
  // native window, which exists from the first showing on.
  if (!watchingWindow_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    watchingWindow_ = true;
  }
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle()) {
    if (event->type() == QEvent::Expose && windowHandle()->isExposed()) windowPaint();
    // Every press reaches the native window first, before the control under
    // the pointer, which then holds the mouse until the release.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      pressOnSurface_ = childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tintora
