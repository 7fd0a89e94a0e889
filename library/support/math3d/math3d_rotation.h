// Rotations about the Cartesian axes, and Cartesian coordinates to and from
// cylindrical (rho, phi, zeta) and spherical (r, theta, phi) ones. theta is
// the polar angle from the z axis, phi the azimuth in the x-y plane from the
// x axis.
//
// The mode text selects the angle unit: when it is given and its first
// character is "D" or "d", angles are in degrees; otherwise (absent, blank,
// any other letter) in radians. Each conversion is one template over float and
// double, worked in that precision; _sp and _dp are its instances. eps (the
// module tolerance) is the zero test of the Cartesian-to-angle conversions.
#ifndef PELK_MATH3D_ROTATION_H
#define PELK_MATH3D_ROTATION_H

#include <concepts>
#include <optional>
#include <string_view>

#include "math3d_algebra.h"

namespace pelk_math_3d {

using angle_mode = std::optional<std::string_view>;

// x rotated counter-clockwise by angle (degrees) about the x, y or z axis,
// with the cosine and sine of math_trig's cosd_sp and sind_sp.
vector3<float> rotate_ox(const vector3<float>& x, float angle);
vector3<float> rotate_oy(const vector3<float>& x, float angle);
vector3<float> rotate_oz(const vector3<float>& x, float angle);

// out = (rho cos phi, rho sin phi, zeta).
template <std::floating_point T>
void get_cart_from_cylin(T rho, T phi, T zeta, vector3<T>& out, angle_mode mode = std::nullopt);
// zeta = x(3); phi = atan2(x(2), x(1)), or 0 when |x(1)| and |x(2)| are both
// at most eps; rho = sqrt(x(1)^2 + x(2)^2).
template <std::floating_point T>
void get_cylindr_coord(const vector3<T>& x, T& rho, T& phi, T& zeta, angle_mode mode = std::nullopt);
// out = (r sin theta cos phi, r sin theta sin phi, r cos theta).
template <std::floating_point T>
void get_cart_from_spher(T r, T theta, T phi, vector3<T>& out, angle_mode mode = std::nullopt);
// r = |x|; theta = acos(x(3)/r) (the quotient clamped to [-1, 1]); phi =
// atan2(x(2), x(1)), or 0 on the z axis (theta within eps of 0 or pi); the
// origin gives r = theta = phi = 0.
template <std::floating_point T>
void get_spheric_coord(const vector3<T>& x, T& r, T& theta, T& phi, angle_mode mode = std::nullopt);

inline void get_cart_from_cylin_sp(float rho, float phi, float zeta, vector3<float>& out,
                                   angle_mode mode = std::nullopt) {
  get_cart_from_cylin(rho, phi, zeta, out, mode);
}
inline void get_cart_from_cylin_dp(double rho, double phi, double zeta, vector3<double>& out,
                                   angle_mode mode = std::nullopt) {
  get_cart_from_cylin(rho, phi, zeta, out, mode);
}
inline void get_cylindr_coord_sp(const vector3<float>& x, float& rho, float& phi, float& zeta,
                                 angle_mode mode = std::nullopt) {
  get_cylindr_coord(x, rho, phi, zeta, mode);
}
inline void get_cylindr_coord_dp(const vector3<double>& x, double& rho, double& phi, double& zeta,
                                 angle_mode mode = std::nullopt) {
  get_cylindr_coord(x, rho, phi, zeta, mode);
}
inline void get_cart_from_spher_sp(float r, float theta, float phi, vector3<float>& out,
                                   angle_mode mode = std::nullopt) {
  get_cart_from_spher(r, theta, phi, out, mode);
}
inline void get_cart_from_spher_dp(double r, double theta, double phi, vector3<double>& out,
                                   angle_mode mode = std::nullopt) {
  get_cart_from_spher(r, theta, phi, out, mode);
}
inline void get_spheric_coord_sp(const vector3<float>& x, float& r, float& theta, float& phi,
                                 angle_mode mode = std::nullopt) {
  get_spheric_coord(x, r, theta, phi, mode);
}
inline void get_spheric_coord_dp(const vector3<double>& x, double& r, double& theta, double& phi,
                                 angle_mode mode = std::nullopt) {
  get_spheric_coord(x, r, theta, phi, mode);
}

}  // namespace pelk_math_3d

#endif
