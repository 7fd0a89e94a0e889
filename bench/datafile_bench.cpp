// Reading a data file of 10,000 P-T-V points with esds, and writing one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "pelk_eos.h"

namespace {

constexpr int n_points = 10000;

// A file in a folder of its own under the system's temporary folder, removed
// when the program ends.
class ptv_file {
 public:
  ptv_file() {
    // The process id in the folder name keeps two runs at the same time from sharing or deleting
    // each other's file.
    dir_ = std::filesystem::temp_directory_path() / ("kalvor7_datafile_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    path_ = dir_ / "ptv10000.dat";
    std::ofstream out(path_);
    out << "Title  Synthetic P-T-V data, " << n_points << " points\n"
        << "# generated for the benchmark\n"
        << "TScale C\nPScale GPa\nVScale A^3\n"
        << "Format T SIGT P SIGP V SIGV\n";
    // Temperature runs through 100 steps of 10 while pressure holds, then pressure rises by 0.1.
    // Point 250 gets t = 25 + 50 x 10 = 525, p = 0.0001 + 2 x 0.1 = 0.2001 and v about 114.445.
    for (int i = 0; i < n_points; ++i) {
      const double t = 25.0 + (i % 100) * 10.0;
      const double p = 0.0001 + (i / 100) * 0.1;
      const double v = 112.98 * (1.0 - 0.01 * p) * (1.0 + 3.0e-5 * (t - 25.0));
      out << t << " 0.5 " << p << " 0.002 " << v << " 0.011";
      // Every 50th line ends in a remark, so the reader also has to deal with text after the
      // numbers.
      if (i % 50 == 0) out << "   # run " << i / 50;
      out << '\n';
    }
  }
  ~ptv_file() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path dir_, path_;
};

const ptv_file& shared_file() {
  // Written on first use and shared by both benchmarks, whichever runs first.
  static const ptv_file file;
  return file;
}

void BM_ReadPtvDataFile(benchmark::State& state) {
  const std::string path = shared_file().path();
  for (auto _ : state) {
    // A new list for each read, so its set-up and release are part of the time.
    pelk_eos::EOS_DATA_LIST_TYPE dat;
    pelk_eos::read_eos_datafile(path, dat);
    if (pelk_eos::err_eos || dat.n != n_points) {
      state.SkipWithError(pelk_eos::err_eos_mess.c_str());
      break;
    }
    benchmark::DoNotOptimize(dat.eosd(dat.n).v);
  }
  state.SetItemsProcessed(state.iterations() * n_points);
}
BENCHMARK(BM_ReadPtvDataFile)->Unit(benchmark::kMillisecond);

void BM_WritePtvDataFile(benchmark::State& state) {
  pelk_eos::EOS_DATA_LIST_TYPE dat;
  // Read once outside the loop; only the writing is timed, and into memory, so disc speed plays no
  // part.
  pelk_eos::read_eos_datafile(shared_file().path(), dat);
  for (auto _ : state) {
    std::ostringstream out;
    pelk_eos::write_eos_datafile(dat, out);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * n_points);
}
BENCHMARK(BM_WritePtvDataFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
