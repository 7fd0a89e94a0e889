// Trigonometry in degrees, in single and double precision, and the
// full-circle arc tangent.
#ifndef PELK_MATH_TRIG_H
#define PELK_MATH_TRIG_H

#include <optional>
#include <string_view>

namespace pelk_math_general {

// The argument is widened to double, the result narrowed to float. cosd_sp(90)
// is the double cosine of pi/2 narrowed, a tiny non-zero number, not 0.
float cosd_sp(float x);
float sind_sp(float x);
// Arc functions in degrees. |x| > 1 gives the nearer end of the range instead
// of NaN: acosd_sp 0 (x > 1) or 180 (x < -1), asind_sp 90 or -90.
float acosd_sp(float x);
float asind_sp(float x);

// tan of an angle in degrees, worked in double and narrowed; tand_sp(90) is the
// large finite 1.6331239e16, so a quotient by it is practically 0.
float tand_sp(float x);

// Arc tangents in degrees: the arc in single precision, scaled in double and
// narrowed. atan2d_sp takes the ordinate first; atan2d_sp(1, 0) is 90.
float atand_sp(float x);
float atan2d_sp(float y, float x);

// The double twins: cos, sin or tan of the angle times pi/180, and the arcs
// times 180/pi, with the same clamping of arguments beyond 1 (acosd_dp(1.5) =
// 0, acosd_dp(-1.5) = 180, asind_dp(-2) = -90).
double cosd_dp(double x);
double sind_dp(double x);
double tand_dp(double x);
double acosd_dp(double x);
double asind_dp(double x);
double atand_dp(double x);
double atan2d_dp(double y, double x);

// Angle of the point (x, y) in (-pi, pi]: 0 when |x| and |y| are both below
// 1e-5 (a fixed threshold), pi/2 (signed with y) when only |x| is; otherwise
// from the arc tangent of the smaller over the larger magnitude, so the
// quotient never exceeds 1. When deg is given (whatever its text) the angle
// is in degrees. rtan_sp works in single precision throughout; rtan_dp in
// double, with the single threshold widened.
void rtan_sp(float y, float x, float& ang, std::optional<std::string_view> deg = std::nullopt);
void rtan_dp(double y, double x, double& ang, std::optional<std::string_view> deg = std::nullopt);

}  // namespace pelk_math_general

#endif
