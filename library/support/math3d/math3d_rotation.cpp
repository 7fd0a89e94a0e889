// Axis rotations and cylindrical and spherical coordinates.
#include <algorithm>
#include <cmath>

#include "math3d_rotation.h"
#include "math_trig.h"

namespace pelk_math_3d {
namespace {

// Each axis rotation fills a row matrix from the cosine and sine of an angle in degrees and passes
// it to one shared matrix-vector product. The coordinate conversions instead work in radians
// throughout: an angle given in degrees is scaled before the trigonometry, and a resulting angle
// is scaled to degrees only after the tolerance tests. They read the shared eps but leave the
// error pair alone, since degenerate points get zero angles rather than a failure.
bool in_degrees(angle_mode mode) {
  return mode && !mode->empty() && (mode->front() == 'D' || mode->front() == 'd');
}

template <class T>
constexpr T deg_to_rad = static_cast<T>(0.017453292519943295);
template <class T>
constexpr T rad_to_deg = static_cast<T>(57.29577951308232);
template <class T>
constexpr T pi = static_cast<T>(3.141592653589793);

// R x with R given by its rows.
vector3<float> apply_rows(const float (&r)[3][3], const vector3<float>& x) {
  vector3<float> y;
  for (int i = 0; i < 3; ++i) y(i + 1) = r[i][0] * x(1) + r[i][1] * x(2) + r[i][2] * x(3);
  return y;
}

}  // namespace

vector3<float> rotate_ox(const vector3<float>& x, float angle) {
  const float c = pelk_math_general::cosd_sp(angle), s = pelk_math_general::sind_sp(angle);
  // The minus sign sits in the y row, so y turns towards z: (0, 1, 0) by 90 degrees gives (0, 0,
  // 1).
  const float r[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
  return apply_rows(r, x);
}

vector3<float> rotate_oy(const vector3<float>& x, float angle) {
  const float c = pelk_math_general::cosd_sp(angle), s = pelk_math_general::sind_sp(angle);
  // Here the minus sign is in the last row, because a positive turn about y carries z towards x:
  // (0, 0, 1) by 90 degrees gives (1, 0, 0).
  const float r[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
  return apply_rows(r, x);
}

vector3<float> rotate_oz(const vector3<float>& x, float angle) {
  const float c = pelk_math_general::cosd_sp(angle), s = pelk_math_general::sind_sp(angle);
  const float r[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  return apply_rows(r, x);
}

template <std::floating_point T>
void get_cart_from_cylin(T rho, T phi, T zeta, vector3<T>& out, angle_mode mode) {
  // phi is a by-value parameter, so scaling it leaves the caller's angle unchanged.
  if (in_degrees(mode)) phi *= deg_to_rad<T>;
  out(1) = rho * std::cos(phi);
  out(2) = rho * std::sin(phi);
  out(3) = zeta;
}

template <std::floating_point T>
void get_cylindr_coord(const vector3<T>& x, T& rho, T& phi, T& zeta, angle_mode mode) {
  const T tol = static_cast<T>(eps);
  zeta = x(3);
  // Each component is tested, not rho. With eps at 1e-5, (5e-6, 5e-6, 2) gets phi = 0 while rho
  // stays about 7.1e-6, so converting back does not restore x and y exactly.
  phi = (std::fabs(x(2)) > tol || std::fabs(x(1)) > tol) ? std::atan2(x(2), x(1)) : T(0);
  rho = std::sqrt(x(1) * x(1) + x(2) * x(2));
  if (in_degrees(mode)) phi *= rad_to_deg<T>;
}

template <std::floating_point T>
void get_cart_from_spher(T r, T theta, T phi, vector3<T>& out, angle_mode mode) {
  if (in_degrees(mode)) {
    theta *= deg_to_rad<T>;
    phi *= deg_to_rad<T>;
  }
  out(1) = r * std::sin(theta) * std::cos(phi);
  out(2) = r * std::sin(theta) * std::sin(phi);
  out(3) = r * std::cos(theta);
}

template <std::floating_point T>
void get_spheric_coord(const vector3<T>& x, T& r, T& theta, T& phi, angle_mode mode) {
  const T tol = static_cast<T>(eps);
  r = std::sqrt(x(1) * x(1) + x(2) * x(2) + x(3) * x(3));
  // The negated test also catches a NaN radius, and returning here avoids the division by r below.
  if (!(r > T(0))) {
    theta = phi = T(0);
    return;
  }
  // Rounding can push the quotient slightly past 1 in magnitude, where acos would return NaN.
  theta = std::acos(std::clamp(x(3) / r, T(-1), T(1)));
  // theta must still be in radians here, as both tol and pi are. (0, 0, -2) gives theta = pi and
  // therefore phi = 0.
  const bool on_axis = theta < tol || std::fabs(theta - pi<T>) < tol;
  phi = on_axis ? T(0) : std::atan2(x(2), x(1));
  if (in_degrees(mode)) {
    theta *= rad_to_deg<T>;
    phi *= rad_to_deg<T>;
  }
}

// The template bodies are visible only in this source, so the header's _sp and _dp wrappers link
// against these instances.
template void get_cart_from_cylin<float>(float, float, float, vector3<float>&, angle_mode);
template void get_cart_from_cylin<double>(double, double, double, vector3<double>&, angle_mode);
template void get_cylindr_coord<float>(const vector3<float>&, float&, float&, float&, angle_mode);
template void get_cylindr_coord<double>(const vector3<double>&, double&, double&, double&, angle_mode);
template void get_cart_from_spher<float>(float, float, float, vector3<float>&, angle_mode);
template void get_cart_from_spher<double>(double, double, double, vector3<double>&, angle_mode);
template void get_spheric_coord<float>(const vector3<float>&, float&, float&, float&, angle_mode);
template void get_spheric_coord<double>(const vector3<double>&, double&, double&, double&, angle_mode);

}  // namespace pelk_math_3d
