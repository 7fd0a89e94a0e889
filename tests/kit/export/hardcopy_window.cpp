// Hard copies from kitdemo in a real window under Xvfb: the plot pane's
// Export writes the file named on the command line in the format of its
// extension, read back by the readers of the headless tests, and the
// pixels of the plot on the screen are the same before and after; Print
// hands one PostScript page to the print command the display's resources
// name (-xrm 'Wint*printCommand: ...').
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "hardcopy_fixture.h"
#include "xvfb_session.h"

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using kit_test::image;
using kit_test::slurp;

constexpr int CMD_EXPORT = 39004, CMD_PRINT = 39005;

struct exported {
  const char* extension;
  // Empty when the file is what the extension names.
  std::string (*check)(const fs::path& file);
};

std::string raster(const image& im) {
  if (im.empty()) return "not readable";
  if (im.width != 1600) return "width " + std::to_string(im.width);
  return {};
}
std::string starts(const fs::path& file, const std::string& head) {
  return slurp(file).rfind(head, 0) == 0 ? std::string() : "does not start with " + head;
}
std::string one_page(const fs::path& file) {
  const std::string ps = slurp(file);
  if (ps.rfind("%!PS-Adobe-3.0\n", 0) != 0) return "not PostScript";
  int pages = 0;
  for (std::size_t at = ps.find("\n%%Page:"); at != std::string::npos; at = ps.find("\n%%Page:", at + 1)) ++pages;
  return pages == 1 ? std::string() : std::to_string(pages) + " pages";
}
// An enhanced metafile: its header record first, with the " EMF" signature.
std::string metafile(const fs::path& file) {
  const std::string emf = slurp(file);
  if (emf.size() < 88 || emf.compare(0, 4, std::string("\x01\0\0\0", 4)) != 0) return "no header record";
  return emf.compare(40, 4, " EMF") == 0 ? std::string() : "no signature";
}

const exported formats[] = {
    {"png", [](const fs::path& f) { return raster(kit_test::read_png(f)); }},
    {"bmp", [](const fs::path& f) { return raster(kit_test::read_bmp(f)); }},
    {"jpg", [](const fs::path& f) { return raster(kit_test::read_jpeg(f)); }},
    {"emf", metafile},
    {"ps", one_page},
    {"eps", [](const fs::path& f) { return starts(f, "%!PS-Adobe-3.0 EPSF-3.0"); }},
    {"svg", [](const fs::path& f) { return slurp(f).find("<svg") != std::string::npos ? std::string() : "no svg"; }},
};

void PrintTo(const exported& e, std::ostream* os) { *os << e.extension; }

// Pixels that are not white: the plot is on the screen.
long ink(const ScreenArea& a) {
  long n = 0;
  for (std::uint32_t c : a.rgb) n += c != white;
  return n;
}

class KitdemoHardcopy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << x.error();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::path(KALVOR7_BUILD_DIR) / "hardcopy_window" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "tmp");
    trace = (dir / "kitdemo.trace").string();
  }

  void start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{KALVOR7_KITDEMO};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    app = x.start(argv, trace, {"KALVOR7_PRINT_COMMAND=", "TMPDIR=" + (dir / "tmp").string()});
    ASSERT_TRUE(app.started());
    root = x.wait_window("^Kit Demo$");
    ASSERT_FALSE(root.empty()) << read_file(trace) << read_file(trace + ".stderr");
    pane = x.wait_window("^kit:graphics:[0-9]+$");
    ASSERT_FALSE(pane.empty());
    ASSERT_TRUE(wait_for_text(trace, "redraws 1\n")) << read_file(trace);
  }

  // What the pane shows, with the pointer out of the way (no tool tip).
  ScreenArea shown() {
    x.run({"xdotool", "mousemove", "1270", "1015"});
    std::this_thread::sleep_for(300ms);
    ScreenArea a;
    EXPECT_TRUE(x.screen_area(pane, a));
    return a;
  }

  void command(int id, const std::string& echoed) {
    const std::string button = x.wait_window("^kit:command:" + std::to_string(id) + "$");
    ASSERT_FALSE(button.empty()) << "no button " << id;
    ASSERT_TRUE(x.click(button, 6, 6));
    ASSERT_TRUE(wait_for_text(trace, "echo " + echoed + "\n")) << read_file(trace);
  }

  void close() {
    ASSERT_TRUE(x.send_close(root));
    const auto status = app.wait(30s);
    ASSERT_TRUE(status.has_value()) << "kitdemo did not end";
    EXPECT_EQ(*status, 0) << read_file(trace + ".stderr");
  }
  // A passing test leaves no export behind (a bitmap of a tall pane is
  // large); a failing one keeps its files to look at.
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  XvfbSession x;
  Process app;
  fs::path dir;
  std::string trace, root, pane;
};

class HardcopyWindow : public KitdemoHardcopy, public ::testing::WithParamInterface<exported> {};

TEST_P(HardcopyWindow, ExportWritesTheFileAndLeavesTheScreenAsItWas) {
  const fs::path file = dir / (std::string("plot.") + GetParam().extension);
  start({"--export", file.string()});
  const ScreenArea before = shown();
  command(CMD_EXPORT, "Exported " + file.string());
  const ScreenArea after = shown();
  EXPECT_EQ(GetParam().check(file), "") << file;
  ASSERT_GT(before.width, 100);
  EXPECT_GT(ink(before), 2000) << "the plot is not on the screen";
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_TRUE(after.rgb == before.rgb) << "the plot on the screen changed";
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  close();
}

INSTANTIATE_TEST_SUITE_P(Formats, HardcopyWindow, ::testing::ValuesIn(formats),
                         [](const ::testing::TestParamInfo<exported>& p) { return std::string(p.param.extension); });

using PrintWindow = KitdemoHardcopy;

TEST_F(PrintWindow, PrintGoesToTheCommandTheDisplaysResourcesName) {
  const fs::path printed = dir / "printed.ps";
  start({"-xrm", std::string("Wint*printCommand: ") + KIT_PRINT_COPY + " " + printed.string()});
  const ScreenArea before = shown();
  command(CMD_PRINT, "Printed");
  // The print command runs on its own: the page arrives, and its private
  // file goes, when it has ended.
  for (int i = 0; i < 100 && !(one_page(printed).empty() && fs::is_empty(dir / "tmp")); ++i)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(one_page(printed), "");
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the page's private file is removed";
  EXPECT_TRUE(shown().rgb == before.rgb) << "the plot on the screen changed";
  const std::string shot = (fs::path(KALVOR7_BUILD_DIR) / "kitdemo_print_window.png").string();
  EXPECT_TRUE(x.screenshot(shot));
  close();
}

}  // namespace
