// SPDX-License-Identifier: MIT
// What the user relies on in the layout of every screen: the controls stand
// where the program's layout puts them, no two visible controls overlap, and
// every caption, label and box text fits its control.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Labels size themselves to their text: only where they start is fixed, and
// for a word-wrapped label also the width it wraps at.
enum class Kind { Label, Control };

// One row of the expected layout. For a control the whole rectangle must match; for a label the
// height is never compared, and the width only when the text wraps.
struct Place {
  int screen;  // 0 start, 1 24-bit, 2 names, 3 hues, 4 palettes
  // Unique only within its screen: Button1 stands on screens 0, 3 and 4, so a name is looked up
  // from that screen's window.
  const char* name;
  const char* parent;  // the panel it stands in, or nullptr for the window
  Kind kind;
  QRect geometry;  // left, top, width, height in the parent
};

// Positions count from the parent, not from the window: sc2ForeRed at 40, 24 in pa2fore, itself at
// 16, 12, stands at 56, 36 in the window. The two halves of a screen are not exact copies, so
// don't derive one from the other: sc2ForeRed has top 24 and sc2BackRed top 22. A control without
// a row here is not checked for its place, though the overlap and text tests still look at it.
const Place kPlaces[] = {
    {0, "la1Title", nullptr, Kind::Label, {176, 56, 288, 57}},
    {0, "la1text6", nullptr, Kind::Label, {64, 252, 457, 26}},
    {0, "la1version", nullptr, Kind::Label, {285, 120, 53, 13}},
    {0, "la1Suggestions", nullptr, Kind::Label, {229, 348, 163, 13}},
    {0, "bu124bit", nullptr, Kind::Control, {42, 376, 75, 25}},
    {0, "bu1Quit", nullptr, Kind::Control, {506, 376, 75, 25}},
    {0, "bu1names", nullptr, Kind::Control, {158, 376, 75, 25}},
    {0, "Button1", nullptr, Kind::Control, {274, 376, 75, 25}},
    {0, "bu1Netscape", nullptr, Kind::Control, {390, 376, 75, 25}},
    {1, "la2warning", nullptr, Kind::Label, {30, 398, 203, 26}},
    {1, "bu2Quit", nullptr, Kind::Control, {260, 388, 50, 25}},
    {1, "pa2fore", nullptr, Kind::Control, {16, 12, 300, 112}},
    {1, "la2fore", "pa2fore", Kind::Label, {64, 4, 54, 13}},
    {1, "la2ForeRed", "pa2fore", Kind::Label, {5, 24, 20, 13}},
    {1, "la2ForeRedDecimal", "pa2fore", Kind::Label, {153, 4, 38, 13}},
    {1, "la2ForeHex", "pa2fore", Kind::Label, {203, 4, 22, 13}},
    {1, "la2ForeGreen", "pa2fore", Kind::Label, {5, 53, 29, 13}},
    {1, "la2ForeBlue", "pa2fore", Kind::Label, {5, 80, 21, 13}},
    {1, "la2ForeValue", "pa2fore", Kind::Label, {237, 61, 51, 13}},
    {1, "la2ForeNearest", "pa2fore", Kind::Label, {240, 4, 37, 13}},
    {1, "sc2ForeRed", "pa2fore", Kind::Control, {40, 24, 105, 16}},
    {1, "ed2ForeRedDecimal", "pa2fore", Kind::Control, {156, 22, 30, 21}},
    {1, "ed2ForeRedHex", "pa2fore", Kind::Control, {200, 22, 24, 21}},
    {1, "sc2ForeGreen", "pa2fore", Kind::Control, {40, 52, 106, 16}},
    {1, "ed2ForeGreenDecimal", "pa2fore", Kind::Control, {156, 50, 30, 21}},
    {1, "ed2ForeGreenHex", "pa2fore", Kind::Control, {200, 50, 24, 21}},
    {1, "sc2ForeBlue", "pa2fore", Kind::Control, {40, 80, 106, 16}},
    {1, "ed2ForeBlueDecimal", "pa2fore", Kind::Control, {156, 79, 30, 21}},
    {1, "ed2ForeBlueHex", "pa2fore", Kind::Control, {200, 79, 24, 21}},
    {1, "ed2ForeHexValue", "pa2fore", Kind::Control, {236, 79, 55, 21}},
    {1, "bu2ForeNavigator", "pa2fore", Kind::Control, {232, 22, 60, 25}},
    {1, "pa2back", nullptr, Kind::Control, {16, 132, 300, 112}},
    {1, "la2back", "pa2back", Kind::Label, {64, 4, 58, 13}},
    {1, "la2BackRed", "pa2back", Kind::Label, {5, 22, 20, 13}},
    {1, "la2BackGreen", "pa2back", Kind::Label, {5, 53, 29, 13}},
    {1, "la2BackBlue", "pa2back", Kind::Label, {5, 80, 21, 13}},
    {1, "la2BackValue", "pa2back", Kind::Label, {237, 61, 51, 13}},
    {1, "la2BackRedDecimal", "pa2back", Kind::Label, {153, 4, 38, 13}},
    {1, "la2BackHex", "pa2back", Kind::Label, {203, 4, 22, 13}},
    {1, "la2BackNearest", "pa2back", Kind::Label, {240, 4, 37, 13}},
    {1, "sc2BackRed", "pa2back", Kind::Control, {40, 22, 105, 16}},
    {1, "ed2BackRedDecimal", "pa2back", Kind::Control, {156, 22, 30, 21}},
    {1, "ed2BackRedHex", "pa2back", Kind::Control, {200, 22, 24, 21}},
    {1, "sc2BackGreen", "pa2back", Kind::Control, {40, 52, 106, 16}},
    {1, "ed2BackGreenDecimal", "pa2back", Kind::Control, {156, 50, 30, 21}},
    {1, "ed2BackGreenHex", "pa2back", Kind::Control, {200, 50, 24, 21}},
    {1, "sc2BackBlue", "pa2back", Kind::Control, {40, 80, 106, 16}},
    {1, "ed2BackBlueDecimal", "pa2back", Kind::Control, {156, 79, 30, 21}},
    {1, "ed2BackBlueHex", "pa2back", Kind::Control, {200, 79, 24, 21}},
    {1, "ed2BackHexValue", "pa2back", Kind::Control, {236, 79, 55, 21}},
    {1, "bu2BackNavgator", "pa2back", Kind::Control, {232, 22, 60, 25}},
    {1, "bu2ToNames", nullptr, Kind::Control, {260, 262, 50, 25}},
    {1, "bu2Hues", nullptr, Kind::Control, {260, 304, 50, 25}},
    {1, "bu2Navigator", nullptr, Kind::Control, {260, 346, 50, 25}},
    {2, "la3colour", nullptr, Kind::Label, {40, 15, 91, 13}},
    {2, "la3hexcode", nullptr, Kind::Label, {177, 15, 48, 13}},
    {2, "la3information", nullptr, Kind::Label, {24, 360, 256, 52}},
    {2, "Label1", nullptr, Kind::Label, {166, 129, 112, 26}},
    {2, "la3Name", nullptr, Kind::Label, {193, 74, 59, 13}},
    {2, "bu3Quit", nullptr, Kind::Control, {251, 320, 45, 25}},
    {2, "li3names", nullptr, Kind::Control, {24, 35, 121, 120}},
    {2, "ed3Hex", nullptr, Kind::Control, {168, 35, 65, 21}},
    {2, "bu3ToColours", nullptr, Kind::Control, {19, 320, 75, 25}},
    {2, "bu3Hues", nullptr, Kind::Control, {113, 320, 45, 25}},
    {2, "ed3Name", nullptr, Kind::Control, {168, 91, 110, 21}},
    {2, "bu3Netscape", nullptr, Kind::Control, {177, 320, 55, 25}},
    {3, "pa4Fore", nullptr, Kind::Control, {72, 20, 200, 111}},
    {3, "la4Foreground", "pa4Fore", Kind::Label, {15, 8, 70, 16}},
    {3, "bu4Fore", "pa4Fore", Kind::Control, {21, 30, 40, 25}},
    {3, "la4ForeHex", "pa4Fore", Kind::Label, {16, 64, 55, 13}},
    {3, "ed4ForeHex", "pa4Fore", Kind::Control, {19, 78, 48, 21}},
    {3, "la4ForeRed", "pa4Fore", Kind::Label, {112, 17, 20, 13}},
    {3, "ed4ForeRed", "pa4Fore", Kind::Control, {150, 12, 30, 21}},
    {3, "la4ForeGreen", "pa4Fore", Kind::Label, {112, 48, 29, 13}},
    {3, "ed4Foregreen", "pa4Fore", Kind::Control, {150, 45, 30, 21}},
    {3, "la4ForeBlue", "pa4Fore", Kind::Label, {112, 80, 21, 13}},
    {3, "ed4ForeBlue", "pa4Fore", Kind::Control, {150, 78, 30, 21}},
    {3, "pa4Back", nullptr, Kind::Control, {344, 20, 200, 111}},
    {3, "la4Background", "pa4Back", Kind::Label, {15, 8, 73, 16}},
    {3, "bu4Back", "pa4Back", Kind::Control, {21, 30, 40, 25}},
    {3, "la4BackHex", "pa4Back", Kind::Label, {16, 64, 55, 13}},
    {3, "ed4BackHex", "pa4Back", Kind::Control, {19, 78, 48, 21}},
    {3, "la4BackRed", "pa4Back", Kind::Label, {112, 17, 20, 13}},
    {3, "ed4BackRed", "pa4Back", Kind::Control, {150, 12, 30, 21}},
    {3, "la4BackGreen", "pa4Back", Kind::Label, {112, 48, 29, 13}},
    {3, "ed4BackGreen", "pa4Back", Kind::Control, {150, 45, 30, 21}},
    {3, "la4BackBlue", "pa4Back", Kind::Label, {112, 80, 21, 13}},
    {3, "ed4BackBlue", "pa4Back", Kind::Control, {150, 78, 30, 21}},
    {3, "bu424bit", nullptr, Kind::Control, {65, 380, 75, 25}},
    {3, "bu4Html", nullptr, Kind::Control, {205, 380, 75, 25}},
    {3, "Button1", nullptr, Kind::Control, {345, 380, 75, 25}},
    {3, "bu4Quit", nullptr, Kind::Control, {485, 380, 75, 25}},
    {4, "la5PCandMac", nullptr, Kind::Label, {364, 5, 87, 13}},
    {4, "la5Mac", nullptr, Kind::Label, {555, 5, 49, 13}},
    {4, "la5Text1", nullptr, Kind::Label, {16, 287, 273, 42}},
    {4, "la5Text2", nullptr, Kind::Label, {15, 330, 265, 52}},
    {4, "pa5Fore", nullptr, Kind::Control, {10, 20, 135, 81}},
    {4, "la5Fore", "pa5Fore", Kind::Label, {14, 8, 102, 13}},
    {4, "la5ForeHex", "pa5Fore", Kind::Label, {41, 40, 51, 13}},
    {4, "ed5Fore", "pa5Fore", Kind::Control, {41, 55, 52, 21}},
    {4, "pa5Back", nullptr, Kind::Control, {155, 20, 130, 81}},
    {4, "la5Back", "pa5Back", Kind::Label, {9, 8, 112, 13}},
    {4, "la5BackHex", "pa5Back", Kind::Label, {41, 40, 51, 13}},
    {4, "ed5Back", "pa5Back", Kind::Control, {41, 55, 52, 21}},
    {4, "Button2", nullptr, Kind::Control, {60, 392, 75, 25}},
    {4, "Button3", nullptr, Kind::Control, {195, 392, 75, 25}},
    {4, "bu5Hues", nullptr, Kind::Control, {330, 392, 75, 25}},
    {4, "Button1", nullptr, Kind::Control, {465, 392, 75, 25}},
};

// Shows every screen in turn and hands it to `check`.
void ForEachScreen(TestProgram& p, const std::function<void(int, QWidget*)>& check) {
  // The start screen is handed over directly; the other four are reached from it by number, the
  // same numbers as in Place.
  check(0, &p.program.fo1Start());
  for (int screen = 1; screen <= 4; ++screen) {
    // A failed QVERIFY inside the callback returns from the callback alone, so the loop has to ask
    // Qt Test whether to go on. Without this the later screens would still be opened and add their
    // own failures.
    if (QTest::currentTestFailed()) return;
    check(screen, ShowFromStart(p, screen));
  }
}

// Falls back to the class name, so that a failure about an unnamed widget still says what kind it
// is.
QString Named(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every container's visible children, pairwise.
void CheckNoOverlap(QWidget* parent) {
  // Only siblings are compared, because their geometries share one coordinate system. A child that
  // is a window of its own, such as a dialog, is left out, since its position is on the screen and
  // not in the parent. Hidden children may share a place with visible ones.
  QList<QWidget*> shown;
  for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c->isVisibleTo(parent) && !c->isWindow()) shown.append(c);
  // Starting j after i takes each pair once and never a widget with itself. Rectangles that only
  // touch pass: one at left 40 and 105 wide covers 40 to 144, so a neighbour may start at 145.
  for (qsizetype i = 0; i < shown.size(); ++i) {
    for (qsizetype j = i + 1; j < shown.size(); ++j)
      QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
               qPrintable(Named(shown[i]) + QStringLiteral(" overlaps ") + Named(shown[j])));
    // The insides of the program's own containers (panels, strips), not of
    // Qt's compound controls (a list's viewport and scroll bars).
    if (QByteArray(shown[i]->metaObject()->className()).startsWith("Q")) continue;
    // Reached only for classes whose meta-object name does not start with Q. A new panel class
    // therefore needs Q_OBJECT and a name of its own: without the macro it reports its Qt base
    // class, and its children are passed over.
    CheckNoOverlap(shown[i]);
    // A failure in the nested call ends that call only, so it is passed up here, level by level.
    if (QTest::currentTestFailed()) return;
  }
}

}  // namespace

// Each test starts its own program and takes all five screens through ForEachScreen; they differ
// in what they check on the window they are handed.
class TestLayout : public QObject {
  Q_OBJECT

 private slots:
  void controlsStandWhereTheLayoutPutsThem() {
    auto p = Started();
    // Counts the rows that were compared. A row with a screen number outside 0 to 4 would match no
    // screen and otherwise pass unnoticed.
    std::size_t checked = 0;
    ForEachScreen(*p, [&](int screen, QWidget* window) {
      for (const Place& place : kPlaces) {
        if (place.screen != screen) continue;
        ++checked;
        QWidget* c = Child(window, place.name);
        const QString what = QString::fromLatin1(place.name);
        QVERIFY2(c->isVisibleTo(window), qPrintable(what));
        // The parent comes before the geometry, since the numbers mean nothing in another parent.
        // A row without a parent expects the window itself.
        QCOMPARE(c->parentWidget()->objectName(),
                 place.parent ? QString::fromLatin1(place.parent) : window->objectName());
        if (place.kind == Kind::Control) {
          QVERIFY2(c->geometry() == place.geometry, qPrintable(what));
        } else {
          QVERIFY2(c->pos() == place.geometry.topLeft(), qPrintable(what));
          // The cast also catches a row marked Label whose widget is not one.
          auto* label = qobject_cast<QLabel*>(c);
          QVERIFY2(label, qPrintable(what));
          // A wrapped label has its width set by the layout, and its line breaks depend on it. Any
          // other label is as wide as its text, which varies with the font.
          if (label->wordWrap()) QVERIFY2(c->width() == place.geometry.width(), qPrintable(what));
        }
      }
    });
    // Skipped after a failure, because the count is then cut short and would only add a second,
    // misleading message.
    if (!QTest::currentTestFailed()) QCOMPARE(checked, std::size(kPlaces));  // every screen was shown and checked
  }

  void noTwoVisibleControlsOverlap() {
    auto p = Started();
    ForEachScreen(*p, [](int, QWidget* window) { CheckNoOverlap(window); });
  }

  void everyTextFitsItsControl() {
    auto p = Started();
    ForEachScreen(*p, [](int, QWidget* window) {
      // findChildren goes down through all levels, so buttons inside panels are measured too.
      for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window)) continue;
        // Asks for 4 pixels beyond the text: a button 40 wide takes text up to 36. An ampersand
        // that marks a shortcut is part of text() and is counted as well.
        const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 4;
        QVERIFY2(needed <= b->width(), qPrintable(Named(b)));
        QVERIFY2(b->fontMetrics().height() <= b->height(), qPrintable(Named(b)));
      }
      for (QLabel* l : window->findChildren<QLabel*>()) {
        // An empty label has nothing to cut off, so its size does not matter.
        if (!l->isVisibleTo(window) || l->text().isEmpty()) continue;
        // For wrapped text the width is given and the height must follow: a narrower label needs
        // more lines. On a single line both are checked, the height against the font alone.
        if (l->wordWrap())
          QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(Named(l)));
        else
          QVERIFY2(l->width() >= l->sizeHint().width() && l->height() >= l->fontMetrics().height(),
                   qPrintable(Named(l)));
      }
      for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(window)) continue;
        // Inside the frame and the line edit's margin of 2 pixels a side.
        const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        // With a frame of 2 pixels, a box 30 wide leaves 30 - 4 - 4 = 22 for its text.
        const int room = e->width() - 2 * frame - 4;
        // Measures the text the box holds when its screen is first shown, not the longest it could
        // hold. An empty box measures 0 and passes.
        QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= room,
                 qPrintable(Named(e) + QStringLiteral(" \"") + e->text() + QStringLiteral("\"")));
        // Only the frame is taken off the height: a box 21 high with a frame of 2 leaves 17 for
        // the line.
        QVERIFY2(e->fontMetrics().height() <= e->height() - 2 * frame, qPrintable(Named(e)));
      }
    });
  }
};

TINTORA_GUI_TEST_MAIN(TestLayout)
#include "layout_test.moc"
