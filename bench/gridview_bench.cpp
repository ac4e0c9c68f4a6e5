// SPDX-License-Identifier: MIT
// The palette window's contrast grid on screen, for 100 colours (9,900
// pairs): computing and laying out the grid and painting every cell and
// header into an image (the table made big enough to show them all), painting
// a window-sized table scrolled to the middle, one step of scrolling in a
// shown window, and switching "View as" with the table repainted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <vector>

#include "look/look.h"
#include "palettewindow/gridview.h"
#include "palette100.h"

namespace {

using namespace tintora;
using contrastgrid::Entry;

// What the table shows of the grid: its headers, its corner and its cells,
// without the frame and scroll bars around them.
QRegion GridArea(const ContrastTable& table) {
  const QRect cells = table.viewport()->geometry();
  return QRegion(cells.adjusted(-table.headerSize().width(), -table.headerSize().height(), 0, 0));
}

// The table's size that shows every cell without scrolling.
QSize WholeTable(const ContrastTable& table, int n) {
  const int frame = 2 * table.frameWidth();
  return QSize(table.headerSize().width() + n * table.cellSize().width() + frame,
               table.headerSize().height() + n * table.cellSize().height() + frame);
}

void BM_LayOutAndPaintAll(benchmark::State& state) {
  const std::vector<Entry> palette = bench::Palette100();
  // The table on its own, made big enough to show every cell.
  ContrastTable table;
  table.setAttribute(Qt::WA_DontShowOnScreen);
  table.show();
  table.resize(WholeTable(table, 100));
  QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
  // Touched once before timing: the kernel maps a fresh image's 120 MB page
  // by page on first use, which took most of a lone run's time.
  image.fill(Qt::transparent);
  int flip = 0;
  for (auto _ : state) {
    // A new grid each time (the level changes), laid out and painted whole.
    const contrastgrid::ContrastGrid grid(
        palette, contrastgrid::Options(++flip % 2 ? contrastgrid::Level::NormalAAA : contrastgrid::Level::NormalAA));
    table.setGrid(&grid);
    if (table.verticalScrollBar()->maximum() != 0 || table.horizontalScrollBar()->maximum() != 0) {
      state.SkipWithError("the table does not show every cell");
      break;
    }
    table.render(&image, {}, GridArea(table));
    benchmark::DoNotOptimize(image.constBits());
    table.setGrid(nullptr);
  }
  state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}
BENCHMARK(BM_LayOutAndPaintAll)->Unit(benchmark::kMillisecond);

void BM_PaintScrolledViewport(benchmark::State& state) {
  ContrastGridView view;
  view.setEntries(bench::Palette100());
  view.resize(1000, 700);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  ContrastTable* table = view.table();
  table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum() / 2);
  table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
  QImage image(table->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    table->render(&image, {}, GridArea(*table));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintScrolledViewport)->Unit(benchmark::kMillisecond);

void BM_ScrollOneStep(benchmark::State& state) {
  ContrastGridView view;
  view.setEntries(bench::Palette100());
  view.resize(1000, 700);
  view.show();
  QApplication::processEvents();
  QScrollBar* bar = view.table()->verticalScrollBar();
  int direction = 1;
  for (auto _ : state) {
    if (bar->value() + direction * bar->singleStep() > bar->maximum() || bar->value() + direction * bar->singleStep() < 0)
      direction = -direction;
    bar->triggerAction(direction > 0 ? QScrollBar::SliderSingleStepAdd : QScrollBar::SliderSingleStepSub);
    // The window's backing store takes the scroll and paints what it exposed.
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ScrollOneStep)->Unit(benchmark::kMicrosecond);

void BM_SwitchViewAs(benchmark::State& state) {
  ContrastGridView view;
  view.setEntries(bench::Palette100());
  view.resize(1000, 700);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  QImage image(view.table()->size(), QImage::Format_ARGB32_Premultiplied);
  int flip = 0;
  for (auto _ : state) {
    view.setView(++flip % 2 ? VisionView{Vision::Deuteranopia, 100} : VisionView{});
    view.table()->render(&image, {}, GridArea(*view.table()));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SwitchViewAs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ApplyLook(app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
