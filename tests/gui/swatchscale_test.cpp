// SPDX-License-Identifier: MIT
// The palette window at fractional and whole scale factors: a swatch's
// colour stays inside its outline to the device pixel, and the window fits
// on the screen. Run with QT_SCALE_FACTOR set.

#include <QImage>
#include <QScreen>
#include <QSettings>

#include "fixture.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"
#include "palettewindow/swatchview.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// The device pixels of `colour` in the image, as one rectangle.
QRect Around(const QImage& image, const QRect& within, QRgb colour) {
  QRect found;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) found |= QRect(x, y, 1, 1);
  return found;
}

}  // namespace

class TestSwatchScale : public QObject {
  Q_OBJECT

  const OwnHome home_;

 private slots:

  void theColourStaysInsideItsOutline() {
    SwatchModel model(true);
    model.setSwatches({saved::Swatch("red", kRed), saved::Swatch("teal", Rgb{0, 128, 128})});
    SwatchView view(&model);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    QCOMPARE(ratio, view.devicePixelRatioF());
    for (int row = 0; row < 2; ++row) {
      const QRectF logical = view.swatchRect(row);
      const QRect device(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio),
                         qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
      const QRgb colour = row == 0 ? qRgb(255, 0, 0) : qRgb(0, 128, 128);
      const QRect fill = Around(image, device & image.rect(), colour);
      const QRect outline = Around(image, device & image.rect(), qRgb(0, 0, 0));
      QVERIFY2(!fill.isEmpty() && !outline.isEmpty(), "the swatch is not painted");
      // The outline encloses the colour on every side.
      QVERIFY2(outline.left() < fill.left() && outline.top() < fill.top() && outline.right() > fill.right() &&
                   outline.bottom() > fill.bottom(),
               qPrintable(QStringLiteral("colour %1,%2 %3x%4 outline %5,%6 %7x%8")
                              .arg(fill.x()).arg(fill.y()).arg(fill.width()).arg(fill.height())
                              .arg(outline.x()).arg(outline.y()).arg(outline.width()).arg(outline.height())));
      // And no pixel of the colour lies on the outline's edge row or column.
      for (int x = outline.left(); x <= outline.right(); ++x) {
        QVERIFY((image.pixel(x, outline.top()) & 0xFFFFFF) != (colour & 0xFFFFFF));
        QVERIFY((image.pixel(x, outline.bottom()) & 0xFFFFFF) != (colour & 0xFFFFFF));
      }
    }
  }

  void thePaletteWindowFitsOnTheScreen() {
    // Remembered larger than the screen, as on a bigger one before.
    {
      QWidget big;
      big.setGeometry(20, 20, 3000, 2000);
      QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tintora"), QStringLiteral("tintora"))
          .setValue(QStringLiteral("paletteWindow/geometry"), big.saveGeometry());
    }
    auto p = Started();
    QWidget* screen = ShowFromStart(*p, 1);
    QTest::keyClick(screen, Qt::Key_F9);
    PaletteWindow& w = p->program.paletteHub().window();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.screen()->availableGeometry();
    QVERIFY2(area.contains(w.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 on a screen of %5x%6")
                            .arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                            .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())
                            .arg(area.width()).arg(area.height())));
  }
};

TINTORA_GUI_TEST_MAIN(TestSwatchScale)
#include "swatchscale_test.moc"
