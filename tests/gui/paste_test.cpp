// SPDX-License-Identifier: MIT
// What the code boxes take when text is pasted into them, every form of
// "Copy as" read back, and the context menus opened from the keyboard.

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include "colour/css.h"
#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// The entries of a menu, a submenu's entries after its own.
QStringList Entries(QMenu* menu) {
  QStringList entries;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    entries << a->text();
    if (a->menu())
      for (const QString& e : Entries(a->menu())) entries << QStringLiteral("  ") + e;
  }
  return entries;
}

// The entries of the menu that `open` opens, or nothing when none opens.
QStringList MenuOpenedBy(QWidget* window, const std::function<void()>& open) {
  QStringList entries;
  bool opened = false;
  const auto takeMenu = [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      entries = Entries(menu);
      menu->close();
    }
  };
  // A menu with a loop of its own is looked for from inside that loop.
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, takeMenu);
  look.start();
  open();
  look.stop();
  // A menu that is shown without a loop of its own is open now.
  if (!opened) takeMenu();
  QCoreApplication::processEvents();
  if (!QApplication::activeWindow()) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qFatal("window not active again");
  }
  if (!opened) return {};
  return entries;
}

// Triggers every entry of the box's "Copy as" menu in turn and returns what
// each put on the clipboard.
QStringList CopiedForms(QWidget* window, QLineEdit* box) {
  int count = 0;
  WithContextMenu(window, box, [&](QMenu* menu) {
    count = static_cast<int>(menu->findChild<QMenu*>(QStringLiteral("copyAs"))->actions().size());
    menu->close();
  });
  QStringList copied;
  for (int i = 0; i < count; ++i)
    WithContextMenu(window, box, [&](QMenu* menu) {
      QAction* entry = menu->findChild<QMenu*>(QStringLiteral("copyAs"))->actions().at(i);
      menu->close();
      // Separators, and the copy templates (the user's own text).
      if (entry->isSeparator() || entry->objectName().contains(QLatin1String("opyTemplate"))) return;
      QApplication::clipboard()->setText(QStringLiteral("nothing copied"));
      entry->trigger();
      copied << QApplication::clipboard()->text();
    });
  return copied;
}

}  // namespace

class TestPaste : public QObject {
  Q_OBJECT

 private slots:
  // Every form of Copy as reads back to the box's colour, the four newer
  // forms following the older ones, on every screen with a code box.
  void everyCopiedFormReadsBack() {
    struct Case {
      int screen;
      const char* box;
      const char* code;  // set into the screen first (24-bit screen only)
    };
    for (const Case c : {Case{1, "ed2ForeHexValue", "FF8000"}, Case{1, "ed2BackHexValue", "0A7F3C"},
                         Case{2, "ed3Hex", nullptr}, Case{3, "ed4ForeHex", nullptr}, Case{4, "ed5Back", nullptr}}) {
      ScreenShown s(c.screen);
      auto* box = Child<QLineEdit>(s.w, c.box);
      if (c.code) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.code));
        QTest::keyClick(s.w->windowHandle(), Qt::Key_Tab);
      }
      const auto shown = Rgb::FromCode(box->text().toStdString());
      QVERIFY2(shown, c.box);
      const QStringList copied = CopiedForms(s.w, box);
      const QStringList starts = {QStringLiteral("lab("), QStringLiteral("oklab("), QStringLiteral("hwb("),
                                  QStringLiteral("color(display-p3 ")};
      int newer = 0;
      for (const QString& text : copied) {
        if (text.startsWith(QStringLiteral("color: "))) continue;  // the pair
        const CssReading back = ReadCssColour(text.toStdString());
        QVERIFY2(back.colour, qPrintable(text));
        QVERIFY2(*back.colour == *shown, qPrintable(text + QStringLiteral(" in ") + QString::fromLatin1(c.box)));
        QVERIFY2(!back.mapped, qPrintable(text));
        if (newer < starts.size() && text.startsWith(starts[newer])) ++newer;
      }
      QCOMPARE(newer, 4);
      // The older forms keep their places at the head of the menu.
      QCOMPARE(copied.at(0), QLatin1Char('#') + box->text());
      QVERIFY(copied.at(1).startsWith(QStringLiteral("rgb(")));
      QVERIFY(copied.at(2).startsWith(QStringLiteral("hsl(")));
      QVERIFY(copied.at(3).startsWith(QStringLiteral("oklch(")));
      QCOMPARE(s.p->beeper.count, 0);
    }
  }

  void pastesIntoTheCodeBox_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");  // the box afterwards; FFFFFF: what it held
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("line");  // part of the help line afterwards
    const QString pad = QString(120, QLatin1Char(' ')) + QString(120, QLatin1Char('\n')) + QString(20, QLatin1Char('\t'));
    QTest::newRow("transparent") << "transparent" << "FFFFFF" << 1 << "Not pasted: not opaque";
    QTest::newRow("eight digits") << "#ff800080" << "FFFFFF" << 1 << "Not pasted: not opaque";
    QTest::newRow("five digits") << "#ff800" << "FFFFFF" << 1 << "Not pasted: not a colour Tintora reads";
    QTest::newRow("a word") << "orangered-ish" << "FFFFFF" << 1 << "Not pasted: not a colour Tintora reads";
    QTest::newRow("needs a document") << "currentColor" << "FFFFFF" << 1 << "Not pasted: ";
    QTest::newRow("padded far beyond 200") << pad + QStringLiteral("#ff8000") + pad << "FF8000" << 0 << "Takes";
    QTest::newRow("out of sRGB: mapped") << "color(display-p3 0 1 0)" << "" << 0 << "mapped";
    QTest::newRow("digits, as typed") << "a0" << "A0" << 0 << "Takes";
  }
  void pastesIntoTheCodeBox() {
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    QFETCH(QString, line);
    ScreenShown s(1);
    auto* fore = Child<QLineEdit>(s.w, "ed2ForeHexValue");
    auto* help = Child<QLabel>(s.w, "pickHelp");
    QTest::mouseClick(fore, Qt::LeftButton);
    fore->selectAll();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(s.w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    if (shown.isEmpty()) {
      // A colour outside sRGB: the colour it is mapped to.
      const CssReading reading = ReadCssColour(pasted.toStdString());
      QVERIFY(reading.colour && reading.mapped);
      shown = QString::fromStdString(reading.colour->code());
    } else if (beeps) {
      // The reason the colour module gives.
      QVERIFY(help->text().endsWith(QString::fromStdString(ReadCssColour(pasted.toStdString()).reason)));
    }
    QCOMPARE(fore->text(), shown);
    QCOMPARE(s.p->beeper.count, beeps);
    QVERIFY2(help->text().contains(line), qPrintable(help->text()));
    // Leaving the box enters what it holds: a refused paste changed nothing.
    QTest::keyClick(s.w->windowHandle(), Qt::Key_Tab);
    if (shown.size() == 6) QCOMPARE(s.p->program.allState().ForeCode, shown.toStdString());
    QCOMPARE(s.p->beeper.count, beeps + (shown.size() == 6 ? 0 : 1));
  }

  // The line about a refused paste is the help line's accessible name, and
  // goes once the box is typed in. (That it is spoken once is tested with
  // the accessibility switched on, in paletteannounce_test.)
  void theRefusalIsAnnouncedAndGoes() {
    ScreenShown s(1);
    auto* back = Child<QLineEdit>(s.w, "ed2BackHexValue");
    auto* help = Child<QLabel>(s.w, "pickHelp");
    const QString before = help->text();
    QTest::mouseClick(back, Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("rgb(0 0 0 / 50%)"));
    QTest::keyClick(s.w->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(help->text(), QStringLiteral("Not pasted: not opaque"));
    QCOMPARE(QAccessible::queryAccessibleInterface(help)->text(QAccessible::Name), help->text());
    QCOMPARE(s.p->beeper.count, 1);
    QCOMPARE(back->text(), QStringLiteral("000000"));
    QTest::keyClick(back, Qt::Key_Backspace);
    QCOMPARE(help->text(), before);
  }

  // Shift+F10 opens the menu the Menu key opens, in every box on every screen.
  void shiftF10OpensTheContextMenu() {
    int boxes = 0;
    for (int screen = 1; screen <= 4; ++screen) {
      ScreenShown s(screen);
      for (QLineEdit* box : s.w->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled()) continue;
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        // The Menu key reaches the window as a context menu event from the
        // keyboard, which the window hands to the control with the focus.
        const QStringList byMenuKey = MenuOpenedBy(s.w, [&] {
          QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), s.w->mapToGlobal(QPoint(0, 0)));
          QApplication::sendEvent(s.w->windowHandle(), &menuKey);
        });
        const QStringList byShiftF10 =
            MenuOpenedBy(s.w, [&] { QTest::keyClick(s.w->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); });
        QVERIFY2(!byShiftF10.isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(byShiftF10, byMenuKey);
        if (box->objectName() == QLatin1String("ed2ForeHexValue")) {
          QVERIFY(byShiftF10.contains(QStringLiteral("Copy &as")));
          QVERIFY(byShiftF10.contains(QStringLiteral("Pic&k from the screen")));
        }
        ++boxes;
      }
      QCOMPARE(s.p->beeper.count, 0);
    }
    QVERIFY(boxes >= 20);
  }

  // A menu opened from the keyboard opens with its first enabled entry
  // highlighted, so that Enter takes it; one opened by the mouse with none.
  void aMenuFromTheKeyboardHighlightsItsFirstEntry() {
    ScreenShown s(1);
    auto* box = Child<QLineEdit>(s.w, "ed2ForeHexValue");
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();  // Cut and Copy enabled, Undo and Redo not
    struct Way {
      const char* name;
      std::function<void()> open;
      bool highlights;
    };
    const Way ways[] = {
        {"Menu key", [&] {
           QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), s.w->mapToGlobal(QPoint(0, 0)));
           QApplication::sendEvent(s.w->windowHandle(), &menuKey);
         }, true},
        {"Shift+F10", [&] { QTest::keyClick(s.w->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); }, true},
        {"right click", [&] {
           QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
           QApplication::sendEvent(box, &click);
         }, false},
    };
    for (const Way& way : ways) {
      bool opened = false;
      QString active, firstEnabled, disabledBefore;
      // Looked for from inside the menu's own loop, once it is there.
      QTimer look;
      look.setInterval(0);
      QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || opened) return;
        opened = true;
        for (QAction* a : menu->actions()) {
          if (a->isSeparator() || !a->isVisible()) continue;
          if (!a->isEnabled()) {
            if (firstEnabled.isEmpty()) disabledBefore = a->text();
            continue;
          }
          if (firstEnabled.isEmpty()) firstEnabled = a->text();
        }
        if (menu->activeAction()) active = menu->activeAction()->text();
        menu->close();
      });
      look.start();
      way.open();
      look.stop();
      QCoreApplication::processEvents();
      if (!QApplication::activeWindow()) {
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w));
      }
      QVERIFY2(opened, way.name);
      QVERIFY2(!disabledBefore.isEmpty(), way.name);  // a disabled entry comes first
      QCOMPARE(active, way.highlights ? firstEnabled : QString());
    }
  }
};

TINTORA_GUI_TEST_MAIN(TestPaste)
#include "paste_test.moc"
