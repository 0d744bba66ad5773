/*
 * Zeroes memory by giving whole pages back to the kernel. The area is first shrunk inward to page
 * bounds, since rounding outward would wipe neighbouring data. It must be private anonymous
 * memory: a dropped page of a file mapping would show the file's content again.
 */
#include "platform/pages.h"

#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

struct WholePages {
    unsigned char* begin;
    unsigned char* end;  // begin when the area holds no whole page
};

WholePages wholePagesOf(void* memory, std::size_t bytes) {
    static const auto kPage = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(memory);
    // With 4096-byte pages, start 4100 and 10000 bytes give first 8192 and last 12288: one whole
    // page.
    const uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const uintptr_t last = (start + bytes) & ~(kPage - 1);
    auto* begin = reinterpret_cast<unsigned char*>(first);
    return {begin, last > first ? reinterpret_cast<unsigned char*>(last) : begin};
}

}  // namespace

void dropPages(void* memory, std::size_t bytes) {
    if (memory == nullptr) return;
    const WholePages pages = wholePagesOf(memory, bytes);
    if (pages.end != pages.begin)
        ::madvise(pages.begin, static_cast<std::size_t>(pages.end - pages.begin), MADV_DONTNEED);
}

void zeroFill(void* memory, std::size_t bytes) {
    if (memory == nullptr || bytes == 0) return;
    auto* area = static_cast<unsigned char*>(memory);
    const WholePages pages = wholePagesOf(memory, bytes);
    if (pages.end == pages.begin ||
        ::madvise(pages.begin, static_cast<std::size_t>(pages.end - pages.begin), MADV_DONTNEED) != 0) {
        std::memset(area, 0, bytes);
        return;
    }
    // Only the partial pages at both ends are written; touching the dropped ones would take memory
    // again.
    std::memset(area, 0, static_cast<std::size_t>(pages.begin - area));
    std::memset(pages.end, 0, static_cast<std::size_t>(area + bytes - pages.end));
}

}  // namespace platform
