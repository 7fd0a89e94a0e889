// The file readers on large inputs: a 100 MB data file of P-T-V points, a
// 100 MB EoS file of many blocks, 100 MB of blank lines (ended by LF, by CR
// LF or by a CR alone, or holding a blank each) through each reader, and a
// 2 GB sparse file (all NUL bytes) that each reader must refuse.
//
// Each read runs in a child process, so that its peak memory is its own: the
// child's high-water mark (ru_maxrss) less its size just before the read,
// reported as peak_MB and as a multiple of the file's size (x_file). The
// time is the processor time the child spent in the read (user and system),
// which other work on a shared machine does not stretch as it stretches the
// wall-clock time; wall_s gives that too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "pelk_eos.h"

namespace {

namespace fs = std::filesystem;
using namespace pelk_eos;

constexpr std::uintmax_t hundred_mb = 100u * 1000u * 1000u;
constexpr std::uintmax_t two_gb = 2ull * 1024u * 1024u * 1024u;

class bench_folder {
 public:
  bench_folder() {
    dir_ = fs::temp_directory_path() / ("kalvor7_file_readers_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~bench_folder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  fs::path dir_;
};

const bench_folder& folder() {
  static const bench_folder f;
  return f;
}

// Writes `piece` again and again until the file holds at least `size` bytes.
void repeat_into(const fs::path& path, const std::string& head, const std::string& piece, std::uintmax_t size) {
  std::ofstream out(path, std::ios::binary);
  out << head;
  for (std::uintmax_t written = head.size(); written < size; written += piece.size()) out << piece;
}

std::string data_file() {
  static const std::string path = [] {
    const fs::path p = folder() / "ptv100mb.dat";
    std::ostringstream points;
    for (int i = 0; i < 1000; ++i) {
      const double t = 25.0 + (i % 100) * 10.0;
      const double pr = 0.0001 + (i / 100) * 0.1;
      const double v = 112.98 * (1.0 - 0.01 * pr) * (1.0 + 3.0e-5 * (t - 25.0));
      points << t << " 0.5 " << pr << " 0.002 " << v << " 0.011";
      if (i % 50 == 0) points << "   # run " << i / 50;
      points << '\n';
    }
    repeat_into(p, "Title  Synthetic P-T-V data\nTScale C\nPScale GPa\nVScale A^3\nFormat T SIGT P SIGP V SIGV\n",
                points.str(), hundred_mb);
    return p.string();
  }();
  return path;
}

std::string eos_file() {
  static const std::string path = [] {
    const fs::path p = folder() / "blocks100mb.eos";
    EOS_TYPE e;
    init_eos_type(e, std::nullopt, 1);
    e.imodel = 2;
    e.iorder = 3;
    e.title = "Pyrope garnet, BM3 and Berman";
    e.params(1) = 1503.2f;
    e.params(2) = 171.3f;
    e.params(3) = 4.42f;
    e.params(10) = 2.5e-5f;
    e.params(11) = 1.0e-8f;
    for (int i = 1; i <= 3; ++i) e.vcv(i, i) = 0.01f * static_cast<float>(i);
    set_eos_names(e);
    set_eos_use(e);
    std::ostringstream block;
    write_eos_file(e, block);
    repeat_into(p, "", block.str(), hundred_mb);
    return p.string();
  }();
  return path;
}

// 100 MB of blank lines of one kind: empty ones ended by a line feed, by a
// carriage return and line feed or by a carriage return alone, or holding
// one blank each.
enum class blank_kind { lf, crlf, blank, cr };

// Each file is written once, when first asked for.
std::string blank_lines_file(blank_kind kind) {
  const auto write = [](const char* name, std::string_view line) {
    const fs::path p = folder() / name;
    std::string piece;
    while (piece.size() < (1u << 16)) piece += line;
    repeat_into(p, "", piece, hundred_mb);
    return p.string();
  };
  switch (kind) {
    case blank_kind::crlf: {
      static const std::string path = write("blank100mb_crlf.txt", "\r\n");
      return path;
    }
    case blank_kind::blank: {
      static const std::string path = write("blank100mb_blanks.txt", " \n");
      return path;
    }
    case blank_kind::cr: {
      static const std::string path = write("blank100mb_cr.txt", "\r");
      return path;
    }
    case blank_kind::lf: break;
  }
  static const std::string path = write("blank100mb.txt", "\n");
  return path;
}

// 2 GB of NUL bytes that take no room on the disc.
std::string sparse_file() {
  static const std::string path = [] {
    const fs::path p = folder() / "sparse2gb.dat";
    { std::ofstream touch(p, std::ios::binary); }
    fs::resize_file(p, two_gb);
    return p.string();
  }();
  return path;
}

long resident_kb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

double cpu_seconds() {
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1.0e-6 * static_cast<double>(t.tv_usec); };
  return s(ru.ru_utime) + s(ru.ru_stime);
}

struct child_report {
  double seconds = 0.0;  // processor time
  double wall = 0.0;
  long peak_kb = 0;
  bool failed = false;  // err_eos after the read
};

// Runs `read` in a child; false when the child did not report.
bool in_child(const std::function<bool()>& read, child_report& report) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    child_report r;
    const long before = resident_kb();
    const double cpu0 = cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    r.failed = !read();
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.seconds = cpu_seconds() - cpu0;
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    r.peak_kb = ru.ru_maxrss - before;
    (void)!::write(fds[1], &r, sizeof r);
    ::_exit(0);
  }
  ::close(fds[1]);
  const bool got = ::read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return got;
}

// `expect_refusal`: the read must end with err_eos set (the sparse file).
void run_reads(benchmark::State& state, const std::string& path, bool expect_refusal,
               const std::function<bool()>& read) {
  const double file_mb = static_cast<double>(fs::file_size(path)) / 1.0e6;
  child_report r;
  for (auto _ : state) {
    if (!in_child(read, r)) {
      state.SkipWithError("the child did not report");
      return;
    }
    if (r.failed != expect_refusal) {
      state.SkipWithError(expect_refusal ? "the file was not refused" : "the file did not read");
      return;
    }
    state.SetIterationTime(r.seconds);
  }
  state.counters["file_MB"] = file_mb;
  state.counters["wall_s"] = r.wall;
  state.counters["peak_MB"] = static_cast<double>(r.peak_kb) / 1000.0;
  state.counters["x_file"] = static_cast<double>(r.peak_kb) / 1000.0 / file_mb;
}

bool read_data(const std::string& path) {
  EOS_DATA_LIST_TYPE dat;
  read_eos_datafile(path, dat);
  benchmark::DoNotOptimize(dat.n);
  return !err_eos;
}

bool read_eos(const std::string& path) {
  EOS_TYPE eos;
  read_eos_file(path, eos);
  benchmark::DoNotOptimize(eos.params(1));
  return !err_eos;
}

void BM_DataFile100MB(benchmark::State& state) {
  const std::string path = data_file();
  run_reads(state, path, false, [&] { return read_data(path); });
}
BENCHMARK(BM_DataFile100MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EosFile100MBOfBlocks(benchmark::State& state) {
  const std::string path = eos_file();
  run_reads(state, path, false, [&] { return read_eos(path); });
}
BENCHMARK(BM_EosFile100MBOfBlocks)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Blank lines only: no Format line, no EoS; both refuse it at the end. The
// argument is the kind of blank line (blank_kind).
void BM_DataFile100MBBlankLines(benchmark::State& state) {
  const std::string path = blank_lines_file(static_cast<blank_kind>(state.range(0)));
  run_reads(state, path, true, [&] { return read_data(path); });
}
BENCHMARK(BM_DataFile100MBBlankLines)
    ->ArgName("lf0_crlf1_blank2_cr3")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_EosFile100MBBlankLines(benchmark::State& state) {
  const std::string path = blank_lines_file(static_cast<blank_kind>(state.range(0)));
  run_reads(state, path, true, [&] { return read_eos(path); });
}
BENCHMARK(BM_EosFile100MBBlankLines)
    ->ArgName("lf0_crlf1_blank2_cr3")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_DataFileSparse2GB(benchmark::State& state) {
  const std::string path = sparse_file();
  run_reads(state, path, true, [&] { return read_data(path); });
}
BENCHMARK(BM_DataFileSparse2GB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EosFileSparse2GB(benchmark::State& state) {
  const std::string path = sparse_file();
  run_reads(state, path, true, [&] { return read_eos(path); });
}
BENCHMARK(BM_EosFileSparse2GB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
