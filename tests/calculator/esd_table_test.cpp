// Every esd the two pages show, row by row of typed inputs, against a
// propagation of our own: the EoS formulas in double (tests/eos's
// reference), differentiated numerically in each refined parameter, through
// the EoS file's whole variance-covariance matrix (covariances included),
// with the typed input held exact. The engine's esd routines play no part
// in the reference. The EoS files are those of tests/data, with their
// matrices as read and scaled by 100 (esds ten times larger, so that the
// labels' few decimals carry more digits).
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "eos/esd_fixtures.h"
#include "eos/reference_eos.h"
#include "float_compare.h"
#include "pelk_string_utilities.h"
#include "pv_fixture.h"
#include "pvt_page.h"

namespace {

using namespace pv_test;
namespace ref = kalvor7_test::reference;

EOS_TYPE read_fixture(const char* name) {
  EOS_TYPE e;
  pelk_eos::read_eos_file(std::string(KALVOR7_TEST_DATA) + "/eos/" + name, e);
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  pelk_eos::init_err_eos();
  return e;
}

EOS_TYPE scaled_vcv(EOS_TYPE e, float factor) {
  for (float& x : e.vcv.v) x *= factor;
  return e;
}

// The esd of q through the whole matrix, in double.
double propagated(const EOS_TYPE& e, const std::function<double(const EOS_TYPE&)>& q) {
  return ref::propagated_esd(e, q);
}

// Birch-Murnaghan strain and normalised pressure.
double bm_f(double vv0) { return (std::pow(vv0, -2.0 / 3.0) - 1.0) / 2.0; }
double bm_normp(double p, double f) { return p / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5)); }

// A label against the reference: within half a unit of its last decimal
// and a small relative error (the engine steps its floats by 1%).
::testing::AssertionResult shows_esd(const std::string& label, double expected, int decimals) {
  if (label.rfind("Esd: ", 0) != 0) return ::testing::AssertionFailure() << "label '" << label << "'";
  const double shown = std::stod(label.substr(5));
  const double tol = 0.5 * std::pow(10.0, -decimals) + 3e-3 * std::fabs(expected);
  if (std::fabs(shown - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << shown << " differs from " << expected << " by more than " << tol;
}

// ---- PV page -------------------------------------------------------------------

// The state of a PV row as a function of the parameters: P, V, V/V0, f, F,
// K, K' at 298 K from what is held.
struct pv_ref {
  double p, v, vv0, f, normp, k, kp;
};

enum class pv_typed { press, volume, vv0, strain, normp, reference };

pv_ref pv_state(const EOS_TYPE& e, pv_typed kind, double x, double fx) {
  const double t = 298.0, v0 = e.params(1);
  pv_ref s{};
  switch (kind) {
    case pv_typed::press:
    case pv_typed::reference:
      s.p = x;
      s.v = ref::volume(e, x, t);
      break;
    case pv_typed::volume:
      s.v = x;
      s.p = ref::background_pressure(e, x, t);
      break;
    case pv_typed::vv0:
      s.v = x * v0;
      s.p = ref::background_pressure(e, s.v, t);
      break;
    case pv_typed::strain:
      s.v = v0 * std::pow(1.0 + 2.0 * x, -1.5);
      s.p = ref::background_pressure(e, s.v, t);
      break;
    case pv_typed::normp:
      s.p = 3.0 * x * fx * std::pow(1.0 + 2.0 * fx, 2.5);
      s.v = ref::volume(e, s.p, t);
      break;
  }
  s.vv0 = s.v / v0;
  if (kind == pv_typed::reference || (kind == pv_typed::press && x == 0.0)) {
    // V0 itself: f = 0, and F the intercept K0 of the f-F line.
    s.f = 0.0;
    s.normp = e.params(2);
  } else if (kind == pv_typed::normp) {
    s.f = fx;
    s.normp = x;
  } else {
    s.f = bm_f(s.vv0);
    s.normp = bm_normp(s.p, s.f);
  }
  s.k = ref::bulk_modulus(e, s.p, t);
  s.kp = ref::kprime(e, s.p, t);
  return s;
}

struct pv_row {
  const char* name;
  pv_typed kind;
  int field;
  const char* typed;
  const char* typed_f;  // the f field, for F
  void (*handler)();
};

// The esd labels of the page and the quantity of each.
struct pv_esd {
  const char* what;
  int label, decimals;
  double (*of)(const pv_ref&);
};
const pv_esd pv_esds[] = {
    {"P", ids::pv_esd_press, 3, [](const pv_ref& s) { return s.p; }},
    {"V", ids::pv_esd_volume, 4, [](const pv_ref& s) { return s.v; }},
    {"V/V0", ids::pv_esd_vv0, 5, [](const pv_ref& s) { return s.vv0; }},
    {"f", ids::pv_esd_strain, 4, [](const pv_ref& s) { return s.f; }},
    {"F", ids::pv_esd_normp, 4, [](const pv_ref& s) { return s.normp; }},
    {"K", ids::pv_esd_k, 4, [](const pv_ref& s) { return s.k; }},
    {"K'", ids::pv_esd_kprime, 4, [](const pv_ref& s) { return s.kp; }},
};

// Whether the input fixes the quantity of the label: shown as exactly 0.
bool pv_held(pv_typed kind, double x, int label) {
  const bool by_p = kind == pv_typed::press || kind == pv_typed::reference;
  // At zero pressure V is V0: V/V0 = 1 and f = 0 whatever the parameters.
  const bool by_ratio = kind == pv_typed::vv0 || kind == pv_typed::strain || (by_p && x == 0.0);
  const bool by_normp = kind == pv_typed::normp;
  if (label == ids::pv_esd_press) return by_p || by_normp;
  if (label == ids::pv_esd_volume) return kind == pv_typed::volume;
  if (label == ids::pv_esd_vv0) return by_ratio;
  if (label == ids::pv_esd_strain) return by_ratio || by_normp;
  if (label == ids::pv_esd_normp) return by_normp;
  return false;
}

TEST_F(PvPage, EveryEsdIsThePropagatedEsdWithTheTypedInputHeldExact) {
  const pv_row rows[] = {
      {"P = 10", pv_typed::press, ids::pv_press, "10", nullptr, vumocalc::efc_press_pv},
      {"P = 0", pv_typed::press, ids::pv_press, "0", nullptr, vumocalc::efc_press_pv},
      {"V = 1450", pv_typed::volume, ids::pv_volume, "1450", nullptr, vumocalc::efc_volume_pv},
      {"V/V0 = 0.95", pv_typed::vv0, ids::pv_vv0, "0.95", nullptr, vumocalc::efc_vv0_pv},
      {"f = 0.02", pv_typed::strain, ids::pv_strain, "0.02", nullptr, vumocalc::efc_strain_pv},
      {"F = 180 at f = 0.02", pv_typed::normp, ids::pv_normp, "180", "0.02", vumocalc::efc_normp_pv},
      {"the reference state", pv_typed::reference, 0, nullptr, nullptr, nullptr},
  };
  const EOS_TYPE file = read_fixture("bm3_volume.eos");
  ASSERT_NE(file.vcv(1, 2), 0.0f) << "the fixture has covariances";
  for (float scale : {1.0f, 100.0f}) {
    const EOS_TYPE e = scaled_vcv(file, scale);
    for (const pv_row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + ", matrix x " + std::to_string(scale));
      show(e);
      if (r.typed_f) {
        kit::WDialogSelect(ids::dlg_pv);
        kit::WDialogPutString(ids::pv_strain, r.typed_f);
      }
      if (r.handler) enter(r.field, r.typed, r.handler);
      if (r.handler) {
        ASSERT_EQ(status(), " ");
      }
      const double x = r.typed ? std::stod(r.typed) : 0.0;
      const double fx = r.typed_f ? std::stod(r.typed_f) : 0.0;

      for (const pv_esd& q : pv_esds) {
        SCOPED_TRACE(q.what);
        const std::string label = text(q.label);
        if (pv_held(r.kind, x, q.label)) {
          EXPECT_EQ(label, vumocalc::esd_text(0.0f, q.decimals));
          continue;
        }
        const double expected =
            propagated(e, [&](const EOS_TYPE& s) { return q.of(pv_state(s, r.kind, x, fx)); });
        EXPECT_TRUE(shows_esd(label, expected, q.decimals)) << label;
        if (scale > 1.0f) {
          EXPECT_GT(expected, 0.5 * std::pow(10.0, -q.decimals)) << "the row shows a number, not 0";
        }
      }
    }
  }
}

TEST_F(PvPage, VolumeAndModulusEsdsAtATypedPressureAreTheEnginesOwn) {
  const EOS_TYPE e = read_fixture("bm3_volume.eos");
  show(e);
  for (const char* p : {"3", "10", "25"}) {
    SCOPED_TRACE(p);
    enter(ids::pv_press, p, vumocalc::efc_press_pv);
    pelk_eos::eos_property_vector s{};
    pelk_eos::eos_cal_esd(s, std::stof(p), t298, e);
    EXPECT_EQ(text(ids::pv_esd_volume), vumocalc::esd_text(s(1), 4));
    EXPECT_EQ(text(ids::pv_esd_k), vumocalc::esd_text(s(2), 4));
    EXPECT_EQ(text(ids::pv_esd_kprime), vumocalc::esd_text(s(3), 4));
  }
}

// BM4 with K'' = 0 and a matrix for V0, K0 and K', K'' fixed, refined
// without a variance, or refined with one: K'' = 0 is an ordinary value
// (a save writes a small K'' so), and the esds may not take the EoS out of
// its range. The values are those of the EoS without a matrix, every esd
// is a number, that of the propagation in double, and nothing is wrong.
TEST_F(PvPage, AParameterAtZeroLeavesTheValuesAndEveryEsd) {
  const EOS_TYPE plain = make_eos(2, 4, 100.0f, 140.0f, 4.5f, 0.0f);
  // The matrix of V0, K0 and K', K0 and K' correlated.
  const auto refine = [](EOS_TYPE& e, int i, float sigma) {
    e.iref(i) = 1;
    e.esd(i) = sigma;
    e.vcv(i, i) = sigma * sigma;
  };
  EOS_TYPE fixed = plain;
  refine(fixed, 1, 0.05f);
  refine(fixed, 2, 2.0f);
  refine(fixed, 3, 0.15f);
  fixed.vcv(2, 3) = fixed.vcv(3, 2) = -0.24f;
  EOS_TYPE refined_without = fixed;
  refined_without.iref(4) = 1;
  EOS_TYPE refined_with = fixed;
  refine(refined_with, 4, 0.01f);
  refined_with.vcv(3, 4) = refined_with.vcv(4, 3) = -0.0009f;
  struct matrix_case {
    const char* name;
    const EOS_TYPE& e;
  };
  const matrix_case cases[] = {{"K'' fixed", fixed},
                               {"K'' refined without a variance", refined_without},
                               {"K'' refined with a variance", refined_with}};
  const pv_row rows[] = {
      {"P = 8", pv_typed::press, ids::pv_press, "8", nullptr, vumocalc::efc_press_pv},
      {"P = 10", pv_typed::press, ids::pv_press, "10", nullptr, vumocalc::efc_press_pv},
      {"P = 15", pv_typed::press, ids::pv_press, "15", nullptr, vumocalc::efc_press_pv},
      {"P = 20", pv_typed::press, ids::pv_press, "20", nullptr, vumocalc::efc_press_pv},
      {"V = 92", pv_typed::volume, ids::pv_volume, "92", nullptr, vumocalc::efc_volume_pv},
      {"F = 150 at f = 0.03", pv_typed::normp, ids::pv_normp, "150", "0.03", vumocalc::efc_normp_pv},
  };
  const int value_fields[] = {ids::pv_press, ids::pv_volume, ids::pv_vv0, ids::pv_strain,
                              ids::pv_normp, ids::pv_k,      ids::pv_kprime};
  const auto typed_f = [](const pv_row& r) {
    if (!r.typed_f) return;
    kit::WDialogSelect(ids::dlg_pv);
    kit::WDialogPutString(ids::pv_strain, r.typed_f);
  };
  for (const pv_row& r : rows) {
    show(plain);
    typed_f(r);
    enter(r.field, r.typed, r.handler);
    ASSERT_EQ(status(), " ") << r.name;
    std::vector<std::string> values;
    for (int f : value_fields) values.push_back(text(f));
    for (const matrix_case& c : cases) {
      SCOPED_TRACE(std::string(r.name) + ", " + c.name);
      show(c.e);
      typed_f(r);
      enter(r.field, r.typed, r.handler);
      EXPECT_EQ(status(), " ");
      for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(text(value_fields[i]), values[i]) << "field " << i;
      const double x = std::stod(r.typed);
      const double fx = r.typed_f ? std::stod(r.typed_f) : 0.0;
      for (const pv_esd& q : pv_esds) {
        SCOPED_TRACE(q.what);
        const std::string label = text(q.label);
        ASSERT_EQ(label.rfind("Esd: ", 0), 0u) << "'" << label << "'";
        if (pv_held(r.kind, x, q.label)) {
          EXPECT_EQ(label, vumocalc::esd_text(0.0f, q.decimals));
          continue;
        }
        const double expected =
            propagated(c.e, [&](const EOS_TYPE& s) { return q.of(pv_state(s, r.kind, x, fx)); });
        EXPECT_TRUE(shows_esd(label, expected, q.decimals)) << label;
      }
    }
  }
}

// A refined K'' at values small against its esd (0, +-1e-7 to +-1e-4) and
// at an ordinary value, K'' correlated with V0, K0 and K': every esd at
// P = 8 and 20 is that of the propagation in double, continuous through 0.
TEST_F(PvPage, EsdsBesideAKppSmallAgainstItsEsdAreThoseOfThePropagation) {
  std::vector<float> kpps(std::begin(kalvor7_test::small_values), std::end(kalvor7_test::small_values));
  kpps.push_back(-0.045f);
  for (const float kpp : kpps) {
    const EOS_TYPE e = kalvor7_test::bm4_correlated(kpp);
    for (const char* typed : {"8", "20"}) {
      SCOPED_TRACE("K'' " + std::to_string(kpp) + ", P = " + typed);
      show(e);
      enter(ids::pv_press, typed, vumocalc::efc_press_pv);
      ASSERT_EQ(status(), " ");
      const double x = std::stod(typed);
      for (const pv_esd& q : pv_esds) {
        SCOPED_TRACE(q.what);
        if (pv_held(pv_typed::press, x, q.label)) continue;
        const double expected =
            propagated(e, [&](const EOS_TYPE& r) { return q.of(pv_state(r, pv_typed::press, x, 0.0)); });
        EXPECT_TRUE(shows_esd(text(q.label), expected, q.decimals)) << text(q.label);
      }
    }
  }
}

// Murnaghan EoS under tension near -K0/K'. The pyrope fit as Murnaghan
// (K0/K' = 38.76) at P = -38.5: a step of K0 by 1% crosses the limit, a
// smaller one does not, and every esd is found, that of the propagation
// (V's about 4963, K's 5.44). Just above -K0/K' no step of K0 or K' small
// enough keeps the stepped EoS a volume: the values are those of the EoS
// without a matrix, every esd but the typed P's is blank, and the status
// bar says which esds could not be found and why, not that the state was
// refused.
TEST_F(PvPage, AtTheEdgeOfTheEoSTheEsdsFoundAreShownAndTheStatusBarNamesThoseNotFound) {
  {
    SCOPED_TRACE("pyrope as Murnaghan at P = -38.5");
    EOS_TYPE pyrope = read_fixture("bm3_volume.eos");
    pyrope.imodel = 1;
    pelk_eos::set_eos_names(pyrope);
    pelk_eos::set_eos_use(pyrope);
    show(pyrope);
    enter(ids::pv_press, "-38.5", vumocalc::efc_press_pv);
    EXPECT_EQ(status(), " ");
    // The state in closed form, V three times V0: V = V0 m^(-1/K'),
    // m = 1 + K'P/K0, and K = K0 + K'P. (f is negative there, and the
    // page's f and F are not its strain's.)
    const auto state = [](const EOS_TYPE& r) {
      const double p = -38.5, v0 = r.params(1), k0 = r.params(2), kp = r.params(3);
      pv_ref s{};
      s.v = v0 * std::pow(1.0 + kp * p / k0, -1.0 / kp);
      s.vv0 = s.v / v0;
      s.k = k0 + kp * p;
      s.kp = kp;
      return s;
    };
    for (const pv_esd& q : pv_esds) {
      if (q.label == ids::pv_esd_press || q.label == ids::pv_esd_strain || q.label == ids::pv_esd_normp) continue;
      SCOPED_TRACE(q.what);
      const double expected = propagated(pyrope, [&](const EOS_TYPE& r) { return q.of(state(r)); });
      EXPECT_TRUE(shows_esd(text(q.label), expected, q.decimals)) << text(q.label);
    }
  }

  const EOS_TYPE plain = make_eos(1, 3, 100.0f, 100.0f, 4.0f);
  const char* typed = "-24.9999";
  constexpr int value_fields[] = {ids::pv_volume, ids::pv_vv0, ids::pv_strain, ids::pv_normp, ids::pv_k,
                                  ids::pv_kprime};
  show(plain);
  enter(ids::pv_press, typed, vumocalc::efc_press_pv);
  ASSERT_EQ(status(), " ");
  std::vector<std::string> values;
  for (int f : value_fields) values.push_back(text(f));

  show(with_vcv(plain));
  enter(ids::pv_press, typed, vumocalc::efc_press_pv);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(text(value_fields[i]), values[i]) << "field " << i;
  EXPECT_EQ(text(ids::pv_esd_press), vumocalc::esd_text(0.0f, 3));
  for (const pv_esd& q : pv_esds) {
    if (q.label == ids::pv_esd_press) continue;
    EXPECT_TRUE(std::isnan(esd(q.label))) << q.what << ": " << text(q.label);
  }
  // Why: the EoS with K0 stepped has no volume at the state.
  EOS_TYPE stepped = eos1;
  stepped.params(2) -= 1.0e-3f;
  pelk_eos::init_err_eos();
  pelk_eos::get_volume(std::stof(typed), t298, stepped);
  ASSERT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(status(), "Esds of V, V/V0, f, F, K and K' could not be found: " +
                          pelk_string_utilities::trim(pelk_eos::err_eos_mess));
}

// ---- PVT page ------------------------------------------------------------------

class PvtEsds : public PvPage {
 protected:
  // The page as the event loop brings it up for this EoS.
  void show_pvt(const EOS_TYPE& e) {
    vumocalc::eos2 = e;
    kit::WDialogSelect(ids::dlg_main);
    kit::WDialogSetTab(ids::main_tabs, ids::dlg_pvt);
    kit::WDialogSelect(ids::dlg_pvt);
    vumocalc::w_menus_pvt();
    vumocalc::w_labels_pvt();
    vumocalc::w_eos_params_pvt();
    vumocalc::eos_pvt_off();
    vumocalc::w_cal_pvt();
    vumocalc::init_calc_pvt();
    vumocalc::active_fields_pvt(1);
  }
  std::string pvt_text(int id) {
    const kit::core::dialog_state* d = kit::core::find_dialog(ids::dlg_pvt);
    const kit::core::field_state* f = d ? d->field(id) : nullptr;
    return f ? f->text : std::string("(no field)");
  }
  void put_pvt(int id, const std::string& typed) {
    ASSERT_TRUE(kit::core::user_edit(ids::dlg_pvt, id, typed)) << "field " << id << " is closed";
  }
  void enter_pvt(int id, const std::string& typed, void (*handler)()) {
    put_pvt(id, typed);
    kit::WDialogSelect(ids::dlg_pvt);
    handler();
  }
};

struct pvt_ref {
  double p, v, vv0, v0t, vp0, k, kp, alpha;
};

enum class pvt_typed { conditions, volume, ratio, reference };

// The state of a PVT row as a function of the parameters, from P and T, or
// V or V/V00 and T.
pvt_ref pvt_state(const EOS_TYPE& e, pvt_typed kind, double x, double p, double t) {
  pvt_ref s{};
  const double tr = e.tref;
  const double v00 = ref::volume(e, 0.0, tr);
  switch (kind) {
    case pvt_typed::conditions:
    case pvt_typed::reference:
      s.p = p;
      s.v = ref::volume(e, p, t);
      break;
    case pvt_typed::volume:
      s.v = x;
      s.p = ref::background_pressure(e, x, t);
      break;
    case pvt_typed::ratio:
      s.v = x * v00;
      s.p = ref::background_pressure(e, s.v, t);
      break;
  }
  s.vv0 = s.v / v00;
  s.v0t = ref::volume(e, 0.0, t);
  s.vp0 = ref::volume(e, s.p, tr);
  s.k = ref::bulk_modulus(e, s.p, t);
  s.kp = ref::kprime(e, s.p, t);
  s.alpha = ref::expansion(e, s.p, t);
  return s;
}

struct pvt_row {
  const char* name;
  pvt_typed kind;
  const char* t;  // typed into the temperature field first
  const char* p;  // typed into the pressure field first
  int field;      // then this one, with its handler
  const char* typed;
  void (*handler)();
};

struct pvt_esd {
  const char* what;
  int label, decimals;
  double (*of)(const pvt_ref&);
};
const pvt_esd pvt_esds[] = {
    {"P", ids::pvt_esd_press, 3, [](const pvt_ref& s) { return s.p; }},
    {"V", ids::pvt_esd_volume, 4, [](const pvt_ref& s) { return s.v; }},
    {"V/V00", ids::pvt_esd_vv0, 5, [](const pvt_ref& s) { return s.vv0; }},
    {"V0T", ids::pvt_esd_v0t, 5, [](const pvt_ref& s) { return s.v0t; }},
    {"VP0", ids::pvt_esd_vp0, 5, [](const pvt_ref& s) { return s.vp0; }},
    {"K", ids::pvt_esd_k, 4, [](const pvt_ref& s) { return s.k; }},
    {"K'", ids::pvt_esd_kprime, 4, [](const pvt_ref& s) { return s.kp; }},
    {"alpha x 1e5", ids::pvt_esd_alpha, 4, [](const pvt_ref& s) { return 1e5 * s.alpha; }},
};

// Whether what was given fixes the quantity of the label.
bool pvt_held(pvt_typed kind, int label) {
  if (label == ids::pvt_esd_press) return kind == pvt_typed::conditions || kind == pvt_typed::reference;
  if (label == ids::pvt_esd_volume) return kind == pvt_typed::volume;
  if (label == ids::pvt_esd_vv0) return kind == pvt_typed::ratio || kind == pvt_typed::reference;
  return false;
}

TEST_F(PvtEsds, EveryEsdIsThePropagatedEsdWithWhatWasGivenHeldExact) {
  const pvt_row rows[] = {
      {"T = 700 with P = 3", pvt_typed::conditions, nullptr, "3.0", ids::pvt_temp, "700.0", vumocalc::efc_temp_pvt},
      {"P = 3 at 700 K", pvt_typed::conditions, "700.0", nullptr, ids::pvt_press, "3.0", vumocalc::efc_press_pvt},
      {"P = 3 at Tref", pvt_typed::conditions, "298.0", nullptr, ids::pvt_press, "3.0", vumocalc::efc_press_pvt},
      {"V = 42.8 at 700 K", pvt_typed::volume, "700.0", nullptr, ids::pvt_volume, "42.8", vumocalc::efc_volume_pvt},
      {"V/V00 = 0.98 at 700 K", pvt_typed::ratio, "700.0", nullptr, ids::pvt_vv0, "0.98", vumocalc::efc_vv0_pvt},
      {"the reference state", pvt_typed::reference, nullptr, nullptr, 0, nullptr, nullptr},
  };
  const EOS_TYPE file = read_fixture("pvt_berman_cross.eos");
  ASSERT_NE(file.vcv(1, 10), 0.0f) << "the fixture has covariances";
  for (float scale : {1.0f, 100.0f}) {
    const EOS_TYPE e = scaled_vcv(file, scale);
    for (const pvt_row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + ", matrix x " + std::to_string(scale));
      show_pvt(e);
      if (r.t) put_pvt(ids::pvt_temp, r.t);
      if (r.p) put_pvt(ids::pvt_press, r.p);
      if (r.handler) enter_pvt(r.field, r.typed, r.handler);
      if (r.handler) {
        ASSERT_EQ(status(), " ");
      }
      const double x = r.kind == pvt_typed::volume || r.kind == pvt_typed::ratio ? std::stod(r.typed) : 0.0;
      const double p = r.kind == pvt_typed::conditions ? std::stod(r.p ? r.p : r.typed) : 0.0;
      const double t = r.kind == pvt_typed::reference ? e.tref : std::stod(r.t ? r.t : r.typed);

      for (const pvt_esd& q : pvt_esds) {
        SCOPED_TRACE(q.what);
        const std::string label = pvt_text(q.label);
        if (pvt_held(r.kind, q.label)) {
          EXPECT_EQ(label, vumocalc::esd_text(0.0f, q.decimals));
          continue;
        }
        const double expected =
            propagated(e, [&](const EOS_TYPE& s) { return q.of(pvt_state(s, r.kind, x, p, t)); });
        EXPECT_TRUE(shows_esd(label, expected, q.decimals)) << label;
      }
    }
  }
}

// The fixture with every pair of its refined parameters correlated: the
// covariance rho^|a-b| sigma_a sigma_b over the refined slots in order,
// with alternating signs (positive definite for |rho| < 1).
EOS_TYPE fully_correlated(EOS_TYPE e, double rho) {
  std::vector<int> slots;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
    if (e.iref(i) != 0) slots.push_back(i);
  for (std::size_t a = 0; a < slots.size(); ++a)
    for (std::size_t b = 0; b < slots.size(); ++b) {
      if (a == b) continue;
      const double sa = std::sqrt(double(e.vcv(slots[a], slots[a])));
      const double sb = std::sqrt(double(e.vcv(slots[b], slots[b])));
      const int gap = static_cast<int>(a > b ? a - b : b - a);
      const double sign = gap % 2 == 0 ? 1.0 : -1.0;
      e.vcv(slots[a], slots[b]) = static_cast<float>(sign * std::pow(rho, gap) * sa * sb);
    }
  return e;
}

// The expansion's esd at P = 5 GPa and 700 K, at the states of the other
// inputs there and at the reference state, is that of alpha through the
// whole matrix: within 1% of the propagation in double. The fixture's fit
// is sharpened in the expansion coefficients (their variances a hundredth
// of the file's), so that the moduli K0, K' and dK/dT carry most of the
// expansion's variance: a change of alpha with them that is lost in the
// rounding of alpha shows here.
TEST_F(PvtEsds, ExpansionEsdIsThatOfAlphaThroughTheWholeMatrix) {
  EOS_TYPE sharp = read_fixture("pvt_berman_cross.eos");
  for (int i : {10, 11}) sharp.vcv(i, i) *= 0.01f;
  const pvt_row rows[] = {
      {"P = 5 at 700 K", pvt_typed::conditions, "700.0", nullptr, ids::pvt_press, "5.0", vumocalc::efc_press_pvt},
      {"T = 700 with P = 5", pvt_typed::conditions, nullptr, "5.0", ids::pvt_temp, "700.0", vumocalc::efc_temp_pvt},
      {"V = 42.5 at 700 K", pvt_typed::volume, "700.0", nullptr, ids::pvt_volume, "42.5", vumocalc::efc_volume_pvt},
      {"V/V00 = 0.975 at 700 K", pvt_typed::ratio, "700.0", nullptr, ids::pvt_vv0, "0.975", vumocalc::efc_vv0_pvt},
      {"the reference state", pvt_typed::reference, nullptr, nullptr, 0, nullptr, nullptr},
  };
  for (const double rho : {0.0, 0.6, -0.6}) {
    // Esds ten times the file's, so that the label's four decimals carry
    // three digits.
    const EOS_TYPE e = scaled_vcv(fully_correlated(sharp, rho), 100.0f);
    for (const pvt_row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + ", rho " + std::to_string(rho));
      show_pvt(e);
      if (r.t) put_pvt(ids::pvt_temp, r.t);
      if (r.p) put_pvt(ids::pvt_press, r.p);
      if (r.handler) {
        enter_pvt(r.field, r.typed, r.handler);
        ASSERT_EQ(status(), " ");
      }
      const bool by_value = r.kind == pvt_typed::volume || r.kind == pvt_typed::ratio;
      const double x = by_value ? std::stod(r.typed) : 0.0;
      const double p = r.kind == pvt_typed::conditions ? 5.0 : 0.0;
      const double t = r.kind == pvt_typed::reference ? e.tref : 700.0;
      const double expected =
          1e5 * propagated(e, [&](const EOS_TYPE& s) { return pvt_state(s, r.kind, x, p, t).alpha; });
      const std::string label = pvt_text(ids::pvt_esd_alpha);
      ASSERT_EQ(label.rfind("Esd: ", 0), 0u) << label;
      EXPECT_NEAR(std::stod(label.substr(5)), expected, 0.01 * expected) << label;
    }
  }
}

// A refined dK/dT of 0 with a variance of its own, at P = 5 and 350 and
// 700 K from each input: every esd is a number, that of the propagation in
// double (alpha's within 1%), and nothing is wrong.
TEST_F(PvtEsds, ARefinedDkdtOfZeroLeavesEveryEsd) {
  EOS_TYPE e = scaled_vcv(read_fixture("pvt_berman_cross.eos"), 100.0f);
  ASSERT_NE(e.iref(8), 0);
  ASSERT_GT(e.vcv(8, 8), 0.0f);
  e.params(8) = 0.0f;
  const pvt_row rows[] = {
      {"P = 5 at 350 K", pvt_typed::conditions, "350.0", nullptr, ids::pvt_press, "5.0", vumocalc::efc_press_pvt},
      {"T = 350 with P = 5", pvt_typed::conditions, nullptr, "5.0", ids::pvt_temp, "350.0", vumocalc::efc_temp_pvt},
      {"P = 5 at 700 K", pvt_typed::conditions, "700.0", nullptr, ids::pvt_press, "5.0", vumocalc::efc_press_pvt},
      {"T = 700 with P = 5", pvt_typed::conditions, nullptr, "5.0", ids::pvt_temp, "700.0", vumocalc::efc_temp_pvt},
      {"V = 42.5 at 700 K", pvt_typed::volume, "700.0", nullptr, ids::pvt_volume, "42.5", vumocalc::efc_volume_pvt},
      {"V/V00 = 0.975 at 700 K", pvt_typed::ratio, "700.0", nullptr, ids::pvt_vv0, "0.975", vumocalc::efc_vv0_pvt},
  };
  for (const pvt_row& r : rows) {
    SCOPED_TRACE(r.name);
    show_pvt(e);
    if (r.t) put_pvt(ids::pvt_temp, r.t);
    if (r.p) put_pvt(ids::pvt_press, r.p);
    enter_pvt(r.field, r.typed, r.handler);
    EXPECT_EQ(status(), " ");
    const bool by_value = r.kind == pvt_typed::volume || r.kind == pvt_typed::ratio;
    const double x = by_value ? std::stod(r.typed) : 0.0;
    const double p = 5.0;
    const double t = std::stod(r.t ? r.t : r.typed);
    for (const pvt_esd& q : pvt_esds) {
      SCOPED_TRACE(q.what);
      const std::string label = pvt_text(q.label);
      ASSERT_EQ(label.rfind("Esd: ", 0), 0u) << "'" << label << "'";
      if (pvt_held(r.kind, q.label)) {
        EXPECT_EQ(label, vumocalc::esd_text(0.0f, q.decimals));
        continue;
      }
      const double expected = propagated(e, [&](const EOS_TYPE& s) { return q.of(pvt_state(s, r.kind, x, p, t)); });
      EXPECT_TRUE(shows_esd(label, expected, q.decimals)) << label;
      if (q.label == ids::pvt_esd_alpha) {
        EXPECT_NEAR(std::stod(label.substr(5)), expected, 0.01 * expected) << label;
      }
    }
  }
}

TEST_F(PvtEsds, SaljeExpansionEsdIsThatOfTheExpansionShown) {
  // BM3 with the Salje expansion and no cross term, only p1 refined: the
  // esd of alpha from its closed form.
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = 2;
  e.iorder = 3;
  e.itherm = 5;
  pelk_eos::set_eos_names(e);
  pelk_eos::init_eos_thermal(e);
  e.params(1) = 100.0f;
  e.params(2) = 150.0f;
  e.params(3) = 4.5f;
  e.params(10) = 3.0e-5f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  e.iref(10) = 1;
  e.vcv(10, 10) = 1.0e-12f;
  show_pvt(e);
  put_pvt(ids::pvt_temp, "400.0");
  enter_pvt(ids::pvt_press, "1.0", vumocalc::efc_press_pvt);
  ASSERT_EQ(status(), " ");
  const double expected = kalvor7_test::reference::salje_expansion_esd(e.params(1), e.params(10), e.params(11), 400.0,
                                                                      e.vcv(10, 10));
  EXPECT_TRUE(shows_esd(pvt_text(ids::pvt_esd_alpha), 1e5 * expected, 4)) << pvt_text(ids::pvt_esd_alpha);
}


// A refined dK/dT at values small against its esd (0, +-1e-7 to +-1e-4)
// and at an ordinary value, dK/dT correlated with K0 and K': every esd at
// P = 5 and 350 and 700 K, and at a volume, is that of the propagation in
// double (alpha's within 1%), continuous through 0.
TEST_F(PvtEsds, EsdsBesideADkdtSmallAgainstItsEsdAreThoseOfThePropagation) {
  std::vector<float> dkdts(std::begin(kalvor7_test::small_values), std::end(kalvor7_test::small_values));
  dkdts.push_back(-0.021f);
  const pvt_row rows[] = {
      {"P = 5 at 350 K", pvt_typed::conditions, "350.0", nullptr, ids::pvt_press, "5.0", vumocalc::efc_press_pvt},
      {"P = 5 at 700 K", pvt_typed::conditions, "700.0", nullptr, ids::pvt_press, "5.0", vumocalc::efc_press_pvt},
      {"V = 280 at 700 K", pvt_typed::volume, "700.0", nullptr, ids::pvt_volume, "280.0", vumocalc::efc_volume_pvt},
  };
  for (const float dkdt : dkdts) {
    const EOS_TYPE e = kalvor7_test::berman_dkdt_correlated(dkdt);
    for (const pvt_row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + ", dK/dT " + std::to_string(dkdt));
      show_pvt(e);
      put_pvt(ids::pvt_temp, r.t);
      enter_pvt(r.field, r.typed, r.handler);
      ASSERT_EQ(status(), " ");
      const bool by_volume = r.kind == pvt_typed::volume;
      const double x = by_volume ? std::stod(r.typed) : 0.0;
      const double p = by_volume ? 0.0 : 5.0;
      const double t = std::stod(r.t);
      for (const pvt_esd& q : pvt_esds) {
        SCOPED_TRACE(q.what);
        if (pvt_held(r.kind, q.label)) continue;
        const std::string label = pvt_text(q.label);
        const double expected = propagated(e, [&](const EOS_TYPE& s) { return q.of(pvt_state(s, r.kind, x, p, t)); });
        EXPECT_TRUE(shows_esd(label, expected, q.decimals)) << label;
        if (q.label == ids::pvt_esd_alpha) {
          ASSERT_EQ(label.rfind("Esd: ", 0), 0u) << label;
          EXPECT_NEAR(std::stod(label.substr(5)), expected, 0.01 * expected) << label;
        }
      }
    }
  }
}

// Two states under tension at the edge of their EoS. The EoS file at 700 K
// where K falls to K0/2: the EoS with K0 stepped fails the engine's check
// there, but its volumes and moduli exist, and every esd is found and is
// that of the propagation. Murnaghan + Berman at 500 K just above -K0/K':
// the EoS with K0 stepped has no volume there, the values stand as without
// a matrix, the esds of what depends on the volume at P are blank (V0(T)'s
// is found) and the status bar says which could not be found and why.
TEST_F(PvtEsds, AtTheEdgeOfTheEoSTheEsdsFoundAreShownAndTheStatusBarNamesThoseNotFound) {
  {
    SCOPED_TRACE("EoS file at 700 K");
    const EOS_TYPE e = read_fixture("pvt_berman_cross.eos");
    const float p = kalvor7_test::edge_under_tension(e, 700.0f, -11.8f, -20.0f);
    pelk_eos::init_err_eos();
    pelk_eos::eos_property_vector c{};
    pelk_eos::eos_cal_esd(c, p, 700.0f, e);
    ASSERT_TRUE(pelk_eos::err_eos) << "the engine's pass fails at " << p;
    char typed[32];
    std::snprintf(typed, sizeof typed, "%.9g", double(p));
    show_pvt(e);
    put_pvt(ids::pvt_temp, "700.0");
    enter_pvt(ids::pvt_press, typed, vumocalc::efc_press_pvt);
    EXPECT_EQ(status(), " ");
    for (const pvt_esd& q : pvt_esds) {
      SCOPED_TRACE(q.what);
      if (pvt_held(pvt_typed::conditions, q.label)) continue;
      const double expected =
          propagated(e, [&](const EOS_TYPE& s) { return q.of(pvt_state(s, pvt_typed::conditions, 0.0, p, 700.0)); });
      const std::string label = pvt_text(q.label);
      if (q.label != ids::pvt_esd_alpha) {
        EXPECT_TRUE(shows_esd(label, expected, q.decimals)) << label;
        continue;
      }
      // alpha, in wide steps of K0 where V(K0) bends sharply: within 1%.
      ASSERT_EQ(label.rfind("Esd: ", 0), 0u) << label;
      EXPECT_NEAR(std::stod(label.substr(5)), expected, 0.01 * expected) << label;
    }
  }

  SCOPED_TRACE("Murnaghan + Berman at 500 K");
  EOS_TYPE plain = make_eos(1, 3, 100.0f, 100.0f, 4.0f);
  plain.itherm = 1;
  pelk_eos::init_eos_thermal(plain);
  pelk_eos::set_eos_names(plain);
  plain.params(10) = 3.0e-5f;
  pelk_eos::set_eos_use(plain);
  pelk_eos::set_eos_implied_values(plain);
  EOS_TYPE e = with_vcv(plain);
  e.iref(10) = 1;
  e.vcv(10, 10) = 1.0e-12f;
  const float p = kalvor7_test::edge_under_tension(e, 500.0f, -20.0f, -30.0f);
  char typed[32];
  std::snprintf(typed, sizeof typed, "%.9g", double(p));
  constexpr int value_fields[] = {ids::pvt_volume, ids::pvt_vv0,    ids::pvt_v0t,   ids::pvt_vp0,
                                  ids::pvt_k,      ids::pvt_kprime, ids::pvt_alpha};
  show_pvt(plain);
  put_pvt(ids::pvt_temp, "500.0");
  enter_pvt(ids::pvt_press, typed, vumocalc::efc_press_pvt);
  ASSERT_EQ(status(), " ");
  std::vector<std::string> values;
  for (int f : value_fields) values.push_back(pvt_text(f));

  show_pvt(e);
  put_pvt(ids::pvt_temp, "500.0");
  enter_pvt(ids::pvt_press, typed, vumocalc::efc_press_pvt);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(pvt_text(value_fields[i]), values[i]) << "field " << i;
  for (const pvt_esd& q : pvt_esds) {
    SCOPED_TRACE(q.what);
    const std::string label = pvt_text(q.label);
    if (q.label == ids::pvt_esd_press) {
      EXPECT_EQ(label, vumocalc::esd_text(0.0f, q.decimals));
    } else if (q.label == ids::pvt_esd_v0t) {
      const double expected =
          propagated(e, [&](const EOS_TYPE& s) { return q.of(pvt_state(s, pvt_typed::conditions, 0.0, p, 500.0)); });
      EXPECT_TRUE(shows_esd(label, expected, q.decimals)) << label;
    } else {
      EXPECT_EQ(pelk_string_utilities::trim(label), "") << label;
    }
  }
  // Why: the EoS with K0 stepped fails its check at the state.
  EOS_TYPE stepped = e;
  stepped.params(2) -= 1.0e-3f;
  pelk_eos::init_err_eos();
  pelk_eos::physical_check(stepped, p, 500.0f);
  ASSERT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(status(), "Esds of V, V/V00, VP0, K, K' and alpha could not be found: " +
                          pelk_string_utilities::trim(pelk_eos::err_eos_mess));
}

}  // namespace
