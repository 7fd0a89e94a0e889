// The fitting program's shared state and its reset: every variable is set to
// a mark, then initialize_main_variables runs; the variables it resets take
// their start values (one table), the others keep their marks (another).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pelk_eos.h"
#include "state/vumo_parameters.h"

namespace {

using namespace kalvor7;

// Compares the elements held in the array's member v, so the index bounds and shape of the array
// play no part. The value may have another type than the elements, as long as the two compare with
// ==. An array without elements would count as equal.
template <class A, class T>
bool all_equal(const A& a, const T& x) {
  // Stops at the first element that differs. The comparison is exact for reals too, which works
  // here because the expected values are plain constants that were assigned, not results of
  // arithmetic.
  for (const auto& e : a.v)
    if (!(e == x)) return false;
  return true;
}

// The marks must differ from every start value they are checked against: 77 from the 0, 1 and -1
// of the integers, 7.5 from the 0, 298 and 300 of the reals. 7.5 also has an exact binary form, so
// a kept mark compares equal without a tolerance.
constexpr int mark_int = 77;
constexpr float mark_real = 7.5f;
const std::string mark_text = "marked";

// Builds the same marked preferences on each call, so one call can fill the arrays and a later one
// can serve as the expected value when the whole structure is compared.
PLOT_PREF_TYPE marked_pref() {
  PLOT_PREF_TYPE p;
  p.title_text = mark_text;
  p.title_pos = "C ";
  p.title_colour = mark_int;
  p.xscale_user_limits = true;
  p.xscale_min = mark_real;
  // All eight numbers are nonzero, so line_on starts out nonzero and its reset to 0 can be seen.
  for (STYLE_TYPE& s : p.eos_style) s = {1, 255, 2, 3, 1, 65280, 14, 6};
  for (STYLE_TYPE& s : p.group_style) s = {1, 255, 2, 3, 1, 65280, 14, 6};
  return p;
}

// Every variable of the state, reset or not, to a value no start value has.
void mark_everything() {
  var_system = "LIN";
  var_sep = '\\';
  var_kalvor = var_setting = var_help = var_lastdir = var_workdir = "/marked/";
  evento = mark_int;
  mensaje.win = mensaje.value1 = mark_int;
  exit_code = EXIT_DATAFILE_ERROR;
  nwin.fill(mark_int);

  iwlog = iposx_log = iposy_log = mark_int;
  nlogline = mark_int;
  wloglines.fill(mark_text);

  // This list is not released by the reset, so the fixture has to free it after each test. Its
  // length of 3 is what the check on dat looks for.
  pelk_eos::allocate_eos_data_list(3, dat);
  dat.title = mark_text;
  filedat = mark_text;
  ncdat = mark_int;
  datamode = DATAMODE_PTV;
  dat_pref = dat_tref = mark_real;
  ntemps = npress = mark_int;
  vtemp.fill(mark_real);
  vpress.fill(mark_real);
  cell_defined = true;
  // Allocated here so that the reset has something to release; the check wants it unallocated and
  // its first extent back at 0.
  vec_t_d.allocate(3, 2, 3);

  colname.fill(mark_text);
  corder = pelk::array1<fixed_text<20>>(2, mark_text);
  ncorder = isort = jsort = mark_int;
  nsort = pelk::array1<int>(3, mark_int);
  sort_data = show_data_all = true;

  n_grp = mark_int;
  m_grp.fill("All");
  np_grp.fill(mark_int);
  grp_active.fill(mark_int);
  dat_grp.fill(mark_int);
  eos_grp.fill(mark_int);

  v0g.fill(mark_real);
  sv0g.fill(mark_real);
  d0_vec.fill(mark_real);
  sd0_vec.fill(mark_real);
  uvw.fill(mark_int);
  // The start value of these flags is true, so here false is the mark.
  uvw_dir.fill(false);
  c_uvw.fill(mark_text);

  // Two slots instead of the 15 the reset makes: a list that was not rebuilt shows by its length,
  // and the title given to slot 1 shows whether old contents came through.
  pelk_eos::allocate_eos_list(2, edat);
  edat.eos(1).title = mark_text;
  for (int k = 1; k <= 5; ++k) {
    // The object is local, but its members refer to the tab's own variables, so writing through it
    // marks the shared state of tabs 1 to 5.
    fit_tab_state t = tab_state(k);
    t.iactive_eos.fill(1);
    t.mode_eos.fill(MODE_EOS_FITTING);
    t.neos = NEOS_VCV;
    t.plot_data = t.plot_eos = mark_int;
  }
  // Each of the six numbers differs from its start value: 1 against 5, 0.5 against 0.85, 0.1
  // against 0.01, 10 against 600000, 2 against 30 and 3 against 50.
  sa_cond = {1.0f, 0.5f, 0.1f, 10, 2, 3};

  eos_conf.fill(mark_int);
  i_axis_cx = i_axis_cy = mark_int;
  level_conf = 6;
  vclab.fill("K0");
  nlab = mark_int;

  i_plot = 6;
  plot_active.fill(true);
  replot = histog = ffplotp0 = true;
  i_axis_x = i_axis_y = mark_int;
  c_axis_x = c_axis_y = mark_text;
  g_label_x = g_label_y = g_title = mark_text;
  g_lim_x.fill(mark_real);
  g_lim_y.fill(mark_real);
  xmin = xmax = ymin = ymax = mark_real;

  // Rows and columns have different extents, 4 and 5, so the later size checks can tell one from
  // the other.
  xx = yy = sx = sy = alloc_reals2(4, 5, mark_real);
  xdat1 = xdat2 = ydat1 = ydat2 = alloc_reals(4, mark_real);
  npoints.fill(mark_int);
  xe.fill(mark_real);
  ye.fill(mark_real);
  npe.fill(mark_int);

  norm_plot.fill(mark_int);
  norm_eos.fill(mark_int);
  norm_grp.fill(mark_int);
  i_axis_ex = mark_int;
  // Three different extents; the check on the last array reads the third one, 7.
  for (alloc_reals3* a : {&xxp, &yyp, &sxp, &syp}) a->allocate(4, 5, 7);
  n_p.fill(mark_int);

  // Both arrays get the same mark but end differently: the reset leaves genpref whole, while in
  // isopref it clears line_on of the group styles and nothing else.
  genpref.fill(marked_pref());
  isopref.fill(marked_pref());
  KEY_PREF_TYPE key;
  key.key_x = key.key_y = 0.25f;
  key.key_text = mark_text;
  key.key_size = 4;
  keypref.fill(key);
  iactive_key.fill(mark_int);
  isoth_t.fill(mark_real);
  isoth_e.fill(3);
}

// A named condition on the shared variables. The condition is a function because the tables are
// built once, while the variables must be read anew at each call, before or after a reset; the
// name identifies the entry in a failure message.
struct check {
  const char* name;
  std::function<bool()> holds;
};

// The value every reset variable has after initialize_main_variables.
const std::vector<check> reset_values = {
    {"iwlog", [] { return iwlog == -1; }},
    {"iposx_log", [] { return iposx_log == -1; }},
    {"iposy_log", [] { return iposy_log == -1; }},
    {"nlogline", [] { return nlogline == 0; }},
    {"wloglines", [] { return all_equal(wloglines, fixed_text<150>()); }},
    {"datamode", [] { return datamode == DATAMODE_UNKNOWN && datamode == -1; }},
    {"dat_pref", [] { return dat_pref == 0.0f; }},
    {"dat_tref", [] { return dat_tref == 298.0f; }},
    {"ntemps", [] { return ntemps == 0; }},
    {"vtemp", [] { return all_equal(vtemp, 0.0f); }},
    {"npress", [] { return npress == 0; }},
    {"vpress", [] { return all_equal(vpress, 0.0f); }},
    {"cell_defined", [] { return !cell_defined; }},
    {"vec_t_d", [] { return !vec_t_d.allocated() && vec_t_d.n1 == 0; }},
    {"np_grp", [] { return all_equal(np_grp, 0); }},
    {"grp_active", [] { return all_equal(grp_active, 0); }},
    {"dat_grp", [] { return all_equal(dat_grp, 0); }},
    {"eos_grp", [] { return all_equal(eos_grp, 0); }},
    {"v0g", [] { return all_equal(v0g, 0.0f); }},
    {"sv0g", [] { return all_equal(sv0g, 0.0f); }},
    {"d0_vec", [] { return all_equal(d0_vec, 0.0f); }},
    {"sd0_vec", [] { return all_equal(sd0_vec, 0.0f); }},
    {"uvw", [] { return all_equal(uvw, 0); }},
    {"uvw_dir", [] { return all_equal(uvw_dir, true); }},
    {"c_uvw", [] { return all_equal(c_uvw, fixed_text<30>()); }},
    {"edat", [] { return edat.n == 15 && edat.eos.size() == 15; }},
    {"iactive_eos v-d",
     [] {
       // Goes through the per-tab view for all five tabs, then reads the first and last tab's
       // arrays by their own names as well.
       for (int k = 1; k <= 5; ++k)
         if (!all_equal(tab_state(k).iactive_eos, 0)) return false;
       return all_equal(iactive_eosv, 0) && all_equal(iactive_eosd, 0);
     }},
    {"mode_eos v-d",
     [] {
       for (int k = 1; k <= 5; ++k)
         if (!all_equal(tab_state(k).mode_eos, MODE_EOS_IDLE)) return false;
       return true;
     }},
    {"neos", [] { return neos_vol == 0 && neos_a == 0 && neos_b == 0 && neos_c == 0 && neos_d == 0; }},
    {"plot_data",
     [] { return plot_data_v == 0 && plot_data_a == 0 && plot_data_b == 0 && plot_data_c == 0 && plot_data_d == 0; }},
    {"plot_eos",
     [] { return plot_eos_v == 0 && plot_eos_a == 0 && plot_eos_b == 0 && plot_eos_c == 0 && plot_eos_d == 0; }},
    {"sa_cond",
     [] {
       // 0.85 and 0.01 have no exact binary form, yet the comparison holds because the start value
       // is rounded to the same float as the constant here.
       return sa_cond.T_ini == 5.0f && sa_cond.T_red == 0.85f && sa_cond.Eps == 0.01f &&
              sa_cond.MaxEval == 600000 && sa_cond.Cycles == 30 && sa_cond.ThermCyc == 50;
     }},
    {"eos_conf", [] { return all_equal(eos_conf, 0); }},
    {"i_axis_cx", [] { return i_axis_cx == 0; }},
    {"i_axis_cy", [] { return i_axis_cy == 0; }},
    {"level_conf", [] { return level_conf == 1; }},
    {"i_plot", [] { return i_plot == PLOT_NONE && i_plot == 0; }},
    {"i_axis_x", [] { return i_axis_x == 0; }},
    {"i_axis_y", [] { return i_axis_y == 0; }},
    {"g_label_x", [] { return g_label_x.blank(); }},
    {"g_label_y", [] { return g_label_y.blank(); }},
    {"g_title", [] { return g_title.blank(); }},
    {"g_lim_x", [] { return all_equal(g_lim_x, 0.0f); }},
    {"g_lim_y", [] { return all_equal(g_lim_y, 0.0f); }},
    {"npoints", [] { return all_equal(npoints, 0); }},
    {"norm_plot", [] { return all_equal(norm_plot, 0); }},
    {"norm_eos", [] { return all_equal(norm_eos, 0); }},
    {"norm_grp", [] { return all_equal(norm_grp, 0); }},
    {"isoth_t", [] { return all_equal(isoth_t, 300.0f); }},
    {"isoth_e", [] { return all_equal(isoth_e, 1); }},
    {"isopref line_on",
     [] {
       // Looks at the group styles of every isotherm preference. The entry "isopref besides
       // line_on" covers the other members, so the two belong together and change together.
       for (const PLOT_PREF_TYPE& p : isopref)
         for (const STYLE_TYPE& s : p.group_style)
           if (s.line_on != 0) return false;
       return true;
     }},
};

// Everything the reset leaves alone still holds its mark.
const std::vector<check> untouched = {
    {"folders",
     [] {
       return var_system == "LIN" && var_sep == '\\' && var_kalvor == "/marked/" && var_setting == "/marked/" &&
              var_help == "/marked/" && var_lastdir == "/marked/" && var_workdir == "/marked/";
     }},
    {"evento", [] { return evento == mark_int; }},
    {"mensaje", [] { return mensaje.win == mark_int && mensaje.value1 == mark_int; }},
    {"exit_code", [] { return exit_code == EXIT_DATAFILE_ERROR; }},
    {"nwin", [] { return all_equal(nwin, mark_int); }},
    {"dat", [] { return dat.n == 3 && dat.eosd.size() == 3 && dat.title == mark_text; }},
    {"filedat", [] { return filedat == mark_text; }},
    {"ncdat", [] { return ncdat == mark_int; }},
    {"data tab",
     [] {
       return all_equal(colname, fixed_text<11>(mark_text)) && corder.size() == 2 && ncorder == mark_int &&
              nsort.size() == 3 && isort == mark_int && jsort == mark_int && sort_data && show_data_all;
     }},
    {"n_grp", [] { return n_grp == mark_int; }},
    {"m_grp", [] { return all_equal(m_grp, fixed_text<3>("All")); }},
    {"vclab, nlab", [] { return all_equal(vclab, fixed_text<5>("K0")) && nlab == mark_int; }},
    {"plot_active", [] { return all_equal(plot_active, true); }},
    {"replot, histog, ffplotp0", [] { return replot && histog && ffplotp0; }},
    {"c_axis_x, c_axis_y", [] { return c_axis_x == "marked" && c_axis_y == "marked"; }},
    {"xmin..ymax", [] { return xmin == mark_real && xmax == mark_real && ymin == mark_real && ymax == mark_real; }},
    {"xx, yy, sx, sy", [] { return xx.rows() == 4 && yy.rows() == 4 && sx.rows() == 4 && sy.cols() == 5; }},
    {"xdat1..ydat2", [] { return xdat1.size() == 4 && xdat2.size() == 4 && ydat1.size() == 4 && ydat2.size() == 4; }},
    {"xe, ye, npe", [] { return all_equal(xe, mark_real) && all_equal(ye, mark_real) && all_equal(npe, mark_int); }},
    {"i_axis_ex", [] { return i_axis_ex == mark_int; }},
    {"xxp..syp", [] { return xxp.allocated() && yyp.allocated() && sxp.allocated() && syp.n3 == 7; }},
    {"n_p", [] { return all_equal(n_p, mark_int); }},
    {"genpref", [] { return all_equal(genpref, marked_pref()); }},
    {"isopref besides line_on",
     [] {
       // Starts from the full mark and applies the one change the reset is expected to make.
       // Comparing whole structures then reveals a change to any other compared member.
       PLOT_PREF_TYPE want = marked_pref();
       for (STYLE_TYPE& s : want.group_style) s.line_on = 0;
       return all_equal(isopref, want);
     }},
    {"keypref", [] { return keypref(8, 6).key_text == "marked" && keypref(1, 1).key_size == 4; }},
    {"iactive_key", [] { return all_equal(iactive_key, mark_int); }},
};

// The variables are global and outlive a test, so each test starts from a fresh set of marks,
// whatever ran before it.
class SharedState : public ::testing::Test {
 protected:
  void SetUp() override { mark_everything(); }
  void TearDown() override {
    // The data list is freed by hand since the reset does not touch it; the reset then takes the
    // variables it covers back to their start values.
    pelk_eos::deallocate_eos_data_list(dat);
    initialize_main_variables();
  }
};

// The expectations do not stop at the first failure, so one run names every variable that was
// missed or wrongly changed.
TEST_F(SharedState, ResetSetsEveryMarkedVariableAndLeavesTheRest) {
  initialize_main_variables();
  for (const check& c : reset_values) EXPECT_TRUE(c.holds()) << c.name << " after the reset";
  for (const check& c : untouched) EXPECT_TRUE(c.holds()) << c.name << " lost its mark";
}

// Runs without a reset, so every entry of reset_values must fail here. A new entry therefore needs
// a mark in mark_everything that differs from its start value.
TEST_F(SharedState, MarksAreVisibleBeforeTheReset) {
  // The checks would pass on an untouched state if the marks did not land.
  for (const check& c : reset_values) EXPECT_FALSE(c.holds()) << c.name << " already at its start value";
}

TEST_F(SharedState, SlotsOneToThreeAreVolumeEosAndTheRestLinear) {
  initialize_main_variables();
  // Ends the test if the list has another length, since the loop below indexes slots 1 to 15 and
  // the marked list had only 2.
  ASSERT_EQ(edat.n, 15);
  pelk_eos::EOS_TYPE volume, linear;
  // The two reference equations come from the library's own initialiser, once with its defaults
  // and once as linear, so the slots are compared with what the library itself sets up.
  pelk_eos::init_eos_type(volume);
  pelk_eos::init_eos_type(linear, "linear", 0);
  for (int i = 1; i <= 15; ++i) {
    SCOPED_TRACE(i);
    const pelk_eos::EOS_TYPE& e = edat.eos(i);
    // The border lies between slots 3 and 4: i = 3 expects false, i = 4 expects true.
    EXPECT_EQ(e.linear, i > 3);
    EXPECT_EQ(e.itherm, 0);
    EXPECT_EQ(e.imodel, 0);
    EXPECT_EQ(e.title, "");  // the marked title of slot 1 is gone
    EXPECT_TRUE(e == (i <= 3 ? volume : linear));
  }
}

// The first reset starts from the marks, with 2 slots in edat; the second starts from an already
// reset state with 15. Both must end in the same place.
TEST_F(SharedState, TwoResetsLeaveTheStateOfOne) {
  initialize_main_variables();
  // make_tuple stores copies, which the second reset cannot alter; a tuple of references would
  // compare the state with itself. Variables the reset leaves alone, such as genpref and keypref,
  // are included too.
  const auto once = std::make_tuple(edat, wloglines, isopref, isoth_t, isoth_e, sa_cond, uvw_dir, c_uvw, vtemp,
                                    dat_grp, npoints, norm_grp, genpref, keypref, plot_active);
  initialize_main_variables();
  const auto twice = std::make_tuple(edat, wloglines, isopref, isoth_t, isoth_e, sa_cond, uvw_dir, c_uvw, vtemp,
                                     dat_grp, npoints, norm_grp, genpref, keypref, plot_active);
  EXPECT_TRUE(once == twice);
  // The tuples hold only part of the state, so both tables are run again for the rest.
  for (const check& c : reset_values) EXPECT_TRUE(c.holds()) << c.name << " after the second reset";
  for (const check& c : untouched) EXPECT_TRUE(c.holds()) << c.name << " after the second reset";
}

TEST(FixedText, CutsAtItsWidthAndComparesWithoutPadding) {
  // "Centre" is cut to "Ce" at width 2. Trailing blanks do not count in a comparison, but a
  // missing letter does: "Ce " is equal, "C" is not.
  fixed_text<2> pos = "Centre";
  EXPECT_EQ(pos.str(), "Ce");
  EXPECT_TRUE(pos == "Ce ");
  EXPECT_FALSE(pos == "C");
  pos = "L ";
  EXPECT_TRUE(pos == "L");
  // Longer text is cut without an error: 100 characters become 80 here, and 45 become 40 in the
  // key text below.
  fixed_text<80> title = std::string(100, 'x');
  EXPECT_EQ(title.size(), 80u);
  KEY_PREF_TYPE key;
  key.key_text = std::string(45, 'k');
  EXPECT_EQ(key.key_text.size(), 40u);
  // Text of blanks only counts as blank, and an empty text equals one made of blanks.
  EXPECT_TRUE(fixed_text<5>("   ").blank());
  EXPECT_TRUE(fixed_text<5>() == "  ");
}

// Compares addresses, not values: two tabs may hold equal numbers, so only the address proves that
// a view reaches the right tab's variable. The loops over tab_state in the marks and checks rely
// on this.
TEST(FitTabState, ReachesEachTabsOwnVariables) {
  const struct {
    int kind;
    int* neos;
    int* plot_data;
    int* plot_eos;
    array_of<int, 1, 3>* active;
    array_of<int, 1, 3>* mode;
  } rows[] = {
      {1, &neos_vol, &plot_data_v, &plot_eos_v, &iactive_eosv, &mode_eos_v},
      {2, &neos_a, &plot_data_a, &plot_eos_a, &iactive_eosa, &mode_eos_a},
      {3, &neos_b, &plot_data_b, &plot_eos_b, &iactive_eosb, &mode_eos_b},
      {4, &neos_c, &plot_data_c, &plot_eos_c, &iactive_eosc, &mode_eos_c},
      {5, &neos_d, &plot_data_d, &plot_eos_d, &iactive_eosd, &mode_eos_d},
  };
  for (const auto& r : rows) {
    fit_tab_state t = tab_state(r.kind);
    // Taking the address of a reference member gives the address of the variable it is bound to,
    // so a member holding its own copy would fail here.
    EXPECT_EQ(&t.neos, r.neos) << r.kind;
    EXPECT_EQ(&t.plot_data, r.plot_data) << r.kind;
    EXPECT_EQ(&t.plot_eos, r.plot_eos) << r.kind;
    EXPECT_EQ(&t.iactive_eos, r.active) << r.kind;
    EXPECT_EQ(&t.mode_eos, r.mode) << r.kind;
  }
}

}  // namespace
