/*
 * Checks how the point manager maps names to I/O points and what it traces on the way. Tests
 * register stubs by address, look them up by name or through the older index-based getters, and
 * compare the returned pointer with the stub. Where tracing matters, the whole captured text is
 * compared, so an additional line fails the test as well. The death tests cover misuse that ends
 * the process: duplicate names, indices outside the tables and wrong handling of the single global
 * instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/istepper.h"
#include "iopi/iwatchdog.h"
#include "iopmgr/ciopointmgr.h"
#include "support/fakedigitalinput.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace iopmgr_tests {

using IOPMgr::CIOPointMGR;

using testsupport::captureTrace;

namespace {

// Only the address and the type of this stub matter to the tests; setValue() drops its value.
struct DigitalOutput : public IOPI::IDigitalOutput {
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t) override { return true; }
};

struct Stepper : public IOPI::IStepper {
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 0; }
    uint32_t getRangeMin() override { return 0; }
};

struct WatchDog : public IOPI::IWatchDog {
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
};

}  // namespace

TEST(CIOPointMGRTest, UnregisteredNameGivesNullWithAWarning) {
    CIOPointMGR manager;
    testsupport::FakeDigitalInput other;
    // Starts as a valid pointer, so the null check below proves that the lookup itself returned
    // null.
    IOPI::IIOPoint* point = &other;
    std::string trace = captureTrace([&] { point = manager.getIOPoint("diMissing"); });
    EXPECT_EQ(point, nullptr);
    EXPECT_EQ(trace, "IOPMgr/Warning/Default> Unregistred IO-Point 'diMissing' requested!\n");
    EXPECT_FALSE(manager.existsIOPoint("diMissing"));
}

// The requested mark belongs to the name, not to the point: fetching "diA" leaves "diAlias"
// unmarked although both lead to the same input. existsIOPoint() does not set the mark.
TEST(CIOPointMGRTest, FindsPointsByNameAndMarksThemRequested) {
    CIOPointMGR manager;
    testsupport::FakeDigitalInput input;
    manager.registerIOPoint("diA", &input);
    manager.registerIOPoint("diAlias", &input);  // two names for one point
    EXPECT_TRUE(manager.existsIOPoint("diA"));
    EXPECT_FALSE(manager.isRequested("diA"));
    std::string trace = captureTrace([&] { EXPECT_EQ(manager.getIOPoint("diA"), &input); });
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(manager.isRequested("diA"));
    EXPECT_FALSE(manager.isRequested("diAlias"));
    EXPECT_EQ(IOPI::IDigitalInput::fromIOPoint(manager.getIOPoint("diAlias")), &input);
}

// The third argument of registerIOPoint() marks a name as legacy, and leaving it out means not
// legacy. A legacy point is still returned, but with an error trace.
TEST(CIOPointMGRTest, LegacyPointsAreTracedAndLeftOutOfTheIteration) {
    CIOPointMGR manager;
    testsupport::FakeDigitalInput a, b, c;
    manager.registerIOPoint("c", &c);
    manager.registerIOPoint("b", &b, true);
    manager.registerIOPoint("a", &a, false);
    std::string trace = captureTrace([&] { EXPECT_EQ(manager.getIOPoint("b"), &b); });
    EXPECT_EQ(trace, "IOPMgr/Error/Default> Use of Legacy IO-Point 'b'\n");

    // Registered as c, b, a, the names come back in alphabetical order without the legacy "b". The
    // manager keeps the position between calls; past the end it goes on returning an empty name
    // until getFirstIOPointName() starts over.
    EXPECT_EQ(manager.getFirstIOPointName(), "a");
    EXPECT_EQ(manager.getNextIOPointName(), "c");
    EXPECT_EQ(manager.getNextIOPointName(), "");
    EXPECT_EQ(manager.getNextIOPointName(), "");
    EXPECT_EQ(manager.getFirstIOPointName(), "a");  // starts over

    EXPECT_TRUE(manager.unregisterIOPoint("c"));
    EXPECT_EQ(manager.getFirstIOPointName(), "a");
    EXPECT_EQ(manager.getNextIOPointName(), "");

    CIOPointMGR empty;
    EXPECT_EQ(empty.getFirstIOPointName(), "");
}

// The return value tells whether the name was registered, so removing "diA" a second time gives
// false. Removal also frees the name, which matters because registering a name that is still taken
// is fatal.
TEST(CIOPointMGRTest, UnregisterRemovesOnlyTheName) {
    CIOPointMGR manager;
    testsupport::FakeDigitalInput input;
    manager.registerIOPoint("diA", &input);
    EXPECT_FALSE(manager.unregisterIOPoint("diB"));
    EXPECT_TRUE(manager.existsIOPoint("diA"));
    EXPECT_TRUE(manager.unregisterIOPoint("diA"));
    EXPECT_FALSE(manager.existsIOPoint("diA"));
    EXPECT_FALSE(manager.unregisterIOPoint("diA"));
    manager.registerIOPoint("diA", &input);  // the name is free again
    EXPECT_TRUE(manager.existsIOPoint("diA"));
}

// Each getter turns its index into a fixed name and looks that name up, so index 39 finds whatever
// is registered as "eDI_LowerSwivelSensor".
TEST(CIOPointMGRTest, LegacyGettersLookUpTheirTableNames) {
    CIOPointMGR manager;
    testsupport::FakeDigitalInput lowerSwivel, feedY;
    DigitalOutput efControl, rotaryHook;
    WatchDog watchDog;
    manager.registerIOPoint("eDI_LowerSwivelSensor", &lowerSwivel);
    manager.registerIOPoint("eDO_EFControlFEPosition", &efControl);
    manager.registerIOPoint("eDO_RotaryHookSelect", &rotaryHook);
    manager.registerIOPoint("eST_FabricFeedY", &feedY);  // a digital input behind a stepper name
    manager.registerIOPoint("IO_WatchDog", &watchDog);

    std::string trace = captureTrace([&] {
        EXPECT_EQ(manager.getDigitalInput(39), &lowerSwivel);
        EXPECT_EQ(manager.getDigitalOutput(27), &efControl);
        EXPECT_EQ(manager.getDigitalOutput(22), &rotaryHook);
        // The name is registered, so no warning about an unknown point appears. The result is null
        // because the point behind it is not a stepper.
        EXPECT_EQ(manager.getStepper(0), nullptr);
        EXPECT_EQ(manager.getWatchDog(), &watchDog);
    });
    EXPECT_EQ(trace,
              "IOPMgr/Error/Default> Deprecated Method getDigitalInput: eDI_LowerSwivelSensor\n"
              "IOPMgr/Error/Default> Deprecated Method getDigitalOutput: eDO_EFControlFEPosition\n"
              "IOPMgr/Error/Default> Deprecated Method getDigitalOutput: eDO_RotaryHookSelect\n"
              "IOPMgr/Error/Default> Deprecated Method getStepper: eST_FabricFeedY\n"
              "IOPMgr/Error/Default> Deprecated Method getWatchDog: IO_WatchDog\n");

    // Both names are unregistered and both calls warn, but only getAnalogInput() also traces that
    // it is deprecated.
    trace = captureTrace([&] {
        EXPECT_EQ(manager.getAnalogInput(7), nullptr);
        EXPECT_EQ(manager.getAsyncSerialInputOutput(1), nullptr);
    });
    EXPECT_EQ(trace,
              "IOPMgr/Error/Default> Deprecated Method getAnalogInput: aiTouchY\n"
              "IOPMgr/Warning/Default> Unregistred IO-Point 'aiTouchY' requested!\n"
              "IOPMgr/Warning/Default> Unregistred IO-Point 'eASIO_EmbroideryModule' requested!\n");
}

// Each death happens in a child process, so the manager here stays usable for the next line. The
// empty pattern accepts any output. The limits are exact where LegacyGettersLookUpTheirTableNames
// uses the index just below: digital input 39 works and 40 is fatal, and likewise 27 and 28, 7 and
// 8, 1 and 2.
TEST(CIOPointMGRDeathTest, DuplicateNamesAndIndicesOutsideTheTablesAreFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CIOPointMGR manager;
    testsupport::FakeDigitalInput input;
    manager.registerIOPoint("diA", &input);
    EXPECT_DEATH(manager.registerIOPoint("diA", &input), "");
    EXPECT_DEATH(manager.getDigitalInput(40), "");
    EXPECT_DEATH(manager.getDigitalInput(-1), "");
    EXPECT_DEATH(manager.getDigitalOutput(28), "");
    EXPECT_DEATH(manager.getAnalogInput(8), "");
    EXPECT_DEATH(manager.getAnalogOutput(6), "");
    EXPECT_DEATH(manager.getAsyncSerialInputOutput(2), "");
    EXPECT_DEATH(manager.getHardwareTimer(2), "");
    EXPECT_DEATH(manager.getStepper(3), "");
    EXPECT_DEATH(manager.getUartDevice(4), "");
}

// setInstance() hands the manager over and deleteInstance() ends it, so the test does not delete
// it itself. The first check needs a process in which no earlier test left an instance behind.
TEST(IIOPointMGRDeathTest, OneInstanceAtATime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance(), nullptr);
    auto* manager = new CIOPointMGR();
    IOPI::IIOPointMGR::setInstance(manager);
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance(), manager);
    // The second manager exists only in the child process, so the first is still the instance to
    // delete afterwards.
    EXPECT_DEATH(IOPI::IIOPointMGR::setInstance(new CIOPointMGR()), "");
    IOPI::IIOPointMGR::deleteInstance();
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance(), nullptr);
    EXPECT_DEATH(IOPI::IIOPointMGR::deleteInstance(), "");
    EXPECT_DEATH(IOPI::IIOPointMGR::setInstance(nullptr), "");
}

}  // namespace iopmgr_tests
