// The EoS files of tests/data/eos/cut, cut short from whole.eos there, each
// with the refusal the reader gives it: the line where the file stops.
#ifndef KALVOR7_TEST_CUT_EOS_FILES_H
#define KALVOR7_TEST_CUT_EOS_FILES_H

#include <array>
#include <string>

namespace kalvor7_test {

inline const std::string cut_eos_dir = std::string(KALVOR7_TEST_DATA) + "/eos/cut/";

struct cut_eos_file {
  const char* name;
  const char* refusal;  // err_eos_mess, trimmed
};
inline constexpr std::array<cut_eos_file, 3> cut_eos_files{{
    // Inside K0's field: "18" read alone would be K0 = 1.8E-5.
    {"cut_after_param2_18.eos", "The EoS file is cut short: it ends inside line 30"},
    {"cut_before_param3.eos", "The EoS file is cut short: its EoS ends at line 30, before the variance-covariance matrix"},
    {"cut_inside_param10.eos", "The EoS file is cut short: it ends inside line 38"},
}};

}  // namespace kalvor7_test

#endif
