// Axis keys of the captions the fit tabs offer, and of captions as they
// arrive from the menus (blank-padded, mixed case).
#include "fit_tab/axis_key.h"

#include <gtest/gtest.h>

namespace kalvor7 {
namespace {

struct key_case {
  const char* caption;
  const char* key;
  bool ratio;
};

TEST(AxisKey, CaptionsGiveTheirKeys) {
  const key_case cases[] = {
      {"Pressure", "PRE", false},     {"Temperature", "TEM", false}, {"Strain", "STR", false},
      {"Volume", "VOL", false},       {"Volume/Vo", "V/V", true},    {"Num. Data", "NUM", false},
      {"K", "K", false},              {"Kp", "KP", false},           {"Kpp", "KPP", false},
      {"Norm. Press", "NOR", false},  {"P(obs-calc)", "P(O", false}, {"V(obs-calc)", "V(O", false},
      {"Alpha", "ALP", false},        {"Cp", "CP", false},           {"Cv", "CV", false},
      {"a", "A", false},              {"a/ao", "A/A", true},         {"M", "M", false},
      {"Mpp", "MPP", false},          {"a(obs-calc)", "A(O", false},
      // As a menu hands them over: padded to 15, leading blanks, any case.
      {"  kpp          ", "KPP", false}, {"   Volume/Vo   ", "V/V", true}, {"volume/vo", "V/V", true},
      {" k             ", "K", false},   {"Volume/V0", "VOL", true},      {"K p", "K P", false},
      {"", "", false},                   {"               ", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(axis_key(c.caption), c.key);
    EXPECT_EQ(axis_ratio(c.caption), c.ratio);
  }
}

TEST(AxisKey, KeysAreWholeTextsNotPrefixes) {
  EXPECT_NE(axis_key("Kp"), axis_key("K"));
  EXPECT_NE(axis_key("Kpp"), axis_key("Kp"));
  EXPECT_NE(axis_key("Volume/Vo"), axis_key("Volume"));
  EXPECT_EQ(axis_key("Cp, Cv"), "CP,");
}

}  // namespace
}  // namespace kalvor7
