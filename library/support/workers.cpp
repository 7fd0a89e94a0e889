// The worker pool: threads started at first use, waiting for the blocks of
// one parallel_for at a time.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <stop_token>
#include <string>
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

class pool {
 public:
  ~pool() { stop(); }

  int count() const {
    const int r = requested_.load();
    return r > 0 ? r : default_;
  }

  void set_count(int n) { requested_.store(n > 0 ? n : 0); }

  void run(int n, int blocks, const std::function<void(int, int, int)>& body) {
    std::unique_lock run_lock(run_, std::defer_lock);
    if (blocks <= 1 || inside_block || !run_lock.try_lock()) {
      // The same blocks, one after the other on this thread.
      for (int b = 0; b < blocks; ++b) body(b, begin_of(b, blocks, n), begin_of(b + 1, blocks, n));
      return;
    }
    ensure_threads(std::min(blocks, count()) - 1);
    unsigned long gen = 0;
    {
      std::lock_guard lock(m_);
      body_ = &body;
      n_ = n;
      blocks_ = blocks;
      next_ = 0;
      pending_ = blocks;
      error_ = nullptr;
      gen = ++generation_;
    }
    work_.notify_all();
    take_blocks(gen);
    std::unique_lock lock(m_);
    done_.wait(lock, [this] { return pending_ == 0; });
    body_ = nullptr;
    if (error_) std::rethrow_exception(error_);
  }

 private:
  static int begin_of(int b, int blocks, int n) {
    return static_cast<int>(static_cast<long long>(n) * b / blocks);
  }

  // Keeps at least n threads beside the caller's (the pool only grows).
  void ensure_threads(int n) {
    while (static_cast<int>(threads_.size()) < n) {
      threads_.emplace_back([this](std::stop_token st) { serve(st); });
    }
  }

  void stop() {
    for (std::jthread& t : threads_) t.request_stop();
    work_.notify_all();
    threads_.clear();  // joins
  }

  // Runs blocks of job gen until none is left; a block is taken under the
  // lock, so a thread late for a job never takes a block of the next.
  void take_blocks(unsigned long gen) {
    const bool was_inside = inside_block;
    inside_block = true;
    for (;;) {
      int b = 0, n = 0, blocks = 0;
      const std::function<void(int, int, int)>* body = nullptr;
      {
        std::lock_guard lock(m_);
        if (generation_ != gen || body_ == nullptr || next_ >= blocks_) break;
        b = next_++;
        n = n_;
        blocks = blocks_;
        body = body_;
      }
      try {
        (*body)(b, begin_of(b, blocks, n), begin_of(b + 1, blocks, n));
      } catch (...) {
        std::lock_guard lock(m_);
        if (!error_) error_ = std::current_exception();
      }
      std::lock_guard lock(m_);
      if (--pending_ == 0) done_.notify_all();
    }
    inside_block = was_inside;
  }

  void serve(std::stop_token st) {
    unsigned long seen = 0;
    for (;;) {
      {
        std::unique_lock lock(m_);
        if (!work_.wait(lock, st, [&] { return generation_ != seen && body_ != nullptr; })) return;
        seen = generation_;
      }
      take_blocks(seen);
    }
  }

  std::mutex run_;  // one parallel_for at a time
  std::atomic<int> requested_{0};
  const int default_ = default_count();
  std::vector<std::jthread> threads_;

  std::mutex m_;
  std::condition_variable_any work_;
  std::condition_variable done_;
  const std::function<void(int, int, int)>* body_ = nullptr;
  int n_ = 0, blocks_ = 0, next_ = 0, pending_ = 0;
  unsigned long generation_ = 0;
  std::exception_ptr error_;
};

pool& the_pool() {
  static pool p;
  return p;
}

}  // namespace

int thread_count() { return the_pool().count(); }

void set_thread_count(int n) { the_pool().set_count(n); }

int block_count(int n) { return std::max(1, std::min(n, thread_count())); }

void parallel_for(int n, int blocks, const std::function<void(int, int, int)>& body) {
  if (n <= 0) return;
  the_pool().run(n, std::clamp(blocks, 1, n), body);
}

void parallel_for(int n, const std::function<void(int, int, int)>& body) { parallel_for(n, block_count(n), body); }

}  // namespace pelk
