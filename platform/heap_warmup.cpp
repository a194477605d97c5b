#include "platform/heap_warmup.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace korven::platform {

#if defined(__GLIBC__)

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older kernels refuse it and nothing happens
#endif

constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t{2} << 20;

std::uintptr_t round_up(std::uintptr_t value, std::uintptr_t step) {
    return (value + step - 1) / step * step;
}

}  // namespace

void warm_up_heap(std::size_t bytes) {
    if (bytes == 0) return;
    // The block must come from the heap proper, not a mapping of its own, and stay in the heap
    // once freed, so the allocations after it are carved from the pages made present here.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes * 2)) == 0) return;
    if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 4)) == 0) return;
    auto* block = static_cast<char*>(std::malloc(bytes));
    if (block == nullptr) return;
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const auto end = first + bytes;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Huge pages only where a whole aligned one fits inside the block. (Moving the heap to a
    // huge page boundary so that all of it is huge measured slower: two huge pages cost more to
    // clear than the small ones below the boundary.)
    const std::uintptr_t huge = round_up(first, HUGE_PAGE);
    if (huge + HUGE_PAGE <= end) {
        const std::uintptr_t huge_end = huge + (end - huge) / HUGE_PAGE * HUGE_PAGE;
        madvise(reinterpret_cast<void*>(huge), huge_end - huge, MADV_HUGEPAGE);
    }
    const std::uintptr_t start = round_up(first, page);
    const std::uintptr_t stop = end / page * page;
    if (start < stop) madvise(reinterpret_cast<void*>(start), stop - start, MADV_POPULATE_WRITE);
    std::free(block);
}

#else

void warm_up_heap(std::size_t) {}

#endif

}  // namespace korven::platform
