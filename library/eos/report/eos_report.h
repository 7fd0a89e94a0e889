// Text reports of an EoS: the P-T table of calculated properties, the
// information block that describes a record, and the listing of a confidence
// ellipse of two refined parameters.
//
// Every routine writes whole lines to the stream it is given (the standard
// output when none is), numbers through the shared report formatters
// (rformat, setnum_std, Fortran F and I fields). Values are shown multiplied
// by their slot's print factor. The writers change nothing in the record and
// set no error flag.
#ifndef PELK_EOS_REPORT_H
#define PELK_EOS_REPORT_H

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "eos_axial.h"
#include "eos_types.h"
#include "pelk_numeric.h"

namespace pelk_eos {

// ---- P-T table ------------------------------------------------------------------
//
// The temperature scale is a text whose first letter, in either case, is "C"
// for temperatures shown in Celsius; anything else shows kelvin. Grid
// temperatures are always in kelvin.

// The header of the table: notes on the units, strain and normalised
// pressure, and the title line naming the columns the EoS's models give.
void write_vumocal_header(const EOS_TYPE& eos, std::ostream& out, std::string_view tscale);

// The header of the table along one member or direction of an axial set:
// the note on alpha and the title line, for a volume when axis.ieos is 0,
// else for a length.
void write_vumocal_cell_header(const AXIS_TYPE& axis, std::ostream& out, std::string_view tscale);

// One row of the table at (P, T): P, T, then V, V/V0(T), K, K', K'', f, NP,
// dK/dT and alpha (times alphafactor) each followed by its esd, then the
// optional columns of the header. Esds are those of eos_cal_esd when vcv has
// variances, else 0; those of V/V0(T), f and NP are the esds of these
// quantities, V0(T) with its variance and its covariances with V. An esd
// that its pass could not find (a parameter whose stepped records fail at
// every step) is written "NaN", and err_eos_mess then names the esds and
// the parameter and says why. Clears the engine's flags first; with err_eos
// set on return the row holds 0 for what failed and err_eos_mess says why,
// the failure of V, K, K', K'', dK/dT or alpha taking precedence over a
// later one.
void vumocal_text(float p, float t, std::string_view tscale, const EOS_TYPE& eos, std::string& text);

// The header and the grid: pressure from pmin to pmax in steps of pstep,
// temperature from tmin to tmax in steps of tstep (kelvin), pressure the
// inner loop unless its step is 0, two empty lines after each inner run.
// A point that fails physical_check gives "P  T :   reason" (T in kelvin);
// a row whose evaluation failed is followed by "   *****WARNING:   reason".
// A step of 0 gives the minimum alone; see report_internal::grid_axis for
// steps too small to count, which end the axis with a warning line. npoints
// counts the points written; failed tells that some point failed.
void write_vumocal(float pmin, float pmax, float pstep, float tmin, float tmax, float tstep,
                   std::string_view tscale, const EOS_TYPE& eos, std::ostream& out, int& npoints, bool& failed);

// The direction form: the table along member axis.ieos (0-6) of an axial
// set or along the general direction axis.v (ieos axial_general): P, T, the
// volume or length, its ratio to the value at P = 0 and the same T, the
// modulus, its pressure derivative and dM/dT with the print factors 1, 2, 3
// and 5 of cell.eos_common, and alpha times 10^5; no esds. A member is evaluated by its
// state (its own EoS, or the crystal-system relation when it is calculated).
// A row whose evaluation failed is followed by the warning line. Sets
// cell.eos_common.linear; eos is not used.
void vumocal_text_direction(float p, float t, std::string_view tscale, const EOS_CELL_TYPE& cell,
                            const AXIS_TYPE& axis, std::string& text);
void write_vumocal(float pmin, float pmax, float pstep, float tmin, float tmax, float tstep,
                   std::string_view tscale, const EOS_TYPE& eos, std::ostream& out, int& npoints, bool& failed,
                   EOS_CELL_TYPE& cell, const AXIS_TYPE& axis);

// ---- EoS information block ------------------------------------------------------
//
// The block headed "  EOS Information": identification, class, units, the
// compression model with its parameters, then one block for each further
// model the record uses. A "blank line" of these writers is a line holding a
// single blank. A parameter line shows slot i (iuse not 0) as
//   "   " + parname right-adjusted in 5 + ": " + value(esd) from column 11,
//   ":" in column 30, the description and " [FIXED VALUE]" or
//   " [IMPLIED VALUE]" by the use flag;
// a value(esd) text longer than 19 characters is overwritten from column 30.

void write_info_eos(const EOS_TYPE& eos, std::ostream& out = std::cout);

// The thermal block (slots 10-19, or 1-19 when there is no compression model).
void write_info_eos_thermal(const EOS_TYPE& eos, std::ostream& out = std::cout);
// The two extra oscillators; nothing unless iosc(1) is not 0 and the thermal
// model allows oscillators.
void write_info_eos_oscillator(const EOS_TYPE& eos, std::ostream& out = std::cout);
// Cross terms, transition and shear model; each nothing when its model is 0.
void write_info_eos_cross(const EOS_TYPE& eos, std::ostream& out = std::cout);
void write_info_eos_transition(const EOS_TYPE& eos, std::ostream& out = std::cout);
void write_info_eos_shear(const EOS_TYPE& eos, std::ostream& out = std::cout);
// Scale factors of the data groups (slots 51-59); only fixed values are flagged.
void write_info_eos_groupscales(const EOS_TYPE& eos, std::ostream& out = std::cout);

// One line per cell-angle polynomial: "     alpha=" and the angle at the
// reference, then each P, T and cross term whose coefficient is not zero, as
// in " +0.2500000P" or " -1.000000P^2". Only angle iangle when it is given;
// nothing for an angle number outside 1..3 or a record without angles.
void write_info_angle_poly(const EOS_TYPE& eos, std::optional<int> iangle = std::nullopt,
                           std::ostream& out = std::cout);

// The description of an axial EoS set: the crystal system and how its cell
// angles are found, then one line per member 0..n (V, a, b, c, d100, ...):
// title, PV, VT and PVT flags and units of a loaded EoS, or why there is none.
// The set is shown as set_cell_types derives it from its members and system;
// the caller's set and the engine's flags are left as they were.
void write_info_eos_cell_type(const EOS_CELL_TYPE& set, std::ostream& out = std::cout);

// ---- Confidence ellipse ------------------------------------------------------------

// Heading of an ellipse listing: the level of delchi_levels(isig), the two
// parameters ix and iy with their variances and their covariance (elements
// of vcv, without print factors). Writes nothing when isig is outside 1..6
// or a slot outside 1..59: there is no ellipse to describe.
void write_info_conlev(const EOS_TYPE& eos, int ix, int iy, int isig, std::ostream& out = std::cout);

// Points 1..n of an ellipse, one line each: x, upper y, lower y (rows 1-3 of
// column j), each 10 wide after three blanks. n beyond the columns held
// lists the columns held; n <= 0, or fewer than three rows, lists nothing.
void write_data_conlev(const pelk::matrix1<float>& xyy, int n, std::ostream& out = std::cout);

}  // namespace pelk_eos

#endif
