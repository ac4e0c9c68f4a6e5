// SPDX-License-Identifier: MIT
// Dialogs that a test answers: the dialog is handed to a function as soon as
// it is the active modal window, while the code that opened it waits in exec().
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tintora::test {

// Once a modal window for which `is` holds is open, `act` gets it (once).
inline void OnModal(std::function<bool(QWidget*)> is, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, is = std::move(is), act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !is(modal)) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

inline void OnModal(const QString& objectName, std::function<void(QWidget*)> act) {
  OnModal([objectName](QWidget* w) { return w->objectName() == objectName; }, std::move(act));
}

}  // namespace tintora::test
