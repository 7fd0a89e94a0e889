// Weighted least-squares refinement of an EoS against a table of data rows:
// iterated, linearised least squares on the pressure misfit, with a report
// of every cycle to where the program sends it (set_kfit_report).
//
// Each row is one data point: observed P, T (K), the observable x (a volume,
// or a length or spacing for a linear EoS, or a modulus), and the sigmas of
// the three. A cycle evaluates the pressure the EoS predicts at every row and
// its derivatives with respect to the refined parameters (iref = 1), solves
// the normal equations in double precision and shifts the parameters. The
// weights are 1/sigma(P)^2, fixed in the first cycle, or effective variances
// recomputed each cycle when sigma(T) or sigma(x) is switched on (iwt).
//
// The caller's EoS changes only by one deep copy of the working record when
// the refinement stops inside its cycles; the stops of the set-up write
// nothing back. Every return raises err_eos with the outcome's text in
// err_eos_mess, success included, and the routine also returns the outcome
// as a code so that callers need not read the text.
#ifndef KALVOR7_EOS_KFIT_H
#define KALVOR7_EOS_KFIT_H

#include <span>
#include <string_view>

#include "pelk_eos.h"
#include "pelk_numeric.h"

namespace kalvor7 {

// Columns of a data table row.
inline constexpr int KFIT_P = 1;
inline constexpr int KFIT_T = 2;
inline constexpr int KFIT_X = 3;
inline constexpr int KFIT_SIGP = 4;
inline constexpr int KFIT_SIGT = 5;
inline constexpr int KFIT_SIGX = 6;
inline constexpr int KFIT_COLUMNS = 6;

// The data table, (N, 6) in the column order above.
using kfit_table = pelk::matrix1<float>;
// Square double matrices of the normal equations; routines work on their
// leading n x n block.
using lsq_matrix = pelk::fixed_matrix<double, pelk_eos::n_eos_params, pelk_eos::n_eos_params>;

// Refinements stop after this many cycles.
inline constexpr int KFIT_MAX_CYCLES = 30;

enum class kfit_outcome {
  converged_shift_esd,    // "Least Squares converged, indicated by small shift/esd"
  converged_no_decrease,  // "Least Squares converged, indicated by no decrease in wChi2"
  cycle_limit,            // "No convergence in Least-squares after maximum of cycles allowed"
  diverged,               // wChi2 rose by more than 1 %: the record it rose at is written back
  refused,                // no rows, nothing to refine, too few rows: nothing written back
  sigma,                  // a sigma(P) or a recalculated sigma too small or zero
  singular,               // "Problem in Least-squares, check your parameter values or ..."
  evaluation_error,       // a pressure or derivative failed, or is not a finite number
  repaired,               // eosparams_check had to repair a parameter; its text is the outcome
};

// What the refinement needs of an EoS at one row: the pressure at the row's
// observable x and temperature t (kind 0 volume or length, 1 isothermal, 2
// adiabatic modulus; hint a start pressure that only moduli use), and the
// derivatives dP/dparams(j) of the refined parameters into td. derivatives
// may change eos while it works but must leave it as it was. Both report
// failures through err_eos.
//
// An evaluator that says it is thread-safe has the rows of a cycle shared
// out over the worker pool (pelk_workers.h), each block of rows on its own
// copy of the working record; the sums, stops and flags are then taken in
// row order, so the fit is the same bit for bit at any thread count. Such an
// evaluator's answers depend on their arguments alone (not on the flags they
// meet), its pressure only ever raises flags, and its derivatives start by
// clearing both pairs, as the engine's do. Any other evaluator is called on
// the calling thread, row after row.
class kfit_evaluator {
 public:
  virtual ~kfit_evaluator() = default;
  virtual float pressure(float x, float t, const pelk_eos::EOS_TYPE& eos, int kind, float hint) = 0;
  virtual void derivatives(pelk_eos::eos_real_vector& td, float x, float t, pelk_eos::EOS_TYPE& eos,
                           int kind) = 0;
  virtual bool thread_safe() const { return false; }
};

// Refines eos against rows 1..n_rows of data_table, with the engine's
// get_pressure_x and deriv_partial_p_numeric, the rows of a cycle over the
// worker pool.
//   row_kind          kind of each row (0 volume or length, 1, 2 moduli)
//   weights           out: the weight of each row; all of it is set to 0 first
//   report_cycles     not 0: wrt_ls_cycle after every cycle
//   convergence_limit of the summed |shift/esd|; <= 0 means 0.01
//   shift_scale       multiplier of the shifts; below the smallest float 1,
//                     above 1 capped at 1
//   continue_on_error go on when an evaluation raises err_eos
//   datum_number      optional: the number of each row's datum as the user
//                     knows it, for the messages; the row's position otherwise
// A table, row_kind, weights or datum_number shorter than n_rows is refused.
kfit_outcome least_squares_kfit(const kfit_table& data_table, std::span<const int> row_kind,
                                std::span<float> weights, int n_rows, pelk_eos::EOS_TYPE& eos,
                                int report_cycles, float convergence_limit, float shift_scale,
                                bool continue_on_error, std::span<const int> datum_number = {});

// The same over another evaluation of the rows.
kfit_outcome least_squares_kfit(kfit_evaluator& model, const kfit_table& data_table,
                                std::span<const int> row_kind, std::span<float> weights, int n_rows,
                                pelk_eos::EOS_TYPE& eos, int report_cycles, float convergence_limit,
                                float shift_scale, bool continue_on_error,
                                std::span<const int> datum_number = {});

// Where the cycle report goes: each line in turn, without trailing blanks.
// The program sets it (the fitting program its log window); while none is
// set (nullptr) the lines go nowhere. Main thread only.
using kfit_report_sink = void (*)(std::string_view line);
void set_kfit_report(kfit_report_sink sink);
kfit_report_sink kfit_report();

// The report of one cycle from the fields of eos: parameters with their
// shifts and esds (times their print factors), the reference temperature,
// W-CHI^2 and the largest pressure misfit, line by line to the sink of
// set_kfit_report.
void wrt_ls_cycle(int cycle, const pelk_eos::EOS_TYPE& eos);

// c = the inverse of the leading n x n block of a, by Doolittle elimination
// without pivoting, in double precision; a is destroyed. The inverse of a
// normal matrix is wanted: when a pivot falls below 2.2250738585072014e-308
// in magnitude, or the inverse has a diagonal element that is not positive
// or an element that is not finite, c is all zero. c is zero outside the
// block.
void inverse_array(lsq_matrix& a, lsq_matrix& c, int n);

}  // namespace kalvor7

#endif
