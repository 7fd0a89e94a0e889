// "Export Plot" and "Print Plot": the file's extension choosing the format,
// the plotted numbers as text, the screen left as it was, and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/commands.h"
#include "eos_esd.h"
#include "eos_report.h"
#include "files/file_headers.h"
#include "pelk_string_utilities.h"
#include "plot/plot_export.h"
#include "plot_fixture.h"
#include "plot/vumo_isothermals.h"

namespace plot_test {
namespace {

using namespace kalvor7;
namespace fs = std::filesystem;
using fit_test::read_text;
using fit_test::write_text;

TEST(PlotExportNumbers, GeneralFieldOfFifteenWithFiveDigits) {
  const std::pair<double, const char*> cases[] = {
      {123.456, "     123.46    "}, {0.0, "     0.0000    "},      {12345.6, "     12346.    "},
      {0.05, "    0.50000E-01"},  {-0.05, "   -0.50000E-01"},     {0.1, "    0.10000    "},
      {99999.4, "     99999.    "}, {99999.6, "    0.10000E+06"}, {-123.456, "    -123.46    "},
      {1e-30, "    0.10000E-29"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(pelk_string_utilities::fortran_g(v, 15, 5), text) << v;
  EXPECT_EQ(pelk_string_utilities::fortran_g(std::nan(""), 15, 5), "            NaN");
}

TEST(PlotExportNumbers, TheExtensionIsTheFileNamesOwn) {
  const std::pair<const char*, const char*> cases[] = {
      {"plot", "bmp"}, {"x.PNG", "png"}, {"x.jpeg", "jpe"}, {"x.data", "dat"}, {"/a/my.dir/plot", "bmp"},
      {"/a/b.c/x.Eps", "eps"}, {"x.", ""},
  };
  for (const auto& [path, ext] : cases) EXPECT_EQ(export_file_extension(path), ext) << path;
}

class PlotExport : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    edat.eos(1) = bm3_eos(100.0f, 160.0f, 4.0f);
    edat.eos(2) = bm3_eos(100.0f, 140.0f, 4.5f);
    edat.eos(3) = bm3_eos(100.0f, 180.0f, 3.5f);
    iactive_eosv = {1, 1, 1};
    c_axis_x = "Pressure";
    c_axis_y = "Volume";
    var_system = "LIN";
    for (int g = 1; g <= 2; ++g) dat_grp(1, g) = 1;
    groups.clear();
    for (int g = 1; g <= 2; ++g) {
      group_series s;
      for (int i = 0; i < 3; ++i) {
        const float p = 1.0f + 2.0f * static_cast<float>(i) + 0.5f * static_cast<float>(g);
        s.x.push_back(p);
        s.y.push_back(static_cast<float>(bm3_volume(p, 100.0, 160.0, 4.0)));
        s.sx.push_back(0.05f);
        s.sy.push_back(0.02f * static_cast<float>(g));
      }
      groups.push_back({g, s});
    }
    series_routine(1, groups);
    legends_routine(1, "Pressure", "Volume");
    genpref(1).title_text = "Run 7";
    genpref(1).title_colour = 255;
    genpref(1).title_pos = "C ";
    pref_isothermals_default();
    isopref(1).group_style(2).line_on = 1;
    isoth_t(2, 1) = 500.0f;
    show_volume();
    neos_vol = 1;
    plotting_graph();
    out_dir = root_ / "out";
    fs::create_directories(out_dir);
  }

  std::string ascii() const {
    std::ostringstream out;
    save_ascii_plot(out);
    return out.str();
  }
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static int count_starting(const std::vector<std::string>& lines, const std::string& start) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }
  static std::string head(const fs::path& p, std::size_t n) {
    std::ifstream in(p, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
  }

  // The start of the program header that opens a text export.
  static std::string header_start() {
    std::ostringstream h;
    write_header_prog(h);
    return h.str().substr(0, h.str().find('\n'));
  }

  fs::path out_dir;
};

// Two groups, three curves and isotherm 2 at 500 K, byte for byte.
TEST_F(PlotExport, AsciiBlocksOfDataCurvesAndIsotherms) {
  const std::string text = ascii();
  const fs::path golden = fs::path(KALVOR7_TEST_DATA) / "fitting" / "plot_export_bm3.golden";
  const std::string expected = read_text(golden);
  if (text != expected) {
    // Kept beside the test program: the test's own folders go at its end.
    const fs::path actual = fs::read_symlink("/proc/self/exe").parent_path() / "plot_export_bm3.actual";
    std::ofstream(actual, std::ios::binary) << text;
    ADD_FAILURE() << "differs from " << golden << "; the text is in " << actual;
  }
  const auto lines = lines_of(text);
  EXPECT_EQ(count_starting(lines, "Pressure     Volume     Sigma X     Sigma Y   Group: "), 2);
  EXPECT_EQ(lines[0], "Pressure     Volume     Sigma X     Sigma Y   Group:   1");
  EXPECT_EQ(count_starting(lines, "EoS curve: "), 4);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "EoS curve:   2 Temp(K):  500.00"), 1);
}

// The isotherm blocks are those the graph draws: with the EoS curves, over
// the X extent the curves span, not in histogram mode, not against the
// datum number; the curve blocks likewise not in histogram mode.
TEST_F(PlotExport, CurveAndIsothermBlocksAreTheOnesTheGraphDraws) {
  struct graph_case {
    const char* name;
    bool data, curves, histogram;
    const char* x;
    int groups, curve_heads;
    bool isotherm;
  };
  const graph_case cases[] = {
      {"curves alone", false, true, false, "Pressure", 0, 3, true},
      {"data and curves", true, true, false, "Pressure", 2, 3, true},
      {"neither", false, false, false, "Pressure", 0, 0, false},
      {"data alone", true, false, false, "Pressure", 2, 0, false},
      {"a histogram of residuals", true, true, true, "Num. Data", 2, 0, false},
      {"against the datum number", true, true, false, "Num. Data", 2, 3, false},
  };
  for (const graph_case& c : cases) {
    SCOPED_TRACE(c.name);
    c_axis_x = c.x;
    plot_kind(1).series = [two = groups, h = c.histogram] {
      put_series(1, two);
      histog = h;
    };
    show_volume(c.data, c.curves);
    plotting_graph();
    const auto lines = lines_of(ascii());
    EXPECT_EQ(count_starting(lines, "Pressure     Volume     Sigma X"), c.groups);
    int curve_heads = 0;
    for (const auto& l : lines) curve_heads += l.rfind("EoS curve: ", 0) == 0 && l.size() == 14 ? 1 : 0;
    EXPECT_EQ(curve_heads, c.curve_heads);
    const auto at = std::find(lines.begin(), lines.end(), "EoS curve:   2 Temp(K):  500.00");
    ASSERT_EQ(at != lines.end(), c.isotherm);
    if (!c.isotherm) continue;
    ASSERT_GE(lines.end() - at, 102);
    EXPECT_NEAR(std::stof(at[2].substr(0, 15)), xmin, 1e-4 * std::abs(xmax));
    EXPECT_NEAR(std::stof(at[101].substr(0, 15)), xmax, 1e-4 * std::abs(xmax));
  }
}

// No data, BM3 with Berman expansion on EoS1 with its curve, isotherms at
// 500, 700 and 1500 K, Temperature against Volume: against temperature each
// curve is the EoS's at its reference pressure, so the graph draws the four
// lines one over the other from 0 to 600 K. The file holds the same: four
// blocks of the 100 rows drawn, none below 0 K, the isotherms headed by the
// pressure they are at, none by a temperature; every volume that of the EoS
// in double, V0(T) = V0 (1 + a0 (T - Tref) + a1 (T - Tref)^2 / 2) (Berman
// 1988) compressed to Pref.
TEST_F(PlotExport, AgainstTemperatureTheBlocksAreTheCurvesDrawnFromZeroKelvin) {
  pelk_eos::EOS_TYPE e = bm3_eos(100.0f, 160.0f, 4.0f);
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  e.params(10) = 3.0e-5f;
  e.params(11) = 1.0e-8f;
  pelk_eos::set_eos_implied_values(e);
  edat.eos(1) = e;
  iactive_eosv = {1, 0, 0};
  neos_vol = 1;
  plot_kind(1).legends = builtin_plot_kind(1).legends;
  const float temperatures[] = {500.0f, 700.0f, 1500.0f};
  for (int j = 1; j <= 3; ++j) {
    isopref(1).group_style(j).line_on = 1;
    isoth_t(j, 1) = temperatures[j - 1];
    isoth_e(j, 1) = 1;
  }
  c_axis_x = "Temperature";
  c_axis_y = "Volume";
  show_volume(false, true);
  plotting_graph();

  std::vector<const gfx::item*> drawn;
  for (const gfx::item* it : items(item_kind::line))
    if (it->points.size() == 100) drawn.push_back(it);
  ASSERT_EQ(drawn.size(), 4u) << "the EoS curve and three isotherms";
  for (const gfx::item* it : drawn)
    for (std::size_t i = 0; i < 100; ++i) {
      EXPECT_NEAR(it->points[i].x, drawn[0]->points[i].x, 1e-6) << i;
      EXPECT_NEAR(it->points[i].y, drawn[0]->points[i].y, 1e-6) << i;
    }

  const auto lines = lines_of(ascii());
  const std::string pref = pelk_string_utilities::fortran_f(e.pref, 7, 2);
  const std::vector<std::string> heads{"EoS curve:   1", "EoS curve:   1 Pref: " + pref, "EoS curve:   2 Pref: " + pref,
                                       "EoS curve:   3 Pref: " + pref};
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("EoS curve: ", 0) != 0) continue;
    seen.push_back(lines[i]);
    SCOPED_TRACE(lines[i]);
    ASSERT_GE(lines.size(), i + 102);
    EXPECT_EQ(lines[i + 1], "Temperature     Volume (\xC3\x85\xC2\xB3)");
    for (int r = 0; r < 100; ++r) {
      const std::string& row = lines[i + 2 + static_cast<std::size_t>(r)];
      const double t = std::stod(row.substr(0, 15)), v = std::stod(row.substr(15, 15));
      EXPECT_GE(t, 0.0) << r;
      EXPECT_NEAR(t, 600.0 * r / 99.0, 0.01) << r;
      const double dt = t - e.tref;
      const double v0t = 100.0 * (1.0 + 3.0e-5 * dt + 0.5e-8 * dt * dt);
      EXPECT_NEAR(v, bm3_volume(e.pref, v0t, 160.0, 4.0), 1e-4 * v) << "T " << t;  // five digits
    }
  }
  EXPECT_EQ(seen, heads);
}

// A Mie-Gruneisen-Debye EoS is in the molar units the model fixes: the
// volume axis's title and the file's headings say cm^3/mol; the same page
// with Berman expansion says Å³.
TEST_F(PlotExport, AMieGruneisenDebyeVolumeIsInCubicCentimetresPerMole) {
  plot_kind(1).legends = builtin_plot_kind(1).legends;
  neos_vol = 1;
  const std::pair<int, std::string> cases[] = {{7, "Volume (cm^3/mol)"}, {1, "Volume (\xC3\x85\xC2\xB3)"}};
  for (const auto& [itherm, title] : cases) {
    SCOPED_TRACE(title);
    pelk_eos::EOS_TYPE e = bm3_eos(11.2f, 160.0f, 4.0f);
    e.itherm = itherm;
    pelk_eos::init_eos_thermal(e);
    pelk_eos::set_eos_names(e);
    pelk_eos::set_eos_use(e);
    pelk_eos::set_eos_implied_values(e);
    edat.eos(1) = e;
    show_volume(true, true);
    plotting_graph();
    EXPECT_EQ(texts_with(title).size(), 1u) << "the Y axis title";
    const auto lines = lines_of(ascii());
    EXPECT_EQ(count_starting(lines, "Pressure     " + title + "     Sigma X     Sigma Y   Group: "), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pressure     " + title), 4) << "the curves' and the isotherm's";
  }
}

TEST_F(PlotExport, TheVcvPageWritesWhatTheLibrarysWritersGiveForEachChosenEos) {
  for (int s : {1, 3}) {
    edat.eos(s).iref(1) = edat.eos(s).iref(2) = 1;
    edat.eos(s).vcv(1, 1) = 0.0025f;
    edat.eos(s).vcv(2, 2) = 4.0f;
    edat.eos(s).vcv(1, 2) = edat.eos(s).vcv(2, 1) = 0.05f;
  }
  vclab(1) = "V0";
  vclab(2) = "K0";
  nlab = 2;
  i_axis_cx = 1;
  i_axis_cy = 2;
  eos_conf = {1, 0, 1};
  level_conf = 3;
  neos_vol = NEOS_VCV;
  std::ostringstream expected;
  for (int s : {1, 3}) {
    pelk_eos::write_info_eos(edat.eos(s), expected);
    pelk_eos::write_info_conlev(edat.eos(s), 1, 2, 3, expected);
    pelk::matrix1<float> table(3, 200);
    int n = 0;
    pelk_eos::calc_conlev(edat.eos(s), 1, 2, 3, table, n);
    pelk_eos::write_data_conlev(table, n, expected);
  }
  EXPECT_EQ(ascii(), expected.str());
  // A name that is not the EoS's: its box, and that EoS left out.
  vclab(2) = "Kxx";
  EXPECT_EQ(ascii(), "");
  ASSERT_FALSE(user.boxes().empty());
  EXPECT_EQ(user.boxes().back().request.text, "Problems with axis in V-CV Plots");
}

TEST_F(PlotExport, EachExtensionWritesItsFormatAndTheScreenStaysAsItWas) {
  const std::string screen = gfx::dump(list());
  struct ext_case {
    const char* name;
    std::string magic;  // the file's first bytes
  };
  const ext_case cases[] = {
      {"plot", "BM"},
      {"x.PNG", "\x89PNG"},
      {"x.jpeg", "\xff\xd8\xff"},
      {"x.data", header_start()},
      {"x.eps", "%!PS-Adobe-3.0 EPSF"},
      {"x.ps", "%!PS-Adobe"},
      {"x.svg", "<?xml"},
      {"x.emf", std::string("\x01\x00\x00\x00", 4)},
      {"my.dir/plot", "BM"},
  };
  fs::create_directories(out_dir / "my.dir");
  for (const ext_case& c : cases) {
    const fs::path p = out_dir / c.name;
    save_plot(p.string());
    ASSERT_TRUE(fs::exists(p)) << c.name;
    EXPECT_EQ(head(p, c.magic.size()), c.magic) << c.name;
    EXPECT_EQ(gfx::dump(list()), screen) << c.name;
  }
  EXPECT_NE(read_text(out_dir / "x.eps").find("%%BoundingBox"), std::string::npos);
  EXPECT_NE(read_text(out_dir / "x.data").find("EoS curve:   2 Temp(K):  500.00"), std::string::npos);
  EXPECT_TRUE(user.boxes().empty());
}

// Through the chooser the name as chosen is the file written and the one
// asked about: "run.<type> " (a blank at its end) beside the user's
// run.<type> is another file, and run.<type> changes only after a question
// that names it was answered Yes; the question shows the blank. Every type of
// the export.
TEST_F(PlotExport, AChosenNameIsTheFileTheOverwriteQuestionWasAbout) {
  const std::string old = "the user's own file\n";
  ASSERT_TRUE(user.boxes().empty());
  for (const char* type : {"dat", "bmp", "emf", "png", "jpg", "ps", "eps", "svg"}) {
    SCOPED_TRACE(type);
    const fs::path run = out_dir / (std::string("run.") + type);
    const std::string blank = run.string() + " ";
    write_text(run, old);
    const std::size_t before = user.boxes().size();
    user.answer_file(blank);  // no file of that name: nothing is asked
    save_plot();
    EXPECT_EQ(user.boxes().size(), before);
    EXPECT_EQ(read_text(run), old);
    ASSERT_TRUE(fs::exists(blank));
    const std::string exported = read_text(blank);
    EXPECT_NE(exported, old);

    struct answer {
      std::string chosen;
      int yes_or_no;
    };
    for (const answer& a : {answer{blank, 2}, answer{run.string(), 2}, answer{run.string(), 1}}) {
      const std::size_t asked = user.boxes().size();
      user.answer_file(a.chosen).answer_box(a.yes_or_no);
      save_plot();
      ASSERT_EQ(user.boxes().size(), asked + 1);
      // The name with a blank at its end stands between quotes, so that the
      // blank shows.
      const std::string named = a.chosen == blank ? '"' + blank + '"' : a.chosen;
      EXPECT_EQ(user.boxes().back().request.text, "Overwrite the file?\n" + named);
      EXPECT_EQ(read_text(blank), exported);
      const bool replaced = a.chosen == run.string() && a.yes_or_no == 1;
      EXPECT_EQ(read_text(run) == old, !replaced) << a.chosen << " answered " << a.yes_or_no;
    }
  }
}

// Birch-Murnaghan 3rd with Berman expansion, in its own form in the strain
// (F = K0 (1 + 1.5 (K' - 4) f), K0 180, K' 5), with data from f = -0.9 to 2
// shown: the curve and the isotherms span the data's extent, as the graph
// draws them, and its first points have no volume (f at or below -0.5).
// The file holds a row at every point of the 100 where the EoS has a
// volume, with its F, and at no other: none left out is replaced.
TEST_F(PlotExport, AnOwnFormEosWritesNoRowWhereItHasNoVolume) {
  pelk_eos::read_eos_file(std::string(KALVOR7_TEST_DATA) + "/volume_tab/ptv_bm3_berman.eos", edat.eos(1));
  ASSERT_FALSE(pelk_eos::err_eos);
  edat.eos(1).params(3) = 5.0f;
  iactive_eosv = {1, 0, 0};
  c_axis_x = "Strain";
  c_axis_y = "Norm. Press";
  for (int g = 2; g <= N_GROUPS; ++g) dat_grp(1, g) = 0;
  series_routine(1, {{1, group_series{{-0.9f, 0.5f, 2.0f}, {170.0f, 300.0f, 700.0f}, {}, {}}}});
  legends_routine(1, "Strain", "Norm. Press");
  isopref(1).group_style(1).line_on = 1;
  isoth_t(1, 1) = 700.0f;
  show_volume(true, true);
  plotting_graph();
  ASSERT_LT(xmin, -0.5f) << "the extent reaches strains without a volume";
  const double from = xmin, to = xmax;
  const fs::path file = out_dir / "own_form.dat";
  save_plot(file.string());
  const auto lines = lines_of(read_text(file));

  // Each block's rows; the 100 X of every grid in double.
  struct block {
    std::string head;
    std::vector<std::pair<double, double>> rows;
  };
  std::vector<block> blocks;
  for (const std::string& l : lines) {
    if (l.rfind("EoS curve: ", 0) == 0) blocks.push_back({l, {}});
    else if (!blocks.empty() && l.size() == 30) blocks.back().rows.push_back({std::stod(l.substr(0, 15)), std::stod(l.substr(15, 15))});
  }
  ASSERT_EQ(blocks.size(), 3u) << "the curve and the isotherms at 700 K and 500 K";
  std::vector<double> with_volume;
  for (int i = 0; i < 100; ++i) {
    const double f = from + (to - from) * i / 99.0;
    if (f > -0.5) with_volume.push_back(f);
  }
  for (const block& b : blocks) {
    SCOPED_TRACE(b.head);
    ASSERT_EQ(b.rows.size(), with_volume.size());
    for (std::size_t i = 0; i < b.rows.size(); ++i) {
      const auto [f, ff] = b.rows[i];
      EXPECT_NEAR(f, with_volume[i], 1e-4 * std::max(1.0, std::abs(f))) << i;
      EXPECT_NEAR(ff, 180.0 * (1.0 + 1.5 * f), 1e-4 * std::abs(180.0 * (1.0 + 1.5 * f)) + 0.01) << "F at f " << f;
    }
  }
}

TEST_F(PlotExport, RefusalsAndCancelsWriteNothing) {
  save_plot((out_dir / "x.xyz").string());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_NE(user.boxes()[0].request.text.find(".dat, .bmp, .emf, .png, .jpg, .ps, .eps or .svg"),
            std::string::npos);
  user.cancel_file();
  save_plot();
  EXPECT_TRUE(fs::is_empty(out_dir));
  ASSERT_EQ(user.files().size(), 1u);
  EXPECT_EQ(user.files()[0].request.title, "Kalvor7-GUI: Export Graphics Plot");

  // The normalised page has no numbers to export: its box and no file.
  i_plot = 6;
  save_plot((out_dir / "n.dat").string());
  EXPECT_EQ(user.boxes().back().request.text, "Please, Use the options from Volume,a,b,c or UVW/hkl Tabs!");
  EXPECT_TRUE(fs::is_empty(out_dir));

  // Nothing plotted: nothing happens at all for kind 0, an empty picture
  // for a kind with nothing to draw.
  i_plot = PLOT_NONE;
  save_plot((out_dir / "none.png").string());
  EXPECT_FALSE(fs::exists(out_dir / "none.png"));
  i_plot = 1;
  plot_active(1) = false;
  save_plot((out_dir / "empty.png").string());
  EXPECT_EQ(head(out_dir / "empty.png", 4), "\x89PNG");
}

TEST_F(PlotExport, AFailedTextExportKeepsTheOldFile) {
  const fs::path p = out_dir / "old.dat";
  write_text(p, "old contents\n");
  fs::create_directories(out_dir / "blocked.dat");  // a folder where the file should go
  save_plot((out_dir / "blocked.dat").string());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_NE(user.boxes()[0].request.text.find("blocked.dat"), std::string::npos);
  save_plot(p.string());
  const std::string text = read_text(p);
  EXPECT_EQ(text.find("old contents"), std::string::npos);
  EXPECT_NE(text.find("EoS curve:   1"), std::string::npos);
}

TEST_F(PlotExport, PrintSendsOnePostScriptPageToThePrintCommand) {
  const fs::path printer = root_ / "printer.sh", page = root_ / "page.ps";
  write_text(printer, "#!/bin/sh\ncp \"$1\" '" + page.string() + "'\n");
  fs::permissions(printer, fs::perms::owner_all);
  {
    fit_test::scoped_env command("KALVOR7_PRINT_COMMAND", printer.string());
    print_plot();
    kit::core::finish_commands();  // the command runs on its own
  }
  ASSERT_TRUE(fs::exists(page));
  const std::string ps = read_text(page);
  EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  std::size_t pages = 0;
  for (std::size_t at = ps.find("\n%%Page:"); at != std::string::npos; at = ps.find("\n%%Page:", at + 1)) ++pages;
  EXPECT_EQ(pages, 1u);
  EXPECT_TRUE(user.boxes().empty());

  fit_test::scoped_env missing("KALVOR7_PRINT_COMMAND", (root_ / "no-such-printer").string());
  print_plot();
  EXPECT_EQ(user.boxes().size(), 1u);
}

}  // namespace
}  // namespace plot_test
