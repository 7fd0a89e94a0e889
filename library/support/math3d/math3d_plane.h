// The best plane through many points with esds, in 4-byte floats. Point
// arrays and planes as in math3d_points.h. Clears err_math3d/err_math3d_mess
// on entry; on failure it sets them and its results are zero.
#ifndef PELK_MATH3D_PLANE_H
#define PELK_MATH3D_PLANE_H

#include <optional>
#include <string_view>

#include "math3d_points.h"

namespace pelk_math_3d {

// Best plane through the points (rows 1..n of x) with their esds sx (n x 3):
// the smallest-eigenvalue normal of the scatter matrix, refined with weights
// from the esds along the normal, and esds of the four coefficients from 200
// evaluations on copies of the points moved by 0.001 esd with signs from the
// module's generator (whose state carries over between calls, so repeated
// calls give the same plane and may give other esds). A mode text whose first
// character after blanks is "F" or "f" takes the points and esds as
// fractional, turned orthogonal by metric (required then).
// Points with zero esds take the smallest weight denominator of the set; when
// all esds are zero the weights are equal.
// Fails (plane and esds zero) with "The number of Points is less than 3!",
// "You need pass the Metric array to convert Fractional to Orthogonal
// coordinates!" or "Error in Get_Plane_From_Points Procedure!" (the
// eigenvalue has no real start, its Newton steps do not settle within 100, or
// the points define no plane).
void get_plane_from_points(int n, const pelk::matrix1<float>& x, const pelk::matrix1<float>& sx, plane4& plane,
                           plane4* plane_esd = nullptr, std::optional<std::string_view> mode = std::nullopt,
                           const mat3* metric = nullptr);

}  // namespace pelk_math_3d

#endif
