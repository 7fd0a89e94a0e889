// The settings file: its exact lines, the round trip of both EoS, the
// reader's rules for keywords and records, and load/save around a run.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "float_compare.h"
#include "homeless_user.h"
#include "last_folder_cases.h"
#include "os/home_folder.h"
#include "pelk_eos.h"
#include "settings.h"
#include "vumo_ids.h"

namespace calc_test {
namespace {

using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;

// A BM3 volume EoS whose slots 4-8 hold every awkward form of the general
// field: the exponent form, positive and negative, side by side; a value
// between -1 and -0.1; zero; a small exponent-form value.
EOS_TYPE awkward_pv() {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = 3;
  e.iorder = 3;
  e.params(1) = 100.0f;
  e.params(2) = 160.5f;
  e.params(3) = 4.2f;
  e.params(4) = 1.5e6f;
  e.params(5) = -1.5e6f;
  e.params(6) = -0.5f;
  e.params(7) = 0.0f;
  e.params(8) = 2.0e-5f;
  return e;
}

EOS_TYPE berman_pvt() {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = 4;
  e.iorder = 3;
  e.itherm = 1;
  pelk_eos::set_eos_names(e);
  pelk_eos::init_eos_thermal(e);
  e.icross = 1;
  pelk_eos::init_eos_cross(e);
  e.tref = 300.0f;
  e.params(1) = 22.6f;
  e.params(2) = 40.1f;
  e.params(3) = 6.3f;
  e.params(8) = -0.0125f;
  e.params(10) = 3.15e-5f;
  e.params(11) = 1.2e-8f;
  e.pscale_name = "kbar";
  e.vscale_name = "cm3/mol";
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

TEST(SettingsFile, WritesTheLinesOfItsLayout) {
  EOS_TYPE e2;
  pelk_eos::init_eos_type(e2);
  e2.iorder = 0;
  pelk_eos::init_eos_thermal(e2);
  const std::string text = vumocalc::settings_text("/home/u/work", awkward_pv(), e2);
  const std::vector<std::string> lines = split_lines(text);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "!----");
  EXPECT_EQ(lines[1], "!----  Last Directory Worked");
  EXPECT_EQ(lines[2], "!----");
  EXPECT_EQ(lines[3], "  LastD = /home/u/work");
  EXPECT_EQ(lines[4], " ");

  const std::string& r1 = lines[5];
  ASSERT_EQ(r1.size(), 727u);
  EXPECT_EQ(r1.substr(0, 19), "  EoS1   3  3  0  0");
  const char* fields[] = {"  100.00    ", "  160.50    ", "  4.2000    ", " 0.15000E+07",
                          " -.15000E+07", " -.50000    ", "  0.0000    ", " 0.20000E-04"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r1.substr(19 + 12 * i, 12), fields[i]) << "slot " << i + 1;
  // Slot 30, the infinitely stiff shear modulus of model "None", is the
  // largest float; it must still read back as a float.
  EXPECT_EQ(r1.substr(19 + 12 * 29, 12), " 0.34028E+39");

  const std::string& r2 = lines[6];
  ASSERT_EQ(r2.size(), 735u);
  EXPECT_EQ(r2.substr(0, 27), "  EoS2   0  0  0  0  298.00");
  EXPECT_EQ(r2.substr(27, 12), "  1.0000    ");
  EXPECT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[7], "  EoS1Models  0  0  0  0  0");
  EXPECT_EQ(lines[8].substr(0, 15), "  EoS1PScale = ");
}

TEST(SettingsFile, BothEoSComeBackAsTheyWere) {
  const EOS_TYPE pv = awkward_pv();
  const EOS_TYPE pvt = berman_pvt();
  const std::string text = vumocalc::settings_text("/tmp", pv, pvt);
  const std::vector<std::string> lines = split_lines(text);
  const vumocalc::settings_content c = vumocalc::parse_settings(lines, '/');
  ASSERT_TRUE(c.eos[0].record);
  ASSERT_TRUE(c.eos[1].record);
  EXPECT_EQ(c.last_dir, "/tmp/");

  EOS_TYPE e1, e2;
  pelk_eos::init_eos_type(e1);
  pelk_eos::init_eos_type(e2);
  pelk_eos::init_eos_thermal(e2);
  vumocalc::apply_settings(c, e1, e2);

  // What the engine derives from the models on reading, applied to the
  // originals as well.
  EOS_TYPE want1 = pv;
  pelk_eos::set_cross_names(want1);
  pelk_eos::set_eos_names(want1);
  pelk_eos::set_eos_use(want1);
  pelk_eos::set_eos_implied_values(want1);
  const struct {
    const char* name;
    const EOS_TYPE& got;
    const EOS_TYPE& want;
  } pages[] = {{"PV", e1, want1}, {"PVT", e2, pvt}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.got.imodel, p.want.imodel);
    EXPECT_EQ(p.got.iorder, p.want.iorder);
    EXPECT_EQ(p.got.itherm, p.want.itherm);
    EXPECT_EQ(p.got.linear, p.want.linear);
    EXPECT_EQ(p.got.icross, p.want.icross);
    EXPECT_EQ(p.got.itran, p.want.itran);
    EXPECT_EQ(p.got.ishear, p.want.ishear);
    EXPECT_EQ(p.got.pscale_name, p.want.pscale_name);
    EXPECT_EQ(p.got.vscale_name, p.want.vscale_name);
    EXPECT_EQ(p.got.model, p.want.model);
    EXPECT_EQ(p.got.cmodel, p.want.cmodel);
    EXPECT_TRUE(near_rel(p.got.tref, p.want.tref, 1e-5));
    for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
      EXPECT_TRUE(near_rel(p.got.params(i), p.want.params(i), 5e-5, 1e-30)) << "slot " << i;
    EXPECT_EQ(p.got.iuse, p.want.iuse);
    EXPECT_EQ(p.got.factor, p.want.factor);
  }
}

struct parse_case {
  const char* name;
  std::vector<std::string> lines;
  bool eos1, eos2;
  const char* last_dir;
};

std::string record(int which, int count, std::string first = "  3  3  0  0") {
  std::string s = which == 1 ? "  EoS1 " : "  EoS2 ";
  s += first;
  for (int i = static_cast<int>((first.size() + 2) / 3); i < count; ++i) s += " 1.0";
  return s;
}

TEST(SettingsFile, ReaderRules) {
  const parse_case cases[] = {
      {"empty file", {}, false, false, ""},
      {"63 and 64 numbers", {record(1, 63), record(2, 64)}, true, true, ""},
      {"one number short", {record(1, 62), record(2, 63)}, false, false, ""},
      {"one number more", {record(1, 64), record(2, 65)}, false, false, ""},
      {"a word that is no number", {"  EoS1   3  3  0  0 1.0 x" + record(1, 58).substr(7)}, false, false, ""},
      {"lower-case keywords", {"lastd = /data", "eos1" + record(1, 63).substr(6)}, true, false, "/data/"},
      {"LastD without =", {"  LastD   /data/run/"}, false, false, "/data/run/"},
      {"comments and blanks", {"! EoS1 x", "# LastD = /x", "", "   "}, false, false, ""},
      {"PTV table model", {record(1, 63, " -1  3  0  0"), record(2, 64, "  3  3 -1  0")}, false, false, ""},
      {"unknown keyword", {"  Pref_V 1 2 3"}, false, false, ""},
  };
  for (const parse_case& c : cases) {
    SCOPED_TRACE(c.name);
    const vumocalc::settings_content got = vumocalc::parse_settings(c.lines, '/');
    EXPECT_EQ(got.eos[0].record, c.eos1);
    EXPECT_EQ(got.eos[1].record, c.eos2);
    EXPECT_EQ(got.last_dir, c.last_dir);
  }
}

TEST(SettingsFile, ThePvRecordNeverGivesAThermalModel) {
  const std::vector<std::string> lines{record(1, 63, "  3  3  2  1")};
  const vumocalc::settings_content c = vumocalc::parse_settings(lines, '/');
  EOS_TYPE e1, e2;
  pelk_eos::init_eos_type(e1);
  pelk_eos::init_eos_type(e2);
  vumocalc::apply_settings(c, e1, e2);
  EXPECT_EQ(e1.itherm, 0);
  EXPECT_TRUE(e1.linear);
  EXPECT_EQ(e1.imodel, 3);
}

// Written back, a record must read again: indices that the engine does not
// take are brought into range as the EoS-file reader brings them, and the
// record at exit holds them so. An order of 300, taken as it stood, filled
// its three columns with no blank before it and the record was lost at the
// next start.
TEST(SettingsFile, IndicesOutOfRangeAreBroughtIntoRangeAndTheRecordReadsBack) {
  struct row {
    const char* name;
    int which;
    const char* indices;  // model, order, thermal, linear
    int imodel, iorder, itherm;
  };
  const row rows[] = {
      {"in range", 2, "  2  4  1  0", 2, 4, 1},
      {"no model, order 0", 1, "  0  0  0  0", 0, 0, 0},
      {"order 300 without a model", 1, "  0 300  0  0", 0, 3, 0},
      {"model 12, order 9", 1, " 12  9  0  0", 0, 3, 0},
      {"order 1 of a model", 1, "  2  1  0  0", 2, 3, 0},
      {"order -5, thermal 11", 2, "  3 -5 11  0", 3, 3, 0},
      {"order 300 and model 99", 2, " 99 300  1  0", 0, 3, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string line = std::string(r.which == 1 ? "  EoS1 " : "  EoS2 ") + r.indices;
    for (int i = 4; i < (r.which == 1 ? 63 : 64); ++i) line += " 1.0";
    const vumocalc::settings_content c = vumocalc::parse_settings(std::vector<std::string>{line}, '/');
    ASSERT_TRUE(c.eos[r.which - 1].record);
    EOS_TYPE e[2];
    pelk_eos::init_eos_type(e[0]);
    pelk_eos::init_eos_type(e[1]);
    vumocalc::apply_settings(c, e[0], e[1]);
    const EOS_TYPE& got = e[r.which - 1];
    EXPECT_EQ(got.imodel, r.imodel);
    EXPECT_EQ(got.iorder, r.iorder);
    EXPECT_EQ(got.itherm, r.itherm);

    const std::string written = vumocalc::settings_record(r.which, got);
    char fields[16];
    std::snprintf(fields, sizeof fields, "%3d%3d%3d  0", r.imodel, r.iorder, r.itherm);
    EXPECT_EQ(written.substr(7, 12), fields);
    const vumocalc::settings_eos back = vumocalc::parse_settings(std::vector<std::string>{written}, '/').eos[r.which - 1];
    ASSERT_TRUE(back.record) << written.substr(0, 40);
    EXPECT_EQ(back.imodel, r.imodel);
    EXPECT_EQ(back.iorder, r.iorder);
    EXPECT_EQ(back.itherm, r.which == 1 ? 0 : r.itherm);
  }
}

// The fuzzer's find (tests/data/fuzz/calc_settings): its "EoS1 0 300.00 ..."
// record reads, is written, and reads back.
TEST(SettingsFile, TheOrder300ReproducerReadsWritesAndReadsBack) {
  const auto lines = read_lines(fs::path(KALVOR7_TEST_DATA) / "fuzz/calc_settings/order_300_record.set");
  const vumocalc::settings_content c = vumocalc::parse_settings(lines, '/');
  ASSERT_TRUE(c.eos[0].record);
  EXPECT_EQ(c.eos[0].iorder, 300);
  EOS_TYPE e1, e2;
  pelk_eos::init_eos_type(e1);
  pelk_eos::init_eos_type(e2);
  pelk_eos::init_eos_thermal(e2);
  vumocalc::apply_settings(c, e1, e2);
  EXPECT_EQ(e1.iorder, 3);
  const std::vector<std::string> again = split_lines(vumocalc::settings_text(c.last_dir, e1, e2));
  const vumocalc::settings_content back = vumocalc::parse_settings(again, '/');
  ASSERT_TRUE(back.eos[0].record);
  EXPECT_EQ(back.eos[0].imodel, e1.imodel);
  EXPECT_EQ(back.eos[0].iorder, 3);
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) EXPECT_EQ(back.eos[0].params(i), e1.params(i)) << i;
}

TEST(SettingsFile, WithoutItsExtraLinesAFileReadsAsBefore) {
  // Only the records: cross-term model and units stay at their defaults,
  // the values of the cross-term slots survive.
  const EOS_TYPE pvt = berman_pvt();
  const std::vector<std::string> lines{vumocalc::settings_record(2, pvt)};
  EOS_TYPE e1, e2;
  pelk_eos::init_eos_type(e1);
  pelk_eos::init_eos_type(e2);
  const EOS_TYPE defaults = e2;
  vumocalc::apply_settings(vumocalc::parse_settings(lines, '/'), e1, e2);
  EXPECT_EQ(e2.itherm, 1);
  EXPECT_EQ(e2.icross, 0);
  EXPECT_EQ(e2.pscale_name, defaults.pscale_name);
  EXPECT_TRUE(near_rel(e2.params(8), -0.0125f));
}

class SettingsRun : public CalcTest {};

TEST_F(SettingsRun, TheLastFolderIsEnteredAndWrittenBack) {
  const fs::path work = root_ / "work";
  fs::create_directories(work);
  write_text(settings_path(), "!----\n  LastD = " + work.string() + "\n" + vumocalc::settings_record(2, berman_pvt()) + "\n");
  std::string cwd;
  int page = 0;
  user.run([&] {
    kit::IOsDirName(cwd);
    kit::WDialogSelect(vumocalc::ids::dlg_main);
    kit::WDialogGetTab(vumocalc::ids::main_tabs, page);
  });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(cwd, work.string());
  // A PVT EoS and none on the PV page: the PVT page shows first.
  EXPECT_EQ(page, vumocalc::ids::dlg_pvt);
  const std::vector<std::string> lines = read_lines(settings_path());
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[3], "  LastD = " + work.string());
  EXPECT_EQ(lines[6].substr(0, 19), "  EoS2   4  3  1  0");
}

// The last folders of last_folder_cases: kept so that they read back, or
// not kept at all.
TEST_F(SettingsRun, ALastFolderIsKeptSoThatItReadsBackOrNotAtAll) {
  for (const kalvor7_test::last_folder_case& r : kalvor7_test::last_folder_cases) {
    SCOPED_TRACE(r.name);
    const fs::path folder = root_ / r.folder;
    fs::create_directories(folder);
    fs::remove(settings_path());
    fs::current_path(start_);
    user.run([&] { ASSERT_EQ(::chdir(folder.c_str()), 0); });
    user.close_window(0);
    ASSERT_TRUE(run_program());
    const std::string text = read_text(settings_path());
    const std::string line = "  LastD = " + (r.kept ? folder.string() + "/" : std::string());
    EXPECT_NE(text.find(line + "\n \n"), std::string::npos) << text;

    fs::current_path(start_);
    std::string cwd;
    user.run([&] { kit::IOsDirName(cwd); });
    user.close_window(0);
    ASSERT_TRUE(run_program());
    EXPECT_EQ(cwd, r.kept ? folder.string() : start_.string()) << "the next start";
  }
}

TEST_F(SettingsRun, AnUnwritableFileIsToldAndTheProgramStillEnds) {
  fs::create_directories(settings_path());  // a folder where the file should be
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(status_, 0);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text,
            " The setting file could not open in " + settings_path().string() + ": Is a directory");
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
}

// A settings file that is no plain file: a FIFO (a plain open would wait for
// a writer for good) and a link to /dev/zero (read without end). The program
// starts, says once that the file could not be read, and ends normally; the
// exit leaves the file as it was without a second word.
class NoPlainSettings : public SettingsRun {
 protected:
  void expect_passed_over() {
    user.close_window(0);
    ASSERT_TRUE(run_program());
    EXPECT_EQ(status_, 0);
    const std::string path = settings_path().string();
    // Said once, at the start: the exit leaves the file alone without a word.
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].request.text, " The setting file could not be read in " + path);
  }
};

TEST_F(NoPlainSettings, AFifo) {
  ASSERT_EQ(::mkfifo(settings_path().c_str(), 0600), 0);
  expect_passed_over();
  EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(settings_path())));
}

TEST_F(NoPlainSettings, ALinkToDevZero) {
  fs::create_symlink("/dev/zero", settings_path());
  expect_passed_over();
  EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(settings_path())));
}

// A plain file that is no text is not read either, and the exit does not
// write over what may be a file of the user's.
TEST_F(NoPlainSettings, AFileWithANulByteIsKeptAsItIs) {
  std::string bytes = "LastD = /tmp\n";
  bytes += '\0';
  bytes += " some binary\n";
  std::ofstream(settings_path(), std::ios::binary) << bytes;
  expect_passed_over();
  std::ifstream in(settings_path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(SettingsRun, WithoutHomeTheUsersHomeFromThePasswordDatabaseIsTaken) {
  // Never the file-system root: HOME unset, empty or blank means the home
  // folder the system keeps for the user.
  const std::string home = kit::os::password_database_home();
  for (const char* value : {static_cast<const char*>(nullptr), "", "   "}) {
    SCOPED_TRACE(value ? "'" + std::string(value) + "'" : "unset");
    if (value) ::setenv("HOME", value, 1);
    else ::unsetenv("HOME");
    vumocalc::set_settings_folder();
    EXPECT_EQ(vumocalc::var_setting, home.empty() ? "" : home + (home.back() == '/' ? "" : "/"));
    EXPECT_NE(vumocalc::settings_file_path(), "/.vumocalc_set");
  }
}

TEST_F(SettingsRun, WithNoHomeAtAllNothingIsReadOrWrittenAndTheUserIsToldOnce) {
  // A user the password database does not know, HOME unset: one message at
  // start, a normal run, no settings file anywhere (not at "/"), and no box
  // at exit.
  const bool root_file = fs::exists("/.vumocalc_set");
  const std::optional<kalvor7_test::homeless_run> got = kalvor7_test::run_without_home(root_, [&](std::string& notes) {
    user.close_window(0);
    if (!run_program()) notes += "the script ran out\n";
    if (status_ != 0) notes += "exit status " + std::to_string(status_) + "\n";
    for (const auto& box : user.boxes()) notes += "box: " + box.request.text + "\n";
    const std::string told = "box: " + kit::os::no_home_message(".vumocalc_set") + "\n";
    if (notes == told) notes.clear();
    if (!root_file && fs::exists("/.vumocalc_set")) notes += "a settings file at /\n";
    for (const fs::path& dir : {home_, start_})
      for (const auto& e : fs::directory_iterator(dir)) notes += "written: " + e.path().string() + "\n";
    return notes.empty() ? 0 : 1;
  });
  if (!got) GTEST_SKIP() << "only the superuser can run a test as a user without a home";
  EXPECT_EQ(got->status, 0) << got->notes;
  EXPECT_EQ(fs::exists("/.vumocalc_set"), root_file);
}

}  // namespace
}  // namespace calc_test
