// Time per call of the best-plane fit (201 evaluations, each refined by up to
// 201 weighted passes over the points) for 100 and 1,000 noisy points, and of
// the polyhedron volume (every triple of vertices tested as a face) for 60
// vertices on an ellipsoid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "pelk_math_3d.h"

namespace {

using pelk::matrix1;

// Points scattered over the unit square of a tilted plane, 0.01 off it.
matrix1<float> noisy_plane(int n) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::normal_distribution<float> e(0.0f, 0.01f);
  matrix1<float> x(n, 3);
  for (int i = 1; i <= n; ++i) {
    const float a = u(gen), b = u(gen);
    x(i, 1) = a;
    x(i, 2) = b;
    x(i, 3) = 0.3f * a - 0.2f * b + 0.5f + e(gen);
  }
  return x;
}

void BM_PlaneFromPoints(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const matrix1<float> x = noisy_plane(n);
  const matrix1<float> sx(n, 3, 0.01f);
  pelk_math_3d::plane4 plane, esd;
  for (auto _ : state) {
    pelk_math_3d::get_plane_from_points(n, x, sx, plane, &esd);
    benchmark::DoNotOptimize(plane);
  }
  if (pelk_math_3d::err_math3d) state.SkipWithError(pelk_math_3d::err_math3d_mess.c_str());
}
BENCHMARK(BM_PlaneFromPoints)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PolyhedronVolume(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 gen(3);
  std::normal_distribution<float> g(0.0f, 1.0f);
  matrix1<float> x(n, 3);
  for (int i = 1; i <= n; ++i) {
    const float a = g(gen), b = g(gen), c = g(gen), l = std::sqrt(a * a + b * b + c * c);
    x(i, 1) = 2.0f * a / l;
    x(i, 2) = 1.5f * b / l;
    x(i, 3) = c / l;
  }
  const pelk_math_3d::vector3<float> centre{};
  for (auto _ : state) benchmark::DoNotOptimize(pelk_math_3d::polyhedron_volume(n, x, centre));
  if (pelk_math_3d::err_math3d) state.SkipWithError(pelk_math_3d::err_math3d_mess.c_str());
}
BENCHMARK(BM_PolyhedronVolume)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
