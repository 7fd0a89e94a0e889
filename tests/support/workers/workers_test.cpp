// The worker pool: blocks that cover the range once, in order and
// contiguous, run on several threads; nested and failing bodies; per-thread
// error pairs; the stop at a program's exit.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "math_state.h"
#include "pelk_workers.h"
#include "thread_count_scope.h"

namespace kalvor7_test {
namespace {

struct block_seen {
  int begin = -1, end = -1;
  std::thread::id thread;
};

// Every index once, block b right after block b - 1, min(n, threads) blocks
// and, with more than one, more than one thread at work.
TEST(Workers, BlocksCoverTheRangeInOrder) {
  for (const int threads : {1, 2, 3, 8}) {
    for (const int n : {1, 2, 7, 100, 1001}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(n) + " indices");
      const thread_count_scope scope(threads);
      const int blocks = pelk::block_count(n);
      EXPECT_EQ(blocks, std::min(n, threads));
      std::vector<block_seen> seen(static_cast<std::size_t>(blocks));
      std::vector<std::atomic<int>> hits(static_cast<std::size_t>(n));
      std::mutex at_work_m;
      std::set<std::thread::id> at_work;
      std::atomic<int> started{0};
      pelk::parallel_for(n, [&](int b, int begin, int end) {
        const std::thread::id me = std::this_thread::get_id();
        seen[static_cast<std::size_t>(b)] = {begin, end, me};
        for (int i = begin; i < end; ++i) ++hits[static_cast<std::size_t>(i)];
        {
          const std::lock_guard lock(at_work_m);
          at_work.insert(me);
        }
        ++started;
        // The block is held until another thread has taken one (or every
        // block has started), so that on a busy machine the caller does not
        // run them all before a worker is given a core; bounded all the same.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
          {
            const std::lock_guard lock(at_work_m);
            if (at_work.size() > 1) break;
          }
          if (started.load() >= blocks || std::chrono::steady_clock::now() >= until) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      });
      for (int i = 0; i < n; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)].load(), 1) << i;
      std::set<std::thread::id> ids;
      for (int b = 0; b < blocks; ++b) {
        const block_seen& s = seen[static_cast<std::size_t>(b)];
        EXPECT_EQ(s.begin, b == 0 ? 0 : seen[static_cast<std::size_t>(b - 1)].end);
        EXPECT_LE(s.end - s.begin, (n + blocks - 1) / blocks);
        EXPECT_GE(s.end - s.begin, n / blocks);
        ids.insert(s.thread);
      }
      EXPECT_EQ(seen.back().end, n);
      if (blocks > 1) {
        EXPECT_GT(ids.size(), 1u);
      } else {
        EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
      }
    }
  }
}

// A parallel_for inside a block runs its blocks on that block's thread; the
// blocks asked for are kept; nothing runs for an empty range.
TEST(Workers, NestedExplicitAndEmptyRanges) {
  const thread_count_scope scope(4);
  std::atomic<int> inner_total{0};
  std::atomic<bool> inner_elsewhere{false};
  pelk::parallel_for(8, [&](int, int begin, int end) {
    const std::thread::id me = std::this_thread::get_id();
    pelk::parallel_for(10, [&](int, int b, int e) {
      if (std::this_thread::get_id() != me) inner_elsewhere = true;
      inner_total += (e - b) * (end - begin);
    });
  });
  EXPECT_EQ(inner_total.load(), 80);
  EXPECT_FALSE(inner_elsewhere.load());

  std::vector<int> sizes(3, 0);
  pelk::parallel_for(10, 3, [&](int b, int begin, int end) { sizes[static_cast<std::size_t>(b)] = end - begin; });
  EXPECT_EQ(sizes, (std::vector<int>{3, 3, 4}));
  bool ran = false;
  pelk::parallel_for(0, [&](int, int, int) { ran = true; });
  EXPECT_FALSE(ran);
}

// Calls one right after another, as a loop of cost evaluations makes them,
// with block counts that change from call to call: every call runs its own
// body on each of its indices once, even while workers are still leaving
// the call before. Past the blocks the hand-over can count, a call still
// covers its range in order.
TEST(Workers, CallsInQuickSuccessionRunTheirOwnBlocks) {
  for (const int threads : {2, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const thread_count_scope scope(threads);
    std::vector<int> last_call(64, -1);
    std::atomic<int> indices{0};
    int wrong = 0;
    for (int call = 0; call < 3000; ++call) {
      const int n = 1 + call % 64, blocks = 1 + call % 11;
      indices = 0;
      pelk::parallel_for(n, blocks, [&, call](int, int begin, int end) {
        for (int i = begin; i < end; ++i) last_call[static_cast<std::size_t>(i)] = call;
        indices += end - begin;
      });
      if (indices.load() != n) ++wrong;
      for (int i = 0; i < n; ++i) {
        if (last_call[static_cast<std::size_t>(i)] != call) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  const thread_count_scope scope(4);
  const int n = 70000;
  std::vector<unsigned char> one_index(static_cast<std::size_t>(n), 0);
  pelk::parallel_for(n, n, [&](int b, int begin, int end) {
    one_index[static_cast<std::size_t>(b)] = begin == b && end == b + 1 ? 1 : 0;
  });
  EXPECT_EQ(std::count(one_index.begin(), one_index.end(), 1), n);
}

// Every block runs, whatever another threw, and the first exception comes
// back to the caller once all blocks are done; the pool serves the next
// call. On one thread, and inside a block (both the blocks one after the
// other on the calling thread), "first" is the lowest failing block.
TEST(Workers, EveryBlockRunsAndTheFirstExceptionComesAfter) {
  struct row {
    const char* name;
    int threads;
    bool nested;
  };
  constexpr row rows[] = {{"one thread", 1, false}, {"four threads", 4, false}, {"inside a block", 4, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const thread_count_scope scope(r.threads);
    std::vector<std::atomic<int>> ran(6);
    const auto failing_loop = [&ran] {
      pelk::parallel_for(6, 6, [&ran](int b, int, int) {
        ++ran[static_cast<std::size_t>(b)];
        if (b == 1 || b == 4) throw std::runtime_error("block " + std::to_string(b));
      });
    };
    std::string what;
    try {
      if (r.nested) {
        pelk::parallel_for(2, 2, [&](int b, int, int) {
          if (b == 0) failing_loop();
        });
      } else {
        failing_loop();
      }
    } catch (const std::runtime_error& e) {
      what = e.what();
    }
    for (int b = 0; b < 6; ++b) EXPECT_EQ(ran[static_cast<std::size_t>(b)].load(), 1) << "block " << b;
    if (r.threads == 1 || r.nested) {
      EXPECT_EQ(what, "block 1");
    } else {
      EXPECT_TRUE(what == "block 1" || what == "block 4") << what;
    }
    int total = 0;
    std::mutex m;
    pelk::parallel_for(100, [&](int, int begin, int end) {
      std::lock_guard lock(m);
      total += end - begin;
    });
    EXPECT_EQ(total, 100);
  }
}

// Each thread has its own error pair: a worker's failure is not the
// caller's, and a flag the caller set is not seen by the workers.
TEST(Workers, ErrorPairsArePerThread) {
  const thread_count_scope scope(4);
  pelk_math_general::init_err_mathgen();
  pelk_math_general::err_mathgen = true;
  pelk_math_general::err_mathgen_mess = "the caller's";
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> clean_elsewhere{0}, elsewhere{0};
  pelk::parallel_for(4, [&](int, int, int) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (std::this_thread::get_id() == caller) return;
    ++elsewhere;
    if (!pelk_math_general::err_mathgen && pelk_math_general::err_mathgen_mess.empty()) ++clean_elsewhere;
    pelk_math_general::err_mathgen = true;
    pelk_math_general::err_mathgen_mess = "a worker's";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pelk_math_general::init_err_mathgen();  // the worker left clean for later work
  });
  EXPECT_GT(elsewhere.load(), 0);
  EXPECT_EQ(clean_elsewhere.load(), elsewhere.load());
  EXPECT_TRUE(pelk_math_general::err_mathgen);
  EXPECT_EQ(pelk_math_general::err_mathgen_mess, "the caller's");
  pelk_math_general::init_err_mathgen();
}

// A program that ends right after its parallel loops exits: the stop at
// its exit reaches every worker, also one still on its way back from the
// last loop (a worker that took the stop's wake-up for a loop's slept on,
// and the exit waited for it for good). Many runs, some at once, so that
// workers are late; each gets 20 s.
TEST(Workers, AProgramEndingRightAfterItsLoopsExits) {
  constexpr int runs = 300, at_once = 4;
  constexpr auto deadline = std::chrono::seconds(20);
  int hung = 0, failed = 0, started = 0;
  std::vector<std::pair<pid_t, std::chrono::steady_clock::time_point>> running;
  char* const argv[] = {const_cast<char*>(WORKERS_EXIT_CHILD), nullptr};
  while (started < runs || !running.empty()) {
    while (started < runs && static_cast<int>(running.size()) < at_once) {
      pid_t pid = 0;
      ASSERT_EQ(posix_spawn(&pid, WORKERS_EXIT_CHILD, nullptr, nullptr, argv, environ), 0) << WORKERS_EXIT_CHILD;
      running.emplace_back(pid, std::chrono::steady_clock::now() + deadline);
      ++started;
    }
    for (auto it = running.begin(); it != running.end();) {
      int ws = 0;
      pid_t got = ::waitpid(it->first, &ws, WNOHANG);
      if (got == 0 && std::chrono::steady_clock::now() > it->second) {
        ++hung;
        ::kill(it->first, SIGKILL);
        got = ::waitpid(it->first, &ws, 0);
        ws = 0;
      } else if (got == it->first && !(WIFEXITED(ws) && WEXITSTATUS(ws) == 0)) {
        ++failed;
      }
      it = got == 0 ? it + 1 : running.erase(it);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(hung, 0) << "of " << runs << " runs";
  EXPECT_EQ(failed, 0) << "of " << runs << " runs";
}

}  // namespace
}  // namespace kalvor7_test
