// SPDX-License-Identifier: MIT
#include "eyedropper/screenpicker.h"

#include <QApplication>
#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <optional>

#include "colour/contrast.h"
#include "core/pick/magnifier.h"
#include "look/painting.h"
#include "look/look.h"
#include "widgets/announcer.h"

namespace tintora {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

QScreen* ScreenAt(const QPoint& global) {
  QScreen* screen = QGuiApplication::screenAt(global);
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The screen's pixels in a rectangle of global coordinates that lies on one
// screen, one image pixel per screen pixel; a null image where the window
// system gives none.
QImage ReadScreen(QScreen* screen, const QRect& area) {
  if (!screen || area.isEmpty()) return {};
  const QPoint origin = screen->geometry().topLeft();
  const QPixmap pixmap = screen->grabWindow(0, area.x() - origin.x(), area.y() - origin.y(), area.width(), area.height());
  if (pixmap.isNull()) return {};
  QImage image = pixmap.toImage();
  if (image.size() != area.size()) image = image.scaled(area.size());  // device pixels to screen pixels
  return image.convertToFormat(QImage::Format_RGB32);
}

std::optional<Rgb> PixelAt(const QPoint& global) {
  const QImage image = ReadScreen(ScreenAt(global), QRect(global, QSize(1, 1)));
  if (image.isNull()) return std::nullopt;
  const QRgb p = image.pixel(0, 0);
  return Rgb{qRed(p), qGreen(p), qBlue(p)};
}

}  // namespace

const QString kInstructions = QStringLiteral(
    "Picking a colour from the screen: a click or Enter takes the colour under the pointer, the arrow keys move "
    "the pointer, Escape or a right click cancels");

// The window that follows the pointer while picking from the screen: it holds
// the grab of the pointer and the keyboard, so every click and key comes to it.
class Magnifier final : public QWidget {
 public:
  explicit Magnifier(ScreenPicker& picker) : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), picker_(picker) {
    setObjectName(QStringLiteral("magnifier"));
    setFont(ScreenFont());
    setAccessibleName(QStringLiteral("Magnifier"));
    setAccessibleDescription(kInstructions);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(pick::kWidth, pick::kHeight);
    setMouseTracking(true);  // moves without a button held follow the pointer too
    setCursor(Qt::CrossCursor);
    follow_.setInterval(30);
    connect(&follow_, &QTimer::timeout, this, [this] { follow(); });
    grabRetry_.setInterval(20);
    connect(&grabRetry_, &QTimer::timeout, this, [this] { grabWindowSystem(); });
  }

  void begin() {
    pressed_.reset();
    cancelling_ = false;
    pointer_ = QPoint(INT_MIN, INT_MIN);
    follow();
    show();
    raise();
    // The magnifier itself is no part of a window that screen readers
    // follow: the window that started the picking says how it works.
    if (auto* window = qobject_cast<QWidget*>(picker_.parent())) Announce(window, kInstructions);
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    grabMouse();
    grabKeyboard();
    grabTries_ = 0;
    // On X11 the grab must also hold outside the program's windows; the window
    // system refuses it until the magnifier is on the screen.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      grabWindowSystem();
    }
    follow_.start();
  }

  void end() {
    follow_.stop();
    grabRetry_.stop();
    releaseKeyboard();
    releaseMouse();
    QGuiApplication::restoreOverrideCursor();
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    for (int r = 0; r < pick::kCells; ++r)
      for (int c = 0; c < pick::kCells; ++c) {
        const auto& cell = cells_[static_cast<std::size_t>(r * pick::kCells + c)];
        const QRect area = ToQRect(pick::CellRect(c, r));
        if (cell)
          p.fillRect(area, ToQColor(*cell));
        else
          p.fillRect(area, QBrush(Qt::gray, Qt::DiagCrossPattern));
      }
    // The pointer's pixel, outlined in whichever of black and white stands out on it.
    const auto& centre = cells_[static_cast<std::size_t>(pick::kRadius * pick::kCells + pick::kRadius)];
    const bool dark = centre && RelativeLuminance(*centre) < 0.18;
    const QRect middle = ToQRect(pick::CellRect(pick::kRadius, pick::kRadius));
    p.setPen(dark ? Qt::white : Qt::black);
    p.drawRect(middle.adjusted(-1, -1, 0, 0));
    const QRect caption = ToQRect(pick::CaptionRect());
    p.fillRect(caption, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(caption.adjusted(0, 0, -1, -1));
    if (centre) p.drawText(caption, Qt::AlignCenter, QString::fromStdString(centre->code()));
  }

  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton && !cancelling_) {
      pressed_ = PixelAt(at);
      if (!pressed_) cancelling_ = true;  // no pixel to be read there: nothing is taken
    } else if (event->button() == Qt::RightButton) {
      cancelling_ = true;
      pressed_.reset();
    }
  }

  // The picking ends on the release, so that the release reaches no window
  // under the pointer on its own.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->buttons() != Qt::NoButton) return;
    if (pressed_) {
      const Rgb colour = *pressed_;
      picker_.finish(&colour);
    } else if (cancelling_) {
      picker_.finish(nullptr);
    }
  }

  void mouseMoveEvent(QMouseEvent*) override { follow(); }

  void keyPressEvent(QKeyEvent* event) override {
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
      case Qt::Key_Escape:
        picker_.finish(nullptr);
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space: {
        if (const auto colour = PixelAt(QCursor::pos())) {
          const Rgb c = *colour;
          picker_.finish(&c);
        } else {
          picker_.finish(nullptr);
        }
        return;
      }
      case Qt::Key_Left:
        return nudge(-step, 0);
      case Qt::Key_Right:
        return nudge(step, 0);
      case Qt::Key_Up:
        return nudge(0, -step);
      case Qt::Key_Down:
        return nudge(0, step);
      default:
        event->accept();  // every other key is swallowed while picking
    }
  }

 private:
  void nudge(int dx, int dy) {
    QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
    follow();
  }

  // Reads the pixels around the pointer and moves beside it.
  void follow() {
    const QPoint at = QCursor::pos();
    if (at == pointer_) return;
    pointer_ = at;
    QScreen* screen = ScreenAt(at);
    const QRect bounds = screen ? screen->geometry() : QRect();
    const QRect wanted(at.x() - pick::kRadius, at.y() - pick::kRadius, pick::kCells, pick::kCells);
    const QRect area = wanted & bounds;
    const QImage image = ReadScreen(screen, area);
    for (int r = 0; r < pick::kCells; ++r)
      for (int c = 0; c < pick::kCells; ++c) {
        const QPoint p = wanted.topLeft() + QPoint(c, r);
        auto& cell = cells_[static_cast<std::size_t>(r * pick::kCells + c)];
        cell.reset();
        if (!image.isNull() && area.contains(p)) {
          const QRgb v = image.pixel(p - area.topLeft());
          cell = Rgb{qRed(v), qGreen(v), qBlue(v)};
        }
      }
    const pick::Point place = pick::MagnifierAt(
        {at.x(), at.y()}, {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1});
    move(place.x, place.y);
    update();
  }

  void grabWindowSystem() {
    QWindow* window = windowHandle();
    const bool mouse = window && window->setMouseGrabEnabled(true);
    const bool keys = window && window->setKeyboardGrabEnabled(true);
    if (mouse && keys) {
      grabRetry_.stop();
      return;
    }
    // Another program may hold the grab for a moment (a menu closing); after
    // a second of refusals, picking is given up.
    if (++grabTries_ > 50) {
      picker_.finish(nullptr);
      return;
    }
    if (!grabRetry_.isActive()) grabRetry_.start();
  }

  ScreenPicker& picker_;
  QTimer follow_, grabRetry_;
  QPoint pointer_;
  std::array<std::optional<Rgb>, pick::kCells * pick::kCells> cells_;
  std::optional<Rgb> pressed_;
  bool cancelling_ = false;
  int grabTries_ = 0;
};

bool ScreenPicker::WaylandSession() {
  return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

ScreenPicker::ScreenPicker(QObject* parent) : QObject(parent) {
  if (!WaylandSession()) {
    way_ = Way::Screen;
    available_ = true;
    return;
  }
  way_ = Way::None;
  reason_ = QStringLiteral("Asking the desktop for its colour picker");
  askPortal();
}

ScreenPicker::~ScreenPicker() {
  if (magnifier_ && picking_) magnifier_->end();
}

QWidget* ScreenPicker::magnifier() const { return picking_ && way_ == Way::Screen ? magnifier_.get() : nullptr; }

void ScreenPicker::setUnavailable(const QString& reason) {
  way_ = Way::None;
  available_ = false;
  reason_ = reason;
  emit availabilityChanged();
}

void ScreenPicker::askPortal() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString none = QStringLiteral(
      "Picking from the screen needs the desktop's colour picker on Wayland, and this desktop offers none");
  if (!bus.isConnected()) {
    reason_ = none;
    return;
  }
  QDBusMessage ask = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  ask << kScreenshot << QStringLiteral("version");
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, 5000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, none](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *w;
    // The colour picker came with version 2 of the screenshot portal.
    if (reply.isError() || reply.value().variant().toUInt() < 2) return setUnavailable(none);
    way_ = Way::Portal;
    available_ = true;
    reason_.clear();
    emit availabilityChanged();
  });
}

void ScreenPicker::start() {
  if (picking_ || !available_) return;
  picking_ = true;
  if (way_ == Way::Portal) return startPortal();
  if (!magnifier_) magnifier_ = std::make_unique<Magnifier>(*this);
  magnifier_->begin();
}

void ScreenPicker::finish(const Rgb* colour) {
  if (!picking_) return;
  picking_ = false;
  if (magnifier_) magnifier_->end();
  listenAt(QString());
  if (colour)
    emit picked(*colour);
  else
    emit cancelled();
}

void ScreenPicker::startPortal() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  static int requests = 0;
  const QString token = QStringLiteral("tintora%1").arg(++requests);
  // The portal answers on a request object whose path it makes of our name on
  // the bus and the token; listening there before asking cannot miss it.
  QString sender = bus.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  listenAt(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenshot, QStringLiteral("PickColor"));
  QString parent;
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    if (QWidget* window = QApplication::activeWindow())
      parent = QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
  call << parent << QVariantMap{{QStringLiteral("handle_token"), token}};
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *w;
    if (!picking_) return;
    if (reply.isError()) return finish(nullptr);
    // An older portal may answer on a path of its own choosing.
    listenAt(reply.value().path());
  });
}

void ScreenPicker::listenAt(const QString& path) {
  if (path == requestPath_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString request = QStringLiteral("org.freedesktop.portal.Request");
  if (!requestPath_.isEmpty())
    bus.disconnect(kPortalService, requestPath_, request, QStringLiteral("Response"), this,
                   SLOT(portalResponse(uint, QVariantMap)));
  requestPath_ = path;
  if (!requestPath_.isEmpty())
    bus.connect(kPortalService, requestPath_, request, QStringLiteral("Response"), this,
                SLOT(portalResponse(uint, QVariantMap)));
}

void ScreenPicker::portalResponse(uint response, const QVariantMap& results) {
  if (!picking_) return;
  std::optional<Rgb> colour;
  const QVariant value = results.value(QStringLiteral("color"));
  if (response == 0 && value.canConvert<QDBusArgument>()) {
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() == QLatin1String("(ddd)")) {
      double r = 0, g = 0, b = 0;
      argument.beginStructure();
      argument >> r >> g >> b;
      argument.endStructure();
      colour = pick::FromFractions(r, g, b);
    }
  }
  if (colour) {
    const Rgb c = *colour;
    finish(&c);
  } else {
    finish(nullptr);
  }
}

}  // namespace tintora
