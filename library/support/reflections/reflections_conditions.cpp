// Reflection conditions of a space group, found by probing: a condition
// holds when every reflection of a -6..6 probe that violates it is absent.
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include "pelk_string_utilities.h"
#include "reflections_conditions.h"
#include "reflections_internal.h"
#include "string_units.h"

namespace pelk_reflections_utilities {
namespace {

using detail::fixed_text;
using detail::triple;

// Finds the reflection conditions a space group obeys by trying reflections, and writes them as a
// numbered report. The integral, zonal and serial routines build probes with three, two and one
// free indices; holds passes the violating triples to hkl_absenti, and a block prints the texts of
// the conditions that hold. The search_extinctions routines fill the shared table
// hkl_ref_conditions and then run the three in that order, while the single-topic entry points
// expect it to be filled. Condition n is element n-1 of this array, so its order fixes the numbers
// used in the tests.
constexpr const char* condition_texts[58] = {
    "(h k l)    h+k=2n : xy0 centred face (C)",
    "(h k l)    k+l=2n : 0yz centred face (A)",
    "(h k l)    h+l=2n : x0z centred face (B)",
    "(h k l)  h+k+l=2n : body centred (I)",
    "(h k l)  h,k,l same parity: all-face centred (F)",
    "(h k l) -h+k+l=3n : rhombohedrally centred (R)",
    "(  0  k  l)     k=2n : (100) glide plane with b/2 translation (b)",
    "(  0  k  l)     l=2n : (100) glide plane with c/2 translation (c)",
    "(  0  k  l)   k+l=2n : (100) glide plane with b/2 + c/2 translations (n)",
    "(  0  k  l)   k+l=4n : (100) glide plane with b/4 +- c/4 translations (d)",
    "(  h  0  l)     h=2n : (010) glide plane with a/2 translation (a)",
    "(  h  0  l)     l=2n : (010) glide plane with c/2 translation (c)",
    "(  h  0  l)   l+h=2n : (010) glide plane with c/2 + a/2 translations (n)",
    "(  h  0  l)   l+h=4n : (010) glide plane with c/4 +- a/4 translations (d)",
    "(  h  k  0)     h=2n : (001) glide plane with a/2 translation (a)",
    "(  h  k  0)     k=2n : (001) glide plane with b/2 translation (b)",
    "(  h  k  0)   h+k=2n : (001) glide plane with a/2 + b/2 translations (n)",
    "(  h  k  0)   h+k=4n : (001) glide plane with a/4 +- b/4 translations (d)",
    "(  h  -h   0 l) l=2n : (11-20) glide plane with c/2 translation (c)",
    "(  0   k  -k l) l=2n : (-2110) glide plane with c/2 translation (c)",
    "( -h   0   h l) l=2n : (1-210) glide plane with c/2 translation (c)",
    "(  h   h -2h l) l=2n : (1-100) glide plane with c/2 translation (c)",
    "(-2h   h   h l) l=2n : (01-10) glide plane with c/2 translation (c)",
    "(  h -2h   h l) l=2n : (-1010) glide plane with c/2 translation (c)",
    "(  h  h  l)     l=2n : (1-10) glide plane with c/2 translation (c,n)",
    "(  h  k  k)     h=2n : (01-1) glide plane with a/2 translation (a,n)",
    "(  h  k  h)     k=2n : (-101) glide plane with b/2 translation (b,n)",
    "(  h  h  l)     l=2n : (1-10) glide plane with c/2 translation (c,n)",
    "(  h  h  l)  2h+l=4n : (1-10) glide plane with a/4 +- b/4 +- c/4 translation (d)",
    "(  h -h  l)     l=2n : (110)  glide plane with c/2 translation (c,n)",
    "(  h -h  l)  2h+l=4n : (110)  glide plane with a/4 +- b/4 +- c/4 translation (d)",
    "(  h  k  k)     h=2n : (01-1) glide plane with a/2 translation (a,n)",
    "(  h  k  k)  2k+h=4n : (01-1) glide plane with +-a/4 + b/4 +- c/4 translation(d)",
    "(  h  k -k)     h=2n : (011)  glide plane with a/2 translation (a,n)",
    "(  h  k -k)  2k+h=4n : (011)  glide plane with +-a/4 + b/4 +- c/4 translation(d)",
    "(  h  k  h)     k=2n : (-101) glide plane with b/2 translation (b,n)",
    "(  h  k  h)  2h+k=4n : (-101) glide plane with +-a/4 +- b/4 + c/4 translation(d)",
    "( -h  k  h)     k=2n : (101)  glide plane with b/2 translation (b,n)",
    "( -h  k  h)  2h+k=4n : (101)  glide plane with +-a/4 +- b/4 + c/4 translation(d)",
    "(h 0 0)      h=2n : screw axis // [100] with  a/2 translation (21)",
    "(h 0 0)      h=2n : screw axis // [100] with 2a/4 translation (42)",
    "(h 0 0)      h=4n : screw axis // [100] with  a/4 translation (41)",
    "(h 0 0)      h=4n : screw axis // [100] with 3a/4 translation (43)",
    "(0 k 0)      k=2n : screw axis // [010] with  b/2 translation (21)",
    "(0 k 0)      k=2n : screw axis // [010] with 2b/4 translation (42)",
    "(0 k 0)      k=4n : screw axis // [010] with  b/4 translation (41)",
    "(0 k 0)      k=4n : screw axis // [010] with 3b/4 translation (43)",
    "(0 0 l)      l=2n : screw axis // [00l] with  c/2 translation (21)",
    "(0 0 l)      l=2n : screw axis // [00l] with 2c/4 translation (42)",
    "(0 0 l)      l=4n : screw axis // [00l] with  c/4 translation (41)",
    "(0 0 l)      l=4n : screw axis // [00l] with 3c/4 translation (43)",
    "(0 0 0 l)    l=2n : screw axis // [00l] axis with 3c/6 translation (63)",
    "(0 0 0 l)    l=3n : screw axis // [00l] axis with  c/3 translation (31)",
    "(0 0 0 l)    l=3n : screw axis // [00l] axis with 2c/3 translation (32)",
    "(0 0 0 l)    l=3n : screw axis // [00l] axis with 2c/6 translation (62)",
    "(0 0 0 l)    l=3n : screw axis // [00l] axis with 4c/6 translation (64)",
    "(0 0 0 l)    l=6n : screw axis // [00l] axis with  c/6 translation (61)",
    "(0 0 0 l)    l=6n : screw axis // [00l] axis with 5c/6 translation (65)",
};

// The member of a probe for the free indices, or nothing when the triple
// satisfies the condition.
using probe = std::function<std::optional<ivec3>(int, int, int)>;

// The remainder takes the sign of x, -3 % 2 being -1, so a comparison with 1 would miss the
// negative half of the probe.
bool odd(int x) { return x % 2 != 0; }

// Every member absent; free indices h, k, l each run over -6..6 (only the
// first n_free of them).
bool holds(const SYMMETRY_GROUP_TYPE& g, int n_free, const probe& member) {
  int tested = 0, absent = 0;
  // An index that is not free runs from 0 to 0, so its loop body is entered once with 0. The
  // member function is called 13, 169 or 2197 times for one, two or three free indices.
  const int r2 = n_free >= 2 ? 6 : 0, r3 = n_free >= 3 ? 6 : 0;
  for (int a = -6; a <= 6; ++a)
    for (int b = -r2; b <= r2; ++b)
      for (int c = -r3; c <= r3; ++c) {
        const std::optional<ivec3> m = member(a, b, c);
        // A triple that satisfies the condition tells nothing about it, present or absent, so it
        // enters neither count.
        if (!m) continue;
        ++tested;
        if (hkl_absenti(*m, g)) ++absent;
      }
  // Without tested > 0 a probe with no violating member would pass as 0 == 0. A single violating
  // reflection that is present fails the condition. For h+k odd, 84 of the 169 pairs (h,k) times
  // 13 values of l give 1092 triples, all of which must be absent.
  return tested > 0 && tested == absent;
}

std::optional<ivec3> when(bool violates, const ivec3& h) {
  if (violates) return h;
  return std::nullopt;
}

struct system_tests {
  bool m, o, t, c, hex, laue6m;
};

system_tests systems_of(const SYMMETRY_GROUP_TYPE& g) {
  const std::string cs = fixed_text(g.crystal_system, 12);
  // The names are compared with case, after padding to 12 characters. hex depends on family_code
  // alone, so a trigonal group on hexagonal axes has it too. laue6m looks at three characters only
  // and is therefore true for both "6/m" and "6/mmm".
  return {cs.substr(0, 10) == "Monoclinic", cs == "Orthorhombic", cs.substr(0, 10) == "Tetragonal",
          cs.substr(0, 5) == "Cubic", g.family_code == "h", fixed_text(g.laue_class, 3) == "6/m"};
}

// One block of the report: its header, the lines of the conditions that
// hold, or its no-condition line.
class block {
 public:
  // The header takes four lines: a blank one, the title, the dashes and another blank one. With a
  // null stream the tests still run, but nothing is written.
  block(std::ostream* out, const char* title, int rule_length, const char* none)
      : out_(out), none_(none) {
    if (out_) *out_ << "  \n " << title << "\n " << std::string(static_cast<std::size_t>(rule_length), '-') << "\n  \n";
  }
  // The text is read from hkl_ref_conditions, not from condition_texts, so init_ref_cond must have
  // run before a block with a stream prints a line.
  void line(int number) {
    found_ = true;
    if (out_)
      *out_ << "     #" << pelk_string_utilities::fortran_i(number, 2) << ": "
            << fixed_text(hkl_ref_conditions(number), 80) << '\n';
  }
  // Writes the lines when the test holds; returns the outcome.
  bool test(bool ok, std::initializer_list<int> numbers) {
    if (ok)
      for (int n : numbers) line(n);
    return ok;
  }
  // The no-condition line is written when the block goes out of scope, since only then is it known
  // that no test passed. Each block must therefore end before the next one begins, which holds as
  // each of the three routines owns one.
  ~block() {
    if (out_ && !found_) *out_ << " " << none_ << '\n';
  }

 private:
  std::ostream* out_;
  const char* none_;
  bool found_ = false;
};

void integral(const SYMMETRY_GROUP_TYPE& g, std::ostream* out) {
  block b(out, " >>> Integral reflections conditions for centred lattices:", 58,
          "     =====>>> no general reflection condition");
  const auto t3 = [&](auto violates) {
    return holds(g, 3, [&](int h, int k, int l) { return when(violates(h, k, l), triple(h, k, l)); });
  };
  b.test(t3([](int h, int k, int) { return odd(h + k); }), {1});
  b.test(t3([](int, int k, int l) { return odd(k + l); }), {2});
  b.test(t3([](int h, int, int l) { return odd(h + l); }), {3});
  b.test(t3([](int h, int k, int l) { return odd(h + k + l); }), {4});
  // Any triple with h+k, k+l or h+l odd has mixed parity, so a face-centred group reports #1, #2
  // and #3 along with #5. #4 does not hold for it, because (1,1,1) has an odd sum and is not
  // absent through the centring.
  b.test(t3([](int h, int k, int l) { return !(odd(h) == odd(k) && odd(k) == odd(l)); }), {5});
  b.test(t3([](int h, int k, int l) { return (-h + k + l) % 3 != 0; }), {6});
}

void zonal(const SYMMETRY_GROUP_TYPE& g, std::ostream* out) {
  const system_tests s = systems_of(g);
  const bool motc = s.m || s.o || s.t || s.c, oc = s.o || s.c, tc = s.t || s.c;
  block b(out, " >>> Zonal reflections conditions for glide planes:", 51,
          "     =====>>> no zonal reflection condition");
  // A zone: the triple of the two free indices u, v and what violates.
  const auto t2 = [&](auto form, auto violates) {
    // The violation is judged on the free indices u and v, before form turns them into a triple.
    // For hhl, u is h and v is l, so second_odd tests l, the third index.
    return holds(g, 2, [&](int u, int v, int) { return when(violates(u, v), form(u, v)); });
  };
  const auto zero_kl = [](int k, int l) { return triple(0, k, l); };
  const auto h_zero_l = [](int h, int l) { return triple(h, 0, l); };
  const auto hk_zero = [](int h, int k) { return triple(h, k, 0); };
  const auto h_mh_l = [](int h, int l) { return triple(h, -h, l); };
  const auto mh_zero_l = [](int h, int l) { return triple(-h, 0, l); };
  const auto hhl = [](int h, int l) { return triple(h, h, l); };
  const auto m2h_h_l = [](int h, int l) { return triple(-2 * h, h, l); };
  const auto h_m2h_l = [](int h, int l) { return triple(h, -2 * h, l); };
  const auto hkk = [](int h, int k) { return triple(h, k, k); };
  const auto hkh = [](int h, int k) { return triple(h, k, h); };
  const auto hkmk = [](int h, int k) { return triple(h, k, -k); };
  const auto mhkh = [](int h, int k) { return triple(-h, k, h); };
  const auto first_odd = [](int u, int) { return odd(u); };
  const auto second_odd = [](int, int v) { return odd(v); };
  const auto sum_odd = [](int u, int v) { return odd(u + v); };
  const auto sum_not4 = [](int u, int v) { return (u + v) % 4 != 0; };
  // The form 2h+l = 4n refuses (1,1,0), with sum 2, and allows (1,1,2), with sum 4. An odd l makes
  // the sum odd, so a zone that passes this test also passes the l = 2n test.
  const auto twice_first_not4 = [](int u, int v) { return (2 * u + v) % 4 != 0; };
  const auto twice_second_not4 = [](int u, int v) { return (u + 2 * v) % 4 != 0; };
  if (motc) b.test(t2(zero_kl, first_odd), {7});
  if (motc) b.test(t2(zero_kl, second_odd), {8});
  if (motc) b.test(t2(zero_kl, sum_odd), {9});
  // The k+l = 4n condition is tried for orthorhombic and cubic groups only. Where it holds, k+l =
  // 2n holds as well, so #9 is printed before it.
  if (oc) b.test(t2(zero_kl, sum_not4), {10});
  if (motc) b.test(t2(h_zero_l, first_odd), {11});
  if (motc) b.test(t2(h_zero_l, second_odd), {12});
  if (motc) b.test(t2(h_zero_l, sum_odd), {13});
  if (oc) b.test(t2(h_zero_l, sum_not4), {14});
  if (motc) b.test(t2(hk_zero, first_odd), {15});
  if (motc) b.test(t2(hk_zero, second_odd), {16});
  if (motc) b.test(t2(hk_zero, sum_odd), {17});
  if (oc) b.test(t2(hk_zero, sum_not4), {18});
  // These are the four-index zones with the third index left out, as it is -(h+k): (h,-h,0,l) is
  // probed as (h,-h,l), and (-2h,h,h,l) as (-2h,h,l).
  if (s.hex) {
    b.test(t2(h_mh_l, second_odd), {19});
    b.test(t2(zero_kl, second_odd), {20});
    b.test(t2(mh_zero_l, second_odd), {21});
    b.test(t2(hhl, second_odd), {22});
    b.test(t2(m2h_h_l, second_odd), {23});
    b.test(t2(h_m2h_l, second_odd), {24});
  }
  // These three tests run for every group, so a group with none of the system flags, such as a
  // triclinic one, still gets them. The hhl probe is the same as in #22 and #28, so those lines
  // appear together with #25 where their systems are tested.
  b.test(t2(hhl, second_odd), {25});
  b.test(t2(hkk, first_odd), {26});
  b.test(t2(hkh, second_odd), {27});
  if (tc) {
    b.test(t2(hhl, second_odd), {28});
    b.test(t2(hhl, twice_first_not4), {29});
    b.test(t2(h_mh_l, second_odd), {30});
    b.test(t2(h_mh_l, twice_first_not4), {31});
  }
  if (s.c) {
    b.test(t2(hkk, first_odd), {32});
    // Here the doubled index is v, because hkk takes h first and k second and the condition is
    // 2k+h = 4n. For hkh the doubled index is u.
    b.test(t2(hkk, twice_second_not4), {33});
    b.test(t2(hkmk, first_odd), {34});
    b.test(t2(hkmk, twice_second_not4), {35});
    b.test(t2(hkh, second_odd), {36});
    b.test(t2(hkh, twice_first_not4), {37});
    b.test(t2(mhkh, second_odd), {38});
    b.test(t2(mhkh, twice_first_not4), {39});
  }
}

void serial(const SYMMETRY_GROUP_TYPE& g, std::ostream* out) {
  const system_tests s = systems_of(g);
  const bool motc = s.m || s.o || s.t || s.c, moc = s.m || s.o || s.c, tc = s.t || s.c;
  block b(out, " >>> Serial reflections conditions for screw axes:", 51,
          "     =====>>> no serial reflection condition");
  // A row: the triple of the one free index and what violates.
  const auto t1 = [&](auto form, int modulus) {
    // The comparison is with zero, so negative u needs no special care. Of the 13 values, 6
    // violate modulus 2, 8 violate modulus 3, and 10 violate modulus 4 or 6.
    return holds(g, 1, [&](int u, int, int) { return when(u % modulus != 0, form(u)); });
  };
  const auto h00 = [](int h) { return triple(h, 0, 0); };
  const auto k00 = [](int k) { return triple(0, k, 0); };
  const auto l00 = [](int l) { return triple(0, 0, l); };
  if (motc) b.test(t1(h00, 2), {40});
  if (s.c) b.test(t1(h00, 2), {41});
  // Axes 41 and 43 give the same absences, so one probe prints both lines. Every odd h also
  // violates h = 4n, so #40 and #41 hold whenever this does.
  if (s.c) b.test(t1(h00, 4), {42, 43});
  if (motc) b.test(t1(k00, 2), {44});
  if (s.c) b.test(t1(k00, 2), {45});
  if (s.c) b.test(t1(k00, 4), {46, 47});
  // A tetragonal group is left out here and gets the same probe under #49 only, while a cubic
  // group gets both lines.
  if (moc) b.test(t1(l00, 2), {48});
  if (tc) b.test(t1(l00, 2), {49});
  if (tc) b.test(t1(l00, 4), {50, 51});
  if (s.hex) {
    b.test(t1(l00, 2), {52});
    if (b.test(t1(l00, 3), {53, 54}) && s.laue6m) {
      b.line(55);
      b.line(56);
    }
    if (s.laue6m) b.test(t1(l00, 6), {57, 58});
  }
}

std::ostream* stream_of(std::optional<int> unit) {
  // An absent unit gives a null stream, which block takes as a request to write nothing.
  return unit ? pelk_string_utilities::unit_stream(*unit) : nullptr;
}

void fill_table_once() {
  // The flag is shared state, so the texts are written at the first search and kept by later ones.
  // init_ref_cond does not set it: after a direct call the next search fills the table once more.
  if (!hkl_ref_cond_ini) {
    init_ref_cond();
    hkl_ref_cond_ini = true;
  }
}

}  // namespace

void init_ref_cond() {
  // The table counts from 1 and the source array from 0, hence i - 1. Each text is brought to 80
  // characters.
  for (int i = 1; i <= 58; ++i) hkl_ref_conditions(i) = fixed_text(condition_texts[i - 1], 80);
}

void integral_conditions(const SYMMETRY_GROUP_TYPE& g, std::optional<int> unit) { integral(g, stream_of(unit)); }
void glide_planes_conditions(const SYMMETRY_GROUP_TYPE& g, std::optional<int> unit) { zonal(g, stream_of(unit)); }
void screw_axis_conditions(const SYMMETRY_GROUP_TYPE& g, std::optional<int> unit) { serial(g, stream_of(unit)); }
void integral_conditions(const SYMMETRY_GROUP_TYPE& g, std::ostream& out) { integral(g, &out); }
void glide_planes_conditions(const SYMMETRY_GROUP_TYPE& g, std::ostream& out) { zonal(g, &out); }
void screw_axis_conditions(const SYMMETRY_GROUP_TYPE& g, std::ostream& out) { serial(g, &out); }

void search_extinctions_iunit(const SYMMETRY_GROUP_TYPE& g, int unit) {
  fill_table_once();
  // The stream is fetched once and shared by the three blocks, so the report stays in one piece.
  std::ostream* out = pelk_string_utilities::unit_stream(unit);
  integral(g, out);
  zonal(g, out);
  serial(g, out);
}

void search_extinctions_file(const SYMMETRY_GROUP_TYPE& g, int& n_lines, pelk::array1<std::string>& lines,
                             int line_length) {
  n_lines = 0;
  // The whole array is cleared, not only the part about to be written, so no lines of an earlier,
  // longer report remain after n_lines.
  for (std::string& s : lines) s.clear();
  fill_table_once();
  std::ostringstream out;
  integral(g, &out);
  zonal(g, &out);
  serial(g, &out);
  // The report is built in memory and split afterwards, so the file version has the same lines as
  // the stream version. By now each routine has returned and its block has written its closing
  // line.
  std::istringstream in(out.str());
  std::string line;
  while (std::getline(in, line)) {
    // The array must hold the header lines too: three blocks of four header lines and at least one
    // more each need 15 elements. When it is too short, the lines stored so far are kept and
    // n_lines equals the array size.
    if (n_lines >= lines.size()) {
      err_refl = true;
      err_refl_mess = fixed_text(" search_extinctions_file: the line array is too short for the report", 150);
      return;
    }
    // Trimming comes before the cut, so padding blanks do not count towards line_length. A header
    // line made of blanks becomes empty but still takes an element.
    line = pelk_string_utilities::rtrim(line);
    // A negative line_length means no limit, while 0 leaves every stored line empty.
    if (line_length >= 0 && static_cast<int>(line.size()) > line_length) line.resize(static_cast<std::size_t>(line_length));
    lines(++n_lines) = line;
  }
}

}  // namespace pelk_reflections_utilities
