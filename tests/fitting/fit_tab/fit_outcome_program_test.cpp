// How a refinement ends, as the user meets it through the whole program: a
// data file opened, EoS1 of a fit tab set up by clicks, choices and typing,
// Fit, and the answer to "Update the parameters?". Starts that make the
// first or the second cycle's shifts raise wChi2 by orders of magnitude end
// as diverging, with No as the question's default, so that a Return keeps
// the page's starts; starts whose first shifts lower a huge wChi2 go on to
// the minimum; the README's Quick start ends converged, as before, with Yes.
#include <cmath>
#include <string>
#include <vector>

#include "eos_datafile.h"
#include "fitting/shell/main_loop_fixture.h"
#include "linear_fit_reference.h"
#include "pelk_string_utilities.h"
#include "volume_tab_fixture.h"

namespace {

using pelk_eos::EOS_TYPE;
using kalvor7::edat;
namespace ids = kalvor7::ids;

class FitOutcomeProgram : public volume_test::FitProgram {
 protected:
  // What the user sets up on EoS1 of fit tab `kind`: Active,
  // Birch-Murnaghan 3rd with Berman (and on the Volume tab the linear dK/dT
  // cross term), the starts typed into the compression and thermal grids
  // (blank: the page's own), the rows whose boxes are ticked, and sig_P.
  struct page_setup {
    int kind;
    std::vector<const char*> compression, thermal;
    std::vector<int> refined_compression, refined_thermal;
    bool sig_p;
  };
  void set_up(const page_setup& s) {
    const ids::page_row& row = ids::fit_tab_row(s.kind);
    const ids::eos_page_ids& f = ids::FIT_EOS[static_cast<std::size_t>(s.kind - 1)];
    const int page = row.eos_pages[0];
    user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, row.page);
    user.tab(row.page, row.inner_tabs, row.eos_pages[1]).tab(row.page, row.inner_tabs, page);
    user.tick(page, f.active).choose(page, f.model, 3).tick(page, f.order[1]).choose(page, f.thermal, 2);
    if (s.kind == 1) user.choose(page, f.cross, 2);
    for (std::size_t r = 0; r < s.compression.size(); ++r)
      if (*s.compression[r]) user.cell(page, f.compression_grid, 1, static_cast<int>(r) + 1, s.compression[r]);
    for (std::size_t r = 0; r < s.thermal.size(); ++r)
      if (*s.thermal[r]) user.cell(page, f.thermal_grid, 1, static_cast<int>(r) + 1, s.thermal[r]);
    for (int r : s.refined_compression) user.tick_cell(page, f.compression_grid, 2, r);
    for (int r : s.refined_thermal) user.tick_cell(page, f.thermal_grid, 2, r);
    if (s.sig_p) user.tick(page, f.sig_p);
  }

  // The slot of EoS1 of tab `kind` as the fit reads the page.
  static EOS_TYPE as_read(int kind) {
    const kalvor7::fit_tab_desc& tab = *kalvor7::fit_tab_descriptor(kind);
    EOS_TYPE e = edat.eos(tab.slot(1));
    kit::WDialogSelect(ids::fit_tab_row(kind).eos_pages[0]);
    kalvor7::rd_eos_values(tab, 1, e);
    return e;
  }

  // Two Fits, each asked about as a convergence with Yes the default.
  void expect_two_convergences_with_yes() {
    ASSERT_EQ(user.boxes().size(), 2u);
    for (const auto& box : user.boxes()) {
      EXPECT_EQ(box.request.text.rfind("Least Squares converged, indicated by small shift/esd", 0), 0u)
          << box.request.text;
      EXPECT_EQ(box.request.default_button, 1);
    }
  }
  // The cycles the last refinement reported to the log.
  static int logged_cycles() {
    int n = 0;
    for (int i = 1; i <= kalvor7::nlogline; ++i)
      n += kalvor7::wloglines(i).str().rfind(" RESULTS FROM CYCLE", 0) == 0 ? 1 : 0;
    return n;
  }
};

// The starts on the Quick start's file (every parameter of BM3,
// Berman and dK/dT refined, sig_P) and on the monoclinic cell's a axis:
// the esds of a cycle are scaled by a wChi2 above 1e8, so that every
// shift/esd is small, while the shifts raise wChi2 by orders of magnitude:
// in the second cycle, or with alph1 refined too in the first, where there
// is no earlier wChi2 (2.6e21 from 1.4e8; it was called converged at L0
// 20.57, M0 562.5, M' 246.6).
TEST_F(FitOutcomeProgram, StartsWhoseShiftsRaiseWchiByOrdersOfMagnitudeEndAsDivergingAndReturnKeepsThem) {
  struct diverging_case {
    const char* name;
    const char* file;
    page_setup page;
    int cycles;  // reported, the last with its wChi2
  };
  const diverging_case cases[] = {
      {"Volume: V0 99, K0 10, K' 4, alph0 3, alph1 1, dK/dT -0.02", "/fitting/ptv_three_isotherms.dat",
       {1, {"99", "10", "4"}, {"3", "1", "-0.02"}, {1, 2, 3}, {1, 2, 3}, true}, 2},
      {"a: L0 9, M0 30, M' 4, alph0 0.8", "/fit_tabs/monoclinic_ptv.dat",
       {2, {"9", "30", "4"}, {"0.8"}, {1, 2, 3}, {1}, true}, 2},
      {"a: L0 9, M0 30, M' 4, alph0 0.8, alph1 refined too", "/fit_tabs/monoclinic_ptv.dat",
       {2, {"9", "30", "4"}, {"0.8"}, {1, 2, 3}, {1, 2}, true}, 1},
  };
  struct seen {
    EOS_TYPE before, after;
    int cycles = 0;
  };
  std::vector<seen> got(std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const diverging_case& c = cases[k];
    user.toolbar(ids::CMD_OPEN_DATA).answer_file(std::string(KALVOR7_TEST_DATA) + c.file);
    set_up(c.page);
    seen& g = got[k];
    user.run([&g, &c] { g.before = as_read(c.page.kind); });
    user.tick(ids::fit_tab_row(c.page.kind).eos_pages[0], ids::FIT_EOS[static_cast<std::size_t>(c.page.kind - 1)].fit)
        .answer_box(2);  // the default's answer: what a Return gives
    user.run([&g, &c] {
      g.after = edat.eos(kalvor7::fit_tab_descriptor(c.page.kind)->slot(1));
      g.cycles = logged_cycles();
    });
  }
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    const kit::core::message_box_request& q = user.boxes()[k].request;
    EXPECT_EQ(q.title, "Least-Squares Fitting Procedure");
    EXPECT_EQ(q.text.rfind("Least Squares exit because diverging:  wChi2 increased to ******", 0), 0u) << q.text;
    EXPECT_EQ(q.default_button, 2);
    EXPECT_EQ(got[k].cycles, cases[k].cycles);
    EXPECT_EQ(got[k].after, got[k].before) << "the starts are kept";
  }
}

// Starts on the a tab (L0 10.3, M0 200, M' 3.5, alph0 0.1 refined with
// sig_P) whose first shifts lower wChi2 by only 3 %, from 4.25e9 to 4.12e9,
// with every shift/esd small: that was called converged in cycle 1 at M'
// -0.37. The refinement goes on from the shifted values and converges at the
// minimum that a fit in double finds from the true values (L0 9.746, M0 300,
// M' 12), with Yes the default, and a second Fit converges at once.
TEST_F(FitOutcomeProgram, StartsWhoseFirstShiftsLowerAHugeWchiGoOnToTheMinimum) {
  const std::string file = std::string(KALVOR7_TEST_DATA) + "/fit_tabs/monoclinic_ptv.dat";
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(file);
  set_up({2, {"10.3", "200", "3.5"}, {"0.1"}, {1, 2, 3}, {1}, true});
  const int page = ids::fit_tab_row(2).eos_pages[0];
  const ids::eos_page_ids& f = ids::FIT_EOS[1];
  EOS_TYPE fitted;
  int cycles = 0, refit_cycles = 0;
  user.tick(page, f.fit).answer_box(1);
  user.run([&] {
    fitted = edat.eos(kalvor7::fit_tab_descriptor(2)->slot(1));
    cycles = logged_cycles();
    kalvor7::nlogline = 0;
  });
  user.tick(page, f.fit).answer_box(1);
  user.run([&] { refit_cycles = logged_cycles(); });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  expect_two_convergences_with_yes();
  EXPECT_GT(cycles, 1) << "no convergence in the first cycle";
  EXPECT_EQ(refit_cycles, 1);

  pelk_eos::EOS_DATA_LIST_TYPE dat;
  pelk_eos::read_eos_datafile(file, dat);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  std::vector<linear_reference::datum> data;
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    data.push_back({d.p, d.t, d.cell(1), d.sigp});
  }
  const linear_reference::wls_result ref = linear_reference::reference_fit({9.746, 300.0, 12.0, 0.8e-5, 0.0}, 4, data);
  const int slots[] = {1, 2, 3, 10};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(fitted.parname(slots[k]));
    EXPECT_NEAR(fitted.params(slots[k]), ref.q[k], 0.1 * ref.esd[k]);
  }
}

// A refit of values a fit converged to on the a tab (from L0 9.36513519,
// M0 598.968201, M' 15.1378403, alph0 0.0355044305): its first cycle's
// shifts are not all small, and in the second the float rounding of the
// pressures at the minimum lifts wChi2 by 3 % of about 10. That is no
// divergence: the refit converges, with Yes the default, and the values
// stay within a tenth of an esd of the first fit's.
TEST_F(FitOutcomeProgram, ARefitWhoseWchiRisesByRoundingAtTheMinimumConverges) {
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(std::string(KALVOR7_TEST_DATA) + "/fit_tabs/monoclinic_ptv.dat");
  set_up({2, {"9.36513519", "598.968201", "15.1378403"}, {"0.0355044305"}, {1, 2, 3}, {1}, true});
  const int page = ids::fit_tab_row(2).eos_pages[0];
  const ids::eos_page_ids& f = ids::FIT_EOS[1];
  EOS_TYPE fitted, refitted;
  int refit_cycles = 0;
  user.tick(page, f.fit).answer_box(1);
  user.run([&] {
    fitted = edat.eos(kalvor7::fit_tab_descriptor(2)->slot(1));
    kalvor7::nlogline = 0;
  });
  user.tick(page, f.fit).answer_box(1);
  user.run([&] {
    refitted = edat.eos(kalvor7::fit_tab_descriptor(2)->slot(1));
    refit_cycles = logged_cycles();
  });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  expect_two_convergences_with_yes();
  EXPECT_EQ(refit_cycles, 2);
  for (int j : {1, 2, 3, 10}) {
    SCOPED_TRACE(fitted.parname(j));
    EXPECT_NEAR(refitted.params(j), fitted.params(j), 0.1f * fitted.esd(j));
  }
}

// The README's Quick start: the file opened, BM3 3rd with Berman and
// dK/dT, Estimate, then V0, K0, K', alph0, alph1 and dK/dT ticked with
// sig_P, and Fit: converged in the cycles it took before divergence was
// judged from the second cycle, to the values the README shows (the page's
// four decimals, in its units), with Yes the default.
TEST_F(FitOutcomeProgram, TheQuickStartsFitConvergesAsBefore) {
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_three_isotherms.dat");
  set_up({1, {}, {}, {}, {}, false});
  const ids::eos_page_ids& f = ids::FIT_EOS[0];
  const int page = ids::PAGE_EOS_V1;
  user.tick(page, f.estimate);
  for (int r = 1; r <= 3; ++r) user.tick_cell(page, f.compression_grid, 2, r);
  for (int r = 1; r <= 3; ++r) user.tick_cell(page, f.thermal_grid, 2, r);
  user.tick(page, f.sig_p);
  user.tick(page, f.fit).answer_box(1);
  EOS_TYPE fitted;
  int cycles = 0;
  user.run([&] {
    fitted = edat.eos(1);
    cycles = logged_cycles();
  });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), 1u);
  const kit::core::message_box_request& q = user.boxes()[0].request;
  EXPECT_EQ(q.text.rfind("Least Squares converged, indicated by small shift/esd", 0), 0u) << q.text;
  EXPECT_EQ(q.default_button, 1);
  EXPECT_EQ(cycles, 5);
  struct shown {
    const char* name;
    int slot;
    double readme;
  };
  for (const shown& v : {shown{"V0", 1, 100.0}, shown{"K0", 2, 160.0007}, shown{"Kp", 3, 4.9993},
                         shown{"alph0", 10, 2.9998}, shown{"alph1", 11, 1.0009}, shown{"dK/dT", 8, -0.02}}) {
    SCOPED_TRACE(v.name);
    EXPECT_NEAR(fitted.params(v.slot) * fitted.factor(v.slot), v.readme, 0.5e-4 + 1e-6 * std::abs(v.readme));
  }
}

}  // namespace
