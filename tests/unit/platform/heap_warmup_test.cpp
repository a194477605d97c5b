#include "platform/heap_warmup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

// A sanitizer's allocator stands in for the C library's, and takes no advice on its heap.
#if defined(__SANITIZE_ADDRESS__)
#define KORVEN_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define KORVEN_SANITIZED_HEAP 1
#endif
#endif

namespace korven::platform {
namespace {

// Resident pages of this process.
[[maybe_unused]] long resident_pages() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident;
}

// The warmed heap is made present at once and serves the allocations that follow, which need no
// further pages for it.
TEST(HeapWarmup, MakesTheHeapPresentAndAllocationCarriesOn) {
    warm_up_heap(0);
#if defined(__GLIBC__) && !defined(KORVEN_SANITIZED_HEAP)
    const long before = resident_pages();
    warm_up_heap(std::size_t{8} << 20);
    const long warmed = resident_pages();
    EXPECT_GE(warmed - before, 1024) << "at least 4 MiB made present";
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 4096; ++i) {
        blocks.emplace_back(new char[1000]);
        std::memset(blocks.back().get(), i & 0xff, 1000);
    }
    EXPECT_LT(resident_pages() - warmed, 256) << "the blocks came from the warmed heap";
#endif
    // Allocations far larger than the warmed heap still work.
    for (int round = 0; round < 3; ++round) {
        void* big = std::malloc(std::size_t{16} << 20);
        ASSERT_NE(big, nullptr);
        std::memset(big, 1, std::size_t{16} << 20);
        std::free(big);
    }
}

}  // namespace
}  // namespace korven::platform
