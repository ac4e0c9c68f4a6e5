#include "shell/shell.h"

#include "shell/appicon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

namespace tintora {

void EventLoopExit::quit() { QCoreApplication::exit(0); }

void SystemBeeper::beep() { QApplication::beep(); }

void ShowScreen(QWidget* target, QWidget* caller) {
  // A window that is mapped again comes on top of the others by itself.
  target->show();
  // Without a window manager showing a window does not activate it, and a
  // window that is not active has no keyboard focus.
  target->activateWindow();
  caller->hide();
}

QColor DesktopColour() {
  // A light sky blue: black window text reads well on it, and so do the
  // navy, red, green and blue texts that the screens draw on it.
  return QColor(0xA6, 0xCA, 0xF0);
}

QFont ScreenFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  // Narrowed by 5 per cent, Liberation Sans at 11 pixels takes the widths the
  // windows were laid out for: "Foreground" 54 pixels, "Decimal" 38, "Nearest" 37.
  font.setStretch(95);
  return font;
}

QFont TitleFont() {
  const QString designed = QStringLiteral("RossonSSK");
  QFont font(QFontDatabase::families().contains(designed) ? designed : QStringLiteral("Liberation Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(48);
  return font;
}

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Tintora"));
  QApplication::setApplicationVersion(QStringLiteral("1.1"));
  // Lets the desktop match the windows with the installed entry and icon.
  QGuiApplication::setDesktopFileName(kApplicationId);
  QApplication::setWindowIcon(AppIcon());
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  QApplication::setFont(ScreenFont());
  QToolTip::setFont(ScreenFont());
}

void SetUpScreenWindow(QWidget* window, const QString& caption) {
  window->setWindowTitle(caption);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, DesktopColour());
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  window->resize(kClientWidth, kClientHeight);
  window->move(5, 0);
}

}  // namespace tintora

#include <QFrame>
#include <QLabel>

namespace tintora {

void AutoSizeLabel(QLabel* label) {
  if (label->wordWrap())
    label->resize(label->width(), label->heightForWidth(label->width()));
  else
    label->resize(label->sizeHint());
}

void SetUpPanels(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) AutoSizeLabel(label);
  for (QFrame* panel : window->findChildren<QFrame*>()) {
    if (panel->frameShape() != QFrame::Panel || qobject_cast<QLabel*>(panel)) continue;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    panel->setPalette(palette);
  }
}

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

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace tintora
