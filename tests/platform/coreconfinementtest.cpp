/*
 * Pins the process to one CPU and reads the affinity masks back from the kernel to see that
 * threads follow. The first test goes through confine and release with two waiting threads, one
 * made before the pinning and one made during it. The second narrows the caller to one CPU
 * beforehand, where confine has to refuse. Affinity outlives a test, so both end with the mask
 * they began with.
 */
#include "platform/coreconfinement.h"

#include <gtest/gtest.h>
#include <sched.h>

#include "platform/eventflag.h"
#include "platform/thread.h"

using platform::CoreConfinement;
using platform::EventFlag;
using platform::Thread;

namespace {

// An id of 0 means the calling thread. The mask is cleared first, so a failed call gives an empty
// set.
cpu_set_t cpusOf(uint32_t threadId) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    EXPECT_EQ(sched_getaffinity(static_cast<pid_t>(threadId), sizeof cpus, &cpus), 0);
    return cpus;
}

}  // namespace

// Threads made before and during the confinement share one CPU with the caller;
// the release gives each the CPUs the process had.
TEST(CoreConfinement, ConfinesEveryThreadToOneCpuUntilReleased) {
    const cpu_set_t all = cpusOf(0);
    if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "one CPU only";
    // Keeps the thread alive to the end of the test, as a thread that has ended has no mask to
    // read.
    EventFlag endBefore;
    Thread before([&] { endBefore.wait(EventFlag::kInfinite); }, 0, "before");
    before.resume();

    ASSERT_TRUE(CoreConfinement::confine());
    EXPECT_TRUE(CoreConfinement::isConfined());
    // Confining twice fails, but the first confinement stays in force.
    EXPECT_FALSE(CoreConfinement::confine());
    EXPECT_EQ(CoreConfinement::usableCpus(), 1);
    const cpu_set_t own = cpusOf(0);
    EXPECT_EQ(CPU_COUNT(&own), 1);
    const cpu_set_t ofBefore = cpusOf(before.id());
    EXPECT_TRUE(CPU_EQUAL(&ofBefore, &own));
    EventFlag endDuring;
    Thread during([&] { endDuring.wait(EventFlag::kInfinite); }, 0, "during");
    during.resume();
    const cpu_set_t ofDuring = cpusOf(during.id());
    EXPECT_TRUE(CPU_EQUAL(&ofDuring, &own));

    CoreConfinement::release();
    EXPECT_FALSE(CoreConfinement::isConfined());
    EXPECT_EQ(CoreConfinement::usableCpus(), CPU_COUNT(&all));
    for (uint32_t id : {0u, before.id(), during.id()}) {
        const cpu_set_t now = cpusOf(id);
        EXPECT_TRUE(CPU_EQUAL(&now, &all)) << id;
    }
    CoreConfinement::release();
    EXPECT_EQ(CoreConfinement::usableCpus(), CPU_COUNT(&all));

    // Without the signals both threads would wait on and the joins could not succeed.
    endBefore.signal();
    endDuring.signal();
    EXPECT_TRUE(before.join(-1));
    EXPECT_TRUE(during.join(-1));
}

TEST(CoreConfinement, IsRefusedWithOneCpu) {
    const cpu_set_t all = cpusOf(0);
    // CPU 0 may be barred to the process, so the lowest permitted one is searched: a mask of {2,
    // 3} gives 2.
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_FALSE(CoreConfinement::confine());
    EXPECT_FALSE(CoreConfinement::isConfined());
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}
