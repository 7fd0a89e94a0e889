// The table of the main panel's pages against the pages as the tab handlers
// know them (tab page / inner tab control, EoS pages -> slots, V-CV page),
// and the lookup of any dialog's place among the fit tabs.
#include <gtest/gtest.h>

#include "state/vumo_ids.h"

namespace {

using namespace kalvor7::ids;

struct fit_tab_text {
  int page, inner, eos1, eos2, eos3, first_slot, vcv;
};

// As the Volume tab's and the axial tabs' handlers list them.
constexpr fit_tab_text handler_pages[] = {
    {117, 1092, 158, 146, 152, 1, 104},  // Volume
    {118, 1020, 106, 128, 131, 4, 170},  // a
    {120, 1227, 140, 103, 137, 7, 193},  // b
    {123, 1257, 142, 145, 149, 10, 178},  // c
    {174, 1275, 105, 122, 136, 13, 171},  // UVW/hkl
};

TEST(PageTable, FitTabsAsTheirHandlersKnowThem) {
  for (int k = 1; k <= FIT_TABS; ++k) {
    SCOPED_TRACE(k);
    const fit_tab_text& t = handler_pages[k - 1];
    const page_row& r = fit_tab_row(k);
    EXPECT_EQ(r.page, t.page);
    EXPECT_EQ(r.kind, k);
    EXPECT_EQ(r.inner_tabs, t.inner);
    EXPECT_EQ(r.eos_pages, (std::array<int, 3>{t.eos1, t.eos2, t.eos3}));
    EXPECT_EQ(r.slots, (std::array<int, 3>{t.first_slot, t.first_slot + 1, t.first_slot + 2}));
    EXPECT_EQ(r.vcv_page, t.vcv);
    EXPECT_EQ(page_row_of(t.page), &r);
  }
  ASSERT_NE(page_row_of(160), nullptr);
  EXPECT_EQ(page_row_of(160)->kind, 6);
  EXPECT_EQ(page_row_of(160)->inner_tabs, 0);
  ASSERT_NE(page_row_of(119), nullptr);
  EXPECT_EQ(page_row_of(119)->kind, 0);
  EXPECT_EQ(page_row_of(158), nullptr);  // an EoS page is no page of TAB_MAIN
  EXPECT_EQ(page_row_of(111), nullptr);
}

TEST(PageTable, EveryFitPageKnowsItsTabRoleAndSlot) {
  for (int k = 1; k <= FIT_TABS; ++k) {
    const fit_tab_text& t = handler_pages[k - 1];
    EXPECT_EQ(place_of(t.page).kind, k);
    EXPECT_EQ(place_of(t.page).role, page_role::tab_page);
    EXPECT_EQ(place_of(t.vcv).role, page_role::vcv_page);
    EXPECT_EQ(place_of(t.vcv).kind, k);
    const int eos[] = {t.eos1, t.eos2, t.eos3};
    for (int n = 1; n <= 3; ++n) {
      const page_place p = place_of(eos[n - 1]);
      EXPECT_EQ(p.kind, k) << eos[n - 1];
      EXPECT_EQ(p.role, page_role::eos_page);
      EXPECT_EQ(p.eos, n);
      EXPECT_EQ(p.slot, t.first_slot + n - 1);
    }
  }
  for (int other : {111, 119, 160, 161, 167, 1092, 0, -1}) {
    EXPECT_EQ(place_of(other).kind, 0) << other;
    EXPECT_EQ(place_of(other).role, page_role::none) << other;
  }
}

}  // namespace
