// The data mode implied by an EoS's models while no data are loaded.
#include "data/data_mode_check.h"
#include "fitting/fit_fixture.h"

namespace fit_test {
namespace {

using namespace kalvor7;

// The result of check_datamode depends on whether points are loaded, so dat is emptied before and
// after each test; the three points of LoadedDataDecide do not outlive it.
class DataModeCheck : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    initialize_main_variables();
    pelk_eos::deallocate_eos_data_list(dat);
  }
  void TearDown() override {
    pelk_eos::deallocate_eos_data_list(dat);
    initialize_main_variables();
    FitTest::TearDown();
  }
};

TEST_F(DataModeCheck, ModelPairsAndActiveSlots) {
  struct row {
    const char* name;
    int imodel, itherm;
    int active;        // slots marked active, spread over the tabs
    int datamode_in;
    int datamode_out;
    bool message;
    bool reset;        // the models set back to 0
  };
  const row rows[] = {
      {"no models", 0, 0, 0, DATAMODE_UNKNOWN, DATAMODE_UNKNOWN, false, false},
      {"no models, two active", 0, 0, 2, DATAMODE_PV, DATAMODE_PV, false, false},
      {"compression alone, none active", 3, 0, 0, DATAMODE_UNKNOWN, DATAMODE_PV, false, false},
      {"thermal alone, one active", 0, 2, 1, DATAMODE_PV, DATAMODE_TV, false, false},
      {"both, one active", 3, 1, 1, DATAMODE_UNKNOWN, DATAMODE_PTV, false, false},
      {"both against P-V with two active", 3, 1, 2, DATAMODE_PV, DATAMODE_PV, true, true},
      {"agreeing with three active", 2, 0, 3, DATAMODE_PV, DATAMODE_PV, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Without this reset, slots marked active for the previous row would still count in this one.
    initialize_main_variables();
    // Boxes from earlier rows stay in the list, so the row is judged by the increase.
    const std::size_t boxes = user.boxes().size();
    // Spreads the slots over the tabs: i = 0, 1, 2 give tab 1 slot 1, tab 3 slot 2 and tab 5 slot
    // 3.
    for (int i = 0; i < r.active; ++i) tab_state(1 + 2 * i % 5).iactive_eos(1 + i % 3) = 1;
    datamode = r.datamode_in;
    pelk_eos::EOS_TYPE e;
    pelk_eos::init_eos_type(e);
    e.imodel = r.imodel;
    e.itherm = r.itherm;
    check_datamode(e);
    EXPECT_EQ(datamode, r.datamode_out);
    EXPECT_EQ(user.boxes().size() - boxes, r.message ? 1u : 0u);
    if (r.message) {
      EXPECT_EQ(user.boxes().back().request.title, "Error Message");
    }
    // In the conflicting row both models go back to 0 while datamode stays P-V.
    EXPECT_EQ(e.imodel, r.reset ? 0 : r.imodel);
    EXPECT_EQ(e.itherm, r.reset ? 0 : r.itherm);
  }
}

// With points loaded, P-V stands although both a compression and a thermal model are set: no
// message, and the thermal model is kept.
TEST_F(DataModeCheck, LoadedDataDecide) {
  pelk_eos::allocate_eos_data_list(3, dat);
  datamode = DATAMODE_PV;
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = 3;
  e.itherm = 1;
  check_datamode(e);
  EXPECT_EQ(datamode, DATAMODE_PV);
  EXPECT_EQ(e.itherm, 1);
  EXPECT_TRUE(user.boxes().empty());
}

}  // namespace
}  // namespace fit_test
