// Fit and Estimate on an a EoS page as the user starts them: linear
// Birch-Murnaghan EoS of synthetic cell lengths, against a weighted
// nonlinear least-squares fit in double written here (the pressure of the
// volume EoS of the cubed length), and the annealing estimate's start values.
#include <array>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "a_tab_fixture.h"
#include "fitting/shell/main_loop_fixture.h"
#include "linear_fit_reference.h"
#include "pelk_string_utilities.h"

namespace a_test {
namespace {

using kalvor7::edat;

using linear_reference::datum;
using linear_reference::length;
using linear_reference::params5;
using linear_reference::reference_fit;
using linear_reference::wls_result;

// Synthetic points of L0 5, M0 300, M' 12 (and alpha 1e-5, 2e-8 with
// temperatures), the pressures off by +-0.02 in turn, sigma(P) 0.05.
std::vector<datum> synthetic(bool thermal) {
  const params5 truth{5.0, 300.0, 12.0, thermal ? 1.0e-5 : 0.0, thermal ? 2.0e-8 : 0.0};
  std::vector<datum> d;
  const std::vector<double> temps = thermal ? std::vector<double>{300, 450, 600, 750} : std::vector<double>{298};
  int k = 0;
  for (double t : temps)
    for (int ip = 0; ip <= 8; ++ip, ++k) {
      const double p = ip;
      const double a = static_cast<float>(length(truth, p, t));
      d.push_back({static_cast<float>(p + (k % 2 == 0 ? 0.02 : -0.02)), t, a, 0.05});
    }
  return d;
}

void load_data(const std::vector<datum>& data, int mode) {
  std::vector<point> pts;
  for (const datum& d : data)
    pts.push_back({static_cast<float>(d.p), static_cast<float>(d.t), static_cast<float>(d.a), 0.0005f, 1, 1,
                   static_cast<float>(d.sigp)});
  load(pts, mode);
}

class AFit : public ATab {
 protected:
  // Active on EoS1, Birch-Murnaghan 3rd (and Berman), the starts typed, the
  // boxes of the refined rows and sig_P ticked.
  void set_up_fit(bool thermal) {
    data = synthetic(thermal);
    load_data(data, thermal ? kalvor7::DATAMODE_PTV : kalvor7::DATAMODE_PV);
    EOS_TYPE fresh;
    pelk_eos::init_eos_type(fresh, "linear", 0);
    put_slot(1, fresh, false);
    tick(F.active);
    choose(F.model, 3);
    tick(F.order[1]);
    if (thermal) choose(F.thermal, 2);
    const char* starts[] = {"5.01", "290", "11"};
    for (int r = 1; r <= 3; ++r) type_cell(F.compression_grid, r, starts[r - 1]);
    for (int r = 1; r <= 3; ++r) tick_cell(F.compression_grid, r);
    if (thermal) {
      const EOS_TYPE& e = edat.eos(4);
      type_cell(F.thermal_grid, 1, std::to_string(1.2e-5 * e.factor(10)));
      type_cell(F.thermal_grid, 2, std::to_string(1.5e-8 * e.factor(11)));
      tick_cell(F.thermal_grid, 1);
      tick_cell(F.thermal_grid, 2);
    }
    tick(F.sig_p);
    as_read = edat.eos(4);
    kit::WDialogSelect(PAGE1);
    kalvor7::rd_eosa_values(1, as_read);
  }
  static void tick_cell(int grid, int row) {
    ASSERT_TRUE(kit::core::user_cell_tick(PAGE1, grid, 2, row)) << "box " << row << " is closed";
    send(PAGE1, grid);
  }
  static bool report_names(const EOS_TYPE& e, int slot) {
    const std::string start = " " + std::string(std::string_view(e.parname(slot)).substr(0, 5));
    for (int i = 1; i <= kalvor7::nlogline; ++i) {
      const std::string line = kalvor7::wloglines(i).str();
      if (line.rfind(start, 0) == 0 && line.size() > 10 && line[6] == ' ') return true;
    }
    return false;
  }

  std::vector<datum> data;
  EOS_TYPE as_read;
};

TEST_F(AFit, LinearBm3AndBermanAgainstTheFitInDouble) {
  struct fit_case {
    const char* name;
    bool thermal;
    int n;
  };
  for (const fit_case c : {fit_case{"a(P)", false, 3}, fit_case{"a(P,T) with Berman", true, 5}}) {
    SCOPED_TRACE(c.name);
    clear_boxes();
    kalvor7::nlogline = 0;
    set_up_fit(c.thermal);
    ASSERT_EQ(as_read.imodel, 2);
    ASSERT_EQ(as_read.itherm, c.thermal ? 1 : 0);
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(as_read.iref(k), 1) << k;
    if (c.thermal) {
      ASSERT_EQ(as_read.iref(10) + as_read.iref(11), 2);
    }
    user.answer_box(1);
    tick(F.fit);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_NE(box_texts()[0].find("Update the parameters?"), std::string::npos);
    EXPECT_EQ(user.boxes()[0].request.default_button, 1) << "converged: Yes the default";

    const params5 start{as_read.params(1), as_read.params(2), as_read.params(3), as_read.params(10),
                        as_read.params(11)};
    const wls_result want = reference_fit(start, static_cast<std::size_t>(c.n), data);
    const EOS_TYPE& s = edat.eos(4);
    const int slots[] = {1, 2, 3, 10, 11};
    for (int k = 0; k < c.n; ++k) {
      const int j = slots[k];
      SCOPED_TRACE(j);
      EXPECT_NEAR(s.params(j), want.q[static_cast<std::size_t>(k)], 1e-4 * std::abs(want.q[static_cast<std::size_t>(k)]));
      EXPECT_NEAR(s.esd(j), want.esd[static_cast<std::size_t>(k)], 0.01 * want.esd[static_cast<std::size_t>(k)]);
    }
    // The Gruneisen terms are used by the record as read, but not refined
    // nor reported on the a tab.
    EXPECT_FALSE(report_names(s, 18));
    EXPECT_FALSE(report_names(s, 19));
    EXPECT_TRUE(report_names(s, 2)) << "the report lists the refined rows";
    EXPECT_EQ(kalvor7::iactive_eosa(1), 1);
    EXPECT_EQ(page_field(F.fit).tick, 0);
  }
}

TEST_F(AFit, NoKeepsThePageAsRead) {
  set_up_fit(false);
  user.answer_box(2);
  tick(F.fit);
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(edat.eos(4).params, as_read.params);
  EXPECT_EQ(std::stof(page_field(F.compression_grid).grid.at(1, 2).text), 290.0f);
}

// A refusal of the refinement is offered with No the default: a Return
// keeps the page's starts.
TEST_F(AFit, AZeroSigmaPIsOfferedWithNoFirst) {
  set_up_fit(false);
  kalvor7::dat.eosd(2).sigp = 0.0f;
  user.answer_box(2);
  tick(F.fit);
  ASSERT_EQ(user.boxes().size(), 1u);
  const kit::core::message_box_request& box = user.boxes()[0].request;
  EXPECT_EQ(box.text.rfind("Input sigma(P) for data point 2 is too small or zero!", 0), 0u) << box.text;
  EXPECT_EQ(box.default_button, 2);
  EXPECT_EQ(edat.eos(4).params, as_read.params);
  EXPECT_EQ(std::stof(page_field(F.compression_grid).grid.at(1, 2).text), 290.0f);
}

class AEstimate : public ATab {
 protected:
  // Two groups of a(P) points, group 2 holding one at P = 0.005, a0 of
  // group 2 set; EoS1 Birch-Murnaghan 3rd with Berman on group 2.
  void SetUp() override {
    ATab::SetUp();
    std::vector<point> pts;
    const params5 truth{5.0, 300.0, 12.0, 1.0e-5, 0.0};
    int k = 0;
    for (double t : {300.0, 500.0, 700.0})
      for (double p : {0.005, 1.0, 2.5, 4.0, 6.0}) {
        pts.push_back({static_cast<float>(p), static_cast<float>(t), static_cast<float>(length(truth, p, t)), 0.0005f,
                       k++ % 2 == 0 ? 1 : 2, 1, 0.05f});
      }
    load(pts);
    kalvor7::v0g(2, 2) = 5.003f;
    kalvor7::eos_grp(4) = 2;
    EOS_TYPE e = make_linear(2, 3, 1, 5.1f, 250.0f, 10.0f);
    put_slot(1, e);
  }
};

TEST_F(AEstimate, RepeatsExactlyAndHoldsL0AtTheGroupsReference) {
  tick(F.estimate);
  const EOS_TYPE first = edat.eos(4);
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
  EXPECT_EQ(first.params(1), 5.003f) << "L0 held at a0 of group 2";
  EXPECT_GE(first.params(2), 0.0f);
  EXPECT_LE(first.params(2), 1000.0f);
  EXPECT_GE(first.params(3), 0.0f);
  EXPECT_LE(first.params(3), 100.0f);
  EXPECT_NE(first.params(2), 250.0f);

  // The same page values again: the same numbers, bit for bit.
  put_slot(1, make_linear(2, 3, 1, 5.1f, 250.0f, 10.0f));
  tick(F.estimate);
  EXPECT_EQ(edat.eos(4).params, first.params);
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) EXPECT_EQ(edat.eos(4).iref(i), 0) << i;
}

TEST_F(AEstimate, ATickedL0IsHeld) {
  kit::WDialogSelect(PAGE1);
  kit::WGridPutCellReal(F.compression_grid, 1, 1, 4.9f);
  ASSERT_TRUE(kit::core::user_cell_tick(PAGE1, F.compression_grid, 2, 1));
  send(PAGE1, F.compression_grid);
  tick(F.estimate);
  EXPECT_EQ(edat.eos(4).params(1), 4.9f);
}

// The whole program: the data file opened through Open and its chooser, the
// a tab entered, EoS1 set up and fitted by the user's clicks, Yes.
class AProgram : public volume_test::FitProgram {
 protected:
  // Steps of the user: the a tab entered, EoS1 Active, Birch-Murnaghan 3rd,
  // the starts 5.01, 290, 11 typed, their refine boxes and sig_P ticked.
  void set_up_fit_on_eos1() {
    user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_A);
    user.tab(ids::PAGE_A, ids::TAB_INNER_A, PAGE2).tab(ids::PAGE_A, ids::TAB_INNER_A, PAGE1);
    user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]);
    const char* starts[] = {"5.01", "290", "11"};
    for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
    for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
    user.tick(PAGE1, F.sig_p);
  }
};

TEST_F(AProgram, OpenThenFitOnTheATab) {
  std::string text = "Title a(P) of a linear BM3\nFormat P SIGP A SIGA\n";
  char line[96];
  for (const datum& d : synthetic(false)) {
    std::snprintf(line, sizeof line, "%.6f %.3f %.8f 0.0005\n", d.p, d.sigp, d.a);
    text += line;
  }
  const std::string path = (root_ / "a_bm3.dat").string();
  fit_test::write_text(path, text);

  user.toolbar(ids::CMD_OPEN_DATA).answer_file(path);
  std::vector<datum> as_loaded;
  int a_page = -1;
  user.run([&] {
    for (int i = 1; i <= kalvor7::dat.n; ++i) {
      const auto& d = kalvor7::dat.eosd(i);
      as_loaded.push_back({d.p, d.t, d.cell(1), d.sigp});
    }
    const kit::core::tab_state& t = kit::core::find_dialog(ids::DLG_MAIN_PANEL)->field(ids::TAB_MAIN)->tab;
    for (std::size_t i = 0; i < t.pages.size(); ++i)
      if (t.pages[i] == ids::PAGE_A) a_page = t.states[i];
  });
  set_up_fit_on_eos1();
  user.tick(PAGE1, F.fit).answer_box(1);
  EOS_TYPE fitted;
  user.run([&] { fitted = edat.eos(4); });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  EXPECT_EQ(a_page, 1) << "the A column enables the a tab";
  ASSERT_EQ(as_loaded.size(), 9u);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Least-Squares Fitting Procedure");
  const wls_result want = reference_fit({5.01, 290.0, 11.0, 0.0, 0.0}, 3, as_loaded);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(fitted.params(static_cast<int>(k) + 1), want.q[k], 1e-4 * want.q[k]) << k;
    EXPECT_NEAR(fitted.esd(static_cast<int>(k) + 1), want.esd[k], 0.01 * want.esd[k]) << k;
  }
  EXPECT_EQ(kalvor7::iactive_eosa(1), 1);
}

// A T P V A file in which four points give V but no a (0 in the A
// column): the a tab's fit and estimate leave those four out, say so with
// their count, and come to what the nine points with an a give: the fit to
// the fit in double over them, the estimate to the estimate on a file of
// those nine alone, bit for bit. The Volume tab of the same file takes all
// thirteen points, without a word.
TEST_F(AProgram, PointsWithoutAnALeaveTheATabAndStayOnTheVolumeTab) {
  const linear_bm3 truth{5.0, 300.0, 12.0};
  char line[128];
  std::string mixed = "Title V of every point, a of some\nFormat T P SIGP V A SIGA\n";
  std::string only_a = "Title the points with an a\nFormat T P SIGP V A SIGA\n";
  std::vector<datum> with_a;
  int k = 0;
  for (const datum& d : synthetic(false)) {
    std::snprintf(line, sizeof line, "298 %.6f %.3f %.6f %.8f 0.0005\n", d.p, d.sigp, std::pow(d.a, 3.0), d.a);
    mixed += line;
    only_a += line;
    with_a.push_back(d);
    if (++k % 2 == 0 && k <= 8) {  // a point without a after points 2, 4, 6 and 8
      const double p = d.p + 0.5;
      std::snprintf(line, sizeof line, "298 %.6f 0.050 %.6f 0 0\n", p, std::pow(truth.length(p, 298.0), 3.0));
      mixed += line;
    }
  }
  const std::string mixed_path = (root_ / "v_some_a.dat").string(), a_path = (root_ / "a_only.dat").string();
  fit_test::write_text(mixed_path, mixed);
  fit_test::write_text(a_path, only_a);
  const kalvor7::fit_tab_desc& V = *kalvor7::fit_tab_descriptor(1);
  const ids::eos_page_ids& FV = ids::FIT_EOS[0];

  user.toolbar(ids::CMD_OPEN_DATA).answer_file(mixed_path);
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V1);
  kalvor7::fit_rows volume_rows, a_rows;
  user.run([&] {
    volume_rows = kalvor7::fit_table(V, -1);
    a_rows = kalvor7::fit_table(A, -1);
  });
  // The Volume tab first: an estimate on every point, no warning.
  user.tick(ids::PAGE_EOS_V1, FV.active).choose(ids::PAGE_EOS_V1, FV.model, 3).tick(ids::PAGE_EOS_V1, FV.order[1]);
  user.tick(ids::PAGE_EOS_V1, FV.estimate);
  std::size_t boxes_after_volume = 0;
  user.run([&] { boxes_after_volume = user.boxes().size(); });
  // The a tab: EoS1 fitted, EoS2 estimated.
  set_up_fit_on_eos1();
  user.tick(PAGE1, F.fit).answer_box(1).answer_box(1);
  auto estimate_on_eos2 = [&](EOS_TYPE& got, bool warned) {
    user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_A).tab(ids::PAGE_A, ids::TAB_INNER_A, PAGE2);
    user.tick(PAGE2, F.active).choose(PAGE2, F.model, 3).tick(PAGE2, F.order[1]);
    user.tick(PAGE2, F.estimate);
    if (warned) user.answer_box(1);
    user.run([&] { got = edat.eos(5); });
  };
  EOS_TYPE fitted, estimated, estimated_a_only;
  user.run([&] { fitted = edat.eos(4); });
  estimate_on_eos2(estimated, true);
  // The same estimate on the nine points alone.
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(a_path);
  estimate_on_eos2(estimated_a_only, false);
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  EXPECT_EQ(volume_rows.n, 13);
  EXPECT_EQ(volume_rows.missing, 0);
  EXPECT_EQ(a_rows.n, 9);
  EXPECT_EQ(a_rows.missing, 4);
  EXPECT_EQ(boxes_after_volume, 0u) << user.boxes().front().request.text;
  std::vector<std::string> texts;
  for (const auto& b : user.boxes()) texts.push_back(b.request.text);
  ASSERT_EQ(texts.size(), 3u);
  const std::string left_out = "4 data point(s) without a cell length a left out.";
  EXPECT_EQ(texts[0], left_out);
  EXPECT_NE(texts[1].find("Update the parameters?"), std::string::npos);
  EXPECT_EQ(texts[2], left_out);

  const wls_result want = reference_fit({5.01, 290.0, 11.0, 0.0, 0.0}, 3, with_a);
  for (std::size_t j = 0; j < 3; ++j) {
    EXPECT_NEAR(fitted.params(static_cast<int>(j) + 1), want.q[j], 1e-4 * want.q[j]) << j;
    EXPECT_NEAR(fitted.esd(static_cast<int>(j) + 1), want.esd[j], 0.01 * want.esd[j]) << j;
  }
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(estimated.params(j), estimated_a_only.params(j)) << j;
  EXPECT_NEAR(estimated.params(1), 5.0f, 0.01f);
}

}  // namespace
}  // namespace a_test
