#include "shell/colourdialog.h"

#include <QApplication>
#include <QColorDialog>

namespace tintora {

std::uint32_t QtColourDialog::Execute(std::uint32_t colour) {
  const QColor opened(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF));
  // Opened on the colour, with every part of the dialog (custom colours and
  // the screen colour picker) shown, solid colours only.
  QColorDialog dialog(opened, QApplication::activeWindow());
  dialog.setOption(QColorDialog::ShowAlphaChannel, false);
  if (dialog.exec() != QDialog::Accepted) return colour;
  const QColor chosen = dialog.selectedColor();
  return static_cast<std::uint32_t>(chosen.red()) | static_cast<std::uint32_t>(chosen.green()) << 8 |
         static_cast<std::uint32_t>(chosen.blue()) << 16;
}

}  // namespace tintora
