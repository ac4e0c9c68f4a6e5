// SPDX-License-Identifier: MIT
#include "eyedropper/colourdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>

#include "eyedropper/screenpicker.h"

namespace tintora {

namespace {

// On a Wayland session the dialog cannot read the screen itself (Qt hides its
// "Pick Screen Color" button, or reads only X11 windows through Xwayland):
// the button then asks the desktop's colour picker, as the eyedropper does,
// and says why when there is none.
void PickThroughTheDesktop(QColorDialog& dialog) {
  if (!ScreenPicker::WaylandSession()) return;
  QPushButton* pick = nullptr;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QColorDialog::tr("&Pick Screen Color")) pick = b;
  if (!pick) return;
  auto* picker = new ScreenPicker(&dialog);
  pick->disconnect();
  pick->show();
  const auto showState = [pick, picker] {
    pick->setEnabled(picker->available());
    pick->setToolTip(picker->unavailableReason());
  };
  showState();
  QObject::connect(picker, &ScreenPicker::availabilityChanged, pick, showState);
  QObject::connect(pick, &QPushButton::clicked, picker, [picker] { picker->start(); });
  QObject::connect(picker, &ScreenPicker::picked, &dialog,
                   [&dialog](const Rgb& c) { dialog.setCurrentColor(QColor(c.red, c.green, c.blue)); });
}

}  // namespace

std::uint32_t QtColourDialog::Execute(std::uint32_t colour) {
  const Rgb start = RgbOfScreenColour(colour);
  const QColor opened(start.red, start.green, start.blue);
  // Opened on the colour, with every part of the dialog (custom colours and
  // the screen colour picker) shown, solid colours only.
  QWidget* const screen = QApplication::activeWindow();
  QColorDialog dialog(opened, screen);
  dialog.setOption(QColorDialog::ShowAlphaChannel, false);
  PickThroughTheDesktop(dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Without a window manager nothing is active once a modal dialog closes;
  // give the screen back its activation, and with it the keyboard focus.
  if (screen) screen->activateWindow();
  if (!accepted) return colour;
  const QColor chosen = dialog.selectedColor();
  return ScreenColourOf(Rgb{chosen.red(), chosen.green(), chosen.blue()});
}

}  // namespace tintora
