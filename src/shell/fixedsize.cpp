// SPDX-License-Identifier: MIT
#include "shell/fixedsize.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>

namespace tintora {

namespace {

bool Bounded(const QWidget* w) {
  return w->maximumWidth() < QWIDGETSIZE_MAX || w->maximumHeight() < QWIDGETSIZE_MAX;
}

bool SizedByCompositor(const QWidget* w) {
  return (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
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
    // After the dialog has handled the event, which is where it fixes its size.
    QMetaObject::invokeMethod(
        this,
        [dialog = QPointer<QDialog>(dialog)] {
          if (dialog && dialog->isVisible() && Bounded(dialog)) LetGrow(dialog);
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
