// SPDX-License-Identifier: MIT
// Colours copied out of the screens as CSS and pasted into the code boxes.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "colour/css.h"
#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Drives the program's screens with key presses, clicks and context menus, and compares the
// clipboard, the code boxes and the program's state with expected CSS text. OnScreen shows one
// screen and wraps the gestures: the copy shortcut, and opening a box's menu to list and choose
// entries. Colours go two ways: those the state holds come out as text, and pasted text waits in a
// code box until leaving the box applies it. The shortcut is sent to the window, so the widget in
// focus decides what is copied.
struct OnScreen : ScreenShown {
  using ScreenShown::ScreenShown;
  QLineEdit* box(const char* name) { return Child<QLineEdit>(w, name); }
  QString clipboard() { return QApplication::clipboard()->text(); }
  void copyKey() { QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }

  // Opens the box's context menu as a right click does, and returns the texts
  // of its "Copy as" entries; triggers the entry that starts with `take`, or
  // the entry named `action` of the menu itself.
  QStringList menu(QLineEdit* b, const QString& take, const QString& action = QString()) {
    QStringList entries;
    WithContextMenu(w, b, [&](QMenu* menu) {
      auto* copyAs = menu->findChild<QMenu*>(QStringLiteral("copyAs"));
      for (QAction* a : copyAs->actions())
        if (!a->isSeparator()) entries << a->text();
      QAction* chosen = nullptr;
      // An empty prefix matches any text, so without the isEmpty check a call that passes just
      // `action` could pick an entry here. The last match wins, and a match by object name below
      // replaces it. With no match nothing is triggered.
      for (QAction* a : copyAs->actions())
        if (!take.isEmpty() && a->text().startsWith(take)) chosen = a;
      for (QAction* a : menu->actions())
        if (!action.isEmpty() && a->objectName() == action) chosen = a;
      menu->close();
      if (chosen) chosen->trigger();
    });
    return entries;
  }
};

}  // namespace

// QtTest runs each private slot as a test, and pastingIntoTheCodeBoxes once for each row of its
// _data slot. The tests share the application's clipboard, so a check belongs right after the
// action that fills it.
class TestCss : public QObject {
  Q_OBJECT

 private slots:
  void copyingFromTheTwentyFourBitScreen() {
    OnScreen s(1);
    QLineEdit* fore = s.box("ed2ForeHexValue");
    QTest::mouseClick(fore, Qt::LeftButton);
    fore->selectAll();
    QTest::keyClicks(fore, QStringLiteral("123"));  // typed, not entered: copying takes the colour held
    const QStringList entries = s.menu(fore, QStringLiteral("rgb("));
    QCOMPARE(entries, (QStringList{"#FFFFFF", "rgb(255 255 255)", "hsl(0 0% 100%)", "oklch(100% 0 0)",
                                   "CSS for the pair: color: #FFFFFF; background-color: #000000;",
                                   "Copy &templates…"}));
    QCOMPARE(s.clipboard(), QStringLiteral("rgb(255 255 255)"));
    s.menu(fore, QStringLiteral("CSS for the pair"));
    QCOMPARE(s.clipboard(), QStringLiteral("color: #FFFFFF; background-color: #000000;"));
    // The box still shows 123, so #FFFFFF must come from the state; the unchanged text and the
    // silent beeper show that copying did not enter what was typed.
    s.copyKey();  // in the box: its colour
    QCOMPARE(s.clipboard(), QStringLiteral("#FFFFFF"));
    QCOMPARE(fore->text(), QStringLiteral("123"));
    QCOMPARE(s.p->beeper.count, 0);
    // Plain Ctrl+C still copies the selected text.
    fore->selectAll();
    QTest::keyClick(s.w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(s.clipboard(), QStringLiteral("123"));
    // Outside the boxes: the pair.
    fore->setText(QStringLiteral("FFFFFF"));
    // Leaving a box enters its text, which is why a whole code was put back over 123 before the
    // focus moves to the scroll bar.
    Child<QScrollBar>(s.w, "sc2BackRed")->setFocus();
    s.copyKey();
    QCOMPARE(s.clipboard(), QStringLiteral("color: #FFFFFF; background-color: #000000;"));
    // The background's box copies the background; the menu's colour is the state's.
    s.menu(s.box("ed2BackHexValue"), QStringLiteral("hsl("));
    QCOMPARE(s.clipboard(), QStringLiteral("hsl(0 0% 0%)"));
  }

  // `shown` is the box's text right after the paste, `accepted` whether leaving the box then
  // applies it.
  void pastingIntoTheCodeBoxes_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("hex, Ctrl+V") << "#ff8000" << "ctrl+v" << "FF8000" << true;
    QTest::newRow("rgb with a semicolon, Shift+Insert") << "  rgb(255 128 0);" << "shift+insert" << "FF8000" << true;
    // Hue 30 lies halfway from red to yellow: green is 30 / 60 of 255, 127.5, rounded up to 128,
    // hex 80.
    QTest::newRow("hsl, the menu's Paste") << "hsl(30deg 100% 50%)" << "menu" << "FF8000" << true;
    QTest::newRow("name, Ctrl+V") << "RebeccaPurple" << "ctrl+v" << "663399" << true;
    QTest::newRow("oklch, Ctrl+V") << "oklch(62.796% 0.25768 29.234)" << "ctrl+v" << "FF0000" << true;
    QTest::newRow("a bare code, as before") << "abcdef" << "ctrl+v" << "ABCDEF" << true;
    // Text that is not taken as a colour goes in as an ordinary paste, and the box keeps its first
    // six characters in capitals: RGBA(0.
    QTest::newRow("not opaque: pasted as before") << "rgba(0 0 0 / 0.5)" << "ctrl+v" << "RGBA(0" << false;
    QTest::newRow("five digits: pasted as before") << "#ff800" << "ctrl+v" << "#FF800" << false;
  }
  void pastingIntoTheCodeBoxes() {
    QFETCH(QString, pasted);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    OnScreen s(1);
    QLineEdit* fore = s.box("ed2ForeHexValue");
    QTest::mouseClick(fore, Qt::LeftButton);
    fore->selectAll();
    QApplication::clipboard()->setText(pasted);
    if (how == "ctrl+v")
      QTest::keyClick(s.w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    else if (how == "shift+insert")
      QTest::keyClick(s.w->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
    else
      s.menu(fore, QString(), QStringLiteral("edit-paste"));
    QCOMPARE(fore->text(), shown);
    // A converted colour is left selected. The check is limited to text that ParseCssColour reads,
    // since other text takes the ordinary paste.
    if (accepted && ParseCssColour(pasted.toStdString())) QCOMPARE(fore->selectedText(), shown);
    QCOMPARE(s.p->program.allState().ForeCode, std::string("FFFFFF"));  // nothing applied yet
    QTest::keyClick(s.w->windowHandle(), Qt::Key_Tab);                   // leaving the box enters it
    QCOMPARE(s.p->beeper.count, accepted ? 0 : 1);
    QCOMPARE(s.p->program.allState().ForeCode, accepted ? shown.toStdString() : std::string("FFFFFF"));
  }

  void copyingFromTheOtherScreens() {
    {
      OnScreen s(2);
      QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, QPoint(475, 50));  // cyan
      // This screen holds one colour and no pair: the fifth entry is the colour's name, where the
      // 24-bit screen offers CSS for the pair.
      const QStringList entries = s.menu(s.box("ed3Hex"), QStringLiteral("cyan"));
      QCOMPARE(entries, (QStringList{"#00FFFF", "rgb(0 255 255)", "hsl(180 100% 50%)", "oklch(90.54% 0.15455 194.769)",
                                     "cyan", "Copy &templates…"}));
      QCOMPARE(s.clipboard(), QStringLiteral("cyan"));
      // Focus on the Quit button puts the shortcut outside the box; the exit count shows that the
      // keys did not press the button.
      Child<QPushButton>(s.w, "bu3Quit")->setFocus();
      s.copyKey();
      QCOMPARE(s.clipboard(), QStringLiteral("#00FFFF"));
      QCOMPARE(s.p->exit.count, 0);
    }
    {
      OnScreen s(3);
      s.copyKey();
      QCOMPARE(s.clipboard(), QStringLiteral("color: #FFFFFF; background-color: #000000;"));
      QTest::mouseClick(s.box("ed4BackHex"), Qt::LeftButton);
      s.copyKey();
      QCOMPARE(s.clipboard(), QStringLiteral("#000000"));
    }
    {
      OnScreen s(4);
      QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, QPoint(310, 30));  // 000000 foreground
      s.copyKey();
      QCOMPARE(s.clipboard(), QStringLiteral("color: #000000; background-color: #000000;"));
      s.menu(s.box("ed5Fore"), QStringLiteral("oklch"));
      QCOMPARE(s.clipboard(), QStringLiteral("oklch(0% 0 0)"));
    }
  }
};

TINTORA_GUI_TEST_MAIN(TestCss)
#include "css_test.moc"
