// The worker pool's thread count for the life of a scope, the run's own
// count after it.
#ifndef KALVOR7_TEST_THREAD_COUNT_SCOPE_H
#define KALVOR7_TEST_THREAD_COUNT_SCOPE_H

#include "pelk_workers.h"

namespace kalvor7_test {

class thread_count_scope {
 public:
  explicit thread_count_scope(int n) { pelk::set_thread_count(n); }
  ~thread_count_scope() { pelk::set_thread_count(0); }
  thread_count_scope(const thread_count_scope&) = delete;
  thread_count_scope& operator=(const thread_count_scope&) = delete;
};

}  // namespace kalvor7_test

#endif
