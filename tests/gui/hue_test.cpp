// SPDX-License-Identifier: MIT
// The hues screen driven through its real window, with the colour dialog
// answered by a script and, in one test, by the real dialog.

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "fixture.h"
#include "eyedropper/colourdialog.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Checks that a colour chosen in the dialog reaches the boxes and the painted sample of the right
// side, and that entering the screen, unlike activating its window again, puts both colours back.
// The path runs from a click on bu4Fore or bu4Back through the dialog, scripted or real, to the
// eight boxes named here, which are read in this order. The scripted dialog deals in numbers with
// red in the low byte, while the real one is driven through QColor.
const char* kBoxes[] = {"ed4ForeRed", "ed4Foregreen", "ed4ForeBlue", "ed4ForeHex",
                        "ed4BackRed", "ed4BackGreen", "ed4BackBlue", "ed4BackHex"};

QStringList Boxes(QWidget* w) {
  QStringList texts;
  for (const char* name : kBoxes) texts << Child<QLineEdit>(w, name)->text();
  return texts;
}

QStringList WhiteOnBlack() { return {"255", "255", "255", "FFFFFF", "0", "0", "0", "000000"}; }

}  // namespace

// Qt Test runs the private slots one by one. None relies on an earlier one, as each starts its own
// program.
class TestHues : public QObject {
  Q_OBJECT

 private slots:
  void enteringShowsWhiteOnBlack() {
    auto p = Started();
    Tfo4Hues& w = p->program.fo4Hues();
    QCOMPARE(Boxes(&w), QStringList({"", "", "", "", "", "", "", ""}));  // nothing before the first visit
    OpenFromStart(*p, 3);
    QCOMPARE(Boxes(&w), WhiteOnBlack());
    QCOMPARE(QApplication::focusWidget(), Child(&w, "bu4Quit"));
    // bu4Quit stands at both ends to show that the Tab chain closes: 14 stops, then the first
    // again.
    const char* order[] = {"bu4Quit",      "bu4Html",     "bu424bit",   "bu4Fore", "ed4ForeRed",
                           "ed4Foregreen", "ed4ForeBlue", "ed4ForeHex", "bu4Back", "ed4BackRed",
                           "ed4BackGreen", "ed4BackBlue", "ed4BackHex", "Button1", "bu4Quit"};
    for (const char* name : order) {
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(Child<QLabel>(&w, "la4Background")->font().pixelSize(), 13);
    QCOMPARE(Child<QLabel>(&w, "la4ForeHex")->text(), QStringLiteral("HTML Hex."));
    QVERIFY(Child<QLineEdit>(&w, "ed4ForeHex")->isReadOnly());

    const QImage image = w.grab().toImage();
    // The points sit on both sides of each edge, so a shift of one pixel fails. At y 250 the
    // background band runs from x 201 to 229 and the foreground starts at 230; at x 300 the
    // foreground ends at y 329.
    const std::pair<QPoint, QColor> pixels[] = {
        {{199, 250}, Qt::white}, {{200, 250}, Qt::white}, {{422, 250}, Qt::white},       {{423, 250}, Qt::white},
        {{300, 179}, Qt::white}, {{300, 359}, Qt::white}, {{424, 250}, DesktopColour()}, {{201, 250}, Qt::black},
        {{229, 250}, Qt::black}, {{230, 250}, Qt::white}, {{393, 329}, Qt::white},       {{394, 329}, Qt::black},
        {{300, 330}, Qt::black},
    };
    for (const auto& [at, colour] : pixels)
      QVERIFY2(image.pixelColor(at) == QColor(colour), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
  }

  void selectTakesTheDialogsColour() {
    auto p = Started();
    Tfo4Hues& w = p->program.fo4Hues();
    OpenFromStart(*p, 3);
    p->colourDialog.answer = 0x0000FF;  // pure red
    QTest::mouseClick(Child<QPushButton>(&w, "bu4Fore"), Qt::LeftButton);
    QCOMPARE(p->colourDialog.opened.back(), 0xFFFFFFu);
    QCOMPARE(Boxes(&w), QStringList({"255", "0", "0", "FF0000", "0", "0", "0", "000000"}));
    // grabWindow reads what is on the screen. w.grab() would paint the widget afresh and so hide a
    // missing repaint.
    QImage now = w.screen()->grabWindow(w.winId()).toImage();  // drawn at once
    QCOMPARE(now.pixelColor(300, 250), QColor(255, 0, 0));
    QCOMPARE(now.pixelColor(210, 250), QColor(0, 0, 0));

    p->colourDialog.answer = 0x123456;
    QTest::mouseClick(Child<QPushButton>(&w, "bu4Back"), Qt::LeftButton);
    QCOMPARE(p->colourDialog.opened.back(), 0u);
    // 0x123456 has red in the low byte: 0x56 is 86, 0x34 is 52 and 0x12 is 18, so the hex box
    // reads 563412.
    QCOMPARE(Boxes(&w), QStringList({"255", "0", "0", "FF0000", "86", "52", "18", "563412"}));
    now = w.screen()->grabWindow(w.winId()).toImage();
    QCOMPARE(now.pixelColor(210, 250), QColor(86, 52, 18));
    QCOMPARE(now.pixelColor(300, 250), QColor(255, 0, 0));

    // A second Select opens on the chosen colour; Cancel leaves it.
    QTest::mouseClick(Child<QPushButton>(&w, "bu4Back"), Qt::LeftButton);
    QCOMPARE(p->colourDialog.opened.back(), 0x123456u);
    QCOMPARE(Boxes(&w), QStringList({"255", "0", "0", "FF0000", "86", "52", "18", "563412"}));

    // Leaving the screen and coming back starts again at white on black.
    QTest::mouseClick(Child<QPushButton>(&w, "bu4Html"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&p->program.fo3Names(), "bu3Hues"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(Boxes(&w), WhiteOnBlack());
    QCOMPARE(w.grab().toImage().pixelColor(300, 250), QColor(Qt::white));
  }

  void comingBackFromAnotherApplicationKeepsTheColours() {
    auto p = Started();
    Tfo4Hues& w = p->program.fo4Hues();
    OpenFromStart(*p, 3);
    p->colourDialog.answer = 0x00FF00;
    QTest::mouseClick(Child<QPushButton>(&w, "bu4Fore"), Qt::LeftButton);
    // A second top-level window takes the activation away, as another application would. Both
    // waits are needed, or the hues window might never have lost it.
    QWidget other;
    other.resize(80, 80);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(Child<QLineEdit>(&w, "ed4ForeHex")->text(), QStringLiteral("00FF00"));
  }

  void theRealDialogChoosesAndClosingItResetsNothing() {
    // Declared before the program, which is given its address, so that it is destroyed after it.
    QtColourDialog dialog;
    auto p = Started(Layout::Windows, &dialog);
    Tfo4Hues& w = OpenFromStart<Tfo4Hues>(*p, 3);

    // Stand in for the user at the dialog: check what it opened on, choose, press OK.
    QColor openedOn;
    // Must be called before the click: the click does not return until the modal dialog closes,
    // and the timer fires inside the dialog's own event loop. The choice is copied because this
    // call has returned by then.
    auto answer = [&openedOn](const QColor& choice, bool ok) {
      QTimer::singleShot(0, [&openedOn, choice, ok] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(d != nullptr);
        openedOn = d->currentColor();
        QVERIFY(!d->testOption(QColorDialog::ShowAlphaChannel));
        d->setCurrentColor(choice);
        if (ok)
          d->accept();
        else
          d->reject();
      });
    };
    // QColor takes red first, so here the hex box reads 123456, not 563412 as with the scripted
    // number.
    answer(QColor(0x12, 0x34, 0x56), true);
    QTest::mouseClick(Child<QPushButton>(&w, "bu4Back"), Qt::LeftButton);
    // openedOn starts as an invalid colour, which is not equal to black, so this also shows that
    // the timer's code ran.
    QCOMPARE(openedOn, QColor(0, 0, 0));
    QCOMPARE(Child<QLineEdit>(&w, "ed4BackHex")->text(), QStringLiteral("123456"));
    QCOMPARE(Child<QLineEdit>(&w, "ed4BackGreen")->text(), QStringLiteral("52"));

    // The window is active again after the dialog: nothing was reset.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Settle();
    QCOMPARE(Child<QLineEdit>(&w, "ed4BackHex")->text(), QStringLiteral("123456"));

    // The dialog's current colour is changed before it is rejected, so a screen that took the
    // current colour in spite of Cancel would show AABBCC.
    answer(QColor(0xAA, 0xBB, 0xCC), false);  // Cancel
    QTest::mouseClick(Child<QPushButton>(&w, "bu4Back"), Qt::LeftButton);
    QCOMPARE(openedOn, QColor(0x12, 0x34, 0x56));
    QCOMPARE(Child<QLineEdit>(&w, "ed4BackHex")->text(), QStringLiteral("123456"));
    QCOMPARE(Child<QLineEdit>(&w, "ed4ForeHex")->text(), QStringLiteral("FFFFFF"));
  }
};

TINTORA_GUI_TEST_MAIN(TestHues)
#include "hue_test.moc"
