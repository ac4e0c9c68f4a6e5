// SPDX-License-Identifier: MIT
// The browser palettes screen driven through its real window.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QScreen>

#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Each test builds its own Screen, so a program starts afresh every time and no colour chosen in
// one test reaches the next.
struct Screen {
  // Must stay ahead of w: members are initialised in declaration order, and w is a reference
  // obtained through *p that is good only while p lives.
  std::unique_ptr<TestProgram> p = Started();
  Tfo5Netscape& w = OpenFromStart<Tfo5Netscape>(*p, 4);

  QString fore() { return Child<QLineEdit>(&w, "ed5Fore")->text(); }
  QString back() { return Child<QLineEdit>(&w, "ed5Back")->text(); }
  // The point is in window coordinates. Sending it to the window rather than to a chosen widget
  // lets a label lying there take the click, which the misses in releasesTakeAColour rely on.
  void release(Qt::MouseButton button, QPoint at) {
    // Through the window, as the window system delivers a click.
    QTest::mousePress(w.windowHandle(), button, {}, at);
    QTest::mouseRelease(w.windowHandle(), button, {}, at);
  }
  // Reads the pixels already on the screen. w.grab() would render the widget anew and so could not
  // show that the preview had been left stale.
  QImage onScreen() { return w.screen()->grabWindow(w.winId()).toImage(); }
};

}  // namespace

class TestNetscape : public QObject {
  Q_OBJECT

 private slots:
  void controlsAndFirstPaint() {
    // This program's browser screen is never opened, so it shows the state before any paint; the
    // Screen further down starts a second program for the rest.
    auto p = Started();
    Tfo5Netscape& w = p->program.fo5Netscape();
    // Created with the program, its boxes are empty until it is first painted.
    QCOMPARE(Child<QLineEdit>(&w, "ed5Fore")->text(), QString());
    // The codes, unlike the boxes, are filled in before the first paint; 215 is the last index of
    // the 216 colours.
    QCOMPARE(p->program.netscapeState().BrowserSafeCodes[215], std::string("FFFFFF"));

    Screen s;
    QCOMPARE(s.fore(), QStringLiteral("FFFFFF"));
    QCOMPARE(s.back(), QStringLiteral("000000"));
    const std::pair<const char*, const char*> labels[] = {
        {"la5PCandMac", "PC and Macintosh"},
        {"la5Mac", "Macintosh"},
        {"la5Text1",
         "Browsers use the Netscape Navigator standard and display the 216 colours in the left panel without "
         "dithering on both PCs and Macs when configured for 256 colours."},
        {"la5Text2",
         "However, colours in the right panel will only display undithered on Macs and X-windows displays, as the "
         "256 colour SVGA colour map on a PC reserves some colours for the system itself."},
        {"la5Fore", "Foreground - left click"},
        {"la5Back", "Background - right click"},
        {"la5ForeHex", "Hex. value"},
    };
    for (const auto& [name, text] : labels) {
      auto* label = Child<QLabel>(&s.w, name);
      QCOMPARE(label->text(), QString::fromLatin1(text));
    }
    QVERIFY(Child<QLabel>(&s.w, "la5Text2")->wordWrap());
    QVERIFY(Child<QLineEdit>(&s.w, "ed5Fore")->isReadOnly());

    // Button1 stands at both ends: the first check proves it has the focus on opening, the last
    // that Tab wraps round after six stops.
    const char* order[] = {"Button1", "ed5Fore", "ed5Back", "Button2", "Button3", "bu5Hues", "Button1"};
    for (const char* name : order) {
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }

  void paintingAtTheDesignedPixels() {
    Screen s;
    const QImage image = s.w.grab().toImage();
    const QColor window = DesktopColour();
    // The left panel has 12 columns and 18 rows of 20-pixel cells from (300, 20), each with a
    // one-pixel black outline: the cell at column 5, row 0 starts at (400, 20), is filled from
    // (401, 21) to (418, 38) and ends at (419, 39). The right panel starts at x 560, after a
    // 20-pixel gap. The preview pixels count on the opening colours, white on black.
    const std::pair<QPoint, QColor> pixels[] = {
        {{300, 20}, Qt::black},
        {{310, 30}, QColor(0, 0, 0)},
        {{400, 20}, Qt::black},
        {{410, 30}, QColor(0, 0, 255)},
        {{401, 21}, QColor(0, 0, 255)},
        {{418, 38}, QColor(0, 0, 255)},
        {{419, 39}, Qt::black},
        {{420, 40}, Qt::black},
        {{430, 50}, QColor(0, 0x99, 0)},
        {{530, 370}, Qt::white},
        {{539, 379}, Qt::black},
        {{540, 200}, window},
        {{559, 200}, window},
        {{300, 380}, window},
        {{570, 30}, QColor(0, 0, 0x11)},
        {{590, 410}, QColor(0xEE, 0xEE, 0xEE)},
        {{599, 419}, Qt::black},
        {{570, 420}, window},
        {{600, 100}, window},
        {{49, 200}, Qt::white},
        {{50, 200}, Qt::white},
        {{248, 200}, Qt::white},
        {{249, 200}, Qt::white},
        {{250, 200}, window},
        {{100, 123}, Qt::white},
        {{100, 273}, Qt::white},
        {{60, 200}, Qt::black},
        {{79, 200}, Qt::black},
        {{80, 200}, Qt::white},
        {{219, 243}, Qt::white},
        {{220, 243}, Qt::black},
        {{150, 244}, Qt::black},
    };
    // A failed check leaves the test at once, so the message carries the coordinates of the first
    // wrong pixel.
    for (const auto& [at, colour] : pixels)
      QVERIFY2(image.pixelColor(at) == QColor(colour), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
  }

  void releasesTakeAColour() {
    Screen s;
    // The first and last pixels of the panel, both on an outline, show that a cell's border counts
    // as part of it.
    s.release(Qt::LeftButton, {300, 20});
    QCOMPARE(s.fore(), QStringLiteral("000000"));
    s.release(Qt::RightButton, {539, 379});
    QCOMPARE(s.back(), QStringLiteral("FFFFFF"));
    QCOMPARE(s.fore(), QStringLiteral("000000"));
    // The preview follows at once, without waiting for a paint.
    QImage now = s.onScreen();
    QCOMPARE(now.pixelColor(60, 200), QColor(Qt::white));
    QCOMPARE(now.pixelColor(100, 200), QColor(Qt::black));

    // Middle sets the background just as right does. The point is the bottom left pixel of column
    // 1, row 0: 320 is 300 + 20, and 39 is the last line before the next row.
    s.release(Qt::MiddleButton, {320, 39});
    QCOMPARE(s.back(), QStringLiteral("000033"));
    s.release(Qt::LeftButton, {599, 419});
    QCOMPARE(s.fore(), QStringLiteral("EEEEEE"));
    now = s.onScreen();
    QCOMPARE(now.pixelColor(60, 200), QColor(0, 0, 0x33));
    QCOMPARE(now.pixelColor(100, 200), QColor(0xEE, 0xEE, 0xEE));

    // Misses: the gap, beyond the panels, the preview, a label.
    for (QPoint miss :
         {QPoint(545, 100), QPoint(600, 100), QPoint(310, 380), QPoint(570, 420), QPoint(100, 200), QPoint(20, 300)}) {
      // Both buttons are tried because each sets a different colour. The order of the points
      // matters too: the preview at x 100 has to come just before the label at x 20 for the
      // PaletteClickX check below.
      s.release(Qt::LeftButton, miss);
      s.release(Qt::RightButton, miss);
    }
    QCOMPARE(s.fore(), QStringLiteral("EEEEEE"));
    QCOMPARE(s.back(), QStringLiteral("000033"));
    QCOMPARE(s.p->program.netscapeState().PaletteClickX, 100);  // the label took the last release

    // The colours survive leaving the screen and coming back.
    QTest::mouseClick(Child<QPushButton>(&s.w, "Button2"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&s.p->program.fo2all(), "bu2Navigator"), Qt::LeftButton);
    // The click only asks for the screen to be shown again; the boxes are read once its window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&s.w));
    QCOMPARE(s.fore(), QStringLiteral("EEEEEE"));
    QCOMPARE(s.back(), QStringLiteral("000033"));
    QCOMPARE(s.w.grab().toImage().pixelColor(100, 200), QColor(0xEE, 0xEE, 0xEE));
  }
};

TINTORA_GUI_TEST_MAIN(TestNetscape)
#include "netscape_test.moc"
