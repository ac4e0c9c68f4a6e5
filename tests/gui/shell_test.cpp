// SPDX-License-Identifier: MIT
// The shell: start, the start screen, navigation between the screens, quitting,
// and the look every window shares.

#include <QColorDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QToolTip>
#include <QWindow>

#include <QDir>
#include <QFileInfo>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "app/displaycheck.h"
#include "core/all/allpaint.h"
#include "fixture.h"
#include "screens/Startform/Startform.h"
#include "shell/fixedsize.h"
#include "widgets/quitbutton.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// A Unix socket that listens at the path, or -1.
int ListenOn(const QByteArray& path) {
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed above and one byte less than the field is copied, so the path stays
  // zero-terminated however long it is.
  std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
  // bind creates the socket's file and fails where the path already exists, so a caller that
  // reuses a path unlinks it first. A socket that could not be opened fails here too, so one
  // branch turns each failure into -1. On success the caller owns the descriptor and the file: it
  // closes the one and unlinks the other.
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0) {
    ::close(listener);
    return -1;
  }
  return listener;
}

}  // namespace

// Tests of the screens start a program of their own with Started(), bring the wanted screen up
// with ShowScreen, and then act on it by mouse or key. Quitting adds to p->exit.count instead of
// ending the process, so a test can go on and check it. A slot whose name ends in _data gives the
// rows for the slot named without it, which QTest runs once per row. The tests of the platform
// choice and of the display check need no window.
class TestShell : public QObject {
  Q_OBJECT

 private:
  // The index is the screen's number throughout these tests: 0 start, 1 24-bit colours, 2 HTML
  // names, 3 hues, 4 browser palettes. The captions in the first test and the numbers in the data
  // rows count on this order.
  static QWidget* window(TestProgram& p, int index) { return p.windows()[static_cast<std::size_t>(index)]; }

  // Checks that the target is the one window shown, that it is active and that the focus is inside
  // it. A failed check returns from this helper only: the test is marked as failed, but its caller
  // runs on.
  static void expectOnlyVisible(TestProgram& p, QWidget* target) {
    const auto shown = p.visibleWindows();
    // The size is compared first because a failure returns here, so shown[0] is not read from an
    // empty list.
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0], target);
    QVERIFY(QTest::qWaitForWindowActive(target));
    // Without a focus widget the next line would call window() on null.
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->window(), target);
  }

 private slots:
  void startShowsTheStartScreenAlone() {
    auto p = Started();
    QWidget* start = &p->program.fo1Start();
    expectOnlyVisible(*p, start);
    QCOMPARE(start->windowTitle(), QStringLiteral("Tintora"));
    QCOMPARE(start->pos(), QPoint(5, 0));

    const char* captions[] = {"Tintora", "24 bit Colours - 16,777,216 colours", "HTML colour names", "Hues",
                              "Browsers colour palettes"};
    for (int i = 0; i < 5; ++i) {
      QWidget* w = window(*p, i);
      QCOMPARE(w->windowTitle(), QString::fromLatin1(captions[i]));
      // The colour screens have a row below the rest: the eyedropper's and the
      // palette button on the 24-bit screen, the palette button on the others.
      QCOMPARE(w->size(), QSize(kClientWidth, i != 0 ? all::kPickRow.bottom : kClientHeight));
      QCOMPARE(w->palette().color(QPalette::Window), DesktopColour());
      QCOMPARE(w->font().pixelSize(), 11);
    }
    // Starting and looking at the windows must not have asked to quit.
    QCOMPARE(p->exit.count, 0);
  }

  void startScreenControls() {
    auto p = Started();
    Tfo1Start& s = p->program.fo1Start();
    struct LabelCase {
      const char* name;
      QColor colour;
      const char* text;
    };
    const LabelCase labels[] = {
        {"la1Title", QColor(0, 0, 128), "Tintora"},
        {"la1text6",
         Qt::black,
         "No express or implied warranty given, nor any liability accepted for any damages whatsoever incurred as a "
         "result of using this program. If you want that cover, purchase a commercial program."},
        {"la1version", QColor(0, 0, 128), "Version 1.1"},
        {"la1Suggestions", QColor(255, 0, 0), "Constructive suggestions welcome"},
    };
    for (const LabelCase& c : labels) {
      auto* label = Child<QLabel>(&s, c.name);
      QCOMPARE(label->text(), QString::fromLatin1(c.text));
      QCOMPARE(label->palette().color(QPalette::WindowText), c.colour);
      // A label narrower than its size hint would cut its text off. The name is given as the
      // message because a failure in this loop would not otherwise tell which label it was.
      QVERIFY2(label->width() >= label->sizeHint().width(), c.name);
    }
    auto* title = Child<QLabel>(&s, "la1Title");
    QCOMPARE(title->font().pixelSize(), 48);
    QVERIFY(Child<QLabel>(&s, "la1text6")->wordWrap());

    struct ButtonCase {
      const char* name;
      const char* caption;
      const char* hint;
    };
    const ButtonCase buttons[] = {
        {"bu124bit", "24 bit colours", "Select colours from the 24 bit palette"},
        {"bu1Quit", "Quit", ""},
        {"bu1names", "HTML colours", "Select HTML colour names"},
        {"Button1", "Hues", "Select hues"},
        {"bu1Netscape", "Browsers", "Browsers colour palette"},
    };
    for (const ButtonCase& c : buttons) {
      auto* b = Child<QPushButton>(&s, c.name);
      QCOMPARE(b->text(), QString::fromLatin1(c.caption));
      QCOMPARE(b->toolTip(), QString::fromLatin1(c.hint));
    }

    // The focus starts on "24 bit colours"; Tab runs through the tab order and round.
    const char* order[] = {"bu124bit", "bu1Quit", "bu1names", "Button1", "bu1Netscape", "bu124bit"};
    // The first button stands again at the end of the list, so the fifth Tab, pressed on
    // bu1Netscape, must lead back to bu124bit. The focus is compared before each Tab, so a break
    // in the order shows at the button where it happens.
    for (const char* name : order) {
      QCOMPARE(QApplication::focusWidget(), Child(&s, name));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }

  void hintsShowAsTooltips() {
    auto p = Started();
    Tfo1Start& s = p->program.fo1Start();
    // Sends the tooltip event straight to the widget, so the test need not rest the pointer there
    // and wait for the delay. sendEvent returns once the event is handled, so the result can be
    // checked at once.
    auto hover = [](QWidget* w) {
      QToolTip::hideText();
      const QPoint at(10, 10);
      QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
      QApplication::sendEvent(w, &help);
    };
    // The button without a hint goes first, before this test has brought up a tip that could still
    // be on the screen and be taken for its own.
    hover(Child(&s, "bu1Quit"));
    QVERIFY(!QToolTip::isVisible());
    hover(Child(&s, "Button1"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Select hues"));
  }

  void navigation_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    // The texts are compared character by character, so the space at the end of "HTML " and the
    // two spaces in "names  screen" belong to what is expected. Tidying them here makes the rows
    // fail.
    const struct {
      int from;
      const char* button;
      int to;
      const char* caption;
      const char* hint;
    } rows[] = {
        {0, "bu124bit", 1, "24 bit colours", "Select colours from the 24 bit palette"},
        {0, "bu1names", 2, "HTML colours", "Select HTML colour names"},
        {0, "Button1", 3, "Hues", "Select hues"},
        {0, "bu1Netscape", 4, "Browsers", "Browsers colour palette"},
        {1, "bu2ToNames", 2, "HTML ", "To HTML colour names screen"},
        {1, "bu2Hues", 3, "Hues", "To hues selection screen"},
        {1, "bu2Navigator", 4, "Browsers", "To Browsers colour palettes"},
        {2, "bu3ToColours", 1, "24 bit colours", "To 24 bit colour selection screen"},
        {2, "bu3Hues", 3, "Hues", "To hues selection screen"},
        {2, "bu3Netscape", 4, "Browsers", "Browsers colour palettes"},
        {3, "bu424bit", 1, "24 bit colours", "To 24 bit colour selection screen"},
        {3, "bu4Html", 2, "HTML", "To HTML names screen"},
        {3, "Button1", 4, "Browsers", "Browsers colour palettes"},
        {4, "Button2", 1, "24 bit Colours", "To 24 bit colours selection screen"},
        {4, "Button3", 2, "HTML colours", "To HTML colours names  screen"},
        {4, "bu5Hues", 3, "Hues", "To hues selection screen"},
    };
    // The row's name holds the screen's number as well as the button's, because object names
    // repeat between screens: Button1 leads to the hues on screen 0 and to the browsers on screen
    // 3.
    for (const auto& r : rows)
      QTest::addRow("%d %s", r.from, r.button) << r.from << QString::fromLatin1(r.button) << r.to
                                               << QString::fromLatin1(r.caption) << QString::fromLatin1(r.hint);
  }

  void navigation() {
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    auto p = Started();
    QWidget* source = window(*p, from);
    // The start screen is already up after Started(). Another source is shown in its place first,
    // and checked, so that the click below starts from one visible window.
    if (from != 0) {
      ShowScreen(source, window(*p, 0));
      expectOnlyVisible(*p, source);
    }
    auto* b = Child<QPushButton>(source, button.toLatin1().constData());
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    QTest::mouseClick(b, Qt::LeftButton);
    // This covers both halves of a change of screen: the target has come up with the focus, and
    // the source is hidden.
    expectOnlyVisible(*p, window(*p, to));
    QCOMPARE(p->exit.count, 0);
  }

  void anySequenceLeavesOneWindowShown() {
    auto p = Started();
    // The seed is fixed, so each run clicks through the same sequence and a failure can be
    // repeated.
    QRandomGenerator random(20261216);
    for (int step = 0; step < 60; ++step) {
      QWidget* shown = p->visibleWindows().at(0);
      QList<QPushButton*> ways;
      for (QPushButton* b : shown->findChildren<QPushButton*>()) {
        // Every button but Quit, the two snaps to a browser colour, the two
        // colour dialogs, the contrast strip's fixes, the eyedropper and the
        // palette window's button.
        const QString text = b->text();
        if (text != QStringLiteral("Quit") && text != QStringLiteral("Browser") && text != QStringLiteral("Select") &&
            !b->objectName().startsWith(QLatin1String("buFix")) && !b->objectName().startsWith(QLatin1String("buPick")) &&
            b->objectName() != QLatin1String("buPalette"))
          ways.append(b);
      }
      // With five screens, the start screen leads to the four others. A colour screen leads to
      // three, as it has no button to itself or to the start screen. A new button that does not
      // navigate breaks this count until it is left out above. The check also keeps the choice
      // below from an empty list.
      QCOMPARE(ways.size(), shown == &p->program.fo1Start() ? 4 : 3);
      // bounded(n) gives 0 to n - 1, so with three ways the index is 0, 1 or 2.
      QPushButton* chosen = ways.at(static_cast<int>(random.bounded(static_cast<quint32>(ways.size()))));
      QTest::mouseClick(chosen, Qt::LeftButton);
      const auto now = p->visibleWindows();
      QCOMPARE(now.size(), std::size_t{1});
      QVERIFY(now[0] != &p->program.fo1Start());  // no way back to the start screen
    }
  }


  // A press that began on a control belongs to that control: sliding off and
  // releasing over a patch or a palette square takes no colour and runs no
  // button. Only a press on the window's own surface makes a window click.
  void releasesAfterAPressElsewhere_data() {
    QTest::addColumn<int>("screen");  // 2: names, 4: palettes
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<bool>("takes");
    // The patch is a point on the names screen, the square one on the palettes screen. The two
    // surface rows expect a colour to be taken at these very points, which shows that the other
    // rows do release over a colour.
    const QPoint patch(475, 50), square(410, 30);
    QTest::newRow("names: Quit") << 2 << "bu3Quit" << int(Qt::LeftButton) << patch << false;
    QTest::newRow("names: navigation") << 2 << "bu3Hues" << int(Qt::LeftButton) << patch << false;
    QTest::newRow("names: right on a button") << 2 << "bu3Netscape" << int(Qt::RightButton) << patch << false;
    QTest::newRow("names: label") << 2 << "la3information" << int(Qt::LeftButton) << patch << false;
    QTest::newRow("names: middle on a label") << 2 << "Label1" << int(Qt::MiddleButton) << patch << false;
    QTest::newRow("names: surface") << 2 << "" << int(Qt::LeftButton) << patch << true;
    QTest::newRow("palettes: Quit") << 4 << "Button1" << int(Qt::LeftButton) << square << false;
    QTest::newRow("palettes: navigation") << 4 << "bu5Hues" << int(Qt::LeftButton) << square << false;
    QTest::newRow("palettes: label") << 4 << "la5Text1" << int(Qt::RightButton) << square << false;
    QTest::newRow("palettes: panel") << 4 << "pa5Fore" << int(Qt::LeftButton) << square << false;
    QTest::newRow("palettes: label in a panel") << 4 << "la5Back" << int(Qt::RightButton) << square << false;
    QTest::newRow("palettes: surface") << 4 << "" << int(Qt::RightButton) << square << true;
  }
  void releasesAfterAPressElsewhere() {
    QFETCH(int, screen);
    QFETCH(QString, pressed);
    QFETCH(int, button);
    QFETCH(QPoint, releasedAt);
    QFETCH(bool, takes);
    auto p = Started();
    QWidget* w = window(*p, screen);
    ShowScreen(w, &p->program.fo1Start());
    QVERIFY(QTest::qWaitForWindowActive(w));
    // What a click could change on the screen under test. On the palettes screen the foreground
    // and background codes are joined, so a change of either one shows, whichever mouse button the
    // row uses.
    const auto colours = [&] {
      return screen == 2 ? p->program.namesState().NamesCode
                         : p->program.netscapeState().PaletteForeCode + p->program.netscapeState().PaletteBackCode;
    };
    const std::string before = colours();
    // Where the press falls: on the control, or on the surface beside the preview.
    const QPoint surface = screen == 2 ? QPoint(20, 300) : QPoint(290, 400);
    // A named control is pressed 3 pixels in from its top left corner, mapped to the window's
    // coordinates because the mouse events below go to the window. This works for a label inside a
    // panel as well.
    const QPoint at = pressed.isEmpty() ? surface : Child(w, qPrintable(pressed))->mapTo(w, QPoint(3, 3));
    // Makes sure the press lands where the row says. If the layout moved and a control covered the
    // surface point, the row would test something else.
    QVERIFY(pressed.isEmpty() ? w->childAt(at) == nullptr : w->childAt(at) != nullptr);
    const auto b = static_cast<Qt::MouseButton>(button);
    // The events go to the window's handle, not to a widget, so Qt itself finds the widget under
    // the press and keeps the later move and release with it. Sent to a widget directly, they
    // would pass that by.
    QTest::mousePress(w->windowHandle(), b, {}, at);
    QTest::mouseMove(w->windowHandle(), releasedAt);
    QTest::mouseRelease(w->windowHandle(), b, {}, releasedAt);
    QApplication::processEvents();
    // A row that takes a colour passes only if the colour at the release point differs from the
    // one the screen started with.
    QCOMPARE(colours() != before, takes);
    QCOMPARE(p->exit.count, 0);
    expectOnlyVisible(*p, w);
  }

  void quitButtonsEndTheProgram_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("button");
    QTest::newRow("start") << 0 << "bu1Quit";
    QTest::newRow("24 bit") << 1 << "bu2Quit";
    QTest::newRow("names") << 2 << "bu3Quit";
    QTest::newRow("hues") << 3 << "bu4Quit";
    // On the browsers screen Button1 is Quit, while on the start and hues screens the same name
    // belongs to a navigation button.
    QTest::newRow("browsers") << 4 << "Button1";
  }

  void quitButtonsEndTheProgram() {
    QFETCH(int, screen);
    QFETCH(QString, button);
    auto p = Started();
    QWidget* w = window(*p, screen);
    if (screen != 0) ShowScreen(w, window(*p, 0));
    auto* b = Child<QPushButton>(w, button.toLatin1().constData());
    QCOMPARE(b->text(), QStringLiteral("Quit"));
    QCOMPARE(b->toolTip(), QString());
    // Known as Quit by what holds the mouse for a while (the colour dialog's
    // screen pick), there only.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(QuitButtonAt(b->mapToGlobal(b->rect().center())), b);
    // A point near the window's corner, away from the button, must give no button. Otherwise the
    // check above would also pass if the whole window counted as Quit.
    QCOMPARE(QuitButtonAt(w->mapToGlobal(QPoint(2, 2))), nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    // Exactly one: a click that asked to quit twice would fail here too.
    QCOMPARE(p->exit.count, 1);
  }

  void closingAnyWindowEndsTheProgram() {
    for (int screen = 0; screen < 5; ++screen) {
      // A new program for each screen, as the one before has already been asked to quit and its
      // count is no longer 0.
      auto p = Started();
      QWidget* w = window(*p, screen);
      if (screen != 0) ShowScreen(w, window(*p, 0));
      QVERIFY(QTest::qWaitForWindowExposed(w));
      QVERIFY(w->close());
      QCOMPARE(p->exit.count, 1);
    }
  }

  void characterKeyOnTheTwentyFourBitQuitEndsTheProgram() {
    auto p = Started();
    QWidget* all = window(*p, 1);
    ShowScreen(all, window(*p, 0));
    QVERIFY(QTest::qWaitForWindowActive(all));
    auto* quit = Child<QPushButton>(all, "bu2Quit");
    // Tab passes this button by, so the focus can come to it by a click. That is why the press
    // below is needed before keys can be sent to it.
    QCOMPARE(quit->focusPolicy(), Qt::ClickFocus);

    // Press on Quit, release elsewhere: Quit has the focus, the program goes on.
    QTest::mousePress(quit, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(quit, Qt::LeftButton, {}, QPoint(200, -100));
    QCOMPARE(QApplication::focusWidget(), quit);
    QCOMPARE(p->exit.count, 0);

    // Keys that type nothing do nothing; a character key ends the program.
    QTest::keyClick(quit, Qt::Key_Shift);
    QTest::keyClick(quit, Qt::Key_Left);
    QCOMPARE(p->exit.count, 0);
    QTest::keyClick(quit, Qt::Key_X);
    QCOMPARE(p->exit.count, 1);
  }

  void captionsFitTheirControls() {
    auto p = Started();
    CheckCaptionsFit(*p);
  }

  // Qt's dialogs fix their size; let grow (as on Wayland), each opens as
  // before and then takes the size the compositor would set.
  void aFixedDialogLetGrowKeepsItsSizeAndTakesAnyOther() {
    QColorDialog colour;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Delete palette"), QStringLiteral("Delete it?"),
                         QMessageBox::Yes | QMessageBox::No);
    QInputDialog name;
    name.setLabelText(QStringLiteral("Name:"));
    // The list is typed as QDialog* because the three addresses have different types, from which
    // no common one would be deduced.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&colour, &question, &name}) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QCoreApplication::processEvents();
      const QSize shown = dialog->size();
      // Shows that the dialog really was limited before LetGrow. Without this the checks below
      // could pass on a dialog that had been free to grow all along.
      QVERIFY2(dialog->maximumHeight() < QWIDGETSIZE_MAX, dialog->metaObject()->className());
      LetGrow(dialog);
      // Lifting the limits may queue layout work that resizes the dialog. It has to run before the
      // size is compared, or a jump in size would be missed.
      QCoreApplication::processEvents();
      QCOMPARE(dialog->size(), shown);
      QCOMPARE(dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
      const QSize maximized = shown + QSize(300, 200);
      // resize keeps within the maximum size, so the larger size is taken only if the limit is
      // really gone.
      dialog->resize(maximized);
      QCoreApplication::processEvents();
      QCOMPARE(dialog->size(), maximized);
      dialog->hide();
    }
  }

  void desktopIdentity() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.tintora.Tintora"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Tintora"));
    // Drawn once the first window is on the screen.
    auto p = Started();
    QTRY_VERIFY(!p->program.fo1Start().windowHandle()->icon().isNull());
    const QIcon icon = QApplication::windowIcon();
    const QImage image = icon.pixmap(48, 48).toImage();
    // The size is checked first because the two pixel positions below hold for a 48 by 48 image
    // only.
    QCOMPARE(image.size(), QSize(48, 48));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);                   // transparent corner
    QCOMPARE(image.pixelColor(13, 13), QColor(0xFF, 0x00, 0x00));  // the red swatch
  }

  void platformChoice_data() {
    // The first four columns are the session that is handed in, the last two what must come out. A
    // choice and a problem do not exclude each other: with nothing set at all, xcb is chosen and
    // the problem says that DISPLAY is not set.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<QString>("chosen");   // the platform asked of Qt; "-" for Qt's own choice
    QTest::addColumn<QString>("problem");  // a word of the one line; empty for none
    // A Wayland display that answers comes first when Qt's plugin is there.
    QTest::newRow("Wayland with the plugin") << "" << "" << "live" << true << "wayland" << "";
    QTest::newRow("Wayland and Xwayland") << "" << "X" << "live" << true << "wayland" << "";
    QTest::newRow("Wayland without the plugin, Xwayland") << "" << "X" << "live" << false << "xcb" << "";
    QTest::newRow("Wayland alone without the plugin") << "" << "" << "live" << false << "-" << "qt6-wayland";
    QTest::newRow("a dead Wayland display alone") << "" << "" << "dead" << true << "-" << "cannot connect";
    QTest::newRow("a dead Wayland display, X") << "" << "X" << "dead" << true << "xcb" << "";
    QTest::newRow("wayland asked for, no plugin") << "wayland" << "X" << "live" << false << "-" << "qt6-wayland";
    QTest::newRow("xcb asked for on Wayland") << "xcb" << "X" << "live" << true << "-" << "";
    QTest::newRow("offscreen") << "offscreen" << "" << "" << false << "-" << "";
    QTest::newRow("nothing at all") << "" << "" << "" << true << "xcb" << "DISPLAY is not set";
  }
  void platformChoice() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, plugin);
    QFETCH(QString, chosen);
    QFETCH(QString, problem);
    // A live Wayland display: a socket that something listens on; a dead one: a path nothing listens on.
    const QString dir = QDir::tempPath() + QStringLiteral("/tintora-wayland-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    const QByteArray live = (dir + QStringLiteral("/live")).toLatin1();
    ::unlink(live.constData());
    // The socket is made for each row, also for those that name "dead" or no Wayland display. No
    // file called "dead" is made here.
    const int listener = ListenOn(live);
    QVERIFY(listener >= 0);
    // "X" stands for an X display named in DISPLAY; none answers here, so an
    // X choice reports that display by name.
    const Session session{platform.toStdString(), display.isEmpty() ? "" : ":tintora-test-x", wayland.toStdString(),
                          dir.toStdString(), plugin};
    // The listener has to stay open over this call, as it is what sets the live display apart from
    // the dead one. Nothing accepts on it: for the side that connects, a connection waiting in the
    // backlog already counts as made.
    const PlatformChoice choice = ChoosePlatform(session);
    ::close(listener);
    ::unlink(live.constData());
    // An empty platform is shown as "-", the sign the rows use for leaving the choice to Qt.
    QCOMPARE(QString::fromStdString(choice.platform.empty() ? "-" : choice.platform), chosen);
    if (problem.isEmpty()) {
      // With an X display that cannot answer here, an X choice names it.
      if (chosen == QLatin1String("xcb") || platform == QLatin1String("xcb"))
        QVERIFY(choice.problem && choice.problem->find(":tintora-test-x") != std::string::npos);
      else
        QVERIFY2(!choice.problem, choice.problem ? choice.problem->c_str() : "");
    } else {
      // The problem is optional, so it is checked before the next line reads its text.
      QVERIFY(choice.problem);
      QVERIFY2(choice.problem->find(problem.toStdString()) != std::string::npos, choice.problem->c_str());
    }
  }

  void displayCheck() {
    // Offscreen needs no display, so none is missed. With no platform named, or with xcb, an empty
    // display is a problem, and so is display 4242, written in either of two ways, where no server
    // is expected.
    QVERIFY(!DisplayProblem("offscreen", "", "").has_value());
    QVERIFY(DisplayProblem("", "", "").has_value());
    QVERIFY(DisplayProblem("xcb", "", "").has_value());
    QVERIFY(DisplayProblem("", ":4242", "").has_value());
    QVERIFY(DisplayProblem("", "unix:4242.0", "").has_value());

    // Something listens where a display would, but it is no X server: it
    // closes every connection at once. Where the hang-up comes before the
    // library's first write, that write raises SIGPIPE; the probe must
    // survive it, so it is tried many times.
    QDir().mkpath(QStringLiteral("/tmp/.X11-unix"));
    // Counts up from 4300 to the first number without a socket file, so that a real display's
    // socket is not touched and bind does not meet an existing path.
    int number = 4300;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) ++number;
    const QByteArray path = QStringLiteral("/tmp/.X11-unix/X%1").arg(number).toLatin1();
    const int listener = ListenOn(path);
    QVERIFY(listener >= 0);
    constexpr int kTries = 200;
    // Accepting runs on a thread of its own because the probes below keep this one busy. It needs
    // no capture of kTries, which is a compile-time constant.
    std::thread closer([listener] {
      for (int i = 0; i < kTries; ++i) {
        pollfd waiting{listener, POLLIN, 0};
        // Gives up after three seconds without a connection, or on an error. Should a probe fail
        // before it connects, the thread still ends and join() does not wait for ever.
        if (::poll(&waiting, 1, 3000) != 1) return;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection >= 0) ::close(connection);
      }
    });
    // The results are collected and checked only after the join. A failed QVERIFY returns from the
    // test, and leaving while the thread is still joinable would end the whole process through
    // std::terminate.
    std::vector<std::optional<std::string>> problems;
    for (int i = 0; i < kTries; ++i) problems.push_back(DisplayProblem("", ":" + std::to_string(number), ""));
    // The thread polls and accepts on the listener, so it has to be finished before the descriptor
    // is closed.
    closer.join();
    ::close(listener);
    ::unlink(path.constData());
    for (const auto& problem : problems) {
      QVERIFY(problem.has_value());
      QVERIFY(problem->find("cannot connect") != std::string::npos);
    }
    // Getting this far shows that no SIGPIPE ended the process. One that was blocked during a
    // probe could still be pending and strike once it is unblocked, so none may be left. SIGPIPE
    // goes to the thread that wrote, so the check belongs on this thread, which ran the probes.
    sigset_t pending;
    sigpending(&pending);
    QVERIFY(!sigismember(&pending, SIGPIPE));
  }
};

// The class has Q_OBJECT in a .cpp file, so the code moc makes for it is included below. Without
// that include the class's meta-object, through which QTest finds the slots, would be undefined
// when linking.
TINTORA_GUI_TEST_MAIN(TestShell)
#include "shell_test.moc"
