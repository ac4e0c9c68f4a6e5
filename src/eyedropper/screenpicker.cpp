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
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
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

// A pixel of the screen itself: at a scale factor other than 1 a logical
// point covers several of them, or parts of them. Counted from the screen's
// top-left pixel.
struct DevicePixel {
  QScreen* screen = nullptr;
  QPoint at;
  friend bool operator==(const DevicePixel&, const DevicePixel&) = default;
};

ScreenPicker::ScreenGrab& Grab() {
  static ScreenPicker::ScreenGrab grab;
  return grab;
}

qreal RatioOf(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 1.0; }

// The screen's size in its own pixels.
QSize DeviceSize(const QScreen* screen) {
  const qreal ratio = RatioOf(screen);
  return {qRound(screen->geometry().width() * ratio), qRound(screen->geometry().height() * ratio)};
}

// The screen pixel under a point in logical global coordinates (a pointer's
// position, which may lie between logical pixels).
DevicePixel DevicePixelAt(const QPointF& global) {
  QScreen* screen = ScreenAt(global.toPoint());
  const qreal ratio = RatioOf(screen);
  const QPointF inScreen = global - QPointF(screen->geometry().topLeft());
  // The small allowance keeps a point that is exactly on a pixel's edge,
  // as a fractional factor gives it, on that pixel.
  const QPoint at(qFloor(inScreen.x() * ratio + 1e-6), qFloor(inScreen.y() * ratio + 1e-6));
  const QSize size = DeviceSize(screen);
  return {screen, QPoint(std::clamp(at.x(), 0, size.width() - 1), std::clamp(at.y(), 0, size.height() - 1))};
}

// The logical point nearest to a screen pixel's centre: where the pointer
// goes for it.
QPoint LogicalPointOf(const DevicePixel& pixel) {
  const qreal ratio = RatioOf(pixel.screen);
  return pixel.screen->geometry().topLeft() +
         QPoint(qFloor((pixel.at.x() + 0.5) / ratio), qFloor((pixel.at.y() + 0.5) / ratio));
}

// The screen's own pixels in an area of them (counted from the screen's
// top-left pixel), one image pixel per screen pixel; pixels the window system
// gives none for are left out (transparent). A null image when it gives none.
QImage ReadScreen(QScreen* screen, const QRect& pixels) {
  if (!screen || pixels.isEmpty()) return {};
  const qreal ratio = RatioOf(screen);
  const QRect logicalScreen(QPoint(0, 0), screen->geometry().size());
  // The logical area that covers the pixels, with a pixel to spare for the
  // rounding of a fractional factor.
  const QRect logical = QRect(QPoint(qFloor(pixels.left() / ratio) - 1, qFloor(pixels.top() / ratio) - 1),
                              QPoint(qCeil((pixels.right() + 1) / ratio) + 1, qCeil((pixels.bottom() + 1) / ratio) + 1)) &
                        logicalScreen;
  if (logical.isEmpty()) return {};
  const QPixmap pixmap = Grab() ? Grab()(screen, logical.x(), logical.y(), logical.width(), logical.height())
                                : screen->grabWindow(0, logical.x(), logical.y(), logical.width(), logical.height());
  if (pixmap.isNull()) return {};
  const QImage grabbed = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  // Qt reads the screen from the logical corner multiplied by the factor,
  // rounded, at the screen's own resolution.
  const QPoint origin(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
  QImage image(pixels.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRect inGrab = QRect(origin, grabbed.size()) & pixels;
  for (int y = inGrab.top(); y <= inGrab.bottom(); ++y)
    for (int x = inGrab.left(); x <= inGrab.right(); ++x)
      image.setPixel(x - pixels.left(), y - pixels.top(), grabbed.pixel(x - origin.x(), y - origin.y()) | 0xFF000000u);
  return image;
}

std::optional<Rgb> PixelAt(const DevicePixel& pixel) {
  const QImage image = ReadScreen(pixel.screen, QRect(pixel.at, QSize(1, 1)));
  if (image.isNull() || qAlpha(image.pixel(0, 0)) == 0) return std::nullopt;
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
    AddFallbackFont();
    setFont(ScreenFont());
    setAccessibleName(QStringLiteral("Magnifier"));
    setAccessibleDescription(kInstructions);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(pick::kWidth, pick::kHeight);
    setMouseTracking(true);  // moves without a button held follow the pointer too
    setCursor(Qt::CrossCursor);
    follow_.setInterval(30);
    connect(&follow_, &QTimer::timeout, this, [this] { poll(); });
    grabRetry_.setInterval(20);
    connect(&grabRetry_, &QTimer::timeout, this, [this] { grabWindowSystem(); });
  }

  void begin() {
    pressed_.reset();
    cancelling_ = false;
    warpLanding_.reset();
    shown_.reset();
    cursorSeen_ = QCursor::pos();
    pixel_ = DevicePixelAt(QPointF(cursorSeen_));
    precise_.reset();
    qApp->installEventFilter(this);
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
    qApp->removeEventFilter(this);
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
    if (event->button() == Qt::LeftButton && !cancelling_) {
      pressed_ = PixelAt(DevicePixelAt(pointerOf(event)));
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

  void mouseMoveEvent(QMouseEvent* event) override {
    const DevicePixel under = DevicePixelAt(pointerOf(event));
    cursorSeen_ = QCursor::pos();
    // The pointer arriving where the arrow keys put it: the pixel they chose
    // stays, even where the pointer cannot stand on it exactly.
    if (warpLanding_ && under == *warpLanding_) return follow();
    warpLanding_.reset();
    pixel_ = under;
    follow();
  }

  // The window system's pointer positions reach the window exactly, between
  // logical pixels at a fractional factor; a widget gets them rounded.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (watched->isWindowType() &&
        (t == QEvent::MouseMove || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease))
      precise_ = static_cast<QMouseEvent*>(event)->globalPosition();
    return false;
  }

  QPointF pointerOf(const QMouseEvent* event) const {
    const QPointF given = event->globalPosition();
    if (precise_ && std::abs(precise_->x() - given.x()) <= 1 && std::abs(precise_->y() - given.y()) <= 1)
      return *precise_;
    return given;
  }

  void keyPressEvent(QKeyEvent* event) override {
    // The pointer may have moved since its last event came.
    poll();
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
      case Qt::Key_Escape:
        picker_.finish(nullptr);
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space: {
        if (const auto colour = PixelAt(pixel_)) {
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
  // Moves by screen pixels; the pointer follows as near as it can stand.
  void nudge(int dx, int dy) {
    const QPoint to = pixel_.at + QPoint(dx, dy);
    if (QRect(QPoint(0, 0), DeviceSize(pixel_.screen)).contains(to)) {
      pixel_.at = to;
    } else {
      // Off this screen: onto the one beside it, or held at the edge.
      const qreal ratio = RatioOf(pixel_.screen);
      pixel_ = DevicePixelAt(QPointF(pixel_.screen->geometry().topLeft()) + QPointF(to) / ratio);
    }
    const QPoint pointer = LogicalPointOf(pixel_);
    const qreal ratio = RatioOf(pixel_.screen);
    const QPoint inScreen = pointer - pixel_.screen->geometry().topLeft();
    warpLanding_ = DevicePixel{pixel_.screen, QPoint(qRound(inScreen.x() * ratio), qRound(inScreen.y() * ratio))};
    QCursor::setPos(pointer);
    cursorSeen_ = QCursor::pos();
    follow();
  }

  // The pointer moved without an event for it (before the grab took hold).
  void poll() {
    const QPoint now = QCursor::pos();
    if (now == cursorSeen_) return;
    cursorSeen_ = now;
    warpLanding_.reset();
    pixel_ = DevicePixelAt(QPointF(now));
    follow();
  }

  // Reads the screen pixels around the chosen one and moves beside it.
  void follow() {
    if (shown_ && *shown_ == pixel_) return;
    shown_ = pixel_;
    QScreen* screen = pixel_.screen;
    const QRect wanted(pixel_.at - QPoint(pick::kRadius, pick::kRadius), QSize(pick::kCells, pick::kCells));
    const QImage image = ReadScreen(screen, wanted);
    for (int r = 0; r < pick::kCells; ++r)
      for (int c = 0; c < pick::kCells; ++c) {
        auto& cell = cells_[static_cast<std::size_t>(r * pick::kCells + c)];
        cell.reset();
        if (image.isNull()) continue;
        const QRgb v = image.pixel(c, r);
        if (qAlpha(v) != 0) cell = Rgb{qRed(v), qGreen(v), qBlue(v)};
      }
    const QRect bounds = screen->geometry();
    const QPoint at = LogicalPointOf(pixel_);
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
  DevicePixel pixel_;                       // the pixel that a click, Enter or Space takes
  std::optional<DevicePixel> shown_;        // the pixel the magnifier shows
  QPoint cursorSeen_;                       // the pointer's logical position when last looked at
  std::optional<DevicePixel> warpLanding_;
  std::optional<QPointF> precise_;          // the pointer's last position as the window system gave it  // where the pointer lands after the arrow keys moved it
  std::array<std::optional<Rgb>, pick::kCells * pick::kCells> cells_;
  std::optional<Rgb> pressed_;
  bool cancelling_ = false;
  int grabTries_ = 0;
};

void ScreenPicker::SetScreenGrab(ScreenGrab grab) { Grab() = std::move(grab); }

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
  asking_ = false;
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
  asking_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, 5000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, none](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *w;
    // The colour picker came with version 2 of the screenshot portal.
    if (reply.isError() || reply.value().variant().toUInt() < 2) return setUnavailable(none);
    way_ = Way::Portal;
    available_ = true;
    asking_ = false;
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
