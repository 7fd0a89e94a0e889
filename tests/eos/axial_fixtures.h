// Axial sets for the axial-set tests: one Birch-Murnaghan EoS per member with
// a Berman expansion, each member with its own reference length (so a copy
// can be told from the original), assembled into a set of any system.
#ifndef KALVOR7_TESTS_EOS_AXIAL_FIXTURES_H
#define KALVOR7_TESTS_EOS_AXIAL_FIXTURES_H

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "pelk_eos.h"

namespace kalvor7_test {

struct member_case {
  float x0;      // V0 or L0
  float k0, kp;  // K0 and K' of the volume, M0 and M' of a length (GPa)
  float alpha0;  // Berman alpha0 (1/K), volume or linear
  float alpha1;  // Berman alpha1 (1/K^2)
  float dkdt;    // linear dK/dT (GPa/K) of the P-T cross term
};

// V, a, b, c, d100, d010, d001.
inline constexpr member_case member_cases[7] = {
    {210.0f, 95.0f, 4.5f, 3.0e-5f, 1.0e-8f, -0.02f},  {5.0f, 300.0f, 12.0f, 1.2e-5f, 4.0e-9f, -0.06f},
    {6.0f, 360.0f, 11.0f, 0.8e-5f, 2.0e-9f, -0.05f},  {7.0f, 240.0f, 10.0f, 1.0e-5f, 5.0e-9f, -0.04f},
    {4.9f, 310.0f, 12.5f, 1.1e-5f, 3.0e-9f, -0.05f},  {5.9f, 350.0f, 11.5f, 0.9e-5f, 2.0e-9f, -0.05f},
    {6.8f, 250.0f, 10.5f, 1.05e-5f, 4.0e-9f, -0.05f},
};

// Third-order Birch-Murnaghan EoS of member i with the Berman expansion and a
// linear dK/dT; the axes and spacings are linear EoS.
inline pelk_eos::EOS_TYPE member_eos(int i, bool thermal = true) {
  const member_case& m = member_cases[i];
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, i == 0 ? "" : "linear");
  e.imodel = 2;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  e.params(1) = m.x0;
  e.params(2) = m.k0;
  e.params(3) = m.kp;
  if (thermal) {
    e.itherm = 1;
    pelk_eos::init_eos_thermal(e);
    e.params(10) = m.alpha0;
    e.params(11) = m.alpha1;
    e.icross = 1;
    pelk_eos::init_eos_cross(e);
    e.params(8) = m.dkdt;
  }
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// A set of the given system with the members named by digits in `members`
// ("013": V, a and c) loaded, then prepared by set_cell_types.
inline pelk_eos::EOS_CELL_TYPE make_set(std::string_view system, std::string_view members,
                                        std::string_view unique = "", bool angles = false, bool thermal = true) {
  pelk_eos::EOS_CELL_TYPE cell;
  pelk_eos::init_eos_cell_type(cell);
  cell.system = std::string(system);
  cell.unique = std::string(unique);
  for (char d : members) cell.eos(d - '0') = member_eos(d - '0', thermal);
  if (angles) cell.eosang.iangle = 1;
  pelk_eos::set_cell_types(cell);
  return cell;
}

// The states of members 0-6 as a string of digits, "1113000".
inline std::string states(const pelk_eos::EOS_CELL_TYPE& cell) {
  std::string s;
  for (int i = 0; i <= 6; ++i) s += static_cast<char>('0' + cell.loaded(i));
  return s;
}

// A state (P, T) of a table of cases.
struct pt_state {
  float p, t;
};

// Member ieos, or (ieos -2) the direction (kind "U") or plane ("H") u v w.
inline pelk_eos::AXIS_TYPE axis_of(int ieos, float u = 0, float v = 0, float w = 0, const char* kind = "U") {
  pelk_eos::AXIS_TYPE a;
  a.v = {{u, v, w}};
  a.atype = kind;
  a.ieos = ieos;
  return a;
}

// Angle polynomials that move with P and T: beta of a monoclinic set,
// alpha, beta, gamma of a triclinic one.
inline void set_angle(pelk_eos::EOS_TYPE& e, int i, float a0, float ap, float app, float at, float apt) {
  e.iangle = 1;
  e.angpoly(i, 0, 1) = a0;
  e.angpoly(i, 1, 1) = ap;
  e.angpoly(i, 1, 2) = app;
  e.angpoly(i, 2, 1) = at;
  e.angpoly(i, 3, 1) = apt;
}

inline pelk_eos::EOS_CELL_TYPE monoclinic_set(std::string_view members) {
  pelk_eos::EOS_CELL_TYPE cell = make_set("MONOCLINIC", members, "b", true);
  set_angle(cell.eosang, 2, 104.0f, 0.15f, -0.004f, 0.004f, 5.0e-5f);
  return cell;
}

inline pelk_eos::EOS_CELL_TYPE triclinic_set(std::string_view members) {
  pelk_eos::EOS_CELL_TYPE cell = make_set("TRICLINIC", members, "", true);
  set_angle(cell.eosang, 1, 88.0f, -0.05f, 0.002f, 0.002f, 2.0e-5f);
  set_angle(cell.eosang, 2, 104.0f, 0.1f, -0.003f, 0.004f, -4.0e-5f);
  set_angle(cell.eosang, 3, 96.0f, 0.04f, 0.001f, -0.001f, 1.0e-5f);
  return cell;
}

// Sets with one member calculated from the others, one per relation.
struct calculated_case {
  const char* name;
  pelk_eos::EOS_CELL_TYPE cell;
  int ieos;  // the calculated member
};

inline std::vector<calculated_case> calculated_cases() {
  return {
      {"orthorhombic V", make_set("ORTHORHOMBIC", "123"), 0},
      {"orthorhombic b", make_set("ORTHORHOMBIC", "013"), 2},
      {"tetragonal V", make_set("TETRAGONAL", "13"), 0},
      {"hexagonal a", make_set("HEXAGONAL", "03"), 1},
      {"trigonal c", make_set("TRIGONAL", "01"), 3},
      {"cubic a", make_set("CUBIC", "0"), 1},
      {"cubic V", make_set("CUBIC", "1"), 0},
      {"monoclinic b", monoclinic_set("013"), 2},
      {"monoclinic V", monoclinic_set("123"), 0},
      {"triclinic V", triclinic_set("123"), 0},
      {"triclinic a", triclinic_set("023"), 1},
  };
}

// The angle polynomial of angle i written out in double, without the reset.
inline double angle_d(const pelk_eos::EOS_TYPE& e, int i, double p, double t) {
  const auto& a = e.angpoly;
  const double d = t - e.tref;
  return a(i, 0, 1) + a(i, 1, 1) * p + a(i, 1, 2) * p * p + a(i, 1, 3) * p * p * p + a(i, 2, 1) * d +
         a(i, 2, 2) * d * d + a(i, 2, 3) * d * d * d + a(i, 3, 1) * p * d + a(i, 3, 2) * p * p * d +
         a(i, 3, 3) * p * d * d;
}

// F = V/(abc) of a set in double: sin(beta) for the monoclinic sets above
// (b unique), the triclinic root, 1 otherwise.
inline double factor_d(const pelk_eos::EOS_CELL_TYPE& cell, double p, double t) {
  constexpr double r = 3.14159265358979323846 / 180.0;
  const std::string key = cell.system.substr(0, 4);
  if (key == "MONO") return std::sin(r * angle_d(cell.eosang, 2, p, t));
  if (key != "TRIC") return 1.0;
  const double ca = std::cos(r * angle_d(cell.eosang, 1, p, t)), cb = std::cos(r * angle_d(cell.eosang, 2, p, t)),
               cg = std::cos(r * angle_d(cell.eosang, 3, p, t));
  return std::sqrt(1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg);
}

// The modulus of calculated member ieos from the compliance relation in
// double: 1/K = sum 1/M_i - F_P/F with F_P from a double difference, the
// members' moduli from the engine. For the uniaxial and cubic sets F = 1, a = b.
inline double modulus_d(const pelk_eos::EOS_CELL_TYPE& cell, int ieos, double p, double t) {
  const std::string key = cell.system.substr(0, 4);
  auto m = [&](int i) {
    if (key == "TETR" || key == "HEXA" || key == "TRIG") i = i == 2 ? 1 : i;
    return static_cast<double>(pelk_eos::get_k(static_cast<float>(p), static_cast<float>(t), cell.eos(i)));
  };
  if (key == "CUBI") return ieos == 0 ? m(1) / 3.0 : 3.0 * m(0);
  if (ieos == 1 && (key == "TETR" || key == "HEXA" || key == "TRIG")) return 2.0 / (1 / m(0) - 1 / m(3));
  const double h = 1e-3;
  const double g = (factor_d(cell, p + h, t) - factor_d(cell, p - h, t)) / (2 * h) / factor_d(cell, p, t);
  if (ieos == 0) return 1.0 / (1 / m(1) + 1 / m(2) + 1 / m(3) - g);
  double w = 1 / m(0) + g;
  for (int i = 1; i <= 3; ++i)
    if (i != ieos) w -= 1 / m(i);
  return 1.0 / w;
}

// Five-point central difference of g at x in double.
template <class G>
double five_point(G g, double x, double h) {
  return (g(x - 2 * h) - 8 * g(x - h) + 8 * g(x + h) - g(x + 2 * h)) / (12 * h);
}

}  // namespace kalvor7_test

#endif
