/*
 * Turns on the SSE modes that treat denormals as zero, reports whether both are on, and advises
 * the kernel to use large pages for big buffers, each falling back to doing nothing or answering
 * false where the platform lacks support.
 */
#include "pelk_numeric.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#include <pmmintrin.h>
#endif

namespace pelk {

void set_flush_to_zero() {
#if defined(__SSE__) || defined(__x86_64__)
  // The control register belongs to the calling thread; threads already running keep their own
  // modes.
  _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
  _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
#endif
}

bool flush_to_zero_on() {
#if defined(__SSE__) || defined(__x86_64__)
  return _MM_GET_FLUSH_ZERO_MODE() == _MM_FLUSH_ZERO_ON &&
         _MM_GET_DENORMALS_ZERO_MODE() == _MM_DENORMALS_ZERO_ON;
#else
  return false;
#endif
}

void advise_large_pages(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // A few large pages at the least: below that the system call costs more
  // than the faults it saves.
  constexpr std::size_t worth = std::size_t{8} << 20;
  if (p == nullptr || bytes < worth) return;
  const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
  // madvise needs a page-aligned start, so the range shrinks to whole pages inside the block: with
  // 4096-byte pages, start 5000 becomes 8192.
  const std::uintptr_t from = (start + page - 1) / page * page;
  const std::uintptr_t to = (start + bytes) / page * page;
  if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace pelk
