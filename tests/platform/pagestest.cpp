/*
 * Checks on real anonymous mappings that platform::dropPages and platform::zeroFill give up whole
 * pages and leave bytes outside the range alone. Each test fills an Area, calls them on an
 * unaligned range inside it, and judges the result by the bytes and by the count of resident
 * pages.
 */
#include "platform/pages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace platform_tests {

namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// An area of that many pages, every byte 0xAB, each page resident.
struct Area {
    explicit Area(std::size_t pages) : bytes(pages * kPage) {
        memory = static_cast<unsigned char*>(
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // Anonymous memory gets its pages on first write, so this fill also makes them resident.
        std::memset(memory, 0xAB, bytes);
    }
    ~Area() { ::munmap(memory, bytes); }
    std::size_t residentPages() const {
        std::vector<unsigned char> resident(bytes / kPage);
        EXPECT_EQ(::mincore(memory, bytes, resident.data()), 0);
        std::size_t count = 0;
        // Only the lowest bit of a mincore entry tells residency; the others are reserved.
        for (unsigned char r : resident) count += r & 1;
        return count;
    }
    unsigned char* memory;
    std::size_t bytes;
};

}  // namespace

TEST(PagesTest, DroppedPagesReadAsZeroAndTakeNoRoomWhileTheEdgesKeepTheirBytes) {
    Area area(6);
    // From the middle of page 0 to the middle of page 5: pages 1 to 4 are whole.
    unsigned char* begin = area.memory + kPage / 2;
    const std::size_t bytes = 5 * kPage;
    platform::dropPages(begin, bytes);
    // Counted before any byte is read: reading a dropped page would map it again and raise the
    // count.
    EXPECT_EQ(area.residentPages(), 2u);
    EXPECT_EQ(begin[0], 0xAB);
    EXPECT_EQ(area.memory[kPage - 1], 0xAB);
    EXPECT_EQ(area.memory[kPage], 0);
    EXPECT_EQ(area.memory[5 * kPage - 1], 0);
    EXPECT_EQ(begin[bytes - 1], 0xAB);
    EXPECT_EQ(area.memory[6 * kPage - 1], 0xAB);  // after the area
}

TEST(PagesTest, ZeroFillZeroesEveryByteAndDropsTheWholePages) {
    Area area(6);
    // The range ends 100 bytes into page 5, so pages 1 to 4 are whole, and the parts in pages 0
    // and 5 must be written.
    unsigned char* begin = area.memory + 100;
    const std::size_t bytes = 5 * kPage;
    platform::zeroFill(begin, bytes);
    EXPECT_EQ(area.residentPages(), 2u);
    for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(begin[i], 0) << i;
    EXPECT_EQ(area.memory[99], 0xAB);
    EXPECT_EQ(begin[bytes], 0xAB);
}

TEST(PagesTest, AreasWithoutAWholePageAreWrittenOnly) {
    Area area(2);
    unsigned char* begin = area.memory + kPage - 10;
    platform::dropPages(begin, 20);
    EXPECT_EQ(begin[0], 0xAB);
    platform::zeroFill(begin, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(begin[i], 0);
    EXPECT_EQ(begin[20], 0xAB);
    EXPECT_EQ(area.residentPages(), 2u);
    // A null start with a non-zero length must simply return.
    platform::dropPages(nullptr, 100);
    platform::zeroFill(nullptr, 100);
}

}  // namespace platform_tests
