// SPDX-License-Identifier: MIT
#include "shell/colourdialog.h"

#include <QApplication>
#include <QColorDialog>

namespace tintora {

std::uint32_t QtColourDialog::Execute(std::uint32_t colour) {
  const QColor opened(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF));
  // Opened on the colour, with every part of the dialog (custom colours and
  // the screen colour picker) shown, solid colours only.
  QWidget* const screen = QApplication::activeWindow();
  QColorDialog dialog(opened, screen);
  dialog.setOption(QColorDialog::ShowAlphaChannel, false);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Without a window manager nothing is active once a modal dialog closes;
  // give the screen back its activation, and with it the keyboard focus.
  if (screen) screen->activateWindow();
  if (!accepted) return colour;
  const QColor chosen = dialog.selectedColor();
  return static_cast<std::uint32_t>(chosen.red()) | static_cast<std::uint32_t>(chosen.green()) << 8 |
         static_cast<std::uint32_t>(chosen.blue()) << 16;
}

}  // namespace tintora
