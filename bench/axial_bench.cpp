// Evaluating a monoclinic axial set with angle polynomial: the cell at one
// state, and the general-direction routines, which rebuild the cell at every
// point of their pressure and temperature grids.
#include <benchmark/benchmark.h>

#include "pelk_eos.h"

namespace {

// Linear records take a K' of 12 and an expansion of 1e-5, against 4.5 and 3e-5 for a volume: a
// linear modulus is three times the bulk one (3 x 4 = 12), and a length expands a third as much.
// The thermal type is set before init_eos_thermal, which gets nothing but the record, and
// params(10) after it, so the value here stands.
pelk_eos::EOS_TYPE member(float x0, float k0, bool linear) {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e, linear ? "linear" : "");
  e.imodel = 2;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  e.params(1) = x0;
  e.params(2) = k0;
  e.params(3) = linear ? 12.0f : 4.5f;
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  e.params(10) = linear ? 1.0e-5f : 3.0e-5f;
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// Fills the three axes and the polynomial of the second angle; set_cell_types comes last because
// it works on the filled cell.
pelk_eos::EOS_CELL_TYPE monoclinic() {
  pelk_eos::EOS_CELL_TYPE cell;
  pelk_eos::init_eos_cell_type(cell);
  cell.system = "Monoclinic b-unique";
  cell.eos(1) = member(5.0f, 300.0f, true);
  cell.eos(2) = member(6.0f, 360.0f, true);
  cell.eos(3) = member(7.0f, 240.0f, true);
  cell.eosang.iangle = 1;
  cell.eosang.angpoly(2, 0, 1) = 104.0f;
  cell.eosang.angpoly(2, 1, 1) = 0.15f;
  cell.eosang.angpoly(2, 2, 1) = 0.004f;
  pelk_eos::set_cell_types(cell);
  return cell;
}

// [1 0 -1] lies along no cell edge, so its length depends on two axes and the angle between them.
pelk_eos::AXIS_TYPE direction() {
  pelk_eos::AXIS_TYPE a;
  a.v = {{1.0f, 0.0f, -1.0f}};
  a.ieos = pelk_eos::axial_general;
  return a;
}

void BM_ParamsCell(benchmark::State& state) {
  const auto cell = monoclinic();
  for (auto _ : state) benchmark::DoNotOptimize(pelk_eos::get_params_cell(3.0f, 600.0f, cell));
}
BENCHMARK(BM_ParamsCell);

void BM_ModGeneral(benchmark::State& state) {
  // Built before the loop, so the timing covers the evaluation alone.
  const auto cell = monoclinic();
  const auto axis = direction();
  for (auto _ : state) benchmark::DoNotOptimize(pelk_eos::get_mod_general(3.0f, 600.0f, cell, axis));
}
BENCHMARK(BM_ModGeneral);

void BM_DmdtGeneral(benchmark::State& state) {
  const auto cell = monoclinic();
  const auto axis = direction();
  for (auto _ : state) benchmark::DoNotOptimize(pelk_eos::get_dmdt_general(3.0f, 600.0f, cell, axis));
}
BENCHMARK(BM_DmdtGeneral);

}  // namespace

BENCHMARK_MAIN();
