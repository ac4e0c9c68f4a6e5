// SPDX-License-Identifier: MIT
#include "shell/shell.h"

#include "shell/appicon.h"
#include "shell/onewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMoveEvent>
#include <QRegion>
#include <QFontDatabase>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

#include <vector>

namespace tintora {

void EventLoopExit::quit() { QCoreApplication::exit(0); }

void SystemBeeper::beep() { QApplication::beep(); }

void ShowScreen(QWidget* target, QWidget* caller) {
  if (OneWindow* one = OneWindow::of(target)) return one->switchTo(target, caller);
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

namespace {

// The fonts built into the program, added once, before any window is made.
void AddBuiltInFonts() {
  static const bool added = [] {
    for (const char* file :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSerif-Regular.ttf", ":/fonts/DejaVuSans.ttf"})
      if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) qWarning("tintora: cannot load %s", file);
    return true;
  }();
  (void)added;
}

// Drawn the same way whatever the system's font settings say: grey
// antialiasing, the font's own shapes without hinting, and the marks the
// Liberation fonts lack (check mark, cross) from the built-in DejaVu Sans.
// Every property counts as set, so that none is taken over from the
// desktop's font (its weight, say) when the font is given to a window.
void Settle(QFont& font) {
  font.setFamilies({font.family(), QStringLiteral("DejaVu Sans")});
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setResolveMask(QFont::AllPropertiesResolved);
}

}  // namespace

QFont ScreenFont() {
  AddBuiltInFonts();
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  // Narrowed by 5 per cent, Liberation Sans at 11 pixels takes the widths the
  // windows were laid out for: "Foreground" 54 pixels, "Decimal" 38, "Nearest" 37.
  font.setStretch(95);
  Settle(font);
  return font;
}

QFont TitleFont() {
  AddBuiltInFonts();
  const QString designed = QStringLiteral("RossonSSK");
  QFont font(QFontDatabase::families().contains(designed) ? designed : QStringLiteral("Liberation Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(48);
  Settle(font);
  return font;
}

namespace {

// A click on a scroll bar's track steps by 1 with the left button; the
// middle button does nothing (Fusion would jump the bar to the point).
class ScrollBarStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_ScrollBar_MiddleClickAbsolutePosition) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Tintora"));
  QApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
  // Lets the desktop match the windows with the installed entry and icon.
  QGuiApplication::setDesktopFileName(kApplicationId);
  QApplication::setWindowIcon(AppIcon());
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(new ScrollBarStyle(fusion));
  QApplication::setFont(ScreenFont());
  QApplication::setPalette(ScreenPalette());
  QToolTip::setFont(ScreenFont());
  QToolTip::setPalette(ScreenPalette());
  WatchOwnPopups(app);
}

namespace {

struct ClosedPopup {
  QRect area;  // in global coordinates
  qint64 closedAt;
};

std::vector<ClosedPopup>& ClosedPopups() {
  static std::vector<ClosedPopup> closed;
  return closed;
}

QElapsedTimer& PopupClock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}

constexpr qint64 kPopupMemoryMs = 1000;

class PopupWatcher final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A hint or menu that closes, or one that moves (the eyedropper's
    // magnifier follows the pointer), uncovers what it stood on.
    const QEvent::Type t = event->type();
    if ((t == QEvent::Hide || t == QEvent::Move) && watched->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType type = widget->windowType();
      if (widget->isWindow() && (t == QEvent::Hide || widget->isVisible()) &&
          (type == Qt::ToolTip || type == Qt::Popup)) {
        const QRect left = t == QEvent::Move
                               ? QRect(static_cast<QMoveEvent*>(event)->oldPos(), widget->frameGeometry().size())
                               : widget->frameGeometry();
        auto& closed = ClosedPopups();
        const qint64 now = PopupClock().elapsed();
        std::erase_if(closed, [now](const ClosedPopup& c) { return now - c.closedAt > kPopupMemoryMs; });
        closed.push_back({left, now});
      }
    }
    return false;
  }
};

}  // namespace

void WatchOwnPopups(QApplication& app) {
  static PopupWatcher* watcher = nullptr;
  if (watcher) return;
  watcher = new PopupWatcher(&app);
  app.installEventFilter(watcher);
}

bool CoveredOnlyByOwnPopups(const QWidget* window, const QRegion& area) {
  if (area.isEmpty()) return false;
  QRegion uncovered = area.translated(window->mapToGlobal(QPoint(0, 0)));
  const qint64 now = PopupClock().elapsed();
  for (const ClosedPopup& c : ClosedPopups())
    if (now - c.closedAt <= kPopupMemoryMs) uncovered -= c.area;
  return uncovered.isEmpty();
}

QPalette ScreenPalette() {
  // Fusion's own light colours, whatever the desktop's theme or dark mode says.
  static const QPalette palette = [] {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QPalette p = fusion ? fusion->standardPalette() : QPalette(Qt::lightGray);
    delete fusion;
    p.setColor(QPalette::Window, DesktopColour());
    return p;
  }();
  return palette;
}

void SetUpScreenWindow(QWidget* window, const QString& caption) {
  window->setWindowTitle(caption);
  // Set on the window itself, the palette and font hold for all its controls
  // even when the desktop's theme changes the application's afterwards.
  window->setPalette(ScreenPalette());
  window->setFont(ScreenFont());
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
