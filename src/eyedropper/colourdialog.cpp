// SPDX-License-Identifier: MIT
#include "eyedropper/colourdialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColorDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <utility>

#include "eyedropper/screenpicker.h"
#include "widgets/quitbutton.h"

namespace tintora {

namespace {

// The box layout that holds a widget, searched from a layout down.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget* widget) {
  if (!layout) return nullptr;
  if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
  for (int i = 0; i < layout->count(); ++i)
    if (QBoxLayout* found = LayoutHolding(layout->itemAt(i)->layout(), widget)) return found;
  return nullptr;
}

// Natively on Wayland Qt leaves the "Pick Screen Color" button out of the
// dialog (the platform can neither grab the screen nor pick a colour): one is
// put where it would stand, right under the basic colours.
QPushButton* AddPickButton(QColorDialog& dialog) {
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text() != QColorDialog::tr("&Basic colors") || !label->buddy()) continue;
    QBoxLayout* column = LayoutHolding(dialog.layout(), label->buddy());
    if (!column) return nullptr;
    auto* pick = new QPushButton(QColorDialog::tr("&Pick Screen Color"), &dialog);
    column->insertWidget(column->indexOf(label->buddy()) + 1, pick);
    return pick;
  }
  return nullptr;
}

// On a Wayland session the dialog cannot read the screen itself (natively Qt
// has no such button; through Xwayland it reads only X11 windows): the button
// then asks the desktop's colour picker, as the eyedropper does, and says why
// when there is none.
void PickThroughTheDesktop(QColorDialog& dialog) {
  if (!ScreenPicker::WaylandSession()) return;
  QPushButton* pick = nullptr;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QColorDialog::tr("&Pick Screen Color")) pick = b;
  if (!pick) pick = AddPickButton(dialog);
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

// While the dialog picks a colour from the screen it holds the mouse, and the
// next click anywhere is taken as the pick, even a click on the Quit button of
// the screen showing beside the dialog. Quit stays Quit: a press and release
// of the left button on it end the program as its own click does. The filter
// is the application's, so it sees the click before the dialog's picking does.
class QuitWhilePicking final : public QObject {
 public:
  explicit QuitWhilePicking(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &dialog_ || QWidget::mouseGrabber() != &dialog_) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
      return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QAbstractButton* const under = mouse->button() == Qt::LeftButton
                                       ? QuitButtonAt(mouse->globalPosition().toPoint())
                                       : nullptr;
    if (type != QEvent::MouseButtonRelease) {
      pressedQuit_ = under;
      return false;
    }
    const QPointer<QAbstractButton> pressed = std::exchange(pressedQuit_, nullptr);
    if (!under || under != pressed) return false;
    under->click();
    return true;
  }

 private:
  QWidget& dialog_;
  QPointer<QAbstractButton> pressedQuit_;
};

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
  new QuitWhilePicking(dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Without a window manager nothing is active once a modal dialog closes;
  // give the screen back its activation, and with it the keyboard focus.
  if (screen) screen->activateWindow();
  if (!accepted) return colour;
  const QColor chosen = dialog.selectedColor();
  return ScreenColourOf(Rgb{chosen.red(), chosen.green(), chosen.blue()});
}

}  // namespace tintora
