// SPDX-License-Identifier: MIT
// The focus ring: on the control that has the focus from the moment a screen
// appears, and told apart from an unfocused control's outline, from the
// desktop colour and from the control's face at the contrast WCAG 2.2 asks of
// a focus indicator and of a control's parts (3:1).

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionButton>

#include <cmath>
#include <memory>
#include <utility>

#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Relative luminance as WCAG 2.2 defines it for sRGB.
double Luminance(const QColor& c) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  double lighter = Luminance(a), darker = Luminance(b);
  if (lighter < darker) std::swap(lighter, darker);
  return (lighter + 0.05) / (darker + 0.05);
}

QString Name(const QColor& c) { return c.name(); }

}  // namespace

class TestFocusRing : public QObject {
  Q_OBJECT

 private slots:
  // Each kind of control, focused and not, on the desktop colour: the ring's
  // two pixels across at the middle of the top edge, where the unfocused
  // control has its outline, against that outline, against the desktop
  // colour just outside and against the control's face just inside.
  void theRingStandsOutFromTheUnfocusedOutline() {
    QWidget window;
    SetUpScreenWindow(&window, QStringLiteral("Focus"));
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(400, 400, 80, 21);
    struct Control {
      const char* kind;
      QWidget* widget;
      QRect outline;  // in the widget: where its outline runs
    };
    auto* button = new QPushButton(QStringLiteral("Quit"), &window);
    button->setGeometry(20, 20, 75, 25);
    auto* edit = new QLineEdit(QStringLiteral("FF8000"), &window);
    edit->setGeometry(20, 60, 75, 21);
    auto* check = new QCheckBox(QStringLiteral("Hide failing pairs"), &window);
    check->setGeometry(20, 100, 150, 20);
    auto* combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("AA normal text (4.5)"));
    combo->setGeometry(20, 140, 160, 22);
    auto* spin = new QSpinBox(&window);
    spin->setGeometry(20, 180, 60, 22);
    QStyleOptionButton checkOption;
    checkOption.initFrom(check);
    const QRect indicator = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &checkOption, check);
    const Control controls[] = {
        {"push button", button, button->rect()},
        {"line edit", edit, edit->rect()},
        {"check box", check, indicator},
        {"combo box", combo, combo->rect()},
        {"spin box", spin, spin->rect().adjusted(0, 1, 0, -1)},  // Fusion's spin box outline
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    for (const Control& c : controls) {
      const auto image = [&] {
        Settle();
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
      };
      const QPoint top = c.widget->mapTo(&window, QPoint(c.outline.center().x(), c.outline.top()));
      elsewhere->setFocus(Qt::TabFocusReason);
      const QImage unfocused = image();
      c.widget->setFocus(Qt::TabFocusReason);
      QVERIFY(c.widget->hasFocus());
      const QImage focused = image();
      const QColor outline = unfocused.pixelColor(top);
      const QColor outside = unfocused.pixelColor(top - QPoint(0, 1));
      const QColor face = unfocused.pixelColor(top + QPoint(0, 3));
      QCOMPARE(outside, DesktopColour());
      for (const QPoint ring : {top, top + QPoint(0, 1)}) {
        const QColor mark = focused.pixelColor(ring);
        const QString what = QStringLiteral("%1: ring %2, outline %3 (%4:1), desktop %5 (%6:1), face %7 (%8:1)")
                                 .arg(QLatin1String(c.kind), Name(mark), Name(outline))
                                 .arg(Contrast(mark, outline), 0, 'f', 2)
                                 .arg(Name(outside))
                                 .arg(Contrast(mark, outside), 0, 'f', 2)
                                 .arg(Name(face))
                                 .arg(Contrast(mark, face), 0, 'f', 2);
        qInfo("%s", qPrintable(what));
        QVERIFY2(Contrast(mark, outline) >= 3, qPrintable(what));
        QVERIFY2(Contrast(mark, outside) >= 3, qPrintable(what));
        QVERIFY2(Contrast(mark, face) >= 3, qPrintable(what));
      }
      // Nothing moved or grew: outside the outline the two images are the same.
      const QRect around = QRect(c.widget->mapTo(&window, c.outline.topLeft()), c.outline.size());
      for (const QPoint p : {around.topLeft() - QPoint(1, 1), around.bottomRight() + QPoint(1, 1)})
        QCOMPARE(focused.pixelColor(p), unfocused.pixelColor(p));
    }
  }

  // On the start, hues and browsers screens the control that has the focus
  // when the screen appears shows its ring at once, before any Tab, and it
  // is the control the screen gives the focus to; so too in the one window
  // the screens share on Wayland.
  void theFocusShowsWhenAScreenAppears() {
    struct Case {
      Layout layout;
      int screen;  // 0: the start screen
      const char* focus;
    };
    for (const Case c : {Case{Layout::Windows, 0, "bu124bit"}, Case{Layout::Windows, 3, "bu4Quit"},
                         Case{Layout::Windows, 4, "Button1"}, Case{Layout::OneWindow, 0, "bu124bit"}}) {
      auto p = Started(c.layout);
      QWidget* w = c.layout == Layout::OneWindow ? p->program.oneWindow()
                   : c.screen == 0               ? p->windows()[0]
                                                 : ShowFromStart(*p, c.screen);
      Settle();
      auto* focus = qobject_cast<QPushButton*>(QApplication::focusWidget());
      QVERIFY(focus);
      QCOMPARE(focus->objectName(), QString::fromLatin1(c.focus));
      // Another button on the same panel, as it looks without the focus.
      QPushButton* other = nullptr;
      for (auto* b : focus->parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (b != focus && b->isVisible() && !other) other = b;
      QVERIFY(other);
      const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QColor ring = image.pixelColor(focus->mapTo(w, QPoint(focus->width() / 2, 0)));
      const QColor outline = image.pixelColor(other->mapTo(w, QPoint(other->width() / 2, 0)));
      QVERIFY2(Contrast(ring, outline) >= 3,
               qPrintable(QStringLiteral("screen %1: %2 against %3").arg(c.screen).arg(Name(ring), Name(outline))));
    }
  }
};

TINTORA_GUI_TEST_MAIN(TestFocusRing)
#include "focusring_test.moc"
