// SPDX-License-Identifier: MIT
#include "shell/shell.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "look/look.h"
#include "shell/appicon.h"
#include "shell/fixedsize.h"
#include "shell/onewindow.h"

namespace tintora {

void EventLoopExit::quit() { QCoreApplication::exit(0); }

void SystemBeeper::beep() { QApplication::beep(); }

MouseButton ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

void ShowScreen(QWidget* target, QWidget* caller) {
  if (OneWindow* one = OneWindow::of(target)) return one->switchTo(target, caller);
  // A window that is mapped again comes on top of the others by itself.
  target->show();
  // Without a window manager showing a window does not activate it, and a
  // window that is not active has no keyboard focus.
  target->activateWindow();
  caller->hide();
}

namespace {

// Gives the windows the program's icon once the first of them is on the
// screen: drawn before, the icon's sizes would hold that window back by a
// twentieth of its time to appear. The window manager shows the icon as soon
// as it is set.
class IconOnceShown final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched->isWindowType() && !scheduled_) {
      scheduled_ = true;
      QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(AppIcon());
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
      });
    }
    return false;
  }

 private:
  bool scheduled_ = false;
};

}  // namespace

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Tintora"));
  QApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
  // Lets the desktop match the windows with the installed entry and icon.
  QGuiApplication::setDesktopFileName(kApplicationId);
  static IconOnceShown* icon = nullptr;
  if (!icon && QApplication::windowIcon().isNull()) {
    icon = new IconOnceShown(&app);
    app.installEventFilter(icon);
  }
  ApplyLook(app);
  WatchOwnPopups(app);
  KeepLeftToRight(app);
  OpenMenusWithShiftF10(app);
  LetDialogsTakeTheCompositorsSize(app);
}

void KeepLeftToRight(QApplication& app) {
  // Text is laid out in the painter's direction, which follows the
  // application's and not the window's: with -reverse or a right-to-left
  // language a caption such as "24 bit colours" would read "bit colours 24".
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  static bool kept = false;
  if (kept) return;
  kept = true;
  QObject::connect(&app, &QGuiApplication::layoutDirectionChanged, &app, [](Qt::LayoutDirection direction) {
    if (direction != Qt::LeftToRight) QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  });
}

namespace {

struct ClosedPopup {
  QRect area;  // in global coordinates
  qint64 closedAt;
};

std::vector<ClosedPopup>& ClosedPopups() {
  static std::vector<ClosedPopup> closed;
  return closed;
}

QElapsedTimer& PopupClock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}

constexpr qint64 kPopupMemoryMs = 1000;

class PopupWatcher final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A hint or menu that closes, or one that moves (the eyedropper's
    // magnifier follows the pointer), uncovers what it stood on.
    const QEvent::Type t = event->type();
    if ((t == QEvent::Hide || t == QEvent::Move) && watched->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType type = widget->windowType();
      if (widget->isWindow() && (t == QEvent::Hide || widget->isVisible()) &&
          (type == Qt::ToolTip || type == Qt::Popup)) {
        const QRect left = t == QEvent::Move
                               ? QRect(static_cast<QMoveEvent*>(event)->oldPos(), widget->frameGeometry().size())
                               : widget->frameGeometry();
        auto& closed = ClosedPopups();
        const qint64 now = PopupClock().elapsed();
        std::erase_if(closed, [now](const ClosedPopup& c) { return now - c.closedAt > kPopupMemoryMs; });
        closed.push_back({left, now});
      }
    }
    return false;
  }
};

}  // namespace

void WatchOwnPopups(QApplication& app) {
  static PopupWatcher* watcher = nullptr;
  if (watcher) return;
  watcher = new PopupWatcher(&app);
  app.installEventFilter(watcher);
}

namespace {

// Shift+F10 is the Menu key of keyboards without one: it opens the context
// menu of the control with the focus, at its text cursor, as the Menu key does.
class ShiftF10Menus final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return false;
    // The key goes to the focus widget first; its parents may see it again.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || watched != focus || !focus->isEnabled()) return false;
    const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), key->modifiers());
    QApplication::sendEvent(focus, &menu);
    return menu.isAccepted();
  }
};

// A context menu opened from the keyboard (the Menu key, Shift+F10) opens
// with its first enabled entry highlighted, as the desktop's menus do, so
// that Enter takes it and Down moves on from it; one opened by the mouse
// opens with none. The menu is shown while its context menu event is being
// handled, before the event loop runs again.
class KeyboardMenus final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ContextMenu) {
      const bool byKeyboard = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
      if (byKeyboard && !pending_) QTimer::singleShot(0, this, [this] { pending_ = false; });
      pending_ = byKeyboard;
    } else if (event->type() == QEvent::Show && pending_) {
      auto* menu = qobject_cast<QMenu*>(watched);
      // A submenu opened from its parent menu is Qt's own business.
      if (!menu || !menu->isWindow() || qobject_cast<QMenu*>(menu->parentWidget())) return false;
      pending_ = false;
      const QList<QAction*> actions = menu->actions();
      const auto first = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        return a->isVisible() && a->isEnabled() && !a->isSeparator();
      });
      if (first == actions.end()) return false;
      QAction* entry = *first;
      // A menu opens the submenu of an entry highlighted for it; Down, once
      // the menu is up, highlights that entry as the keyboard does and leaves
      // its submenu shut.
      if (entry->menu())
        QTimer::singleShot(0, menu, [menu] {
          if (!menu->isVisible() || menu->activeAction()) return;
          QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
          QApplication::sendEvent(menu, &down);
        });
      else
        menu->setActiveAction(entry);
    }
    return false;
  }

 private:
  bool pending_ = false;
};

}  // namespace

void OpenMenusWithShiftF10(QApplication& app) {
  static ShiftF10Menus* menus = nullptr;
  if (menus) return;
  menus = new ShiftF10Menus(&app);
  app.installEventFilter(menus);
  app.installEventFilter(new KeyboardMenus(&app));
}

bool CoveredOnlyByOwnPopups(const QWidget* window, const QRegion& area) {
  if (area.isEmpty()) return false;
  QRegion uncovered = area.translated(window->mapToGlobal(QPoint(0, 0)));
  const qint64 now = PopupClock().elapsed();
  for (const ClosedPopup& c : ClosedPopups())
    if (now - c.closedAt <= kPopupMemoryMs) uncovered -= c.area;
  return uncovered.isEmpty();
}

}  // namespace tintora
