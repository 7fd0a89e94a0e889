// A small stand-in for a coverage-guided fuzzer, so every reader of outside
// input is fuzzed in every test run, with any compiler: each seed of the
// corpus is run, then mutated copies (byte flips, inserted digits, signs,
// separators and brackets, cut and doubled spans, spliced seeds) for a
// bounded count and time. The same target links into a libFuzzer binary when
// the compiler is clang.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> load_corpus(const std::filesystem::path& dir) {
  std::vector<std::string> seeds;
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (seeds.empty()) seeds.emplace_back("");
  return seeds;
}

std::string mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng) {
  static const char* pieces[] = {"0",  "9",   "-",   "+",  ".",  "E",  "e-45", "(",   ")",  "=",  ",",
                                 " ",  "\t",  "\n",  "!",  "#",  "1e38", "-1e38", "NaN", "Inf", "999999999999",
                                 "\r", "\0", "((((", "))))", "1.2.3", "()"};
  const int rounds = 1 + static_cast<int>(rng() % 6);
  for (int r = 0; r < rounds; ++r) {
    const std::size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 7) {
      case 0:
        if (!s.empty()) s[pos % s.size()] = static_cast<char>(rng() & 0xff);
        break;
      case 1: {
        const char* p = pieces[rng() % std::size(pieces)];
        s.insert(pos, p[0] ? std::string(p) : std::string(1, '\0'));
        break;
      }
      case 2:
        if (!s.empty()) s.erase(pos % s.size(), 1 + rng() % 8);
        break;
      case 3:
        if (!s.empty()) {
          const std::size_t a = rng() % s.size();
          const std::size_t len = 1 + rng() % std::min<std::size_t>(64, s.size() - a);
          s.insert(pos, s.substr(a, len));
        }
        break;
      case 4: {
        const std::string& o = seeds[rng() % seeds.size()];
        if (!o.empty()) s.insert(pos, o.substr(rng() % o.size(), 1 + rng() % 80));
        break;
      }
      case 5:
        s.insert(pos, std::string(1 + rng() % 300, static_cast<char>("x 9-("[rng() % 5])));
        break;
      default:
        if (!s.empty()) s.resize(rng() % s.size());
        break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-dir [runs] [seconds]\n", argv[0]);
    return 2;
  }
  const long runs = argc > 2 ? std::atol(argv[2]) : 20000;
  const double seconds = argc > 3 ? std::atof(argv[3]) : 5.0;
  const auto seeds = load_corpus(argv[1]);
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  std::mt19937 rng(12345);
  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (; done < runs; ++done) {
    if ((done & 63) == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
      break;
    const std::string m = mutate(seeds[rng() % seeds.size()], seeds, rng);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(m.data()), m.size());
  }
  std::printf("%ld mutated inputs over %zu seeds, no crash\n", done, seeds.size());
  return 0;
}
