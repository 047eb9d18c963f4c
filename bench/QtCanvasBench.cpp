// The cost of one tick and of one paint of the real program's window on the Qt backend: the
// drawing into the window's screen image, and with it the event loop's pass that copies the
// touched rectangles to the window. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise. The program's own timer is stopped (Stop, as the user clicks it), so that only the
// measured calls draw.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>

#include "backends/qt/QtBackend.h"
#include "components/Application.h"
#include "components/Events.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/RunTime.h"
#include "ui/Unit1.h"

namespace {

void ProcessEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The tick's drawing only: Timer1Timer with its three dots into the image, repaints requested.
void BM_QtTickDraw(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    components::events::TimerFired(*Form1->Timer1);
    // The requested repaints are let through now and then, as the event loop would.
    if (++n % 64 == 0) {
      state.PauseTiming();
      ProcessEvents();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_QtTickDraw);

// One tick and the event loop's pass after it, which shows the touched rectangles.
void BM_QtTickAndShow(benchmark::State& state) {
  for (auto _ : state) {
    components::events::TimerFired(*Form1->Timer1);
    ProcessEvents();
  }
}
BENCHMARK(BM_QtTickAndShow);

// The window system's repaint of the red dot's square, and its showing.
void BM_QtPaintDot(benchmark::State& state) {
  const auto& o = Form1->Orbit;
  const components::TRect dot{o.DotX - 4, o.DotY - 4, o.DotX + 4, o.DotY + 4};
  for (auto _ : state) {
    components::events::Paint(*Form1, dot, true);
    ProcessEvents();
  }
}
BENCHMARK(BM_QtPaintDot);

// The repaint of the whole client area, and its showing.
void BM_QtPaintWindow(benchmark::State& state) {
  const components::TRect all{0, 0, Form1->Width(), Form1->Height()};
  for (auto _ : state) {
    components::events::Paint(*Form1, all, true);
    ProcessEvents();
  }
}
BENCHMARK(BM_QtPaintWindow);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  static int qtArgc = 1;
  std::unique_ptr<components::Backend> backend = qtbackend::CreateBackend(qtArgc, argv);
  {
    components::RunTime runtime(*backend);
    components::Application->CreateForm(Form1);
    Form1->Show();
    ProcessEvents();
    components::events::Clicked(*Form1->Button1);  // Stop
    ProcessEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  Form1 = nullptr;
  return 0;
}
