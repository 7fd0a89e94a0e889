// Axial EoS sets: the EoS of one crystal as a whole. A set holds up to seven
// EoS, one for the cell volume, one each for the axes a, b, c and one each for
// the spacings d100, d010, d001, plus an EoS that carries the cell-angle
// polynomials. From whichever members are loaded the routines here derive the
// rest by the symmetry of the crystal system.
//
// Crystal systems are told apart by the first four letters of the upper-cased
// system text: "TRIC", "MONO", "ORTH", "TETR", "TRIG", "HEXA", "CUBI", "ISOT".
// A text such as "Pseudo-cubic" is no cubic set (only isotropic_cell looks
// further into the text).
//
// A set must be prepared by set_cell_types after every change of its members,
// system, unique axis, obtuse flags or angle polynomial: the evaluators read
// only the states in `loaded`, `unique_axis` and `eos_common`.
//
// Neutral values: a volume or length that cannot be evaluated is 10.0;
// moduli, their derivatives and expansions that cannot be evaluated are 0.
#ifndef PELK_EOS_AXIAL_H
#define PELK_EOS_AXIAL_H

#include <optional>
#include <string>
#include <string_view>

#include "eos_esd.h"
#include "eos_types.h"
#include "pelk_crystal_metrics.h"
#include "pelk_numeric.h"

namespace pelk_eos {

// States of a member in EOS_CELL_TYPE::loaded.
inline constexpr int axial_none = 0;        // no EoS: evaluators give their neutral value
inline constexpr int axial_loaded = 1;      // its own EoS, eos(i)
inline constexpr int axial_copy_a = 2;      // by symmetry the EoS of the a axis, eos(1)
inline constexpr int axial_calculated = 3;  // from the other members by the crystal-system relation
inline constexpr int axial_unique = 4;      // the EoS of the unique axis; only a caller sets it

// Member index of an AXIS_TYPE that means the general direction or plane v.
inline constexpr int axial_general = -2;

struct EOS_CELL_TYPE {
  int n = 3;                             // highest member index the user must supply: 0, 3 or 6
  std::string system = "ORTHORHOMBIC";   // up to 30 characters; "Monoclinic b-unique" names the unique axis
  pelk::fixed_array<EOS_TYPE, 0, 6> eos; // V, a, b, c, d100, d010, d001 (axislabel order)
  std::string unique;                    // monoclinic unique axis letter a, b or c (any case), or empty
  int unique_axis = 0;                   // 1, 2, 3 for a, b, c; 0 unknown
  // Per cell angle: when an angle is found from its sine, true takes 180 - x.
  pelk::fixed_array<bool, 1, 3> obtuse{{true, true, true}};
  // Copy of the first loaded member: its pref and tref are the set's
  // reference. imodel is 1 when every loaded member has a compression model,
  // itherm 1 when every one has a thermal model, else 0.
  EOS_TYPE eos_common;
  EOS_TYPE eosang;                       // carries the angle polynomials (iangle 1) and their tref
  pelk::fixed_array<int, 0, 6> loaded{}; // axial_none .. axial_unique per member
  // 21 characters Y/N: 1-7 member 0-6 has a compression model, 8-14 a
  // thermal model, 15-21 both; only loaded members are marked.
  std::string pvt_flags = std::string(21, 'N');
  std::string input_list;                // what the user must supply, e.g. "(a,b,c,V)"
  friend bool operator==(const EOS_CELL_TYPE&, const EOS_CELL_TYPE&) = default;
};

// What to evaluate: member ieos 0-6 of a set, or (ieos = axial_general) the
// direction [uvw] (atype "U", either case) or the spacing of the plane (hkl)
// (atype "H") given by v.
struct AXIS_TYPE {
  pelk::fixed_array<float, 1, 3> v{};
  std::string atype = "U";
  int ieos = 0;
  friend bool operator==(const AXIS_TYPE&, const AXIS_TYPE&) = default;
};

// ---- Building and testing a set ---------------------------------------------

// A fresh orthorhombic set: all members and eosang freshly initialised, no
// unique axis, all obtuse flags true; then set_cell_types.
void init_eos_cell_type(EOS_CELL_TYPE& cell);

// Derives n, input_list, unique_axis, loaded, eos_common and pvt_flags from
// the members and the system, copies the system text (cut to 20) into every
// member and eosang, and copies members into one another where symmetry says
// they are equal (uniaxial b from a, cubic b and c from a): an axis EoS the
// owner stored may be replaced. Clears err_eos and warn_eos with their texts.
void set_cell_types(EOS_CELL_TYPE& cell);

// valid: the set can evaluate axis. Runs set_cell_types first; a general
// direction needs a set that passes eos_cell_loaded_check (whose warning is
// left set when it does not).
void check_axis(EOS_CELL_TYPE& cell, const AXIS_TYPE& axis, bool& valid);

// The member that describes index ieos in the set's system: a spacing along a
// principal axis may be that axis (d100 -> a in orthorhombic sets), a general
// direction (axial_general), or its own EoS (triclinic). -1 for an ieos
// outside -2 and 0-6.
int principal_eos(const EOS_CELL_TYPE& cell, int ieos);

// True when the upper-cased system holds "ISOT" or "CUB" anywhere.
bool isotropic_cell(const EOS_CELL_TYPE& cell);

// Whether enough members are loaded for the set's system to build a cell:
// warn_eos false when so (warn_eos_mess then untouched), otherwise warn_eos
// true with the reason in warn_eos_mess.
void eos_cell_loaded_check(const EOS_CELL_TYPE& cell);

// ---- Angle polynomials and the angle volume factor ---------------------------
// Angle i (1 alpha, 2 beta, 3 gamma) of eospar.angpoly at (p, t) in degrees:
// a cubic in P and in dT = t - tref with three cross terms. A reference angle
// angpoly(i, 0, 1) below the smallest normal float means 90. A result outside
// 0-180 sets err_eos and gives 90 (the flag is never cleared here).
float get_angle_poly(float p, float t, const EOS_TYPE& eospar, int i);
// d(angle i)/dP (dtype "P...") or d/dT ("T...") of the polynomial in radians
// per unit; 0 for any other selector.
float get_angle_poly_deriv(float p, float t, const EOS_TYPE& eospar, int i, std::string_view dtype);
// F = V/(abc) from the angles of cell.eosang: sin of the unique angle
// (monoclinic, beta without a unique axis), the triclinic root (1 where the
// angles close up into no cell), 1 for every other system.
float get_angle_volfactor(float p, float t, const EOS_CELL_TYPE& cell);
// dF/dP ("P...") or dF/dT (anything else) by five-point differences (steps
// 0.1 and 10 K); 0 unless monoclinic or triclinic.
float get_angle_volfactor_deriv(float p, float t, const EOS_CELL_TYPE& cell, std::string_view dtype);
// Second derivatives of F by differences of the first: dtype holding both P
// and T (either case, anywhere) the mixed one, P alone d2F/dP2, anything else
// d2F/dT2. 0 unless the system holds MONO or TRIC.
float get_angle_volfactor_deriv2(float p, float t, const EOS_CELL_TYPE& cell, std::string_view dtype);

// ---- Volumes, lengths and the cell ------------------------------------------
// Volume (member 0) or length (1-6) of member ieos at (p, t) by its state: its
// own EoS, that of a, the calculated value, that of the unique axis; 10.0
// for no EoS and for an index outside 0-6.
float get_volume_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// The same for axis.ieos 0-6; for axial_general get_volume_general; 10.0 for
// any other index.
float get_volume_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// The same at the set's reference (eos_common.pref, eos_common.tref); a
// member in the unique-axis state gives 10.0 here.
float get_v0_axis(const EOS_CELL_TYPE& cell, int ieos);
float get_v0_cell(const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// The volume (0) or axis (1-3) that the system's relation gives from the
// members' own EoS, whatever their states: V = F a b c (orthorhombic,
// monoclinic, triclinic), V = f a a c with f = sin(120) for trigonal and
// hexagonal sets and 1 for tetragonal ones, V = a^3 (cubic, isotropic). 10.0 for a uniaxial b, for an
// unknown system and for the uniaxial and cubic rows outside 0-3. Clears both
// flag pairs first; a monoclinic or triclinic set without angle polynomial
// sets err_eos and is calculated with right angles all the same.
float get_volume_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// The cell at (p, t): lengths by the members' states, angles by the system
// (hexagonal and trigonal gamma 120; monoclinic unique angle and triclinic
// angles from the polynomial, or else from V/(abc) and the spacings with the
// obtuse flags). cartype (first two characters, upper-cased) chooses the
// Cartesian frame; blank or absent the metric's default. When the set fails
// eos_cell_loaded_check (warn_eos), a length fails or the parameters form no
// cell (err_eos) no cell is built and a default record is returned, all
// zeros; an angle polynomial out of range sets err_eos but the cell is built.
pelk_crystal_metrics::CELL_METRIC_TYPE get_params_cell(float p, float t, const EOS_CELL_TYPE& cell,
                                                       std::optional<std::string_view> cartype = std::nullopt);
// Length of the direction [uvw] = axis.v (atype "U") or spacing of the plane
// (hkl) = axis.v ("H") in the cell at (p, t); axis.ieos is not read. 10.0
// when no cell is built (with the flag of get_params_cell set), for another
// atype, and for the plane (0 0 0) (err_eos).
float get_volume_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// d(angle i)/dP (dtype "P...") or d/dT (anything else) in radians per unit,
// of the direct (direct true) or reciprocal angle of cells built at 11 states
// 0.1 or 10 K apart, by the slope of their spline. A state without a cell
// counts as 90 degrees and leaves its flag set.
float get_angle_eos_deriv(float p, float t, const EOS_CELL_TYPE& cell, int i, bool direct, std::string_view dtype);
// The same, but 0 for an angle the system keeps fixed (all but the unique
// one of a monoclinic set, every angle of the higher systems), and for a
// direct angle of a set with angle polynomial the polynomial's derivative.
float get_angle_deriv(float p, float t, const EOS_CELL_TYPE& cell, int i, bool direct, std::string_view dtype);

// ---- Moduli -------------------------------------------------------------------
// The modulus is K for the volume member and the linear modulus M = -L/(dL/dP)
// for an axis, a spacing or a direction, in the set's pressure unit; its
// pressure derivative has no unit. Errors of the EoS routines called stay in
// err_eos and warn_eos; nothing here clears them.

// Member ieos 0-6 by its state: K or M of the EoS that serves it at (p, t),
// the calculated value, or 0 for no EoS.
float get_mod_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
float get_modp_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// Member axis.ieos, or the general direction for axial_general; 0 for any
// other index.
float get_mod_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
float get_modp_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// Modulus of a member from the others' own EoS by the system's relation:
// 1/K = 1/Ma + 1/Mb + 1/Mc - F_P/F (orthorhombic, monoclinic, triclinic),
// 1/K = 2/Ma + 1/Mc (uniaxial), K = Ma/3 and M = 3K (cubic, isotropic). 0 for
// a uniaxial b, an unknown system, an index the relation does not cover.
// Monoclinic and triclinic sets without angle polynomial set err_eos and are
// calculated all the same.
float get_mod_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// Its pressure derivative, from K'/K^2 = sum M'/M^2 - (F_P^2/F - F_PP)/F.
float get_modp_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// -L/(dL/dP) of the member or direction of axis (get_volume_cell) from a
// spline through eleven lengths spaced by about a 500th of the modulus; 0
// where the lengths do not change with pressure (no EoS behind them).
float get_mod_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// d/dP of get_mod_general by a spline through eleven pressures spaced by a
// 500th of the largest axis modulus; 0 when no axis modulus is positive.
float get_modp_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);

// ---- Thermal expansion and dM/dT ------------------------------------------------
// Expansion in 1/K, unscaled: volume expansion for the volume member, linear
// for the others; dM/dT at constant pressure in pressure units per K.

// Member ieos by its state (alpha_cal and dkdt_cal of the EoS that serves
// it), the calculated value, or 0 for no EoS.
float get_alpha_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
float get_dmdt_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// Member axis.ieos, or the general direction for axial_general; 0 otherwise.
float get_alpha_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
float get_dmdt_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// A calculated member: alpha_V = alpha_a + alpha_b + alpha_c + F_T/F and
// its uniaxial and cubic forms; dM/dT from the temperature derivative of the
// compliance relation, with (F_P F_T/F - F_PT)/F. Same zeros and angle
// polynomial error as get_mod_third.
float get_alpha_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
float get_dmdt_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// (1/L) dL/dT of the direction or plane axis.v (get_volume_general; axis.ieos
// is not read) from a spline through lengths at t - 200 K ... t + 200 K in
// steps of 20 K; the grid is not clipped at 0 K.
float get_alpha_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// d/dT of get_mod_general (which honours axis.ieos) on the same grid.
float get_dmdt_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);

// ---- Pressures at a volume or length, and property sets -------------------------
// The pressure at which a member, a calculated member or a direction reaches
// the volume or length v at t. Members with an EoS of their own (loaded,
// copied from a, unique axis) invert it with get_pressure; calculated members
// and directions are searched for: steps of 0.1 from the start pressure that
// turn back when they lead away and halve once the root is bracketed, until
// the length is within 0.0005 v / M of v (M the modulus at the start) or the
// step falls below 1e-6. A search that never brackets the root in 1000 steps
// (the root lies more than about 100 pressure units from the start, or the
// length does not reach v) sets err_eos and gives the pressure it walked to.
// A pressure that cannot be evaluated (no EoS, an index or relation the set
// does not cover, a modulus of 0 at the start) is 0 without a flag.

// Member ieos 0-6 by its state; a calculated member as get_press_third from 0.
float get_press_axis(float v, float t, const EOS_CELL_TYPE& cell, int ieos);
// Member axis.ieos, or the direction for axial_general; 0 for any other index.
float get_press_cell(float v, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// The pressure at which get_volume_general gives v, searched from 0; the
// tolerance comes from the modulus of the direction itself, whatever
// axis.ieos holds. Flags are left as the length evaluations leave them.
float get_press_general(float v, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);
// The pressure at which get_volume_third gives v, searched from p_start
// (absent: 0). Clears both flag pairs first.
float get_press_third(float v, float t, const EOS_CELL_TYPE& cell, int ieos,
                      std::optional<float> p_start = std::nullopt);

// The properties of calculated member ieos at (p, t): length or volume, M,
// M', 0 (no M''), dM/dT and expansion, from get_volume_third, get_mod_third,
// get_modp_third, get_dmdt_third and get_alpha_third, called in that order.
eos_property_vector get_props_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos);
// The same six for the direction or plane axis.v, from get_volume_general,
// get_mod_general, get_modp_general, get_dmdt_general and get_alpha_general;
// every one of them is evaluated for the direction, whatever axis.ieos holds.
eos_property_vector get_props_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);

}  // namespace pelk_eos

// ---- Compressibility and thermal-expansion tensors ----------------------------
namespace pelk_eos {

// The compressibility tensor (dtype not starting with t/T), -(1/l) dl/dP times
// 1000 in inverse pressure units x 10^3, or the thermal-expansion tensor
// ("T..."), (1/l) dl/dT times 10^5, of the crystal at (p, t), in the Cartesian
// frame strain.cartype names ("BC" y along b, z along c*; "BA" y along b, x
// along a*; "CB" z along c, y along b*; any other code, blank included, z
// along c, x along a*). The code is kept upper-cased; every other text and
// the tensor are overwritten. Sets other than monoclinic and triclinic give
// the diagonal of the axial values with the system's symmetry imposed, and
// leave eval, evec and the angle tables as they were. Monoclinic and
// triclinic sets add the shear terms from the derivatives of the cell angles
// and fill the principal axes (decreasing eigenvalues, then oriented along X,
// Y, Z) and their angles to the cell built in the same frame. Flags of the
// routines called stay set; an axis modulus of 0 gives an infinite term.
void get_tensor_eos(float p, float t, const EOS_CELL_TYPE& cell, std::string_view dtype,
                    pelk_crystal_metrics::STRAIN_AXES_TYPE& strain);

}  // namespace pelk_eos

#endif
