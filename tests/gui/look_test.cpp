// SPDX-License-Identifier: MIT
// The program looks the same whatever the desktop's theme, palette, style and
// fonts: run once as the reference (TINTORA_LOOK_WRITE=1), then under a
// foreign theme and without any system font, each screen's image, the
// palette window's and its menu's must equal the reference pixel for pixel,
// and every caption must still fit.

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPushButton>

#include "fixture.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// The image as the reference run saved it, or saves it there in that run;
// false (with the image kept beside it) where it differs.
bool AsTheReference(const QImage& grabbed, const QString& name) {
  const QString dir = qEnvironmentVariable("TINTORA_LOOK_DIR");
  QDir().mkpath(dir);
  const QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
  const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
  if (qEnvironmentVariable("TINTORA_LOOK_WRITE") == QLatin1String("1")) return image.save(file);
  if (image == QImage(file)) return true;
  image.save(QStringLiteral("%1/%2-%3.png").arg(dir, name, qEnvironmentVariable("TINTORA_LOOK_NAME")));
  return false;
}

}  // namespace

class TestLook : public QObject {
  Q_OBJECT

 private slots:
  void captionsFit() {
    auto p = Started();
    CheckCaptionsFit(*p);
  }

  void everyScreenLooksAsTheReference() {
    const QString dir = qEnvironmentVariable("TINTORA_LOOK_DIR");
    QVERIFY(!dir.isEmpty());
    const bool write = qEnvironmentVariable("TINTORA_LOOK_WRITE") == QLatin1String("1");
    QDir().mkpath(dir);
    auto p = Started();
    for (int screen = 0; screen < 5; ++screen) {
      QWidget* w = screen == 0 ? p->windows()[0] : ShowFromStart(*p, screen);
      const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QString file = QStringLiteral("%1/screen%2.png").arg(dir).arg(screen);
      if (write) {
        QVERIFY(image.save(file));
      } else {
        const QImage reference(file);
        QVERIFY2(!reference.isNull(), qPrintable(file + QStringLiteral(": no reference image")));
        if (image != reference) {
          image.save(QStringLiteral("%1/screen%2-%3.png").arg(dir).arg(screen).arg(qEnvironmentVariable("TINTORA_LOOK_NAME")));
          QFAIL(qPrintable(QStringLiteral("screen %1 differs from the reference").arg(screen)));
        }
      }
      if (screen > 0) ShowScreen(p->windows()[0], w);
    }
  }

  void paletteWindowAndItsMenusLookAsTheReference() {
    // A home of the test's own: the palette window makes its first palette.
    const OwnHome home;
    auto p = Started();
    QWidget* screen = ShowFromStart(*p, 1);
    QTest::keyClick(screen, Qt::Key_F9);
    PaletteWindow& w = p->program.paletteHub().window();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Settle();
    QVERIFY2(AsTheReference(w.grab().toImage(), QStringLiteral("palette")), "the palette window differs");
    QMenu* menu = w.exportButton()->menu();
    QVERIFY(menu);
    menu->popup(w.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    Settle();
    const QImage menuImage = menu->grab().toImage();
    menu->hide();
    QVERIFY2(AsTheReference(menuImage, QStringLiteral("menu")), "the palette window's menu differs");
  }
};

TINTORA_GUI_TEST_MAIN(TestLook)
#include "look_test.moc"
