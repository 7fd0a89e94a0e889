// A program that runs a few quick parallel loops on more threads than the
// machine has cores and returns at once: its exit stops the pool while
// some workers are still on their way back from the last loop. It exits
// with 0 when every loop covered its range, 1 otherwise; a pool that loses
// the stop keeps it from exiting at all.
#include <atomic>

#include "pelk_workers.h"

int main() {
  pelk::set_thread_count(16);
  int wrong = 0;
  for (int call = 0; call < 8; ++call) {
    std::atomic<int> indices{0};
    pelk::parallel_for(64, 16, [&](int, int begin, int end) { indices += end - begin; });
    if (indices.load() != 64) ++wrong;
  }
  return wrong == 0 ? 0 : 1;
}
