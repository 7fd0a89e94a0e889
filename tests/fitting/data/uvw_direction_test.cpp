// The direction field of the UVW/hkl pages: the texts a user types, what is
// stored and said, what the field shows afterwards; the check before
// Estimate and Fit, with an edit not yet confirmed; and the spacings of the
// monoclinic data set against the closed formulas in double.
#include <optional>
#include <string>
#include <vector>

#include "data_tab_fixture.h"
#include "monoclinic_fixture.h"
#include "data/uvw_direction.h"
#include "state/vumo_parameters.h"

namespace {

using namespace kalvor7;

class Direction : public data_test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    open(monoclinic::data_file());
    ASSERT_EQ(dat.n, monoclinic::n_points);
    neos_d = 1;
  }
  // The text put into the field of EoS1, then Enter.
  void enter(const std::string& text) {
    put(text);
    message(kit::FieldChanged, ids::PAGE_EOS_D1, DIRECTION_FIELD, DIRECTION_FIELD);
    direction_field_changed();
  }
  // The field's text, not confirmed.
  static void put(const std::string& text) {
    kit::WDialogSelect(ids::PAGE_EOS_D1);
    kit::WDialogPutString(DIRECTION_FIELD, text);
  }
  static std::string shown() { return field(ids::PAGE_EOS_D1, DIRECTION_FIELD).text; }
  static std::array<int, 3> triple() { return {uvw(1, 1), uvw(2, 1), uvw(3, 1)}; }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> t;
    for (const auto& b : user.boxes()) t.push_back(b.request.text);
    return t;
  }
  static std::vector<float> spacings() {
    std::vector<float> d;
    for (int i = 1; i <= dat.n; ++i) d.push_back(vec_t_d(i, 1, 1));
    return d;
  }
};

TEST_F(Direction, TextsStoreATripleOrSayWhyAndKeepTheOldOne) {
  const std::string dir3 = "You need 3 values to define the [UVW] direction!";
  const std::string whole = "You need whole numbers to define the [UVW] direction!";
  struct row {
    std::string text;
    std::array<int, 3> triple;  // expected afterwards; the old (1 0 2) when kept
    bool direction;
    std::optional<std::string> box;
    std::string shown;  // the field afterwards
    bool replot;
  } rows[] = {
      {"[1 1 0]", {1, 1, 0}, true, {}, "[1 1 0]", true},
      {"(1 1 1)", {1, 1, 1}, false, {}, "(1 1 1)", true},
      {"(1 1 1) [1 0 1]", {1, 0, 1}, true, {}, "(1 1 1) [1 0 1]", true},
      {"[-1 1 0]", {-1, 1, 0}, true, {}, "[-1 1 0]", true},
      {"[1 1 0 x]", {1, 1, 0}, true, {}, "[1 1 0 x]", true},
      {"[1.0 2 0]", {1, 2, 0}, true, {}, "[1.0 2 0]", true},
      {"[0 0 0]", {1, 0, 2}, false, "All values were zero defining the [UVW] direction!", "(1 0 2)", true},
      {"(1 1)", {1, 0, 2}, false, "You need 3 values to define the (hkl) plane!", "(1 0 2)", true},
      {"[1 1 0 1]", {1, 0, 2}, false, dir3, "(1 0 2)", true},
      {"[1,1,0]", {1, 0, 2}, false, dir3, "(1 0 2)", true},
      {"[0.5 0.5 1]", {1, 0, 2}, false, whole, "(1 0 2)", true},
      {"[1 1e3 0]", {1, 0, 2}, false, whole, "(1 0 2)", true},
      {"[1000 0 0]", {1, 0, 2}, false, "The indices of the [UVW] direction must lie between -999 and 999!", "(1 0 2)",
       true},
      // No usable bracket pair: ignored, the field keeps what was typed.
      {"[1 1 0", {1, 0, 2}, false, {}, "[1 1 0", false},
      {"1 1 0", {1, 0, 2}, false, {}, "1 1 0", false},
      {"[1 1 (1 1 1)", {1, 0, 2}, false, {}, "[1 1 (1 1 1)", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    enter("(1 0 2)");
    ASSERT_EQ(triple(), (std::array<int, 3>{1, 0, 2}));
    const std::vector<float> before = spacings();
    const std::size_t boxes = user.boxes().size();
    replot = false;
    enter(r.text);
    EXPECT_EQ(triple(), r.triple);
    EXPECT_EQ(uvw_dir(1), r.direction);
    const std::vector<std::string> said = box_texts();
    if (r.box) {
      ASSERT_EQ(said.size(), boxes + 1);
      EXPECT_EQ(said.back(), *r.box);
    } else {
      EXPECT_EQ(said.size(), boxes);
    }
    EXPECT_EQ(shown(), r.shown);
    EXPECT_EQ(c_uvw(1), r.shown);
    EXPECT_EQ(replot, r.replot);
    if (r.triple == std::array<int, 3>{1, 0, 2}) {
      EXPECT_EQ(spacings(), before);
    } else {
      EXPECT_NE(spacings(), before);
    }
    // The other pages are left alone.
    EXPECT_EQ(uvw(1, 2), 0);
    EXPECT_TRUE(c_uvw(2).blank());
  }
}

TEST_F(Direction, ARefusalWithNothingParsedBlanksTheField) {
  enter("[0 0 0]");
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(c_uvw(1).blank());
  EXPECT_EQ(triple(), (std::array<int, 3>{0, 0, 0}));
  ASSERT_EQ(user.boxes().size(), 1u);
}

TEST_F(Direction, CheckBeforeARunTakesAnUnconfirmedEditFirst) {
  struct row {
    std::string stored;  // entered with Enter first ("" none)
    std::string typed;   // in the field, not confirmed
    bool ready;
    std::vector<std::string> boxes;
    std::array<int, 3> triple;
  } rows[] = {
      {"", "", false, {std::string(DIRECTION_CHECK_MESSAGE)}, {0, 0, 0}},
      {"", "(1 1 1)", true, {}, {1, 1, 1}},
      {"", "1 1 0", false, {std::string(DIRECTION_CHECK_MESSAGE)}, {0, 0, 0}},
      {"[1 0 1]", "[1 0 1]", true, {}, {1, 0, 1}},
      {"[1 0 1]", "(2 0 -1)", true, {}, {2, 0, -1}},
      // A stored triple with a text that has no pair left: refused.
      {"[1 0 1]", "[1 0 1", false, {std::string(DIRECTION_CHECK_MESSAGE)}, {1, 0, 1}},
      // A refused edit: its own box, then the page runs on the old triple.
      {"[1 0 1]", "[1 1]", true, {"You need 3 values to define the [UVW] direction!"}, {1, 0, 1}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.stored + " / " + r.typed);
    for (int j = 1; j <= 3; ++j) uvw(j, 1) = 0;
    c_uvw(1).clear();
    if (!r.stored.empty()) enter(r.stored);
    const std::size_t boxes = user.boxes().size();
    put(r.typed);
    EXPECT_EQ(direction_ready_for_run(), r.ready);
    std::vector<std::string> said = box_texts();
    said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(boxes));
    EXPECT_EQ(said, r.boxes);
    EXPECT_EQ(triple(), r.triple);
    EXPECT_EQ(uvw_direction_ready(), r.ready);
  }
}

TEST_F(Direction, SpacingsOfTheMonoclinicCellsAgreeWithTheClosedFormulas) {
  struct row {
    std::string text;
    int h, k, l;
    bool direction;
  } rows[] = {
      {"(1 1 1)", 1, 1, 1, false},
      {"(2 0 -1)", 2, 0, -1, false},
      {"(0 0 1)", 0, 0, 1, false},
      {"[1 0 1]", 1, 0, 1, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    enter(r.text);
    ASSERT_EQ(triple(), (std::array<int, 3>{r.h, r.k, r.l}));
    for (int i = 1; i <= dat.n; ++i) {
      const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
      const monoclinic::cell x{p.cell(1), p.cell(2), p.cell(3), p.cell(5), p.sigcell(1), p.sigcell(2), p.sigcell(3)};
      const double d = r.direction ? monoclinic::direction_length(x, r.h, r.k, r.l) : monoclinic::plane_d(x, r.h, r.k, r.l);
      const double sd = r.direction ? monoclinic::direction_esd(x, r.h, r.k, r.l) : monoclinic::plane_esd(x, r.h, r.k, r.l);
      EXPECT_NEAR(vec_t_d(i, 1, 1), d, 1e-5 * d) << "point " << i;
      EXPECT_NEAR(vec_t_d(i, 2, 1), sd, 1e-5 * sd) << "point " << i;
    }
  }
}

}  // namespace
