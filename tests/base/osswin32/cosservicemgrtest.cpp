/*
 * Checks the functions that COSServiceMGR installs: index rings, time arithmetic, interlocked and
 * reference counts, memory figures and thread names. Most cases go through the OSSI hooks, which
 * reach the service because constructing it fills the process-wide table. The rings and counts are
 * also run from several threads at once, with totals compared after the threads have been joined.
 * Thread names are read back from the system, not from the service.
 */
#include "osswin32/cosservicemgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ossi/globalallocation.h"
#include "platform/thread.h"
#include "support/testentry.h"

namespace osswin32_tests {

namespace {

using OSSI::IOSServiceMGR;
using OSSI::TimeStamp;
using OSSWin32::COSServiceMGR;

// Building service_ for each case installs its functions, so cases that never mention it still
// depend on it. The threadsafe style starts each death check in a newly executed process, which
// matters in a program that also runs threads.
class COSServiceMGRTest : public testing::Test {
protected:
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    COSServiceMGR service_;
};

TEST_F(COSServiceMGRTest, GetRingIndexTakesInOrderAndAnswersNoIndexWhenEmpty) {
    std::atomic<uint16_t> ring[3];
    std::atomic<uint16_t> read{0}, write{0};
    // 0xFFFF is the answer for an empty ring, so it can't be used as an index. The position a call
    // moves comes first: read, then write for taking, and the other way round for giving.
    EXPECT_EQ(OSSI::getRingIndex(ring, read, write, 3), 0xFFFF);
    EXPECT_EQ(read.load(), 0);  // nothing changes on an empty ring
    EXPECT_TRUE(OSSI::putRingIndex(ring, write, read, 11, 3));
    EXPECT_TRUE(OSSI::putRingIndex(ring, write, read, 12, 3));
    EXPECT_EQ(write.load(), 2);
    EXPECT_EQ(OSSI::getRingIndex(ring, read, write, 3), 11);
    EXPECT_EQ(OSSI::getRingIndex(ring, read, write, 3), 12);
    EXPECT_EQ(OSSI::getRingIndex(ring, read, write, 3), 0xFFFF);
    // Positions wrap to 0 at the ring size.
    EXPECT_TRUE(OSSI::putRingIndex(ring, write, read, 13, 3));
    // The third index went into slot 2, and 2 + 1 reaches the ring size, so the write position
    // returns to 0 while the read position is still 2.
    EXPECT_EQ(write.load(), 0);
    EXPECT_EQ(OSSI::getRingIndex(ring, read, write, 3), 13);
    EXPECT_EQ(read.load(), 0);
}

TEST_F(COSServiceMGRTest, PutRingIndexThatReachesTheReadPositionAnswersFalseButStores) {
    std::atomic<uint16_t> ring[3];
    // The index goes into slot 0 and the write position moves to 1, where it meets the read
    // position. Equal positions mean empty, so a ring of 3 can hold only 2 indices, and the false
    // answer reports that this was exceeded.
    std::atomic<uint16_t> read{1}, write{0};
    EXPECT_FALSE(OSSI::putRingIndex(ring, write, read, 7, 3));
    EXPECT_EQ(ring[0].load(), 7);
    EXPECT_EQ(write.load(), 1);
}

TEST_F(COSServiceMGRTest, RingPositionAtTheRingSizeIsFatal) {
    std::atomic<uint16_t> ring[3];
    // Valid positions run from 0 to the size less one, so 3 is the first invalid one for a ring of
    // 3.
    std::atomic<uint16_t> inRange{0}, atSize{3};
    EXPECT_DEATH(OSSI::putRingIndex(ring, atSize, inRange, 1, 3),
                 "Assertion failed! \\(osswin32.defaultconfig.cosservicemgr:");
    EXPECT_DEATH(OSSI::getRingIndex(ring, atSize, inRange, 3), "osswin32.defaultconfig.cosservicemgr");
}

// Threads take from and give back to one ring at the same time, as the
// senders and receivers of pooled messages do: every index given back is
// taken exactly once, and with one thread on each side in the order given.
TEST_F(COSServiceMGRTest, ARingTakenFromAndGivenToOnSeveralThreadsAtOnce) {
    struct Case {
        int givers, takers;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{1, 4}}) {
        constexpr uint16_t kSize = 5;  // at most four indices in the ring
        constexpr int kPerGiver = 20000;
        std::atomic<uint16_t> ring[kSize];
        alignas(64) std::atomic<uint16_t> read{0};
        alignas(64) std::atomic<uint16_t> write{0};
        std::atomic<int> room{kSize - 1};  // a giver gives only what the ring can hold, as a pool's blocks
        std::atomic<int> taken{0};
        std::atomic<int> overflows{0}, outOfOrder{0};
        // One counter for each index that will be given, so a lost index shows as 0 and a
        // duplicated one as 2.
        std::vector<std::atomic<int>> times(static_cast<std::size_t>(c.givers) * kPerGiver);
        std::vector<std::thread> threads;
        for (int g = 0; g < c.givers; ++g) {
            threads.emplace_back([&, g] {
                for (int i = 0; i < kPerGiver; ++i) {
                    // Reserves a place before giving. fetch_sub returns the old value, so with
                    // room at 1 two givers see 1 and 0: the first goes on, the second puts its
                    // unit back and tries again. The value may drop below 0 for a moment.
                    while (room.fetch_sub(1) <= 0) {
                        room.fetch_add(1);
                        std::this_thread::yield();
                    }
                    // Gives each giver its own range of indices. With three givers the largest is
                    // 2 * 20000 + 19999 = 59999, which fits 16 bits and stays clear of the 0xFFFF
                    // marker.
                    if (!OSSI::putRingIndex(ring, write, read, static_cast<uint16_t>(g * kPerGiver + i), kSize))
                        ++overflows;
                }
            });
        }
        const int total = c.givers * kPerGiver;
        for (int t = 0; t < c.takers; ++t) {
            threads.emplace_back([&] {
                int last = -1;
                while (taken.load() < total) {
                    const uint16_t index = OSSI::getRingIndex(ring, read, write, kSize);
                    // Empty only means nothing to take yet: the loop ends when all indices have
                    // been counted as taken.
                    if (index == 0xFFFF) {
                        std::this_thread::yield();
                        continue;
                    }
                    // Returned only after the index has left the ring. Doing it earlier would let
                    // a giver fill a slot that is still occupied.
                    room.fetch_add(1);
                    ++times[index];
                    ++taken;
                    // Order is defined only with one giver and one taker. The indices then run
                    // from 0 without gaps, which is why last starts at -1.
                    if (c.givers == 1 && c.takers == 1 && index != last + 1) ++outOfOrder;
                    last = index;
                }
            });
        }
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(overflows.load(), 0) << c.givers << "/" << c.takers;
        EXPECT_EQ(outOfOrder.load(), 0) << c.givers << "/" << c.takers;
        int wrong = 0;
        // Counts indices that weren't taken exactly once. The threads have been joined, so the
        // counters are final.
        for (const std::atomic<int>& n : times) wrong += n.load() != 1;
        EXPECT_EQ(wrong, 0) << c.givers << "/" << c.takers;
        EXPECT_EQ(read.load(), write.load());
        EXPECT_EQ(OSSI::getRingIndex(ring, read, write, kSize), 0xFFFF);
    }
}

TEST_F(COSServiceMGRTest, TimeDifference) {
    struct Case {
        TimeStamp start, end;
        uint32_t seconds, microSeconds;
    };
    // Times are written microseconds first. In the third row 4.999999 s to 5.0 s leaves 1
    // microsecond, which needs a borrow from the seconds, and in the fifth 1.5 s to 3.0 s leaves 1
    // s and 500000.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0, 0},           {{123456, 77}, {123456, 77}, 0, 0},
        {{999999, 4}, {0, 5}, 0, 1},      {{1, 0}, {0, 1}, 0, 999999},
        {{500000, 1}, {0, 3}, 1, 500000}, {{0, 0}, {999999, 4294967295u}, 4294967295u, 999999},  // totals need 64 bits
    };
    for (const Case& c : cases) {
        // Starts with values that no row expects, so a result left unwritten fails.
        TimeStamp result{12, 34};
        OSSI::getTimeDifference(c.start, c.end, result);
        EXPECT_EQ(result.seconds, c.seconds) << c.start.seconds << "." << c.start.microSeconds;
        EXPECT_EQ(result.microSeconds, c.microSeconds) << c.start.seconds << "." << c.start.microSeconds;
    }
}

TEST_F(COSServiceMGRTest, ElapsedTimeIsInWholeMicrosecondsWithoutOverflow) {
    struct Case {
        int64_t start, end;
        double expected;
    };
    // The subtraction has to be done in integers as well: doubles just below this value are 512
    // apart, so converting first would lose the difference of 5. The value itself is a power of
    // two and converts exactly.
    const int64_t big = int64_t{1} << 62;  // times 1,000,000 needs more than 64 bits
    const Case cases[] = {
        {0, 0, 0.0}, {0, 1000000, 1000000.0}, {250, 100, -150.0}, {big - 5, big, 5.0}, {0, big, double(big)},
    };
    for (const Case& c : cases) EXPECT_EQ(OSSI::getElapsedTime(c.start, c.end), c.expected) << c.start;
}

TEST_F(COSServiceMGRTest, TimeStampsAndCurrentTimeComeFromTheMonotonicCounter) {
    int64_t first = 0, second = 0;
    EXPECT_TRUE(OSSI::getTimeStamp(first));
    TimeStamp now;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(&OSSI::getCurrentTime(now), &now);
        // A full million has to carry into the seconds.
        ASSERT_LE(now.microSeconds, 999999u);
    }
    EXPECT_TRUE(OSSI::getTimeStamp(second));
    EXPECT_LE(first, second);
    // Time stamps are in microseconds, so dividing by 1000000 gives whole seconds on the same
    // counter. The current time was taken before the second stamp and can't be later.
    EXPECT_LE(static_cast<int64_t>(now.seconds), second / 1000000);
}

TEST_F(COSServiceMGRTest, InterlockedCountsAreExactUnderContention) {
    std::atomic<int32_t> counter{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&counter] {
            // Each round adds 2 and takes away 1, so four threads of 10000 rounds end at exactly
            // 40000. A lost update would change that.
            for (int i = 0; i < 10000; ++i) {
                OSSI::interlockedIncrement(counter);
                OSSI::interlockedIncrement(counter);
                OSSI::interlockedDecrement(counter);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(counter.load(), 40000);
    EXPECT_EQ(OSSI::interlockedDecrement(counter), 39999);
}

TEST_F(COSServiceMGRTest, ReferenceCountsAreCheckedAtBothEnds) {
    std::atomic<uint32_t> count{65535};
    EXPECT_EQ(IOSServiceMGR::incrementCount16(count), 65536u);  // no 16-bit wrap
    EXPECT_EQ(IOSServiceMGR::decrementCount16(count), 65535u);
    std::atomic<uint32_t> full{UINT32_MAX};
    // At the top of the 32-bit range another increment is fatal instead of wrapping to 0, and the
    // decrement of 0 below is fatal instead of wrapping to the maximum.
    EXPECT_DEATH(IOSServiceMGR::incrementCount16(full), "osswin32.defaultconfig.cosservicemgr");
    std::atomic<uint32_t> zero{0};
    EXPECT_DEATH(IOSServiceMGR::decrementCount16(zero), "osswin32.defaultconfig.cosservicemgr");
}

// The table the program installs for the entries that use it (a run of many folders in one
// process) gives way for the case and comes back after it.
TEST(COSServiceMGRLifetime, CountsAndRingsWorkAfterTheServiceIsDeleted) {
    const bool installed = testsupport::entryUses("servicetable");
    if (installed) IOSServiceMGR::deleteInstance();
    // A plain TEST without the fixture, so no other service object is alive while the functions
    // are used after the delete.
    IOSServiceMGR::setInstance(new COSServiceMGR);
    IOSServiceMGR::deleteInstance();
    std::atomic<uint32_t> count{0};
    EXPECT_EQ(IOSServiceMGR::incrementCount16(count), 1u);
    EXPECT_EQ(IOSServiceMGR::decrementCount16(count), 0u);
    // A ring of 2 holds a single index: the write position moves to 1 and doesn't meet the read
    // position at 0, so the put succeeds.
    std::atomic<uint16_t> ring[2];
    std::atomic<uint16_t> read{0}, write{0};
    EXPECT_TRUE(OSSI::putRingIndex(ring, write, read, 9, 2));
    EXPECT_EQ(OSSI::getRingIndex(ring, read, write, 2), 9);
    EXPECT_FALSE(OSSI::isLockBypassed(&count));  // this service never bypasses locks
    if (installed) IOSServiceMGR::setInstance(new COSServiceMGR);
}

TEST_F(COSServiceMGRTest, MemoryFiguresAreTheCapacityAndTheUsedFigure) {
    // Used starts at 1 and total at 0, so a call that left either output untouched is more likely
    // to show.
    uint32_t total = 0, used = 1;
    service_.getMemoryStatus(total, used);
    EXPECT_EQ(total, 50176000u);
    EXPECT_EQ(used, OSSI::getAllocatedUsed());
    uint32_t heapTotal = 0, heapUsed = 1;
    service_.getHeapStatus(heapTotal, heapUsed);
    EXPECT_EQ(heapTotal, total);
    EXPECT_EQ(heapUsed, used);
    EXPECT_EQ(service_.getFreeMemory(2), (50176000u - OSSI::getAllocatedUsed()) / 2);
    // A divisor of 0 gives 0 instead of a division fault.
    EXPECT_EQ(service_.getFreeMemory(0), 0u);
    EXPECT_STREQ(service_.getIdentification(), "???");
    EXPECT_FALSE(service_.getOSVersion().empty());
}

// Reads the name the kernel holds for a thread of this process. For an unknown id the file doesn't
// open, and the result is an empty string.
std::string threadName(uint32_t tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

TEST_F(COSServiceMGRTest, SetThreadNameNamesThisAndOtherThreadsAndNeverFails) {
    // The calling thread (not the process's first one, see below).
    std::thread caller([&] {
        const uint32_t self = platform::Thread::currentId();
        service_.setThreadName(self, "NamedByService");
        EXPECT_EQ(threadName(self), "NamedByService");
        // A null name is ignored, and the earlier name stays.
        service_.setThreadName(self, nullptr);
        EXPECT_EQ(threadName(self), "NamedByService");
    });
    caller.join();

    std::atomic<bool> stop{false};
    std::atomic<uint32_t> otherId{0};
    // Stays alive until stop is set, since a thread that has ended can't be renamed. Its id
    // doubles as the ready signal, with 0 meaning not stored yet.
    std::thread other([&] {
        otherId = platform::Thread::currentId();
        while (!stop) std::this_thread::yield();
    });
    while (otherId == 0) std::this_thread::yield();
    service_.setThreadName(otherId, "AVeryLongThreadNameIndeed");
    // Linux keeps 15 characters of a thread name plus the terminator, so the longer name is cut,
    // not rejected.
    EXPECT_EQ(threadName(otherId), "AVeryLongThread");
    stop = true;
    other.join();

    service_.setThreadName(0x7FFFFFF0u, "Nobody");  // no such thread
}

TEST_F(COSServiceMGRTest, TheProcessKeepsTheProgramName) {
    // ps, top and pgrep list a process under its first thread's name.
    const uint32_t first = static_cast<uint32_t>(::getpid());
    const std::string before = threadName(first);
    // The request is ignored whether it comes from another thread or from the thread running the
    // test, so the name must still be the one read at the start.
    std::thread other([&] { service_.setThreadName(first, "Main"); });
    other.join();
    service_.setThreadName(first, "Main");
    EXPECT_EQ(threadName(first), before);
}

}  // namespace

}  // namespace osswin32_tests
