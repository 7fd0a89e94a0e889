// The demonstration's Export and Print commands on its plot pane, driven
// through its loop by the scripted user: the extension chooses the format
// as the fitting program's export does, the chooser asks unless a name was
// given, the file is the plot, and the plot on the screen stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "core/commands.h"
#include "hardcopy_fixture.h"

namespace {

using namespace kit_test;
using kit::hardcopy::format;

// An export's extension picks the driver and option by its first two
// letters; any other keeps what was selected last (SVG here).
TEST(ExportExtension, ChoosesTheFormatByItsFirstTwoLetters) {
  struct row {
    const char* name;
    const char* extension;
    bool chosen;
    format after;
  };
  const row rows[] = {
      {"plot", "bmp", true, format::bmp},          {"plot.bmp", "bmp", true, format::bmp},
      {"PLOT.PNG", "png", true, format::png},      {"a.jpeg", "jpe", true, format::jpeg},
      {"a.jpg", "jpg", true, format::jpeg},        {"a.emf", "emf", true, format::emf},
      {"a.ps", "ps", true, format::ps},            {"a.eps", "eps", true, format::eps},
      {"a.Svgz", "svg", true, format::svg},        {"a.b.png", "png", true, format::png},
      {"a.dat", "dat", false, format::svg},        {"a.xyz", "xyz", false, format::svg},
      {"a.", "", false, format::svg},              {"dir.v2/plot", "v2/", false, format::svg},
      {"a.p", "p", false, format::svg},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    kit::hardcopy::reset();
    kit::IGrHardCopySelect(1, kit::hardcopy::DriverSvg);
    EXPECT_EQ(kit::hardcopy::export_extension(r.name), r.extension);
    EXPECT_EQ(kit::hardcopy::select_by_extension(r.name), r.chosen);
    EXPECT_EQ(kit::hardcopy::selected_format(), r.after);
  }
  kit::hardcopy::reset();
}

class KitdemoExport : public HardcopyTest {
 protected:
  void SetUp() override {
    HardcopyTest::SetUp();
    for (const char* name : {"KALVOR7_PRINT_COMMAND", "TMPDIR"}) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    kitdemo::set_trace(nullptr);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    kitdemo::export_name().clear();
    HardcopyTest::TearDown();
  }

  // The demo's plot pane while its loop runs.
  static int plot_pane() {
    for (const kit::core::window_state& w : kit::core::state().windows)
      if (w.graphics) return w.handle;
    return -1;
  }
  static std::string status() {
    const auto& texts = kit::core::state().status_texts;
    return texts.empty() ? std::string() : texts[0];
  }
  // Runs the demo: a look at the pane before, the commands, a look after.
  void run_demo(std::initializer_list<int> commands) {
    user.run([&] { before = kit::headless::graphics_dump(plot_pane()); });
    for (int c : commands) user.toolbar(c).run([&] { echoes.push_back(status()); });
    user.run([&] { after = kit::headless::graphics_dump(plot_pane()); }).close_window(0);
    EXPECT_EQ(kitdemo::run(), 0);
  }

  std::map<std::string, std::optional<std::string>> saved_;
  std::string before, after;
  std::vector<std::string> echoes;
};

TEST_F(KitdemoExport, ExportAsksForTheFileAndWritesItsFormat) {
  const fs::path png = dir / "plot.png", eps = dir / "plot.EPS";
  user.answer_file(png.string()).answer_file(eps.string()).cancel_file();
  run_demo({kitdemo::CMD_EXPORT, kitdemo::CMD_EXPORT, kitdemo::CMD_EXPORT});
  ASSERT_EQ(user.files().size(), 3u);
  const auto& asked = user.files()[0].request;
  EXPECT_EQ(asked.title, "Kit Demo: Export Graphics Plot");
  EXPECT_NE(asked.flags & kit::SelectSave, 0);
  EXPECT_NE(asked.filter.find("|*.png|"), std::string::npos);
  const image im = read_png(png);
  EXPECT_EQ(im.width, 1600);
  EXPECT_GT(im.height, 0);
  EXPECT_EQ(slurp(eps).rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
  EXPECT_EQ(echoes, (std::vector<std::string>{"Exported " + png.string(), "Exported " + eps.string(),
                                              "Exported " + eps.string()}))
      << "a cancelled chooser writes nothing and tells nothing";
  EXPECT_EQ(entries(), (std::vector<std::string>{"plot.EPS", "plot.png"}));
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(after, before) << "the plot on the screen is as it was";
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(KitdemoExport, AGivenNameIsWrittenWithoutAsking) {
  const fs::path svg = dir / "given.svg";
  kitdemo::export_name() = svg.string();
  run_demo({kitdemo::CMD_EXPORT});
  EXPECT_TRUE(user.files().empty());
  const std::string text = slurp(svg);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("viewBox"), std::string::npos);
  EXPECT_EQ(echoes, std::vector<std::string>{"Exported " + svg.string()});
}

TEST_F(KitdemoExport, AFailedExportIsToldOnceAndSaysSo) {
  kitdemo::export_name() = (dir / "missing" / "plot.png").string();
  run_demo({kitdemo::CMD_EXPORT});
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  EXPECT_NE(user.boxes()[0].request.text.find(kitdemo::export_name()), std::string::npos);
  EXPECT_EQ(echoes, std::vector<std::string>{"Export failed"});
  EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(KitdemoExport, PrintHandsOnePostScriptPageToThePrintCommand) {
  const fs::path printed = dir / "printed.ps", temp = dir / "tmp";
  fs::create_directories(temp);
  ::setenv("TMPDIR", temp.c_str(), 1);
  ::setenv("KALVOR7_PRINT_COMMAND", (std::string(KIT_PRINT_COPY) + " " + printed.string()).c_str(), 1);
  // An export to SVG before: Print selects PostScript itself.
  kitdemo::export_name() = (dir / "first.svg").string();
  run_demo({kitdemo::CMD_EXPORT, kitdemo::CMD_PRINT});
  kit::core::finish_commands();  // the print command runs on its own
  const std::string ps = slurp(printed);
  EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  EXPECT_NE(ps.find("\n%%Page: 1"), std::string::npos);
  EXPECT_EQ(echoes.back(), "Printed");
  EXPECT_TRUE(fs::is_empty(temp)) << "the page's temporary file is removed";
  EXPECT_EQ(after, before);
}

// The page was handed over ("Printed"); the command's failure, which comes
// later, is told in the box when the loop next looks (or here, at the end).
TEST_F(KitdemoExport, AFailingPrintCommandIsToldWithItsStatus) {
  ::setenv("KALVOR7_PRINT_COMMAND", KIT_PRINT_COPY " --exit 3", 1);
  run_demo({kitdemo::CMD_PRINT});
  kit::core::finish_commands();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_NE(user.boxes()[0].request.text.find("exit status 3"), std::string::npos) << user.boxes()[0].request.text;
  EXPECT_EQ(echoes, std::vector<std::string>{"Printed"});
}

}  // namespace
