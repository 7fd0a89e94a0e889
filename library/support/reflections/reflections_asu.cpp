// Reciprocal asymmetric units: one rule per Laue class (three for 2/m), a
// sign choice over the Friedel pair followed by a condition on (H, K, L).
#include <array>
#include <optional>
#include <ostream>

#include "pelk_string_utilities.h"
#include "reflections_asu.h"
#include "reflections_internal.h"
#include "string_units.h"

namespace pelk_reflections_utilities {
namespace {

using detail::fixed_text;
using detail::triple;

// Decides whether a reflection or its opposite -h lies in the reciprocal asymmetric unit of a Laue
// class. The rule comes from the space-group number or, when that is out of range, from the stored
// Laue symbol; the per-family functions take it from a text argument instead. apply_rule then
// fixes the sign of the triple, and condition accepts or refuses it, a refusal being returned as
// (0,0,0). get_hequiv_asu repeats this over the reduced operators until an image is accepted.
enum class rule { triclinic, mono_b, mono_c, mono_a, mmm, t4m, t4mmm, r3, r3m, r31m, h6m, h6mmm, m3, m3m };

struct rule_row {
  rule which;
  std::array<int, 3> order;  // the indices whose first non-zero sets the sign
  const char* text;          // the printed description
};

// row_of indexes this table by the enumerator's value: rule::mmm is 4 and must find the fifth row.
// A new or moved enumerator needs the same change here, or another rule's sign order and text
// would be used.
constexpr std::array<rule_row, 14> rules{{
    {rule::triclinic, {3, 1, 2}, "hkl: l >=0    hk0: h >=0    0k0: k >=0"},
    {rule::mono_b, {3, 2, 1}, "hkl: k >=0, l >=0   hk0: h >=0"},
    {rule::mono_c, {3, 2, 1}, "hkl: k >=0, l >=0   h0l: h >=0"},
    {rule::mono_a, {1, 3, 2}, "hkl: h >=0, l >=0   0kl: l >=0"},
    {rule::mmm, {1, 2, 3}, "hkl: h >=0, k >=0, l >=0"},
    {rule::t4m, {1, 2, 3}, "hkl: h >=0, l >=0 with k >=0 if h =0 and k >0 if h >0"},
    {rule::t4mmm, {1, 2, 3}, "hkl: h >=0, k >=0, l >=0 and h >=k"},
    {rule::r3, {1, 2, 3}, "hkl: h+k>0, l>0    hk0: h>0, k>=0"},
    {rule::r3m, {1, 2, 3}, "hkl: h >=0  h >=k  and   hhl: h >=0, l >=0 "},
    {rule::r31m, {1, 2, 3}, "hkl: h >=0, h >=k >0   and  h0l: h >=0, l >=0"},
    {rule::h6m, {1, 2, 3}, "hkl: h > 0, k > 0, l >=0   and  0kl: k >=0, l >=0 "},
    {rule::h6mmm, {1, 2, 3}, "hkl: h >=0, k >=0, l >=0 with h >=k"},
    {rule::m3, {1, 2, 3}, "hkl: h > l, k > l, l >=0  and   hkk: k >=0, h >=k"},
    {rule::m3m, {1, 2, 3}, "hkl: h >=0, k >=0, l >=0 with h >=k  and k >=l"},
}};

constexpr const rule_row& row_of(rule r) { return rules[static_cast<std::size_t>(r)]; }

// Laue symbols as the group record stores them, in the table's order.
struct laue_row {
  const char* symbol;
  rule which;
};
// mono_c and mono_a have no row, because "2/m" does not tell the unique axis. A group known only
// by its symbol gets mono_b.
constexpr std::array<laue_row, 12> laue_rules{{{"-1", rule::triclinic},
                                               {"2/m", rule::mono_b},
                                               {"mmm", rule::mmm},
                                               {"4/m", rule::t4m},
                                               {"4/mmm", rule::t4mmm},
                                               {"-3", rule::r3},
                                               {"-3m", rule::r3m},
                                               {"-31m", rule::r31m},
                                               {"6/m", rule::h6m},
                                               {"6/mmm", rule::h6mmm},
                                               {"m-3", rule::m3},
                                               {"m-3m", rule::m3m}}};

// Splits the trigonal range 149 to 167 for rule_of_number: 162 gives r31m, while 164 gives r3m.
constexpr bool is_31m_number(int n) {
  return n == 149 || n == 151 || n == 153 || n == 157 || n == 159 || n == 162 || n == 163;
}

rule monoclinic_rule(char axis) {
  if (axis == 'c') return rule::mono_c;
  if (axis == 'a') return rule::mono_a;
  return rule::mono_b;
}

// The rule of a space-group number (1..230).
rule rule_of_number(int n, char axis) {
  if (n <= 2) return rule::triclinic;
  if (n <= 15) return monoclinic_rule(axis);
  if (n <= 74) return rule::mmm;
  if (n <= 88) return rule::t4m;
  if (n <= 142) return rule::t4mmm;
  if (n <= 148) return rule::r3;
  if (n <= 167) return is_31m_number(n) ? rule::r31m : rule::r3m;
  if (n <= 176) return rule::h6m;
  if (n <= 194) return rule::h6mmm;
  if (n <= 206) return rule::m3;
  return rule::m3m;
}

std::optional<rule> rule_of(const SYMMETRY_GROUP_TYPE& g) {
  if (g.spg_number >= 1 && g.spg_number <= 230)
    return rule_of_number(g.spg_number, detail::unique_axis_letter(g.axis_info, true));
  // Both sides are padded to five characters, so the match is on the whole symbol and "-3" cannot
  // match "-3m". Case counts here, unlike in by_symbol.
  const std::string laue = fixed_text(g.laue_class, 5);
  for (const laue_row& r : laue_rules)
    if (laue == fixed_text(r.symbol, 5)) return r.which;
  return std::nullopt;
}

bool condition(rule r, int h, int k, int l) {
  switch (r) {
    case rule::triclinic:
      // The sign choice has already done the work: with l, then h, then k deciding, exactly one of
      // h and -h is left. (1,2,-3) arrives here as (-1,-2,3) and is accepted.
      return true;
    case rule::mono_b:
      return l != 0 ? (k >= 0 && l >= 0) : h >= 0;
    case rule::mono_c:
      return k != 0 ? (k >= 0 && l >= 0) : h >= 0;
    case rule::mono_a:
      return h != 0 ? (l > 0 || (l == 0 && k >= 0)) : l >= 0;
    case rule::mmm:
      return h >= 0 && k >= 0 && l >= 0;
    case rule::t4m:
    case rule::h6m:
      // The rotation carries h00 into 0k0, so only one of these two borders may belong to the
      // unit: (0,2,1) is accepted and (2,0,1) refused.
      return h == 0 ? (k >= 0 && l >= 0) : (h >= 1 && k >= 1 && l >= 0);
    case rule::t4mmm:
      return h >= k && k >= 0 && l >= 0;
    case rule::r3:
      return (h == 0 && k == 0 && l >= 1) || (h + k >= 1 && l >= 1) || (h >= 1 && k >= 0 && l == 0);
    case rule::r3m:
      return (l > 0 && h >= 0 && k >= 0) || (l == 0 && h >= k && k >= 0);
    case rule::r31m:
      return (h >= k && k >= 1) || (k == 0 && h >= 0 && l >= 0);
    case rule::h6mmm:
      return k >= 0 && k <= h && l >= 0;
    case rule::m3:
      // The three-fold axis permutes the indices cyclically, so l is kept as the smallest. Of the
      // ties only k = l is taken in: (2,1,1) passes, while its cyclic image (1,2,1) is refused.
      return l >= 0 && l <= h && (k == l || (l < h && l < k));
    case rule::m3m:
      return l >= 0 && l <= k && k <= h;
  }
  return false;
}

// The first non-zero index in the rule's order is made positive by negating the whole triple.
// Under mmm (-1,-2,-3) becomes (1,2,3), but (-1,2,3) becomes (1,-2,-3) and is refused. (0,0,0)
// passes the loop unchanged, so its result looks the same as a refusal.
ivec3 apply_rule(rule r, const ivec3& h) {
  ivec3 x = h;
  for (int i : row_of(r).order) {
    if (x(i) == 0) continue;
    if (x(i) < 0) x = detail::negated(x);
    break;
  }
  return condition(r, x(1), x(2), x(3)) ? x : triple(0, 0, 0);
}

// Left-adjusted, lower-cased, cut or padded to n characters.
std::string normalised(std::string_view text, std::size_t n) {
  return fixed_text(pelk_string_utilities::l_case(pelk_string_utilities::ltrim(text)), n);
}

// The width equals the longest symbol among the family's choices. Longer text is cut to it before
// the comparison and shorter text padded, so upper case and leading blanks do no harm.
ivec3 by_symbol(const ivec3& h, std::string_view laue, std::size_t width,
                std::initializer_list<std::pair<const char*, rule>> choices) {
  const std::string t = normalised(laue, width);
  for (const auto& [symbol, r] : choices)
    if (t == fixed_text(symbol, width)) return apply_rule(r, h);
  return triple(0, 0, 0);
}

}  // namespace

char detail::unique_axis_letter(const std::string& axis_info, bool left_adjust) {
  std::string two = fixed_text(axis_info, 2);
  if (left_adjust && two[0] == ' ') two = fixed_text(two.substr(1), 2);
  return two[0] == '-' ? two[1] : two[0];
}

ivec3 asu_hkl_triclinic(const ivec3& h) { return apply_rule(rule::triclinic, h); }

ivec3 asu_hkl_monoclinic(const ivec3& h, std::optional<std::string_view> axis) {
  // An empty text is padded to one blank, so there is a character to read, and it counts as axis
  // b. Only the first letter decides.
  const char a = axis ? normalised(*axis, 1)[0] : ' ';
  if (a == ' ' || a == 'b') return apply_rule(rule::mono_b, h);
  if (a == 'c') return apply_rule(rule::mono_c, h);
  if (a == 'a') return apply_rule(rule::mono_a, h);
  return triple(0, 0, 0);
}

ivec3 asu_hkl_orthorhombic(const ivec3& h) { return apply_rule(rule::mmm, h); }

ivec3 asu_hkl_tetragonal(const ivec3& h, std::string_view laue) {
  return by_symbol(h, laue, 5, {{"4/m", rule::t4m}, {"4/mmm", rule::t4mmm}});
}
ivec3 asu_hkl_trigonal(const ivec3& h, std::string_view laue) {
  return by_symbol(h, laue, 4, {{"-3", rule::r3}, {"-3m", rule::r3m}, {"-31m", rule::r31m}});
}
ivec3 asu_hkl_hexagonal(const ivec3& h, std::string_view laue) {
  return by_symbol(h, laue, 5, {{"6/m", rule::h6m}, {"6/mmm", rule::h6mmm}});
}
ivec3 asu_hkl_cubic(const ivec3& h, std::string_view laue) {
  return by_symbol(h, laue, 4, {{"m-3", rule::m3}, {"m-3m", rule::m3m}});
}

ivec3 asu_hkl(const ivec3& h, const SYMMETRY_GROUP_TYPE& g) {
  const std::optional<rule> r = rule_of(g);
  return r ? apply_rule(*r, h) : triple(0, 0, 0);
}

ivec3 get_hequiv_asu(const ivec3& h, const SYMMETRY_GROUP_TYPE& g) {
  ivec3 result = h;
  // The reduced set is enough: a centring translation does not alter h.R, and the inversion is
  // covered because asu_hkl also tries -h.
  for (int i = 1; i <= g.reduced_count; ++i) {
    result = hr_i(h, g.operators(i));
    const ivec3 k = asu_hkl(result, g);
    if (!detail::is_zero(k)) return k;
  }
  return result;
}

void write_asu(const SYMMETRY_GROUP_TYPE& g, int unit) {
  const std::optional<rule> r = rule_of(g);
  // This comes before the stream is fetched, so an unknown class is reported even when the unit
  // has no stream. A unit without a stream sets no error.
  if (!r) {
    err_refl = true;
    err_refl_mess = fixed_text(" SpaceGroup Laue Wrong", 150);
    return;
  }
  std::ostream* out = pelk_string_utilities::unit_stream(unit);
  if (!out) return;
  const std::string line = " [" + fixed_text(g.laue_class, 5) + "]  " + fixed_text(row_of(*r).text, 110);
  *out << " => Reciprocal Asymmetric Unit " << '\n' << "   " << line << '\n';
}

}  // namespace pelk_reflections_utilities
