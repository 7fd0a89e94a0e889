// Loading a data file of 500 points with every column and writing the Data
// page from it, on the headless kit: the read, the derived lists and the
// grid, of the file's columns ("Show Input") and of all 22 ("Show All").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backend/headless/headless.h"
#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "state/procedure_tables.h"
#include "data/vumo_dialog_data.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_procedures.h"

namespace {

// A file of n points with T, P, V, the cell and every esd; its path.
std::string write_file(int n) {
  char pattern[] = "/tmp/kalvor7_data_bench_XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd >= 0) ::close(fd);
  std::ofstream out(pattern);
  out << "Title bench\nFormat T SIGT P SIGP V SIGV A SIGA B SIGB C SIGC ALPHA SIGAL BETA SIGBE GAMMA SIGGA\n";
  for (int i = 0; i < n; ++i) {
    const double t = 300 + 10 * (i % 20), p = 0.02 * i, a = 5.0 - 0.001 * i;
    out << t << " 1 " << p << " 0.01 " << a * (a + 1) * (a + 2) << " 0.05 " << a << " 0.001 " << a + 1
        << " 0.001 " << a + 2 << " 0.001 90 0.01 95.5 0.01 90 0.01\n";
  }
  return pattern;
}

// The main window with the program's own Data page procedures.
struct program {
  program() {
    kit::headless::use(user);
    kit::res::install(&kalvor7::resources());
    kit::WInitialise();
    kalvor7::initialize_main_variables();
    kalvor7::restore_builtin_procedures();
    kalvor7::main_window();
    kalvor7::control_toolbar_1(0);
    kalvor7::initial_dialogs_conditions();
  }
  kit::headless::user user;
};

void load_and_write(benchmark::State& state, bool all) {
  static program window;
  const std::string path = write_file(500);
  kalvor7::show_data_all = all;
  for (auto _ : state) {
    kalvor7::load_datafile(path);
    kalvor7::write_data_dialog();
    benchmark::DoNotOptimize(kalvor7::dat.n);
  }
  if (kalvor7::dat.n != 500) state.SkipWithError("the file did not load whole");
  kalvor7::show_data_all = false;
  std::filesystem::remove(path);
}

void BM_LoadAndWriteDataPage(benchmark::State& state) { load_and_write(state, false); }
void BM_LoadAndWriteDataPageShowAll(benchmark::State& state) { load_and_write(state, true); }
BENCHMARK(BM_LoadAndWriteDataPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndWriteDataPageShowAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
