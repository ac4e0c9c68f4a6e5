// SPDX-License-Identifier: MIT
// The palette's contrast grid: keys and clicks take pairs, hiding failing
// pairs, fixes, "View as" on the painted cells and the verdicts, screen
// reader sentences and focus events, export, the empty states, and the grid
// built only while it is shown.

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "colour/contrast.h"
#include "fixture.h"
#include "palettewindow/gridview.h"

using namespace tintora;
using namespace tintora::test;
using contrastgrid::Entry;

namespace {

const Rgb kNavy{0, 0, 128};

// white, navy, red, black: red on navy fails AA (4.00), red on black passes (5.25).
std::vector<Entry> Palette() {
  return {{"white", kWhite}, {"navy", kNavy}, {"red", kRed}, {"black", kBlack}};
}

struct Shown {
  std::unique_ptr<ContrastGridView> view = std::make_unique<ContrastGridView>();
  std::vector<std::pair<Rgb, Rgb>> taken;
  std::vector<std::pair<int, Rgb>> fixed;
  std::vector<VisionView> views;

  explicit Shown(std::vector<Entry> entries = Palette()) {
    QObject::connect(view.get(), &ContrastGridView::pairTaken, view.get(),
                     [this](const Rgb& t, const Rgb& b) { taken.emplace_back(t, b); });
    QObject::connect(view.get(), &ContrastGridView::fixChosen, view.get(),
                     [this](int i, const Rgb& c) { fixed.emplace_back(i, c); });
    QObject::connect(view.get(), &ContrastGridView::viewChanged, view.get(),
                     [this](VisionView v) { views.push_back(v); });
    view->setEntries(std::move(entries));
    view->resize(900, 520);
    view->show();
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view.get())) qFatal("grid view not active");
    table()->setFocus();
  }
  ContrastTable* table() const { return view->table(); }
  void keys(const QList<Qt::Key>& sequence) {
    for (Qt::Key k : sequence) QTest::keyClick(table(), k);
  }
  QImage image() const { return table()->viewport()->grab().toImage(); }
  // The row and column shown for a text and a background entry of the grid.
  GridCell where(int text, int background) const {
    const auto& g = view->grid();
    const auto row = std::find(g.rows().begin(), g.rows().end(), text);
    const auto column = std::find(g.columns().begin(), g.columns().end(), background);
    if (row == g.rows().end() || column == g.columns().end()) qFatal("pair not shown");
    return {static_cast<int>(column - g.columns().begin()), static_cast<int>(row - g.rows().begin())};
  }
};

Rgb PixelAt(const QImage& image, QPoint p) {
  const QColor c = image.pixelColor(p);
  return {c.red(), c.green(), c.blue()};
}

bool HasPixel(const QImage& image, const QRect& area, const Rgb& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (PixelAt(image, {x, y}) == colour) return true;
  return false;
}

QAction* MenuAction(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions())
    if (a->text() == text) return a;
  qFatal("no menu entry %s", qPrintable(text));
}

// What a screen reader reads on a focus change: the focused child of the
// table. (Qt 6.4 passes focus events on only while a platform accessibility
// bridge is active, which the offscreen platform has not.)
QString FocusedName(ContrastTable* table) {
  QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(table)->focusChild();
  return focus && focus->state().focused ? focus->text(QAccessible::Name) : QString();
}

}  // namespace

class TestGridView : public QObject {
  Q_OBJECT

 private slots:
  void keysMoveAndEnterTakesThePair() {
    Shown s;
    QCOMPARE(s.table()->cursor(), (GridCell{0, 0}));
    s.keys({Qt::Key_Return});  // the diagonal is no pair
    QVERIFY(s.taken.empty());
    struct Step {
      QList<Qt::Key> keys;
      GridCell cursor;
      Rgb text, background;
    };
    const Step steps[] = {
        {{Qt::Key_Right}, {1, 0}, kWhite, kNavy},
        {{Qt::Key_End}, {3, 0}, kWhite, kBlack},
        {{Qt::Key_Right, Qt::Key_Down}, {3, 1}, kNavy, kBlack},  // stops at the edge
        {{Qt::Key_PageDown, Qt::Key_Home}, {0, 3}, kBlack, kWhite},
        {{Qt::Key_Up, Qt::Key_Right}, {1, 2}, kRed, kNavy},
        {{Qt::Key_PageUp, Qt::Key_Left}, {0, 0}, kWhite, kWhite},
    };
    for (const Step& step : steps) {
      s.keys(step.keys);
      QCOMPARE(s.table()->cursor(), step.cursor);
      s.taken.clear();
      s.keys({Qt::Key_Return});
      if (step.text == step.background) {
        QVERIFY(s.taken.empty());
      } else {
        QCOMPARE(s.taken.size(), std::size_t{1});
        QVERIFY(s.taken[0] == std::make_pair(step.text, step.background));
      }
    }
  }

  void clickTakesThePair() {
    Shown s;
    QTest::mouseClick(s.table()->viewport(), Qt::LeftButton, {}, s.table()->cellRect({2, 1}).center());
    QCOMPARE(s.taken.size(), std::size_t{1});
    QVERIFY(s.taken[0] == std::make_pair(kNavy, kRed));
    QCOMPARE(s.table()->cursor(), (GridCell{2, 1}));
    // A header is no cell, nor is the corner between them.
    QTest::mouseClick(s.table()->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(s.table()->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(s.table(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(s.taken.size(), std::size_t{1});
    QCOMPARE(s.table()->cursor(), (GridCell{2, 1}));
    // Nor is the diagonal a pair to take, though the cursor goes there.
    QTest::mouseClick(s.table()->viewport(), Qt::LeftButton, {}, s.table()->cellRect({1, 1}).center());
    QCOMPARE(s.table()->cursor(), (GridCell{1, 1}));
    QCOMPARE(s.taken.size(), std::size_t{1});
  }

  void cellsShowTheSampleAndHideFailingBlanksThem() {
    Shown s;
    const GridCell redOnNavy = s.where(2, 1);
    QRect sample = s.table()->sampleRect(redOnNavy);
    QImage image = s.image();
    QCOMPARE(PixelAt(image, sample.topLeft() + QPoint(1, 1)), kNavy);
    QVERIFY(HasPixel(image, sample, kRed));
    // The cursor's ring, in the highlight while the table has the focus,
    // around a cell that is otherwise as any other: on the diagonal, the
    // table's background without a sample.
    const QColor highlight = s.table()->palette().color(QPalette::Highlight);
    const QRect cursorCell = s.table()->cellRect(s.table()->cursor());
    QCOMPARE(image.pixelColor(cursorCell.topLeft() + QPoint(1, 1)).rgb(), highlight.rgb());
    QCOMPARE(image.pixelColor(cursorCell.center()).rgb(), s.table()->palette().color(QPalette::Base).rgb());
    s.view->setFocus();
    QVERIFY(!(PixelAt(s.image(), cursorCell.topLeft() + QPoint(1, 1)) ==
              Rgb{highlight.red(), highlight.green(), highlight.blue()}));
    s.table()->setFocus();

    s.view->hideFailingBox()->click();
    QVERIFY(!s.view->grid().cell(2, 1).passes);
    sample = s.table()->sampleRect(s.where(2, 1));
    image = s.image();
    const Rgb base = PixelAt(image, sample.topLeft() + QPoint(1, 1));
    QVERIFY(!(base == kNavy));
    QVERIFY(!HasPixel(image, sample, kRed));
    QVERIFY(!HasPixel(image, sample, kNavy));
    // A passing pair stays: red on black.
    const QRect kept = s.table()->sampleRect(s.where(2, 3));
    QCOMPARE(PixelAt(image, kept.topLeft() + QPoint(1, 1)), kBlack);
    QVERIFY(HasPixel(image, kept, kRed));
    // Hidden cells are no pairs to take.
    s.table()->setCursor(s.where(2, 1));
    s.keys({Qt::Key_Return});
    QVERIFY(s.taken.empty());
  }

  // The sample and the ratio are drawn in the middle of their boxes, as
  // wide as the font makes them; after a change of font they are drawn in
  // the new one (none of the old font's lines stays in use).
  void cellTextsAreCentredInTheTablesFont() {
    Shown s;
    const GridCell redOnNavy = s.where(2, 1);
    const QString ratio = s.table()->gridModel()->index(redOnNavy.row, redOnNavy.column).data().toString();
    QCOMPARE(ratio, QStringLiteral("4.00 \u2717"));
    for (const qreal scale : {1.0, 2.0}) {
      QFont font = s.view->font();
      if (font.pixelSize() > 0) font.setPixelSize(qRound(font.pixelSize() * scale));
      else font.setPointSizeF(font.pointSizeF() * scale);
      s.table()->setFont(font);
      const QImage image = s.image();
      const QRect sample = s.table()->sampleRect(redOnNavy);
      const QRect cell = s.table()->cellRect(redOnNavy);
      const QRect below(cell.left(), sample.bottom() + 1, cell.width(), cell.bottom() - sample.bottom() - 1);
      const Rgb base = PixelAt(image, below.topLeft() + QPoint(2, 2));
      // Where the ink of a text lies: its pixels unlike the box's ground.
      const auto ink = [&image](const QRect& box, const Rgb& ground) {
        QRect found;
        for (int y = box.top(); y <= box.bottom(); ++y)
          for (int x = box.left(); x <= box.right(); ++x)
            if (!(PixelAt(image, {x, y}) == ground)) found |= QRect(x, y, 1, 1);
        return found;
      };
      const auto expected = [](const QRect& box, const QFont& f, const QString& text) {
        const QFontMetricsF fm(f);
        const qreal left = box.x() + (box.width() - fm.horizontalAdvance(text)) / 2;
        const QRectF tight = fm.tightBoundingRect(text);
        return QRectF(left + tight.left(), 0, tight.width(), 0);
      };
      QFont bold = font;
      bold.setBold(true);
      // Each text's box, and the part of it searched for ink: inside the
      // sample's frame, and under it clear of the frame and the cell's lines.
      for (const auto& [box, searched, f, text, ground] :
           {std::tuple(sample, sample.adjusted(1, 1, -1, -1), bold, QStringLiteral("Text"), kNavy),
            std::tuple(below, below.adjusted(0, 1, -1, -1), font, ratio, base)}) {
        const QRect drawn = ink(searched, ground);
        const QRectF want = expected(box, f, text);
        QVERIFY2(std::abs(drawn.left() - want.left()) <= 1.5 && std::abs(drawn.width() - want.width()) <= 2.5,
                 qPrintable(QStringLiteral("%1 at %2: ink from %3, %4 wide; expected from %5, %6 wide")
                                .arg(text)
                                .arg(scale)
                                .arg(drawn.left())
                                .arg(drawn.width())
                                .arg(want.left())
                                .arg(want.width())));
      }
    }
  }

  void fixesGiveTheNearestPassingColour() {
    Shown s;
    // Only white, red, black, navy in the grid is three of four: navy left out.
    s.view->setChosen({true, true, true, false});
    s.view->setEntries({{"white", kWhite}, {"navy", kNavy}, {"red", kRed}, {"black", kBlack}});
    QCOMPARE(s.view->grid().entries().size(), std::size_t{3});
    s.table()->setCursor(s.where(2, 1));  // red text on navy, failing AA
    QVERIFY(s.view->fixTextButton()->isEnabled());
    s.view->fixTextButton()->click();
    QTest::keyClick(s.view->windowHandle(), Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(s.fixed.size(), std::size_t{2});  // a mnemonic clicks after a short flash
    QCOMPARE(s.fixed[0].first, 2);
    QCOMPARE(s.fixed[0].second, NearestPassing(kRed, kNavy, 4.5));
    QCOMPARE(s.fixed[1].first, 1);
    QCOMPARE(s.fixed[1].second, NearestPassing(kNavy, kRed, 4.5));
    QVERIFY(ContrastRatio(s.fixed[0].second, kNavy) >= 4.5);

    // With black left out, the grid's third entry is still the palette's.
    s.view->setChosen({true, false, true, true});
    s.table()->setCursor(s.where(1, 0));  // red (grid entry 1) on white
    QTest::keyClick(s.view->windowHandle(), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(s.fixed.size(), std::size_t{3});
    QCOMPARE(s.fixed[2].first, 2);
    QCOMPARE(s.fixed[2].second, NearestPassing(kRed, kWhite, 4.5));

    // The context menu offers the same; a passing pair offers no fix.
    s.table()->setCursor(s.where(2, 0));  // black on white
    QVERIFY(!s.view->fixTextButton()->isEnabled());
    QVERIFY(!s.view->fixBackgroundButton()->isEnabled());
    s.table()->setCursor(s.where(1, 0));
    bool offered = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      offered = MenuAction(menu, QStringLiteral("Fix &background"))->isEnabled();
      QTest::keyClick(menu, Qt::Key_B);
    });
    QTest::keyClick(s.table(), Qt::Key_Menu);
    QVERIFY(offered);
    QCOMPARE(s.fixed.size(), std::size_t{4});
    QCOMPARE(s.fixed[3].first, 0);
    QCOMPARE(s.fixed[3].second, NearestPassing(kWhite, kRed, 4.5));
  }

  void viewAsChangesColoursAndVerdicts() {
    Shown s;
    const Rgb red = kRed;
    QVERIFY(s.view->grid().cell(2, 3).passes);
    QCOMPARE(s.view->viewLineLabel()->text(), QStringLiteral("Normal vision"));
    QVERIFY(!s.view->severityBox()->isEnabled());

    s.view->viewBox()->setCurrentIndex(1);  // protanopia
    const VisionView protan{Vision::Protanopia, 100};
    QCOMPARE(s.views.size(), std::size_t{1});
    QVERIFY(s.views[0] == protan);
    QVERIFY(s.view->view() == protan);
    QVERIFY(!s.view->severityBox()->isEnabled());
    // Red text on black fails for a viewer without red cones.
    QVERIFY(ContrastRatio(Simulate(red, protan), kBlack) < 4.5);
    QVERIFY(!s.view->grid().cell(2, 3).passes);
    QVERIFY(s.table()->sentence(s.where(2, 3)).contains(QStringLiteral("fails")));
    QCOMPARE(s.view->viewLineLabel()->text(), QString::fromStdString(s.view->grid().viewLine()));
    QVERIFY(s.view->viewLineLabel()->text().contains(QStringLiteral("protanopia")));
    // The cells are painted in the simulated colours.
    const QImage image = s.image();
    const QRect sample = s.table()->sampleRect(s.where(3, 2));  // black on red
    QCOMPARE(PixelAt(image, sample.topLeft() + QPoint(1, 1)), Simulate(red, protan));
    QVERIFY(!(Simulate(red, protan) == red));

    // The anomalous kinds take a severity.
    s.view->viewBox()->setCurrentIndex(5);  // deuteranomaly
    QVERIFY(s.view->severityBox()->isEnabled());
    s.view->severityBox()->setValue(40);
    const VisionView deutan{Vision::Deuteranomaly, 40};
    QVERIFY(s.view->view() == deutan);
    QVERIFY(s.views.back() == deutan);
    QCOMPARE(PixelAt(s.image(), sample.topLeft() + QPoint(1, 1)), Simulate(red, deutan));
    QVERIFY(s.view->viewLineLabel()->text().contains(QStringLiteral("40%")));
  }

  void screenReadersHearSentences() {  // and the focused cell follows the cursor
    Shown s({{"white", kWhite}, {"black", kBlack}, {"red", kRed}});
    std::vector<QString> heard;
    s.keys({Qt::Key_Right});
    heard.push_back(FocusedName(s.table()));
    s.keys({Qt::Key_Down});
    heard.push_back(FocusedName(s.table()));
    QCOMPARE(heard[0], QStringLiteral("white text on black: 21.00 to 1, passes AA for normal text"));
    QCOMPARE(heard[1], QStringLiteral("black on black: the same colour"));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(s.table());
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Contrast grid"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 3);
    QCOMPARE(cells->columnCount(), 3);
    QAccessibleInterface* cell = cells->cellAt(0, 1);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), heard[0]);
    QCOMPARE(cells->cellAt(2, 0)->text(QAccessible::Name),
             QString::fromStdString(s.view->grid().sentence(s.view->grid().at({0, 2}))));  // red on white
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
    // The headers name the colours: the cell's column is black, its row white.
    const QList<QAccessibleInterface*> column = cell->tableCellInterface()->columnHeaderCells();
    const QList<QAccessibleInterface*> row = cell->tableCellInterface()->rowHeaderCells();
    // Qt 6.4 makes these anew on every call and keeps them nowhere; given an
    // id they go into its cache, which frees them with the rest.
    for (QAccessibleInterface* header : column + row) QAccessible::uniqueId(header);
    QCOMPARE(column.size(), 1);
    QCOMPARE(column[0]->text(QAccessible::Name), QStringLiteral("black"));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0]->text(QAccessible::Name), QStringLiteral("white"));
    QCOMPARE(table->focusChild(), cells->cellAt(1, 1));
    QVERIFY(cells->cellAt(1, 1)->state().focused);
    QVERIFY(!cell->state().focused);
    QCOMPARE(cells->selectedCells(), QList<QAccessibleInterface*>{cells->cellAt(1, 1)});
    QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    // The cell's action takes the pair, and the cursor goes there.
    QAccessibleActionInterface* action = cell->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames().size(), 1);
    action->doAction(action->actionNames().front());
    QTRY_COMPARE(s.taken.size(), std::size_t{1});
    QVERIFY(s.taken[0] == std::make_pair(kWhite, kBlack));
    QCOMPARE(s.table()->cursor(), (GridCell{1, 0}));
    QCOMPARE(cells->selectedCells(), QList<QAccessibleInterface*>{cell});
    // On the cursor's own cell too, and the cell stays the selected one.
    action->doAction(action->actionNames().front());
    QCoreApplication::processEvents();
    QCOMPARE(s.taken.size(), std::size_t{2});
    QVERIFY(s.taken[1] == std::make_pair(kWhite, kBlack));
    QCOMPARE(s.table()->cursor(), (GridCell{1, 0}));
    QCOMPARE(cells->selectedCells(), QList<QAccessibleInterface*>{cell});
    s.keys({Qt::Key_Return});
    QCOMPARE(s.taken.size(), std::size_t{3});
    // The diagonal is no pair, from a screen reader either.
    QAccessibleActionInterface* same = cells->cellAt(2, 2)->actionInterface();
    same->doAction(same->actionNames().front());
    QCoreApplication::processEvents();
    QCOMPARE(s.taken.size(), std::size_t{3});
    QCOMPARE(s.table()->cursor(), (GridCell{2, 2}));
    same->doAction(same->actionNames().front());
    QCoreApplication::processEvents();
    QCOMPARE(s.taken.size(), std::size_t{3});
    QCOMPARE(cells->selectedCells(), QList<QAccessibleInterface*>{cells->cellAt(2, 2)});
    // Selecting from outside never leaves more than the cursor's cell.
    cells->selectRow(0);
    QTRY_COMPARE(cells->selectedCells(), QList<QAccessibleInterface*>{cells->cellAt(2, 2)});
    QCOMPARE(s.table()->cursor(), (GridCell{2, 2}));
    // Every control says what it is.
    for (QWidget* w : s.view->findChildren<QWidget*>())
      if (w->focusPolicy() != Qt::NoFocus && w->isVisible() && !w->objectName().startsWith(QStringLiteral("qt_")))
        QVERIFY2(!QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty(),
                 qPrintable(w->objectName()));
  }

  void exportGivesTheGridsText() {
    Shown s;
    QMenu* menu = s.view->exportButton()->menu();
    MenuAction(menu, QStringLiteral("Copy as &Markdown table"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(s.view->grid().markdown()));
    MenuAction(menu, QStringLiteral("Copy as &HTML page"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(s.view->grid().html()));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.html"));
    QVERIFY(s.view->saveTo(path, ContrastGridView::Format::Html).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), s.view->grid().html());
    const QString nowhere = dir.filePath(QStringLiteral("missing/grid.md"));
    QVERIFY(!s.view->saveTo(nowhere, ContrastGridView::Format::Markdown).isEmpty());
    QVERIFY(!QFile::exists(nowhere));
  }

  void buttonsShowTheirWholeCaptionBesideTheirMenuArrow() {
    Shown s;
    int withMenus = 0;
    for (QPushButton* b : s.view->findChildren<QPushButton*>()) {
      if (!b->menu()) continue;
      ++withMenus;
      QString caption = b->text();
      caption.remove(QLatin1Char('&'));
      QStyleOptionButton option;
      option.initFrom(b);
      const int arrow = b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, b);
      const int needed = b->fontMetrics().horizontalAdvance(caption) + arrow + 8;
      QVERIFY2(b->width() >= needed, qPrintable(b->objectName() + QStringLiteral(": %1 < %2").arg(b->width()).arg(needed)));
    }
    QCOMPARE(withMenus, 2);  // Colours… and Export grid
  }

  void emptyStatesSayWhy() {
    Shown s({{"white", kWhite}});
    const std::string one = s.view->grid().emptyText();
    QVERIFY(!one.empty());
    QVERIFY(s.view->emptyLabel()->isVisible());
    QVERIFY(!s.table()->isVisible());
    QCOMPARE(s.view->emptyLabel()->text(), QString::fromStdString(one));
    QVERIFY(!s.view->exportButton()->isEnabled());

    // Two colours that fail every level but graphics, hidden: nothing passes.
    s.view->setEntries({{"grey", Rgb{119, 119, 119}}, {"silver", Rgb{170, 170, 170}}});
    QVERIFY(s.table()->isVisible());
    s.view->setHideFailing(true);
    const std::string none = s.view->grid().emptyText();
    QVERIFY(!none.empty() && none != one);
    QVERIFY(s.view->emptyLabel()->isVisible());
    QCOMPARE(s.view->emptyLabel()->text(), QString::fromStdString(none));
    s.view->setHideFailing(false);
    QVERIFY(!s.view->emptyLabel()->isVisible());
    QVERIFY(s.table()->isVisible());
  }

  // The Menu key opens the cell's menu with its first enabled entry
  // highlighted: Enter right away takes it.
  void theMenuKeyOpensTheMenuOnItsFirstEntry() {
    Shown s;
    struct Case {
      int text, background;
      bool hideFailing;
      const char* first;  // the first enabled entry, or none
      std::size_t taken, fixed;  // after Enter
    };
    const Case cases[] = {
        {2, 0, false, "&Take this pair", 1, 0},  // red on white fails: the pair comes first
        {2, 1, true, "Fix &text", 0, 1},         // red on navy hidden: the pair cannot be taken
        {0, 0, false, nullptr, 0, 0},            // the diagonal: no entry enabled
    };
    for (const Case& c : cases) {
      s.view->setHideFailing(c.hideFailing);
      s.table()->setCursor(s.where(c.text, c.background));
      s.taken.clear();
      s.fixed.clear();
      bool opened = false;
      QString active;
      QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = true;
        if (menu->activeAction()) active = menu->activeAction()->text();
        QTest::keyClick(menu, Qt::Key_Return);
        if (menu->isVisible()) menu->close();
      });
      QTest::keyClick(s.table(), Qt::Key_Menu);
      QVERIFY(opened);
      QCOMPARE(active, c.first ? QString::fromLatin1(c.first) : QString());
      QCOMPARE(s.taken.size(), c.taken);
      QTRY_COMPARE(s.fixed.size(), c.fixed);
    }
  }

  // The headers show every name whole: on one line in a row's header as wide
  // as the longest name, wrapped onto lines in a column's; a name longer than
  // any header holds is cut, and the header's tooltip says it whole.
  void headersShowWholeNames() {
    const std::string longest(
        "a colour whose name runs on past anything a column's header holds, four lines and more of it");
    Shown s({{"very dark greyish blue", Rgb{0x2E, 0x35, 0x4A}},
             {"color-text-secondary", Rgb{0x55, 0x5F, 0x6D}},
             {"white", kWhite},
             {longest, Rgb{0xCC, 0x22, 0x11}}});
    ContrastTable* t = s.table();
    const QFontMetrics fm(t->font());
    const QSize header = t->headerSize();
    const QSize cell = t->cellSize();
    const QImage rows = t->verticalHeader()->viewport()->grab().toImage();
    const QImage columns = t->horizontalHeader()->viewport()->grab().toImage();
    QCOMPARE(rows.width(), header.width());
    QCOMPARE(columns.height(), header.height());
    const QRgb band = t->palette().color(QPalette::Window).rgb();
    const auto inked = [&](const QImage& image, const QRect& area) {
      QRect found;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (qGray(image.pixel(x, y)) < qGray(band) - 60) found |= QRect(x, y, 1, 1);
      return found;
    };
    const auto whole = [](QStringList lines) {
      QString text = lines.join(QString());
      return text.remove(QLatin1Char(' '));
    };
    for (int i = 0; i < 3; ++i) {
      const QString name = QString::fromStdString(s.view->grid().entries()[static_cast<std::size_t>(i)].name);
      const QString letters = QString(name).remove(QLatin1Char(' '));
      const GridCell at = s.where(i, i);
      // The row: one line, all of it, and painted as far as it reaches.
      const QStringList row = t->rowLines(at.row);
      QCOMPARE(row, QStringList{name});
      QVERIFY2(22 + fm.horizontalAdvance(name) + 4 <= header.width(), qPrintable(name));
      const QRect rowInk = inked(rows, QRect(22, t->cellRect(at).top() + 1, header.width() - 23, cell.height() - 3));
      QVERIFY2(rowInk.right() >= 22 + fm.horizontalAdvance(name) - 4, qPrintable(name));
      // The column: whole on lines that fit its width and the header.
      const QStringList column = t->columnLines(at.column);
      QCOMPARE(whole(column), letters);
      for (const QString& line : column)
        QVERIFY2(fm.horizontalAdvance(line) <= cell.width() - 4, qPrintable(line));
      QVERIFY(17 + column.size() * fm.lineSpacing() <= header.height());
      const QRect columnInk =
          inked(columns, QRect(t->cellRect(at).left() + 2, 17, cell.width() - 5, header.height() - 18));
      QVERIFY2(columnInk.height() > (column.size() - 1) * fm.lineSpacing(), qPrintable(name));
    }
    QCOMPARE(t->columnLines(s.where(1, 1).column).size(), 2);  // "color-text-" "secondary"

    // Past four lines, cut; the tooltip says the whole name.
    const GridCell last = s.where(3, 3);
    const QStringList cut = t->columnLines(last.column);
    QCOMPARE(cut.size(), 4);
    QVERIFY(cut.last().endsWith(QChar(0x2026)));
    const QPoint over(t->cellRect(last).center().x(), 20);
    QWidget* top = t->horizontalHeader()->viewport();
    QHelpEvent help(QEvent::ToolTip, over, top->mapToGlobal(over));
    QApplication::sendEvent(top, &help);
    QTRY_COMPARE(QToolTip::text(), QString::fromStdString(longest));
  }

  void scrollingKeepsTheCursorInView() {
    std::vector<Entry> many;
    for (int i = 0; i < 100; ++i) many.push_back({"c" + std::to_string(i), Rgb{(i * 37) % 256, (i * 91) % 256, (i * 53) % 256}});
    Shown s(std::move(many));
    s.keys({Qt::Key_PageDown, Qt::Key_End});
    QCOMPARE(s.table()->cursor(), (GridCell{99, 99}));
    const QRect cell = s.table()->cellRect({99, 99});
    QVERIFY(s.table()->viewport()->rect().contains(cell));
    // Painted after the scroll: the cell's sample shows its own pair.
    const contrastgrid::Cell& c = s.view->grid().at({99, 99});
    QVERIFY(c.same);
    const GridCell left{98, 99};
    const auto& pair = s.view->grid().at(left);
    const QRect sample = s.table()->sampleRect(left);
    QVERIFY(s.table()->viewport()->rect().contains(sample));
    QCOMPARE(PixelAt(s.image(), sample.topLeft() + QPoint(1, 1)),
             s.view->grid().entries()[static_cast<std::size_t>(pair.background)].colour);
  }

  // Behind another tab, changes only mark the grid stale: it is built when
  // its tab is shown, or at once when asked for; shown, every change builds it.
  void theGridIsBuiltWhileShownOnly() {
    QTabWidget tabs;
    auto* other = new QWidget;
    auto* view = new ContrastGridView;
    tabs.addTab(other, QStringLiteral("Other"));
    tabs.addTab(view, QStringLiteral("Grid"));
    QAbstractItemModel* model = view->table()->model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    view->setEntries(Palette());
    view->setLevel(contrastgrid::Level::NormalAAA);
    view->setHideFailing(true);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QVERIFY(!view->built());
    QCOMPARE(resets.size(), 0);
    QCOMPARE(model->rowCount(), 0);

    tabs.setCurrentWidget(view);
    QVERIFY(view->built());
    QVERIFY(resets.size() > 0);
    QCOMPARE(view->grid().options().level, contrastgrid::Level::NormalAAA);
    QCOMPARE(model->rowCount(), static_cast<int>(view->grid().rows().size()));
    QVERIFY(model->rowCount() > 0);
    view->setHideFailing(false);
    QVERIFY(view->built());
    QCOMPARE(model->rowCount(), 4);

    tabs.setCurrentWidget(other);
    resets.clear();
    view->setEntries({{"white", kWhite}, {"black", kBlack}, {"red", kRed}});
    view->setView({Vision::Achromatopsia, 100});
    QVERIFY(!view->built());
    QCOMPARE(resets.size(), 0);
    QCOMPARE(model->rowCount(), 4);  // still the grid it showed
    // Asked for, it is there at once, and the table shows it.
    QCOMPARE(view->grid().entries().size(), std::size_t{3});
    QVERIFY(view->built());
    QCOMPARE(model->rowCount(), 3);
    QVERIFY(resets.size() > 0);
  }
};

TINTORA_GUI_TEST_MAIN(TestGridView)
#include "gridview_test.moc"
