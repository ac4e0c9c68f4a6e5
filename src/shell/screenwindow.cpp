// SPDX-License-Identifier: MIT
#include "shell/screenwindow.h"

#include "look/look.h"

#include <QCloseEvent>
#include <QExposeEvent>
#include <QMouseEvent>
#include <QWindow>

namespace tintora {

namespace {

QRegion ExposedArea(const QExposeEvent* event) {
  // The area is the one thing that tells a closed hint from a window shown or
  // uncovered; Qt keeps it on the event though it asks widgets to use their
  // paint events instead.
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  return event->region();
  QT_WARNING_POP
}

}  // namespace

void ScreenWindow::setUpWindow(QWidget* firstFocus, const QFont& font) {
  SetUpScreenWindow(this, windowTitle(), font);
  SetUpPanels(this);
  firstFocus->setFocus();
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  quit();
}

void ScreenWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The screens are worked from the keyboard: the control that has the focus
  // when a screen appears shows its focus ring at once, not from the first
  // Tab on (Fusion draws the ring only in a window whose focus the keyboard
  // has moved). On Wayland the window is the one window of all the pages.
  window()->setAttribute(Qt::WA_KeyboardFocusChange);
  // The window system's requests to paint arrive as expose events on the
  // native window, which exists from the first showing on.
  if (isWindow()) {
    if (!watchingWindow_ && windowHandle()) {
      windowHandle()->installEventFilter(this);
      watchingWindow_ = true;
    }
    return;
  }
  // A page of the one window: its showing is the window system's request to
  // paint it, as the mapping of a window of its own would be.
  QMetaObject::invokeMethod(
      this, [this] { if (isVisible()) windowPaint(); }, Qt::QueuedConnection);
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle()) windowEvent(event);
  return QWidget::eventFilter(watched, event);
}

void ScreenWindow::windowEvent(QEvent* event) {
  QWindow* native = window()->windowHandle();
  // The window system asks for a paint: the program's own hints and menus
  // closing over the window do not count, as they put back what they covered.
  if (event->type() == QEvent::Expose && native && native->isExposed() &&
      !CoveredOnlyByOwnPopups(this, ExposedArea(static_cast<QExposeEvent*>(event))))
    windowPaint();
  // Every press reaches the native window first, before the control under
  // the pointer, which then holds the mouse until the release.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    const QPoint at = mapFrom(window(), static_cast<QMouseEvent*>(event)->position().toPoint());
    pressOnSurface_ = childAt(at) == nullptr;
  }
}

}  // namespace tintora
