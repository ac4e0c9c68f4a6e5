// SPDX-License-Identifier: MIT
// The contrast strip on every screen: it follows each change of the pair the
// moment the preview does, and its fixes take a colour through the screen's
// own path.

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include "colour/contrast.h"
#include "fixture.h"
#include "widgets/contraststrip.h"

using namespace tintora;
using namespace tintora::test;

namespace {

struct OnScreen : ScreenShown {
  ContrastStrip* strip = nullptr;

  explicit OnScreen(int screen) : ScreenShown(screen), strip(Child<ContrastStrip>(w, "contrastStrip")) {}
  static Rgb C(const std::string& code) { return *Rgb::FromCode(code); }
  // The strip shows this pair: its sentence, and the fixes exactly when normal text fails.
  void expectPair(const std::string& fore, const std::string& back) {
    QCOMPARE(strip->accessibleName(), QString::fromStdString(contrast::ReportPair(C(fore), C(back)).sentence));
    const bool fails = ContrastRatio(C(fore), C(back)) < 4.5;
    QCOMPARE(strip->fixTextButton()->isVisible(), fails);
    QCOMPARE(strip->fixBackgroundButton()->isVisible(), fails);
  }
  void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w->windowHandle(), button, {}, at);
  }
  QPoint centre(QWidget* child) { return child->mapTo(w, child->rect().center()); }
  // The strip's buttons answer Alt and their mnemonic.
  void alt(Qt::Key key) {
    QTest::keyClick(w->windowHandle(), key, Qt::AltModifier);
    WaitForButtonsUp();  // a mnemonic clicks the button after a short flash
  }
  QString text(const char* box) { return Child<QLineEdit>(w, box)->text(); }
};

}  // namespace

class TestContrast : public QObject {
  Q_OBJECT

 private slots:
  void theStripStandsBelowEverythingAndFits() {
    auto p = Started();
    for (QWidget* w : {static_cast<QWidget*>(&p->program.fo2all()), static_cast<QWidget*>(&p->program.fo3Names()),
                       static_cast<QWidget*>(&p->program.fo4Hues()), static_cast<QWidget*>(&p->program.fo5Netscape())}) {
      auto* strip = Child<ContrastStrip>(w, "contrastStrip");
      QCOMPARE(strip->geometry(), QRect(0, 426, 624, 26));
      // Nothing of the screen reaches into it.
      for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->objectName() == QLatin1String("pickRow") || child->objectName() == QLatin1String("paletteRow"))
          QCOMPARE(child->geometry().top(), 452);  // the eyedropper's or the palette button's row, below the strip
        else if (child != strip && child->isVisibleTo(w) && !child->testAttribute(Qt::WA_TransparentForMouseEvents))
          QVERIFY2(child->geometry().bottom() < 426, qPrintable(child->objectName()));
      // Never a tab stop.
      for (QWidget* c : strip->findChildren<QWidget*>()) QCOMPARE(c->focusPolicy(), Qt::NoFocus);
      QCOMPARE(strip->focusPolicy(), Qt::NoFocus);
    }
    // The widest failing pair's texts and buttons fit side by side.
    auto* strip = Child<ContrastStrip>(&p->program.fo2all(), "contrastStrip");
    strip->showPair(Rgb{0x77, 0x77, 0x77}, kWhite);
    const auto report = contrast::ReportPair(Rgb{0x77, 0x77, 0x77}, kWhite);
    const QFontMetrics metrics(strip->font());
    const int textRight = std::max(6 + metrics.horizontalAdvance(QString::fromStdString(report.verdictLine)),
                                   110 + metrics.horizontalAdvance(QString::fromStdString(report.graphicsText)));
    // The widest figure stays clear of the verdict for graphics beside it.
    QVERIFY(6 + metrics.horizontalAdvance(QStringLiteral("Contrast 21.00:1")) < 110 - 4);
    QVERIFY(textRight < strip->fixTextButton()->geometry().left());
    QVERIFY(strip->fixBackgroundButton()->geometry().right() < 624);
    QVERIFY(strip->fixTextButton()->geometry().right() < strip->fixBackgroundButton()->geometry().left());
    QCOMPARE(strip->fixTextButton()->text(), QStringLiteral("Fix &text"));
    QCOMPARE(strip->accessibleName(),
             QStringLiteral("Contrast 4.47 to 1: fails AA for normal text, fails AAA for normal text, passes AA for "
                            "large text, fails AAA for large text, passes for graphics and controls; fix text to "
                            "767676, or fix background to 060606"));
  }

  void twentyFourBitScreen() {
    OnScreen s(1);
    const all::AllState& st = s.p->program.allState();
    auto& w = s.p->program.fo2all();
    s.expectPair("FFFFFF", "000000");
    // A drag of a scroll bar's handle: the strip follows every step.
    QScrollBar* bar = Child<QScrollBar>(s.w, "sc2ForeGreen");
    const QPoint handle = bar->mapTo(s.w, QPoint(22, bar->height() / 2));
    QTest::mousePress(s.w->windowHandle(), Qt::LeftButton, {}, handle);
    for (int dx = 4; dx <= 40; dx += 4) {
      QTest::mouseMove(s.w->windowHandle(), handle + QPoint(dx, 0));
      s.expectPair(st.ForeCode, st.BackCode);
    }
    QTest::mouseRelease(s.w->windowHandle(), Qt::LeftButton, {}, handle + QPoint(40, 0));
    QVERIFY(st.ForeCode != "FFFFFF");
    // Whole codes entered: 777777 on FFFFFF fails normal text.
    for (const auto& [box, code] : {std::pair{"ed2BackHexValue", "FFFFFF"}, {"ed2ForeHexValue", "777777"}}) {
      QLineEdit* b = w.box(box == std::string("ed2BackHexValue") ? all::Box::BackHexValue : all::Box::ForeHexValue);
      QTest::mouseClick(b, Qt::LeftButton);
      b->selectAll();
      const QString before = s.strip->accessibleName();
      QTest::keyClicks(b, QString::fromLatin1(code));
      QCOMPARE(s.strip->accessibleName(), before);  // typed but not entered: nothing yet
      QTest::keyClick(b, Qt::Key_Tab);
    }
    s.expectPair("777777", "FFFFFF");
    QCOMPARE(s.strip->fixTextButton()->text(), QStringLiteral("Fix &text"));
    QCOMPARE(s.strip->fixTextButton()->accessibleDescription(), QStringLiteral("Makes the foreground 767676"));
    // Fix text, by its mnemonic: the foreground's code box and ApplyCode, so
    // bars, boxes and preview follow.
    s.alt(Qt::Key_T);
    QCOMPARE(st.ForeCode, std::string("767676"));
    QCOMPARE(s.text("ed2ForeHexValue"), QStringLiteral("767676"));
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("118"));
    QCOMPARE(s.text("ed2ForeBlueHex"), QStringLiteral("76"));
    QCOMPARE(Child<QScrollBar>(s.w, "sc2ForeGreen")->value(), 0x76);
    QCOMPARE(w.grab().toImage().pixelColor(100, 300), QColor(0x76, 0x76, 0x76));  // the foreground block
    s.expectPair("767676", "FFFFFF");
    // A sampling click on the red swatch (column 0, row 31) for the foreground.
    s.click({365, 420});
    QCOMPARE(st.ForeCode, std::string("FF0000"));
    s.expectPair("FF0000", "FFFFFF");
    // Fix background, with the mouse: it does not take the focus.
    QWidget* focus = QApplication::focusWidget();
    s.click(s.centre(s.strip->fixBackgroundButton()));
    const std::string fixed = NearestPassing(OnScreen::C("FFFFFF"), OnScreen::C("FF0000")).code();
    QCOMPARE(st.BackCode, fixed);
    QCOMPARE(s.text("ed2BackHexValue"), QString::fromStdString(fixed));
    QCOMPARE(QApplication::focusWidget(), focus);
    s.expectPair("FF0000", fixed);
  }

  void huesScreen() {
    OnScreen s(3);
    const hue::HueState& st = s.p->program.hueState();
    s.expectPair("FFFFFF", "000000");
    // A colour from the dialog's OK: 0x808080 is grey on black.
    s.p->colourDialog.answer = 0x404040;
    QTest::mouseClick(Child<QPushButton>(s.w, "bu4Fore"), Qt::LeftButton);
    QCOMPARE(st.HueForeCode, std::string("404040"));
    s.expectPair("404040", "000000");
    s.alt(Qt::Key_B);  // Fix background
    const std::string fixed = NearestPassing(OnScreen::C("000000"), OnScreen::C("404040")).code();
    QCOMPARE(st.HueBackCode, fixed);
    QCOMPARE(s.text("ed4BackHex"), QString::fromStdString(fixed));
    QCOMPARE(s.text("ed4BackRed"), QString::number(OnScreen::C(fixed).red));
    s.expectPair("404040", fixed);
  }

  void palettesScreen() {
    OnScreen s(4);
    const palettes::NetscapeState& st = s.p->program.netscapeState();
    s.expectPair("FFFFFF", "000000");
    s.click({310, 30}, Qt::LeftButton);  // 000000 for the foreground
    s.expectPair("000000", "000000");
    s.click({590, 410}, Qt::RightButton);  // EEEEEE for the background
    s.expectPair("000000", "EEEEEE");
    s.click({310, 30}, Qt::RightButton);  // back to black on black
    s.alt(Qt::Key_T);
    const std::string fixed = NearestPassing(OnScreen::C("000000"), OnScreen::C("000000")).code();
    QCOMPARE(st.PaletteForeCode, fixed);
    QCOMPARE(s.text("ed5Fore"), QString::fromStdString(fixed));
    QCOMPARE(s.p->program.fo5Netscape().grab().toImage().pixelColor(150, 200), QColor(QStringLiteral("#") + QString::fromStdString(fixed)));
    s.expectPair(fixed, "000000");
  }

  void namesScreenShowsBlackAndWhiteText() {
    OnScreen s(2);
    s.click({475, 50});  // cyan
    QCOMPARE(s.strip->accessibleName(),
             QStringLiteral("As a background: black text 16.74 to 1, passes AA for normal text; white text 1.25 to 1, "
                            "fails AA for normal text"));
    s.click({325, 25});  // black
    QVERIFY(s.strip->accessibleName().contains(QStringLiteral("white text 21.00 to 1, passes AA")));
    QVERIFY(!s.strip->fixTextButton()->isVisible());
    // Painted: a sample of the colour with "White" written on it in white.
    const QImage image = s.w->grab().toImage();
    QCOMPARE(image.pixelColor(10, 440), QColor(Qt::black));
    // The second sample (after "Black text ...") holds light text on black.
    const auto report = contrast::ReportBackground(kBlack);
    const QFontMetrics metrics(s.strip->font());
    const int left = 6 + 44 + 6 + metrics.horizontalAdvance(QString::fromStdString(report.black.line)) + 24;
    int light = 0;
    for (int y = 430; y < 449; ++y)
      for (int x = left + 2; x < left + 42; ++x) light += image.pixelColor(x, y).lightness() > 150;
    QVERIFY(light > 20);
    QCOMPARE(image.pixelColor(left + 3, 432), QColor(Qt::black));
  }
};

TINTORA_GUI_TEST_MAIN(TestContrast)
#include "contrast_test.moc"
