// SPDX-License-Identifier: MIT
// At a scale factor of 2 every screen is the same picture twice as large:
// geometry, painting and click tests stay in the windows' logical pixels.
// Run with QT_SCALE_FACTOR=2.

#include <QPushButton>
#include <QWindow>

#include "core/all/allpaint.h"
#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// The colour of the logical pixel (x, y): all four device pixels agree.
QColor Logical(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(2 * x, 2 * y);
  for (QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
    if (image.pixel(2 * x + d.x(), 2 * y + d.y()) != c) return QColor();
  return QColor::fromRgb(c);
}

QImage Show(TestProgram& p, QWidget* screen) {
  ShowScreen(screen, &p.program.fo1Start());
  if (!QTest::qWaitForWindowExposed(screen)) qFatal("not shown");
  return screen->grab().toImage();
}

}  // namespace

class TestHiDpi : public QObject {
  Q_OBJECT

 private slots:
  void twiceAsLarge() {
    auto p = Started();
    QCOMPARE(p->program.fo1Start().windowHandle()->devicePixelRatio(), 2.0);
    QCOMPARE(p->program.fo1Start().size(), QSize(kClientWidth, kClientHeight));

    const QImage all = Show(*p, &p->program.fo2all());
    QCOMPARE(all.size(), QSize(2 * kClientWidth, 2 * all::kPickRow.bottom));
    QCOMPARE(Logical(all, 560, 207), QColor(Qt::black));   // swatch outline
    QCOMPARE(Logical(all, 561, 208), QColor(Qt::white));   // column 5, row 15
    QCOMPARE(Logical(all, 450, 82), QColor(85, 102, 85));  // column 2, row 5
    QCOMPARE(Logical(all, 580, 210), DesktopColour());     // right of the last column
    QCOMPARE(Logical(all, 100, 300), QColor(Qt::white));   // foreground block
    QCOMPARE(Logical(all, 35, 300), QColor(Qt::black));    // background field
    QCOMPARE(Logical(all, 29, 300), QColor(Qt::white));    // outline
    QCOMPARE(Logical(all, 30, 300), QColor(Qt::white));
    QCOMPARE(Logical(all, 28, 300), DesktopColour());
    // The contrast strip's two lines of text stand in its band, at twice the size.
    int dark = 0;
    for (int y = 2 * 426; y < 2 * 452; ++y)
      for (int x = 0; x < 2 * 400; ++x) dark += qGray(all.pixel(x, y)) < 80;
    QVERIFY2(dark > 1500, qPrintable(QString::number(dark)));
    QCOMPARE(Logical(all, 300, 424), DesktopColour());  // nothing of it above its band

    // Click tests take logical points.
    QTest::mouseClick(p->program.fo2all().windowHandle(), Qt::RightButton, {}, QPoint(560, 220));
    QCOMPARE(p->program.allState().BackCode, std::string("00FFFF"));
    QTest::mouseClick(p->program.fo2all().windowHandle(), Qt::LeftButton, {}, QPoint(381, 12));
    QCOMPARE(p->program.allState().ForeCode, std::string("FFFFFF"));

    const QImage names = Show(*p, &p->program.fo3Names());
    QCOMPARE(Logical(names, 325, 25), QColor(Qt::black));          // black's patch
    QCOMPARE(Logical(names, 445, 55), QColor(0, 255, 255));        // aqua
    QCOMPARE(Logical(names, 150, 240), QColor(0xF0, 0xF8, 0xFF));  // preview, aliceblue
    QCOMPARE(Logical(names, 493, 286), QColor(Qt::black));         // the frame around patch 97
    QCOMPARE(Logical(names, 463, 286), DesktopColour());           // no frame round its neighbour
    QTest::mouseClick(p->program.fo3Names().windowHandle(), Qt::LeftButton, {}, QPoint(475, 50));
    QCOMPARE(p->program.namesState().NamesCode, std::string("00FFFF"));

    const QImage palettes = Show(*p, &p->program.fo5Netscape());
    QCOMPARE(Logical(palettes, 410, 30), QColor(0, 0, 255));
    QCOMPARE(Logical(palettes, 400, 20), QColor(Qt::black));
    QCOMPARE(Logical(palettes, 590, 410), QColor(0xEE, 0xEE, 0xEE));
    QCOMPARE(Logical(palettes, 550, 100), DesktopColour());
  }
};

TINTORA_GUI_TEST_MAIN(TestHiDpi)
#include "hidpi_test.moc"
