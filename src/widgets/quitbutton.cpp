// SPDX-License-Identifier: MIT
#include "widgets/quitbutton.h"

#include <QAbstractButton>
#include <QApplication>

namespace tintora {

namespace {
constexpr char kQuitProperty[] = "tintoraQuit";
}  // namespace

void MarkQuitButton(QAbstractButton* button) { button->setProperty(kQuitProperty, true); }

QAbstractButton* QuitButtonAt(const QPoint& global) {
  // The window system's stacking decides which window is under the point, so
  // a Quit button under the dialog is not found.
  auto* button = qobject_cast<QAbstractButton*>(QApplication::widgetAt(global));
  if (!button || !button->property(kQuitProperty).toBool()) return nullptr;
  if (!button->isVisible() || !button->isEnabled()) return nullptr;
  return button;
}

}  // namespace tintora
