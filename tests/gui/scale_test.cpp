// SPDX-License-Identifier: MIT
// "New scale" in the palette window, by keyboard alone: it opens from the
// screen's foreground, previews eleven steps with their contrast on white
// and on black, takes a preset of ratio targets (said as it is chosen), and
// adds the steps as one step to undo.

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>

#include <cmath>

#include "colour/contrast.h"
#include "fixture.h"
#include "modal.h"
#include "palettewindow/palettehub.h"
#include "palettewindow/palettewindow.h"
#include "palettewindow/swatchview.h"
#include "screenreader.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// The WCAG ratio from the relative luminances, worked out here.
double Luminance(const QColor& c) {
  const auto lin = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

}  // namespace

class TestScale : public QObject {
  Q_OBJECT

 private slots:
  // Offscreen the test hears what screen readers are told; on a real X
  // server the accessibility bridge is the desktop's.
  void initTestCase() {
    listening_ = StartListening();
    QVERIFY(listening_ || QGuiApplication::platformName() != QStringLiteral("offscreen"));
  }

  void aScaleIsMadeAndAddedByKeyboard() {
    OwnHome home;
    auto p = Started();
    QWidget* screen = ShowFromStart(*p, 1);
    PaletteHub& hub = p->program.paletteHub();
    QCOMPARE(hub.take(Side::Fore, Rgb{0x25, 0x63, 0xEB}), QString());
    QTest::keyClick(screen, Qt::Key_F9);
    PaletteWindow& w = hub.window();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const std::size_t before = w.swatches()->swatchModel()->swatches().size();
    const int steps = w.undoStack()->count();

    bool seen = false;
    OnModal(QStringLiteral("scaleDialog"), [&seen, this](QWidget* dialog) {
      // A failed check leaves the lambda early: the dialog is closed then.
      struct Closer {
        QDialog* dialog;
        ~Closer() {
          if (dialog->isVisible()) dialog->reject();
        }
      } closer{static_cast<QDialog*>(dialog)};
      auto* colour = dialog->findChild<QLineEdit*>(QStringLiteral("scaleColour"));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("scaleName"));
      auto* targets = dialog->findChild<QComboBox*>(QStringLiteral("scaleTargets"));
      auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("scaleSteps"));
      QVERIFY(colour && name && targets && table);
      // Every control says what it is.
      for (QWidget* c : {static_cast<QWidget*>(colour), static_cast<QWidget*>(name), static_cast<QWidget*>(targets),
                         static_cast<QWidget*>(table)})
        QVERIFY(!QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name).isEmpty());
      // From the screen's foreground, named after its hue; the colour kept as blue-600.
      QCOMPARE(colour->text(), QStringLiteral("#2563EB"));
      QCOMPARE(name->text(), QStringLiteral("blue"));
      QCOMPARE(table->rowCount(), 11);
      QCOMPARE(table->item(6, 0)->text(), QStringLiteral("blue-600"));
      QCOMPARE(table->item(6, 2)->text(), QStringLiteral("#2563EB"));
      QCOMPARE(table->item(6, 3)->text(), QStringLiteral("5.16:1"));  // #2563EB on white

      // By keyboard: a name, then the "text on white" targets.
      QTRY_VERIFY(colour->hasFocus());
      QTest::keyClick(dialog, Qt::Key_Tab);
      QVERIFY(name->hasFocus());
      name->selectAll();
      QTest::keyClicks(name, QStringLiteral("Brand"));
      QTest::keyClick(dialog, Qt::Key_Tab);
      QVERIFY(targets->hasFocus());
      ListenAfresh();
      QTest::keyClick(targets, Qt::Key_Down);
      QCOMPARE(targets->currentIndex(), 1);
      if (listening_) QTRY_VERIFY(Announced().contains(QStringLiteral("Text on white: 1.05 to 14")));
      const double wanted[] = {1.05, 1.15, 1.3, 1.5, 2, 3, 4.5, 6, 8, 11, 14};
      for (int row = 0; row < 11; ++row) {
        QCOMPARE(table->item(row, 0)->text(), QStringLiteral("brand-%1").arg(row == 0 ? 50 : row == 10 ? 950 : row * 100));
        const double ratio = 1.05 / (Luminance(table->item(row, 1)->background().color()) + 0.05);
        QVERIFY2(ratio >= wanted[row] && ratio <= wanted[row] * 1.02 + 0.02, qPrintable(table->item(row, 2)->text()));
      }
      QTest::keyClick(dialog, Qt::Key_Tab);
      QVERIFY(table->hasFocus());
      seen = true;
      QTest::keyClick(dialog, Qt::Key_Return);  // Add, the default
    });
    // The mnemonic clicks after a short flash.
    QTest::keyClick(w.windowHandle(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(seen);

    // Eleven entries, one step to undo.
    const auto& swatches = w.swatches()->swatchModel()->swatches();
    QCOMPARE(swatches.size(), before + 11);
    QCOMPARE(swatches[before].name, std::string("brand-50"));
    QCOMPARE(swatches.back().name, std::string("brand-950"));
    QCOMPARE(w.undoStack()->count(), steps + 1);
    w.undoStack()->undo();
    QCOMPARE(w.swatches()->swatchModel()->swatches().size(), before);

    // A colour that cannot be read offers nothing to add.
    bool refused = false;
    OnModal(QStringLiteral("scaleDialog"), [&refused](QWidget* dialog) {
      auto* colour = dialog->findChild<QLineEdit*>(QStringLiteral("scaleColour"));
      colour->selectAll();
      QTest::keyClicks(colour, QStringLiteral("not a colour"));
      QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("scaleAdd"))->isEnabled());
      QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("scaleProblem"))->isVisible());
      refused = true;
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.windowHandle(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(refused);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w.swatches()->swatchModel()->swatches().size(), before);
  }

 private:
  bool listening_ = false;
};

TINTORA_GUI_TEST_MAIN(TestScale)
#include "scale_test.moc"
