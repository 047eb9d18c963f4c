// The cost of one tick and of one paint of the real program's window on the simulation backend
// (a pixel array and a call log): what the layer, the handlers and the orbit arithmetic cost
// without any window system.
#include <benchmark/benchmark.h>

#include "backends/sim/SimBackend.h"
#include "components/Application.h"
#include "components/Events.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/RunTime.h"
#include "ui/Unit1.h"

namespace {

// The program's main window, created and shown as the program's entry does, running.
struct SimProgram {
  sim::SimBackend s;
  components::RunTime runtime{s};
  SimProgram() {
    components::Application->CreateForm(Form1);
    Form1->Show();
    s.Pump();
  }
  ~SimProgram() { Form1 = nullptr; }
};

// One tick as the clock delivers it: the simulation's timer dispatch, Timer1Timer, three dots.
void BM_SimTick(benchmark::State& state) {
  SimProgram p;
  const std::uint32_t interval = Form1->Timer1->Interval();
  for (auto _ : state) {
    p.s.Advance(interval);
    p.s.ClearCanvasLog();
  }
  state.counters["angle"] = Form1->Orbit.Angle;
}
BENCHMARK(BM_SimTick);

// One tick from the layer's report of a timer message on: Timer1Timer and its drawing.
void BM_SimTickHandler(benchmark::State& state) {
  SimProgram p;
  for (auto _ : state) {
    components::events::TimerFired(*Form1->Timer1);
    p.s.ClearCanvasLog();
  }
}
BENCHMARK(BM_SimTickHandler);

// The window system's repaint of the red dot's square: erase, then FormOnPaint clipped to it.
void BM_SimPaintDot(benchmark::State& state) {
  SimProgram p;
  p.s.Advance(Form1->Timer1->Interval());
  const auto& o = Form1->Orbit;
  const components::TRect dot{o.DotX - 4, o.DotY - 4, o.DotX + 4, o.DotY + 4};
  for (auto _ : state) {
    components::events::Paint(*Form1, dot, true);
    p.s.ClearCanvasLog();
  }
}
BENCHMARK(BM_SimPaintDot);

// The repaint of the whole client area (as on first show or restore).
void BM_SimPaintWindow(benchmark::State& state) {
  SimProgram p;
  const components::TRect all{0, 0, p.s.ClientWidth(), p.s.ClientHeight()};
  for (auto _ : state) {
    components::events::Paint(*Form1, all, true);
    p.s.ClearCanvasLog();
  }
}
BENCHMARK(BM_SimPaintWindow);

}  // namespace

BENCHMARK_MAIN();
