// SPDX-License-Identifier: MIT
// The eyedropper: takes the colour of one pixel anywhere on the screen.
//
// On X11 the program reads the screen itself: the pointer becomes a cross, a
// magnifier follows it with the pixels around it and the code under it, a
// left click (or Enter or Space) takes the pixel under the pointer, and
// Escape or a right click cancels. The arrow keys move by a pixel (by ten
// with Shift). Pixels are the screen's own at every scale factor: the
// magnifier shows consecutive ones, and the arrow keys reach each of them,
// also where the pointer can only stand on every second one.
// On a Wayland session, where no program may read the screen, the desktop
// portal's colour picker does the picking, when the desktop has one.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "colour/rgb.h"

class QPixmap;
class QScreen;
class QWidget;

namespace tintora {

class Magnifier;

class ScreenPicker final : public QObject {
  Q_OBJECT

 public:
  explicit ScreenPicker(QObject* parent = nullptr);
  ~ScreenPicker() override;

  // Whether the session is a Wayland one, where no program reads the screen.
  static bool WaylandSession();

  // How the screen is read: as QScreen::grabWindow(0, x, y, width, height)
  // does, an area in logical coordinates from the screen's corner, returned
  // at the screen's own resolution. Tests stand in for the window system
  // here; an empty function is the real screen.
  using ScreenGrab = std::function<QPixmap(QScreen* screen, int x, int y, int width, int height)>;
  static void SetScreenGrab(ScreenGrab grab);

  // Whether this session lets the program pick from the screen; when it does
  // not, a sentence for the user that says why. On a Wayland session the
  // answer comes a moment after the picker is made (availabilityChanged);
  // until then it is asking, not available, and its reason says so.
  bool available() const { return available_; }
  bool asking() const { return asking_; }
  QString unavailableReason() const { return reason_; }
  bool picking() const { return picking_; }

  // Begins picking; ends with picked or cancelled. Does nothing while picking
  // or when picking is not available.
  void start();

  // The magnifier while picking from the screen itself, else null.
  QWidget* magnifier() const;

 signals:
  void availabilityChanged();
  void picked(const tintora::Rgb& colour);
  void cancelled();

 private slots:
  void portalResponse(uint response, const QVariantMap& results);

 private:
  friend class Magnifier;
  enum class Way { Screen, Portal, None };

  void setUnavailable(const QString& reason);
  void askPortal();
  void startPortal();
  // Listens for the portal's answer on a request path (none: stops listening).
  void listenAt(const QString& path);
  void finish(const Rgb* colour);

  Way way_ = Way::None;
  bool available_ = false;
  bool asking_ = false;
  bool picking_ = false;
  QString reason_;
  QString requestPath_;
  std::unique_ptr<Magnifier> magnifier_;
};

}  // namespace tintora
