// The engine's answers, bit for bit: every evaluation routine (pressure,
// volume, moduli, expansion, heat capacities, the derivatives of least
// squares, the esds and the P-T table row) over a P-T grid of each fixture
// record, with the error and warning pair after each call, written as hex
// floats and compared line by line with tests/data/eos_recording. The files
// were written by the engine whose results every later change must keep:
// work on speed changes no bit here. Failing states are part of the record
// (Kroll beyond its range, Tait beyond its limit, a row whose esds fail,
// negative pressures where the compressional part gives up).
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "eos_esd_internal.h"
#include "eos_eval_internal.h"
#include "pelk_eos.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"
#include "pressure_fixtures.h"
#include "report_fixtures.h"
#include "report_golden.h"
#include "thread_count_scope.h"

namespace kalvor7_test {
namespace {

using pelk_eos::EOS_TYPE;
using pelk_eos::eos_real_vector;

// ---- Writing values ---------------------------------------------------------------

// A float as a hex float; a NaN also by its bits, which %a does not show.
std::string hex(float x) {
  char buf[48];
  if (std::isnan(x)) {
    std::snprintf(buf, sizeof buf, "nan:%08" PRIx32, std::bit_cast<std::uint32_t>(x));
  } else {
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(x));
  }
  return buf;
}

// A text quoted, with quotes, backslashes and control characters escaped.
std::string quote_text(const std::string& s) {
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
      q += buf;
    } else {
      q += c;
    }
  }
  return q + "\"";
}

// The slots of a parameter vector that are not +0, as "slot:value".
std::string nonzero_slots(const eos_real_vector& v) {
  std::string s;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
    if (std::bit_cast<std::uint32_t>(v(i)) == 0u) continue;
    s += ' ' + std::to_string(i) + ':' + hex(v(i));
  }
  return s.empty() ? " -" : s;
}

// A state header names the record and the state; then one line per call:
// the call (with its arguments where they are not the state's), what it
// returned, and the flags with their texts where either flag is set or a
// text is left (a routine that leaves a text behind is recorded too).
class recorder {
 public:
  void state(const std::string& record, float p, float t, float v) {
    out_ += "== " + record + "  P " + hex(p) + "  T " + hex(t) + "  V " + hex(v) + '\n';
  }
  void line(const std::string& call, const std::string& results) {
    out_ += call + " =" + results;
    if (pelk_eos::err_eos || !pelk_eos::err_eos_mess.empty()) {
      out_ += std::string(" | E") + (pelk_eos::err_eos ? "1 " : "0 ") + quote_text(pelk_eos::err_eos_mess);
    }
    if (pelk_eos::warn_eos || !pelk_eos::warn_eos_mess.empty()) {
      out_ += std::string(" | W") + (pelk_eos::warn_eos ? "1 " : "0 ") + quote_text(pelk_eos::warn_eos_mess);
    }
    out_ += '\n';
  }
  void value(const std::string& call, float r) { line(call, ' ' + hex(r)); }

  const std::string& text() const { return out_; }

 private:
  std::string out_;
};

// ---- Records ------------------------------------------------------------------------

struct recorded_eos {
  std::string name;
  EOS_TYPE eos;
  std::vector<float> pressures, temperatures;
  bool modulus_data = false;  // also the derivatives at moduli data points
};

// A record without variances gets them for every parameter in use (1% of the
// value, or 0.01 for a zero value) and one covariance, so that the esds and
// the refined-parameter derivatives carry every parameter's effect.
void give_variances(EOS_TYPE& e) {
  if (pelk_math_general::trace_r(e.vcv) > pelk::tiny) return;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
    if (e.iuse(i) != 1) continue;
    const float p = e.params(i);
    const float s = std::fabs(p) > pelk::tiny ? 0.01f * std::fabs(p) : 0.01f;
    refine(e, i, s);
  }
  if (e.iref(1) == 1 && e.iref(2) == 1) covariance(e, 1, 2, 0.1f * e.esd(1) * e.esd(2));
}

recorded_eos entry(std::string name, EOS_TYPE e, std::vector<float> pressures, std::vector<float> temperatures,
                   bool modulus_data = false) {
  give_variances(e);
  return {std::move(name), std::move(e), std::move(pressures), std::move(temperatures), modulus_data};
}

// A pressure-fixture record made ready as a program has it: use flags and
// implied values for its models.
EOS_TYPE ready(EOS_TYPE e) {
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// Landau transition of the given kind on a record: P only at 5 GPa, T only
// at 800 K, PVT along 800 K + 20 K/GPa.
EOS_TYPE with_landau(EOS_TYPE e, int itran) {
  e.itran = itran;
  pelk_eos::init_eos_transition(e);
  e.params(20) = 1.0f;
  e.params(21) = itran == 1 ? 5.0f : 800.0f;
  e.params(22) = itran == 3 ? 20.0f : 0.0f;
  e.params(23) = itran == 3 ? 0.5f : 0.0f;
  const float scale = itran == 3 ? 0.05f : 1.0f;
  e.params(24) = 0.01f * scale;
  e.params(25) = 0.5f;
  e.params(26) = 0.004f * scale;
  e.params(27) = 0.7f;
  return ready(e);
}

// A BM3 record with thermal model itherm under the Hellfrich-Conn cross term
// (for Kroll, k is then delta).
EOS_TYPE hellfrich_conn(int itherm, float delta, float delta_prime) {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], itherm);
  e.icross = 2;
  pelk_eos::init_eos_cross(e);
  e = ready(e);
  e.params(8) = delta;
  e.params(9) = delta_prime;
  return e;
}

// Kroll whose form has no V0 a little above 370 K.
EOS_TYPE kroll_short_range() {
  EOS_TYPE e = ready(make_thermal_eos(compression_cases[2], 4));
  e.params(10) = 2.0e-3f;
  e.params(11) = 500.0f;
  return e;
}

// Fei with alpha2 < 0: non-physical below sqrt(-alpha2/alpha0) = 141 K, so
// at 150 K the state passes but a perturbation of alpha0 does not.
EOS_TYPE fei_low_limit() {
  EOS_TYPE e = ready(make_thermal_eos(compression_cases[2], 2));
  e.params(10) = 2.5e-5f;
  e.params(11) = 1.0e-8f;
  e.params(12) = -0.5f;
  return e;
}

// ---- Families: one file each ----------------------------------------------------------

const std::vector<float> report_p{-0.5f, 0.0f, 2.0f, 8.0f, 19.8f};
const std::vector<float> report_t{298.0f, 700.0f, 1290.0f};
const std::vector<float> fixture_p{-1.0f, 0.0f, 5.0f};
const std::vector<float> fixture_t{300.0f, 900.0f};

std::vector<recorded_eos> report_records() {
  return {entry("bm3", bm3_eos(), report_p, {298.0f, 700.0f}, true),
          entry("linear", linear_eos(), report_p, {298.0f, 700.0f}, true),
          entry("pvt_berman", pvt_berman_eos(), report_p, report_t, true)};
}

std::vector<recorded_eos> report_mgd_records() {
  EOS_TYPE transition = mgd_eos();
  transition.itran = 1;
  pelk_eos::init_eos_transition(transition);
  finish_setup(transition);
  return {entry("mgd", mgd_eos(), {-0.5f, 0.0f, 8.0f, 19.8f}, {298.0f, 1290.0f}, true),
          entry("mgd_landau_p", transition, {2.0f, 8.0f}, {1000.0f})};
}

std::vector<recorded_eos> bench_records() {
  const std::vector<float> p{0.0f, 6.0f, 20.0f}, t{300.0f, 900.0f, 1500.0f};
  return {entry("bm3_berman", bench_bm3_berman(), p, t, true),
          entry("bm3_berman_dkdt", bench_bm3_berman_dkdt(), p, t, true),
          entry("vinet_hp", bench_vinet_hp(), p, t),
          entry("bm3_landau", bench_bm3_landau(), {0.0f, 6.0f, 7.99f, 8.0f, 12.0f}, {298.0f})};
}

std::vector<recorded_eos> bench_mgd_records() {
  return {entry("tait_mgd", bench_tait_mgd(), {0.0f, 6.0f, 20.0f}, {300.0f, 900.0f, 1500.0f}, true)};
}

// One compression model: alone, as a linear EoS where allowed, and under
// each thermal model (the mode models, whose esds cost the most, at fewer
// states).
std::vector<recorded_eos> compression_records(const compression_case& c) {
  std::vector<recorded_eos> r;
  r.push_back(entry("alone", ready(make_compression_eos(c)), fixture_p, {298.0f}));
  if (c.imodel != 6) r.push_back(entry("linear", ready(make_compression_eos(c, true)), fixture_p, {298.0f}));
  for (int itherm = 1; itherm <= 8; ++itherm) {
    const bool modes = itherm == 7 || itherm == 8;
    r.push_back(entry("thermal" + std::to_string(itherm), ready(make_thermal_eos(c, itherm)), {0.0f, 5.0f},
                      modes ? std::vector<float>{900.0f} : fixture_t));
  }
  return r;
}

std::vector<recorded_eos> special_records() {
  const compression_case bm3 = compression_cases[2];
  std::vector<recorded_eos> r;
  r.push_back(entry("kroll_hellfrich_conn", hellfrich_conn(4, 5.0f, 1.2f), fixture_p, {300.0f, 1000.0f}));
  r.push_back(entry("kroll_beyond_range", kroll_short_range(), {0.0f, 2.0f}, {310.0f, 370.0f, 500.0f}));
  r.push_back(entry("fei_hellfrich_conn", hellfrich_conn(2, 4.0f, 0.5f), fixture_p, fixture_t));
  // Non-physical below 141.42 K: at 141.43 K the state holds and alpha0 or
  // alpha2 stepped towards the limit fails at every step size.
  r.push_back(entry("fei_failing_esds", fei_low_limit(), {1.0f}, {141.43f, 150.0f, 300.0f}));
  r.push_back(entry("tait_beyond_limit", ready(make_compression_eos(compression_cases[10])),
                    {-20.0f, -12.0f, -5.0f}, {298.0f}));
  r.push_back(entry("linear_berman", ready(make_thermal_eos(bm3, 1, true)), fixture_p, fixture_t));
  r.push_back(entry("linear_kroll", ready(make_thermal_eos(bm3, 4, true)), fixture_p, fixture_t));
  r.push_back(entry("linear_salje", ready(make_thermal_eos(bm3, 5, true)), fixture_p, {5.0f, 300.0f}));
  r.push_back(entry("hp_molar", [&] {
    EOS_TYPE e = make_thermal_eos(bm3, 6);
    e.pscale_name = "GPa";
    e.vscale_name = "cm3/mol";
    return ready(e);
  }(), fixture_p, fixture_t));
  r.push_back(entry("mgd_three_modes", ready(three_mode_eos(7)), {0.0f, 5.0f}, {10.0f, 900.0f}));
  r.push_back(entry("einstein_three_modes", ready(three_mode_eos(8)), {5.0f}, {300.0f}));
  return r;
}

std::vector<recorded_eos> landau_records() {
  const compression_case bm3 = compression_cases[2];
  const compression_case murnaghan = compression_cases[0];
  std::vector<recorded_eos> r;
  for (int itran = 1; itran <= 3; ++itran) {
    const std::string kind = std::to_string(itran);
    r.push_back(entry("murnaghan_landau" + kind, with_landau(make_compression_eos(murnaghan), itran),
                      {0.0f, 3.0f, 4.99f, 6.0f}, {300.0f, 799.0f, 850.0f}));
    r.push_back(entry("bm3_berman_landau" + kind, with_landau(make_thermal_eos(bm3, 1), itran), {0.0f, 3.0f, 6.0f},
                      {300.0f, 850.0f}));
  }
  r.push_back(entry("mgd_landau2", with_landau(make_thermal_eos(bm3, 7), 2), {3.0f}, {850.0f}));
  return r;
}

std::vector<recorded_eos> table_records() {
  return {entry("ptv_table", table_eos_from_file("ptv_murnaghan_berman.dat", 7, 4), {1.0f, 5.0f, 13.0f, -1.0f}, {250.0f, 400.0f, 850.0f, 950.0f})};
}

// ---- The calls ----------------------------------------------------------------------------

// Each call starts with the flags clear, but for the ones marked "preset",
// which start with an error and a warning the caller left set. `first` is
// the first state of the record: the calls that repeat what another call
// already covers run there only.
void record_state(recorder& r, const recorded_eos& re, float p, float t, bool first) {
  using namespace pelk_eos;
  const EOS_TYPE& e = re.eos;
  init_err_eos();
  const float v = get_volume(p, t, e);
  r.state(re.name, p, t, v);
  r.value("get_volume", v);

  auto call = [&](const std::string& name, auto f) {
    init_err_eos();
    r.value(name, f());
  };
  auto check = [&](const std::string& name, auto f) {
    init_err_eos();
    f();
    r.line(name, "");
  };
  check("physical_check", [&] { physical_check(e, p, t); });
  call("get_pressure(V)", [&] { return get_pressure(v, t, e); });
  call("get_pressure(1.05 V)", [&] { return get_pressure(1.05f * v, t, e); });
  call("get_pressure(0.8 V)", [&] { return get_pressure(0.8f * v, t, e); });
  call("k_cal(V, T, P)", [&] { return k_cal(v, t, e, p); });
  call("k_cal(V, T)", [&] { return k_cal(v, t, e); });
  call("kp_cal(V, T, P)", [&] { return kp_cal(v, t, e, p); });
  call("kp_cal(V, T)", [&] { return kp_cal(v, t, e); });
  call("kpp_cal", [&] { return kpp_cal(v, t, e); });
  call("dkdt_cal", [&] { return dkdt_cal(p, t, e); });
  call("alpha_cal", [&] { return alpha_cal(p, t, e); });
  call("get_cp", [&] { return get_cp(p, t, e); });
  call("get_cv", [&] { return get_cv(p, t, e); });
  if (e.iosc(1) + e.iosc(2) > 0) {
    for (int i = 0; i <= 2; ++i) call("get_cv mode " + std::to_string(i), [&] { return get_cv(p, t, e, i); });
  }
  call("get_grun_th", [&] { return get_grun_th(p, t, e); });
  call("get_k", [&] { return get_k(p, t, e); });
  call("get_kp", [&] { return get_kp(p, t, e); });
  call("get_volume_k(1.3 K0)", [&] { return get_volume_k(1.3f * e.params(2), t, e); });
  call("normpressure_eos(0.01)", [&] { return normpressure_eos(0.01f, t, e); });
  check("pveos_check(1.05 V)", [&] { pveos_check(e, p, 1.05f * v, t, true); });
  check("pveos_check(P)", [&] { pveos_check(e, p, v, t, false); });
  check("physical_check(1.05 V)", [&] { physical_check(e, p, t, 1.05f * v); });

  // The derivative routines clear the flags themselves.
  eos_real_vector td;
  deriv_partial_p_numeric(td, v, t, e);
  r.line("deriv_partial_p_numeric", nonzero_slots(td));
  deriv_partial_p_numeric(td, v, t, e, 0, "ALL");
  r.line("deriv_partial_p_numeric ALL", nonzero_slots(td));
  init_err_eos();
  deriv_partial_p(td, v, t, e, 0, "ALL");
  r.line("deriv_partial_p ALL", nonzero_slots(td));
  if (re.modulus_data) {
    init_err_eos();
    const float k = k_cal(v, t, e, p);
    for (int kind = 1; kind <= 2; ++kind) {
      deriv_partial_p_numeric(td, k, t, e, kind);
      r.line("deriv_partial_p_numeric kind " + std::to_string(kind) + " at " + hex(k), nonzero_slots(td));
    }
  }
  if (first) {
    deriv_partial_p_numeric(td, v, t, e, 3);
    r.line("deriv_partial_p_numeric kind 3", nonzero_slots(td));
    init_err_eos();
    deriv_partial_p(td, v, t, e);
    r.line("deriv_partial_p", nonzero_slots(td));
    init_err_eos();
    transform_esd(td, p, t, e);
    r.line("transform_esd", nonzero_slots(td));
  }

  eos_property_vector six;
  auto six_values = [&six] {
    std::string s;
    for (int k = 1; k <= 6; ++k) s += ' ' + hex(six(k));
    return s;
  };
  init_err_eos();
  eos_cal(six, p, t, e);
  r.line("eos_cal", six_values());
  init_err_eos();
  eos_cal_esd(six, p, t, e);
  r.line("eos_cal_esd", six_values());
  std::string row;
  vumocal_text(p, t, "K", e, row);
  r.line("vumocal_text", ' ' + quote_text(row));

  auto preset = [] {
    init_err_eos();
    set_err_eos("earlier error");
    set_warn_eos("earlier warning");
  };
  auto call_preset = [&](const std::string& name, auto f) {
    preset();
    r.value(name + " preset", f());
  };
  call_preset("get_volume", [&] { return get_volume(p, t, e); });
  call_preset("get_pressure(V)", [&] { return get_pressure(v, t, e); });
  call_preset("k_cal(V, T, P)", [&] { return k_cal(v, t, e, p); });
  call_preset("kp_cal(V, T, P)", [&] { return kp_cal(v, t, e, p); });
  call_preset("alpha_cal", [&] { return alpha_cal(p, t, e); });
  call_preset("get_cp", [&] { return get_cp(p, t, e); });
  preset();
  physical_check(e, p, t);
  r.line("physical_check preset", "");
  if (first) {
    preset();
    transform_esd(td, p, t, e);
    r.line("transform_esd preset", nonzero_slots(td));
  }
  init_err_eos();
}

std::string record_family(const std::vector<recorded_eos>& records) {
  recorder r;
  for (const recorded_eos& re : records) {
    bool first = true;
    for (const float t : re.temperatures) {
      for (const float p : re.pressures) {
        record_state(r, re, p, t, first);
        first = false;
      }
    }
  }
  return r.text();
}

struct family {
  const char* name;
  std::vector<recorded_eos> (*records)();
};
void PrintTo(const family& f, std::ostream* os) { *os << f.name; }

std::vector<recorded_eos> compression(int i) { return compression_records(compression_cases[i]); }
template <int I>
std::vector<recorded_eos> compression_case_records() {
  return compression(I);
}

const family families[] = {
    {"report", report_records},
    {"report_mgd", report_mgd_records},
    {"bench", bench_records},
    {"bench_mgd", bench_mgd_records},
    {"special", special_records},
    {"landau", landau_records},
    {"ptv_table", table_records},
    {"Murnaghan", compression_case_records<0>},
    {"BM2", compression_case_records<1>},
    {"BM3", compression_case_records<2>},
    {"BM4", compression_case_records<3>},
    {"Vinet2", compression_case_records<4>},
    {"Vinet3", compression_case_records<5>},
    {"NS2", compression_case_records<6>},
    {"NS3", compression_case_records<7>},
    {"NS4", compression_case_records<8>},
    {"Tait2", compression_case_records<9>},
    {"Tait3", compression_case_records<10>},
    {"Tait4", compression_case_records<11>},
    {"APL2", compression_case_records<12>},
    {"APL3", compression_case_records<13>},
    {"APL4", compression_case_records<14>},
    {"Kumar", compression_case_records<15>},
};

std::filesystem::path recording_file(const std::string& name) {
  return std::filesystem::path(KALVOR7_TEST_DATA) / "eos_recording" / (name + ".txt");
}

// The first lines that differ, numbered from 1, with both versions.
std::string first_differences(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = lines_of(expected), b = lines_of(actual);
  std::string d;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 5; ++i) {
    const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
    if (x == y) continue;
    d += "line " + std::to_string(i + 1) + "\n  recorded: " + x + "\n  now:      " + y + '\n';
    ++shown;
  }
  return d;
}

class EosRecording : public ::testing::TestWithParam<family> {
 protected:
  void SetUp() override { pelk_eos::init_err_eos(); }
  void TearDown() override { pelk_eos::init_err_eos(); }
};

TEST_P(EosRecording, EveryBitAsRecorded) {
  const family& f = GetParam();
  const std::string actual = record_family(f.records());
  const std::filesystem::path file = recording_file(f.name);
  const std::string expected = std::filesystem::exists(file) ? read_file(file) : std::string();
  if (expected == actual) return;
  const std::filesystem::path dir = std::filesystem::path(KALVOR7_BUILD_DIR) / "eos_recording_actual";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / file.filename(), std::ios::binary) << actual;
  ADD_FAILURE() << file << " differs; output kept in " << (dir / file.filename()) << '\n'
                << first_differences(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Families, EosRecording, ::testing::ValuesIn(families),
                         [](const ::testing::TestParamInfo<family>& info) { return std::string(info.param.name); });

// The same records evaluated again, after others and in another order, give
// the same bits: nothing an evaluation leaves behind reaches the next.
TEST(EosRecordingRepeat, SecondEvaluationGivesTheSameBits) {
  const std::string first = record_family(bench_records()) + record_family(table_records());
  const std::string again_table = record_family(table_records());
  const std::string again_bench = record_family(bench_records());
  EXPECT_TRUE(first == again_bench + again_table) << first_differences(first, again_bench + again_table);
}

// ---- Searches shared over many states of one record --------------------------------------

// The six properties and their esds of each state, with the error and
// warning pair after each, evaluated with one search memo for all states of
// the record (as a P-T table evaluates them) or each state on its own.
std::string states_of(const recorded_eos& re, bool shared) {
  namespace ei = pelk_eos::eval_internal;
  recorder r;
  pelk_eos::eos_property_vector six;
  auto six_values = [&six] {
    std::string s;
    for (int k = 1; k <= 6; ++k) s += ' ' + hex(six(k));
    return s;
  };
  ei::search_memo memo;
  for (const float t : re.temperatures) {
    for (const float p : re.pressures) {
      r.state(re.name, p, t, 0.0f);
      pelk_eos::init_err_eos();
      six.fill(0.0f);
      if (shared) {
        const ei::unit_source units(re.eos, &memo);
        ei::evaluation ev(re.eos, ei::model_view::of(re.eos), units);
        pelk_eos::esd_internal::state_properties(ev, six, p, t);
        r.line("properties", six_values());
        pelk_eos::init_err_eos();
        const pelk_eos::esd_internal::state_esds s = pelk_eos::esd_internal::cal_esd(p, t, re.eos, units, nullptr, false);
        six = s.esd;
        pelk_eos::esd_internal::report(s);
      } else {
        pelk_eos::eos_cal(six, p, t, re.eos);
        r.line("properties", six_values());
        pelk_eos::init_err_eos();
        pelk_eos::eos_cal_esd(six, p, t, re.eos);
      }
      r.line("esds", six_values());
    }
  }
  pelk_eos::init_err_eos();
  return r.text();
}

// The searches of the mode models (the volumes where K vanishes at T and
// where it halves at Tref, for the record and each perturbed record) and of
// the thermal-pressure check are made once for all states: every bit, flag
// and text is what each state gives on its own. The states include negative
// pressures near the soft limit, where the searched volumes bound the K''
// step, and failing states.
TEST(EosRecordingTable, SharedSearchesGiveEveryStateItsOwnBits) {
  const compression_case bm3 = compression_cases[2], tait3 = compression_cases[10];
  std::vector<recorded_eos> records = {report_mgd_records().back()};
  records.push_back(entry("mgd_soft", mgd_eos(), {-9.0f, 0.0f, 8.0f}, {298.0f, 1290.0f}));
  records.push_back(entry("tait_mgd", bench_tait_mgd(), {0.0f, 20.0f}, {300.0f, 1500.0f}));
  for (recorded_eos& re : special_records()) {
    if (re.name == "mgd_three_modes" || re.name == "hp_molar") records.push_back(re);
  }
  for (const compression_case& c : {bm3, tait3}) {
    records.push_back(entry("thermal7", ready(make_thermal_eos(c, 7)), {-3.0f, 2.0f}, {300.0f, 1500.0f}));
  }
  for (const recorded_eos& re : records) {
    SCOPED_TRACE(re.name);
    const std::string alone = states_of(re, false), shared = states_of(re, true);
    EXPECT_TRUE(alone == shared) << first_differences(alone, shared);
  }
}

// The memo's contract with a search that counts its runs: a second search
// with the same record parameters, model view, target, T and tolerance is
// not run and leaves the value, flags and texts the first one left (a text
// written equal to the one met included); any other key runs it again, and
// a search that meets a flag set is always run.
TEST(EosSearchMemo, KeysFlagsAndTexts) {
  namespace ei = pelk_eos::eval_internal;
  using pelk_eos::err_eos;
  using pelk_eos::err_eos_mess;
  using pelk_eos::warn_eos;
  using pelk_eos::warn_eos_mess;
  const EOS_TYPE base = mgd_eos();
  EOS_TYPE other = base;
  other.params(2) = base.params(2) * 1.01f;
  struct outcome {
    bool err, warn;
    std::string err_mess, warn_mess;
    bool operator==(const outcome&) const = default;
  };
  auto now = [] { return outcome{err_eos, warn_eos, err_eos_mess, warn_eos_mess}; };
  struct search_case {
    const char* name;
    const char* raise_err;   // written by the search, or null
    const char* raise_warn;  // written by the search, or null
    const char* met_err;     // message the search meets
  };
  const search_case searches[] = {
      {"silent", nullptr, nullptr, "stale text"},
      {"error", "search failed", nullptr, "stale text"},
      {"warning", nullptr, "search doubted", ""},
      {"error equal to the met text", "same text", nullptr, "same text"},
  };
  for (const search_case& sc : searches) {
    SCOPED_TRACE(sc.name);
    ei::search_memo memo;
    int runs = 0;
    auto search = [&] {
      ++runs;
      if (sc.raise_err) pelk_eos::set_err_eos(sc.raise_err);
      if (sc.raise_warn) pelk_eos::set_warn_eos(sc.raise_warn);
      return 7.0f + static_cast<float>(runs);
    };
    auto ask = [&](const EOS_TYPE& e, const ei::model_view& mv, float target, float t, float tol,
                   const char* met) {
      pelk_eos::init_err_eos();
      err_eos_mess = met;
      warn_eos_mess = "stale warning";
      const ei::unit_source units(e, &memo);
      const ei::evaluation ev(e, mv, units);
      return memo.volume_at_modulus(ev, target, t, tol, search);
    };
    const ei::model_view mv = ei::model_view::of(base);
    const float first = ask(base, mv, 0.0f, 300.0f, 0.0f, sc.met_err);
    const outcome after_first = now();
    EXPECT_EQ(runs, 1);
    // Met again with another stale text: nothing runs, the same is left.
    const float again = ask(base, mv, 0.0f, 300.0f, 0.0f, "another stale text");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(again, first);
    outcome expected = after_first;
    if (!sc.raise_err) expected.err_mess = "another stale text";
    EXPECT_TRUE(now() == expected) << err_eos_mess << " / " << warn_eos_mess;
    // Each part of the key on its own runs the search again.
    ask(other, mv, 0.0f, 300.0f, 0.0f, "");
    ask(base, mv.without_thermal(), 0.0f, 300.0f, 0.0f, "");
    ask(base, mv, 80.0f, 300.0f, 0.0f, "");
    ask(base, mv, 0.0f, 301.0f, 0.0f, "");
    ask(base, mv, 0.0f, 300.0f, 0.001f, "");
    EXPECT_EQ(runs, 6);
    // A flag set before: the search runs, with the flag as it met it.
    for (const bool err_set : {true, false}) {
      pelk_eos::init_err_eos();
      if (err_set) pelk_eos::set_err_eos("earlier error");
      else pelk_eos::set_warn_eos("earlier warning");
      const ei::unit_source units(base, &memo);
      const ei::evaluation ev(base, mv, units);
      memo.volume_at_modulus(ev, 0.0f, 300.0f, 0.0f, search);
      EXPECT_TRUE(err_eos || warn_eos);
    }
    EXPECT_EQ(runs, 8);
  }
  pelk_eos::init_err_eos();
}

// ---- The P-T table against its rows on their own ----------------------------------------

// The body of write_vumocal for the grid of pa (inner) and ta built from the
// public routines one point at a time: a failed check gives its point and
// text, a row its text and then its error as a warning line.
std::string table_point_by_point(const std::vector<float>& pa, const std::vector<float>& ta, const EOS_TYPE& e) {
  using pelk_string_utilities::rformat;
  using pelk_string_utilities::rtrim;
  std::ostringstream out;
  pelk_eos::write_vumocal_header(e, out, "K");
  std::string row;
  for (const float t : ta) {
    for (const float p : pa) {
      pelk_eos::init_err_eos();
      pelk_eos::physical_check(e, p, t);
      if (pelk_eos::err_eos) {
        out << rtrim(rformat(p, 6)) << "  " << rtrim(rformat(t, 6)) << " :   " << rtrim(pelk_eos::err_eos_mess) << '\n';
        continue;
      }
      pelk_eos::vumocal_text(p, t, "K", e, row);
      out << row << '\n';
      if (pelk_eos::err_eos) out << "   *****WARNING:   " << rtrim(pelk_eos::err_eos_mess) << '\n';
    }
    out << "\n\n";
  }
  return out.str();
}

// Values min, min + step, ... up to max, with steps exact in float.
std::vector<float> axis(float min, float step, int n) {
  std::vector<float> a;
  for (int i = 0; i < n; ++i) a.push_back(min + static_cast<float>(i) * step);
  return a;
}

// A table evaluates the searches its points share once (the volumes where
// the modulus of a mode model vanishes at T or halves at Tref, for the
// record and each perturbed one): its rows, warnings and failed points are
// those of each point evaluated on its own, byte for byte. The records are
// those whose rows make these searches, with failing points and rows among
// them, and some that make none.
TEST(EosRecordingTable, TableRowsAreThePointsOnTheirOwn) {
  struct table_case {
    recorded_eos re;
    float pmin, pstep;
    int np;
    float tmin, tstep;
    int nt;
  };
  const compression_case bm3 = compression_cases[2], tait3 = compression_cases[10];
  std::vector<table_case> cases;
  for (recorded_eos& re : report_mgd_records()) cases.push_back({re, -0.5f, 4.25f, 3, 298.0f, 992.0f, 2});
  cases.push_back({bench_mgd_records()[0], 0.0f, 10.0f, 3, 300.0f, 600.0f, 2});
  for (recorded_eos& re : special_records()) {
    if (re.name == "mgd_three_modes") cases.push_back({re, 5.0f, 5.0f, 1, 10.0f, 890.0f, 2});
    if (re.name == "einstein_three_modes") cases.push_back({re, 0.0f, 5.0f, 2, 300.0f, 0.0f, 1});
    if (re.name == "hp_molar" || re.name == "kroll_beyond_range")
      cases.push_back({re, 0.0f, 1.0f, 2, 150.0f, 220.0f, 2});
    if (re.name == "fei_failing_esds") cases.push_back({re, 0.0f, 1.0f, 2, 141.43f, 220.0f, 2});
  }
  for (const compression_case& c : {bm3, tait3}) {
    cases.push_back({entry("thermal7", ready(make_thermal_eos(c, 7)), {}, {}), -2.0f, 4.0f, 3, 300.0f, 1200.0f, 2});
    cases.push_back({entry("thermal8", ready(make_thermal_eos(c, 8)), {}, {}), 0.0f, 5.0f, 2, 900.0f, 0.0f, 1});
  }
  int failing_points = 0;
  for (const table_case& c : cases) {
    const std::vector<float> pa = axis(c.pmin, c.pstep, c.np), ta = axis(c.tmin, c.tstep, c.nt);
    const std::string expected = table_point_by_point(pa, ta, c.re.eos);
    const std::string last_err = pelk_eos::err_eos_mess;
    // The rows computed on 1, 2 and 8 threads: the same table, and the
    // caller's pairs as the last point leaves them. Two threads cut a table
    // in other places than eight (a block of several points, sharing its
    // searches, starting inside the table); they are tried on one table of
    // the MGD records and on those with failed points or warning rows,
    // whose lines must keep their order across the cut.
    const bool cut_in_two = c.re.name == "mgd" || expected.find(" :   ") != std::string::npos ||
                            expected.find("*****WARNING") != std::string::npos;
    for (const int threads : {1, 2, 8}) {
      if (threads == 2 && !cut_in_two) continue;
      SCOPED_TRACE(c.re.name + " on " + std::to_string(threads) + " threads");
      const thread_count_scope scope(threads);
      std::ostringstream out;
      int npoints = 0;
      bool failed = false;
      pelk_eos::write_vumocal(pa.front(), pa.back(), c.pstep, ta.front(), ta.back(), c.nt > 1 ? c.tstep : 0.0f, "K",
                              c.re.eos, out, npoints, failed);
      EXPECT_EQ(npoints, c.np * c.nt);
      EXPECT_TRUE(out.str() == expected) << first_differences(expected, out.str());
      EXPECT_EQ(pelk_eos::err_eos_mess, last_err);
      if (failed && threads == 1) ++failing_points;
    }
  }
  // Tables with failed points or rows are among them.
  EXPECT_GE(failing_points, 2);
}

}  // namespace
}  // namespace kalvor7_test
