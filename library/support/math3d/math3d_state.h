// State of the 3-D mathematics module: its tolerance and its error pair.
// Declared once here; every topic of the module reads and sets these.
#ifndef PELK_MATH3D_STATE_H
#define PELK_MATH3D_STATE_H

#include <string>

namespace pelk_math_3d {

// Zero test of the coordinate conversions and the plane fit, consistency test
// of the small-system solvers. Shared by the whole program, only read by the
// routines.
inline constexpr float eps_default = 1.0e-5f;
inline float eps = eps_default;
void set_eps(float v);  // eps = v
void set_eps_default();  // eps = 1.0e-5

// Error pair (text at most 150 characters). The routines that can fail clear
// it on entry and set it on failure; it stays set until the next such
// routine or init_err_math3d. Per thread; eps is shared and only read.
inline thread_local bool err_math3d = false;
inline thread_local std::string err_math3d_mess;
void init_err_math3d();

}  // namespace pelk_math_3d

#endif
