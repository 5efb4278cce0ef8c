#pragma once

#include <cstddef>

// Room in the calling thread's heap for what it is about to allocate (whole
// blocks of 96 KiB, no more than the bytes given), its pages filled in by the
// kernel at once. On a virtual machine a page of fresh memory faulted in on
// its own costs 12-25 µs, and the faults of several threads slow every thread
// of the process; filled as a range, a page costs about half. The blocks are
// taken from the heap and freed again at once, so that the thread's next
// allocations land in them; a small block taken behind them keeps the heap
// from giving them back first, and is freed with this object. Where the C
// library or the kernel works otherwise, the allocations fault their pages in
// as before.
class HeapPrefill
{
public:
    explicit HeapPrefill(std::size_t bytes);
    ~HeapPrefill();
    // Has the kernel fill in at once the pages that lie wholly inside the
    // bytes from begin (memory the calling process owns and is about to
    // write), without changing what they hold.
    static void fillPages(const void *begin, std::size_t bytes);
    HeapPrefill(const HeapPrefill &) = delete;
    HeapPrefill &operator=(const HeapPrefill &) = delete;

private:
    void *m_guard = nullptr;
};
