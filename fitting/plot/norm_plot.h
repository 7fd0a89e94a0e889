// The normalised plot (kind 6): the quantities chosen on the "Norm. Param"
// page divided by their reference values (V/V0, a/a0, b/b0, c/c0, d/d0 of
// the three d slots) against pressure or temperature, with the normalised
// EoS curves. The plot engine calls, in its order: e_data_plot (the series
// and the X and Y extent), e_eos_plot (the curves, widening the Y extent),
// plotting_normval and plotting_normeos (the drawing, each quantity in its
// own tab's styles and keys: d slots in the d tab's), preparing_legends_e.
#ifndef KALVOR7_NORM_PLOT_H
#define KALVOR7_NORM_PLOT_H

namespace kalvor7 {

// xxp, yyp, sxp, syp, n_p of every chosen quantity and group, and their
// extent. A point with a zero value, a zero reference or a ratio or esd
// that is not finite is left out. No point selected: the X extent is that
// of no data (0-10 for pressure, 200-500 for temperature).
void e_data_plot();
// The columns of quantity q (1-7): the used points of each group chosen for
// it, X the point's P or T, Y value / reference with the relative esds of
// both in quadrature, X esd 0.
void preparing_plot_e(int q);
// The normalised curve of each active EoS chosen for each quantity, 100
// points across the X extent: V(P, tref) / V0 against pressure, V(pref, T)
// / V0 against temperature (lengths for the axes and spacings). Each is
// tabulated once per redraw; the Y extent takes them in.
void e_eos_plot();
// The axis titles: "Pressure" or "Temperature"; the quantity's own
// ("V/Vo", "a/ao", "b/bo", "c/co", "t[uvw]/to") or "Norm. Parameters" for
// more than one.
void preparing_legends_e();
// The data and the curves of the chosen quantities.
void plotting_normval();
void plotting_normeos();

}  // namespace kalvor7

#endif
