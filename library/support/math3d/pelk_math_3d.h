// 3-D mathematics: the module's tolerance and error pair, vectors and 3x3
// matrices, rotations and coordinate conversions, point-set geometry, small
// integer linear systems and the Jacobi 3x3 eigenproblem. One
// include line per topic header.
#ifndef PELK_MATH_3D_H
#define PELK_MATH_3D_H

#include "math3d_state.h"
#include "math3d_algebra.h"
#include "math3d_rotation.h"
#include "math3d_points.h"
#include "math3d_plane.h"
#include "math3d_systems.h"
#include "math3d_jacobi.h"

#endif
