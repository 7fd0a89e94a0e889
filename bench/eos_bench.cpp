// Time per call of get_pressure and get_volume, and of the moduli K and K',
// the thermal expansion and Cp, for a few representative EoS, each
// iteration one call, cycling over a grid of 0-20 GPa and 300-1500 K.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "../tests/eos/bench_fixtures.h"
#include "pelk_eos.h"

namespace {

using pelk_eos::EOS_TYPE;

// These wrappers give the fixtures short names that can serve as template arguments below.
EOS_TYPE bm3_berman() { return kalvor7_test::bench_bm3_berman(); }
EOS_TYPE vinet_hp() { return kalvor7_test::bench_vinet_hp(); }
EOS_TYPE tait_mgd() { return kalvor7_test::bench_tait_mgd(); }
EOS_TYPE bm3_landau() { return kalvor7_test::bench_bm3_landau(); }

struct state_point {
  float p, t, v;
};

// Makes 11 x 7 = 77 states, pressure outermost: ip 3 and it 2 give 6 GPa and 700 K at index 3 x 7
// + 2 = 23. The volumes are solved here, ahead of the timing, so the benchmarks that start from a
// volume get one that belongs to the state's pressure and temperature.
std::vector<state_point> grid(const EOS_TYPE& e) {
  std::vector<state_point> g;
  for (int ip = 0; ip <= 10; ++ip) {
    for (int it = 0; it <= 6; ++it) {
      const float p = 2.0f * static_cast<float>(ip);
      // With a transition in the EoS the temperature stays at 298 K, so each pressure appears
      // seven times and the grid keeps its 77 entries.
      const float t = e.itran > 0 ? 298.0f : 300.0f + 200.0f * static_cast<float>(it);
      // The error state is global to the library, so it is cleared before each solve.
      pelk_eos::init_err_eos();
      g.push_back({p, t, pelk_eos::get_volume(p, t, e)});
    }
  }
  return g;
}

// The EoS is a template argument, so each one becomes a benchmark function of its own that can be
// registered under its own name.
template <EOS_TYPE (*make)()>
void bm_get_pressure(benchmark::State& state) {
  const EOS_TYPE e = make();
  const std::vector<state_point> g = grid(e);
  std::size_t k = 0;
  for (auto _ : state) {
    const state_point& s = g[k];
    benchmark::DoNotOptimize(pelk_eos::get_pressure(s.v, s.t, e));
    // Steps to the next state and wraps from 76 back to 0 by a comparison, which costs less than a
    // division inside the timed loop.
    k = k + 1 == g.size() ? 0 : k + 1;
  }
  // Clears any error the timed calls left, so that it does not carry over into the next benchmark.
  pelk_eos::init_err_eos();
}

// The inverse of the pressure benchmark: the stored volume goes unused, and the call has to find
// it from pressure and temperature.
template <EOS_TYPE (*make)()>
void bm_get_volume(benchmark::State& state) {
  const EOS_TYPE e = make();
  const std::vector<state_point> g = grid(e);
  std::size_t k = 0;
  for (auto _ : state) {
    const state_point& s = g[k];
    benchmark::DoNotOptimize(pelk_eos::get_volume(s.p, s.t, e));
    k = k + 1 == g.size() ? 0 : k + 1;
  }
  pelk_eos::init_err_eos();
}

// One property at the grid's states.
using property_fn = float (*)(const state_point&, const EOS_TYPE&);

// The property is a compile-time argument too, so the compiler can call it directly and little
// besides the library's own work is timed.
template <EOS_TYPE (*make)(), property_fn property>
void bm_property(benchmark::State& state) {
  const EOS_TYPE e = make();
  const std::vector<state_point> g = grid(e);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(property(g[k], e));
    k = k + 1 == g.size() ? 0 : k + 1;
  }
  pelk_eos::init_err_eos();
}

// The two moduli are handed the volume already solved in grid, with the pressure as last argument.
// Expansion and heat capacity get only pressure and temperature, so their times are not directly
// comparable with these.
float bulk_modulus(const state_point& s, const EOS_TYPE& e) { return pelk_eos::k_cal(s.v, s.t, e, s.p); }
float kprime(const state_point& s, const EOS_TYPE& e) { return pelk_eos::kp_cal(s.v, s.t, e, s.p); }
float expansion(const state_point& s, const EOS_TYPE& e) { return pelk_eos::alpha_cal(s.p, s.t, e); }
float heat_capacity(const state_point& s, const EOS_TYPE& e) { return pelk_eos::get_cp(s.p, s.t, e); }

BENCHMARK(bm_get_pressure<bm3_berman>)->Name("get_pressure/BM3+Berman");
BENCHMARK(bm_get_pressure<vinet_hp>)->Name("get_pressure/Vinet+HP thermal pressure");
BENCHMARK(bm_get_pressure<tait_mgd>)->Name("get_pressure/Tait+MGD");
BENCHMARK(bm_get_pressure<bm3_landau>)->Name("get_pressure/BM3+Landau P");
BENCHMARK(bm_get_volume<bm3_berman>)->Name("get_volume/BM3+Berman");
BENCHMARK(bm_get_volume<vinet_hp>)->Name("get_volume/Vinet+HP thermal pressure");
BENCHMARK(bm_get_volume<tait_mgd>)->Name("get_volume/Tait+MGD");
BENCHMARK(bm_get_volume<bm3_landau>)->Name("get_volume/BM3+Landau P");
// The extra parentheses keep the preprocessor from taking the comma between the template arguments
// as one between macro arguments.
BENCHMARK((bm_property<bm3_berman, bulk_modulus>))->Name("k_cal/BM3+Berman");
BENCHMARK((bm_property<vinet_hp, bulk_modulus>))->Name("k_cal/Vinet+HP thermal pressure");
BENCHMARK((bm_property<tait_mgd, bulk_modulus>))->Name("k_cal/Tait+MGD");
BENCHMARK((bm_property<bm3_landau, bulk_modulus>))->Name("k_cal/BM3+Landau P");
BENCHMARK((bm_property<bm3_berman, kprime>))->Name("kp_cal/BM3+Berman");
BENCHMARK((bm_property<vinet_hp, kprime>))->Name("kp_cal/Vinet+HP thermal pressure");
BENCHMARK((bm_property<tait_mgd, kprime>))->Name("kp_cal/Tait+MGD");
BENCHMARK((bm_property<bm3_landau, kprime>))->Name("kp_cal/BM3+Landau P");
BENCHMARK((bm_property<bm3_berman, expansion>))->Name("alpha_cal/BM3+Berman");
BENCHMARK((bm_property<vinet_hp, expansion>))->Name("alpha_cal/Vinet+HP thermal pressure");
BENCHMARK((bm_property<tait_mgd, expansion>))->Name("alpha_cal/Tait+MGD");
BENCHMARK((bm_property<bm3_landau, expansion>))->Name("alpha_cal/BM3+Landau P");
BENCHMARK((bm_property<bm3_berman, heat_capacity>))->Name("get_cp/BM3+Berman");
BENCHMARK((bm_property<vinet_hp, heat_capacity>))->Name("get_cp/Vinet+HP thermal pressure");
BENCHMARK((bm_property<tait_mgd, heat_capacity>))->Name("get_cp/Tait+MGD");
BENCHMARK((bm_property<bm3_landau, heat_capacity>))->Name("get_cp/BM3+Landau P");

// One data point of a least-squares cycle: the numerical derivatives of the
// pressure in six refined parameters of a BM3 + Berman EoS (V0, K0, K',
// dK/dT, alpha0, alpha1), as the fitting engine asks for them.
void bm_deriv_partial_p_numeric(benchmark::State& state) {
  const EOS_TYPE e = kalvor7_test::bench_bm3_berman_dkdt();
  const std::vector<state_point> g = grid(e);
  // Declared outside the loop, so each call writes to the same vector and its construction is not
  // timed.
  pelk_eos::eos_real_vector td;
  std::size_t k = 0;
  for (auto _ : state) {
    const state_point& s = g[k];
    pelk_eos::deriv_partial_p_numeric(td, s.v, s.t, e);
    benchmark::DoNotOptimize(td);
    k = k + 1 == g.size() ? 0 : k + 1;
  }
  pelk_eos::init_err_eos();
}

BENCHMARK(bm_deriv_partial_p_numeric)->Name("deriv_partial_p_numeric/BM3+Berman, 6 refined, per point");

}  // namespace

BENCHMARK_MAIN();
