// The least-squares refinement of the synthetic BM3 + Berman + dK/dT data set
// (1000 P-V-T points, six parameters refined, sigma(P) weights), from its
// start values to convergence, as the Volume tab runs it with the cycle
// report on. Also the part of that time which is the fit's own work (all
// but the engine's pressures and derivatives, which are replayed from a
// recorded run), and the derivatives at one row.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "eos_kfit.h"
#include "kfit_synthetic.h"
#include "fit_tab/log_window.h"
#include "pelk_eos.h"
#include "pelk_numeric.h"
#include "state/vumo_parameters.h"

namespace {

namespace syn = kalvor7_test::synthetic;

// Passes the engine's answers through, keeping them in call order.
class recording final : public kalvor7::kfit_evaluator {
 public:
  float pressure(float x, float t, const pelk_eos::EOS_TYPE& eos, int kind, float hint) override {
    pressures.push_back(pelk_eos::get_pressure_x(x, t, eos, kind, hint));
    return pressures.back();
  }
  void derivatives(pelk_eos::eos_real_vector& td, float x, float t, pelk_eos::EOS_TYPE& eos, int kind) override {
    pelk_eos::deriv_partial_p_numeric(td, x, t, eos, kind);
    derivs.push_back(td);
  }
  std::vector<float> pressures;
  std::vector<pelk_eos::eos_real_vector> derivs;
};

// Gives the recorded answers back in the same order: the fit takes the same
// path without evaluating anything.
class replay final : public kalvor7::kfit_evaluator {
 public:
  explicit replay(const recording& r) : r_(r) {}
  void rewind() { np_ = nd_ = 0; }
  float pressure(float, float, const pelk_eos::EOS_TYPE&, int, float) override { return r_.pressures[np_++]; }
  void derivatives(pelk_eos::eos_real_vector& td, float, float, pelk_eos::EOS_TYPE&, int) override {
    td = r_.derivs[nd_++];
  }

 private:
  const recording& r_;
  std::size_t np_ = 0, nd_ = 0;
};

void run(kalvor7::kfit_evaluator* model, syn::data_set& d, pelk_eos::EOS_TYPE& e) {
  kalvor7::connect_fit_report();
  kalvor7::nlogline = 0;
  if (model) {
    kalvor7::least_squares_kfit(*model, d.table, d.kind, d.weights, syn::n_points, e, 1, 0.0f, 0.0f, false);
  } else {
    kalvor7::least_squares_kfit(d.table, d.kind, d.weights, syn::n_points, e, 1, 0.0f, 0.0f, false);
  }
  pelk_eos::init_err_eos();
}

void bm_synthetic_fit(benchmark::State& state) {
  pelk::set_flush_to_zero();
  syn::data_set d = syn::make_data();
  for (auto _ : state) {
    pelk_eos::EOS_TYPE e = syn::start_eos(1, 0, 0);
    run(nullptr, d, e);
    benchmark::DoNotOptimize(e.params);
  }
}

void bm_fit_own_work(benchmark::State& state) {
  pelk::set_flush_to_zero();
  syn::data_set d = syn::make_data();
  recording rec;
  pelk_eos::EOS_TYPE first = syn::start_eos(1, 0, 0);
  run(&rec, d, first);
  replay model(rec);
  for (auto _ : state) {
    pelk_eos::EOS_TYPE e = syn::start_eos(1, 0, 0);
    model.rewind();
    run(&model, d, e);
    benchmark::DoNotOptimize(e.params);
  }
  state.counters["cycles"] = static_cast<double>(rec.derivs.size()) / syn::n_points;
}

// The derivatives of one row in the fit's working record (in place), rows
// taken in turn from the data set.
void bm_row_derivatives(benchmark::State& state) {
  pelk::set_flush_to_zero();
  const syn::data_set d = syn::make_data();
  pelk_eos::EOS_TYPE e = syn::start_eos(1, 0, 0);
  for (std::size_t k = 0; k < syn::slots.size(); ++k) e.params(syn::slots[k]) = static_cast<float>(syn::truth[k]);
  pelk_eos::eos_real_vector td;
  int i = 1;
  for (auto _ : state) {
    pelk_eos::deriv_partial_p_numeric(td, d.table(i, kalvor7::KFIT_X), d.table(i, kalvor7::KFIT_T), e, 0);
    benchmark::DoNotOptimize(td);
    i = i == syn::n_points ? 1 : i + 1;
  }
  pelk_eos::init_err_eos();
}

BENCHMARK(bm_synthetic_fit)->Name("least_squares_kfit/synthetic 1000 points, 6 refined")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_fit_own_work)
    ->Name("least_squares_kfit/synthetic, evaluations replayed (the fit's own work)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bm_row_derivatives)->Name("deriv_partial_p_numeric/synthetic row, in place")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
