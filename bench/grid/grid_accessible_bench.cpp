// The match table's 32 columns with 100,000 rows as assistive technology
// reads it: the counts (rows, columns, children) and one cell far down (its
// name, states and text), each of which should take the same time whatever
// the number of rows, making no object per cell. Goal: both under 20 µs.
#include <benchmark/benchmark.h>

#include <string>

#include "grid/data_grid.h"
#include "platform/forms/accessible.h"
#include "platform/forms/forms.h"

namespace {

using namespace kx;

constexpr int kColumns = 32;

struct Table {
  TForm form{nullptr};
  TDataGrid* grid = new TDataGrid(&form);  // owned by the form
  AccessiblePtr object;

  explicit Table(int rows) {
    for (int c = 0; c < kColumns; ++c) {
      auto* column = new TDgTextColumn(&form);
      column->Header().SetCaption(u"Column " + AnsiToWide(std::to_string(c)));
      column->SetCollection(&grid->Columns());
    }
    for (int r = 0; r < rows; ++r) grid->AddRow(1);
    grid->SetCells(20, rows - 1, u"last");
    object = grid->GetAccessible();
  }
};

Table& TableOf(int rows) {
  static Table small(1'000);
  static Table large(100'000);
  return rows == 1'000 ? small : large;
}

void BM_TableCounts(benchmark::State& state) {
  Table& table = TableOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    AccessibleTable* model = table.object->GetTable();
    benchmark::DoNotOptimize(model->RowCount());
    benchmark::DoNotOptimize(model->ColumnCount());
    benchmark::DoNotOptimize(table.object->ChildCount());
  }
}
BENCHMARK(BM_TableCounts)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_TableLastCell(benchmark::State& state) {
  Table& table = TableOf(static_cast<int>(state.range(0)));
  int last = static_cast<int>(state.range(0)) - 1;
  std::string name;
  for (auto _ : state) {
    AccessiblePtr cell = table.object->GetTable()->CellAt(last, 20);
    name = cell->Name();
    benchmark::DoNotOptimize(cell->States());
    benchmark::DoNotOptimize(cell->GetText()->CharacterCount());
  }
  if (name != "last") state.SkipWithError("the last cell answered another text");
}
BENCHMARK(BM_TableLastCell)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
