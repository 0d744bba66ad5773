/*
 * Checks the global operator new and delete together with the OSSI counters and the low memory
 * callback behind them. The cases read the process-wide total before and after a call and compare
 * the difference, so they don't depend on what the process already holds. Any allocation between
 * two reads would change that difference, which is why strings and checks are kept out of the
 * measured spans. The callback is process-wide as well, and each case that sets one clears it
 * again before it ends.
 */
#include "ossi/globalallocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace ossi_tests {

// Let a failing system allocation come back as null under the sanitizer too.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }

namespace {

using OSSI::getAllocatedTotal;
using OSSI::getAllocatedUsed;

// Pairs one way to allocate with a matching way to release. The release also takes the size, so
// sized forms of delete can sit in the same table, and forms that don't need it ignore it. Plain
// function pointers are enough because the lambdas capture nothing.
struct AllocationForm {
    const char* name;
    void* (*allocate)(std::size_t);
    void (*release)(void*, std::size_t);
};

// An aligned block has to go back with the alignment it was requested with, so those rows repeat
// the same value on both sides. Some rows cross forms on purpose: the nothrow array block is
// released through the sized array delete.
const AllocationForm kForms[] = {
    {"new", [](std::size_t n) { return ::operator new(n); }, [](void* p, std::size_t) { ::operator delete(p); }},
    {"new[]", [](std::size_t n) { return ::operator new[](n); }, [](void* p, std::size_t) { ::operator delete[](p); }},
    {"sized", [](std::size_t n) { return ::operator new(n); }, [](void* p, std::size_t n) { ::operator delete(p, n); }},
    {"nothrow", [](std::size_t n) { return ::operator new(n, std::nothrow); },
     [](void* p, std::size_t) { ::operator delete(p, std::nothrow); }},
    {"nothrow[]", [](std::size_t n) { return ::operator new[](n, std::nothrow); },
     [](void* p, std::size_t n) { ::operator delete[](p, n); }},
    {"aligned64", [](std::size_t n) { return ::operator new (n, std::align_val_t{64}); },
     [](void* p, std::size_t) { ::operator delete (p, std::align_val_t{64}); }},
    {"aligned256[]", [](std::size_t n) { return ::operator new[](n, std::align_val_t{256}); },
     [](void* p, std::size_t n) { ::operator delete[](p, n, std::align_val_t{256}); }},
    {"aligned nothrow", [](std::size_t n) { return ::operator new (n, std::align_val_t{32}, std::nothrow); },
     [](void* p, std::size_t) { ::operator delete (p, std::align_val_t{32}, std::nothrow); }},
};

TEST(GlobalAllocation, EveryFormCountsTheRequestedSizeAndReturnsZeroFilledBlocks) {
    for (const AllocationForm& form : kForms) {
        for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{4096}}) {
            SCOPED_TRACE(std::string(form.name) + " size " + std::to_string(size));
            // Read after the trace text is built, since its strings may allocate too and are then
            // part of both figures.
            const uint32_t before = getAllocatedTotal();
            auto* p = static_cast<unsigned char*>(form.allocate(size));
            const uint32_t during = getAllocatedTotal();
            ASSERT_NE(p, nullptr);
            // The count is the requested size without rounding or bookkeeping: 17 adds 17, and 0
            // adds 0 although a real block comes back.
            EXPECT_EQ(during - before, size);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
            for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << i;
            // Writing the full size touches all requested bytes and leaves non-zero data behind
            // for a later round that gets the same memory.
            std::memset(p, 0xA5, size);
            form.release(p, size);
            EXPECT_EQ(getAllocatedTotal(), before);
        }
    }
}

// Blocks from allocateUnfilled have unspecified contents, so only the count and alignment are
// checked here. They go back through the plain operator delete, which must subtract the same size
// that was added.
TEST(GlobalAllocation, UnfilledBlocksAreCountedAndReleasedAsOperatorNewOnes) {
    for (std::size_t size : {std::size_t{0}, std::size_t{17}, std::size_t{4096}, std::size_t{256 * 1024}}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const uint32_t before = getAllocatedTotal();
        auto* p = static_cast<unsigned char*>(OSSI::allocateUnfilled(size));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(getAllocatedTotal() - before, size);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        std::memset(p, 0xA5, size);
        ::operator delete(p);
        EXPECT_EQ(getAllocatedTotal(), before);
    }
}

TEST(GlobalAllocation, AlignedFormsHonourTheAlignment) {
    // An alignment of 128 is above the default for new, so the new and delete expressions below
    // choose the align_val_t overloads by themselves. The size is rounded up from 200 to 256,
    // which keeps the elements of an array aligned too.
    struct alignas(128) Wide {
        char bytes[200];
    };
    Wide* w = new Wide;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(w) % 128, 0u);
    delete w;
    Wide* ws = new Wide[3];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ws) % 128, 0u);
    delete[] ws;
}

// Both blocks are alive at once, so equal addresses would mean that an empty request doesn't get a
// block of its own.
TEST(GlobalAllocation, ZeroByteBlocksAreDistinct) {
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    EXPECT_NE(a, b);
    ::operator delete(a);
    ::operator delete(b);
}

// A freed block of the same size is likely to be handed out again, so after the first round the
// 0xFF bytes would show if zero filling relied on fresh memory from the system.
TEST(GlobalAllocation, ReusedMemoryIsZeroFilledAgain) {
    for (int round = 0; round < 50; ++round) {
        auto* p = static_cast<unsigned char*>(::operator new(64));
        for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
        std::memset(p, 0xFF, 64);
        ::operator delete(p);
    }
}

TEST(GlobalAllocation, ReleasingNullChangesNothing) {
    const uint32_t before = getAllocatedTotal();
    ::operator delete(nullptr);
    ::operator delete[](nullptr);
    ::operator delete (nullptr, std::align_val_t{64});
    EXPECT_EQ(getAllocatedTotal(), before);
}

TEST(GlobalAllocation, UsedIsTheTotalAboveTheBaseline) {
    // Nothing else allocates between the reads and the allocations below.
    const uint32_t start = getAllocatedTotal();
    // The subtraction below is unsigned: a start above the baseline would wrap to a huge request.
    ASSERT_LT(start, OSSI::kHeapBaseline);
    // Lifts the total to exactly the baseline, where used is still 0. One more byte then makes it
    // 1.
    void* toBaseline = ::operator new(OSSI::kHeapBaseline - start);
    const uint32_t usedAtBaseline = getAllocatedUsed();
    void* one = ::operator new(1);
    const uint32_t usedAboveByOne = getAllocatedUsed();
    ::operator delete(one);
    const uint32_t usedBackAtBaseline = getAllocatedUsed();
    ::operator delete(toBaseline);
    const uint32_t usedBelow = getAllocatedUsed();

    // The figures were kept in locals, so the checks run only after both blocks are gone.
    EXPECT_EQ(usedAtBaseline, 0u);
    EXPECT_EQ(usedAboveByOne, 1u);
    EXPECT_EQ(usedBackAtBaseline, 0u);
    EXPECT_EQ(usedBelow, 0u);  // recomputed from the total, never stale
}

struct LowMemoryLog {
    int calls = 0;
    uint32_t capacity = 0;
    uint32_t used = 0;
};
// Global because the callback is a plain function pointer and has no context argument to carry a
// log.
LowMemoryLog gLog;

// Allocates nothing, so recording a call doesn't move the total being reported.
void recordLowMemory(uint32_t capacity, uint32_t used) {
    ++gLog.calls;
    gLog.capacity = capacity;
    gLog.used = used;
}

TEST(GlobalAllocation, LowMemoryCallbackRunsOnEveryAllocationAboveTheLimit) {
    gLog = {};
    OSSI::setLowMemoryCallback(&recordLowMemory);
    const uint32_t limitTotal = OSSI::kHeapBaseline + OSSI::kHeapWarningLimit;
    const uint32_t start = getAllocatedTotal();
    // Brings the total to the limit itself. The callback needs a total above it, so this
    // allocation must stay silent.
    void* toLimit = ::operator new(limitTotal - start);
    const int callsAtLimit = gLog.calls;
    void* over = ::operator new(1);
    const LowMemoryLog firstOver = gLog;
    // Adds no bytes, but the total is still one above the limit, so it counts as a second call:
    // the level decides, not the crossing.
    void* again = ::operator new(0);
    const int callsAgain = gLog.calls;
    ::operator delete(again);
    ::operator delete(over);
    const int callsAfterRelease = gLog.calls;
    // With the extra byte released the total is back at the limit, and an empty allocation no
    // longer calls.
    void* atLimitAgain = ::operator new(0);
    const int callsBackAtLimit = gLog.calls;
    ::operator delete(atLimitAgain);
    ::operator delete(toLimit);
    OSSI::setLowMemoryCallback(nullptr);

    EXPECT_EQ(callsAtLimit, 0);
    EXPECT_EQ(firstOver.calls, 1);
    EXPECT_EQ(firstOver.capacity, 50176000u);
    // Used is the total less the baseline. At one byte above the limit it is kHeapWarningLimit +
    // 1, so 46000001 corresponds to a limit of 46000000.
    EXPECT_EQ(firstOver.used, 46000001u);
    EXPECT_EQ(callsAgain, 2);
    EXPECT_EQ(callsAfterRelease, 2);  // releases never call it
    EXPECT_EQ(callsBackAtLimit, 2);
}

int gNestedCalls = 0;
// Runs while the total is above the limit, so its own allocation meets the condition for another
// call. Without a guard it would recurse until the stack ran out.
void allocatingCallback(uint32_t, uint32_t) {
    ++gNestedCalls;
    delete new int(1);  // must not call back into itself
}

TEST(GlobalAllocation, LowMemoryCallbackThatAllocatesIsNotReentered) {
    gNestedCalls = 0;
    OSSI::setLowMemoryCallback(&allocatingCallback);
    // Large enough to pass the limit on its own, whatever the process already holds.
    void* big = ::operator new(OSSI::kHeapBaseline + OSSI::kHeapWarningLimit + 1);
    OSSI::setLowMemoryCallback(nullptr);
    // The total is still above the limit here, but the callback is cleared, so the count stays at
    // 1.
    void* after = ::operator new(1);
    ::operator delete(after);
    ::operator delete(big);
    EXPECT_EQ(gNestedCalls, 1);
}

TEST(GlobalAllocation, RemovedCallbackIsNotCalled) {
    gLog = {};
    OSSI::setLowMemoryCallback(&recordLowMemory);
    OSSI::setLowMemoryCallback(nullptr);
    void* big = ::operator new(OSSI::kHeapBaseline + OSSI::kHeapWarningLimit + 1);
    ::operator delete(big);
    EXPECT_EQ(gLog.calls, 0);
}

TEST(GlobalAllocationDeathTest, SystemHeapFailureIsFatalExceptForNothrow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Far more than a system can supply, yet small enough that adding a header or alignment
    // padding doesn't overflow size_t.
    const std::size_t huge = SIZE_MAX / 4;
    const uint32_t before = getAllocatedTotal();
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](huge, std::align_val_t{64}, std::nothrow), nullptr);
    // A failed request must leave the total alone, or the count would stay too high for good.
    EXPECT_EQ(getAllocatedTotal(), before);
    EXPECT_DEATH(::operator delete(::operator new(huge)), "Assertion failed! \\(ossi.defaultconfig.globalallocation:");
    EXPECT_DEATH(::operator delete(OSSI::allocateUnfilled(huge)),
                 "Assertion failed! \\(ossi.defaultconfig.globalallocation:");
}

}  // namespace

}  // namespace ossi_tests
