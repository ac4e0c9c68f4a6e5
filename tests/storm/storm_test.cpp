// SPDX-License-Identifier: MIT
// Random-input storms: a hundred thousand of key presses, typed and pasted
// texts, mouse presses and releases with every button anywhere on a screen,
// scroll bar moves, screen switches and repaints, with a fixed seed. After
// every event the screen's state must agree with itself.

#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QWindow>

#include <cstdio>
#include <set>

#include "../gui/fixture.h"
#include "colour/colourtext.h"
#include "widgets/contraststrip.h"
#include "core/names/colournames.h"
#include "core/palettes/palettes.h"

using namespace tintora;
using namespace tintora::test;

namespace {


// Unset, non-numeric, zero and negative values all give the default of 100000, so a storm never
// runs without events.
int EventCount() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("TINTORA_STORM_EVENTS", &ok);
  return ok && n > 0 ? n : 100000;
}

// Zero and negative numbers count as seeds too: -1 wraps to 4294967295. The tests after the first
// add small offsets, so the screens get different sequences that all follow from this one number.
quint32 Seed() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("TINTORA_STORM_SEED", &ok);
  return ok ? static_cast<quint32>(n) : 20261216u;
}

// Runs the events until `done` holds. The offscreen platform activates
// windows through its own posted events, so this spins without the pauses
// of QTest::qWaitFor, which would add up over a storm's many screen changes.
template <typename Done>
bool Spin(Done done) {
  // The limit is looked at only after `done` has failed, so a condition met by the last round of
  // events still counts.
  const QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents() leaves deleteLater() requests waiting, so they are carried out here;
    // otherwise dropped objects would pile up over a storm.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Both halves matter: the storm's keys go to the focus widget, and a window can be active before a
// control in it has the focus. False means that Spin() ran out of time, which the callers treat as
// fatal.
bool ActiveWithFocus(QWidget* screen) {
  return Spin([screen] { return screen->isActiveWindow() && QApplication::focusWidget() != nullptr; });
}

// Sends random input to one screen of a running program.
class Storm {
 public:
  // What the hint of a button that leads back to the storm's screen says.
  QString backTo;

  // Reaches the screen by a click on a button that leads to it, then waits until keys have
  // somewhere to go. `backTo` is not set here: the test must fill it before the first step(),
  // since comeBack() finds its button by it.
  Storm(TestProgram& p, QWidget* screen, QWidget* viaButton, quint32 seed) : p_(p), screen_(screen), random_(seed) {
    QTest::mouseClick(viaButton, Qt::LeftButton);
    if (!ActiveWithFocus(screen_)) qFatal("screen not active");
  }

  // One random event; returns what it was, for the failure message. An event
  // that takes the program to another screen is followed by the way back.
  QString step() {
    // Visibility is tested after every event, not just the deliberate switch, because a random
    // click or Return may press a navigation button as well. The check that follows can then rely
    // on the storm's screen showing.
    QString what = event();
    if (!screen_->isVisible()) what += QStringLiteral(", then back: ") + comeBack();

    return what;
  }

 private:
  QString comeBack() {
    QWidget* other = nullptr;
    for (QWidget* w : p_.windows())
      if (w->isVisible()) other = w;
    QPushButton* back = nullptr;
    for (QPushButton* b : other->findChildren<QPushButton*>())
      if (b->toolTip().contains(backTo)) back = b;
    if (!back) qFatal("no way back from %s", qPrintable(other->objectName()));
    QTest::mouseClick(back, Qt::LeftButton);
    // The click only starts the change of screen. Without this wait the next event could find no
    // focus widget.
    if (!ActiveWithFocus(screen_)) qFatal("did not come back");
    return other->objectName();
  }

  QString event() {
    // The focus may be nowhere or in another window; keys then go to the screen itself, so
    // `target` is never null.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : screen_;
    if (target->window() != screen_) target = screen_;
    // Draws 0 to 12, and the repeated labels are weights: keys and mouse presses each come up 3
    // times in 13, every other kind once. 12 lands in the default branch.
    switch (random_.bounded(13)) {
      case 0:
      case 1:
      case 2: {
        const Qt::Key key = kKeys[random_.bounded(static_cast<int>(std::size(kKeys)))];
        QTest::keyClick(target, key, randomModifiers(true));
        return QStringLiteral("key %1 on %2").arg(key).arg(target->objectName());
      }
      case 3: {
        // Typed as one key event carrying the text, as an input method delivers it.
        const QString text = randomText();
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
        return QStringLiteral("typed \"%1\" on %2").arg(text.left(40), target->objectName());
      }
      case 4: {
        const QString text = randomText();
        // The size reported counts UTF-16 units, so one emoji shows as 2, and it is the length
        // offered, not what a box accepted.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        return QStringLiteral("pasted %1 characters on %2").arg(text.size()).arg(target->objectName());
      }
      case 5:
      case 6:
      case 7: {
        // As the window system delivers it: to the control under the point;
        // the release goes where the press went, wherever the mouse is then.
        // Presses with the left button and presses on the window's own
        // surface go through the native window; other buttons on controls,
        // which would open their context menus, go to the control itself.
        const QPoint at = randomPoint();
        const Qt::MouseButton button = randomButton();
        const QPoint to = random_.bounded(4) == 0 ? randomPoint() : at;
        QWidget* under = widgetAt(at);
        if (button == Qt::LeftButton || under == screen_) {
          QTest::mousePress(screen_->windowHandle(), button, randomModifiers(false), at);
          QTest::mouseRelease(screen_->windowHandle(), button, {}, to);
        } else {
          // Points are drawn in the screen's coordinates, but a control expects its own: (120, 80)
          // on a control at (100, 70) becomes (20, 10). The release is mapped through the pressed
          // control too, so it can lie outside it.
          QTest::mousePress(under, button, randomModifiers(false), under->mapFrom(screen_, at));
          QTest::mouseRelease(under, button, {}, under->mapFrom(screen_, to));
        }
        return QStringLiteral("button %1 at %2,%3 to %4,%5 on %6")
            .arg(button)
            .arg(at.x())
            .arg(at.y())
            .arg(to.x())
            .arg(to.y())
            .arg(under->objectName());
      }
      case 8: {
        const QPoint at = randomPoint();
        const Qt::MouseButton button = randomButton();
        QWidget* under = widgetAt(at);
        // What the window system sends: press, release, press (a double click), release.
        if (button == Qt::LeftButton || under == screen_) {
          QTest::mouseDClick(screen_->windowHandle(), button, {}, at);
        } else {
          const QPoint local = under->mapFrom(screen_, at);
          QTest::mousePress(under, button, {}, local);
          QTest::mouseRelease(under, button, {}, local);
          QTest::mouseDClick(under, button, {}, local);
          QTest::mouseRelease(under, button, {}, local);
        }
        return QStringLiteral("double click %1 at %2,%3 on %4")
            .arg(button)
            .arg(at.x())
            .arg(at.y())
            .arg(under->objectName());
      }
      case 9: {
        const auto bars = screen_->findChildren<QScrollBar*>();
        // A screen without scroll bars draws again through step(), which also handles the way back
        // if the new event leaves the screen. The outer step() then finds the screen visible and
        // adds nothing.
        if (bars.isEmpty()) return step();
        QScrollBar* bar = bars.at(static_cast<int>(random_.bounded(static_cast<quint32>(bars.size()))));
        // -20 to 299, so values past both ends of a 0 to 255 bar are tried; setValue() clamps them
        // to the bar's range.
        const int value = random_.bounded(-20, 300);
        if (random_.bounded(2))
          bar->setValue(value);
        else
          bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(random_.bounded(1, 8)));
        return QStringLiteral("scroll bar %1").arg(bar->objectName());
      }
      case 10:
        screen_->repaint();
        return QStringLiteral("repaint");
      case 11:
        // Away to another screen; step() comes back.
        QTest::mouseClick(navigation(screen_), Qt::LeftButton);
        return QStringLiteral("switched");
      // Backtab has one chance in three and the rest is split evenly, so Tab and Return have a
      // third each.
      default: {
        // A Tab walk, or Enter, the keys that move the focus.
        const Qt::Key key = random_.bounded(3) == 0 ? Qt::Key_Backtab
                            : random_.bounded(2)    ? Qt::Key_Tab
                                                    : Qt::Key_Return;
        QTest::keyClick(target, key);
        return QStringLiteral("focus key %1 on %2").arg(key).arg(target->objectName());
      }
    }
  }

  // Digits and letters valid in a hexadecimal box stand next to ones that are not, such as G and
  // Z. The draw uses the array's size, so keys can be added, but that changes what a given seed
  // produces.
  static constexpr Qt::Key kKeys[] = {
      Qt::Key_0,      Qt::Key_1,       Qt::Key_2,         Qt::Key_5,      Qt::Key_7,       Qt::Key_9,
      Qt::Key_A,      Qt::Key_C,       Qt::Key_F,         Qt::Key_G,      Qt::Key_Z,       Qt::Key_Space,
      Qt::Key_Dollar, Qt::Key_Plus,    Qt::Key_Minus,     Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return,
      Qt::Key_Enter,  Qt::Key_Escape,  Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,    Qt::Key_Right,
      Qt::Key_Up,     Qt::Key_Down,    Qt::Key_Home,      Qt::Key_End,    Qt::Key_PageUp,  Qt::Key_PageDown,
      Qt::Key_Shift,  Qt::Key_Control, Qt::Key_X,
  };

  // Never null: a point outside the window or on its bare surface gives the screen itself, which
  // event() tests for to choose the native route.
  QWidget* widgetAt(QPoint at) {
    QWidget* child = screen_->childAt(at);
    return child ? child : screen_;
  }

  // Ways out are known by their tooltips, so rewording one can drop its button from the draw. The
  // list must not be empty, as at() needs a valid index.
  QPushButton* navigation(QWidget* window) {
    QList<QPushButton*> ways;
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->toolTip().startsWith(QStringLiteral("To ")) || b->toolTip().startsWith(QStringLiteral("Browsers")) ||
          b->toolTip().startsWith(QStringLiteral("Select ")))
        if (b->text() != QStringLiteral("Browser")) ways.append(b);
    return ways.at(static_cast<int>(random_.bounded(static_cast<quint32>(ways.size()))));
  }

  // Keys get Shift or Alt once in 12 each; mouse presses get Shift, Alt or Control once in 6 each.
  // For keys a draw of 2 falls through to no modifier, so Ctrl with a key comes only from the
  // paste event.
  Qt::KeyboardModifiers randomModifiers(bool forKeys) {
    const int r = random_.bounded(forKeys ? 12 : 6);
    if (r == 0) return Qt::ShiftModifier;
    if (r == 1) return Qt::AltModifier;
    if (r == 2 && !forKeys) return Qt::ControlModifier;
    return Qt::NoModifier;
  }

  Qt::MouseButton randomButton() {
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                       Qt::BackButton};
    return buttons[random_.bounded(5)];
  }

  QPoint randomPoint() {
    // Mostly inside the window, sometimes just outside it.
    return QPoint(random_.bounded(-10, kClientWidth + 10), random_.bounded(-10, kClientHeight + 10));
  }

  QString randomText() {
    // The pieces sit around the limits of a colour entry: 255 and 256, both cases of hexadecimal
    // digits, signs, blanks, non-ASCII text and a number too large for an int. Joined, they make
    // further cases, such as "$FF".
    static const QString pieces[] = {
        QStringLiteral("0"),
        QStringLiteral("7"),
        QStringLiteral("255"),
        QStringLiteral("256"),
        QStringLiteral("$"),
        QStringLiteral("FF"),
        QStringLiteral("ff"),
        QStringLiteral("-"),
        QStringLiteral("+"),
        QStringLiteral(" "),
        QStringLiteral("G"),
        QStringLiteral("00FF80"),
        QStringLiteral("12345"),
        QStringLiteral("é"),
        QStringLiteral("日本"),
        QStringLiteral("\u00A0"),
        QStringLiteral("\t"),
        QStringLiteral("😀"),
        QStringLiteral("99999999999999999999"),
    };
    QString text;
    // One to three pieces, since the upper bound is exclusive. One text in 40 is then repeated 50
    // to 1999 times, so "$FF" becomes at least 150 characters.
    const int parts = random_.bounded(1, 4);
    for (int i = 0; i < parts; ++i) text += pieces[random_.bounded(static_cast<int>(std::size(pieces)))];
    if (random_.bounded(40) == 0) text = text.repeated(random_.bounded(50, 2000));
    return text;
  }

  TestProgram& p_;
  QWidget* screen_;
  // Every choice of the storm comes from this one generator, so an extra draw anywhere shifts all
  // the choices after it for the same seed.
  QRandomGenerator random_;
};

QString Text(QWidget* window, const char* name) { return Child<QLineEdit>(window, name)->text(); }

// Runs a storm, checking after each event; reports the event that broke agreement.
template <typename Check>
void RunStorm(const char* name, Storm& storm, Check check) {
  const int events = EventCount();
  QMap<QString, int> kinds;
  for (int i = 0; i < events; ++i) {
    const QString what = storm.step();
    // Totals are kept by the first word of the description, without its comma: "switched, then
    // back: ..." counts as "switched". A new kind of event needs a first word of its own.
    kinds[what.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','))]++;
    if (qEnvironmentVariableIsSet("TINTORA_STORM_TRACE"))
      std::printf("%s | focus %s\n", qPrintable(what),
                  QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "-");
    // An empty string means agreement. The first disagreement ends the storm, and the event number
    // in its message counts from 0.
    const QString problem = check();
    if (!problem.isEmpty())
      QFAIL(
          qPrintable(QStringLiteral("%1 storm, event %2 (%3): %4").arg(QLatin1String(name)).arg(i).arg(what, problem)));
  }
  std::printf("storm %s: %d events sent, seed %u\n", name, events, Seed());
  for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
}

}  // namespace

// Each test opens one screen from the start window and gives RunStorm() a check that compares the
// program's state with the widgets. The checks hold references to both, so they read what the last
// event left.
class TestStorm : public QObject {
  Q_OBJECT

 private slots:
  void twentyFourBitScreen() {
    auto p = Started();
    Tfo2all& w = p->program.fo2all();
    Storm storm(*p, &w, Child<QPushButton>(&p->program.fo1Start(), "bu124bit"), Seed());
    storm.backTo = QStringLiteral("24 bit colour");
    const all::AllState& s = p->program.allState();
    RunStorm("24-bit", storm, [&]() -> QString {
      for (all::Side side : all::kSides) {
        std::string code;
        for (all::Channel c : all::kChannels) {
          const int v = s.channel(side, c);
          if (v < 0 || v > 255) return QStringLiteral("channel out of range");
          if (w.bar(side, c)->value() != v)
            return QStringLiteral("scroll bar %1 differs").arg(w.bar(side, c)->objectName());
          code += ChannelToHex(v);
          // A box may keep a valid entry as typed; it must still mean the channel.
          for (all::Box b : {all::DecimalBox(side, c), all::HexBox(side, c)}) {
            QLineEdit* e = w.box(b);
            // The box being edited may hold an unfinished entry, so it is not compared until the
            // focus has moved on.
            if (e->hasFocus()) continue;
            const std::string t = e->text().toStdString();
            // The same text means different things in the two kinds of box: "10" is 10 in a
            // decimal one and 16 in a hexadecimal one.
            const ParseResult r = all::KindOf(b) == all::BoxKind::Decimal ? IntParse(t) : ParseHexPair(t);
            if (!r.ok() || r.value != v)
              return QStringLiteral("%1 holds \"%2\" for %3").arg(e->objectName(), e->text()).arg(v);
          }
        }
        if (s.code(side) != code)
          return QStringLiteral("code %1 for channels %2")
              .arg(QString::fromStdString(s.code(side)), QString::fromStdString(code));
        QLineEdit* codeBox = w.box(all::CodeBox(side));
        if (!codeBox->hasFocus()) {
          // One leading zero may be missing: for the code 0F8000 the box may show F8000, but for
          // 008000 a box with 8000 fails.
          const QString t = codeBox->text();
          if (t != QString::fromStdString(code) && QStringLiteral("0") + t != QString::fromStdString(code))
            return QStringLiteral("code box \"%1\" for %2").arg(t, QString::fromStdString(code));
        }
      }
      return {};
    });
    std::printf("  %d beeps, %d exits asked for\n", p->beeper.count, p->exit.count);
    // A storm that never caused a beep or asked for an exit would have tested too little. A very
    // small TINTORA_STORM_EVENTS can therefore fail here with the state in full agreement.
    QVERIFY(p->beeper.count > 0);
    QVERIFY(p->exit.count > 0);
    // What the window shows follows the state.
    const QImage image = w.grab().toImage();
    // These are fixed places in the layout: x 100 must lie in the foreground colour and x 35 in
    // the background. A changed layout may need new points.
    QCOMPARE(image.pixelColor(100, 300), QColor(s.ForeRed, s.ForeGreen, s.ForeBlue));
    QCOMPARE(image.pixelColor(35, 300), QColor(s.BackRed, s.BackGreen, s.BackBlue));
  }

  void namesScreen() {
    auto p = Started();
    Tfo3Names& w = p->program.fo3Names();
    Storm storm(*p, &w, Child<QPushButton>(&p->program.fo1Start(), "bu1names"), Seed() + 1);
    storm.backTo = QStringLiteral("HTML");
    const names::NamesState& s = p->program.namesState();
    QListWidget* list = Child<QListWidget>(&w, "li3names");
    RunStorm("names", storm, [&]() -> QString {
      const int i = s.NamesIndex;
      if (i < 0 || i >= names::kNameCount) return QStringLiteral("index out of range");
      const std::string code = names::ColourNameCodes[static_cast<std::size_t>(i)];
      if (list->selectedItems().size() != 1 || list->row(list->selectedItems().first()) != i)
        return QStringLiteral("list selection differs from %1").arg(i);
      if (s.NamesCode != code) return QStringLiteral("code differs");
      if (Text(&w, "ed3Hex") != QString::fromStdString(code)) return QStringLiteral("ed3Hex differs");
      if (Text(&w, "ed3Name") != QLatin1String(names::ColourNames[static_cast<std::size_t>(i)]))
        return QStringLiteral("ed3Name differs");
      // Indexes count from 0, while patches and the entries of PatchOrder count from 1: for index
      // 4 the entry at NamesPatch - 1 has to be 5.
      if (names::PatchOrder[static_cast<std::size_t>(s.NamesPatch - 1)] != i + 1)
        return QStringLiteral("frame elsewhere");
      if (s.colour() != names::PatchColour(s.NamesPatch)) return QStringLiteral("preview colour differs");
      return {};
    });
  }

  void huesScreen() {
    auto p = Started();
    Tfo4Hues& w = p->program.fo4Hues();
    Storm storm(*p, &w, Child<QPushButton>(&p->program.fo1Start(), "Button1"), Seed() + 2);
    storm.backTo = QStringLiteral("hues");
    // The dialog's answers have their own generator, so drawing them does not shift the storm's
    // events. They are drawn in the check, after one event, and serve the next.
    QRandomGenerator answers(Seed() + 3);
    const hue::HueState& s = p->program.hueState();
    RunStorm("hues", storm, [&]() -> QString {
      // The next dialog answers with a random colour, or is cancelled.
      if (answers.bounded(2)) p->colourDialog.answer = answers.generate() & 0xFFFFFF;
      const std::pair<const char*, int> sides[] = {{"Fore", 0}, {"Back", 1}};
      for (const auto& [side, index] : sides) {
        const std::string& code = index == 0 ? s.HueForeCode : s.HueBackCode;
        const Rgb rgb = index == 0 ? s.foreground() : s.background();
        if (code.size() != 6) return QStringLiteral("code of %1 characters").arg(code.size());
        if (ChannelToHex(rgb.red) + ChannelToHex(rgb.green) + ChannelToHex(rgb.blue) != code)
          return QStringLiteral("channels differ from the code");
        // Unlike on the 24 bit screen, no box is skipped for having the focus: each must match the
        // state exactly after every event.
        const QString prefix = QStringLiteral("ed4") + QLatin1String(side);
        if (Text(&w, qPrintable(prefix + QStringLiteral("Hex"))) != QString::fromStdString(code))
          return QStringLiteral("code box differs");
        if (Text(&w, qPrintable(prefix + QStringLiteral("Red"))) != QString::number(rgb.red))
          return QStringLiteral("red box differs");
        // Both names are written out because their spelling differs, with a small g in
        // ed4Foregreen, so the prefix cannot build them.
        if (Text(&w, index == 0 ? "ed4Foregreen" : "ed4BackGreen") != QString::number(rgb.green))
          return QStringLiteral("green box differs");
        if (Text(&w, qPrintable(prefix + QStringLiteral("Blue"))) != QString::number(rgb.blue))
          return QStringLiteral("blue box differs");
      }
      return {};
    });
  }

  void palettesScreen() {
    auto p = Started();
    Tfo5Netscape& w = p->program.fo5Netscape();
    Storm storm(*p, &w, Child<QPushButton>(&p->program.fo1Start(), "bu1Netscape"), Seed() + 4);
    storm.backTo = QStringLiteral("Browsers colour palette");
    const palettes::NetscapeState& s = p->program.netscapeState();
    // Besides the palettes' own, the colours the contrast strip proposed and
    // the storm took with its fix buttons.
    std::set<std::string> fixes;
    const auto* strip = Child<ContrastStrip>(&w, "contrastStrip");
    // Connected before the first step, so that the storm's fixes are recorded from the start. The
    // set only grows: a colour fixed once stays known for the rest of the storm.
    QObject::connect(strip, &ContrastStrip::textFixed, [&](const Rgb& c) { fixes.insert(c.code()); });
    QObject::connect(strip, &ContrastStrip::backgroundFixed, [&](const Rgb& c) { fixes.insert(c.code()); });
    // Accepts a recorded fix, a code from either palette list, or plain white or black. Codes are
    // compared as text, so the case of the letters counts.
    auto known = [&](const std::string& code) {
      if (fixes.count(code)) return true;
      for (const std::string& c : s.BrowserSafeCodes)
        if (c == code) return true;
      for (const char* c : palettes::SystemOnlyCodes)
        if (code == c) return true;
      return code == "FFFFFF" || code == "000000";
    };
    RunStorm("palettes", storm, [&]() -> QString {
      if (!known(s.PaletteForeCode) || !known(s.PaletteBackCode))
        return QStringLiteral("a code from nowhere: %1 on %2 (%3 fixes)")
            .arg(QString::fromStdString(s.PaletteForeCode), QString::fromStdString(s.PaletteBackCode))
            .arg(fixes.size());
      // A known code can still be out of step with the rest of the state, so the channels and both
      // boxes are compared with it as well.
      if (palettes::CodeColour(s.PaletteForeCode) != s.foreground())
        return QStringLiteral("foreground channels differ");
      if (palettes::CodeColour(s.PaletteBackCode) != s.background())
        return QStringLiteral("background channels differ");
      if (Text(&w, "ed5Fore") != QString::fromStdString(s.PaletteForeCode)) return QStringLiteral("ed5Fore differs");
      if (Text(&w, "ed5Back") != QString::fromStdString(s.PaletteBackCode)) return QStringLiteral("ed5Back differs");
      return {};
    });
  }
};

TINTORA_GUI_TEST_MAIN(TestStorm)
#include "storm_test.moc"
