// The settings file: its lines byte for byte against a golden file written
// from the layout alone, the round trip, the reader's rules and messages,
// where the file lives on both platform behaviours, and load/save around a
// run (folders, help, a file that cannot be written).
#include <functional>
#include <string>
#include <vector>

#include "fitting/fit_fixture.h"
#include "float_compare.h"
#include "homeless_user.h"
#include "last_folder_cases.h"
#include "os/home_folder.h"
#include "shell/help.h"
#include "shell/settings.h"

namespace fit_test {
namespace {

using namespace kalvor7;

// The records tests/data/fitting/make_settings_golden.py writes out, with
// texts and user limits that the file never holds.
array_of<PLOT_PREF_TYPE, 1, N_PLOT_KINDS> filled_prefs() {
  array_of<PLOT_PREF_TYPE, 1, N_PLOT_KINDS> prefs;
  const char* title_pos[] = {"L ", "C ", "R ", "C ", "L ", "R "};
  const char* ylabel_pos[] = {"CR", "T9", "BV", "CR", "T9", "BV"};
  // One entry for each of the five group styles; the closing -1 puts a negative marker into the
  // data, so a sign has to fit its column and read back.
  const int markers[] = {14, 4, 3, 2, -1};
  for (int k = 1; k <= N_PLOT_KINDS; ++k) {
    PLOT_PREF_TYPE& p = prefs(k);
    p.title_text = "Title of kind " + std::to_string(k);
    p.title_pos = title_pos[k - 1];
    p.title_colour = 255 * k;
    // The remainder cycles the font through 102, 103, 101 for k = 1, 2, 3 and then again, so
    // neighbouring kinds differ and a record read into the wrong kind shows up.
    p.title_font = 100 + k % 3 + 1;
    p.title_style = k % 4;
    p.title_size = k;
    p.xlabel_text = "P (GPa)";
    p.xlabel_pos = "C ";
    p.xlabel_colour = 65280 + k;
    p.xlabel_font = 102;
    p.xlabel_style = 1;
    p.xlabel_size = 3;
    p.ylabel_pos = ylabel_pos[k - 1];
    p.ylabel_colour = 16711680 - k;
    p.ylabel_font = 103;
    p.ylabel_style = 2;
    p.ylabel_size = 4;
    p.xscale_colour = 0;
    p.xscale_decimals = -1;
    p.xscale_font = 101;
    p.xscale_style = 0;
    p.xscale_size = 2;
    // Limits are set here on purpose: if the writer let them into its text, the comparison with
    // the golden file would fail.
    p.xscale_user_limits = true;
    p.xscale_min = 1.5f;
    p.xscale_max = 9.5f;
    // Ten digits fill the ten-column colour field completely, leaving no blank before the number.
    p.yscale_colour = 1234567890;
    p.yscale_decimals = 3;
    p.yscale_font = 102;
    p.yscale_style = 3;
    p.yscale_size = 8;
    // The last kind has no group or EoS lines in the file: its block is two scale lines and three
    // text lines, against 13 lines for the others. Its style records therefore keep their
    // defaults.
    if (k == N_PLOT_KINDS) continue;
    // Group g of kind k gets values that depend on g, and on k in two places. For g = 3 and k = 2
    // the record is 1, 3002, 1, 1, 1, 196605, 3, 5, so swapped groups or swapped kinds cannot
    // compare equal.
    for (int g = 1; g <= 5; ++g)
      p.group_style(g) = {g % 2, 1000 * g + k, g - 2, g % 3 + 1, 1, 65535 * g, markers[g - 1], g + k};
    for (int e = 1; e <= 3; ++e) p.eos_style(e) = {1, 16711935, e - 1, e, 0, 0, -1, 1};
  }
  return prefs;
}

// Shared input of the golden and the round-trip test. The folder has no closing separator, which
// lets the round trip show that the reader adds one.
settings_values filled_values() {
  settings_values v;
  v.last_dir = "/home/u/work";
  v.sa = sa_cond_builtin;
  v.prefs = filled_prefs();
  return v;
}

// What the file holds of a record: everything but the texts and user limits.
PLOT_PREF_TYPE stored_part(PLOT_PREF_TYPE p) {
  // Both sides of the round-trip comparison must agree on what is not stored, so these members are
  // brought to the blank state a freshly read record has.
  p.title_text.clear();
  p.xlabel_text.clear();
  p.ylabel_text.clear();
  p.xscale_user_limits = p.yscale_user_limits = false;
  p.xscale_min = p.xscale_max = p.yscale_min = p.yscale_max = 0.0f;
  return p;
}

// The text is compared as one string, so a change in line order, column width, blanks or line ends
// fails here even when the reader would still accept the file.
TEST(SettingsFile, WritesTheGoldenLayout) {
  const std::string golden = read_text(fs::path(KALVOR7_TEST_DATA) / "fitting" / "settings.golden");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(settings_text(filled_values()), golden);
}

// Writes values that differ from the built-in ones and reads them into a blank record, so a key
// that the writer drops or the reader ignores leaves a zero behind.
TEST(SettingsFile, WhatIsWrittenReadsBack) {
  settings_values v = filled_values();
  // The reals carry more than two decimals to show the rounding of the writer: 7.128 becomes 7.13,
  // 0.3333 becomes 0.33 and 0.006 becomes 0.01.
  v.sa = {7.128f, 0.3333f, 0.006f, 123456, 12, 7};
  const std::vector<std::string> lines = split_lines(settings_text(v));

  settings_values back;  // everything zero or blank: each value must come from the file
  EXPECT_EQ(read_settings_lines(lines, '/', back), std::nullopt);
  EXPECT_EQ(back.last_dir, "/home/u/work/");
  // The reals come back with two decimals.
  EXPECT_FLOAT_EQ(back.sa.T_ini, 7.13f);
  EXPECT_FLOAT_EQ(back.sa.T_red, 0.33f);
  EXPECT_FLOAT_EQ(back.sa.Eps, 0.01f);
  EXPECT_EQ(back.sa.MaxEval, 123456);
  EXPECT_EQ(back.sa.Cycles, 12);
  EXPECT_EQ(back.sa.ThermCyc, 7);
  for (int k = 1; k <= N_PLOT_KINDS; ++k) {
    SCOPED_TRACE(k);
    // The record is reduced to its stored part first, since the titles and limits in v.prefs(k)
    // have no counterpart in what was read.
    PLOT_PREF_TYPE want = stored_part(v.prefs(k));
    EXPECT_TRUE(back.prefs(k) == want);
  }
}

// Two rules meet here. A number after a key may grow beyond its usual width, because the reader
// takes the rest of the line. A number inside a block sits in fixed columns, so it is held to the
// nearest value that fits.
TEST(SettingsFile, ValuesTooWideForTheirFieldsAreWrittenWhole) {
  settings_values v;
  v.sa = {123456.75f, -98765.5f, 3.0e30f, -2147483647, 1234567, -123456};
  v.prefs(1).title_colour = 2147483647;  // 10 columns hold 9999999999
  v.prefs(1).title_font = 1234567;       // 5 columns hold 99999
  // The first field of a group line is three columns wide, so -5000 cannot be written there; the
  // nearest value that fits is -99.
  v.prefs(2).group_style(1).line_on = -5000;
  const std::string text = settings_text(v);
  // Fortran-style output fills a field with asterisks when a number does not fit, and such a field
  // could not be read back.
  EXPECT_EQ(text.find('*'), std::string::npos);
  const std::vector<std::string> lines = split_lines(text);
  EXPECT_EQ(lines[8], "  T_ini = 123456.75");
  EXPECT_EQ(lines[9], "  T_red = -98765.50");
  EXPECT_EQ(lines[11], "  MaxEval = -2147483647");
  EXPECT_EQ(lines[12], "  Cycles = 1234567");
  EXPECT_EQ(lines[13], "  ThermCyc = -123456");
  settings_values back;
  ASSERT_EQ(read_settings_lines(lines, '/', back), std::nullopt);
  EXPECT_FLOAT_EQ(back.sa.T_ini, 123456.75f);
  EXPECT_FLOAT_EQ(back.sa.T_red, -98765.5f);
  // Two decimals of a number near 3e30 mean nothing, so the comparison is relative to its size.
  EXPECT_TRUE(kalvor7_test::near_rel(back.sa.Eps, 3.0e30f, 1e-7));
  EXPECT_EQ(back.sa.MaxEval, -2147483647);
  EXPECT_EQ(back.sa.Cycles, 1234567);
  EXPECT_EQ(back.sa.ThermCyc, -123456);
  EXPECT_EQ(back.prefs(1).title_colour, 2147483647);  // fits 10 columns
  // 1234567 was held to 99999, the largest number of five columns, so the columns after it keep
  // their places.
  EXPECT_EQ(back.prefs(1).title_font, 99999);
  EXPECT_EQ(back.prefs(2).group_style(1).line_on, -99);
  // Holding a value to its field happens once: 99999 and -99 already fit, so writing them again
  // changes nothing. This also shows that the held values were in the first text, not made by the
  // reader.
  EXPECT_EQ(settings_text(back), text) << "a second round writes the same file";
}

// One block of 13 lines of the given values, and a Pref_N block of 5.
std::vector<std::string> block(const char* key, int lines = 13) {
  std::vector<std::string> b{key};
  for (int j = 1; j <= lines; ++j) b.emplace_back(j <= 3 ? "C          7    1    2    3" : "  1         7    1    2");
  return b;
}

// Strings the parts together in order, so a row can put single lines before or after a block.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The count includes the key line: keeping 3 lines of a block leaves the key and two text lines.
// It must not exceed the length, or resize would append empty lines instead of cutting.
std::vector<std::string> cut(std::vector<std::string> lines, std::size_t keep) {
  lines.resize(keep);
  return lines;
}

// A Pref_C block whose Y-label line holds its position code alone.
std::vector<std::string> short_line_block() {
  std::vector<std::string> b = block("Pref_C");
  // Index 0 is the key, so index 3 is the third text line, the one for the Y label.
  b[3] = "R ";
  return b;
}

// Runs the reader on small inputs and checks both its message and the values it leaves. Keys
// handled before a bad line keep their new values, while the bad line and what follows it change
// nothing.
TEST(SettingsFile, ReaderRulesAndMessages) {
  // Six different non-zero values, so a member that was not read can be told from one that was
  // zeroed or mixed up with its neighbour.
  const SA_COND_TYPE start{1.0f, 2.0f, 3.0f, 4, 5, 6};
  struct row {
    const char* name;
    std::vector<std::string> lines;
    const char* message;  // nullptr: no message
    std::function<void(const settings_values&)> check;
  };
  const std::string sa = "Problem reading the Preferences values on SA Parameters!";
  // The message "sa" is short for the long SA Parameters text above; the loop below replaces it.
  // The cut blocks end in different sections, because the message names the section in which the
  // lines ran out: 5 text and scale lines, then 5 group lines, then 3 EoS lines.
  const row rows[] = {
      {"empty file", {}, nullptr, [&](const settings_values& v) { EXPECT_EQ(v.sa, start); }},
      {"lower-case keys",
       joined({{"lastd = /data", "t_ini = 9.5", "  maxeval = 77"}, block("pref_v")}), nullptr,
       [](const settings_values& v) {
         EXPECT_EQ(v.last_dir, "/data/");
         EXPECT_FLOAT_EQ(v.sa.T_ini, 9.5f);
         EXPECT_EQ(v.sa.MaxEval, 77);
         EXPECT_EQ(v.prefs(1).title_colour, 7);
         // The third EoS style is the thirteenth and last line of the block, so this shows that
         // the block was read to its end.
         EXPECT_EQ(v.prefs(1).eos_style(3).line_colour, 7);
       }},
      {"T_ini without =", {"T_ini 7.5"}, nullptr, [](const settings_values& v) { EXPECT_FLOAT_EQ(v.sa.T_ini, 7.5f); }},
      {"empty value stops the reading", {"  T_ini =", "  Cycles = 9"}, "sa",
       [&](const settings_values& v) { EXPECT_EQ(v.sa, start); }},
      {"two numbers", {"  Cycles = 8", "  T_red = 1 2", "  ThermCyc = 9"}, "sa",
       [](const settings_values& v) {
         EXPECT_EQ(v.sa.Cycles, 8);  // read before the bad line
         // T_red still has its start value, so the 1 from the bad line was not stored.
         EXPECT_FLOAT_EQ(v.sa.T_red, 2.0f);
         EXPECT_EQ(v.sa.ThermCyc, 6);
       }},
      {"a word that is no number", {"  Eps = 0.5x"}, "sa", nullptr},
      {"integer keys from an exponent", {"  MaxEval = 6E5", "  Cycles = 12.9"}, nullptr,
       [](const settings_values& v) {
         // Integer keys are read as reals and then cut to whole numbers: 6E5 gives 600000 and 12.9
         // gives 12, not 13.
         EXPECT_EQ(v.sa.MaxEval, 600000);
         EXPECT_EQ(v.sa.Cycles, 12);
       }},
      {"a key written against its =", {"  T_ini= 8.0", "  Cycles=3"}, nullptr,
       [&](const settings_values& v) { EXPECT_EQ(v.sa, start); }},
      {"the last occurrence wins", {"  Cycles = 3", "  Cycles = 4"}, nullptr,
       [](const settings_values& v) { EXPECT_EQ(v.sa.Cycles, 4); }},
      {"a trailing carriage return", {"  LastD = /x/y\r", "  Cycles = 3\r"}, nullptr,
       [](const settings_values& v) {
         // The carriage return has to go before the separator is added, or the folder would become
         // "/x/y\r/".
         EXPECT_EQ(v.last_dir, "/x/y/");
         EXPECT_EQ(v.sa.Cycles, 3);
       }},
      {"LastD blank", {"  LastD = "}, nullptr, [](const settings_values& v) { EXPECT_EQ(v.last_dir, ""); }},
      {"unknown key and comments", {"  Colour = 5", "# T_ini = 9", "! Cycles = 9", "   ", ""}, nullptr,
       [&](const settings_values& v) { EXPECT_EQ(v.sa, start); }},
      {"!---- inside a block", joined({cut(block("Pref_V"), 3), {"!----"}}),
       "Problem reading the Preferences in Volume Data!",
       [](const settings_values& v) { EXPECT_EQ(v.prefs(1).title_colour, 7); }},
      {"a group line with a letter", joined({cut(block("Pref_B"), 6), {"  1   x"}}),
       "Problem reading the Preferences in Linear B-Data!", nullptr},
      {"short line reads as zeros", short_line_block(), nullptr,
       [](const settings_values& v) {
         EXPECT_EQ(v.prefs(4).ylabel_pos, "R");
         // Columns beyond the end of a line count as blank, and a blank number is zero. The
         // X-label line before it is complete and keeps its 7.
         EXPECT_EQ(v.prefs(4).ylabel_colour, 0);
         EXPECT_EQ(v.prefs(4).xlabel_colour, 7);
       }},
      {"V cut in its text lines", cut(block("Pref_V"), 3), "Problem reading the Preferences in Volume Data!", nullptr},
      {"A cut in its group lines", cut(block("Pref_A"), 8), "Problem reading the Preferences in Linear A-Data!",
       nullptr},
      {"B cut in its EoS lines", cut(block("Pref_B"), 13), "Problem reading the Preferences in Linear B-EoS!",
       nullptr},
      {"C cut in its text lines", cut(block("Pref_C"), 1), "Problem reading the Preferences in Linear C!", nullptr},
      {"D cut in its EoS lines", cut(block("Pref_D"), 11), "Problem reading the Preferences in Linear UVW-EoS!",
       nullptr},
      {"N cut", cut(block("Pref_N", 5), 4), "Problem reading the Preferences for Normalization!", nullptr},
      {"N has five lines", joined({block("Pref_N", 5), {"  Cycles = 3"}}), nullptr,
       [](const settings_values& v) {
         // "  1         7    1    2" in the scale columns 1-10, 11-15, 16-20,
         // 21-25; 26-30 lie beyond the line.
         EXPECT_EQ(v.prefs(6).yscale_colour, 1);
         EXPECT_EQ(v.prefs(6).yscale_decimals, 7);
         EXPECT_EQ(v.prefs(6).yscale_font, 1);
         EXPECT_EQ(v.prefs(6).yscale_style, 2);
         EXPECT_EQ(v.prefs(6).yscale_size, 0);
         // The key right after the block is still seen, so the reader took exactly five lines for
         // this kind and not 13.
         EXPECT_EQ(v.sa.Cycles, 3);
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new record for each row, so values from an earlier row cannot satisfy a later check.
    settings_values v;
    v.sa = start;
    const std::optional<std::string> got = read_settings_lines(r.lines, '/', v);
    if (r.message == nullptr) EXPECT_EQ(got, std::nullopt);
    else EXPECT_EQ(got, std::string(r.message) == "sa" ? sa : std::string(r.message));
    // A row with nullptr as its check yields an empty function, and calling that would throw.
    if (r.check) r.check(v);
  }
}

// The platform, separator, variable text, start folder and folder maker are all arguments, so both
// platform behaviours can be checked on one machine without touching the disk.
TEST(SettingsFile, WhereTheFileLives) {
  struct row {
    const char* name;
    bool windows;
    char sep;
    const char* variable;
    bool folder_made;
    const char* folder;
    const char* file;
    const char* asked;  // the folder ensure_folder is asked for; "" none
  };
  // On Linux the file is a dot file in the home folder, and a blank home gives no file name at
  // all. On Windows it goes into a Kalvor7 subfolder, or into the parent when that cannot be made;
  // a blank variable leads to the start folder.
  const row rows[] = {
      {"LIN home", false, '/', "/home/u", true, "/home/u/", "/home/u/.kalvor7_set", ""},
      {"LIN home with separator", false, '/', "/home/u/", true, "/home/u/", "/home/u/.kalvor7_set", ""},
      {"LIN without a home", false, '/', "", true, "", "", ""},
      {"WIN", true, '\\', "C:\\Users\\u\\AppData\\Local", true, "C:\\Users\\u\\AppData\\Local\\Kalvor7\\",
       "C:\\Users\\u\\AppData\\Local\\Kalvor7\\kalvor7.set", "C:\\Users\\u\\AppData\\Local\\Kalvor7"},
      {"WIN folder cannot be made", true, '\\', "D:\\Local\\", false, "D:\\Local\\", "D:\\Local\\kalvor7.set",
       "D:\\Local\\Kalvor7"},
      {"WIN unset", true, '\\', " ", true, "", "/start/here\\kalvor7.set", ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Stays empty unless the callback runs, which is how a row shows that no folder was asked for.
    std::string asked;
    const settings_location loc = locate_settings(r.windows, r.sep, r.variable, "/start/here", [&](const std::string& d) {
      asked = d;
      return r.folder_made;
    });
    EXPECT_EQ(loc.folder, r.folder);
    EXPECT_EQ(loc.file, r.file);
    EXPECT_EQ(asked, r.asked);
  }
}

// Adds nothing to FitTest but a suite name for the tests that run load_settings and save_settings
// on real files, environment variables and the program's global state.
class SettingsRun : public FitTest {};

TEST_F(SettingsRun, TheLastFolderIsEnteredAndTheCurrentOneWrittenBack) {
  const fs::path work = root_ / "work";
  fs::create_directories(work);
  // The file must exist before load_settings runs, since it is read during that call.
  write_text(settings_path(), "  LastD = " + work.string() + "\n  T_ini = 6.25\n");
  load_settings();
  EXPECT_EQ(cwd(), work.string());
  // cwd() reports the folder without a closing separator, while the var_ folders carry one so that
  // a file name can be appended directly.
  EXPECT_EQ(var_lastdir, work.string() + "/");
  EXPECT_EQ(var_workdir, work.string() + "/");
  EXPECT_EQ(var_system, "LIN");
  EXPECT_EQ(var_kalvor, install_.string() + "/");
  EXPECT_EQ(var_help, install_.string() + "/Html/");
  EXPECT_EQ(var_setting, home_.string() + "/");
  EXPECT_FLOAT_EQ(sa_cond.T_ini, 6.25f);
  EXPECT_TRUE(startup_errors.empty());

  // Moves away from the loaded folder, so the saved line shows that the current folder is written
  // and not the one read at start.
  fs::current_path(start_);
  save_settings();
  const std::vector<std::string> lines = split_lines(read_text(settings_path()));
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[3], "  LastD = " + start_.string());
  EXPECT_EQ(lines[8], "  T_ini =     6.25");
  EXPECT_TRUE(user.boxes().empty());
}

// The last folders of last_folder_cases: kept so that they read back, or
// not kept at all.
TEST_F(SettingsRun, ALastFolderIsKeptSoThatItReadsBackOrNotAtAll) {
  for (const kalvor7_test::last_folder_case& r : kalvor7_test::last_folder_cases) {
    SCOPED_TRACE(r.name);
    const fs::path folder = root_ / r.folder;
    fs::create_directories(folder);
    // Removes what the previous case saved, so its last folder does not move the first
    // load_settings of this one.
    fs::remove(settings_path());
    fs::current_path(start_);
    load_settings();
    fs::current_path(folder);
    save_settings();
    const std::string text = read_text(settings_path());
    // A kept folder is written with a closing separator, and a folder that is not kept leaves an
    // empty value. The search below includes the line end and the blank line after it, so a longer
    // path cannot pass as a match.
    const std::string line = "  LastD = " + (r.kept ? folder.string() + "/" : std::string());
    EXPECT_NE(text.find(line + "\n \n"), std::string::npos) << text;
    // Starts again from the start folder: without this step a load that changed nothing would
    // still leave the test in the expected folder.
    fs::current_path(start_);
    load_settings();
    EXPECT_EQ(cwd(), r.kept ? folder.string() : start_.string()) << "the next start";
  }
}

TEST_F(SettingsRun, ABadLineIsToldLaterAndHelpAndFolderStillFollow) {
  const fs::path work = root_ / "work";
  fs::create_directories(work);
  // The bad line stands between two good ones: LastD before it must take effect, and ThermCyc
  // after it must not.
  write_text(settings_path(), "  LastD = " + work.string() + "\n  Cycles = x\n  ThermCyc = 3\n");
  scoped_env viewer("KALVOR7_HELP_VIEWER", "/opt/viewer");
  load_settings();
  ASSERT_EQ(startup_errors.size(), 1u);
  EXPECT_EQ(startup_errors[0], "Problem reading the Preferences values on SA Parameters!");
  EXPECT_TRUE(user.boxes().empty()) << "no box before the window exists";
  EXPECT_EQ(sa_cond.ThermCyc, sa_cond_builtin.ThermCyc);
  EXPECT_EQ(var_help, install_.string() + "/Html/");
  EXPECT_EQ(kit::core::state().help_viewer, "/opt/viewer");
  EXPECT_EQ(cwd(), work.string());
}

TEST_F(SettingsRun, AMissingLastFolderLeavesTheStartFolder) {
  write_text(settings_path(), "  LastD = " + (root_ / "gone").string() + "\n");
  load_settings();
  EXPECT_EQ(cwd(), start_.string());
  EXPECT_EQ(var_workdir, start_.string() + "/");
  // The folder that could not be entered leaves no error code behind for a later query to pick up.
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  EXPECT_TRUE(startup_errors.empty());
}

TEST_F(SettingsRun, NoFileNoKalvorAndARelativeInstallFolder) {
  const SA_COND_TYPE before{1.0f, 2.0f, 3.0f, 4, 5, 6};
  sa_cond = before;
  {
    // An empty optional removes the variable for the length of this block; the second half then
    // sets it to a relative path.
    scoped_env k("KALVOR7", std::nullopt);
    load_settings();
    EXPECT_EQ(var_kalvor, "");
    // Run from the build tree: the pages the build put beside the program.
    EXPECT_EQ(fs::canonical(var_help), fs::canonical(fs::path(running_program_folder()) / "Html"));
    EXPECT_EQ(var_workdir, start_.string() + "/");
    EXPECT_EQ(sa_cond, before);  // no file: nothing set, nothing told
    EXPECT_TRUE(startup_errors.empty());
  }
  scoped_env k("KALVOR7", "inst/dir");
  fs::create_directories(start_ / "inst" / "dir" / "Html");
  load_settings();
  // The relative path is completed with the start folder, since it would point elsewhere once the
  // current folder changes.
  EXPECT_EQ(var_kalvor, start_.string() + "/inst/dir/");
  EXPECT_EQ(var_help, start_.string() + "/inst/dir/Html/");
}

TEST_F(SettingsRun, WithoutHomeTheUsersHomeFromThePasswordDatabaseIsTaken) {
  const std::string home = kit::os::password_database_home();
  // The cast gives all three entries one type; a bare nullptr among string literals would leave
  // the list's type undeducible. Unset, empty and blank must lead to the same folder.
  for (const char* value : {static_cast<const char*>(nullptr), "", "  "}) {
    SCOPED_TRACE(value ? "'" + std::string(value) + "'" : "unset");
    scoped_env h("HOME", value ? std::optional<std::string>(value) : std::nullopt);
    load_settings();
    // With no home in the password database there is no folder to compare, but load_settings has
    // still been run.
    if (home.empty()) continue;
    const std::string folder = home.back() == '/' ? home : home + "/";
    EXPECT_EQ(var_setting, folder);
    EXPECT_EQ(settings_file(), folder + ".kalvor7_set");
  }
}

TEST_F(SettingsRun, WithNoHomeAtAllNothingIsReadOrWrittenAndTheUserIsToldOnce) {
  write_text(start_ / ".kalvor7_set", "  T_ini = 9.5\n");  // where the file used to be looked for
  // Notes whether the file was there before, because an empty home joined with the separator would
  // give this path and the check below must not blame the program for an older file.
  const bool root_file = fs::exists("/.kalvor7_set");
  // The callback gathers its findings as text and returns 0 when there are none; status and notes
  // are then checked after the run, where a failure prints the whole list.
  const std::optional<kalvor7_test::homeless_run> got = kalvor7_test::run_without_home(root_, [&](std::string& notes) {
    const float t_ini = sa_cond.T_ini;
    load_settings();
    if (startup_errors != std::vector<std::string>{kit::os::no_home_message(".kalvor7_set")})
      for (const std::string& e : startup_errors) notes += "at start: " + e + "\n";
    if (startup_errors.empty()) notes += "nothing told at start\n";
    if (sa_cond.T_ini != t_ini) notes += "a settings file was read\n";
    if (!settings_file().empty()) notes += "settings file " + settings_file() + "\n";
    // The user was already told at start, so a box shown by this call counts as telling twice and
    // goes into the notes.
    save_settings();
    for (const auto& box : user.boxes()) notes += "box at exit: " + box.request.text + "\n";
    if (!root_file && fs::exists("/.kalvor7_set")) notes += "a settings file at /\n";
    if (read_text(start_ / ".kalvor7_set") != "  T_ini = 9.5\n") notes += "the start folder's file changed\n";
    if (!fs::is_empty(home_)) notes += "something written in the old home\n";
    return notes.empty() ? 0 : 1;
  });
  if (!got) GTEST_SKIP() << "only the superuser can run a test as a user without a home";
  EXPECT_EQ(got->status, 0) << got->notes;
}

TEST_F(SettingsRun, AFileThatCannotBeWrittenIsToldAndTheOldOneStays) {
  const fs::path plain = root_ / "plain";
  write_text(plain, "a regular file\n");
  // With a regular file as the home folder, opening a file below it fails with the system's "Not a
  // directory", whoever runs the test, so the failure does not depend on permissions.
  scoped_env h("HOME", plain.string());  // the settings file's parent is a file
  load_settings();
  save_settings();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text,
            " The setting file could not open in " + plain.string() + "/.kalvor7_set: Not a directory");
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  EXPECT_EQ(read_text(plain), "a regular file\n");
}

}  // namespace
}  // namespace fit_test
