/*
 * Rounds the buffer's start up and its end down to 2 MB, and advises huge pages only over the
 * whole pages between, none when there are none.
 */
#include "io/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace tracewell {

void preferHugePages(void* data, std::size_t length)
{
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + hugePage - 1) & ~(hugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + length) & ~(hugePage - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace tracewell
