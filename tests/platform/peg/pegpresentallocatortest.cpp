#include "peg/pegpresentallocator.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "peg/pegrecords.h"

namespace peg_tests {

namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// The pages of the area that are present, counted from its first whole page.
std::size_t presentPages(const void* memory, std::size_t bytes) {
    const auto start = (reinterpret_cast<uintptr_t>(memory) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(kPage - 1);
    if (end <= start) return 0;
    std::vector<unsigned char> present((end - start) / kPage);
    EXPECT_EQ(::mincore(reinterpret_cast<void*>(start), end - start, present.data()), 0);
    std::size_t count = 0;
    for (unsigned char p : present) count += p & 1;
    return count;
}

}  // namespace

TEST(PegPresentAllocatorTest, ACapturesPixelsArePresentBeforeTheyAreWrittenAndReadAsZero) {
    // A panel of 350 x 480 pixels, as a slide captures it, and a strip under the mapping threshold.
    struct Case {
        std::size_t pixels;
        bool mapped;
    };
    const Case cases[] = {{350 * 480, true}, {peg::kPresentPagesFrom / sizeof(peg::PegColour), true}, {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        peg::PegCapture::Pixels pixels;
        pixels.reserve(c.pixels);
        const std::size_t bytes = c.pixels * sizeof(peg::PegColour);
        if (c.mapped) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pixels.data()) % kPage, 0u);
            EXPECT_EQ(presentPages(pixels.data(), bytes), bytes / kPage);
            const auto* bytesRead = reinterpret_cast<const unsigned char*>(pixels.data());
            for (std::size_t i = 0; i < bytes; i += 997) ASSERT_EQ(bytesRead[i], 0) << i;
        }
        pixels.assign(c.pixels, 0x00123456);
        EXPECT_EQ(pixels.back(), 0x00123456u);
        // Grown past its block and shrunk again, the pixels stay.
        pixels.push_back(0x00654321);
        pixels.shrink_to_fit();
        EXPECT_EQ(pixels[c.pixels - 1], 0x00123456u);
        EXPECT_EQ(pixels.back(), 0x00654321u);
    }
    EXPECT_EQ(peg::mapPresentPages(0), nullptr);
    peg::unmapPresentPages(nullptr, 100);
}

}  // namespace peg_tests
