// Index sort: quicksort on the index array with a median-of-three pivot,
// straight insertion for segments of up to 7 entries, and an explicit stack
// of pending segments (the larger part is pushed, so 25 pairs suffice for any
// table below 2^28 entries).
#include "math_sort.h"

namespace pelk_math_general {
namespace {

constexpr int insertion_limit = 7;
constexpr int stack_size = 50;

template <class Key>
void sort_index(const pelk::array1<Key>& arr, int n, pelk::array1<int>& indx) {
  init_err_mathgen();
  if (n <= 0) return;
  if (indx.size() < n) indx.v.resize(static_cast<std::size_t>(n));
  auto key = [&](int pos) { return arr(indx(pos)); };
  auto swap = [&](int p, int q) { std::swap(indx(p), indx(q)); };

  for (int j = 1; j <= n; ++j) indx(j) = j;
  int istack[stack_size + 1] = {};
  int jstack = 0, l = 1, ir = n;

  for (;;) {
    if (ir - l < insertion_limit) {
      for (int j = l + 1; j <= ir; ++j) {
        const int t = indx(j);
        const Key a = arr(t);
        int i = j - 1;
        // Entries left of the segment never exceed it, so the scan stops by l-1.
        for (; i >= 1; --i) {
          if (!(key(i) > a)) break;
          indx(i + 1) = indx(i);
        }
        indx(i + 1) = t;
      }
      if (jstack == 0) return;
      ir = istack[jstack];
      l = istack[jstack - 1];
      jstack -= 2;
    } else {
      const int k = (l + ir) / 2;
      swap(k, l + 1);
      if (key(l + 1) > key(ir)) swap(l + 1, ir);
      if (key(l) > key(ir)) swap(l, ir);
      if (key(l + 1) > key(l)) swap(l, l + 1);
      int i = l + 1;
      int j = ir;
      const int t = indx(l);
      const Key a = arr(t);
      for (;;) {
        // The sentinels at l+1 and ir stop both scans; the bounds keep keys
        // that compare unordered (NaN) inside the segment.
        do ++i; while (i < ir && key(i) < a);
        do --j; while (j > l && key(j) > a);
        if (j < i) break;
        swap(i, j);
      }
      indx(l) = indx(j);
      indx(j) = t;
      jstack += 2;
      if (jstack > stack_size) {
        err_mathgen = true;
        err_mathgen_mess = " NSTACK too small in SORT";
        return;
      }
      if (ir - i + 1 >= j - l) {
        istack[jstack] = ir;
        istack[jstack - 1] = i;
        ir = j - 1;
      } else {
        istack[jstack] = j - 1;
        istack[jstack - 1] = l;
        l = i;
      }
    }
  }
}

}  // namespace

void sort_i(const pelk::array1<int>& arr, int n, pelk::array1<int>& indx) { sort_index(arr, n, indx); }
void sort_r(const pelk::array1<float>& arr, int n, pelk::array1<int>& indx) { sort_index(arr, n, indx); }

}  // namespace pelk_math_general
