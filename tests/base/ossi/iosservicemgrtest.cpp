/*
 * Checks that the OSSI hook functions and the static counters of IOSServiceMGR forward to
 * functions installed by a service's constructor, and that one service at a time can be published
 * as the instance. The installed functions are process-wide: they stay after the service is
 * destroyed, and constructing another service replaces them. The published instance is separate
 * state, set and deleted explicitly. Because of this, what a case sees depends on which services
 * were built before it in the same process.
 */
#include "ossi/iosservicemgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "osswin32/cosservicemgr.h"
#include "support/testentry.h"

namespace ossi_tests {

namespace {

using OSSI::IOSServiceMGR;
using OSSI::TimeStamp;

// A service whose functions record their calls and answer fixed values.
struct Calls {
    // One counter for each installed function, in constructor order. With only int members there
    // is no padding, so two objects can be compared bytewise.
    int getTimeStamp = 0, getElapsedTime = 0, getTimeDifference = 0, getCurrentTime = 0, putRing = 0, getRing = 0,
        inc = 0, dec = 0, inc16 = 0, dec16 = 0, bypass = 0;
};
// Global because the installed functions are lambdas without captures and can't reach a particular
// service object.
Calls gCalls;

// Gives each function a recognisable answer, such as 42 or 5, so a hook that forwarded to the
// wrong slot or dropped the result would show. The optional pointer counts destructions for the
// case that deletes the service through its base.
class FakeService : public IOSServiceMGR {
public:
    // With withBypass false the last slot is installed as null. The plus sign turns that lambda
    // into a plain function pointer, so both arms of the conditional have a common type.
    explicit FakeService(int* destroyed = nullptr, bool withBypass = true)
        : IOSServiceMGR(
              [](int64_t& v) { ++gCalls.getTimeStamp; v = 42; return true; },
              [](int64_t s, int64_t e) { ++gCalls.getElapsedTime; return double(e - s); },
              [](const TimeStamp&, const TimeStamp&, TimeStamp& r) { ++gCalls.getTimeDifference; r = {7, 8}; },
              [](TimeStamp& r) -> TimeStamp& { ++gCalls.getCurrentTime; r = {1, 2}; return r; },
              [](std::atomic<uint16_t>*, std::atomic<uint16_t>&, const std::atomic<uint16_t>&, uint16_t, uint16_t) {
                  ++gCalls.putRing;
                  return true;
              },
              [](std::atomic<uint16_t>*, std::atomic<uint16_t>&, const std::atomic<uint16_t>&, uint16_t) {
                  ++gCalls.getRing;
                  return uint16_t{5};
              },
              [](std::atomic<int32_t>& c) { ++gCalls.inc; return ++c; },
              [](std::atomic<int32_t>& c) { ++gCalls.dec; return --c; },
              [](std::atomic<uint32_t>& c) { ++gCalls.inc16; return ++c; },
              [](std::atomic<uint32_t>& c) { ++gCalls.dec16; return --c; },
              withBypass ? +[](const void*) { ++gCalls.bypass; return true; } : nullptr),
          destroyed_(destroyed) {}
    ~FakeService() override {
        if (destroyed_) ++*destroyed_;
    }
    const char* getIdentification() override { return "fake"; }
    void getHeapStatus(uint32_t& total, uint32_t& used) override { total = used = 0; }
    std::string getOSVersion() override { return {}; }
    void setThreadName(uint32_t, const char*) override {}

private:
    int* destroyed_;
};

// Reports chosen figures from getMemoryStatus, which is where getFreeMemory takes its input.
class StatusService : public FakeService {
public:
    StatusService(uint32_t total, uint32_t used) : total_(total), used_(used) {}
    void getMemoryStatus(uint32_t& total, uint32_t& used) override {
        total = total_;
        used = used_;
    }

private:
    uint32_t total_, used_;
};

// The base class installs nothing, so it needs the pure operations filled in.
class EmptyService : public IOSServiceMGR {
public:
    const char* getIdentification() override { return ""; }
    void getHeapStatus(uint32_t&, uint32_t&) override {}
    std::string getOSVersion() override { return {}; }
    void setThreadName(uint32_t, const char*) override {}
};

TEST(IOSServiceMGRDeathTest, HooksWithoutAnInstalledFunctionAreFatal) {
    // Each death test runs in a fresh process, where no service was ever built: not so where the
    // program installs its table (a run of many folders in one process).
    if (testsupport::entryUses("servicetable")) GTEST_SKIP() << "a service was built in this process";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A regular expression, hence the escaped parenthesis. It ends before the position within the
    // source, so only the reporting module is fixed.
    const char* kReport = "Assertion failed! \\(ossi.defaultconfig.iosservicemgr:";
    // The arguments are valid for the calls below, so the missing function is what stops them.
    // Each death check runs in its own child process, and a failed call doesn't affect the next.
    int64_t v = 0;
    TimeStamp t;
    std::atomic<uint16_t> ring[2];
    std::atomic<uint16_t> r{0}, w{0};
    std::atomic<int32_t> c32{0};
    std::atomic<uint32_t> c16{0};
    EXPECT_DEATH(OSSI::getTimeStamp(v), kReport);
    EXPECT_DEATH(OSSI::getElapsedTime(0, 1), kReport);
    EXPECT_DEATH(OSSI::getTimeDifference(t, t, t), kReport);
    EXPECT_DEATH(OSSI::getCurrentTime(t), kReport);
    EXPECT_DEATH(OSSI::putRingIndex(ring, w, r, 1, 2), kReport);
    EXPECT_DEATH(OSSI::getRingIndex(ring, r, w, 2), kReport);
    EXPECT_DEATH(OSSI::interlockedIncrement(c32), kReport);
    EXPECT_DEATH(OSSI::interlockedDecrement(c32), kReport);
    EXPECT_DEATH(IOSServiceMGR::incrementCount16(c16), kReport);
    EXPECT_DEATH(IOSServiceMGR::decrementCount16(c16), kReport);
    EXPECT_DEATH(IOSServiceMGR::instance(), kReport);
    // The one hook that tolerates a missing function: it answers that the lock is not bypassed.
    EXPECT_FALSE(OSSI::isLockBypassed(nullptr));
}

TEST(IOSServiceMGR, HooksCallTheInstalledFunctionsAndTheSlotsOutliveTheObject) {
    { FakeService service; }  // the table stays installed after the object is gone
    // Reset after the service is gone, so the counts cover only the calls below.
    gCalls = {};
    int64_t v = 0;
    TimeStamp t;
    std::atomic<uint16_t> ring[2];
    std::atomic<uint16_t> r{0}, w{0};
    std::atomic<int32_t> c32{0};
    std::atomic<uint32_t> c16{0};
    EXPECT_TRUE(OSSI::getTimeStamp(v));
    EXPECT_EQ(v, 42);
    EXPECT_EQ(OSSI::getElapsedTime(10, 25), 15.0);
    OSSI::getTimeDifference(t, t, t);
    // TimeStamp holds microSeconds first, so the fake's {7, 8} reads as 7 microseconds and 8
    // seconds.
    EXPECT_EQ(t.microSeconds, 7u);
    // The hook has to return the caller's own object, not a copy, so addresses are compared.
    EXPECT_EQ(&OSSI::getCurrentTime(t), &t);
    EXPECT_EQ(t.seconds, 2u);
    EXPECT_TRUE(OSSI::putRingIndex(ring, w, r, 1, 2));
    EXPECT_EQ(OSSI::getRingIndex(ring, r, w, 2), 5);
    EXPECT_EQ(OSSI::interlockedIncrement(c32), 1);
    EXPECT_EQ(OSSI::interlockedDecrement(c32), 0);
    EXPECT_EQ(IOSServiceMGR::incrementCount16(c16), 1u);
    EXPECT_EQ(IOSServiceMGR::decrementCount16(c16), 0u);
    EXPECT_TRUE(OSSI::isLockBypassed(&v));
    // Each hook was called exactly once, so a call that reached a neighbouring slot would leave
    // one counter at 0 and another at 2.
    const Calls expected{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(std::memcmp(&gCalls, &expected, sizeof expected), 0);

    // Constructing a second service replaces the functions, including the bypass slot, which
    // becomes null. The query then falls back to false.
    FakeService withoutBypass(nullptr, false);
    EXPECT_FALSE(OSSI::isLockBypassed(&v));
}

TEST(IOSServiceMGR, InstanceIsPublishedOnceAndDeletedThroughTheBase) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The table the program installs for the entries that use it gives way for the case and comes
    // back after it.
    const bool installed = testsupport::entryUses("servicetable");
    if (installed) IOSServiceMGR::deleteInstance();
    int destroyed = 0;
    // Allocated with new because the manager takes ownership and deletes it in deleteInstance.
    auto* service = new FakeService(&destroyed);
    IOSServiceMGR::setInstance(service);
    EXPECT_EQ(IOSServiceMGR::instance(), service);
    // Setting an instance while one is set is fatal, and so is setting null. The statement runs
    // only in the child process, so the instance of this process stays as it was.
    EXPECT_DEATH(IOSServiceMGR::setInstance(new FakeService), "iosservicemgr");
    EXPECT_DEATH(IOSServiceMGR::setInstance(nullptr), "iosservicemgr");
    IOSServiceMGR::deleteInstance();
    // The count rises only if the delete through the base pointer reaches the derived destructor.
    EXPECT_EQ(destroyed, 1);
    IOSServiceMGR::deleteInstance();  // none set: nothing
    EXPECT_EQ(destroyed, 1);
    EXPECT_DEATH(IOSServiceMGR::instance(), "iosservicemgr");
    // Constructing this service installs its functions over those of the fake, and setInstance
    // publishes it for later cases.
    if (installed) IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
}

TEST(IOSServiceMGR, FreeMemoryDividesWhatTheMemoryStatusLeavesFree) {
    struct Case {
        uint32_t total, used, divisor, expected;
    };
    // The second row works out as (50176000 - 176000) / 1000 = 50000. In the last row used exceeds
    // total by one, and the unsigned difference wraps to the largest value.
    const Case cases[] = {
        {50176000, 0, 2, 25088000},
        {50176000, 176000, 1000, 50000},
        {50176000, 1000, 0, 0},        // divisor 0
        {1000, 1001, 1, 0xFFFFFFFFu},  // unsigned arithmetic, as the table reports it
    };
    for (const Case& c : cases) {
        StatusService service(c.total, c.used);
        EXPECT_EQ(service.getFreeMemory(c.divisor), c.expected) << c.total << " " << c.used << " " << c.divisor;
    }
    EmptyService base;  // the base leaves the figures at 0
    EXPECT_EQ(base.getFreeMemory(4), 0u);
    // The base versions must accept null. There is nothing to observe beyond their returning.
    base.setAbortHandler(nullptr);
    base.setHook(nullptr);
}

}  // namespace

}  // namespace ossi_tests
