#include "heapprefill.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Under the C library's smallest threshold for a block mapped on its own
// (128 KiB), so that each comes from the thread's heap.
constexpr std::size_t BlockBytes = 96 * 1024;

} // namespace

HeapPrefill::HeapPrefill(std::size_t bytes)
{
    // Whole blocks, no more than asked for.
    const std::size_t count = bytes / BlockBytes;
    if (count == 0)
        return;
    std::vector<void *> blocks;
    blocks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        void *block = std::malloc(BlockBytes);
        if (!block)
            break;
        blocks.push_back(block);
    }
    m_guard = std::malloc(1);
    for (void *block : blocks)
        fillPages(block, BlockBytes);
    for (void *block : blocks)
        std::free(block);
}

void HeapPrefill::fillPages(const void *begin, std::size_t bytes)
{
    // Only whole pages inside the range: nothing outside it is touched. A
    // kernel without the advice refuses it, and the pages fault in later.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
}

HeapPrefill::~HeapPrefill()
{
    std::free(m_guard);
}
