// SPDX-License-Identifier: MIT
// The contrast grid's own work for a palette of 100 colours (9,900 pairs):
// setting the grid up (each colour simulated once, and with failing pairs
// hidden the search for the rows and columns that keep a pass), every cell's
// ratio, text and verdict, with and without a simulation; its exports; the
// fixes of one failing pair, the slowest under a simulation; and setting up
// the grid of 10,000 colours, whose cells are worked out only when shown.
// Toolkit-free: the window's layout and painting are measured apart from this.

#include <benchmark/benchmark.h>

#include <vector>

#include "contrastgrid/contrastgrid.h"
#include "palette100.h"

namespace {

using namespace tintora;
using namespace tintora::contrastgrid;

void Grid(benchmark::State& state, Options options) {
  const std::vector<Entry> palette = bench::Palette100();
  for (auto _ : state) {
    ContrastGrid grid(palette, options);
    benchmark::DoNotOptimize(grid.cell(98, 99).ratio);
  }
}
BENCHMARK_CAPTURE(Grid, normal_vision, Options{Level::NormalAA})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grid, hiding_failing, Options{Level::NormalAAA, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grid, deuteranopia, Options{Level::NormalAA, false, {Vision::Deuteranopia}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grid, protanomaly_45, Options{Level::NormalAA, false, {Vision::Protanomaly, 45}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grid, achromatopsia, Options{Level::NormalAA, false, {Vision::Achromatopsia}})
    ->Unit(benchmark::kMillisecond);

void AllCells(benchmark::State& state, Options options) {
  const ContrastGrid grid(bench::Palette100(), options);
  for (auto _ : state)
    for (int t = 0; t < 100; ++t)
      for (int b = 0; b < 100; ++b) benchmark::DoNotOptimize(grid.cell(t, b));
}
BENCHMARK_CAPTURE(AllCells, normal_vision, Options{Level::NormalAA})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AllCells, deuteranopia, Options{Level::NormalAA, false, {Vision::Deuteranopia}})
    ->Unit(benchmark::kMillisecond);

void TenThousandColours(benchmark::State& state, Options options) {
  const std::vector<Entry> palette = bench::Palette100(10000);
  for (auto _ : state) {
    ContrastGrid grid(palette, options);
    benchmark::DoNotOptimize(grid.cell(9998, 9999).ratio);
  }
}
BENCHMARK_CAPTURE(TenThousandColours, normal_vision, Options{Level::NormalAA})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TenThousandColours, hiding_failing, Options{Level::NormalAAA, true})
    ->Unit(benchmark::kMillisecond);

void Sentences(benchmark::State& state) {
  const ContrastGrid grid(bench::Palette100(), {Level::NormalAA, false, {Vision::Tritanopia}});
  for (auto _ : state)
    for (int t = 0; t < 100; ++t)
      for (int b = 0; b < 100; ++b) benchmark::DoNotOptimize(grid.sentence(grid.cell(t, b)));
}
BENCHMARK(Sentences)->Unit(benchmark::kMillisecond);

void Html(benchmark::State& state) {
  const ContrastGrid grid(bench::Palette100(), {Level::NormalAA, false, {Vision::Deuteranopia}});
  for (auto _ : state) benchmark::DoNotOptimize(grid.html());
}
BENCHMARK(Html)->Unit(benchmark::kMillisecond);

void Markdown(benchmark::State& state) {
  const ContrastGrid grid(bench::Palette100(), {});
  for (auto _ : state) benchmark::DoNotOptimize(grid.markdown());
}
BENCHMARK(Markdown)->Unit(benchmark::kMillisecond);

// Red text on black: passes for normal vision, fails for a protanope, so
// the fixes step the real target up until the simulated pair passes.
void FixesOfOnePair(benchmark::State& state, VisionView view) {
  const ContrastGrid grid({{"red", kRed}, {"black", kBlack}}, {Level::NormalAAA, false, view});
  for (auto _ : state) benchmark::DoNotOptimize(grid.fixes(grid.cell(0, 1)));
}
BENCHMARK_CAPTURE(FixesOfOnePair, normal_vision, VisionView{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FixesOfOnePair, protanopia, VisionView{Vision::Protanopia})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
