// 3-D mathematics: the module's tolerance and error pair, vectors and 3x3
// matrices, rotations and coordinate conversions, point-set geometry. One
// include line per topic header.
#ifndef PELK_MATH_3D_H
#define PELK_MATH_3D_H

#include "math3d_state.h"
#include "math3d_algebra.h"
#include "math3d_rotation.h"
#include "math3d_points.h"

#endif
