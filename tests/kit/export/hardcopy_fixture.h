// Hard copies of the demonstration's sample plot: a folder of the test's
// own in the build folder, the calls the fitting program's export makes,
// readers of the files written (libpng, libjpeg, a bitmap reader written
// from the format here), and the outside programs that check and render
// them (identify, ghostscript, rsvg-convert, emf2svg-conv, xmllint).
#ifndef KALVOR7_TESTS_KIT_HARDCOPY_FIXTURE_H
#define KALVOR7_TESTS_KIT_HARDCOPY_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/hardcopy.h"
#include "gfx_fixture.h"

namespace kit_test {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put_file(const fs::path& p, const std::string& contents) {
  std::ofstream(p, std::ios::binary) << contents;
}

// What a command printed (standard output and error) and its exit status.
// The test's own paths only: they are quoted for the shell popen uses.
struct ran {
  std::string output;
  int status = -1;
};
inline ran run(const std::string& command) {
  ran r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
inline std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// 8-bit RGB pixels, rows top down.
struct image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  bool empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* at(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

image read_png(const fs::path& p);
image read_jpeg(const fs::path& p);
// A 24-bit uncompressed Windows bitmap; empty when it is anything else.
image read_bmp(const fs::path& p);

// The colours the probes tell apart (anti-aliased and JPEG pixels included).
enum class hue { white, black, red, blue, other };
hue hue_of(const std::uint8_t* px);
const char* name_of(hue h);

// A place of the plot in window space that must show (or must not show) a
// colour within `radius` pixels.
struct probe {
  std::string name;
  kit::gfx::point at;
  hue expect = hue::white;
  int radius = 0;
  bool absent = false;  // true: no pixel of that colour there
};
// Several: the title's box holds a pixel of its colour.
struct region_probe {
  std::string name;
  kit::gfx::rect box;
  hue expect = hue::red;
};

// Window space to the pixels of a rendered file.
struct placement {
  double x0 = 0.0, y0 = 0.0;  // pixel of window (0, 1), the top left
  double width = 0.0, height = 0.0;  // pixels across the window
  kit::gfx::point pixel(const kit::gfx::point& w) const { return {x0 + w.x * width, y0 + (1.0 - w.y) * height}; }
};

// Empty when every probe holds; otherwise what failed.
std::string check_probes(const image& im, const placement& where, const std::vector<probe>& probes,
                         const std::vector<region_probe>& regions);

class HardcopyTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::path(KALVOR7_BUILD_DIR) / "hardcopy" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  // As the fitting program exports: the driver (and an option), a hard
  // copy to the file, the redraw, the end.
  void export_sample(int driver, int option, int value, const fs::path& file) {
    kit::IGrHardCopySelect(1, driver);
    if (option != 0) kit::IGrHardCopyOptions(option, value);
    kit::IGrHardCopy(file.string());
    kitdemo::draw_sample_plot(pane);
    kit::IGrHardCopy("S");
  }

  // The entries of the test's folder (a temporary file left behind shows).
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The probes of the sample plot, from its display list on the pane:
  // background outside the drawing area and inside the plot, the frame,
  // the largest red and blue bars, a data marker's ring, the title's colour,
  // and no curve where the plot clips it.
  void sample_probes(std::vector<probe>& probes, std::vector<region_probe>& regions) const;

  fs::path dir;
};

}  // namespace kit_test

#endif
