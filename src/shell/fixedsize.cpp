// SPDX-License-Identifier: MIT
#include "shell/fixedsize.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace tintora {

namespace {

bool Bounded(const QWidget* w) {
  return w->maximumWidth() < QWIDGETSIZE_MAX || w->maximumHeight() < QWIDGETSIZE_MAX;
}

bool SizedByCompositor(const QWidget* w) {
  return (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// The title bar Qt draws itself on Wayland: the title, in the application's
// font at 14 pixels, is centred over the frame's whole width and cut off
// 5 pixels before the three buttons on the right (18 pixels each, 5 apart,
// 8 from the frame's edge). Centred, the title needs that room on its left
// too, where the window's icon stands.
constexpr int kTitlePixelSize = 14;
constexpr int kTitleBarButtons = 8 + 3 * 18 + 2 * 5 + 5;
// Between the title's ends and what stands beside them.
constexpr int kTitleGap = 5;

// Widens `dialog` to show its whole title in the title bar Qt draws around
// it; its height and what it lays out stay as they are. A window that the
// compositor decorates (no frame of Qt's own), or that the compositor sizes,
// is left alone.
void MakeRoomForTitle(QWidget* dialog) {
  const QWindow* window = dialog->windowHandle();
  if (!window || SizedByCompositor(dialog) || dialog->windowTitle().isEmpty()) return;
  const QMargins frame = window->frameMargins();
  if (frame.top() <= 0) return;
  QFont font = QGuiApplication::font();
  font.setPixelSize(kTitlePixelSize);
  const int title = QFontMetrics(font).horizontalAdvance(dialog->windowTitle());
  int width = title + 2 * (kTitleBarButtons + kTitleGap) - frame.left() - frame.right();
  if (const QScreen* screen = dialog->screen())
    width = std::min(width, screen->availableGeometry().width() - frame.left() - frame.right());
  // Only ever wider: a layout that asks for more keeps it.
  if (dialog->minimumWidth() < width) dialog->setMinimumWidth(std::min(width, dialog->maximumWidth()));
}

class DialogSizeWatch final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::LayoutRequest) || !watched->isWidgetType()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow()) return false;
    // A message box fixes its size again whenever its layout is asked for
    // (QMessageBox::setFixedSize); in a size the compositor set, that would
    // shrink the window out of it. Its contents do not change meanwhile.
    if (type == QEvent::LayoutRequest && qobject_cast<QMessageBox*>(dialog) && SizedByCompositor(dialog))
      return true;
    // After the dialog has handled the event, which is where it fixes its size
    // (and where its layout sets its least size again).
    QMetaObject::invokeMethod(
        this,
        [dialog = QPointer<QDialog>(dialog)] {
          if (!dialog || !dialog->isVisible()) return;
          if (Bounded(dialog)) LetGrow(dialog);
          MakeRoomForTitle(dialog);
        },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

void LetGrow(QWidget* dialog) {
  // A layout that fixes the size (or the greatest size) keeps the least
  // instead; what it lays out stays where it was.
  if (QLayout* layout = dialog->layout()) {
    const QLayout::SizeConstraint c = layout->sizeConstraint();
    if (c == QLayout::SetFixedSize || c == QLayout::SetMaximumSize || c == QLayout::SetMinAndMaxSize)
      layout->setSizeConstraint(QLayout::SetMinimumSize);
  }
  dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void LetDialogsTakeTheCompositorsSize(QApplication& app) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  static DialogSizeWatch* watch = nullptr;
  if (watch) return;
  watch = new DialogSizeWatch(&app);
  app.installEventFilter(watch);
}

}  // namespace tintora
