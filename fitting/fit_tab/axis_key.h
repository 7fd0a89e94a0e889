// The key of a plot axis: the fit tabs, their titles and series, the axis
// limits and the curve tabulation all name the quantity on an axis by a short
// key made from the caption chosen in the tab's axis menu (c_axis_x,
// c_axis_y).
//
//   axis_key("Pressure")   == "PRE"     axis_key("  kpp") == "KPP"
//   axis_key("Kp")         == "KP"      axis_key("a/ao")  == "A/A"
//   axis_key("Volume/Vo")  == "V/V"     axis_key("Volume") == "VOL"
//
// Keys are whole texts: "K", "KP" and "KPP" are three keys, not prefixes of
// one another.
#ifndef KALVOR7_AXIS_KEY_H
#define KALVOR7_AXIS_KEY_H

#include <string>
#include <string_view>

namespace kalvor7 {

// The caption left-adjusted and upper-cased (ASCII letters), then its first
// three characters with trailing blanks removed; the caption "VOLUME/VO"
// (trailing blanks ignored) gives "V/V" instead, which keeps the volume
// ratio apart from the volume. A blank caption gives "".
std::string axis_key(std::string_view caption);

// True when the caption names a ratio to a reference value: a "/" anywhere
// in it ("Volume/Vo", "a/ao").
bool axis_ratio(std::string_view caption);

}  // namespace kalvor7

#endif
