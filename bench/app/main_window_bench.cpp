// The client's main window, headless: start-up to its first painted frame
// (goal: under 150 ms), a LOGIN click to the filled table with 300 matches
// from a loopback demo service (goal: under 100 ms), and the peak resident
// memory after that login (goal: under 60 MB; the counter "peak_rss_mb").
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/unit1.h"
#include "grid/data_grid.h"
#include "platform/a11y/atspi/bridge.h"
#include "platform/forms/accessibility.h"
#include "platform/forms/application.h"
#include "platform/window/api.h"
#include "platform/window/test_driver.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_check_box.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_labels.h"
#include "skin/controls/skin_page_control.h"
#include "skin/controls/skin_password_edit.h"
#include "tools/demo-service/demo_service.h"

namespace {

using namespace kx;

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  for (auto _ : state) {
    HeadlessSession session{{1100, 760}};
    TApplication app{session.system, "/usr/bin/kestrix"};
    session.driver.SetMessageHandler([&app](TMsg& m) { app.DispatchOne(m); });
    TForm1* form = nullptr;
    app.CreateForm(form);
    form->Show();
    session.driver.RunUntilIdle();  // painted and presented
    benchmark::DoNotOptimize(form);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// The same start-up with the accessibility bridge asked to start on a
// desktop without a session bus, as the program does: what nobody listening
// costs (goal: within 5 ms of the start-up above).
void BM_StartToFirstFrameWithoutBus(benchmark::State& state) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("AT_SPI_BUS_ADDRESS");
  unsetenv("NO_AT_BRIDGE");
  setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 1);
  bool bridged = false;
  for (auto _ : state) {
    HeadlessSession session{{1100, 760}};
    TApplication app{session.system, "/usr/bin/kestrix"};
    session.driver.SetMessageHandler([&app](TMsg& m) { app.DispatchOne(m); });
    TForm1* form = nullptr;
    app.CreateForm(form);
    std::unique_ptr<AccessibilityBridge> bridge =
        AccessibilityBridge::Start(session.system, Screen().Accessibility(), {"bench"});
    bridged = bridged || bridge != nullptr;
    form->Show();
    session.driver.RunUntilIdle();
    benchmark::DoNotOptimize(form);
  }
  if (bridged) state.SkipWithError("a bridge started although no bus was there");
}
BENCHMARK(BM_StartToFirstFrameWithoutBus)->Unit(benchmark::kMillisecond);

void BM_LoginToFilledTable(benchmark::State& state) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  DemoServiceOptions options;
  options.feed.matches = 300;
  DemoService service(options);
  int port = service.Bind("127.0.0.1", 0);
  std::thread serving([&service] { service.Serve(); });
  service.WaitUntilServing(5000);
  setenv("KESTRIX_SERVICE_HOST", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<HeadlessSession>(TSize{1100, 760});
    auto app = std::make_unique<TApplication>(session->system, "/usr/bin/kestrix");
    session->driver.SetMessageHandler([&app](TMsg& m) { app->DispatchOne(m); });
    TForm1* form = nullptr;
    app->CreateForm(form);
    form->ShowMessage = [](const std::string&) {};
    form->Show();
    session->driver.RunUntilIdle();
    form->loginedit->SetCaption("demo");
    form->passedit->SetText("demo");
    state.ResumeTiming();
    form->logbClick(form);
    session->driver.RunUntilIdle();  // the table painted
    state.PauseTiming();
    rows = form->NG->RowCount();
    app.reset();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["peak_rss_mb"] = PeakRssMb();
  service.Stop();
  serving.join();
}
BENCHMARK(BM_LoginToFilledTable)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every object below one, tables with their headers and first row only.
int WalkAccessible(const AccessiblePtr& object) {
  int visited = 1;
  if (AccessibleTable* table = object->GetTable()) {
    for (int c = 0; c < table->ColumnCount(); ++c) {
      visited += WalkAccessible(table->ColumnHeader(c));
      if (table->RowCount() > 0) visited += WalkAccessible(table->CellAt(0, c));
    }
    return visited;
  }
  for (int i = 0; i < object->ChildCount(); ++i) {
    AccessiblePtr child = object->Child(i);
    benchmark::DoNotOptimize(child->Name());
    benchmark::DoNotOptimize(child->States());
    benchmark::DoNotOptimize(child->Extents());
    visited += WalkAccessible(child);
  }
  return visited;
}

// The accessible tree of the main window: made on the first walk of a fresh
// window (goal: under 5 ms), walked again when made (goal: under 2 ms).
void BM_AccessibleTreeFirstWalk(benchmark::State& state) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  int visited = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<HeadlessSession>(TSize{1100, 760});
    auto app = std::make_unique<TApplication>(session->system, "/usr/bin/kestrix");
    session->driver.SetMessageHandler([&app](TMsg& m) { app->DispatchOne(m); });
    TForm1* form = nullptr;
    app->CreateForm(form);
    form->Show();
    session->driver.RunUntilIdle();
    state.ResumeTiming();
    visited = WalkAccessible(Screen().Accessibility().Root());
    state.PauseTiming();
    app.reset();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = visited;
}
BENCHMARK(BM_AccessibleTreeFirstWalk)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AccessibleTreeWalk(benchmark::State& state) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  HeadlessSession session{{1100, 760}};
  TApplication app{session.system, "/usr/bin/kestrix"};
  session.driver.SetMessageHandler([&app](TMsg& m) { app.DispatchOne(m); });
  TForm1* form = nullptr;
  app.CreateForm(form);
  form->Show();
  session.driver.RunUntilIdle();
  int visited = 0;
  for (auto _ : state) visited = WalkAccessible(Screen().Accessibility().Root());
  state.counters["objects"] = visited;
}
BENCHMARK(BM_AccessibleTreeWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
