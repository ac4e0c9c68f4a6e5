// SPDX-License-Identifier: MIT
// Saved palettes: adding a colour to a 1,000-colour palette including its
// read-merge-write to disk, importing 1,000 colours into a palette (one
// write), reading such a file, and the store's start with many palettes
// (which reads none of them).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "palette/gpl.h"
#include "palettestore/store.h"

namespace {

using namespace tintora::saved;

// Each swatch gets its own colour: red counts through 256 values and green steps up after each
// round, so number 999 is {231, 3, 99}. Green stays at 3 or below and blue at 99, which keeps
// these colours apart from those the benchmarks below add.
tintora::saved::Palette Thousand() {
  Palette p;
  p.name = "Big";
  for (int i = 0; i < 1000; ++i) p.swatches.push_back({"colour number " + std::to_string(i), {i % 256, i / 256, 99}});
  return p;
}

// Points the store at a fresh temporary home holding `count` palettes of 1,000 colours.
struct Home {
  // Deletes the folder when the Home goes, so the benchmarks declare it before their store, which
  // is then destroyed first.
  QTemporaryDir dir;
  explicit Home(int count) {
    // Both variables are set before PalettesFolder() is asked for, so that the files land in the
    // temporary home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path() + "/state"));
    QDir().mkpath(PalettesFolder());
    const std::string text = WriteGpl(Thousand());
    for (int i = 0; i < count; ++i) {
      QFile f(PalettesFolder() + QStringLiteral("/Big %1.gpl").arg(i));
      if (!f.open(QIODevice::WriteOnly)) std::abort();
      f.write(text.data(), static_cast<qint64>(text.size()));
    }
  }
};

void AddColourToThousandColourPalette(benchmark::State& state) {
  Home home(1);
  PaletteStore store;
  store.open();
  const QString id = QStringLiteral("Big 0.gpl");
  int next = 0;
  for (auto _ : state) {
    // Blue 200 occurs nowhere in the palette, so each pass plans a new colour: pass 300 adds {44,
    // 1, 200}.
    const AddPlan plan = PlanAdd(*store.palette(id), {next % 256, next / 256 % 256, 200});
    ++next;
    const EditOutcome out = store.apply(id, *plan.edit);
    if (!out.save.saved) state.SkipWithError("not saved");
    state.PauseTiming();  // back to 1,000 colours
    // Undone off the clock; otherwise the palette would grow with each pass and later passes would
    // measure a bigger file.
    store.apply(id, Inverse(*plan.edit));
    state.ResumeTiming();
  }
}
BENCHMARK(AddColourToThousandColourPalette)->Unit(benchmark::kMillisecond);

void ImportThousandColours(benchmark::State& state) {
  Home home(1);
  PaletteStore store;
  store.open();
  const QString id = QStringLiteral("Big 0.gpl");
  std::vector<Swatch> imported;
  // Green 7 is above the palette's highest, 3, so no imported colour is already there.
  for (int i = 0; i < 1000; ++i) imported.emplace_back("imported " + std::to_string(i), tintora::Rgb{i % 256, 7, i / 256});
  for (auto _ : state) {
    const Change change = PlanAddAll(*store.palette(id), imported);
    const EditOutcome out = store.apply(id, change);
    if (!out.save.saved) state.SkipWithError("not saved");
    state.PauseTiming();  // back to 1,000 colours
    store.apply(id, Inverse(change));
    state.ResumeTiming();
  }
}
BENCHMARK(ImportThousandColours)->Unit(benchmark::kMillisecond);

// Parses text held in memory, so no disk time is counted.
void ReadThousandColourFile(benchmark::State& state) {
  const std::string text = WriteGpl(Thousand());
  for (auto _ : state) benchmark::DoNotOptimize(ReadGpl(text));
}
BENCHMARK(ReadThousandColourFile)->Unit(benchmark::kMicrosecond);

void OpenStoreWithFiftyPalettes(benchmark::State& state) {
  Home home(50);
  for (auto _ : state) {
    // A new store each pass makes every open() a first one, while the fifty files are written
    // once, outside the loop.
    PaletteStore store;
    store.open();
    benchmark::DoNotOptimize(store.palettes());
  }
}
BENCHMARK(OpenStoreWithFiftyPalettes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
