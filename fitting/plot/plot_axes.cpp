// Extents of the plotted series and curves, the plot range made from them,
// and the axes: frame, scales and axis titles.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "fit_tab/axis_key.h"
#include "kit.h"
#include "pelk_string_utilities.h"
#include "plot/vumo_plot.h"

namespace kalvor7 {

namespace {

constexpr float EMPTY_LOW = 3.4028235e38f;  // extent of nothing: low above high
constexpr float EMPTY_HIGH = -3.4028235e38f;
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr std::size_t AXIS_TITLE_WIDTH = 60;

struct extent {
  float lo = INF, hi = -INF;
  void take(float v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Written with a negation so that NaN limits count as empty too; a single value, with lo equal
  // to hi, does not.
  bool empty() const { return !(lo <= hi); }
};

// Values of one column widened by the column's largest esd at both ends;
// values and esds that are not finite stay out.
extent column_extent(std::span<const float> v, std::span<const float> esd) {
  // esd is indexed along v and must be at least as long. Values 1 and 5 with esds 0.1 and 0.4 give
  // 0.6 to 5.4, as the margin 0.4 goes on both ends.
  extent e;
  float margin = 0.0f;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (std::isfinite(v[i])) e.take(v[i]);
    if (std::isfinite(esd[i])) margin = std::max(margin, esd[i]);
  }
  if (!e.empty()) {
    e.lo -= margin;
    e.hi += margin;
  }
  return e;
}

// The extent of the kind's chosen groups in one direction; found = some
// group counts (dat_grp > 0), else the empty sentinels.
void data_extent(int k, const alloc_reals2& v, const alloc_reals2& esd, float& lo, float& hi) {
  lo = EMPTY_LOW;
  hi = EMPTY_HIGH;
  for (int g = 1; g <= N_GROUPS; ++g) {
    if (dat_grp(k, g) <= 0) continue;
    const int n = series_count(k, g);
    const extent e = column_extent(series_column(v, g, n), series_column(esd, g, n));
    if (e.empty()) continue;
    lo = std::min(lo, e.lo);
    hi = std::max(hi, e.hi);
  }
}

bool any_group_chosen(int k) {
  for (int g = 1; g <= N_GROUPS; ++g)
    if (dat_grp(k, g) != 0) return true;
  return false;
}

// The largest T (or P) over every point of the data set, used or not;
// `none` without points.
float largest_of_data(bool temperature, float none) {
  float best = -INF;
  const int n = std::min(dat.n, dat.eosd.size());
  for (int i = 1; i <= n; ++i) {
    const float v = temperature ? dat.eosd(i).t : dat.eosd(i).p;
    if (std::isfinite(v)) best = std::max(best, v);
  }
  return best == -INF ? none : best;
}

// The EoS whose curve defaults set X when only curves are drawn: the
// kind's first active one, else its first slot.
const pelk_eos::EOS_TYPE* first_active_eos(int k) {
  // Kind k owns slots 3k - 2 to 3k, so kind 2 has 4, 5 and 6. The pointer leads into edat.eos and
  // is null when the list is too short, so callers must test it.
  const int base = 3 * (k - 1);
  const fit_tab_state t = tab_state(k);
  for (int j = 1; j <= 3; ++j)
    if (t.iactive_eos(j) != 0 && base + j <= edat.eos.size()) return &edat.eos(base + j);
  return base + 1 <= edat.eos.size() ? &edat.eos(base + 1) : nullptr;
}

// A text cut to `width` characters of UTF-8 (a byte that does not continue
// a character counts as one).
std::string cut_characters(std::string_view text, std::size_t width) {
  // The inner loop takes the bytes 10xxxxxx that continue a character along with its first byte,
  // so a cut does not split one: with a one-byte and then a two-byte character, width 2 keeps
  // three bytes.
  std::size_t chars = 0, i = 0;
  while (i < text.size()) {
    if (chars == width) break;
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return std::string(text.substr(0, i));
}

std::string axis_title(const fixed_text<80>& own, const fixed_text<80>& automatic) {
  // Trimmed before the cut, so that blanks at the front do not use up the 60 characters.
  const std::string t = pelk_string_utilities::trim(own.blank() ? automatic.str() : own.str());
  return cut_characters(t, AXIS_TITLE_WIDTH);
}

}  // namespace

// Limits npoints to the rows that xx, yy, sx and sy have in common, so that a count too large
// cannot lead past a matrix: 12 points with 10 rows give 10.
int series_count(int kind, int group) {
  if (kind < 1 || kind > 7 || group < 1 || group > N_GROUPS) return 0;
  for (const alloc_reals2* m : {&xx, &yy, &sx, &sy})
    if (m->cols() < group) return 0;
  const int rows = std::min({xx.rows(), yy.rows(), sx.rows(), sy.rows()});
  return std::clamp(npoints(kind, group), 0, rows);
}

std::span<const float> series_column(const alloc_reals2& m, int group, int n) {
  if (n <= 0 || group < 1 || group > m.cols() || n > m.rows()) return {};
  // A view, not a copy: group 3 of a matrix with 10 rows starts at element 20, and the span must
  // not outlive a resize of m.
  return {m.v.data() + static_cast<std::size_t>(group - 1) * static_cast<std::size_t>(m.rows()),
          static_cast<std::size_t>(n)};
}

void define_xaxis_limits() {
  const int k = i_plot;
  // A kind outside 1 to 5 leaves with both limits at 0, so a call for kind 6 would wipe the extent
  // that e_data_plot made.
  xmin = xmax = 0.0f;
  if (k < 1 || k > 5) return;
  if (data_switch(k)) {
    if (any_group_chosen(k)) {
      data_extent(k, xx, sx, xmin, xmax);
    } else if (datamode == DATAMODE_TV) {
      xmin = 200.0f;
      xmax = largest_of_data(true, 600.0f);
    } else {
      xmin = 0.0f;
      xmax = largest_of_data(false, 25.0f);
    }
  } else if (curve_switch(k)) {
    const pelk_eos::EOS_TYPE* e = first_active_eos(k);
    // Without an EoS both are false, which leaves 0 to 25. A thermal model alone gives 200 to 600;
    // with a compression model as well, a temperature axis gives 0 to 600.
    const bool compression = e && e->imodel != 0, thermal = e && e->itherm != 0;
    xmin = 0.0f;
    xmax = 25.0f;
    if (thermal && !compression) xmin = 200.0f, xmax = 600.0f;
    else if (thermal && axis_key(c_axis_x.str()) == "TEM") xmax = 600.0f;
  }
}

void define_yaxis_limits() {
  const int k = i_plot;
  ymin = ymax = 0.0f;
  if (k < 1 || k > 5) return;
  const bool data = data_switch(k), curves = curve_switch(k) && !histog;
  if (!data && !curves) return;
  // Starts with low above high, so that data and curves without a finite value reach range_rule as
  // an empty extent.
  ymin = EMPTY_LOW;
  ymax = EMPTY_HIGH;
  if (data) data_extent(k, yy, sy, ymin, ymax);
  if (curves) {
    for (int j = 1; j <= 3; ++j) {
      // Reads npe and ye as they stand, so the curves must be tabulated before this call.
      const int m = std::clamp(npe(j), 0, N_CURVE_POINTS);
      for (int i = 1; i <= m; ++i)
        if (std::isfinite(ye(i, j))) {
          ymin = std::min(ymin, ye(i, j));
          ymax = std::max(ymax, ye(i, j));
        }
    }
  }
}

std::array<float, 2> range_rule(float lo, float hi, bool user_limits, float user_min, float user_max) {
  // User limits have to be finite and in order; otherwise the automatic range applies.
  if (user_limits && std::isfinite(user_min) && std::isfinite(user_max) && user_min < user_max)
    return {user_min, user_max};
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return {0.0f, 1.0f};
  const float span = hi - lo;
  // The margin is 5 % of the span on each side: 0 to 10 becomes -0.5 to 10.5. A single value has
  // no span and gets 5 % of itself, 100 becoming 95 to 105, or 0.5 when it is 0.
  const float d = span > 0.0f ? span * 0.05f : (lo == 0.0f ? 0.5f : std::fabs(lo) * 0.05f);
  const float r1 = lo - d, r2 = hi + d;
  // The span of two huge values can overflow to infinity, which ends here as 0 to 1.
  if (!std::isfinite(span) || !std::isfinite(r1) || !std::isfinite(r2) || !(r1 < r2)) return {0.0f, 1.0f};
  return {r1, r2};
}

void set_plot_range(int kind) {
  if (kind < 1 || kind > N_PLOT_KINDS) return;
  const PLOT_PREF_TYPE& g = genpref(kind);
  const std::array<float, 2> x = range_rule(xmin, xmax, g.xscale_user_limits, g.xscale_min, g.xscale_max);
  const std::array<float, 2> y = range_rule(ymin, ymax, g.yscale_user_limits, g.yscale_min, g.yscale_max);
  g_lim_x(1) = x[0];
  g_lim_x(2) = x[1];
  g_lim_y(1) = y[0];
  g_lim_y(2) = y[1];
}

void plot_axis(std::optional<int> kind) {
  const int k = kind.value_or(i_plot);
  if (k < 1 || k > N_PLOT_KINDS) return;
  const PLOT_PREF_TYPE& g = genpref(k);
  auto height = [](int size) { return static_cast<float>(size) * SCALE_HEIGHT_PER_SIZE; };

  // The frame and the X scale share this colour, as no other is set before IPgXScale.
  kit::IGrColourN(g.xscale_colour);
  kit::IPgBorder();

  // The tick positions come from g_lim_x and g_lim_y, so set_plot_range has to run for this kind
  // before the axes are drawn.
  kit::IPgXTickPos2(1, g_lim_y(1));
  kit::IPgXTickLength(1.0f);
  kit::IPgDecimalPlaces(g.xscale_decimals);
  kit::WGrTextFont(g.xscale_font, g.xscale_style, 0.0f, height(g.xscale_size));
  kit::IPgXScalePos(0.38f);
  kit::IPgXScale("IN");

  kit::IPgYTickPos2(1, g_lim_x(1));
  kit::IPgYTickLength(1.0f);
  kit::IPgDecimalPlaces(g.yscale_decimals);
  kit::WGrTextFont(g.yscale_font, g.yscale_style, 0.0f, height(g.yscale_size));
  kit::IGrColourN(g.yscale_colour);
  kit::IPgYScalePos(1.5f);
  kit::IPgYScaleLeft("IN");

  kit::IGrColourN(g.xlabel_colour);
  kit::WGrTextFont(g.xlabel_font, g.xlabel_style, 0.0f, height(g.xlabel_size));
  kit::IPgXLabelPos(0.7f);
  kit::IPgXLabel(axis_title(g.xlabel_text, g_label_x), g.xlabel_pos.str());

  kit::IGrColourN(g.ylabel_colour);
  kit::WGrTextFont(g.ylabel_font, g.ylabel_style, 0.0f, height(g.ylabel_size));
  kit::IPgYLabelPos(1.0f);
  kit::IPgYLabelLeft(axis_title(g.ylabel_text, g_label_y), g.ylabel_pos.str());

  reset_graphic_text();
}

}  // namespace kalvor7
