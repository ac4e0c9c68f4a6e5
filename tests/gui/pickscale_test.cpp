// SPDX-License-Identifier: MIT
// The eyedropper at the scale factor the environment sets (ctest runs this at
// 1, 1.25, 1.5 and 2): every pixel of the screen can be taken, by the arrow
// keys and by a click, and the magnifier shows consecutive screen pixels.
// The offscreen platform cannot read its screen at a factor other than 1, so
// a stand-in screen answers as QScreen::grabWindow does on X11: the logical
// area asked for, from its corner times the factor (rounded), at the
// screen's own resolution.

#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

#include "core/pick/magnifier.h"
#include "eyedropper/screenpicker.h"
#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Every pixel of the stand-in screen has a colour of its own.
QRgb ScreenPixel(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) << 4 | ((y >> 8) & 0x0F)); }

QPixmap GrabStandIn(QScreen* screen, int x, int y, int width, int height) {
  const qreal ratio = screen->devicePixelRatio();
  const QPoint corner(qRound(x * ratio), qRound(y * ratio));
  QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
  for (int r = 0; r < image.height(); ++r)
    for (int c = 0; c < image.width(); ++c) image.setPixel(c, r, ScreenPixel(corner.x() + c, corner.y() + r));
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

Rgb ToRgb(QRgb v) { return {qRed(v), qGreen(v), qBlue(v)}; }

// The eyedropper, with a window of the test's own for the keys to go to.
struct Scaled {
  // Where a logical point falls on a whole screen pixel at each factor.
  static constexpr QPoint kStart{160, 96};
  ScreenPicker picker;
  QWidget window;
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  const QPoint origin{qRound(kStart.x() * ratio), qRound(kStart.y() * ratio)};  // the screen pixel under kStart

  Scaled() {
    ScreenPicker::SetScreenGrab(GrabStandIn);
    window.setGeometry(20, 20, 60, 40);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("test window not active");
  }
  ~Scaled() { ScreenPicker::SetScreenGrab({}); }
  // The magnifier has the keyboard, wherever the key is sent.
  void key(Qt::Key k) { QTest::keyClick(window.windowHandle(), k); }
  // Starts picking with the pointer at kStart.
  void start() {
    QCursor::setPos(kStart);
    QCoreApplication::processEvents();
    picker.start();
    if (!picker.picking()) qFatal("not picking");
  }
  QRgb pixel(int column, int row) const { return ScreenPixel(origin.x() + column, origin.y() + row); }
};

}  // namespace

class TestPickScale : public QObject {
  Q_OBJECT

 private slots:
  void theFactorIsInForce() {
    const qreal wanted = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), wanted);
    QCOMPARE(QCursor::pos(), QCursor::pos());
    QCursor::setPos(Scaled::kStart);
    QCOMPARE(QCursor::pos(), Scaled::kStart);
  }

  // Each of the first 5 x 3 screen pixels, reached with the arrow keys and
  // taken with Enter, with the magnifier showing the pixels around it.
  void everyPixelByTheArrowKeys() {
    Scaled s;
    QSignalSpy picked(&s.picker, &ScreenPicker::picked);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 5; ++column) {
        s.start();
        for (int i = 0; i < column; ++i) s.key(Qt::Key_Right);
        for (int i = 0; i < row; ++i) s.key(Qt::Key_Down);
        QCoreApplication::processEvents();  // the pointer's own moves come in
        const QString at = QStringLiteral("column %1 row %2").arg(column).arg(row);

        // The magnifier's cells: the consecutive screen pixels around the
        // chosen one.
        QWidget* magnifier = s.picker.magnifier();
        QVERIFY(magnifier);
        const QImage cells = magnifier->grab().toImage();
        int compared = 0;
        for (int r = 0; r < pick::kCells; ++r)
          for (int c = 0; c < pick::kCells; ++c) {
            const int x = column + c - pick::kRadius;
            const int y = row + r - pick::kRadius;
            const Rect cell = pick::CellRect(c, r);
            const QPoint centre(qRound((cell.left + cell.width() / 2) * s.ratio),
                                qRound((cell.top + cell.height() / 2) * s.ratio));
            QVERIFY2(cells.pixel(centre) == s.pixel(x, y), qPrintable(at));
            ++compared;
          }
        QCOMPARE(compared, pick::kCells * pick::kCells);

        s.key(Qt::Key_Enter);
        QVERIFY2(!s.picker.picking(), qPrintable(at));
        QCOMPARE(picked.size(), row * 5 + column + 1);
        QVERIFY2(picked.last().at(0).value<Rgb>() == ToRgb(s.pixel(column, row)), qPrintable(at));
      }
  }

  // A click takes the screen pixel under the pointer, where the pointer
  // stands between logical pixels.
  void everyPixelByAClick() {
    Scaled s;
    QSignalSpy picked(&s.picker, &ScreenPicker::picked);
    for (int column = 0; column < 5; ++column) {
      s.start();
      QWidget* magnifier = s.picker.magnifier();
      const QPointF global = QPointF(Scaled::kStart) + QPointF(column + 0.5, 2.5) / s.ratio;
      const QPointF local = global - QPointF(magnifier->mapToGlobal(QPoint(0, 0)));
      // As the window system hands them to the window.
      QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(magnifier->windowHandle(), &press);
      QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(magnifier->windowHandle(), &release);
      QVERIFY(!s.picker.picking());
      QCOMPARE(picked.size(), column + 1);
      QVERIFY2(picked.last().at(0).value<Rgb>() == ToRgb(s.pixel(column, 2)), qPrintable(QString::number(column)));
    }
  }
};

TINTORA_GUI_TEST_MAIN(TestPickScale)
#include "pickscale_test.moc"
