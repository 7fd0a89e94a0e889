// The worker pool: threads started at first use, taking the blocks of one
// parallel_for at a time.
//
// One 64-bit word says which call's blocks are being handed out: the call's
// number (32 bits), its block count and the next block to take (16 bits
// each). A thread takes a block by moving the next block on with a
// compare-and-swap, which fails when the call is no longer that one; so a
// thread late for a call never takes a block of another, and the call's
// body, read after the swap, is the one of the call whose block it took
// (the caller changes it only once every block of its call has finished).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "pelk_workers.h"

namespace pelk {
namespace {

// KALVOR7_THREADS as a whole number >= 1 (at most 1024), else the hardware's.
int default_count() {
  if (const char* s = std::getenv("KALVOR7_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(s, &end, 10);
    if (end != s && *end == '\0' && n >= 1) return static_cast<int>(std::min(n, 1024L));
  }
  const unsigned h = std::thread::hardware_concurrency();
  return h == 0 ? 1 : static_cast<int>(h);
}

thread_local bool inside_block = false;

// Rounds a waiting thread spins before it sleeps: long enough to span the
// serial work between two calls of a loop (a few microseconds), short
// enough that an idle pool stops taking the cores at once.
constexpr int spin_rounds = 2000;

void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Waits until done(value) holds: spinning first, then asleep on the value.
// The side that changes the value wakes sleepers (see wake_sleepers).
// Returns the value that ended the wait.
template <class Done>
unsigned wait_for(const std::atomic<unsigned>& value, std::atomic<int>& sleepers, Done done) {
  for (int round = 0; round < spin_rounds; ++round) {
    const unsigned v = value.load(std::memory_order_acquire);
    if (done(v)) return v;
    cpu_relax();
  }
  for (;;) {
    sleepers.fetch_add(1, std::memory_order_seq_cst);
    const unsigned v = value.load(std::memory_order_seq_cst);
    if (done(v)) {
      sleepers.fetch_sub(1, std::memory_order_relaxed);
      return v;
    }
    value.wait(v, std::memory_order_acquire);
    sleepers.fetch_sub(1, std::memory_order_relaxed);
  }
}

// After a change of value: the system call only when someone sleeps.
void wake_sleepers(std::atomic<unsigned>& value, const std::atomic<int>& sleepers) {
  if (sleepers.load(std::memory_order_seq_cst) > 0) value.notify_all();
}

// The claim word.
constexpr std::uint64_t field_mask = 0xffff;
constexpr int max_parallel_blocks = 0xffff;
constexpr std::uint64_t claim_word(std::uint32_t call, int blocks) {
  return (std::uint64_t{call} << 32) | (static_cast<std::uint64_t>(blocks) << 16);
}
constexpr int claim_blocks(std::uint64_t w) { return static_cast<int>((w >> 16) & field_mask); }
constexpr int claim_next(std::uint64_t w) { return static_cast<int>(w & field_mask); }

class pool {
 public:
  ~pool() { stop(); }

  int count() const {
    const int r = requested_.load();
    return r > 0 ? r : default_;
  }

  void set_count(int n) { requested_.store(n > 0 ? n : 0); }

  void run(int n, int blocks, block_body body) {
    std::unique_lock run_lock(run_, std::defer_lock);
    if (blocks <= 1 || blocks > max_parallel_blocks || count() <= 1 || inside_block || !run_lock.try_lock()) {
      // The same blocks, one after the other on this thread, every one of
      // them run as on the workers, whatever an earlier one threw.
      std::exception_ptr first;
      for (int b = 0; b < blocks; ++b) {
        try {
          body(b, begin_of(b, blocks, n), begin_of(b + 1, blocks, n));
        } catch (...) {
          if (!first) first = std::current_exception();
        }
      }
      if (first) std::rethrow_exception(first);
      return;
    }
    ensure_threads(std::min(blocks, count()) - 1);
    // No block of the last call is left to take: the call's fields are the
    // caller's to set.
    body_ = &body;
    n_ = n;
    error_ = nullptr;
    pending_.store(static_cast<unsigned>(blocks), std::memory_order_relaxed);
    claim_.store(claim_word(++calls_, blocks), std::memory_order_release);
    wake_.fetch_add(1, std::memory_order_seq_cst);
    wake_sleepers(wake_, wake_sleepers_);
    take_blocks();
    wait_for(pending_, pending_sleepers_, [](unsigned left) { return left == 0; });
    if (error_) std::rethrow_exception(error_);
  }

 private:
  static int begin_of(int b, int blocks, int n) {
    return static_cast<int>(static_cast<long long>(n) * b / blocks);
  }

  // Keeps at least n threads beside the caller's (the pool only grows).
  void ensure_threads(int n) {
    while (static_cast<int>(threads_.size()) < n) threads_.emplace_back([this] { serve(); });
  }

  void stop() {
    stopping_.store(true, std::memory_order_seq_cst);
    wake_.fetch_add(1, std::memory_order_seq_cst);
    wake_.notify_all();
    threads_.clear();  // joins
  }

  // Runs blocks of the current call until none is left to take.
  void take_blocks() {
    const bool was_inside = inside_block;
    inside_block = true;
    std::uint64_t w = claim_.load(std::memory_order_acquire);
    while (claim_next(w) < claim_blocks(w)) {
      if (!claim_.compare_exchange_weak(w, w + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
      const int b = claim_next(w), blocks = claim_blocks(w);
      try {
        (*body_)(b, begin_of(b, blocks, n_), begin_of(b + 1, blocks, n_));
      } catch (...) {
        std::lock_guard lock(error_m_);
        if (!error_) error_ = std::current_exception();
      }
      if (pending_.fetch_sub(1, std::memory_order_seq_cst) == 1) wake_sleepers(pending_, pending_sleepers_);
      w = claim_.load(std::memory_order_acquire);
    }
    inside_block = was_inside;
  }

  // The thread's wake count is the one that woke it, read before the stop
  // flag: a count read again after the flag would take in a stop that came
  // in between, and the thread would sleep through it for good.
  void serve() {
    unsigned seen = 0;
    for (;;) {
      seen = wait_for(wake_, wake_sleepers_, [&](unsigned v) { return v != seen; });
      if (stopping_.load(std::memory_order_acquire)) return;
      take_blocks();
    }
  }

  std::mutex run_;  // one parallel_for at a time
  std::atomic<int> requested_{0};
  const int default_ = default_count();
  std::vector<std::jthread> threads_;
  std::atomic<bool> stopping_{false};

  // The current call: set by the caller while no block of it can be taken.
  const block_body* body_ = nullptr;
  int n_ = 0;
  std::uint32_t calls_ = 0;
  std::mutex error_m_;
  std::exception_ptr error_;

  // Apart from one another, so that a thread spinning on one line does not
  // slow the threads writing the others.
  alignas(64) std::atomic<std::uint64_t> claim_{0};
  alignas(64) std::atomic<unsigned> pending_{0};
  std::atomic<int> pending_sleepers_{0};
  alignas(64) std::atomic<unsigned> wake_{0};
  std::atomic<int> wake_sleepers_{0};
};

pool& the_pool() {
  static pool p;
  return p;
}

}  // namespace

int thread_count() { return the_pool().count(); }

void set_thread_count(int n) { the_pool().set_count(n); }

int block_count(int n) { return std::max(1, std::min(n, thread_count())); }

void parallel_for(int n, int blocks, block_body body) {
  if (n <= 0) return;
  the_pool().run(n, std::clamp(blocks, 1, n), body);
}

void parallel_for(int n, block_body body) { parallel_for(n, block_count(n), body); }

}  // namespace pelk
