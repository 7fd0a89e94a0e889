// The worker pool: a parallel-for over an index range on the machine's
// cores. The pool has thread_count() workers, the calling thread among
// them: KALVOR7_THREADS when it holds a whole number of at least 1, else
// the hardware's thread count; 1 runs everything on the calling thread, as
// a program without the pool would.
//
// Per-thread state: every module's error pair (err_eos and warn_eos of the
// engine, err_mathgen, err_math3d, err_crys, err_string) is per thread, so
// a worker's evaluations never see or change the caller's flags. Settings
// (the comparison tolerances, the unit table) are shared: set them before a
// parallel region, never inside one.
//
// Hand-over: blocks are claimed from one atomic counter, by the caller and
// by the workers alike, so a block goes to whichever thread is free first.
// A worker that finds no block waits a short while spinning (the next call
// of a loop of calls usually comes within microseconds) before it sleeps.
#ifndef PELK_WORKERS_H
#define PELK_WORKERS_H

#include <concepts>
#include <memory>
#include <type_traits>

namespace pelk {

// What parallel_for runs for each block: a reference to the caller's
// callable (a lambda), valid while the call lasts; nothing is copied or
// allocated.
class block_body {
 public:
  template <class F>
    requires(std::invocable<F&, int, int, int> && !std::same_as<std::remove_cvref_t<F>, block_body>)
  block_body(F&& f) noexcept  // NOLINT(google-explicit-constructor): lambdas pass as they are
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, int block, int begin, int end) {
          (*static_cast<std::remove_reference_t<F>*>(o))(block, begin, end);
        }) {}
  void operator()(int block, int begin, int end) const { call_(object_, block, begin, end); }

 private:
  void* object_;
  void (*call_)(void*, int, int, int);
};

// Workers of the pool, the calling thread included (at least 1).
int thread_count();

// Sets the workers for the rest of the run (0: back to KALVOR7_THREADS or
// the hardware). Not while a parallel_for runs.
void set_thread_count(int n);

// body(block, begin, end) for contiguous blocks [begin, end) covering
// [0, n) in order, block 0 .. blocks - 1 (blocks held to 1 .. n; the second
// form makes block_count(n) of them); returns when every block has run. Blocks run at the same
// time on the pool's workers; a block's body must touch only what is its own
// (by block number) or only read. Called from inside a block, or while
// another thread's parallel_for holds the pool, it runs the blocks one
// after the other on the calling thread. The first exception a block throws
// is thrown again here once all blocks are done.
void parallel_for(int n, int blocks, block_body body);
void parallel_for(int n, block_body body);

// min(n, thread_count()), at least 1: the blocks for n indices.
int block_count(int n);

}  // namespace pelk

#endif
