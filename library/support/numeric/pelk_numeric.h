// Numeric helpers shared by every module: arrays indexed with the data model's
// own bounds, integer powers, Fortran-style nearest integer, and the
// flush-to-zero switch the programs set at start-up.
#ifndef PELK_NUMERIC_H
#define PELK_NUMERIC_H

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace pelk {

#ifdef KALVOR7_BOUNDS_CHECK
inline constexpr bool bounds_checked = true;
#else
inline constexpr bool bounds_checked = false;
#endif

// Smallest normal and largest finite 4-byte float: the zero threshold for
// divisors and the "infinite" bound of ratios throughout the engine.
inline constexpr float tiny = std::numeric_limits<float>::min();
inline constexpr float huge = std::numeric_limits<float>::max();

// Fixed-size array indexed Lo..Hi (slots 1..59, name tables -1..8, ...).
template <class T, int Lo, int Hi>
struct fixed_array {
  static_assert(Hi >= Lo);
  static constexpr int lower = Lo;
  static constexpr int upper = Hi;
  static constexpr int extent = Hi - Lo + 1;
  std::array<T, extent> v{};

  constexpr T& operator()(int i) {
    if constexpr (bounds_checked) assert(i >= Lo && i <= Hi);
    return v[static_cast<std::size_t>(i - Lo)];
  }
  constexpr const T& operator()(int i) const {
    if constexpr (bounds_checked) assert(i >= Lo && i <= Hi);
    return v[static_cast<std::size_t>(i - Lo)];
  }
  constexpr void fill(const T& x) { v.fill(x); }
  constexpr auto begin() { return v.begin(); }
  constexpr auto end() { return v.end(); }
  constexpr auto begin() const { return v.begin(); }
  constexpr auto end() const { return v.end(); }
  friend constexpr bool operator==(const fixed_array&, const fixed_array&) = default;
};

// Fixed R x C matrix, 1-based, stored column by column.
template <class T, int R, int C>
struct fixed_matrix {
  static constexpr int nrows = R;
  static constexpr int ncols = C;
  std::array<T, static_cast<std::size_t>(R) * C> v{};

  constexpr T& operator()(int i, int j) {
    if constexpr (bounds_checked) assert(i >= 1 && i <= R && j >= 1 && j <= C);
    return v[static_cast<std::size_t>((j - 1) * R + (i - 1))];
  }
  constexpr const T& operator()(int i, int j) const {
    if constexpr (bounds_checked) assert(i >= 1 && i <= R && j >= 1 && j <= C);
    return v[static_cast<std::size_t>((j - 1) * R + (i - 1))];
  }
  constexpr int rows() const { return R; }
  constexpr int cols() const { return C; }
  constexpr void fill(const T& x) { v.fill(x); }
  friend constexpr bool operator==(const fixed_matrix&, const fixed_matrix&) = default;
};

// Asks the system to back the whole pages of a large block of memory that is
// about to be written with large pages (2 MB where there are such), so that
// writing it costs a page fault for every large page, not for every 4 KB. A
// hint only: what the memory holds never depends on it, and a system
// without large pages, or a block of a few megabytes, gets none.
void advise_large_pages(void* p, std::size_t bytes);

// Allocatable 1-based array.
template <class T>
struct array1 {
  std::vector<T> v;
  array1() = default;
  explicit array1(int n, const T& x = T{}) : v(static_cast<std::size_t>(n > 0 ? n : 0), x) {}
  array1(std::initializer_list<T> l) : v(l) {}
  T& operator()(int i) {
    if constexpr (bounds_checked) assert(i >= 1 && i <= size());
    return v[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    if constexpr (bounds_checked) assert(i >= 1 && i <= size());
    return v[static_cast<std::size_t>(i - 1)];
  }
  int size() const { return static_cast<int>(v.size()); }
  void resize(int n, const T& x = T{}) { v.assign(static_cast<std::size_t>(n > 0 ? n : 0), x); }
  // Room for n elements, none made yet: a large array whose elements are
  // then appended one by one is written once, page by page.
  void reserve(int n) {
    v.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    advise_large_pages(v.data(), v.capacity() * sizeof(T));
  }
  void push_back(const T& x) { v.push_back(x); }
  bool empty() const { return v.empty(); }
  auto begin() { return v.begin(); }
  auto end() { return v.end(); }
  auto begin() const { return v.begin(); }
  auto end() const { return v.end(); }
  friend bool operator==(const array1&, const array1&) = default;
};

// Allocatable 1-based matrix, stored column by column.
template <class T>
struct matrix1 {
  int nr = 0, nc = 0;
  std::vector<T> v;
  matrix1() = default;
  matrix1(int rows, int cols, const T& x = T{})
      : nr(rows > 0 ? rows : 0), nc(cols > 0 ? cols : 0),
        v(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc), x) {}
  T& operator()(int i, int j) {
    if constexpr (bounds_checked) assert(i >= 1 && i <= nr && j >= 1 && j <= nc);
    return v[static_cast<std::size_t>(j - 1) * nr + (i - 1)];
  }
  const T& operator()(int i, int j) const {
    if constexpr (bounds_checked) assert(i >= 1 && i <= nr && j >= 1 && j <= nc);
    return v[static_cast<std::size_t>(j - 1) * nr + (i - 1)];
  }
  int rows() const { return nr; }
  int cols() const { return nc; }
  friend bool operator==(const matrix1&, const matrix1&) = default;
};

// Read-only view of a 1-based, column-major matrix: lets one routine take a
// pelk::matrix1 or a pelk::fixed_matrix of any size.
template <class T>
struct matrix_view {
  const T* p = nullptr;
  int nr = 0, nc = 0;
  matrix_view(const matrix1<T>& m) : p(m.v.data()), nr(m.nr), nc(m.nc) {}
  template <int R, int C>
  constexpr matrix_view(const fixed_matrix<T, R, C>& m) : p(m.v.data()), nr(R), nc(C) {}
  constexpr const T& operator()(int i, int j) const {
    if constexpr (bounds_checked) assert(i >= 1 && i <= nr && j >= 1 && j <= nc);
    return p[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nr) + static_cast<std::size_t>(i - 1)];
  }
  constexpr int rows() const { return nr; }
  constexpr int cols() const { return nc; }
};

// x**n for an integer exponent, by repeated squaring in the type of x.
template <class T>
constexpr T ipow(T x, int n) {
  if (n < 0) return T(1) / ipow(x, -n);
  T r = T(1);
  while (n > 0) {
    if (n & 1) r *= x;
    x *= x;
    n >>= 1;
  }
  return r;
}

// Nearest integer, halves rounded away from zero (Fortran NINT).
inline int nint(float x) { return static_cast<int>(std::lround(x)); }
inline int nint(double x) { return static_cast<int>(std::lround(x)); }

// Switch the FPU (SSE control word) to flush-to-zero and denormals-are-zero.
void set_flush_to_zero();
// True when both modes are on.
bool flush_to_zero_on();

}  // namespace pelk

#endif
