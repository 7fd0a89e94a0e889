// The EoS record, its P-T-V table, the fixed name tables of the engine and the
// engine's error and warning pair.
//
// An EOS_TYPE is a plain value: copying it copies everything, the table values
// included. Parameters live in 59 slots numbered 1..59 (eos.params(2) is K0);
// the slots form blocks: 1-5 compression, 8-9 cross terms, 10-19 thermal,
// 20-29 transition, 30-34 shear, 40-44 and 45-49 the two extra oscillators,
// 50-59 data-group scales. Texts are kept without trailing blanks.
#ifndef PELK_EOS_TYPES_H
#define PELK_EOS_TYPES_H

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pelk_numeric.h"

namespace pelk_eos {

inline constexpr int n_eos_params = 59;

using eos_real_vector = pelk::fixed_array<float, 1, n_eos_params>;
using eos_int_vector = pelk::fixed_array<int, 1, n_eos_params>;
using eos_text_vector = pelk::fixed_array<std::string, 1, n_eos_params>;
using eos_vcv_matrix = pelk::fixed_matrix<float, n_eos_params, n_eos_params>;

// Allocatable 3-index array ptv(i, j, k), every index from 1, stored with the
// first index running fastest.
struct ptv_array {
  int n1 = 0, n2 = 0, n3 = 0;
  std::vector<float> v;

  void allocate(int d1, int d2, int d3) {
    n1 = d1 > 0 ? d1 : 0;
    n2 = d2 > 0 ? d2 : 0;
    n3 = d3 > 0 ? d3 : 0;
    v.assign(static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2) * static_cast<std::size_t>(n3),
             0.0f);
  }
  void deallocate() {
    n1 = n2 = n3 = 0;
    v.clear();
    v.shrink_to_fit();
  }
  bool allocated() const { return !v.empty(); }
  float& operator()(int i, int j, int k) {
    if constexpr (pelk::bounds_checked) assert(i >= 1 && i <= n1 && j >= 1 && j <= n2 && k >= 1 && k <= n3);
    return v[index(i, j, k)];
  }
  const float& operator()(int i, int j, int k) const {
    if constexpr (pelk::bounds_checked) assert(i >= 1 && i <= n1 && j >= 1 && j <= n2 && k >= 1 && k <= n3);
    return v[index(i, j, k)];
  }
  friend bool operator==(const ptv_array&, const ptv_array&) = default;

 private:
  std::size_t index(int i, int j, int k) const {
    return (static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(n2) + static_cast<std::size_t>(j - 1)) *
               static_cast<std::size_t>(n1) +
           static_cast<std::size_t>(i - 1);
  }
};

// Coefficients of the three cell-angle polynomials in P and T: angpoly(k, i, j)
// with angle k = 1..3, i = 0..3 and j = 1..3; angpoly(k, 0, 1) is angle k at
// the reference conditions.
struct angle_polynomials {
  std::array<float, 36> v{};

  float& operator()(int k, int i, int j) {
    if constexpr (pelk::bounds_checked) assert(k >= 1 && k <= 3 && i >= 0 && i <= 3 && j >= 1 && j <= 3);
    return v[static_cast<std::size_t>((j - 1) * 12 + i * 3 + (k - 1))];
  }
  const float& operator()(int k, int i, int j) const {
    if constexpr (pelk::bounds_checked) assert(k >= 1 && k <= 3 && i >= 0 && i <= 3 && j >= 1 && j <= 3);
    return v[static_cast<std::size_t>((j - 1) * 12 + i * 3 + (k - 1))];
  }
  friend bool operator==(const angle_polynomials&, const angle_polynomials&) = default;
};

// A P-T-V grid for the "PTV Table" compression model: ptv(i, j, 1) pressure,
// ptv(i, j, 2) temperature, ptv(i, j, 3) V/V0 of grid point (i, j), with i over
// rising pressure (1..np) and j over rising temperature (1..nt).
struct PVT_TABLE {
  int np = 0;
  int nt = 0;
  float pmin = 0.0f;
  float pmax = 1.0e6f;
  float tmin = 0.0f;
  float tmax = 1.0e6f;
  ptv_array ptv;
  friend bool operator==(const PVT_TABLE&, const PVT_TABLE&) = default;
};

// One equation of state. A default-constructed record holds the type defaults
// only; init_eos_type makes it a valid EoS.
struct EOS_TYPE {
  std::string title;       // up to 80 characters
  std::string system;      // crystal system, up to 20
  std::string model;       // pmodel_names(imodel)
  std::string tmodel;      // tmodel_names(itherm)
  std::string tranmodel;   // tranmodel_names(itran)
  std::string smodel;      // shearmodel_names(ishear)
  std::string cmodel;      // crossmodel_names(icross)
  pelk::fixed_array<std::string, 1, 2> oscmodel;  // oscmodel_names(iosc(k))
  eos_text_vector parname;  // short parameter names, up to 5 characters
  eos_text_vector comment;  // descriptions with units, up to 50 characters
  std::string pscale_name;  // pressure unit, left-adjusted ("GPa", "kbar")
  std::string vscale_name;  // volume unit, or length unit of a linear EoS
  pelk::fixed_array<std::string, 1, 20> doc;  // free comment lines, up to 120
  std::string savedate;
  std::string direction;  // what a linear EoS belongs to, up to 32

  int imodel = 0;  // compression model, -1..7
  int iorder = 0;  // order of the compression model, 2..4
  bool linear = false;  // a length with linear moduli M = 3K
  int itherm = 0;  // thermal model, -1..8
  int itran = 0;   // transition model, 0..3
  int ishear = 0;  // shear model, 0..1
  int icross = 0;  // P-T cross-term model, 0..2
  int iangle = 0;  // 1 when the angle polynomials are carried
  pelk::fixed_array<int, 1, 2> iosc{};  // extra oscillators, 0..2 each

  // 0 not used, 1 used and refinable, 2 used with a fixed value, 3 implied.
  eos_int_vector iuse{};

  float pref = 0.0f;
  float tref = 298.0f;  // K
  float stoich = 0.0f;
  float density0 = 0.0f;

  bool tref_fixed = false;   // Salje: Tref is 0 and may not change
  bool pthermaleos = false;  // thermal-pressure model (6, 7, 8)
  bool osc_allowed = false;  // extra oscillators allowed (7, 8)
  pelk::fixed_array<bool, 1, 3> allowed_orders{};  // orders 2, 3, 4

  eos_real_vector params{};  // internal units
  eos_real_vector esd{};
  float wchi2 = 0.0f;
  float delpmax = 0.0f;
  pelk::fixed_array<int, 1, 4> iwt{};  // 1 P sigmas, 2 T sigmas, 3 V sigmas
  eos_int_vector iref{};
  eos_real_vector factor = ones();  // shown value = params(i) * factor(i)
  float alphafactor = 1.0e5f;
  eos_real_vector lastshift{};
  eos_vcv_matrix vcv{};
  angle_polynomials angpoly{};
  PVT_TABLE table;

  friend bool operator==(const EOS_TYPE&, const EOS_TYPE&) = default;

 private:
  static eos_real_vector ones() {
    eos_real_vector f;
    f.fill(1.0f);
    return f;
  }
};

// ---- Fixed name tables -------------------------------------------------------

inline const pelk::fixed_array<std::string, -1, 7> pmodel_names{{
    "PTV Table", "None", "Murnaghan", "Birch-Murnaghan", "Vinet", "Natural Strain", "Tait", "APL",
    "Kumar"}};
inline const pelk::fixed_array<std::string, -1, 8> tmodel_names{{
    "PTV Table", "None", "Berman 1988", "Fei 1995", "Modified HP1998", "Kroll", "Salje low-T",
    "HP Thermal Pressure", "Mie-Gruneisen-Debye", "Einstein Oscillator"}};
inline const pelk::fixed_array<std::string, -1, 3> tranmodel_names{{
    "PTV Table", "None", "Landau P only", "Landau T only", "Landau PVT"}};
inline const pelk::fixed_array<std::string, 0, 1> shearmodel_names{{"None", "Polynomial"}};
inline const pelk::fixed_array<std::string, 0, 2> crossmodel_names{{"None", "Linear dK/dT", "Hellfrich-Conn"}};
inline const pelk::fixed_array<std::string, 0, 2> oscmodel_names{{"None", "Debye", "Einstein"}};
inline const pelk::fixed_array<std::string, 0, 2> datatype_names{{
    "Cell parameters", "Isothermal moduli", "Adiabatic moduli"}};
inline const pelk::fixed_array<std::string, 1, 18> data_names{{
    "T", "SIGT", "P", "SIGP", "V", "SIGV", "A", "SIGA", "B", "SIGB", "C", "SIGC", "ALPHA", "SIGAL", "BETA",
    "SIGBE", "GAMMA", "SIGGA"}};
inline const pelk::fixed_array<std::string, 0, 6> axislabel{{"V", "a", "b", "c", "d100", "d010", "d001"}};
inline const pelk::fixed_array<std::string, 1, 7> celllabel{{"a", "b", "c", "alpha", "beta", "gamma", "Vol"}};
// Confidence levels in % and the chi-squared increase of two parameters at each.
inline constexpr pelk::fixed_array<float, 1, 6> delchi_levels{{68.3f, 90.0f, 95.4f, 99.0f, 99.73f, 99.99f}};
inline constexpr pelk::fixed_array<float, 1, 6> delchi{{2.30f, 4.61f, 6.17f, 9.21f, 11.80f, 18.40f}};

// 3R in J/mol/K as the float product 3 x 8.314.
inline constexpr float three_r = 3.0f * 8.314f;

// ---- Error and warning pair ----------------------------------------------------
// A failing routine sets err_eos and replaces err_eos_mess (at most 256
// characters); a routine that repaired or doubted its input sets warn_eos.
// Only init_err_eos and the routines that say so clear them. Both pairs are
// per thread: a caller sees what the routines it called on its own thread
// left, whatever other threads evaluate meanwhile (the engine keeps no other
// state between calls; see pelk_workers.h).
inline thread_local bool err_eos = false;
inline thread_local std::string err_eos_mess;
inline thread_local bool warn_eos = false;
inline thread_local std::string warn_eos_mess;

void init_err_eos();
// Sets the flag and replaces the text (cut to 256 characters).
void set_err_eos(std::string_view text);
void set_warn_eos(std::string_view text);

// The calling thread's two pairs at one moment, to be put back later: after
// a call that clears or sets them, or on the caller's thread after work
// shared out over the worker pool.
struct engine_flags {
  bool err = false, warn = false;
  std::string err_mess, warn_mess;
  static engine_flags now() { return {err_eos, warn_eos, err_eos_mess, warn_eos_mess}; }
  void restore() const {
    err_eos = err;
    warn_eos = warn;
    err_eos_mess = err_mess;
    warn_eos_mess = warn_mess;
  }
  // Puts back an error that was set; a later error of its own is replaced.
  void restore_error_if_set() const {
    if (!err) return;
    err_eos = true;
    err_eos_mess = err_mess;
  }
  // These pairs followed by evaluations that began from clear pairs, cleared
  // no flag and left `later`: each flag they raised replaces its pair. The
  // engine's evaluations never clear a flag they meet, so the pairs a run of
  // them leaves are those of its parts taken in order this way.
  engine_flags then(const engine_flags& later) const {
    engine_flags r = *this;
    if (later.err) r.err = true, r.err_mess = later.err_mess;
    if (later.warn) r.warn = true, r.warn_mess = later.warn_mess;
    return r;
  }
};

}  // namespace pelk_eos

#endif
