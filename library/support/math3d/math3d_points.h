// Point-set geometry, in 4-byte floats: the mean point, the centre of a
// circle or fitted sphere, the volume of a convex polyhedron and the plane
// through three points (the best plane through many is in math3d_plane.h).
//
// Point arrays are pelk::matrix1<float>: n rows of (x, y, z) for
// get_baricentre, polyhedron_volume and get_plane_from_points; three rows of
// n columns for get_centroid_coord. n must not exceed the points held. A plane
// is (a, b, c, d) with a x + b y + c z + d = 0 and (a, b, c) a unit normal.
//
// Every routine here clears err_math3d/err_math3d_mess on entry; on failure it
// sets them and its results are zero.
#ifndef PELK_MATH3D_POINTS_H
#define PELK_MATH3D_POINTS_H

#include "math3d_algebra.h"

namespace pelk_math_3d {

using plane4 = pelk::fixed_array<float, 1, 4>;

// ba = the mean of rows 1..n. With esds sx, sba (when asked for) is the mean
// of their absolute values, column by column; without, zero. n < 1 fails with
// "Number of Points for Baricenter calculations was zero or negative!".
void get_baricentre(int n, const pelk::matrix1<float>& x, vector3<float>& ba,
                    const pelk::matrix1<float>* sx = nullptr, vector3<float>* sba = nullptr);

// Points are the columns 1..n of x (3 x n). Three points: centre is the
// centre of the circle through them, in their plane. More: the centre of the
// least-squares sphere, solved by Cramer's rule. mean is the mean point.
// Fails (both results zero) with "Centroid calculation needs 3 vertives as
// minimum" (n < 3), "Imposible to define a Plane with the three given points "
// (three points whose normal is no longer than 1e-4), "Check your points!
// Seems that two of them are equal" (two of the three within 1e-4), or
// "Determinant is singular to calculate Centroid point" (the system's
// determinant at most 1e-4, as for coplanar points on the sphere path).
void get_centroid_coord(int n, const pelk::matrix1<float>& x, vector3<float>& centre, vector3<float>& mean);

// Volume of the convex polyhedron with vertices rows 1..n of x, about a
// centre inside it: each face (a plane through vertices with every vertex on
// the centre's side, not through the centre) once, as its area times its
// distance from the centre over 3. A face may hold any number of coplanar
// vertices; they are taken in order around their mean. n < 4 fails with
// "The number of vertices for polyhedron volume is less than 4" and gives 0.
float polyhedron_volume(int n, const pelk::matrix1<float>& x, const vector3<float>& centre);

// Plane through p1, p2, p3: (a, b, c) = (p2 - p1) x (p3 - p1), normalised,
// d = -(a, b, c) . p2. Collinear or coincident points fail with "Imposible to
// define a Plane with the three given points " and give zeros.
void get_plane_from_3points(const vector3<float>& p1, const vector3<float>& p2, const vector3<float>& p3,
                            float& a, float& b, float& c, float& d);

}  // namespace pelk_math_3d

#endif
