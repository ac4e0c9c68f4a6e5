// SPDX-License-Identifier: MIT
// The eyedropper of the 24-bit screen, picking from a window of the test's own
// on the offscreen platform (the X server's side is in the smoke test).

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include "core/all/allpaint.h"
#include "core/all/allscreen.h"
#include "core/pick/magnifier.h"
#include "fixture.h"
#include "eyedropper/screenpicker.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// A window of two known colours, counting the presses that reach it.
class TwoColours final : public QWidget {
 public:
  static constexpr QColor kLeft{0x12, 0x34, 0x56};
  static constexpr QColor kRight{0xAB, 0xCD, 0xEF};
  TwoColours() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setGeometry(650, 100, 100, 60);
    show();
    if (!QTest::qWaitForWindowExposed(this)) qFatal("colour window not exposed");
  }
  int presses = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(0, 0, 50, 60, kLeft);
    p.fillRect(50, 0, 50, 60, kRight);
  }
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

struct Picking {
  std::unique_ptr<TestProgram> p = Started();
  QWidget* w = ShowFromStart(*p, 1);
  Tfo2all& all = p->program.fo2all();
  TwoColours other;
  Picking() {
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qFatal("24-bit screen not active");
  }

  QString code(all::Side s) { return all.box(all::CodeBox(s))->text(); }
  // A button's mnemonic clicks it after a short flash.
  void alt(Qt::Key key) {
    QTest::keyClick(w->windowHandle(), key, Qt::AltModifier);
    (void)QTest::qWaitFor([this] { return all.picker().picking(); }, 500);  // the tests check it
  }
  // A click of the test window's pixel at x, y with the pointer there.
  void click(Qt::MouseButton button, int x, int y) {
    QCursor::setPos(other.mapToGlobal(QPoint(x, y)));
    QTest::mouseClick(other.windowHandle(), button, {}, QPoint(x, y));
  }
  void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(w->windowHandle(), k, m); }
  void pickFromMenu(all::Side side) {
    QLineEdit* box = all.box(all::CodeBox(side));
    WithContextMenu(w, box, [](QMenu* menu) {
      QAction* pick = nullptr;
      for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("pickFromScreen")) pick = a;
      menu->close();
      if (pick) pick->trigger();
    });
    QCoreApplication::processEvents();  // the pick starts once the menu has gone
  }
};

QColor PreviewForeground(QWidget* w) { return w->grab().toImage().pixelColor(100, 300); }

}  // namespace

class TestPick : public QObject {
  Q_OBJECT

 private slots:
  void theRowOfTheEyedropper() {
    Picking s;
    QCOMPARE(s.w->size(), QSize(624, 478));
    for (all::Side side : all::kSides) {
      QPushButton* b = s.all.pickButton(side);
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);
      QVERIFY(b->isEnabled());
      QVERIFY(b->geometry().translated(0, all::kPickRow.top).top() >= all::kPickRow.top);
    }
    QCOMPARE(s.all.pickButton(all::Side::Fore)->accessibleName(), QStringLiteral("Pick foreground"));
    QCOMPARE(s.all.pickButton(all::Side::Back)->accessibleName(), QStringLiteral("Pick background"));
    // Tab never reaches the buttons: a whole round of the ring from the first
    // bar comes back to it without meeting them.
    QWidget* first = s.all.bar(all::Side::Fore, all::Channel::Red);
    first->setFocus();
    for (int i = 0; i < 40; ++i) {
      s.key(Qt::Key_Tab);
      QVERIFY(QApplication::focusWidget());
      QVERIFY(QApplication::focusWidget()->parentWidget()->objectName() != QLatin1String("pickRow"));
    }
  }

  void takingAPixelOfAnotherWindow_data() {
    QTest::addColumn<int>("way");  // 0 Alt+F, 1 Alt+K, 2 the foreground box's menu, 3 Enter, 4 arrows and Space
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("side");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("Alt+F, left half") << 0 << 10 << 0 << TwoColours::kLeft;
    QTest::newRow("Alt+F, right half") << 0 << 90 << 0 << TwoColours::kRight;
    QTest::newRow("Alt+K, right half") << 1 << 60 << 1 << TwoColours::kRight;
    QTest::newRow("code box menu") << 2 << 20 << 0 << TwoColours::kLeft;
    QTest::newRow("Enter at the pointer") << 3 << 70 << 0 << TwoColours::kRight;
    QTest::newRow("Right arrow over the edge, Space") << 4 << 49 << 0 << TwoColours::kRight;
  }
  void takingAPixelOfAnotherWindow() {
    QFETCH(int, way);
    QFETCH(int, x);
    QFETCH(int, side);
    QFETCH(QColor, expected);
    Picking s;
    const auto taking = all::Side(side);
    const auto other = taking == all::Side::Fore ? all::Side::Back : all::Side::Fore;
    const QString otherCode = s.code(other);
    if (way == 1)
      s.alt(Qt::Key_K);
    else if (way == 2)
      s.pickFromMenu(taking);
    else
      s.alt(Qt::Key_F);
    QVERIFY(s.all.picker().picking());
    QVERIFY(s.all.picker().magnifier()->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QVERIFY(s.all.findChild<QLabel*>(QStringLiteral("pickHelp"))->text().startsWith(QStringLiteral("Click anywhere")));
    if (way <= 2) {
      s.click(Qt::LeftButton, x, 30);
    } else {
      QCursor::setPos(s.other.mapToGlobal(QPoint(x, 30)));
      if (way == 3) s.key(Qt::Key_Enter);
      if (way == 4) {
        s.key(Qt::Key_Right);
        s.key(Qt::Key_Space);
      }
    }
    QVERIFY(!s.all.picker().picking());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(s.other.presses, 0);  // the click went to the eyedropper alone
    const QString code = expected.name().mid(1).toUpper();
    QCOMPARE(s.code(taking), code);
    QCOMPARE(s.code(other), otherCode);
    // Taken as a whole code entered: the bars, the state and the preview follow.
    QCOMPARE(s.all.bar(taking, all::Channel::Green)->value(), expected.green());
    QCOMPARE(QString::fromStdString(s.p->program.allState().code(taking)), code);
    if (taking == all::Side::Fore) QCOMPARE(PreviewForeground(s.w), expected);
  }

  void cancellingChangesNothing_data() {
    QTest::addColumn<int>("way");  // 0 Escape, 1 right click on the other window, 2 right click on a swatch
    QTest::newRow("Escape") << 0;
    QTest::newRow("right click elsewhere") << 1;
    QTest::newRow("right click on a swatch") << 2;
  }
  void cancellingChangesNothing() {
    QFETCH(int, way);
    Picking s;
    const QImage before = s.w->grab().toImage();
    s.alt(Qt::Key_F);
    QVERIFY(s.all.picker().picking());
    QWidget* magnifier = s.all.picker().magnifier();
    if (way == 0) s.key(Qt::Key_Escape);
    if (way == 1) s.click(Qt::RightButton, 10, 10);
    if (way == 2) {
      QCursor::setPos(s.w->mapToGlobal(QPoint(450, 82)));
      QTest::mouseClick(s.w->windowHandle(), Qt::RightButton, {}, QPoint(450, 82));
    }
    QVERIFY(!s.all.picker().picking());
    QVERIFY(!magnifier->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(s.code(all::Side::Fore), QStringLiteral("FFFFFF"));
    QCOMPARE(s.code(all::Side::Back), QStringLiteral("000000"));
    QCOMPARE(s.w->grab().toImage(), before);
    // The grab is given back: a click on a swatch samples as always.
    QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, QPoint(450, 82));
    QCOMPARE(s.code(all::Side::Fore), QStringLiteral("556655"));
  }

  void theMagnifierShowsThePixelsAroundThePointer() {
    Picking s;
    s.alt(Qt::Key_K);
    QWidget* magnifier = s.all.picker().magnifier();
    // The pointer on the first pixel of the right half: the pixels left of it
    // are the left colour.
    const QPoint at = s.other.mapToGlobal(QPoint(50, 30));
    QCursor::setPos(at);
    QTest::mouseMove(s.other.windowHandle(), QPoint(50, 30));
    const QRect screen = magnifier->screen()->geometry();
    const pick::Point place =
        pick::MagnifierAt({at.x(), at.y()}, {screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1});
    QCOMPARE(magnifier->pos(), QPoint(place.x, place.y));
    const QImage image = magnifier->grab().toImage();
    const auto middleOf = [](int column, int row) {
      const Rect cell = pick::CellRect(column, row);
      return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    };
    for (int column = 0; column < pick::kCells; ++column)
      QCOMPARE(image.pixelColor(middleOf(column, 0)), column < pick::kRadius ? TwoColours::kLeft : TwoColours::kRight);
    // The pointer's pixel is outlined; the code of it is written beneath.
    const Rect centre = pick::CellRect(pick::kRadius, pick::kRadius);
    QCOMPARE(image.pixelColor(centre.left - 1, centre.top + 3), QColor(Qt::black));
    const Rect caption = pick::CaptionRect();
    int dark = 0;
    for (int y = caption.top + 1; y < caption.bottom - 1; ++y)
      for (int x = caption.left + 1; x < caption.right - 1; ++x) dark += image.pixelColor(x, y).value() < 128;
    QVERIFY(dark > 20);
    s.key(Qt::Key_Escape);
    QCOMPARE(s.code(all::Side::Back), QStringLiteral("000000"));
  }

  // Last: the picker asks for the session bus, which stays as first found.
  void withoutAColourPickerOnWayland() {
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tintora-test-bus");
    Picking s;
    const QString why = s.all.picker().unavailableReason();
    QVERIFY(why.contains(QStringLiteral("Wayland")));
    for (all::Side side : all::kSides) {
      QVERIFY(!s.all.pickButton(side)->isEnabled());
      QCOMPARE(s.all.pickButton(side)->toolTip(), why);
    }
    QCOMPARE(s.all.findChild<QLabel*>(QStringLiteral("pickHelp"))->text(), why);
    s.alt(Qt::Key_F);
    QVERIFY(!s.all.picker().picking());
    bool menuEntryDisabled = false;
    WithContextMenu(s.w, s.all.box(all::CodeBox(all::Side::Fore)), [&](QMenu* menu) {
      for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("pickFromScreen")) menuEntryDisabled = !a->isEnabled();
      menu->close();
    });
    QVERIFY(menuEntryDisabled);
    qunsetenv("XDG_SESSION_TYPE");
  }
};

TINTORA_GUI_TEST_MAIN(TestPick)
#include "pick_test.moc"
