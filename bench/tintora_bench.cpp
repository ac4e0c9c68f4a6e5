// SPDX-License-Identifier: MIT
// How long the work behind what a user does takes: painting each colour
// screen, dragging a 24-bit scroll bar end to end, entering a whole code,
// sampling a swatch, and start-up up to the start screen's first paint.
// Runs offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "app/program.h"
#include "doubles/doubles.h"
#include "screens/All/All.h"
#include "screens/Namespage/Namespage.h"
#include "screens/Netscape/Netscape.h"
#include "screens/Startform/Startform.h"
#include "screens/hue/hue.h"
#include "shell/shell.h"

namespace {

using namespace tintora;

class NoExit final : public ProgramExit {
 public:
  void quit() override {}
};

struct Running {
  NoExit exit;
  CountingBeeper beeper;
  ScriptedColourDialog dialog;
  Program program{exit, beeper, dialog};

  Running() { program.start(); }

  template <typename Window>
  Window& show(Window& window) {
    ShowScreen(&window, program.shell().screens.fo1Start());
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("not shown");
    return window;
  }
};

// Notes the first paint of a window.
class FirstPaint : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void BM_StartupToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    auto running = std::make_unique<NoExit>();
    CountingBeeper beeper;
    ScriptedColourDialog dialog;
    FirstPaint watch;
    auto program = std::make_unique<Program>(*running, beeper, dialog);
    program->fo1Start().installEventFilter(&watch);
    program->start();
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    state.PauseTiming();
    program.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

template <typename Get>
void PaintInto(benchmark::State& state, Get get) {
  Running r;
  QWidget& window = r.show(get(r.program));
  QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    window.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_Paint24Bit(benchmark::State& state) {
  PaintInto(state, [](Program& p) -> QWidget& { return p.fo2all(); });
}
void BM_PaintNames(benchmark::State& state) {
  PaintInto(state, [](Program& p) -> QWidget& { return p.fo3Names(); });
}
void BM_PaintHues(benchmark::State& state) {
  PaintInto(state, [](Program& p) -> QWidget& { return p.fo4Hues(); });
}
void BM_PaintPalettes(benchmark::State& state) {
  PaintInto(state, [](Program& p) -> QWidget& { return p.fo5Netscape(); });
}
BENCHMARK(BM_Paint24Bit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintHues)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPalettes)->Unit(benchmark::kMicrosecond);

// Every position from 0 to 255, each running the channel change with its box
// writes, the preview's redraw and the contrast strip's update (ratio,
// verdicts, and the two fixes once white on green fails), as a drag of the
// thumb does.
void BM_ScrollBarDrag(benchmark::State& state) {
  Running r;
  Tfo2all& w = r.show(r.program.fo2all());
  QScrollBar* bar = w.bar(all::Side::Back, all::Channel::Green);
  for (auto _ : state) {
    for (int v = 1; v <= 255; ++v) bar->setValue(v);
    state.PauseTiming();
    bar->setValue(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScrollBarDrag)->Unit(benchmark::kMillisecond);

// A whole code typed into the foreground's code box and the box left.
void BM_WholeCodeEntry(benchmark::State& state) {
  Running r;
  Tfo2all& w = r.show(r.program.fo2all());
  QLineEdit* box = w.box(all::Box::ForeHexValue);
  bool flip = false;
  for (auto _ : state) {
    box->setText(flip ? QStringLiteral("12AB34") : QStringLiteral("FE0180"));
    flip = !flip;
    benchmark::DoNotOptimize(w.logic().BoxExit(all::Box::ForeHexValue));
  }
}
BENCHMARK(BM_WholeCodeEntry)->Unit(benchmark::kMicrosecond);

// A mouse press on a swatch, alternating between two so that the colour changes.
void BM_SamplingClick(benchmark::State& state) {
  Running r;
  Tfo2all& w = r.show(r.program.fo2all());
  bool flip = false;
  for (auto _ : state) {
    const QPointF at = flip ? QPointF(450, 82) : QPointF(370, 225);
    flip = !flip;
    QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
  }
}
BENCHMARK(BM_SamplingClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetUpApplication(app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
