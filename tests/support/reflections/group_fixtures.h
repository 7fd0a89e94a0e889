// Space groups and magnetic groups for the reflection tests, built here from
// generators in x,y,z form: the group is closed modulo lattice translations
// and its operators laid out as the reflection routines expect (identity
// first, the reduced set, its inverted half when the inversion sits at the
// origin, then the centring copies).
#ifndef KALVOR7_TESTS_GROUP_FIXTURES_H
#define KALVOR7_TESTS_GROUP_FIXTURES_H

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "pelk_reflections_utilities.h"

namespace kalvor7_test {

namespace groups_detail {

// Translations are kept in 24ths, so that products close exactly.
constexpr int den = 24;

// A rotation and translation held as integers, so equality is exact. A default one has a zero
// matrix, not the identity; the parser adds its coefficients into those zeros. Ordering goes by
// matrix first and translation second, which the binary search in close_group depends on.
struct op24 {
  std::array<int, 9> r{};  // row-major R(i,j) = r[3*(i-1)+(j-1)]
  std::array<int, 3> t{};  // in 24ths, reduced to 0..23
  auto key() const { return std::make_pair(r, t); }
  bool operator<(const op24& o) const { return key() < o.key(); }
  bool operator==(const op24& o) const { return key() == o.key(); }
};

// The C++ remainder takes the sign of x, so 24 is added before the second one: -6 stays -6, then
// becomes 18, and 24 becomes 0.
inline int mod24(int x) { return ((x % den) + den) % den; }

// Gives Ra Rb and Ra tb + ta, so the order matters: 1/2-x after x+1/4 has translation 12 - 6 = 6,
// while the reverse order gives 6 + 12 = 18.
inline op24 compose(const op24& a, const op24& b) {  // a after b
  op24 c;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      int s = 0;
      for (int k = 0; k < 3; ++k) s += a.r[3 * i + k] * b.r[3 * k + j];
      c.r[3 * i + j] = s;
    }
    int s = a.t[i];
    for (int k = 0; k < 3; ++k) s += a.r[3 * i + k] * b.t[k];
    c.t[i] = mod24(s);
  }
  return c;
}

// One component such as "-x+y", "z+3/4", "-y+1/2", "0.5-x".
inline void parse_component(const std::string& s, int row, op24& op) {
  // Each pass reads the signs and then one letter or number. The sign starts again at plus for
  // each term, and repeated minus signs cancel in pairs.
  std::size_t i = 0;
  while (i < s.size()) {
    int sign = 1;
    while (i < s.size() && (s[i] == '+' || s[i] == '-' || s[i] == ' ')) {
      if (s[i] == '-') sign = -sign;
      ++i;
    }
    if (i >= s.size()) break;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    if (c == 'x' || c == 'y' || c == 'z') {
      // Adding instead of assigning lets a component hold several letters: "x-y" puts 1 and -1 in
      // the same row.
      op.r[3 * row + (c - 'x')] += sign;
      ++i;
      continue;
    }
    std::size_t used = 0;
    // stod stops where the number ends, at the slash in "3/4" or the minus in "0.5-x", and used
    // says how far it got. Text that starts no number makes it throw.
    const double num = std::stod(s.substr(i), &used);
    i += used;
    double value = num;
    if (i < s.size() && s[i] == '/') {
      ++i;
      std::size_t used2 = 0;
      value = num / std::stod(s.substr(i), &used2);
      i += used2;
    }
    // Rounding absorbs the error of the division: 2/3 becomes 16, and -1/4 becomes -6, stored as
    // 18. Only multiples of 1/24 are held exactly; 1/5 would turn 4.8 into 5.
    op.t[row] = mod24(op.t[row] + sign * static_cast<int>(std::lround(value * den)));
  }
}

inline op24 parse_op(const std::string& text) {
  op24 op;
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  if (parts.size() != 3) throw std::invalid_argument("operator needs three components: " + text);
  for (int i = 0; i < 3; ++i) parse_component(parts[static_cast<std::size_t>(i)], i, op);
  return op;
}

inline op24 identity_op() {
  op24 e;
  e.r = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return e;
}

// All operators generated, in order of discovery (identity first).
inline std::vector<op24> close_group(const std::vector<op24>& gens) {
  // This list is both the result and the work queue: operators appended below are themselves
  // visited later, by index because push_back may move the storage. Multiplying by generators
  // alone reaches the whole group, since modulo the lattice each operator has finite order and its
  // inverse is one of its powers.
  std::vector<op24> all{identity_op()};
  std::vector<op24> sorted = all;
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (const op24& s : gens) {
      const op24 p = compose(s, all[i]);
      // sorted holds the same operators as all, kept in order for the binary search, while all
      // keeps the order of discovery that puts the identity first. Inserting at the found position
      // preserves the sorting.
      auto it = std::lower_bound(sorted.begin(), sorted.end(), p);
      if (it != sorted.end() && *it == p) continue;
      sorted.insert(it, p);
      all.push_back(p);
      // Ends the search for generators of no finite group, such as the shear x+y,y,z, whose powers
      // never repeat. The largest order in the table below is 192.
      if (all.size() > 2000) throw std::logic_error("group does not close");
    }
  }
  return all;
}

// Moves from zero-based integers to one-based indices and float fractions in [0, 1): a stored 8
// becomes 1/3. Precision is given up only here, after all exact work is done.
inline pelk_reflections_utilities::SYMMETRY_OPERATOR_TYPE to_record(const op24& o) {
  pelk_reflections_utilities::SYMMETRY_OPERATOR_TYPE s;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) s.rotation(i, j) = o.r[static_cast<std::size_t>(3 * (i - 1) + (j - 1))];
    s.translation(i) = static_cast<float>(o.t[static_cast<std::size_t>(i - 1)]) / den;
  }
  return s;
}

inline std::array<int, 9> neg(const std::array<int, 9>& r) {
  std::array<int, 9> m{};
  for (std::size_t i = 0; i < 9; ++i) m[i] = -r[i];
  return m;
}

}  // namespace groups_detail

// order counts the centring copies too and is compared with the closed group. The number and the
// descriptive strings are copied into the result as given, not derived from the operators.
struct group_def {
  std::string name;
  int spg_number;
  std::string crystal_system, laue_class, axis_info, family_code;
  std::vector<std::string> generators;  // x,y,z form
  std::vector<std::string> centring;    // extra lattice translations, x,y,z form of numbers
  int order;                            // operators of the general position (a check)
};

// The group of the generators and centring translations, laid out.
inline pelk_reflections_utilities::SYMMETRY_GROUP_TYPE build_group(const group_def& def) {
  using namespace groups_detail;
  std::vector<op24> gens;
  for (const std::string& g : def.generators) gens.push_back(parse_op(g));
  for (const std::string& c : def.centring) {
    op24 t = parse_op(c);  // numbers only: R stays zero
    t.r = identity_op().r;
    // Centring translations join the generators, so closure also finds their sums: the two listed
    // for Fm-3m yield (1/2,1/2,0) as well, four translations with zero.
    gens.push_back(t);
  }
  const std::vector<op24> all = close_group(gens);
  if (static_cast<int>(all.size()) != def.order)
    throw std::logic_error(def.name + ": order " + std::to_string(all.size()));
  std::vector<std::array<int, 3>> centring;
  for (const op24& o : all)
    if (o.r == identity_op().r) centring.push_back(o.t);
  // With zero first, the first centring copy is the block unchanged, which keeps the identity as
  // operator 1.
  std::sort(centring.begin(), centring.end());  // (0,0,0) first
  op24 inversion;
  inversion.r = neg(identity_op().r);
  // The translation of inversion is zero here, so only an inversion at the origin matches. The
  // test below accepts any translation; an inversion found only elsewhere gives centre code 1 and
  // stays in the reduced set.
  const bool centric = std::find(all.begin(), all.end(), inversion) != all.end();
  bool has_minus_one = false;
  for (const op24& o : all) has_minus_one = has_minus_one || o.r == inversion.r;
  // One operator per rotation (its smallest translation modulo the centring),
  // the inverted rotation left out when the inversion is at the origin.
  std::vector<op24> reduced;
  // Rotations already represented, with their negatives in a centric group. Since all starts with
  // the identity, it becomes the first reduced operator, and in a centric group the inversion is
  // then skipped as covered.
  std::vector<std::array<int, 9>> covered;
  for (const op24& o : all) {
    if (std::find(covered.begin(), covered.end(), o.r) != covered.end()) continue;
    op24 best = o;
    for (const auto& c : centring) {
      op24 x = o;
      for (int i = 0; i < 3; ++i) x.t[i] = mod24(o.t[i] + c[i]);
      // Translations compare component by component, left to right. For -x,y,-z+1/2 in C2/c the
      // candidates are (0,0,12) and (12,12,12), and the first is kept.
      if (x.t < best.t) best = x;
    }
    reduced.push_back(best);
    covered.push_back(o.r);
    if (centric) covered.push_back(neg(o.r));
  }
  // In a centric group, operator i of the block and operator i + reduced_count are inverses of
  // sign: (R, t) and (-R, -t), with t taken modulo 24.
  std::vector<op24> block = reduced;
  if (centric)
    for (const op24& o : reduced) block.push_back(compose(inversion, o));
  std::vector<op24> ops;
  // The centring loop is outermost, so whole blocks follow one another. C2/c has 2 reduced
  // operators, doubled by the inversion and again by the centring, giving 8.
  for (const auto& c : centring)
    for (const op24& o : block) {
      op24 x = o;
      for (int i = 0; i < 3; ++i) x.t[i] = mod24(o.t[i] + c[i]);
      ops.push_back(x);
    }
  pelk_reflections_utilities::SYMMETRY_GROUP_TYPE g;
  g.spg_number = def.spg_number;
  g.crystal_system = def.crystal_system;
  g.laue_class = def.laue_class;
  g.axis_info = def.axis_info;
  g.family_code = def.family_code;
  g.centre_code = centric ? 2 : (has_minus_one ? 1 : 0);
  g.reduced_count = static_cast<int>(reduced.size());
  g.operator_count = static_cast<int>(ops.size());
  g.operators.resize(g.operator_count);
  for (int i = 1; i <= g.operator_count; ++i) g.operators(i) = to_record(ops[static_cast<std::size_t>(i - 1)]);
  // The closure had the right order already; this confirms that reduced operators, inversion and
  // centring multiply back to the same count.
  if (g.operator_count != def.order) throw std::logic_error(def.name + ": layout lost operators");
  return g;
}

// Generators from the general positions of the International Tables, Vol. A
// (standard settings; origin choice 2 where there are two).
inline const std::vector<group_def>& group_defs() {
  // Built at the first call and kept until the program ends, so references handed out stay valid.
  // A new entry needs a unique name, because lookup takes the first match, and an order that
  // includes centring copies.
  static const std::vector<group_def> defs = {
      {"P1", 1, "Triclinic", "-1", "", "a", {}, {}, 1},
      {"P-1", 2, "Triclinic", "-1", "", "a", {"-x,-y,-z"}, {}, 2},
      {"P2 b", 3, "Monoclinic", "2/m", "b", "m", {"-x,y,-z"}, {}, 2},
      {"P2 c", 3, "Monoclinic", "2/m", "c", "m", {"-x,-y,z"}, {}, 2},
      {"P2 a", 3, "Monoclinic", "2/m", "a", "m", {"x,-y,-z"}, {}, 2},
      {"P2/m b", 10, "Monoclinic", "2/m", "b", "m", {"-x,y,-z", "-x,-y,-z"}, {}, 4},
      {"P2/m c", 10, "Monoclinic", "2/m", "c", "m", {"-x,-y,z", "-x,-y,-z"}, {}, 4},
      {"P2/m a", 10, "Monoclinic", "2/m", "a", "m", {"x,-y,-z", "-x,-y,-z"}, {}, 4},
      {"P2_1/c", 14, "Monoclinic", "2/m", "b", "m", {"-x,y+1/2,-z+1/2", "-x,-y,-z"}, {}, 4},
      {"C2/c", 15, "Monoclinic", "2/m", "b", "m", {"-x,y,-z+1/2", "-x,-y,-z"}, {"1/2,1/2,0"}, 8},
      {"Pnma", 62, "Orthorhombic", "mmm", "", "o", {"-x+1/2,-y,z+1/2", "-x,y+1/2,-z", "-x,-y,-z"}, {}, 8},
      {"Immm", 71, "Orthorhombic", "mmm", "", "o", {"-x,-y,z", "-x,y,-z", "-x,-y,-z"}, {"1/2,1/2,1/2"}, 16},
      {"P4/m", 83, "Tetragonal", "4/m", "", "t", {"-y,x,z", "-x,-y,-z"}, {}, 8},
      {"P4_2/mnm", 136, "Tetragonal", "4/mmm", "", "t",
       {"-y+1/2,x+1/2,z+1/2", "-x+1/2,y+1/2,-z+1/2", "-x,-y,-z"}, {}, 16},
      {"I4_1/amd", 141, "Tetragonal", "4/mmm", "", "t", {"-y+1/4,x+3/4,z+1/4", "x,-y,-z", "-x,-y,-z"},
       {"1/2,1/2,1/2"}, 32},
      {"R-3", 148, "Trigonal", "-3", "", "h", {"-y,x-y,z", "-x,-y,-z"}, {"2/3,1/3,1/3"}, 18},
      {"P-31m", 162, "Trigonal", "-31m", "", "h", {"-y,x-y,z", "-y,-x,-z", "-x,-y,-z"}, {}, 12},
      {"P-3m1", 164, "Trigonal", "-3m", "", "h", {"-y,x-y,z", "y,x,-z", "-x,-y,-z"}, {}, 12},
      {"P6/m", 175, "Hexagonal", "6/m", "", "h", {"x-y,x,z", "-x,-y,-z"}, {}, 12},
      {"P6_3/mmc", 194, "Hexagonal", "6/mmm", "", "h", {"x-y,x,z+1/2", "y,x,-z", "-x,-y,-z"}, {}, 24},
      {"P2_13", 198, "Cubic", "m-3", "", "c", {"-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "z,x,y"}, {}, 12},
      {"Pa-3", 205, "Cubic", "m-3", "", "c", {"-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "z,x,y", "-x,-y,-z"}, {}, 24},
      {"Pm-3m", 221, "Cubic", "m-3m", "", "c", {"-x,-y,z", "-x,y,-z", "z,x,y", "y,x,-z", "-x,-y,-z"}, {}, 48},
      {"Fm-3m", 225, "Cubic", "m-3m", "", "c", {"-x,-y,z", "-x,y,-z", "z,x,y", "y,x,-z", "-x,-y,-z"},
       {"0,1/2,1/2", "1/2,0,1/2"}, 192},
      {"Fd-3m", 227, "Cubic", "m-3m", "", "c",
       {"-x+3/4,-y+1/4,z+1/2", "-x+1/4,y+1/2,-z+3/4", "z,x,y", "y+3/4,x+1/4,-z+1/2", "-x,-y,-z"},
       {"0,1/2,1/2", "1/2,0,1/2"}, 192},
      {"Ia-3d", 230, "Cubic", "m-3m", "", "c",
       {"-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "z,x,y", "y+3/4,x+1/4,-z+1/4", "-x,-y,-z"}, {"1/2,1/2,1/2"}, 96},
  };
  return defs;
}

inline const group_def& group_def_named(const std::string& name) {
  for (const group_def& s : group_defs())
    if (s.name == name) return s;
  throw std::invalid_argument("no fixture " + name);
}

// Builds a fresh group at each call, so a test may alter its own copy without touching another's.
inline pelk_reflections_utilities::SYMMETRY_GROUP_TYPE group_named(const std::string& name) {
  return build_group(group_def_named(name));
}

// A magnetic group from an ordinary one: each operator acts on moments by
// det(R) R, negated when primed (time reversal); a type-IV group also gets
// every operator combined with each anti-translation, primed.
inline pelk_reflections_utilities::MAGNETIC_GROUP_TYPE magnetic_from(
    const pelk_reflections_utilities::SYMMETRY_GROUP_TYPE& g, int magnetic_type,
    const std::function<bool(const pelk_reflections_utilities::SYMMETRY_OPERATOR_TYPE&)>& primed,
    const std::vector<pelk_crystal_metrics::vec3>& anti = {}) {
  using namespace pelk_reflections_utilities;
  MAGNETIC_GROUP_TYPE m;
  m.magnetic_type = magnetic_type;
  m.lattice_count = 0;
  std::vector<vec3> lattice;
  for (const SYMMETRY_OPERATOR_TYPE& op : g.operators) {
    bool is_identity = true;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) is_identity = is_identity && op.rotation(i, j) == (i == j ? 1 : 0);
    // An operator with the identity rotation is a pure lattice translation. The zero translation
    // counts too, so a primitive group yields one column.
    if (is_identity) lattice.push_back(op.translation);
  }
  m.lattice_count = static_cast<int>(lattice.size());
  m.lattice_translations = pelk::matrix1<float>(3, m.lattice_count);
  for (int c = 1; c <= m.lattice_count; ++c)
    for (int i = 1; i <= 3; ++i) m.lattice_translations(i, c) = lattice[static_cast<std::size_t>(c - 1)](i);
  m.anti_count = static_cast<int>(anti.size());
  m.anti_translations = pelk::matrix1<float>(3, m.anti_count);
  for (int c = 1; c <= m.anti_count; ++c)
    for (int i = 1; i <= 3; ++i) m.anti_translations(i, c) = anti[static_cast<std::size_t>(c - 1)](i);
  // Stays the count of the ordinary group; anti-translation copies raise operator_count alone.
  m.reduced_count = g.reduced_count;
  std::vector<SYMMETRY_OPERATOR_TYPE> ops(g.operators.begin(), g.operators.end());
  std::vector<bool> prime;
  for (const auto& op : ops) prime.push_back(primed(op));
  for (const vec3& a : anti)
    for (int i = 1; i <= g.operator_count; ++i) {
      SYMMETRY_OPERATOR_TYPE op = g.operators(i);
      // The sum is not brought back into the cell: 0.5 plus 0.5 stays 1.
      for (int k = 1; k <= 3; ++k) op.translation(k) += a(k);
      ops.push_back(op);
      // The flag is flipped, not set: the copy of an unprimed operator is primed, while that of a
      // primed one is unprimed, because two time reversals cancel.
      prime.push_back(!primed(g.operators(i)));
    }
  m.operator_count = static_cast<int>(ops.size());
  m.operators.resize(m.operator_count);
  m.magnetic_operators.resize(m.operator_count);
  for (int i = 1; i <= m.operator_count; ++i) {
    const SYMMETRY_OPERATOR_TYPE& op = ops[static_cast<std::size_t>(i - 1)];
    m.operators(i) = op;
    const auto& r = op.rotation;
    // Expansion along the first row; the result is 1 for proper rotations and -1 for improper
    // ones.
    const int det = r(1, 1) * (r(2, 2) * r(3, 3) - r(2, 3) * r(3, 2)) - r(1, 2) * (r(2, 1) * r(3, 3) - r(2, 3) * r(3, 1)) +
                    r(1, 3) * (r(2, 1) * r(3, 2) - r(2, 2) * r(3, 1));
    // Moments are axial vectors. The unprimed mirror diag(-1,1,1) has determinant -1 and acts as
    // diag(1,-1,-1), keeping the component along its normal; the inversion acts as the identity.
    const int sign = det * (prime[static_cast<std::size_t>(i - 1)] ? -1 : 1);
    for (int a = 1; a <= 3; ++a)
      for (int b = 1; b <= 3; ++b) m.magnetic_operators(i).moment_rotation(a, b) = sign * r(a, b);
  }
  return m;
}

// P m'm'm: the mirrors normal to a and b, and the two-fold axes along a and b,
// carry time reversal.
inline pelk_reflections_utilities::MAGNETIC_GROUP_TYPE magnetic_primed() {
  const group_def pmmm{"Pmmm", 47, "Orthorhombic", "mmm", "", "o", {"-x,-y,z", "-x,y,-z", "-x,-y,-z"}, {}, 8};
  return magnetic_from(build_group(pmmm), 3,
                       [](const pelk_reflections_utilities::SYMMETRY_OPERATOR_TYPE& op) {
                         // True for four of the eight operators: diag(1,-1,-1), diag(-1,1,-1) and
                         // their negatives. With the sign rule above, all eight then leave a
                         // moment along c unchanged.
                         return op.rotation(1, 1) != op.rotation(2, 2);
                       });
}

// P-1 with the anti-translation (0,0,1/2): type IV.
inline pelk_reflections_utilities::MAGNETIC_GROUP_TYPE magnetic_type4() {
  // Gives four operators: the identity and inversion leave moments alone, and their primed copies,
  // shifted by half of c, reverse them.
  return magnetic_from(group_named("P-1"), 4, [](const auto&) { return false; },
                       {pelk_crystal_metrics::vec3{{{0.0f, 0.0f, 0.5f}}}});
}

// The names of every fixture, and a test-name maker for them ("P2_1/c" becomes
// "P2_1_c", "-" becomes "m").
inline std::vector<std::string> fixture_names() {
  std::vector<std::string> n;
  for (const auto& s : group_defs()) n.push_back(s.name);
  return n;
}
// Test names must be unique after this mapping, so two fixture names may not differ only in
// characters that become the same one, such as a space and a slash.
template <class ParamInfo>
std::string fixture_test_name(const ParamInfo& info) {
  std::string s;
  for (char c : info.param) s += std::isalnum(static_cast<unsigned char>(c)) ? c : (c == '-' ? 'm' : '_');
  return s;
}

// The set of h.R over every operator of a group (ordinary or magnetic), with
// -h.R when mates.
using hkl_key = std::tuple<int, int, int>;
inline hkl_key as_key(const pelk_crystal_metrics::ivec3& h) { return {h(1), h(2), h(3)}; }
// Works for either group type, needing only operator_count and operators(i).rotation. The set
// merges repeats from centring copies and special positions, so its size is the number of distinct
// indices: (1,0,0) in P4/m gives 4 from 8 operators.
template <class Group>
std::set<hkl_key> rotation_orbit(const pelk_crystal_metrics::ivec3& h, const Group& g, bool mates) {
  std::set<hkl_key> s;
  for (int i = 1; i <= g.operator_count; ++i) {
    const auto& r = g.operators(i).rotation;
    int k[3];
    // h is a row vector multiplied from the left, so the sum runs down column j of R. For -y,x,z,
    // (1,0,0) becomes (0,-1,0).
    for (int j = 1; j <= 3; ++j) k[j - 1] = h(1) * r(1, j) + h(2) * r(2, j) + h(3) * r(3, j);
    s.insert({k[0], k[1], k[2]});
    if (mates) s.insert({-k[0], -k[1], -k[2]});
  }
  return s;
}

}  // namespace kalvor7_test

#endif
