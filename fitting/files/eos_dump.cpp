/*
 * Prints one EoS record as plain text, in a fixed order from titles and models through flags and
 * reference values to the parameter arrays. Small local helpers each write complete lines, so
 * check_tipo is mainly a sequence of calls whose order is the layout of the listing. The record is
 * only read, and the stream is the one thing that changes.
 */
#include "files/eos_dump.h"

#include <string>
#include <string_view>

#include "pelk_string_utilities.h"

namespace kalvor7 {

namespace {

using pelk_string_utilities::fortran_f;
using pelk_string_utilities::fortran_g;
using pelk_string_utilities::fortran_i;
using pelk_string_utilities::rtrim;

void line(std::ostream& out, std::string_view text) { out << text << '\n'; }

// Only the right side is trimmed, so leading blanks in a text still show; an all-blank text leaves
// the label alone on its line.
void labelled(std::ostream& out, std::string_view label, std::string_view text) {
  out << label << rtrim(text) << '\n';
}

// The separator line holds one space and is not empty, which matters when comparing listings
// exactly.
void blank(std::ostream& out) { line(out, " "); }

// "  i  text" for each of the first n entries.
template <class Texts>
void numbered_texts(std::ostream& out, const Texts& texts, int n) {
  // Entries are read through operator() counting from 1, so the printed number is the index
  // itself; n must not exceed what the array holds.
  for (int i = 1; i <= n; ++i) out << fortran_i(i, 3) << "  " << rtrim(texts(i)) << '\n';
}

// "  i: value" in G12.4 for each of the 59 entries.
template <class Values>
void numbered_reals(std::ostream& out, const Values& values) {
  // G12.4 keeps four significant digits, so the listing is for reading and cannot restore the
  // exact stored values.
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
    out << fortran_i(i, 3) << ": " << fortran_g(values(i), 12, 4) << '\n';
}

void flag(std::ostream& out, std::string_view label, int value) {
  out << label << "  " << fortran_i(value, 2) << '\n';
}

}  // namespace

void check_tipo(const pelk_eos::EOS_TYPE& eos, std::ostream& out) {
  constexpr int n = pelk_eos::n_eos_params;
  line(out, ">>>> EOS TYPE <<<<");
  labelled(out, "    Title:", eos.title);
  labelled(out, "    Model:", eos.model);
  labelled(out, "   TModel:", eos.tmodel);
  labelled(out, "TranModel:", eos.tranmodel);
  labelled(out, "   SModel:", eos.smodel);
  labelled(out, "   CModel:", eos.cmodel);
  blank(out);
  line(out, " ParName");
  numbered_texts(out, eos.parname, n);
  blank(out);
  line(out, " Comments");
  numbered_texts(out, eos.comment, n);
  blank(out);
  labelled(out, " PScale Name:", eos.pscale_name);
  labelled(out, " VScale Name:", eos.vscale_name);
  blank(out);
  line(out, " Doc");
  numbered_texts(out, eos.doc, 10);
  blank(out);
  labelled(out, " SaveDate:", eos.savedate);
  blank(out);
  line(out, ">>>> ========== <<<<");
  flag(out, " IModel:", eos.imodel);
  flag(out, " IOrder:", eos.iorder);
  line(out, eos.linear ? " Linear: YES" : " Linear: NO");
  flag(out, " ITherm:", eos.itherm);
  flag(out, "  ITran:", eos.itran);
  flag(out, " IShear:", eos.ishear);
  flag(out, " ICross:", eos.icross);
  blank(out);
  line(out, " Usable Parameters");
  // Flags i and i + 20 side by side: 21-29 come twice, 50-59 not at all.
  for (int i = 1; i <= 29; ++i)
    out << ' ' << fortran_i(i, 2) << ": " << fortran_i(eos.iuse(i), 2) << "     " << fortran_i(i + 20, 2)
        << ": " << fortran_i(eos.iuse(i + 20), 2) << '\n';
  blank(out);
  // Fixed-point fields: a pref of 298.15 would print as 298.150, while in the four-decimal lines
  // below anything under 0.00005 in size shows as zero.
  out << "    PRef:" << fortran_f(eos.pref, 8, 3) << '\n';
  out << "    TRef:" << fortran_f(eos.tref, 8, 3) << '\n';
  out << "  Stoich:" << fortran_f(eos.stoich, 8, 4) << '\n';
  out << " Density:" << fortran_f(eos.density0, 8, 4) << '\n';
  blank(out);
  line(out, eos.tref_fixed ? " TRef FIXED" : " TRef FREE");
  blank(out);
  // The trailing blank makes both texts 12 characters long, and line() does not trim it.
  line(out, eos.pthermaleos ? "PThermal EOS" : "PThermal NO ");
  blank(out);
  line(out, " Values in Parameters");
  numbered_reals(out, eos.params);
  blank(out);
  line(out, " ESD in Parameters");
  numbered_reals(out, eos.esd);
  blank(out);
  line(out, " Weighting for LSQ");
  for (int i = 1; i <= 4; ++i) out << fortran_i(i, 3) << ": " << fortran_i(eos.iwt(i), 2) << '\n';
  blank(out);
  line(out, " Refinable Parameters");
  for (int i = 1; i <= n; ++i) out << fortran_i(i, 3) << ": " << fortran_i(eos.iref(i), 3) << '\n';
  blank(out);
  line(out, " Factor for Parameters");
  numbered_reals(out, eos.factor);
  // Lines end in '\n' without a flush, so a caller who needs the text on disk at once must flush
  // the stream.
  line(out, ">>>> ****** <<<<");
}

}  // namespace kalvor7
