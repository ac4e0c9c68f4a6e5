#include "shell/screenwindow.h"

#include <QCloseEvent>

namespace tintora {

void ScreenWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  quit();
}

}  // namespace tintora
