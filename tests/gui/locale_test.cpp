// SPDX-License-Identifier: MIT
// The real windows under a locale that writes numbers with a comma: CSS read
// from and written to the clipboard is the same as under the C locale. The
// locale comes from TINTORA_TEST_LOCALE (ctest runs it for de_DE.UTF-8 and
// tr_TR.UTF-8, with the environment's LC_ALL set to it as well); a locale
// that is not installed fails the test.

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>

#include <clocale>
#include <cstdlib>
#include <string>

#include "colour/css.h"
#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

std::string LocaleUnderTest() {
  const char* name = std::getenv("TINTORA_TEST_LOCALE");
  return name ? name : "de_DE.UTF-8";
}

// Every entry of the box's Copy as menu, as the clipboard gets it.
QStringList CopiedForms(QWidget* window, QLineEdit* box) {
  QStringList copied;
  for (int i = 0;; ++i) {
    bool more = false;
    WithContextMenu(window, box, [&](QMenu* menu) {
      const QList<QAction*> entries = menu->findChild<QMenu*>(QStringLiteral("copyAs"))->actions();
      menu->close();
      if (i >= entries.size()) return;
      more = true;
      // Separators, and the copy templates (the user's own text).
      if (entries.at(i)->isSeparator() || entries.at(i)->objectName().contains(QLatin1String("opyTemplate"))) return;
      QApplication::clipboard()->setText(QStringLiteral("nothing copied"));
      entries.at(i)->trigger();
      copied << QApplication::clipboard()->text();
    });
    if (!more) return copied;
  }
}

// Pastes text into the 24-bit screen's foreground code box and enters it.
void PasteAndEnter(ScreenShown& s, const QString& text) {
  auto* fore = Child<QLineEdit>(s.w, "ed2ForeHexValue");
  QTest::mouseClick(fore, Qt::LeftButton);
  fore->selectAll();
  QApplication::clipboard()->setText(text);
  QTest::keyClick(s.w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(s.w->windowHandle(), Qt::Key_Tab);
}

}  // namespace

class TestLocale : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { std::setlocale(LC_ALL, ""); }

  void theLocaleIsInForce() {
    // The program's own start-up (QCoreApplication) took the environment's locale.
    QVERIFY2(std::setlocale(LC_ALL, LocaleUnderTest().c_str()), "locale not installed: see tools/setup.sh");
    QCOMPARE(std::string(std::localeconv()->decimal_point), std::string(","));
    QCOMPARE(std::strtod("0,5", nullptr), 0.5);
  }

  void cssInAndOutIsTheSameAsUnderC() {
    const std::vector<QString> pasted = {QStringLiteral("oklch(70% 0.1 50)"), QStringLiteral("hsl(30.5 100% 50%)"),
                                         QStringLiteral("color(display-p3 0.25 0.5 0.75)"),
                                         QStringLiteral("lab(52.5 -20.25 30.75)")};
    QStringList inC;
    QStringList codesInC;
    std::setlocale(LC_ALL, "C");
    {
      ScreenShown s(1);
      for (const QString& text : pasted) {
        PasteAndEnter(s, text);
        codesInC << QString::fromStdString(s.p->program.allState().ForeCode);
        inC << CopiedForms(s.w, Child<QLineEdit>(s.w, "ed2ForeHexValue"));
      }
      QCOMPARE(s.p->beeper.count, 0);
    }
    // oklch(70% 0.1 50) is sRGB (208.69, 139.67, 100.64) by the published
    // OKLab matrices.
    QCOMPARE(codesInC.at(0), QStringLiteral("D18C65"));

    QVERIFY2(std::setlocale(LC_ALL, LocaleUnderTest().c_str()), "locale not installed: see tools/setup.sh");
    QStringList inLocale;
    QStringList codesInLocale;
    {
      ScreenShown s(1);
      for (const QString& text : pasted) {
        PasteAndEnter(s, text);
        const std::string code = s.p->program.allState().ForeCode;
        codesInLocale << QString::fromStdString(code);
        const QStringList forms = CopiedForms(s.w, Child<QLineEdit>(s.w, "ed2ForeHexValue"));
        inLocale << forms;
        // Each reads back, in this locale, to the colour it was copied from.
        for (const QString& form : forms)
          if (!form.startsWith(QStringLiteral("color: ")))
            QVERIFY2(ReadCssColour(form.toStdString()).colour == Rgb::FromCode(code), qPrintable(form));
      }
      QCOMPARE(s.p->beeper.count, 0);
    }
    QCOMPARE(codesInLocale, codesInC);
    QCOMPARE(inLocale, inC);
    QVERIFY(inLocale.size() >= 4 * 9);
  }
};

TINTORA_GUI_TEST_MAIN(TestLocale)
#include "locale_test.moc"
