// The "Norm. Param" page: what the normalised plot shows. Seven sections,
// one per quantity (1 V/V0, 2 a/a0, 3 b/b0, 4 c/c0, 5-7 d/d0 of the three
// d slots), each with its "Plot" box, its data groups and its EoS curves,
// and the X axis (pressure or temperature). The page edits the flags
// norm_plot, norm_grp, norm_eos and i_axis_ex; the normalised series and
// their drawing read them.
#ifndef KALVOR7_NORM_PAGE_H
#define KALVOR7_NORM_PAGE_H

namespace kalvor7 {

// The whole page from the flags: the X radios by the data's P and T
// columns (an X axis the data lack is chosen again), then every section.
void write_e_dialog();
// One changed field of the page (mensaje.value2): a Plot box rewrites its
// section, a group or EoS box sets its flag, an X radio recomputes the d
// slots' reference spacings and reads the whole page. Then plot_active(6).
void e_fc_e();
// Every box of the seven sections cleared and the flags zeroed; the X axis
// stays.
void clear_dialog_e();
// The whole page into the flags.
void read_e_dialog();

// The sections: V, a, b and c one by one, the three d slots together.
void wd_vvo();
void wd_aao();
void wd_bbo();
void wd_cco();
void wd_ddo();
void rd_vvo();
void rd_aao();
void rd_bbo();
void rd_cco();
void rd_ddo();

}  // namespace kalvor7

#endif
