// SPDX-License-Identifier: MIT
// The program looks the same whatever the desktop's theme, palette, style and
// fonts: run once as the reference (TINTORA_LOOK_WRITE=1), then under a
// foreign theme and without any system font, each screen's image must equal
// the reference pixel for pixel, and every caption must still fit.

#include <QDir>
#include <QImage>

#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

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
};

TINTORA_GUI_TEST_MAIN(TestLook)
#include "look_test.moc"
