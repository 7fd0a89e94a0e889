// Tick values and labels of plot axes.
//
//   ticks t = nice_ticks(0.0, 25.0);   // 0, 5, 10, 15, 20, 25; step 5, 0 decimals
//   std::string s = tick_label(t.values[1], t);   // "5"
//
// The step is 1, 2 or 5 times a power of ten, the smallest that puts at
// most `most` ticks (10 unless asked for fewer) in the range (which then
// holds at least 4 of 10). Every value is
// an integer multiple of the step, computed as such (no accumulated sums),
// so zero is exactly 0 and no label reads "-0.00".
#ifndef KIT_GFX_NICE_TICKS_H
#define KIT_GFX_NICE_TICKS_H

#include <string>
#include <vector>

namespace kit::gfx {

struct ticks {
  std::vector<double> values;  // increasing, within [min(lo, hi), max(lo, hi)] but for rounding
  double step = 0.0;
  int decimals = 0;            // of fixed labels, or of the mantissa in exponent form
  bool exponent = false;       // labels as 1.5E+06
};

// decimals -1: from the step (0.5 -> 1, 0.02 -> 2, 5 -> 0). Labels are in
// exponent form when the largest magnitude among the values is 1e6 or more
// or below 1e-4 (zero aside), with at least one decimal. A range of zero width, or one that is not
// finite, has no ticks.
ticks nice_ticks(double lo, double hi, int decimals = -1, int most = 10);
std::string tick_label(double value, const ticks& t);

}  // namespace kit::gfx

#endif
