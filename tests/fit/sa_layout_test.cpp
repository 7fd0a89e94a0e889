// The trial-vector layout over every combination of compression (PTV table,
// none, Murnaghan, Birch-Murnaghan), thermal (-1 to 8) and cross-term (0 to
// 2) model: the slots against a table written here, the length, and the
// round trip vector -> record -> vector.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "eos_anneal.h"

namespace {

using namespace kalvor7;

// The slots an estimation varies, by model, as the estimations fill them.
std::vector<int> compression_slots(int imodel) {
  return imodel >= 1 ? std::vector<int>{1, 2, 3} : std::vector<int>{1};
}
std::vector<int> thermal_slots(int itherm) {
  switch (itherm) {
    case 1: return {10, 11};   // Berman
    case 2: return {10, 11, 12};  // Fei
    case 3: return {10, 11};   // modified HP
    case 4: return {10, 11};   // Kroll
    case 5: return {10, 11};   // Salje
    case 6: return {10, 11};   // HP thermal pressure
    case 7: return {11, 18};   // MGD: Debye temperature, gamma0
    case 8: return {11, 18};   // Einstein oscillator
    default: return {};        // none, PTV table
  }
}
std::vector<int> cross_slots(int icross) {
  switch (icross) {
    case 1: return {8};
    case 2: return {8, 9};
    default: return {};
  }
}

// A record with the model indices set directly, so that every combination
// exists (the engine itself drops cross terms of thermal-pressure models).
pelk_eos::EOS_TYPE record(int imodel, int itherm, int icross) {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = imodel;
  e.iorder = 3;
  e.itherm = itherm;
  e.icross = icross;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) e.params(i) = 0.25f * static_cast<float>(i);
  return e;
}

TEST(TrialVectorLayout, EveryModelCombination) {
  int longest = 0;
  for (int imodel : {-1, 0, 1, 2})
    for (int itherm = -1; itherm <= 8; ++itherm)
      for (int icross = 0; icross <= 2; ++icross) {
        SCOPED_TRACE(testing::Message() << "imodel " << imodel << " itherm " << itherm << " icross " << icross);
        std::vector<int> want = compression_slots(imodel);
        const int n_comp = static_cast<int>(want.size());
        for (int s : thermal_slots(itherm)) want.push_back(s);
        for (int s : cross_slots(icross)) want.push_back(s);
        const int n = static_cast<int>(want.size());

        const pelk_eos::EOS_TYPE e = record(imodel, itherm, icross);
        const sa_layout lay = sa_vector_layout(e);
        ASSERT_EQ(lay.n, n);
        ASSERT_LE(lay.n, SA_MAX_VARIABLES);
        EXPECT_EQ(sa_vector_length(e), n);
        EXPECT_EQ(lay.n_compression, n_comp);
        for (int i = 1; i <= n; ++i) EXPECT_EQ(lay.slot(i), want[static_cast<std::size_t>(i - 1)]) << "element " << i;
        for (int i = n + 1; i <= SA_MAX_VARIABLES; ++i) EXPECT_EQ(lay.slot(i), 0);
        longest = std::max(longest, n);

        // Round trip: the record takes the vector in its layout slots, with
        // the values its models imply recomputed, and nothing else changes.
        sa_vector x{};
        for (int i = 1; i <= n; ++i) x(i) = 100.0f + 7.0f * static_cast<float>(i);
        pelk_eos::EOS_TYPE mapped = e;
        sa_vector_to_eos(x, mapped);
        pelk_eos::EOS_TYPE expected = e;
        for (int i = 1; i <= n; ++i) expected.params(want[static_cast<std::size_t>(i - 1)]) = x(i);
        pelk_eos::set_eos_implied_values(expected);
        EXPECT_EQ(mapped, expected);
        EXPECT_EQ(sa_vector_from_eos(mapped), x);
      }
  EXPECT_EQ(longest, SA_MAX_VARIABLES) << "Fei with Hellfrich-Conn fills all eight";
}

TEST(TrialVectorLayout, ImpliedValuesOverrideTheVector) {
  // A second-order Birch-Murnaghan record takes V0 and K0 from the vector but
  // keeps its implied K' = 4.
  pelk_eos::EOS_TYPE e = record(2, 0, 0);
  e.iorder = 2;
  sa_vector x{};
  x(1) = 60.0f;
  x(2) = 120.0f;
  x(3) = 9.0f;
  sa_vector_to_eos(x, e);
  EXPECT_EQ(e.params(1), 60.0f);
  EXPECT_EQ(e.params(2), 120.0f);
  EXPECT_EQ(e.params(3), 4.0f);
}

}  // namespace
