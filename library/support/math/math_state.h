// State of the general mathematics module: its error pair and its two
// comparison tolerances. Declared once here; every topic of the module reads
// and sets these, none keeps a copy.
#ifndef PELK_MATH_STATE_H
#define PELK_MATH_STATE_H

#include <string>

namespace pelk_math_general {

// Error pair (text at most 150 characters). A routine that fails sets the
// flag and the text; those that say so clear the pair on entry. Per thread:
// each thread sees the pair its own calls left. The tolerances below are
// shared by all threads and only read while threads evaluate.
inline thread_local bool err_mathgen = false;
inline thread_local std::string err_mathgen_mess;
void init_err_mathgen();

// Start values of the tolerances.
inline constexpr float epss_default = 1.0e-5f;
inline constexpr double ep_ss_start = 1.0e-12;

// epss: tolerance of the single-precision comparisons (negligibler, zbelongn,
// co_linear_*, equal_*_r ...). ep_ss: tolerance of the double-precision ones
// (zbelongn_dp ...) and of the double eigen-decompositions. Shared by the
// whole program and only read by the routines.
inline float epss = epss_default;
inline double ep_ss = ep_ss_start;

float epss_val();
double ep_ss_val();
void set_epsg_sp(float v);   // epss = v
void set_epsg_dp(double v);  // ep_ss = v
// epss back to 1.0e-5; ep_ss keeps its value (nothing restores it).
void set_epsg_default();

}  // namespace pelk_math_general

#endif
