// SPDX-License-Identifier: MIT
// The 24-bit colours screen driven through its real widgets.

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QPointer>
#include <QSignalSpy>
#include <QExposeEvent>
#include <QWindow>
#include <QToolTip>

#include "core/all/allpaint.h"
#include "fixture.h"

using namespace tintora;
using namespace tintora::test;
using all::Box;
using all::Channel;
using all::Side;

namespace {

// One started program with this screen open, for one test. The members are built in the order they
// stand: opening the screen uses the program, so p has to come before w.
struct Screen {
  std::unique_ptr<TestProgram> p = Started();
  Tfo2all& w = OpenFromStart<Tfo2all>(*p, 1);

  QLineEdit* box(const char* name) { return Child<QLineEdit>(&w, name); }
  QScrollBar* bar(const char* name) { return Child<QScrollBar>(&w, name); }
  QString text(const char* name) { return box(name)->text(); }
  // The focus of the whole application, null while none of its windows has it, so a caller that
  // goes through the pointer needs the screen's window active.
  QWidget* focus() { return QApplication::focusWidget(); }
  // A running total since the program started, so a test compares it with the sum of its refusals
  // up to that point, not with those of the last step.
  int beeps() { return p->beeper.count; }

  // Clicks into a box, selects its text and types over it.
  void typeInto(const char* name, const QString& typed) {
    // The click takes the focus from the box used before, and that validates what stood in it. If
    // that entry is refused the focus goes back there, and typing on would test the wrong box.
    QLineEdit* b = box(name);
    QTest::mouseClick(b, Qt::LeftButton);
    if (focus() != b) return;  // the focus was taken back elsewhere
    b->selectAll();
    // Sending the keys of an empty text does nothing, so the selected text has to be deleted to
    // leave the box empty.
    if (typed.isEmpty())
      QTest::keyClick(b, Qt::Key_Delete);
    else
      QTest::keyClicks(b, typed);
  }
  // A reference to the live state, read only: each call after an action sees the values as they
  // are then. A test that needs the earlier value has to copy it.
  const all::AllState& state() { return p->program.allState(); }
};

// How many pixels of a rectangle pass a test (text is anti-aliased, so its
// pixels are told by which channel stands out rather than by exact colour).
template <typename Test>
int CountWhere(const QImage& image, const QRect& area, Test test) {
  // QRect's bottom() and right() are the last row and column inside it, hence the "<=" here.
  // QRect(363, 0, 16, 12) covers x 363 to 378 and y 0 to 11, which is 192 pixels.
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (test(image.pixelColor(x, y))) ++n;
  return n;
}
// Green has to lead both other channels by more than 40, so greys, white and yellow do not pass:
// (255, 255, 0) fails against red. A pure green swatch does pass, so a count of label pixels has
// to leave the swatches out.
bool Greenish(const QColor& c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
bool Reddish(const QColor& c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }
// The lead asked for differs between the three tests, more than 40 for green, 60 for red and 90
// for blue, so a pale tint can pass one and its counterpart fail another.
bool Bluish(const QColor& c) { return c.blue() > c.green() + 90 && c.blue() > c.red() + 90; }

QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// How many pixels of a colour a rectangle of the image holds.
int Count(const QImage& image, const QRect& area, const QColor& colour) {
  // An exact match, for areas of flat colour. The blended edge pixels of smoothed text are not
  // counted, which is why the label checks use CountWhere.
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

// The foreground's ten controls, the background's ten, then three buttons: the path of the Tab key
// from the first focus on. The quit button and the two browser buttons are left out because they
// take the focus by click only.
const char* kTabOrder[] = {
    "sc2ForeRed",      "ed2ForeRedDecimal", "ed2ForeRedHex",      "sc2ForeGreen",   "ed2ForeGreenDecimal",
    "ed2ForeGreenHex", "sc2ForeBlue",       "ed2ForeBlueDecimal", "ed2ForeBlueHex", "ed2ForeHexValue",
    "sc2BackRed",      "ed2BackRedDecimal", "ed2BackRedHex",      "sc2BackGreen",   "ed2BackGreenDecimal",
    "ed2BackGreenHex", "sc2BackBlue",       "ed2BackBlueDecimal", "ed2BackBlueHex", "ed2BackHexValue",
    "bu2ToNames",      "bu2Hues",           "bu2Navigator",
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the one
// of the same name. Every test builds a Screen of its own, so no colours or beeps carry over. The
// clipboard is shared by the application, so a test that pastes sets it first.
class TestAll : public QObject {
  Q_OBJECT

 private slots:
  void controlsStandWhereTheyBelong() {
    Screen s;
    // Where each control stands: layout_test.
    QCOMPARE(
        Child<QLabel>(&s.w, "la2warning")->text(),
        QStringLiteral("These colours may be dithered if the video display palette is configured for 256 colours"));
    QCOMPARE(Child<QPushButton>(&s.w, "bu2ForeNavigator")->toolTip(),
             QStringLiteral("Convert to nearest undithered browser colour"));
    // Compared exactly, with the two blanks and the capital letter that the foreground button's
    // hint does not have.
    QCOMPARE(Child<QPushButton>(&s.w, "bu2BackNavgator")->toolTip(),
             QStringLiteral("Convert to nearest undithered  Browser colour"));
    // Click focus keeps these buttons off the Tab path, so kTabOrder has to change together with
    // this list.
    for (const char* name : {"bu2Quit", "bu2ForeNavigator", "bu2BackNavgator"})
      QCOMPARE(Child(&s.w, name)->focusPolicy(), Qt::ClickFocus);

    for (QLineEdit* e : s.w.findChildren<QLineEdit*>()) {
      const QString name = e->objectName();
      // The limit follows from the end of the name: three characters for a decimal channel
      // ("255"), six for a whole code, and two for the rest, the hexadecimal channels. A new edit
      // box on this screen falls under the same rule by its name.
      const int expected = name.endsWith(QStringLiteral("Decimal"))    ? 3
                           : name.endsWith(QStringLiteral("HexValue")) ? 6
                                                                       : 2;
      QCOMPARE(e->maxLength(), expected);
    }
    for (QScrollBar* b : s.w.findChildren<QScrollBar*>()) {
      QCOMPARE(b->orientation(), Qt::Horizontal);
      QCOMPARE(b->minimum(), 0);
      QCOMPARE(b->maximum(), 255);
      QCOMPARE(b->singleStep(), 1);
      // With a page of 1, a click on the track and the Page keys move as little as an arrow does.
      // userMovesOfAScrollBar counts on it.
      QCOMPARE(b->pageStep(), 1);
      QCOMPARE(b->focusPolicy(), Qt::StrongFocus);
    }
  }

  void firstShowingAndTabOrder() {
    Screen s;
    QCOMPARE(s.focus(), s.bar("sc2ForeRed"));
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("255"));
    QCOMPARE(s.text("ed2ForeGreenHex"), QStringLiteral("FF"));
    QCOMPARE(s.text("ed2ForeHexValue"), QStringLiteral("FFFFFF"));
    QCOMPARE(s.text("ed2BackBlueDecimal"), QStringLiteral("0"));
    QCOMPARE(s.text("ed2BackRedHex"), QStringLiteral("00"));
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("000000"));
    for (const char* name : {"sc2ForeRed", "sc2ForeGreen", "sc2ForeBlue"}) QCOMPARE(s.bar(name)->value(), 255);
    for (const char* name : {"sc2BackRed", "sc2BackGreen", "sc2BackBlue"}) QCOMPARE(s.bar(name)->value(), 0);

    // The name is checked before each key press, so the first round tests the focus the screen
    // opens with. After the 23rd Tab the path has to be back at the start, and one step backwards
    // from there gives the last button.
    for (const char* name : kTabOrder) {
      QCOMPARE(s.focus()->objectName(), QString::fromLatin1(name));
      QTest::keyClick(s.focus(), Qt::Key_Tab);
    }
    QCOMPARE(s.focus(), s.bar("sc2ForeRed"));
    QTest::keyClick(s.focus(), Qt::Key_Backtab);
    QCOMPARE(s.focus()->objectName(), QStringLiteral("bu2Navigator"));
    // Passing through boxes that nobody typed in must not count as a bad entry.
    QCOMPARE(s.beeps(), 0);
  }

  void programSetScrollBarAnnouncesOnlyRealChanges() {
    Screen s;
    QScrollBar* bar = s.bar("sc2BackGreen");
    QSignalSpy spy(bar, &QScrollBar::valueChanged);
    // Beyond the maximum, so the bar holds 255 instead of 300. It stood at 0, which makes this one
    // real change and one signal.
    bar->setValue(300);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(bar->value(), 255);
    QCOMPARE(s.state().BackGreen, 255);  // the change handler ran inside setValue
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("00FF00"));
    // Neither call changes anything: 255 is the value already held and 999 is cut to it, so the
    // count stays at 1.
    bar->setValue(255);
    bar->setValue(999);
    QCOMPARE(spy.count(), 1);
  }

  void userMovesOfAScrollBar() {
    Screen s;
    QScrollBar* bar = s.bar("sc2BackRed");
    // The background starts black, so the handle is at the left end and a point right of the
    // middle lies on the free track.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2 + 20, bar->height() / 2));
    QCOMPARE(bar->value(), 1);  // a click on the track moves by 1
    QCOMPARE(s.focus(), bar);
    struct Step {
      Qt::Key key;
      int value;
    };
    // Each value is reached from the one before, starting at the 1 left by the click, so the rows
    // cannot be reordered or removed singly. The last one leaves 0 for the arrow click after the
    // loop.
    const Step steps[] = {{Qt::Key_Right, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_Left, 1},
                          {Qt::Key_Down, 2},  {Qt::Key_Up, 1},       {Qt::Key_End, 255},  {Qt::Key_Home, 0}};
    for (const Step& step : steps) {
      QTest::keyClick(bar, step.key);
      QCOMPARE(bar->value(), step.value);
      QCOMPARE(s.state().BackRed, step.value);
      QCOMPARE(s.text("ed2BackRedDecimal"), QString::number(step.value));
      QCOMPARE(s.text("ed2BackRedHex"), QString::asprintf("%02X", step.value));
      // Only red moves while green and blue stay 0, so a value of 3 has to read "030000" and 255
      // "FF0000".
      QCOMPARE(s.text("ed2BackHexValue"), QString::asprintf("%02X0000", step.value));
    }
    // The arrow at the right end steps by 1 too.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    QCOMPARE(bar->value(), 1);
    QCOMPARE(s.text("ed2ForeHexValue"), QStringLiteral("FFFFFF"));
  }

  // Each row starts from foreground FFFFFF. A changed value is written back in plain form (" 7"
  // becomes "7"), while one equal to the current value stays as typed, as "$FF" does. A decimal
  // box allows leading blanks, but not a trailing one. A code of five digits gets a zero in front,
  // so "12345" gives 012345, but "1234" would still have only five and is refused. "1234" in a
  // decimal box is cut to 123, which is 7B.
  void typedEntries_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("foreCode");
    QTest::addColumn<QString>("boxAfter");
    const struct {
      const char* box;
      const char* typed;
      bool accepted;
      const char* code;
      const char* after;
    } rows[] = {
        {"ed2ForeRedDecimal", " 7", true, "07FFFF", "7"},
        {"ed2ForeRedDecimal", "+7", true, "07FFFF", "7"},
        {"ed2ForeRedDecimal", "-0", true, "00FFFF", "0"},
        {"ed2ForeRedDecimal", "$FF", true, "FFFFFF", "$FF"},
        {"ed2ForeRedDecimal", "255", true, "FFFFFF", "255"},
        {"ed2ForeRedDecimal", "-1", false, "FFFFFF", "-1"},
        {"ed2ForeRedDecimal", "256", false, "FFFFFF", "256"},
        {"ed2ForeRedDecimal", "7 ", false, "FFFFFF", "7 "},
        {"ed2ForeRedDecimal", "", false, "FFFFFF", ""},
        {"ed2ForeRedDecimal", "a", false, "FFFFFF", "a"},
        {"ed2ForeGreenDecimal", "1234", true, "FF7BFF", "123"},  // at most three characters
        {"ed2ForeBlueHex", "f", true, "FFFF0F", "0F"},
        {"ed2ForeBlueHex", "ff", true, "FFFFFF", "FF"},
        {"ed2ForeBlueHex", "G", false, "FFFFFF", "G"},
        {"ed2ForeBlueHex", "", false, "FFFFFF", ""},
        {"ed2ForeBlueHex", " F", false, "FFFFFF", " F"},
        {"ed2ForeHexValue", "00ff80", true, "00FF80", "00FF80"},
        {"ed2ForeHexValue", "12345", true, "012345", "012345"},
        {"ed2ForeHexValue", "1234", false, "FFFFFF", "1234"},
        {"ed2ForeHexValue", "12G456", false, "FFFFFF", "12G456"},
        {"ed2ForeHexValue", "", false, "FFFFFF", ""},
    };
    // The row's name is made of the box and the typed text, so that pair has to stay different in
    // every row for a failure to be told apart.
    for (const auto& r : rows)
      QTest::addRow("%s \"%s\"", r.box, r.typed)
          << QString::fromLatin1(r.box) << QString::fromLatin1(r.typed) << r.accepted << QString::fromLatin1(r.code)
          << QString::fromLatin1(r.after);
  }

  void typedEntries() {
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, foreCode);
    QFETCH(QString, boxAfter);
    Screen s;
    // Holds the bytes that constData() points into, so it has to live as long as the name is used.
    const QByteArray name = boxName.toLatin1();
    QLineEdit* box = s.box(name.constData());
    s.typeInto(name.constData(), typed);
    // The entry is judged when the focus leaves the box, so nothing can be checked before this
    // key.
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->text(), boxAfter);
    QCOMPARE(QString::fromStdString(s.state().ForeCode), foreCode);
    // A refused entry stays in its own box. When that is the code box it shows the refused text,
    // and when it is a channel's box the code box still shows the unchanged colour.
    QCOMPARE(s.text("ed2ForeHexValue"), accepted ? foreCode : (boxName.endsWith("HexValue") ? boxAfter : foreCode));
    QCOMPARE(s.beeps(), accepted ? 0 : 1);
    // The focus stays if and only if the entry was refused.
    QCOMPARE(s.focus() == box, !accepted);
    QCOMPARE(QString::fromStdString(s.state().BackCode), QStringLiteral("000000"));
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("000000"));
  }

  void aBadEntryHoldsTheFocusAgainstEveryWayOut() {
    Screen s;
    QLineEdit* box = s.box("ed2BackGreenDecimal");
    // Three characters, so it fits the box, and it is the range up to 255 that refuses it.
    s.typeInto("ed2BackGreenDecimal", QStringLiteral("300"));
    int beeps = 0;
    // Run after each attempt to leave: one more beep exactly, with the text, the focus and the
    // colour as they were. A comparison that fails in here ends only the lambda, and the test goes
    // on, already marked as failed.
    auto expectHeld = [&] {
      QCOMPARE(s.focus(), box);
      QCOMPARE(box->text(), QStringLiteral("300"));
      QCOMPARE(s.beeps(), ++beeps);
      QCOMPARE(s.state().BackGreen, 0);
      QVERIFY(box->hasFocus());
    };
    QTest::keyClick(box, Qt::Key_Tab);
    expectHeld();
    QTest::keyClick(box, Qt::Key_Backtab);
    expectHeld();
    QTest::keyClick(box, Qt::Key_Return);
    expectHeld();
    // Clicks on a box of the other side, on the code box of the same side and on a scroll bar have
    // to be turned back just as the keys are.
    QTest::mouseClick(s.box("ed2ForeRedHex"), Qt::LeftButton);
    expectHeld();
    QTest::mouseClick(s.box("ed2BackHexValue"), Qt::LeftButton);
    expectHeld();
    QTest::mouseClick(s.bar("sc2ForeBlue"), Qt::LeftButton, {}, QPoint(30, 8));
    expectHeld();
    // The box still types as usual, and a good value lets the focus go.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("30"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(s.focus(), s.box("ed2BackBlueDecimal"));
    QCOMPARE(s.state().BackGreen, 30);
    // The count is still that of the six refused attempts, so the good value left without a beep.
    QCOMPARE(s.beeps(), beeps);
  }

  void leavingTheWindowIsNotLeavingTheBox() {
    Screen s;
    QLineEdit* box = s.box("ed2ForeRedHex");
    // No hexadecimal digit, so it would be refused if the box were left within the window. That
    // makes a validation in the wrong place audible.
    s.typeInto("ed2ForeRedHex", QStringLiteral("Z"));
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(s.beeps(), 0);
    QCOMPARE(box->text(), QStringLiteral("Z"));
    s.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    // The box gets the focus back with its window, and only then does Tab count as leaving it,
    // with the first beep.
    QCOMPARE(s.focus(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(s.beeps(), 1);
    QCOMPARE(s.focus(), box);
  }

  // Enter goes from box to box of one kind: the three decimal boxes of the foreground, those of
  // the background and round again, likewise the hexadecimal ones, while the two code boxes lead
  // to each other.
  void enterMovesAlongItsRing() {
    Screen s;
    const std::pair<const char*, const char*> moves[] = {
        {"ed2ForeRedDecimal", "ed2ForeGreenDecimal"}, {"ed2ForeBlueDecimal", "ed2BackRedDecimal"},
        {"ed2BackBlueDecimal", "ed2ForeRedDecimal"},  {"ed2ForeBlueHex", "ed2BackRedHex"},
        {"ed2BackBlueHex", "ed2ForeRedHex"},          {"ed2ForeHexValue", "ed2BackHexValue"},
        {"ed2BackHexValue", "ed2ForeHexValue"},
    };
    for (const auto& [from, to] : moves) {
      QLineEdit* box = s.box(from);
      QTest::mouseClick(box, Qt::LeftButton);
      // A spy for each box, made before the key is pressed, since it records only what is
      // signalled during its life.
      QSignalSpy returned(box, &QLineEdit::returnPressed);
      QTest::keyClick(box, Qt::Key_Return);
      QCOMPARE(s.focus()->objectName(), QString::fromLatin1(to));
      QCOMPARE(returned.count(), 0);  // Enter never reaches the box
    }
    // The whole Enter walk round the decimal ring, typing a value on the way.
    s.typeInto("ed2BackBlueDecimal", QStringLiteral("128"));
    // Key_Enter is the one on the number pad, Key_Return the main one, and both have to move on.
    // The 128 typed before is applied on leaving and shows as 80 in hexadecimal.
    QTest::keyClick(s.focus(), Qt::Key_Enter);
    QCOMPARE(s.focus(), s.box("ed2ForeRedDecimal"));
    QCOMPARE(QString::fromStdString(s.state().BackCode), QStringLiteral("000080"));
    QCOMPARE(s.text("ed2BackBlueHex"), QStringLiteral("80"));
    QCOMPARE(s.bar("sc2BackBlue")->value(), 128);
    // A valid code moves on; a bad one stays.
    s.typeInto("ed2ForeHexValue", QStringLiteral("00FF80"));
    QTest::keyClick(s.focus(), Qt::Key_Return);
    QCOMPARE(s.focus(), s.box("ed2BackHexValue"));
    // Three digits, four with the zero put in front, are no whole code, so Enter leaves the focus
    // here and beeps once.
    s.typeInto("ed2BackHexValue", QStringLiteral("123"));
    QTest::keyClick(s.focus(), Qt::Key_Return);
    QCOMPARE(s.focus(), s.box("ed2BackHexValue"));
    QCOMPARE(s.beeps(), 1);
  }

  void upperCaseAndLengthLimitsApplyToPastedText() {
    Screen s;
    s.typeInto("ed2ForeGreenHex", QStringLiteral("ab"));
    // Checked while the box still has the focus: the upper case comes with the typing, not with
    // the validation.
    QCOMPARE(s.text("ed2ForeGreenHex"), QStringLiteral("AB"));
    // The code box takes digits as typed; longer text is refused, not cut.
    QApplication::clipboard()->setText(QStringLiteral("abcdef"));
    QLineEdit* code = s.box("ed2BackHexValue");
    QTest::mouseClick(code, Qt::LeftButton);  // the green entry is validated on the way
    QCOMPARE(QString::fromStdString(s.state().ForeCode), QStringLiteral("FFABFF"));
    code->selectAll();
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(code->text(), QStringLiteral("ABCDEF"));
    // Sixteen characters for a box of six: the whole paste is refused with a beep and ABCDEF
    // stays.
    QApplication::clipboard()->setText(QStringLiteral("abcdef0123456789"));
    code->selectAll();
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(code->text(), QStringLiteral("ABCDEF"));
    QCOMPARE(s.beeps(), 1);
    QApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
    QLineEdit* decimal = s.box("ed2BackRedDecimal");
    // Leaving the code box applies ABCDEF to the background, which the last check below builds on.
    QTest::mouseClick(decimal, Qt::LeftButton);
    decimal->selectAll();
    QTest::keyClick(decimal, Qt::Key_V, Qt::ControlModifier);
    // A decimal box cuts the text to its three characters instead, without a beep. 123 is 7B, so
    // only the red pair of ABCDEF changes and the code ends as 7BCDEF.
    QCOMPARE(decimal->text(), QStringLiteral("123"));
    QTest::keyClick(decimal, Qt::Key_Tab);
    QCOMPARE(s.beeps(), 1);  // the refused paste's
    QCOMPARE(QString::fromStdString(s.state().BackCode), QStringLiteral("7BCDEF"));
  }


  // A hint or a menu of the program's own, closing over the window, is no
  // uncovering: what is typed stays. Another window's area does refresh.
  void ownHintsAndMenusClosingKeepTheTyping() {
    Screen s;
    s.typeInto("ed2ForeRedDecimal", QStringLiteral("12"));
    // Showing the screen may have counted already, so the checks compare with this number rather
    // than with zero.
    const int refreshes = s.w.paintRefreshCount();
    const QPoint over = Child(&s.w, "bu2ForeNavigator")->mapToGlobal(QPoint(10, 10));
    QToolTip::showText(over, QStringLiteral("Convert to nearest undithered browser colour"), &s.w);
    QPointer<QWidget> hint;  // the hint's window deletes itself once hidden
    // The hint's window may come up only after some events, so the search is repeated until it
    // finds one or the time runs out.
    QTRY_VERIFY((hint = [] {
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowType() == Qt::ToolTip && t->isVisible()) return t;
      // The cast gives both returns of the lambda one type, as its deduced return type needs.
      return static_cast<QWidget*>(nullptr);
    }()));
    // Taken while the hint still exists, and in the window's own coordinates, which an expose
    // event's region uses.
    const QRect hintArea(s.w.mapFromGlobal(hint->frameGeometry().topLeft()), hint->frameGeometry().size());
    QToolTip::hideText();
    // Hidden or already deleted, in which case the QPointer is null: both mean that it is gone.
    QTRY_VERIFY(!hint || !hint->isVisible());
    // What the window system sends when the hint's window goes: the area it covered.
    QExposeEvent underTheHint(QRegion(hintArea.adjusted(2, 2, -2, -2)));
    // Two pixels smaller on each side, so the area lies wholly within what the hint covered.
    // sendEvent delivers at once, so the count can be read on the next line.
    QApplication::sendEvent(s.w.windowHandle(), &underTheHint);
    QCOMPARE(s.w.paintRefreshCount(), refreshes);
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("12"));
    QCOMPARE(s.focus(), s.box("ed2ForeRedDecimal"));

    // An area beyond the hint was covered by something else: the refresh runs.
    QExposeEvent wider(QRegion(hintArea.adjusted(0, 0, 40, 40)));
    // This area reaches 40 pixels further right and down than the hint. The refresh writes the
    // boxes from the state, and as the typed 12 was never applied, 255 comes back.
    QApplication::sendEvent(s.w.windowHandle(), &wider);
    QCOMPARE(s.w.paintRefreshCount(), refreshes + 1);
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("255"));
  }

  // A middle click on a scroll bar's track does nothing (the left button steps by 1).
  void middleClickOnATrackDoesNothing() {
    Screen s;
    QScrollBar* bar = s.bar("sc2BackGreen");
    // Both points are on the track right of the handle, which stands at 0, so a click taken for a
    // page step would show as a 1.
    for (const QPoint local : {QPoint(bar->width() / 2 + 20, bar->height() / 2), QPoint(bar->width() - 20, 4)}) {
      const QPoint at = bar->mapTo(&s.w, local);
      // Sent to the window, not to the bar, so that it takes the path of a real click through the
      // window to the child under the point. That needs the point in window coordinates.
      QTest::mouseClick(s.w.windowHandle(), Qt::MiddleButton, {}, at);
      QCOMPARE(bar->value(), 0);
      QCOMPARE(s.state().BackGreen, 0);
    }
    // The left button at the first of those places along the bar does step, which shows that the
    // middle clicks did reach a live track.
    QTest::mouseClick(s.w.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&s.w, QPoint(bar->width() / 2 + 20, 5)));
    QCOMPARE(bar->value(), 1);
  }

  // Upper case maps one character to one: a character without a single
  // upper-case letter (a ligature) stays as it is and fails the entry.
  void upperCasingKeepsOneCharacterForOne_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    // What the box holds straight after the paste, before Tab has it validated.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("hex ab") << "ed2ForeGreenHex" << "ab" << "AB" << true;
    // Full case mapping would turn this one character into the two letters FF, a valid entry, so
    // the row fails if the text is widened. The sharp s would likewise become SS.
    QTest::newRow("hex ligature ff") << "ed2ForeGreenHex" << QStringLiteral("\uFB00") << QStringLiteral("\uFB00")
                                     << false;
    QTest::newRow("hex sharp s") << "ed2ForeGreenHex" << QStringLiteral("\u00DF") << QStringLiteral("\u00DF") << false;
    // Pasted into a code box, text that is no colour is refused (with a
    // beep) and the box keeps what it held.
    QTest::newRow("code with a ligature") << "ed2ForeHexValue" << QStringLiteral("12345\uFB00")
                                          << QStringLiteral("FFFFFF") << false;
    QTest::newRow("code of six") << "ed2ForeHexValue" << "12ab5f" << "12AB5F" << true;
    // The last letter takes two UTF-16 units, so the text has a length of six and gets past a
    // check of the length alone. It has to be refused for not being a digit.
    QTest::newRow("code with a letter beyond the BMP")
        << "ed2ForeHexValue" << QStringLiteral("1234\U00010428") << QStringLiteral("FFFFFF") << false;
  }
  void upperCasingKeepsOneCharacterForOne() {
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    Screen s;
    const std::string before = s.state().ForeCode;
    QLineEdit* b = s.box(qPrintable(box));
    QTest::mouseClick(b, Qt::LeftButton);
    b->selectAll();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b->text(), shown);
    QTest::keyClick(b, Qt::Key_Tab);
    // One beep for each refused row, though at different times: a code box beeps at the paste and
    // is then left with its old valid code, while a channel's box takes the paste and beeps at
    // Tab.
    QCOMPARE(s.beeps(), accepted ? 0 : 1);
    QCOMPARE(s.state().ForeCode != before, accepted);
  }

  void paintingAtTheDesignedPixels() {
    Screen s;
    // Renders the window into an image whose pixels are the window's coordinates as long as the
    // device pixel ratio is 1, which all the numbers below rely on.
    const QImage image = s.w.grab().toImage();
    const QColor window = DesktopColour();
    // Swatches: black outline inside the rectangle, the colour within it.
    QCOMPARE(Pixel(image, 560, 207), QColor(Qt::black));
    // The corners at (560, 207) and (579, 216) make a swatch 20 wide and 10 high, with the fill
    // from 561 to 578 and 208 to 215. The points at x 580 and y 217 are the first ones outside.
    QCOMPARE(Pixel(image, 579, 216), QColor(Qt::black));
    QCOMPARE(Pixel(image, 561, 208), QColor(Qt::white));
    QCOMPARE(Pixel(image, 578, 215), QColor(Qt::white));
    QCOMPARE(Pixel(image, 580, 210), window);
    QCOMPARE(Pixel(image, 570, 217), window);
    // A swatch's left edge is at 360 + 40 * column and its top at 12 + 13 * row. Column 2 and row
    // 5 give (440, 77), so (450, 82) lies well inside. The green of 102 is 2 * 51, and red and
    // blue are 5 * 17.
    QCOMPARE(Pixel(image, 450, 82), QColor(85, 102, 85));   // column 2, row 5
    QCOMPARE(Pixel(image, 370, 225), QColor(0, 0, 255));    // column 0, row 16
    QCOMPARE(Pixel(image, 570, 420), QColor(255, 255, 0));  // column 5, row 31
    QCOMPARE(Pixel(image, 370, 16), QColor(Qt::black));     // column 0, row 0
    // Labels: green above the columns, red at the left, blue at the right.
    QVERIFY(CountWhere(image, QRect(363, 0, 16, 12), Greenish) > 5);
    QVERIFY(CountWhere(image, QRect(336, 10, 16, 13), Reddish) > 5);
    QVERIFY(CountWhere(image, QRect(593, 10 + 13 * 31, 16, 13), Bluish) > 5);
    // Some swatches are green themselves, so their block is taken out of the whole area. What
    // remains has to equal the count in the strip above the columns.
    QCOMPARE(
        CountWhere(image, QRect(340, 0, 280, 440), Greenish) - CountWhere(image, QRect(360, 12, 220, 414), Greenish),
        CountWhere(image, QRect(363, 0, 240, 12), Greenish));  // green only in the column labels
    QCOMPARE(CountWhere(image, QRect(593, 0, 20, 10), Bluish), 0);
    // The preview: white 2-pixel outline, background fill, foreground block and lines.
    for (QPoint outline : {QPoint(29, 300), QPoint(30, 300), QPoint(238, 300), QPoint(239, 300), QPoint(100, 253),
                           QPoint(100, 254), QPoint(100, 390), QPoint(100, 391), QPoint(29, 253), QPoint(239, 391)})
      QCOMPARE(Pixel(image, outline.x(), outline.y()), QColor(Qt::white));
    // With an outline at 29, 30, 238 and 239, these are the nearest points outside it on the left
    // and the right.
    QCOMPARE(Pixel(image, 28, 300), window);
    QCOMPARE(Pixel(image, 240, 300), window);
    QCOMPARE(Pixel(image, 35, 300), QColor(Qt::black));
    QCOMPARE(Pixel(image, 59, 300), QColor(Qt::black));
    // The foreground block begins at x 60 and ends at x 209, with y 361 its last row: the points
    // beside it and below it still show the background.
    QCOMPARE(Pixel(image, 60, 284), QColor(Qt::white));
    QCOMPARE(Pixel(image, 209, 361), QColor(Qt::white));
    QCOMPARE(Pixel(image, 210, 361), QColor(Qt::black));
    QCOMPARE(Pixel(image, 100, 362), QColor(Qt::black));
    // The lines are written in the foreground colour (white) straight on the
    // box's black: every pixel there is white, black or a grey between them.
    const auto light = [](const QColor& c) { return c.lightness() > 128; };
    const auto grey = [](const QColor& c) { return c.red() == c.green() && c.green() == c.blue(); };
    QVERIFY(CountWhere(image, QRect(41, 260, 190, 13), light) > 60);
    QVERIFY(CountWhere(image, QRect(36, 372, 190, 13), light) > 60);
    // The inside of the outline is x 31 to 237 and y 255 to 389, so 207 * 135 pixels, and each has
    // to be grey. Text smoothed by subpixels would leave coloured fringes and fail here.
    QCOMPARE(CountWhere(image, QRect(31, 255, 207, 135), grey), 207 * 135);
  }

  void previewFollowsEveryChangeAtOnce() {
    Screen s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.w));
    // Without event processing a paint that was only scheduled would not have run yet, so the
    // preview has to be painted within setValue.
    s.bar("sc2BackGreen")->setValue(128);  // no event processing after this
    s.bar("sc2ForeBlue")->setValue(0);
    // Reads the screen itself. The widget's own grab() would paint the window anew and so hide a
    // preview that was out of date.
    const QImage onScreen = s.w.screen()->grabWindow(s.w.winId()).toImage();
    QCOMPARE(Pixel(onScreen, 35, 300), QColor(0, 128, 0));
    QCOMPARE(Pixel(onScreen, 100, 300), QColor(255, 255, 0));
    // With both colours equal the block and the lines vanish into the box.
    s.bar("sc2ForeRed")->setValue(0);
    // Blue is 0 already, so this makes the foreground (0, 128, 0) like the background. With equal
    // colours even smoothed text leaves no other shade, so every pixel inside the outline can be
    // counted exactly.
    s.bar("sc2ForeGreen")->setValue(128);
    const QImage same = s.w.screen()->grabWindow(s.w.winId()).toImage();
    QCOMPARE(Count(same, QRect(31, 255, 207, 135), QColor(0, 128, 0)), 207 * 135);
  }

  void onlyTheWindowSystemsPaintsRefreshTheBoxes() {
    Screen s;
    const int refreshes = s.w.paintRefreshCount();
    s.typeInto("ed2ForeRedDecimal", QStringLiteral("025"));
    QTest::keyClick(s.focus(), Qt::Key_Tab);  // 25: a change, written back plain
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("25"));
    // Leaves a mark for the steps that follow: any refresh of the boxes would turn "025" into
    // "25".
    s.typeInto("ed2ForeRedDecimal", QStringLiteral("025"));
    QTest::keyClick(s.focus(), Qt::Key_Tab);  // the value it has: kept as typed
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("025"));
    // One paint at once and one scheduled, both asked for by the program, and neither may count as
    // a refresh or touch the mark.
    s.w.repaint();
    s.w.update();
    Settle();
    s.bar("sc2BackRed")->setValue(9);  // redraws the preview
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("025"));
    QCOMPARE(s.w.paintRefreshCount(), refreshes);

    // Leaving the screen and coming back is a paint from the window system.
    QTest::mouseClick(Child<QPushButton>(&s.w, "bu2Hues"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&s.p->program.fo4Hues(), "bu424bit"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&s.w));
    // The expose event comes through the event loop, so the count is polled. Exactly one refresh
    // is expected for one return.
    QTRY_COMPARE(s.w.paintRefreshCount(), refreshes + 1);
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("25"));
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("090000"));
    QCOMPARE(s.bar("sc2BackRed")->value(), 9);
  }

  void samplingClicks() {
    Screen s;
    QWidget* focusBefore = s.focus();
    struct Press {
      Qt::MouseButton button;
      Qt::KeyboardModifiers modifiers;
      QPoint at;
      const char* fore;
      const char* back;
    };
    // The left button sets the foreground, the right and the middle one the background, and the
    // modifier keys make no difference. A swatch also answers one pixel beyond its right and
    // bottom edges: (380, 22) still samples black, while (381, 12) hits nothing. Presses that miss
    // repeat the codes of the row before, so the order matters.
    const Press presses[] = {
        {Qt::LeftButton, {}, {360, 12}, "000000", "000000"},
        {Qt::RightButton, {}, {560, 207}, "000000", "FFFFFF"},
        {Qt::RightButton, {}, {560, 220}, "000000", "00FFFF"},
        {Qt::LeftButton, Qt::ShiftModifier, {360, 415}, "FF0000", "00FFFF"},
        {Qt::MiddleButton, Qt::ControlModifier, {380, 22}, "FF0000", "000000"},
        {Qt::LeftButton, Qt::AltModifier, {381, 12}, "FF0000", "000000"},
        {Qt::LeftButton, {}, {360, 426}, "FF0000", "000000"},
        {Qt::RightButton, {}, {581, 100}, "FF0000", "000000"},
        {Qt::LeftButton, {}, {100, 300}, "FF0000", "000000"},  // on the preview
        {Qt::LeftButton, {}, {340, 15}, "FF0000", "000000"},   // on a label
    };
    for (const Press& press : presses) {
      QTest::mousePress(&s.w, press.button, press.modifiers, press.at);
      QTest::mouseRelease(&s.w, press.button, press.modifiers, press.at);
      QCOMPARE(QString::fromStdString(s.state().ForeCode), QString::fromLatin1(press.fore));
      QCOMPARE(QString::fromStdString(s.state().BackCode), QString::fromLatin1(press.back));
      QCOMPARE(s.text("ed2ForeHexValue"), QString::fromLatin1(press.fore));
      QCOMPARE(s.text("ed2BackHexValue"), QString::fromLatin1(press.back));
    }
    QCOMPARE(s.bar("sc2ForeRed")->value(), 255);
    QCOMPARE(s.text("ed2ForeRedDecimal"), QStringLiteral("255"));
    QCOMPARE(s.text("ed2ForeGreenHex"), QStringLiteral("00"));
    // Sampling must not take the focus, since that would validate whatever entry was under way.
    QCOMPARE(s.focus(), focusBefore);
    QCOMPARE(s.beeps(), 0);

    // A double click samples twice, with the same result.
    QTest::mouseDClick(&s.w, Qt::LeftButton, {}, QPoint(450, 82));
    QCOMPARE(QString::fromStdString(s.state().ForeCode), QStringLiteral("556655"));

    // A half-typed code is replaced by the sampled one, which applies at once.
    s.typeInto("ed2BackHexValue", QStringLiteral("12"));
    // The typed "12" would be refused if the box were left. The sampled code replaces it without
    // the focus moving, so the scroll bar follows at once.
    QTest::mousePress(&s.w, Qt::RightButton, {}, QPoint(370, 225));
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("0000FF"));
    QCOMPARE(s.bar("sc2BackBlue")->value(), 255);
    QCOMPARE(s.focus(), s.box("ed2BackHexValue"));
  }

  void browserButtonsSnapTheirSide() {
    Screen s;
    s.typeInto("ed2ForeHexValue", QStringLiteral("FF8000"));
    s.typeInto("ed2BackHexValue", QStringLiteral("808080"));  // the foreground code is applied on the way
    // Leaves the code box, so that 808080 is applied before a button works on it.
    QTest::keyClick(s.focus(), Qt::Key_Tab);
    QTest::mouseClick(Child<QPushButton>(&s.w, "bu2ForeNavigator"), Qt::LeftButton);
    // Each channel goes to the nearest multiple of 51: 128 is 26 from 102 and 25 from 153, so 80
    // becomes 99, while FF and 00 stay.
    QCOMPARE(s.text("ed2ForeHexValue"), QStringLiteral("FF9900"));
    QCOMPARE(s.text("ed2ForeGreenDecimal"), QStringLiteral("153"));
    QCOMPARE(s.bar("sc2ForeGreen")->value(), 153);
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("808080"));
    QTest::mouseClick(Child<QPushButton>(&s.w, "bu2BackNavgator"), Qt::LeftButton);
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("999999"));
    for (const char* name : {"ed2BackRedDecimal", "ed2BackGreenDecimal", "ed2BackBlueDecimal"})
      QCOMPARE(s.text(name), QStringLiteral("153"));
    QCOMPARE(s.text("ed2ForeHexValue"), QStringLiteral("FF9900"));
    // All three channels are multiples of 51 by now, so a second click changes nothing.
    QTest::mouseClick(Child<QPushButton>(&s.w, "bu2BackNavgator"), Qt::LeftButton);
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("999999"));
    QCOMPARE(s.beeps(), 0);
  }

  void stateSurvivesLeavingAndComingBack() {
    Screen s;
    s.bar("sc2ForeGreen")->setValue(0);
    // Not yet applied here: the click on the button below takes the focus away, and that validates
    // the entry and makes it 07.
    s.typeInto("ed2BackBlueHex", QStringLiteral("7"));
    QTest::mouseClick(Child<QPushButton>(&s.w, "bu2ToNames"), Qt::LeftButton);
    QVERIFY(!s.w.isVisible());
    QTest::mouseClick(Child<QPushButton>(&s.p->program.fo3Names(), "bu3ToColours"), Qt::LeftButton);
    // The same window comes back, so its boxes and bars have to show the shared state, including
    // the value applied on the way out.
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    QCOMPARE(s.text("ed2ForeHexValue"), QStringLiteral("FF00FF"));
    QCOMPARE(s.text("ed2BackHexValue"), QStringLiteral("000007"));
    QCOMPARE(s.bar("sc2ForeGreen")->value(), 0);
    QCOMPARE(s.bar("sc2BackBlue")->value(), 7);
  }
};

// Q_OBJECT stands in a source file here, not a header, so the generated moc file has to be
// included after the class for its slots to be found.
TINTORA_GUI_TEST_MAIN(TestAll)
#include "all_test.moc"
