// The least-squares fit of a tab's slot: the used points of the slot's group
// as the data table, a refinement of a copy, and the user's decision.
#include <string>
#include <vector>

#include "eos_kfit.h"
#include "fit_tab/fit_tab.h"
#include "fit_tab/fit_tab_internal.h"
#include "kit.h"
#include "fit_tab/log_window.h"
#include "pelk_string_utilities.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

using namespace fit_tab_internal;
using pelk_eos::EOS_TYPE;

constexpr std::string_view update_question = "Update the parameters?";
constexpr std::string_view fit_title = "Least-Squares Fitting Procedure";

}  // namespace

fit_rows fit_table(const fit_tab_desc& tab, int group) {
  const int npts = data_points();
  fit_rows r;
  r.table = kfit_table(std::max(npts, 1), KFIT_COLUMNS);
  r.kind.assign(static_cast<std::size_t>(npts), 0);
  r.weights.assign(static_cast<std::size_t>(npts), 0.0f);
  r.datum.assign(static_cast<std::size_t>(npts), 0);
  for (int i = 1; i <= npts; ++i) {
    const pelk_eos::EOS_DATA_TYPE& pt = dat.eosd(i);
    if (pt.iuse == 0 || (group >= 1 && pt.igrp(1) != group)) continue;
    if (!has_quantity(tab, i)) {
      ++r.missing;
      continue;
    }
    ++r.n;
    r.table(r.n, KFIT_P) = pt.p;
    r.table(r.n, KFIT_T) = pt.t;
    r.table(r.n, KFIT_X) = tab.quantity(i);
    r.table(r.n, KFIT_SIGP) = pt.sigp;
    r.table(r.n, KFIT_SIGT) = pt.sigt;
    r.table(r.n, KFIT_SIGX) = tab.quantity_esd(i);
    r.datum[static_cast<std::size_t>(r.n - 1)] = i;
  }
  return r;
}

void calc_lsq_eos(const fit_tab_desc& tab) {
  if (data_points() < 1) return;
  const int n = tab_state(tab.kind).neos;
  if (n < 1 || n > 3 || tab.slot(n) > edat.n) return;
  EOS_TYPE& slot = edat.eos(tab.slot(n));
  rd_eos_values(tab, n, slot);

  fit_rows rows = fit_table(tab, eos_grp(tab.slot(n)));
  warn_missing_quantity(tab, rows.missing);
  EOS_TYPE copy = slot;
  if (tab.fit_copy_set_use) {
    pelk_eos::set_eos_use(copy);
  } else if (copy.itherm != THERMAL_MGD) {
    copy.iuse(18) = 0;
    copy.iuse(19) = 0;
  }

  connect_fit_report();
  const kfit_outcome outcome =
      least_squares_kfit(rows.table, rows.kind, rows.weights, rows.n, copy, 1, 0.0f, 0.0f, false, rows.datum);
  const std::string text = pelk_string_utilities::trim(pelk_eos::err_eos_mess);
  write_output_console(text);
  pelk_eos::init_err_eos();

  // Every outcome is offered, a failure too: the user decides whether the
  // copy as the refinement left it is kept. Only a refinement that converged
  // has Yes as the default: after any other outcome (a reset value, a
  // refusal, a singular matrix, an evaluation error, the cycles run out) a
  // Return keeps the page's values. With the log window closed the user has
  // not seen the outcome yet.
  std::string question(update_question);
  if (iwlog < 1) question = text + "\n\n" + question;
  const bool converged =
      outcome == kfit_outcome::converged_shift_esd || outcome == kfit_outcome::converged_no_decrease;
  kit::WMessageBox(kit::ButtonYesNo, kit::IconQuestion, converged ? 1 : 2, question, fit_title);
  if (kit::WInfoDialog(4) == 1) slot = copy;
}

}  // namespace kalvor7
