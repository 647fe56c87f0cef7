// Cost of the math functions the camera calls on every update.
#include <benchmark/benchmark.h>

#include "platform/d3dx10/d3dx_math.h"

// Times four matrix and quaternion operations with Google Benchmark. Each case builds its inputs
// before the timed loop, so setup cost stays out of the measurement, and hands a result to
// DoNotOptimize so that the compiler cannot drop the work.
static void math_lookat(benchmark::State& state) {
  const D3DXVECTOR3 eye(0, 3, -6), target(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX view;
  for (auto _ : state) {
    D3DXMatrixLookAtLH(&view, &eye, &target, &up);
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(math_lookat);

static void math_inverse(benchmark::State& state) {
  const D3DXVECTOR3 eye(0, 3, -6), target(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX view, inverse;
  D3DXMatrixLookAtLH(&view, &eye, &target, &up);
  for (auto _ : state) {
    benchmark::DoNotOptimize(D3DXMatrixInverse(&inverse, nullptr, &view));
    // DoNotOptimize gets only the returned pointer here, so ClobberMemory makes the compiler treat
    // the matrix written through memory as observed too.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(math_inverse);

static void math_multiply(benchmark::State& state) {
  D3DXMATRIX a, b, product;
  D3DXMatrixRotationY(&a, 0.5f);
  D3DXMatrixTranslation(&b, 1, 2, 3);
  for (auto _ : state) {
    D3DXMatrixMultiply(&product, &a, &b);
    benchmark::DoNotOptimize(product);
  }
}
BENCHMARK(math_multiply);

static void math_quaternion_round_trip(benchmark::State& state) {
  D3DXQUATERNION q(0.1f, 0.7f, 0.1f, 0.7f), back;
  D3DXMATRIX m;
  for (auto _ : state) {
    D3DXMatrixRotationQuaternion(&m, &q);
    D3DXQuaternionRotationMatrix(&back, &m);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(math_quaternion_round_trip);
