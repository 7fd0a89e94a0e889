// Reflection conditions: the reports of small groups line by line, and on
// every fixture each reported condition checked on a larger box than the
// probe, and each condition of the group's table entry that one of the texts
// states found.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "group_fixtures.h"
#include "pelk_reflections_utilities.h"
#include "pelk_string_utilities.h"
#include "string_units.h"

using namespace pelk_reflections_utilities;

namespace {

ivec3 i3(int a, int b, int c) { return ivec3{{{a, b, c}}}; }
// Comparing with zero and not with 1 matters for negative indices: -3 % 2 is -1 in C++.
bool odd(int x) { return x % 2 != 0; }

// Members of a condition that violate it: (h,k,l) -> true.
using member = std::function<bool(int, int, int)>;
// Gives for each condition number a function that is true where the condition demands an absence.
// The map is filled at the first call and shared by reference afterwards.
const std::map<int, member>& violations() {
  static const std::map<int, member> m = [] {
    std::map<int, member> v;
    v[1] = [](int h, int k, int) { return odd(h + k); };
    v[2] = [](int, int k, int l) { return odd(k + l); };
    v[3] = [](int h, int, int l) { return odd(h + l); };
    v[4] = [](int h, int k, int l) { return odd(h + k + l); };
    v[5] = [](int h, int k, int l) { return odd(h + k) || odd(k + l); };
    // For example (1,0,0) gives -1, no multiple of 3, and must be absent, while (1,1,0) gives 0
    // and may be present.
    v[6] = [](int h, int k, int l) { return (-h + k + l) % 3 != 0; };
    v[7] = [](int h, int k, int) { return h == 0 && odd(k); };
    v[8] = [](int h, int, int l) { return h == 0 && odd(l); };
    v[9] = [](int h, int k, int l) { return h == 0 && odd(k + l); };
    // Zonal entries first restrict the zone. (0,1,1) has the sum 2 and violates the rule, (0,1,3)
    // has 4 and does not, and (1,1,1) is outside the zone and so not concerned.
    v[10] = [](int h, int k, int l) { return h == 0 && (k + l) % 4 != 0; };
    v[11] = [](int h, int k, int) { return k == 0 && odd(h); };
    v[12] = [](int, int k, int l) { return k == 0 && odd(l); };
    v[13] = [](int h, int k, int l) { return k == 0 && odd(h + l); };
    v[14] = [](int h, int k, int l) { return k == 0 && (h + l) % 4 != 0; };
    v[15] = [](int h, int, int l) { return l == 0 && odd(h); };
    v[16] = [](int, int k, int l) { return l == 0 && odd(k); };
    v[17] = [](int h, int k, int l) { return l == 0 && odd(h + k); };
    v[18] = [](int h, int k, int l) { return l == 0 && (h + k) % 4 != 0; };
    v[19] = [](int h, int k, int l) { return k == -h && odd(l); };
    // Different numbers can state the same rule on the indices. Such a copy must follow the entry
    // it copies, since operator[] on a missing key would store an empty function that throws when
    // called.
    v[20] = v[8];
    v[21] = v[12];
    v[22] = [](int h, int k, int l) { return h == k && odd(l); };
    v[23] = [](int h, int k, int l) { return h == -2 * k && odd(l); };
    v[24] = [](int h, int k, int l) { return k == -2 * h && odd(l); };
    v[25] = v[22];
    v[26] = [](int h, int k, int l) { return k == l && odd(h); };
    v[27] = [](int h, int k, int l) { return h == l && odd(k); };
    v[28] = v[22];
    v[29] = [](int h, int k, int l) { return h == k && (2 * h + l) % 4 != 0; };
    // On h = k the sum is 2h+l: (1,1,2) gives 4 and passes, (1,1,1) gives 3 and is a violation.
    v[30] = v[19];
    v[31] = [](int h, int k, int l) { return k == -h && (2 * h + l) % 4 != 0; };
    v[32] = v[26];
    v[33] = [](int h, int k, int l) { return k == l && (h + 2 * k) % 4 != 0; };
    v[34] = [](int h, int k, int l) { return l == -k && odd(h); };
    v[35] = [](int h, int k, int l) { return l == -k && (h + 2 * k) % 4 != 0; };
    v[36] = v[27];
    v[37] = [](int h, int k, int l) { return h == l && (2 * h + k) % 4 != 0; };
    v[38] = [](int h, int k, int l) { return h == -l && odd(k); };
    v[39] = [](int h, int k, int l) { return h == -l && (2 * l + k) % 4 != 0; };
    // Makes the test for a row of reflections along one axis. It is false as soon as another index
    // is not zero. With axis 2 and modulus 4, (0,0,2) is a violation, (0,0,4) is not and (0,1,2)
    // is not concerned. The origin passes for every modulus.
    const auto axis = [](int axis_index, int modulus) {
      // Captured by value because the returned function outlives the two parameters.
      return [=](int h, int k, int l) {
        const int idx[3] = {h, k, l};
        for (int i = 0; i < 3; ++i)
          if (i != axis_index && idx[i] != 0) return false;
        return idx[axis_index] % modulus != 0;
      };
    };
    // Several numbers share one rule here as well; the report tells them apart, but the set of
    // absent reflections is the same.
    v[40] = v[41] = axis(0, 2);
    v[42] = v[43] = axis(0, 4);
    v[44] = v[45] = axis(1, 2);
    v[46] = v[47] = axis(1, 4);
    v[48] = v[49] = v[52] = axis(2, 2);
    v[50] = v[51] = axis(2, 4);
    v[53] = v[54] = v[55] = v[56] = axis(2, 3);
    v[57] = v[58] = axis(2, 6);
    return v;
  }();
  return m;
}

// Conditions of the International Tables entry of each fixture that one of
// the texts states (and whose crystal-system test lets it run).
const std::map<std::string, std::set<int>>& table_conditions() {
  // The keys are fixture names. A fixture with no entry is expected to report no condition at all,
  // so a new fixture with absences needs a line here.
  static const std::map<std::string, std::set<int>> t = {
      {"P2_1/c", {12, 44, 48}},
      {"C2/c", {1, 7, 11, 12, 17, 40, 44, 48}},
      {"Pnma", {9, 15, 40, 44, 48}},
      {"Immm", {4, 9, 13, 17, 40, 44, 48}},
      {"P4_2/mnm", {9, 13, 40, 44, 49}},
      {"I4_1/amd", {4, 9, 15, 16, 29, 40, 44, 50, 51}},
      {"R-3", {6, 53, 54}},
      {"P6_3/mmc", {22, 23, 24, 25, 52}},
      {"P2_13", {40, 41, 44, 45, 48, 49}},
      {"Pa-3", {7, 12, 15, 40, 41, 44, 45, 48, 49}},
      {"Fm-3m", {1, 2, 3, 5, 7, 8, 11, 12, 15, 16, 40, 41, 44, 45, 48, 49}},
      {"Fd-3m", {1, 2, 3, 5, 7, 8, 10, 11, 12, 14, 15, 16, 18, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}},
      {"Ia-3d", {4, 7, 8, 11, 12, 15, 16, 29, 33, 37, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}},
  };
  return t;
}

// Returns the complete report as text, written through unit 33. The unit is disconnected before
// the stream is destroyed.
std::string report(const SYMMETRY_GROUP_TYPE& g) {
  std::ostringstream out;
  pelk_string_utilities::connect_unit(33, out);
  search_extinctions_iunit(g, 33);
  pelk_string_utilities::disconnect_unit(33);
  return out.str();
}

// The newline at the end of the text does not produce an extra empty line, so the size is the
// number of lines written.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The condition numbers of a report, in order.
std::vector<int> numbers_of(const std::string& text) {
  std::vector<int> n;
  // A condition line starts with five blanks and #, then the number in two columns. For "     #
  // 4:" the two characters are a blank and 4, and stoi skips the blank. Headings and the "no
  // condition" lines lack this start and are passed over.
  for (const std::string& l : lines_of(text))
    if (l.rfind("     #", 0) == 0) n.push_back(std::stoi(l.substr(6, 2)));
  return n;
}

// Builds a group straight from operators in text form. The order includes the identity and the
// products: the inversion alone gives 2, a six-fold screw 6. Callers set the family code and Laue
// class afterwards where a test depends on them.
SYMMETRY_GROUP_TYPE group_of_ops(const std::string& system, std::vector<std::string> ops, int order,
                                 std::vector<std::string> centring = {}) {
  return kalvor7_test::build_group({"ops", 0, system, "", "", "", ops, centring, order});
}

class ConditionsOfEveryGroup : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ConditionsOfEveryGroup, ReportedConditionsHoldAndTableConditionsAreFound) {
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named(GetParam());
  const std::vector<int> found = numbers_of(report(g));
  for (int n : found) {
    SCOPED_TRACE(n);
    // at() throws for a number without an entry, so an unknown condition in a report fails the
    // test instead of being skipped.
    const member& v = violations().at(n);
    for (int h = -8; h <= 8; ++h)
      for (int k = -8; k <= 8; ++k)
        for (int l = -8; l <= 8; ++l)
          if (v(h, k, l)) {
            EXPECT_TRUE(hkl_absenti(i3(h, k, l), g)) << h << " " << k << " " << l;
          }
  }
  const auto it = table_conditions().find(GetParam());
  // A fixture missing from the table gets an empty set, which the check further down takes as
  // "nothing may be reported".
  const std::set<int> expected = it == table_conditions().end() ? std::set<int>{} : it->second;
  const std::set<int> got(found.begin(), found.end());
  // This direction only: a report may hold more than the table, because a condition that follows
  // from another is printed too. Immm reports 25, 26 and 27, which its entry does not list.
  for (int n : expected) EXPECT_EQ(got.count(n), 1u) << "condition " << n << " not reported";
  if (expected.empty()) {
    EXPECT_TRUE(found.empty());
  }
  // Checked on the vector, because the set above has lost the order of printing.
  EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ConditionsOfEveryGroup, ::testing::ValuesIn(kalvor7_test::fixture_names()),
                         kalvor7_test::fixture_test_name<::testing::TestParamInfo<std::string>>);

TEST(ReflectionConditions, ReportsOfSmallGroups) {
  // Each of the three blocks has four heading lines: a blank one, the title, the dashes and
  // another blank one. A block without conditions adds a single line.
  const std::string h1 = "  \n  >>> Integral reflections conditions for centred lattices:\n " + std::string(58, '-') + "\n  \n";
  const std::string h2 = "  \n  >>> Zonal reflections conditions for glide planes:\n " + std::string(51, '-') + "\n  \n";
  const std::string h3 = "  \n  >>> Serial reflections conditions for screw axes:\n " + std::string(51, '-') + "\n  \n";
  const std::string n1 = "      =====>>> no general reflection condition\n";
  const std::string n2 = "      =====>>> no zonal reflection condition\n";
  const std::string n3 = "      =====>>> no serial reflection condition\n";
  const SYMMETRY_GROUP_TYPE pm1 = group_of_ops("Triclinic", {"-x,-y,-z"}, 2);
  EXPECT_EQ(report(pm1), h1 + n1 + h2 + n2 + h3 + n3);
  // The screw axis maps (0,k,0) on itself with the phase k/2, so odd k is absent and condition 44
  // holds. It fixes no other row, and the two other blocks stay empty.
  const SYMMETRY_GROUP_TYPE p21 = group_of_ops("Monoclinic", {"-x,y+1/2,-z"}, 2);
  const std::string c44 = "     #44: " + hkl_ref_conditions(44);
  // Ten characters of number and colon, then the condition text at its full width of 80 with
  // trailing blanks.
  EXPECT_EQ(c44.size(), 90u);
  EXPECT_EQ(report(p21), h1 + n1 + h2 + n2 + h3 + c44 + "\n");
  EXPECT_EQ(hkl_ref_conditions(44).substr(0, 68),
            "(0 k 0)      k=2n : screw axis // [010] with  b/2 translation (21)  ");
  const SYMMETRY_GROUP_TYPE immm = kalvor7_test::group_named("Immm");
  // Conditions 25 to 27 follow from the centring: on h = k the sum h+k+l is 2h+l, odd when l is
  // odd, so (1,1,1) is absent.
  EXPECT_EQ(numbers_of(report(immm)), (std::vector<int>{4, 9, 13, 17, 25, 26, 27, 40, 44, 48}));
  EXPECT_NE(report(immm).find("     # 4: (h k l)  h+k+l=2n : body centred (I)" + std::string(44, ' ') + "\n"),
            std::string::npos);
  EXPECT_EQ(numbers_of(report(kalvor7_test::group_named("P2_13"))), (std::vector<int>{40, 41, 44, 45, 48, 49}));
  EXPECT_EQ(numbers_of(report(kalvor7_test::group_named("P6_3/mmc"))), (std::vector<int>{22, 23, 24, 25, 52}));
  // A tetragonal group with (h,h,l), l odd, absent (2h+l=4n): 25 and 28.
  const std::vector<int> t = numbers_of(report(kalvor7_test::group_named("I4_1/amd")));
  EXPECT_EQ(std::count(t.begin(), t.end(), 25), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), 28), 1);
  // Both numbers print the same text, so only the number shows which of the two tests found the
  // condition.
  EXPECT_EQ(hkl_ref_conditions(25), hkl_ref_conditions(28));
}

TEST(ReflectionConditions, TestsThatDependOnSystemAndFamily) {
  // 6_3 screw: with family "h" and Laue 6/m, 52 holds and 53, 57 fail.
  SYMMETRY_GROUP_TYPE g = group_of_ops("Hexagonal", {"x-y,x,z+1/2"}, 6);
  g.family_code = "h";
  g.laue_class = "6/m";
  // The phase of (0,0,l) is l/2. (0,0,2) is present, which rules out l=3n and l=6n.
  EXPECT_EQ(numbers_of(report(g)), (std::vector<int>{52}));
  // 6_2: l = 3n, so 53 and 54, and 55, 56 under 6/m.
  SYMMETRY_GROUP_TYPE six2 = group_of_ops("Hexagonal", {"x-y,x,z+1/3"}, 6);
  six2.family_code = "h";
  six2.laue_class = "6/m";
  EXPECT_EQ(numbers_of(report(six2)), (std::vector<int>{53, 54, 55, 56}));
  six2.laue_class = "-3";
  // Conditions 55 and 56 state the same rule as 53 and 54 but depend on the Laue class, so they
  // drop out under -3.
  EXPECT_EQ(numbers_of(report(six2)), (std::vector<int>{53, 54}));
  // 6_1: everything of the family block.
  SYMMETRY_GROUP_TYPE six1 = group_of_ops("Hexagonal", {"x-y,x,z+1/6"}, 6);
  six1.family_code = "h";
  six1.laue_class = "6/mmm";
  EXPECT_EQ(numbers_of(report(six1)), (std::vector<int>{52, 53, 54, 55, 56, 57, 58}));
  // The absences are unchanged; only the family code is different, and the whole block is left
  // out.
  six1.family_code = "x";
  EXPECT_TRUE(numbers_of(report(six1)).empty());
  // "cubic" matches no crystal-system test: P2_13 keeps only the rows run
  // for every group.
  SYMMETRY_GROUP_TYPE p213 = kalvor7_test::group_named("P2_13");
  p213.crystal_system = "cubic";
  EXPECT_TRUE(numbers_of(report(p213)).empty());
  // A group with no operator: nothing absent, nothing holds.
  SYMMETRY_GROUP_TYPE none = p213;
  none.operator_count = 0;
  EXPECT_TRUE(numbers_of(report(none)).empty());
  // Three blocks of four heading lines, each with its "no condition" line: 15 lines.
  EXPECT_EQ(lines_of(report(none)).size(), 15u);
}

TEST(ReflectionConditions, WithoutUnitNothingIsWritten) {
  init_ref_cond();
  std::ostringstream sink;
  // Standard output is diverted to a string so that stray text can be detected. The old buffer has
  // to be put back before sink is destroyed, or std::cout would be left with a dangling buffer.
  std::streambuf* old = std::cout.rdbuf(sink.rdbuf());
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named("Fd-3m");
  integral_conditions(g);
  glide_planes_conditions(g);
  screw_axis_conditions(g);
  integral_conditions(g, 77);  // a unit connected to nothing
  std::cout.rdbuf(old);
  EXPECT_EQ(sink.str(), "");
  std::ostringstream direct;
  integral_conditions(g, direct);
  // Condition 4 is not in the list although the group is centred: in an F lattice (1,1,1) is
  // present, and its index sum is odd.
  EXPECT_EQ(numbers_of(direct.str()), (std::vector<int>{1, 2, 3, 5}));
}

TEST(ReflectionConditions, LinesInMemory) {
  namespace fs = std::filesystem;
  // The directory is listed before and after, which shows that building the lines leaves no file
  // behind. A set is used because the order of a directory listing is unspecified.
  std::set<fs::path> before;
  for (const auto& e : fs::directory_iterator(fs::current_path())) before.insert(e.path());
  const SYMMETRY_GROUP_TYPE immm = kalvor7_test::group_named("Immm");
  const std::vector<std::string> expected = lines_of(report(immm));
  // Filled with a visible text, so that elements past the last line prove to have been blanked and
  // not just left alone.
  pelk::array1<std::string> lines(30, "old");
  int n = 0;
  init_err_refl();
  search_extinctions_file(immm, n, lines);
  // Twelve heading lines and the ten conditions of Immm. A fatal assertion, because the loop below
  // indexes the expected lines with n.
  ASSERT_EQ(n, 22);
  EXPECT_FALSE(err_refl);
  // The array holds the lines without trailing blanks, so the heading lines of two blanks become
  // empty strings.
  for (int i = 1; i <= n; ++i) EXPECT_EQ(lines(i), pelk_string_utilities::rtrim(expected[static_cast<std::size_t>(i - 1)]));
  EXPECT_EQ(lines(1), "");
  EXPECT_EQ(lines(4), "");
  for (int i = n + 1; i <= 30; ++i) EXPECT_EQ(lines(i), "");
  // The same array again with a shorter report: n has to go down from 22 to 15.
  search_extinctions_file(group_of_ops("Triclinic", {"-x,-y,-z"}, 2), n, lines);
  EXPECT_EQ(n, 15);
  // Cut to the element length, and to the array with the error pair set.
  search_extinctions_file(immm, n, lines, 20);
  EXPECT_EQ(lines(5), "     # 4: (h k l)  h");
  // Ten elements cannot take 22 lines. The first ten are kept, n is the number stored, and the
  // tenth is the first zonal condition.
  pelk::array1<std::string> few(10);
  search_extinctions_file(immm, n, few);
  EXPECT_EQ(n, 10);
  EXPECT_TRUE(err_refl);
  EXPECT_EQ(few(10), pelk_string_utilities::rtrim(expected[9]));
  // The error pair is global, and the overflow above has set it; clearing it keeps it out of later
  // tests.
  init_err_refl();
  std::set<fs::path> after;
  for (const auto& e : fs::directory_iterator(fs::current_path())) after.insert(e.path());
  EXPECT_EQ(before, after);
}
