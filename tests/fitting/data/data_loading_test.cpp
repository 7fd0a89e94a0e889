// Loading a data file (the data mode, the reference values, the lists, the
// cell and group flags) and the Open and Close commands through the
// scripted file chooser: page states, first page, toolbar, data-file label.
#include <cmath>
#include <fstream>

#include "data_tab_fixture.h"
#include "eos_datafile.h"
#include "pelk_string_utilities.h"
#include "fit_tab/vumo_dialog_volume.h"
#include "shell/vumo_procedures.h"

namespace {

using namespace data_test;
using namespace kalvor7;

// One row of expected results for loading one file directly by name. The numbers are typed in by
// hand and not computed by the loader, so an error in the loader cannot repeat itself in the
// expectation.
struct load_case {
  const char* file;
  // In the table the mode follows the list lengths: 3 temperatures with 1 pressure give TV, 1
  // temperature with 3 pressures give PV, and 3 with 4 give PTV. With 1 and 1 the mode is TV.
  int mode;
  // The references follow the lists when a quantity varies. In PTV both are the first list
  // entries, as in both.dat with 1.0 and 300.123, while one_pressure.dat takes only its pressure
  // 1.5 and keeps 298 for the temperature.
  float pref, tref;
  // A count of 0 means that the load built no such list, as for tv.dat and pv.dat. That differs
  // from a list with the single default entry, which has a count of 1.
  int ntemps, npress;
  float first_t, first_p;  // vtemp(1), vpress(1) when the lists are built
  bool cell;
  int kinds[5];  // dat_grp(k, 1)
  int ncdat;
};

// Independent expectations from the files' contents.
const load_case LOAD_CASES[] = {
    {"tv.dat", DATAMODE_TV, 0.0f, 298.0f, 0, 0, 0.0f, 0.0f, false, {1, 0, 0, 0, 0}, 2},
    {"pv.dat", DATAMODE_PV, 0.0f, 298.0f, 0, 0, 0.0f, 0.0f, false, {1, 0, 0, 0, 0}, 2},
    {"one_pressure.dat", DATAMODE_TV, 1.5f, 298.0f, 3, 1, 300.0f, 1.5f, false, {1, 0, 0, 0, 0}, 3},
    {"low_pressures.dat", DATAMODE_TV, 0.0f, 298.0f, 3, 1, 300.0f, 0.0f, false, {1, 0, 0, 0, 0}, 3},
    {"one_temperature.dat", DATAMODE_PV, 0.0f, 300.0f, 1, 3, 300.0f, 1.0f, false, {1, 0, 0, 0, 0}, 3},
    {"both.dat", DATAMODE_PTV, 1.0f, 300.123f, 3, 4, 300.123f, 1.0f, false, {1, 0, 0, 0, 0}, 3},
    {"close_temperatures.dat", DATAMODE_PV, 0.0f, 298.15f, 1, 2, 298.15f, 1.0f, false, {1, 0, 0, 0, 0}, 3},
    // Neither T nor P: one temperature 298, one pressure 0.
    {"gamma_44_9.dat", DATAMODE_TV, 0.0f, 298.0f, 1, 1, 298.0f, 0.0f, false, {1, 1, 1, 1, 0}, 7},
    {"v_cell.dat", DATAMODE_TV, 0.0f, 298.0f, 1, 1, 298.0f, 0.0f, true, {1, 1, 1, 1, 1}, 11},
    {"tpv.dat", DATAMODE_PTV, 0.0f, 300.0f, 2, 3, 300.0f, 0.0f, false, {1, 0, 0, 0, 0}, 6},
};

// Joins the data fixture with the table row, so that a test body reaches both the program state
// and GetParam().
class LoadTable : public DataTest, public ::testing::WithParamInterface<load_case> {};

// Passing the name skips the file chooser, so this checks the load alone, without the page set-up
// that Open adds. The exit code is asserted first because the values below mean nothing after a
// failed load.
TEST_P(LoadTable, ModeReferencesListsAndFlags) {
  const load_case& c = GetParam();
  load_datafile(data_file(c.file));
  ASSERT_EQ(exit_code, 0);
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(filedat, data_file(c.file));
  EXPECT_EQ(datamode, c.mode);
  EXPECT_NEAR(dat_pref, c.pref, 1e-5f);
  EXPECT_NEAR(dat_tref, c.tref, 1e-4f);
  EXPECT_EQ(ntemps, c.ntemps);
  EXPECT_EQ(npress, c.npress);
  // For a count of 0 the row's first_t is just a filler and must not be compared. The pressure
  // check below works the same way.
  if (c.ntemps > 0) {
    EXPECT_NEAR(vtemp(1), c.first_t, 1e-4f);
  }
  if (c.npress > 0) {
    EXPECT_NEAR(vpress(1), c.first_p, 1e-5f);
  }
  EXPECT_EQ(cell_defined, c.cell);
  // The flags count kinds from 1 and the C array from 0, hence k - 1. A row such as {1, 1, 1, 1,
  // 0} therefore expects the fifth kind to be absent.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(dat_grp(k, 1), c.kinds[k - 1]) << "kind " << k;
  EXPECT_EQ(ncdat, c.ncdat);
  EXPECT_EQ(grp_active(1), 1);
  EXPECT_EQ(n_grp, 1);
  EXPECT_EQ(m_grp(1), "1");
  ASSERT_EQ(nsort.size(), dat.n);
  // A fresh load leaves the points in file order, so the sort index is the identity, counted from
  // 1.
  for (int i = 1; i <= dat.n; ++i) EXPECT_EQ(nsort(i), i);
  // The array must be sized to the new point count as well as zeroed; a size kept from an earlier
  // data set would fail here.
  EXPECT_EQ(vec_t_d.n1, dat.n);
  EXPECT_EQ(vec_t_d.n2, 2);
  EXPECT_EQ(vec_t_d.n3, 3);
  for (float v : vec_t_d.v) EXPECT_EQ(v, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, LoadTable, ::testing::ValuesIn(LOAD_CASES),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so the name is cut at the first dot:
                           // "one_pressure.dat" becomes "one_pressure". Two rows with the same
                           // stem would clash.
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

// There are 150 distinct temperatures for a list that ends at 100 entries. The rows run downwards
// from T = 250, P = 15 to T = 101, P = 0.1, so the values to keep come last. Keeping the first
// hundred read would give 151 to 250 instead of the expected 101 to 200.
TEST_F(DataTest, ListsKeepTheHundredLowestOfManyTemperatures) {
  const fs::path path = root_ / "many.dat";
  {
    // The inner block ends the stream's life, which flushes and closes the file before
    // load_datafile reads it.
    std::ofstream out(path);
    out << "Format T P V\n";
    for (int i = 150; i >= 1; --i) out << 100 + i << " " << 0.1 * i << " " << 100.0 - 0.01 * i << "\n";
  }
  load_datafile(path.string());
  ASSERT_EQ(exit_code, 0);
  EXPECT_EQ(ntemps, 100);
  EXPECT_EQ(npress, 100);
  for (int j = 1; j <= 100; ++j) EXPECT_NEAR(vtemp(j), 100.0f + j, 1e-3f) << j;
  EXPECT_EQ(datamode, DATAMODE_PTV);
  // The reference temperature is the lowest entry of the list, 101, and not the first row of the
  // file, 250.
  EXPECT_NEAR(dat_tref, 101.0f, 1e-3f);
}

// A point switched off leaves the lists; it does not count as T = 0 or P = 0.
TEST_F(DataTest, PointsNotInUseStayOutOfTheLists) {
  load_datafile(data_file("one_pressure.dat"));
  ASSERT_EQ(datamode, DATAMODE_TV);
  // If this point still counted, the pressures 1.5 and 3.0 would make two entries.
  dat.eosd(1).p = 3.0f;  // a point at another pressure...
  dat.eosd(1).iuse = 0;  // ...switched off
  distrib_pressure();
  distrib_temperature();
  EXPECT_EQ(npress, 1);
  EXPECT_NEAR(vpress(1), 1.5f, 1e-6f);
  // The load gave three temperatures starting at 300. Point 1 held the 300, so without it two
  // remain and the list starts at 400.
  EXPECT_EQ(ntemps, 2);
  EXPECT_NEAR(vtemp(1), 400.0f, 1e-3f);
  EXPECT_EQ(datamode, DATAMODE_TV);  // the mode is the load's

  // With no point in use the lists are not left empty: they fall back to one entry, 298 for
  // temperature and 0 for pressure.
  for (int i = 1; i <= dat.n; ++i) dat.eosd(i).iuse = 0;
  distrib_temperature();
  distrib_pressure();
  EXPECT_EQ(ntemps, 1);
  EXPECT_EQ(vtemp(1), 298.0f);
  // The default fills the list to its last place, beyond the count of 1, so old temperatures do
  // not linger behind it.
  EXPECT_EQ(vtemp(100), 298.0f);
  EXPECT_EQ(npress, 1);
  EXPECT_EQ(vpress(1), 0.0f);
}

// Both signs are tried because a clamp on the upper side alone would miss the negative value. The
// bounds checked are loose on purpose: they ask for sign and rough size, not for the exact limit.
TEST_F(DataTest, HugeValuesAreClampedNotOverflowed) {
  load_datafile(data_file("one_pressure.dat"));
  dat.eosd(1).t = 3.0e30f;
  dat.eosd(2).t = -3.0e30f;
  distrib_temperature();
  // The two extreme points must stay separate entries. This also guards the index ntemps used
  // below.
  ASSERT_GE(ntemps, 2);
  EXPECT_LT(vtemp(1), 0.0f);  // the smallest value comes first, whatever its sign
  EXPECT_GT(vtemp(ntemps), 1.0e15f);
}

TEST_F(DataTest, UnreadableFileTellsWhyAndLeavesNoData) {
  pelk_eos::EOS_DATA_LIST_TYPE direct;
  // Reading the file directly first yields the reader's own message, so the test need not repeat
  // its wording. The text is copied into a string before load_datafile reads the same file again.
  pelk_eos::read_eos_datafile(data_file("broken.dat"), direct);
  ASSERT_TRUE(pelk_eos::err_eos);
  const std::string why = pelk_string_utilities::trim(pelk_eos::err_eos_mess);

  load_datafile(data_file("broken.dat"));
  EXPECT_EQ(exit_code, EXIT_DATAFILE_ERROR);
  // Asserted rather than expected, since the next lines index the first box.
  ASSERT_EQ(user.boxes().size(), 1u);
  // The reader's message, naming the file.
  EXPECT_EQ(user.boxes()[0].request.text, why + " (data file " + data_file("broken.dat") + ")");
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  EXPECT_EQ(dat.n, 0);
  EXPECT_EQ(ncdat, 0);
}

TEST_F(DataTest, NoNameAsksTheChooserAndCancelDoesNothing) {
  // The answer is queued before the call, because load_datafile asks the chooser while it runs. A
  // cancel is not an error: the exit code stays 0 and no points appear.
  user.cancel_file();
  load_datafile();
  ASSERT_EQ(user.files().size(), 1u);
  EXPECT_EQ(user.files()[0].request.title, "Load Data file for Kalvor7-GUI Program");
  EXPECT_EQ(user.files()[0].request.filter, "Data files|*.dat|");
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(dat.n, 0);
}

// ---- Data-file label ---------------------------------------------------------------

TEST(DataFileLabel, WholeShortenedOrWholeAgain) {
  // The lengths add up as 1 + 54 + 5 = 60, the longest path that is still shown whole.
  const std::string sixty = "/" + std::string(54, 'a') + "/b.da";  // 60
  ASSERT_EQ(sixty.size(), 60u);
  const std::string tail = "/" + std::string(40, 'c') + "/data.dat";  // 50
  // One character over the limit: 1 + 10 + 50 = 61. The 50-character tail is what the label keeps,
  // behind " ...".
  const std::string sixty_one = "/" + std::string(10, 'x') + tail;   // 61
  ASSERT_EQ(sixty_one.size(), 61u);
  // The only "/" is the leading one, so no shorter tail starts at a slash and all 75 characters
  // are shown.
  const std::string no_short_tail = "/" + std::string(70, 'y') + ".dat";
  struct row {
    std::string path, label;
  } rows[] = {
      {"", ""},
      {"   ", ""},
      {"  /short/path.dat  ", "/short/path.dat"},
      {sixty, sixty},
      {sixty_one, " ..." + tail},
      {no_short_tail, no_short_tail},
      // Without any "/" the path is shown whole.
      {std::string(70, 'z'), std::string(70, 'z')},
      // The longest short tail, not the shortest.
      {"/" + std::string(30, 'p') + "/" + std::string(20, 'q') + "/" + std::string(20, 'r') + ".dat",
       " .../" + std::string(20, 'q') + "/" + std::string(20, 'r') + ".dat"},
  };
  // The rows also show that outer blanks are dropped, and that a name of blanks alone gives an
  // empty label. In the last row the tail with both folders "q" and "r" wins over the shorter
  // "/rrr….dat".
  for (const row& r : rows) EXPECT_EQ(kalvor7::data_file_label(r.path), r.label) << r.path;
}

// ---- Open and Close ---------------------------------------------------------------------

struct page_case {
  const char* file;
  // 1 stands for an enabled page and 0 for a disabled one. The Data page has no column here
  // because the test expects it enabled in each case.
  int volume, a, b, c, d, norm;  // page states after Open
  // The page in front after Open and the plot number that goes with it: 1 with the volume page, 2
  // with PAGE_A.
  int first_page, plot;
};

class OpenPages : public DataTest, public ::testing::WithParamInterface<page_case> {};

// Here the file name comes from the scripted chooser, so exactly one file request must be
// recorded, with a title that differs from the one load_datafile uses by itself.
TEST_P(OpenPages, EnablesThePagesThatHaveDataAndOpensTheFirst) {
  const page_case& c = GetParam();
  open(data_file(c.file));
  ASSERT_EQ(exit_code, 0);
  ASSERT_EQ(user.files().size(), 1u);
  EXPECT_EQ(user.files()[0].request.title, "Load Experimental data file for Kalvor7-GUI Program");
  EXPECT_EQ(page_state(ids::PAGE_VOLUME), c.volume);
  EXPECT_EQ(page_state(ids::PAGE_A), c.a);
  EXPECT_EQ(page_state(ids::PAGE_B), c.b);
  EXPECT_EQ(page_state(ids::PAGE_C), c.c);
  EXPECT_EQ(page_state(ids::PAGE_D), c.d);
  EXPECT_EQ(page_state(ids::PAGE_NORM), c.norm);
  EXPECT_EQ(page_state(ids::PAGE_DATA), 1);
  EXPECT_EQ(current_page(), c.first_page);
  EXPECT_EQ(i_plot, c.plot);
  EXPECT_EQ(toolbar_state(ids::CMD_CLOSE_DATA), 1);
  // The length of the path depends on where the test data lie, so both outcomes are allowed for.
  // The shortening itself is checked in the DataFileLabel test.
  EXPECT_EQ(label(), data_file(c.file).size() <= 60 ? data_file(c.file) : data_file_label(data_file(c.file)));
}

// a_only.dat is the case where the volume page is off, so the first page has to move on to PAGE_A.
// In the other rows the volume page is on and comes first.
const page_case PAGE_CASES[] = {
    {"tpv.dat", 1, 0, 0, 0, 0, 1, ids::PAGE_VOLUME, 1},
    {"v_cell.dat", 1, 1, 1, 1, 1, 1, ids::PAGE_VOLUME, 1},
    {"gamma_44_9.dat", 1, 1, 1, 1, 0, 1, ids::PAGE_VOLUME, 1},
    {"a_only.dat", 0, 1, 0, 0, 0, 1, ids::PAGE_A, 2},
};
INSTANTIATE_TEST_SUITE_P(DataFiles, OpenPages, ::testing::ValuesIn(PAGE_CASES), [](const auto& info) {
  std::string n = info.param.file;
  return n.substr(0, n.find('.'));
});

// The handlers are replaced by recorders before the file is opened, so the test sees the order of
// the calls: the five tabs and the "e" dialog are cleared before page 1 is written. Writing first
// would let the clearing wipe new values.
TEST_F(DataTest, OpenRunsTheReferenceValuesAndClearsTheTabs) {
  std::vector<std::string> order;
  // k is captured by value because the handlers run after the loop has ended; order is captured by
  // reference so that they share one log.
  for (int k = 1; k <= ids::FIT_TABS; ++k)
    fit_tab(k).clear_tab = [&order, k] { order.push_back("clear " + std::to_string(k)); };
  plot_side().clear_dialog_e = [&order] { order.push_back("clear e"); };
  fit_tab(1).write_tab_page = [&order] { order.push_back("write 1"); };
  open(data_file("pv.dat"));
  EXPECT_EQ(order, (std::vector<std::string>{"clear 1", "clear 2", "clear 3", "clear 4", "clear 5", "clear e",
                                             "write 1"}));
  // The 0.0001 GPa point holds V0 of group 1.
  EXPECT_FLOAT_EQ(v0g(1, 1), 100.0f);
}

// A file whose words name no column cannot be read: its values have no
// place. So a file read always has a data column and Close is enabled.
TEST_F(DataTest, FileWithoutDataColumnsIsRefused) {
  const fs::path path = root_ / "no_columns.dat";
  write_text(path, "Format X Y\n1 2\n3 4\n");
  open(path.string());
  EXPECT_EQ(exit_code, EXIT_DATAFILE_ERROR);
  EXPECT_EQ(toolbar_state(ids::CMD_CLOSE_DATA), 0);
  EXPECT_EQ(toolbar_state(ids::CMD_OPEN_DATA), 1);
}

// The kept tail is 1 + 40 + 7 = 48 characters. The assertion on the full length matters: with a
// very short root_ the path would fit in 60 and be shown whole.
TEST_F(DataTest, LongPathShowsItsTail) {
  const std::string folder(40, 'f');
  fs::create_directories(root_ / folder);
  const fs::path path = root_ / folder / "tv.dat";
  fs::copy_file(data_file("tv.dat"), path);
  ASSERT_GT(path.string().size(), 60u);
  open(path.string());
  EXPECT_EQ(label(), " .../" + folder + "/tv.dat");
}

// The first open supplies a real state to lose. The cancel is then queued for a second em_open,
// and the whole data set is compared with its copy, not just the point count.
TEST_F(DataTest, CancelledOpenChangesNothing) {
  open(data_file("tpv.dat"));
  const pelk_eos::EOS_DATA_LIST_TYPE before = dat;
  const std::string shown = label();
  const int mode = datamode;
  user.cancel_file();
  em_open();
  EXPECT_EQ(dat, before);
  EXPECT_EQ(label(), shown);
  EXPECT_EQ(datamode, mode);
  EXPECT_EQ(page_state(ids::PAGE_DATA), 1);
  EXPECT_EQ(exit_code, 0);
}

// What Close leaves, to compare one Close with two.
struct closed_state {
  std::vector<int> pages;
  int current, plot, close_button, open_button, points, mode, groups;
  std::string shown, first_group;
  // The defaulted comparison takes in each member, so a field added here is compared as soon as
  // after_close fills it.
  bool operator==(const closed_state&) const = default;
};

// Only reads the present state and closes nothing. The tests therefore also call it before a file
// is opened and while one is loaded.
closed_state after_close() {
  closed_state s;
  s.pages = kit::core::find_dialog(ids::DLG_MAIN_PANEL)->field(ids::TAB_MAIN)->tab.states;
  s.current = DataTest::field(ids::DLG_MAIN_PANEL, ids::TAB_MAIN).tab.current;
  s.plot = i_plot;
  // Item 1 asks for the enabled state; item 2, used further down for Mark Point, asks for the
  // tick.
  kit::WMenuGetState(ids::CMD_CLOSE_DATA, 1, s.close_button);
  kit::WMenuGetState(ids::CMD_OPEN_DATA, 1, s.open_button);
  s.points = dat.n;
  s.mode = datamode;
  s.groups = n_grp;
  s.shown = DataTest::field(ids::DLG_MAIN_PANEL, ids::FLD_DATA_FILE).text;
  s.first_group = m_grp(1).str();
  return s;
}

// a_only.dat is chosen because it switches off pages that are on at the start. Close must switch
// them on again, which a Close that merely disables pages would not do.
TEST_F(DataTest, CloseRestoresTheStartAndTwiceEqualsOnce) {
  const closed_state start = after_close();
  open(data_file("a_only.dat"));  // disables Volume, b and c
  ASSERT_EQ(page_state(ids::PAGE_VOLUME), 0);
  em_close();
  const closed_state once = after_close();
  EXPECT_EQ(once, start);
  for (int page : {ids::PAGE_VOLUME, ids::PAGE_A, ids::PAGE_B, ids::PAGE_C}) EXPECT_EQ(page_state(page), 1) << page;
  for (int page : {ids::PAGE_D, ids::PAGE_NORM, ids::PAGE_DATA}) EXPECT_EQ(page_state(page), 0) << page;
  EXPECT_EQ(current_page(), ids::PAGE_VOLUME);
  EXPECT_EQ(label(), "");
  EXPECT_EQ(toolbar_state(ids::CMD_CLOSE_DATA), 0);
  EXPECT_EQ(n_grp, 0);
  EXPECT_EQ(m_grp(1), "");
  EXPECT_EQ(dat.n, 0);
  EXPECT_EQ(i_plot, PLOT_NONE);
  // The Data page shows no data.
  EXPECT_EQ(text_of(ids::DATA_POINTS), "0");
  EXPECT_EQ(field(ids::PAGE_DATA, ids::DATA_GRID).state, 0);
  // The second Close starts with no data at all and must be harmless: same state, nothing toggled
  // back.
  em_close();
  EXPECT_EQ(after_close(), once);
}

// Complements the test of an unreadable file at the start, where no data result. Here the earlier
// set, its name, pages and label must survive, so the new file may not overwrite them before it
// has been read successfully.
TEST_F(DataTest, FailedReadAfterAGoodOneLeavesItAsItWas) {
  open(data_file("v_cell.dat"));
  ASSERT_EQ(page_state(ids::PAGE_DATA), 1);
  const closed_state loaded = after_close();
  const pelk_eos::EOS_DATA_LIST_TYPE before = dat;
  const std::string name = filedat;
  open(data_file("broken.dat"));
  EXPECT_EQ(exit_code, EXIT_DATAFILE_ERROR);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  EXPECT_EQ(after_close(), loaded);
  EXPECT_EQ(dat, before);
  EXPECT_EQ(filedat, name);
  EXPECT_EQ(toolbar_state(ids::CMD_CLOSE_DATA), 1);
}

// "run.dat " and "run.dat" side by side: each name opens its own file (a
// trailing blank is part of a name); a padded name that no file has opens
// the file without the blanks.
TEST_F(DataTest, ANameWithATrailingBlankOpensItsOwnFile) {
  const fs::path plain = start_ / "run.dat";
  write_text(plain, "Title plain\nFormat P V\n0 100\n1 99\n");
  // The title and a third point set this file apart from the plain one, so the checks can tell
  // which of the two was read.
  write_text(start_ / "run.dat ", "Title with a blank\nFormat P V\n0 100\n1 99\n2 98\n");
  struct row {
    std::string chosen;
    const char* title;
    int n;
  };
  // The plain name comes again after the blank one, so a choice carried over from the previous row
  // would show. With three blanks no such file exists, and the name falls back to "run.dat", not
  // to "run.dat " with its one blank.
  const row rows[] = {
      {plain.string(), "plain", 2},
      {plain.string() + " ", "with a blank", 3},
      {plain.string(), "plain", 2},
      {plain.string() + "   ", "plain", 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("'" + r.chosen + "'");
    open(r.chosen);
    ASSERT_EQ(exit_code, 0);
    EXPECT_EQ(dat.title, r.title);
    EXPECT_EQ(dat.n, r.n);
    // The same name goes through both entries, first the chooser and then the direct call, since
    // each must resolve the blanks alike.
    load_datafile(r.chosen);
    ASSERT_EQ(exit_code, 0);
    EXPECT_EQ(dat.title, r.title);
  }
  EXPECT_TRUE(user.boxes().empty());
}

// A refusal names the file that was opened: "run.dat " beside a good
// run.dat is named with its blank (between quotes, so that it shows), and
// the data of run.dat stay.
TEST_F(DataTest, ARefusalNamesAFileByItsNameBlanksIncluded) {
  const fs::path plain = start_ / "run.dat";
  write_text(plain, "Title plain\nFormat P V\n0 100\n1 99\n");
  const std::string blank = plain.string() + " ";
  // There is no format line, so the read fails after the file has been found. This separates a
  // refusal from a file that does not exist.
  write_text(blank, "Title with a blank\nno format line\n");
  open(plain.string());
  ASSERT_EQ(exit_code, 0);
  open(blank);
  EXPECT_EQ(exit_code, EXIT_DATAFILE_ERROR);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text,
            "No keywords found on format line in data file! (data file \"" + blank + "\")");
  EXPECT_EQ(dat.title, "plain");
}

// Through the program's loop: the toolbar button, the chooser, Close.
TEST_F(DataTest, OpenAndCloseFromTheToolbar) {
  // The start value -1 is no page state, so the test also fails if the queued check never runs.
  int data_page = -1;
  std::string shown;
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(data_file("tpv.dat"));
  // These calls only queue steps. run_program plays them in order, so the lambda sees the state
  // after Open and before Close; checks placed directly in the test body would run too early or
  // too late.
  user.run([&] {
    data_page = page_state(ids::PAGE_DATA);
    shown = label();
  });
  user.toolbar(ids::CMD_CLOSE_DATA);
  user.run([&] { EXPECT_EQ(label(), ""); });
  // The script must end with Exit, which lets the program's loop return.
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(data_page, 1);
  EXPECT_EQ(shown, data_file("tpv.dat").size() <= 60 ? data_file("tpv.dat") : data_file_label(data_file("tpv.dat")));
}

// After Close an EoS page offers nothing that needs data: EoS1 and EoS2,
// active with a model before, show Estimate and Fit disabled, and so they
// stay when made active with a model again (their refine boxes are closed
// too). Close, Open and Reset Plot each take the Mark Point read-out off the
// status bar, and Mark Point with it.
TEST_F(DataTest, AfterCloseTheEoSPagesNeedDataAndTheReadOutGoes) {
  const ids::eos_page_ids& F = ids::FIT_EOS[0];
  const ids::fit_main_ids& M = ids::FIT_MAIN[0];
  const kit::core::kit_state& kit_now = kit::core::state();
  // Before anything is written the list of status texts may be empty, so the first entry is not
  // read blindly.
  auto status = [&] { return kit_now.status_texts.empty() ? std::string() : kit_now.status_texts[0]; };
  struct shown {
    int estimate, fit, active, ticked;
    std::string status;
    bool mouse_moves;
  };
  std::vector<shown> seen;
  // Queues a snapshot to be taken when the script reaches it. page and slot are copied because
  // look has returned by then; the other captures are locals of the test, which outlive
  // run_program.
  auto look = [&](int page, int slot) {
    user.run([&, page, slot] {
      seen.push_back({field(page, F.estimate).state, field(page, F.fit).state, iactive_eosv(slot),
                      0, status(), kit_now.enabled[kit::MouseMove]});
      // The tick comes back through an output argument, so it is filled in after the record has
      // been stored with 0.
      int tick = 0;
      kit::WMenuGetState(ids::CMD_MARK_POINT, 2, tick);
      seen.back().ticked = tick;
    });
  };
  // A plot, Mark Point on, and a read-out in the status bar.
  auto read_out = [&] {
    user.tick(ids::PAGE_VOLUME, M.plot_data).toolbar(ids::CMD_MARK_POINT).mouse_move(0.5f, 0.5f);
  };
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(data_file("tpv.dat"));
  // EOS_V1 is handled last and so is the page in front when the first snapshot is taken.
  for (int page : {ids::PAGE_EOS_V2, ids::PAGE_EOS_V1}) {
    user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, page);
    user.tick(page, F.active).choose(page, F.model, 3);
  }
  read_out();
  look(ids::PAGE_EOS_V1, 1);  // 0: with data
  user.toolbar(ids::CMD_CLOSE_DATA);
  look(ids::PAGE_EOS_V1, 1);  // 1: closed
  for (int page : {ids::PAGE_EOS_V2, ids::PAGE_EOS_V1}) {
    user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, page);
    // Each pass takes one snapshot before and one after the page is set up. With V2 first, 2 and 3
    // belong to V2 and 4 and 5 to V1.
    look(page, page == ids::PAGE_EOS_V1 ? 1 : 2);  // 2, 4: the pages as shown after Close
    user.tick(page, F.active).choose(page, F.model, 3);
    look(page, page == ids::PAGE_EOS_V1 ? 1 : 2);  // 3, 5: blank pages set up
  }
  auto open_and_read_out = [&] {
    user.toolbar(ids::CMD_OPEN_DATA).answer_file(data_file("tpv.dat"));
    user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V1);
    user.tick(ids::PAGE_EOS_V1, F.active).choose(ids::PAGE_EOS_V1, F.model, 3);
    read_out();
  };
  // Close has removed the data and the read-out, so both are rebuilt before the second Open, and
  // again before Reset Plot. Otherwise there would be nothing for these commands to take away.
  open_and_read_out();
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(data_file("tpv.dat"));
  look(ids::PAGE_EOS_V1, 1);  // 6: opened again
  open_and_read_out();
  user.toolbar(ids::CMD_RESET_PLOT);
  look(ids::PAGE_EOS_V1, 1);  // 7: plot reset
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  // 1 with data, 1 closed, 4 from the loop, 1 reopened and 1 reset make 8. Asserted because the
  // indices below rely on it.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[0].estimate, 1) << "with data and a model Estimate is open";
  EXPECT_NE(seen[0].status.find("Pressure:"), std::string::npos) << "a read-out: " << seen[0].status;
  EXPECT_EQ(seen[0].ticked, 1);
  for (std::size_t k : {1u, 6u, 7u}) {
    SCOPED_TRACE(k);
    // A removed read-out leaves one blank in the status bar, not an empty text.
    EXPECT_EQ(seen[k].status, " ") << "the read-out is gone";
    EXPECT_FALSE(seen[k].mouse_moves);
    EXPECT_EQ(seen[k].ticked, 0);
  }
  for (std::size_t k : {2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(k);
    // Even snapshots show the page as Close left it, inactive. Odd ones follow the tick that makes
    // it active, so there the disabled buttons come from the missing data and not from an inactive
    // page.
    EXPECT_EQ(seen[k].active, k % 2 == 0 ? 0 : 1);
    EXPECT_EQ(seen[k].estimate, 0) << "no Estimate without data";
    EXPECT_EQ(seen[k].fit, 0) << "no Fit without data";
  }
}

}  // namespace

namespace {

// The page set-up for a loaded set, by crystal system.
TEST_F(DataTest, ShowDataDialogTitlesAndEnablesThePagesBySystem) {
  struct row {
    const char* file;
    const char* system;
    const char* titles[3];
    // In the v_cell.dat rows the system decides: the same file gives {1, 0, 0} for cubic, {1, 0,
    // 1} for tetragonal and {1, 1, 1} for monoclinic.
    int states[3];  // a, b, c pages
    int volume, d;
  } rows[] = {
      {"v_cell.dat", "cubic", {"a", "b", "c"}, {1, 0, 0}, 1, 1},
      {"v_cell.dat", " Monoclinic", {"Axis 1", "b", "Axis 3"}, {1, 1, 1}, 1, 1},
      {"v_cell.dat", "TETRAGONAL", {"a", "b", "c"}, {1, 0, 1}, 1, 1},
      {"v_cell.dat", "Rhombohedral", {"a", "b", "c"}, {1, 0, 0}, 1, 1},
      {"a_only.dat", "", {"a", "b", "c"}, {1, 0, 0}, 0, 0},
  };
  for (const row& r : rows) {
    load_datafile(data_file(r.file));
    // Set after the load so that it replaces whatever the file gave. The rows mix upper and lower
    // case and a leading blank, none of which may change the result.
    dat.system = r.system;
    show_data_dialog();
    const kit::core::tab_state& t = field(ids::DLG_MAIN_PANEL, ids::TAB_MAIN).tab;
    const int pages[3] = {ids::PAGE_A, ids::PAGE_B, ids::PAGE_C};
    for (int j = 0; j < 3; ++j) {
      // Finds the tab by its page id instead of assuming a position. The search has no end test,
      // so the three pages must be present in the tab.
      std::size_t i = 0;
      while (t.pages[i] != pages[j]) ++i;
      // Captions are compared for enabled pages only; the title of a disabled page is left open.
      if (r.states[j] == 1) {
        EXPECT_EQ(t.captions[i], r.titles[j]) << r.system << " " << j;
      }
      EXPECT_EQ(t.states[i], r.states[j]) << r.system << " " << j;
    }
    EXPECT_EQ(page_state(ids::PAGE_VOLUME), r.volume) << r.system;
    EXPECT_EQ(page_state(ids::PAGE_D), r.d) << r.system;
    EXPECT_EQ(page_state(ids::PAGE_NORM), 1);
    EXPECT_EQ(page_state(ids::PAGE_DATA), 1);
    // This call by itself brings the Data page to the front, whereas after the whole Open command
    // the first page with data is in front.
    EXPECT_EQ(current_page(), ids::PAGE_DATA);
    EXPECT_EQ(text_of(ids::DATA_POINTS), std::to_string(dat.n));
  }
  // An empty data set must also turn the Data page off again, after the rows above have left it
  // on.
  dat = {};
  show_data_dialog();
  EXPECT_EQ(page_state(ids::PAGE_DATA), 0);
}

}  // namespace
