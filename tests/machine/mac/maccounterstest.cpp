// The machine observer and the maintenance watch-dog inside a running machine
// controller: counters per operating area kept in the EEPROM, stitches counted at
// the counting window, minutes on the framework clock, change requests, the
// once-per-run maintenance check, and start-up failing on a missing stored object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ieepromdevice.h"
#include "fsawin32/cfileaccessfactory.h"
#include "mac/cmachinecontrollermgr.h"
#include "mac/cmachineobserver.h"
#include "mac/cmaintenancewatchdog.h"
#include "mac/cmodechangerestrictor.h"
#include "mac/cmodecontroller.h"
#include "mac/cpreviousmodestack.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/imachinecontrollermgr.h"
#include "support/macsupport.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pdoi/ipowerdowncb.h"
#include "pdoi/ipowerdownobserver.h"
#include "pdoi/ipowerdownobservermgr.h"
#include "platform/eventflag.h"
#include "support/frameworkharness.h"
#include "support/tempdir.h"
#include "sym/csystemmgr.h"
#include "thm/cthreadmgr.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace mac_tests {

using MAC::CMachineObserver;
using MAC::CSystemMode;
using mactest::currentMode;
using mactest::poolsOtherThanParameters;
using SYM::CSystemMGR;

namespace {

// An EEPROM in memory: the counters block and the fixed-data words.
class MemoryEeprom : public FSAI::IEepromDevice {
public:
    // A word that was not written yet is created by the map as 0 and still reported as read, so a
    // fresh device looks like one full of zeros.
    bool readFixedData(uint32_t index, int32_t& value) override {
        std::lock_guard<std::mutex> guard(mutex_);
        value = words_[index];
        return true;
    }
    bool writeFixedData(uint32_t index, int32_t value) override {
        std::lock_guard<std::mutex> guard(mutex_);
        words_[index] = value;
        return true;
    }
    bool readCounters(FSAI::CEepromCounters& counters) override {
        std::lock_guard<std::mutex> guard(mutex_);
        counters = counters_;
        return true;
    }
    bool writeCounters(const FSAI::CEepromCounters& counters) override {
        std::lock_guard<std::mutex> guard(mutex_);
        counters_ = counters;
        ++counterWrites_;
        return true;
    }
    // Parameter data and service blocks are not modelled; these four report failure and leave
    // their arguments untouched.
    bool readParamData(std::string&) override { return false; }
    bool readServiceBlock(uint32_t, std::string&, uint32_t) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceBlock(uint32_t, const std::string&) override { return false; }

    FSAI::CEepromCounters counters() {
        std::lock_guard<std::mutex> guard(mutex_);
        return counters_;
    }
    int32_t word(uint32_t index) {
        std::lock_guard<std::mutex> guard(mutex_);
        return words_[index];
    }
    int counterWrites() {
        std::lock_guard<std::mutex> guard(mutex_);
        return counterWrites_;
    }
    // Takes no lock, so it has to run before the device is installed and other threads can reach
    // it. Word 12 holds the lubrication reference and word 11 the maintenance reference, both in
    // weighted stitches.
    void preset(const FSAI::CEepromCounters& counters, int32_t lubrication, int32_t maintenance) {
        counters_ = counters;
        words_[12] = lubrication;
        words_[11] = maintenance;
    }

private:
    std::mutex mutex_;
    FSAI::CEepromCounters counters_;
    std::map<uint32_t, int32_t> words_;
    int counterWrites_ = 0;
};

// Runs closures on a framework thread (the machine controller's, here).
struct RunEvent : public OMEvent {
    explicit RunEvent(std::function<void()> f) : OMEvent(7001), fn(std::move(f)) {}
    std::function<void()> fn;
};

class Runner : public OMReactive {
public:
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    // The id is checked before the cast because 7001 is what marks a RunEvent; every other event
    // goes on to the base class.
    int takeEvent(IExfEvent* event) override {
        if (!event->isTypeOf(7001)) return OMReactive::takeEvent(event);
        static_cast<RunEvent*>(event)->fn();
        return Consumed;
    }
    // Posts the closure to the runner's thread and blocks until it has finished, so closures may
    // capture the caller's locals by reference. The flag is shared with the event, so it still
    // exists if the wait gives up first. A failed ASSERT leaves this method, not the calling test.
    void run(testsupport::FunctionRef fn) {
        auto done = std::make_shared<platform::EventFlag>();
        ASSERT_TRUE(send(new RunEvent([fn, done] {
            fn();
            done->signal();
        })));
        ASSERT_EQ(platform::EventFlag::kSignalled, done->wait(10000));
    }
};

// Reads the last published value of a parameter. INT_MIN stands for "not published yet" and so
// differs from 0 and from the -777 marker of the watch-dog test.
int32_t current(int32_t id) {
    auto parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return INT_MIN;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
}

// Parameter ids as the tests use them. 468 is also the id that GroupStore puts into "MACHistory".
// The two OVER ids work in both directions: the watch-dog publishes a warning there, and a change
// request with 0 confirms that the work was done.
enum : int32_t {
    OVER_MAINTENANCE = 252,
    OVER_LUBRICATION = 254,
    TIME_POWER_ON = 468,
    TIME_STANDBY = 469,
    TIME_WORKING = 470,
    TIME_SEWING = 471,
    STITCHES_TOTAL = 474,
    STITCHES_SEWING = 475,
    STITCHES_EMBROIDERY = 476,
    STITCHES_DQP = 477,
    SINCE_LUBRICATION = 490,
    SINCE_MAINTENANCE = 491,
};

class ObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getcwd allocates the buffer here; TearDown returns to this directory and frees it,
        // before dir_ is destroyed along with the fixture.
        saved_ = getcwd(nullptr, 0);
        std::filesystem::copy(TQX_APPDATA_DIR, dir_.file("AppData"), std::filesystem::copy_options::recursive);
        // Start-up goes to this mode, which is why the tests find {0, 0} after start().
        dir_.write("AppData/PC_CARD/AppData/autorun.xml",
                   "<root><autorunner><MainMode>Sewing</MainMode><SubMode>Default</SubMode></autorunner></root>");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
        // One framework tick per second: a minute is 60 ticks.
        harness_ = std::make_unique<testsupport::FrameworkHarness>(1000);
        // The thread manager has to exist before the controller's manager can register with it,
        // and the manager is published before storage and bus are started.
        THM::CThreadMgr::createInstance();
        CSystemMGR::createInstance();
        manager_ = new MAC::CMachineControllerMGR();
        manager_->registerWithThreadManager();
        MACI::IMachineControllerMGR::setInstance(manager_);
        mactest::startStorageAndBus();
    }
    // Takes things down roughly in reverse. The runner goes first because it is bound to the
    // controller's thread, and the pool check is cleared only after the harness has ended.
    void TearDown() override {
        runner_.reset();
        PDOI::IPowerDownObserverMGR::clearInstance();  // when a test published one
        mactest::forgetManagers();
        THM::CThreadMgr::destroyInstance();
        harness_->end();
        harness_.reset();
        testsupport::FrameworkHarness::setPoolCheck(nullptr);
        if (FSAI::IEepromDevice::isInstalled()) FSAI::IEepromDevice::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        ASSERT_EQ(chdir(saved_), 0);
        free(saved_);
    }
    // Call it before start(), since the observer reads the counters and references during
    // start-up. The device stays installed until TearDown, so the returned pointer can be used
    // throughout the test body.
    MemoryEeprom* installEeprom(const FSAI::CEepromCounters& counters, int32_t lubrication, int32_t maintenance) {
        auto* eeprom = new MemoryEeprom();
        eeprom->preset(counters, lubrication, maintenance);
        FSAI::IEepromDevice::setInstance(eeprom);
        return eeprom;
    }
    // Handling one event can post others, perhaps to another thread, so a single drain may not
    // reach the end of the chain.
    void settle() {
        for (int i = 0; i < 8; ++i) harness_->drain();
    }
    // Brings the system up and reports whether it reached its run mode. The runner is made on
    // success alone, so stitches(), drive() and changeRequest() need a start() that returned true.
    bool start() {
        CSystemMGR::announceSubSystemsRegistered();
        settle();
        CSystemMGR* system = CSystemMGR::findInstance();
        if (system == nullptr || system->getState() != CSystemMGR::RunModeSet) return false;
        runner_ = std::make_unique<Runner>(manager_->getThread());
        return true;
    }
    // Settles after each minute, so the work of one minute is finished before the clock moves into
    // the next.
    void minutes(int count) {
        for (int i = 0; i < count; ++i) {
            harness_->advance(60);
            settle();
        }
    }
    // One stitch is a pair of messages: the counting window is entered and then left. A pair
    // raises the count by one, so 10 pairs take a total of 1600 to 1610. The tests read the
    // counters straight after this returns, without settle().
    void stitches(int count) {
        runner_->run([count] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender sender;
            for (int i = 0; i < count; ++i) {
                sender.send(CMachineObserver::kWindowName, true, 1, 0);
                sender.send(CMachineObserver::kWindowName, false, 1, 0);
            }
        });
    }
    void drive(int32_t state) {
        runner_->run([state] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(state); });
        settle();
    }
    void changeRequest(int32_t id, int32_t value) {
        runner_->run([id, value] { PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().sendLong(id, value); });
        settle();
    }
    // The request itself is made on the test's thread, unlike stitches() and drive(); settle()
    // then lets the controller carry the change through.
    void changeMode(const std::function<void(MAC::CModeController*)>& request) {
        request(manager_->getModeController());
        settle();
    }
    // Drops the runner while its thread still exists, then asks for the end. The clock is moved
    // one tick at a time, at most 200, because the shutdown may need time to pass; waitForEnd(0)
    // merely polls.
    void terminate() {
        runner_.reset();
        manager_->getModeController()->terminate();
        settle();
        for (int i = 0; i < 200 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
    }
    CMachineObserver* observer() { return manager_->getMachineObserver(); }

    testsupport::TempDir dir_;
    char* saved_ = nullptr;
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    MAC::CMachineControllerMGR* manager_ = nullptr;
    std::unique_ptr<Runner> runner_;
};

// Gives names to the numbered fields. The arguments are stitches (two services areas and sewing),
// then minutes, with power-on time between the embroidery and sewing working times.
FSAI::CEepromCounters counters(int32_t drStitches, int32_t ebyStitches, int32_t sewStitches, int32_t drWork,
                               int32_t ebyWork, int32_t powerOn, int32_t sewWork) {
    FSAI::CEepromCounters c;
    c.counter1 = drStitches;
    c.counter2 = ebyStitches;
    c.counter3 = sewStitches;
    c.counter4 = drWork;
    c.counter5 = ebyWork;
    c.counter6 = powerOn;
    c.counter7 = sewWork;
    return c;
}

}  // namespace

// One long run in which every step builds on the figures left by the one before, so changing a
// stitch or minute count early on shifts the later expectations.
TEST_F(ObserverTest, CountsPerAreaAndKeepsTheCountersInTheEeprom) {
    MemoryEeprom* eeprom = installEeprom(counters(200, 400, 1000, 3, 4, 50, 5), 900, 800);
    ASSERT_TRUE(start());
    ASSERT_EQ(currentMode(), (CSystemMode{0, 0}));
    // Read from the EEPROM and published: weighted 1000 + 200 + 100 = 1300; the
    // lubrication reference above the maintenance reference is kept.
    EXPECT_EQ(current(STITCHES_TOTAL), 1600);
    EXPECT_EQ(current(STITCHES_SEWING), 1000);
    EXPECT_EQ(current(STITCHES_EMBROIDERY), 400);
    EXPECT_EQ(current(STITCHES_DQP), 200);
    EXPECT_EQ(current(TIME_POWER_ON), 50);
    // Working time is the sum of the areas, 3 + 4 + 5 = 12 minutes; standby is the rest of the
    // power-on time, 50 - 12 = 38.
    EXPECT_EQ(current(TIME_WORKING), 12);
    EXPECT_EQ(current(TIME_STANDBY), 38);
    // The since-last figures are the weighted count less the reference: 1300 - 900 = 400 and 1300
    // - 800 = 500.
    EXPECT_EQ(current(SINCE_LUBRICATION), 400);
    EXPECT_EQ(current(SINCE_MAINTENANCE), 500);

    // Sewing: every stitch counts in full.
    stitches(10);
    EXPECT_EQ(observer()->getRecord(CMachineObserver::TOTAL).stitches, 1610);
    EXPECT_EQ(observer()->getRecord(CMachineObserver::SEWING).stitches, 1010);
    EXPECT_EQ(observer()->getWeightedStitches(), 1310);
    // Embroidery: half of it counts towards the service intervals.
    changeMode([](MAC::CModeController* c) { c->enterEmbroideryMode(); });
    ASSERT_EQ(currentMode(), (CSystemMode{1, 0}));
    stitches(10);
    EXPECT_EQ(observer()->getRecord(CMachineObserver::EMBROIDERY).stitches, 410);
    // Ten embroidery stitches add 10 / 2 = 5 to the 1310 reached while sewing.
    EXPECT_EQ(observer()->getWeightedStitches(), 1315);
    // Service: neither stitches nor minutes count.
    changeMode([](MAC::CModeController* c) { c->enterServiceMode(1); });
    ASSERT_EQ(currentMode(), (CSystemMode{2, 1}));
    stitches(10);
    minutes(1);
    // 1600 + 10 + 10 = 1620 comes from the sewing and embroidery steps; the ten stitches made in
    // service mode are absent.
    EXPECT_EQ(observer()->getRecord(CMachineObserver::TOTAL).stitches, 1620);
    EXPECT_EQ(observer()->getRecord(CMachineObserver::TOTAL).powerOnMinutes, 50);
    // Setup counts as embroidery.
    changeMode([](MAC::CModeController* c) { c->enterSetupMode(0); });
    ASSERT_EQ(currentMode(), (CSystemMode{3, 0}));
    stitches(2);
    EXPECT_EQ(observer()->getRecord(CMachineObserver::EMBROIDERY).stitches, 412);

    // A minute of sewing with the drive running, then the stop stores the counters.
    changeMode([](MAC::CModeController* c) { c->enterSewingMode(); });
    ASSERT_EQ(currentMode(), (CSystemMode{0, 0}));
    // Start-up and mode changes may have written already, so the checks below compare against this
    // number rather than an absolute one.
    const int writesBefore = eeprom->counterWrites();
    drive(1);
    minutes(1);
    EXPECT_EQ(eeprom->counterWrites(), writesBefore);  // no store while running
    drive(0);
    EXPECT_EQ(eeprom->counterWrites(), writesBefore + 1);
    FSAI::CEepromCounters stored = eeprom->counters();
    EXPECT_EQ(stored.counter3, 1010);  // sewing stitches
    EXPECT_EQ(stored.counter2, 412);   // embroidery stitches
    EXPECT_EQ(stored.counter6, 51);    // power-on minutes
    EXPECT_EQ(stored.counter7, 6);     // sewing working minutes
    // 3 + 4 + 6 = 13, the sewing part having grown from 5 to 6 during the minute with the drive
    // running.
    EXPECT_EQ(current(TIME_WORKING), 13);
    EXPECT_EQ(current(TIME_SEWING), 6);

    // Staying stopped stores only once more than five minutes have accumulated.
    minutes(5);
    // The last store held 51 minutes. After five more the difference is 56 - 51 = 5, which is not
    // yet more than five; the sixth minute makes it 6 and triggers the store with 57.
    EXPECT_EQ(eeprom->counterWrites(), writesBefore + 1);
    minutes(1);
    EXPECT_EQ(eeprom->counterWrites(), writesBefore + 2);
    EXPECT_EQ(eeprom->counters().counter6, 57);
    EXPECT_EQ(current(TIME_POWER_ON), 57);  // published every minute while stopped

    // Maintenance done: both since-last counts start again, both references stored.
    const int32_t weighted = observer()->getWeightedStitches();
    changeRequest(OVER_MAINTENANCE, 0);
    EXPECT_EQ(current(SINCE_MAINTENANCE), 0);
    EXPECT_EQ(current(SINCE_LUBRICATION), 0);
    EXPECT_EQ(eeprom->word(11), weighted);
    EXPECT_EQ(eeprom->word(12), weighted);
    // Sewing mode is active, so three stitches raise the weighted count by 3, to 1319. Confirming
    // lubrication then moves word 12 alone, and the maintenance figure stays at 3.
    stitches(3);
    changeRequest(OVER_LUBRICATION, 7);  // only 0 means done
    EXPECT_EQ(eeprom->word(12), weighted);
    changeRequest(OVER_LUBRICATION, 0);
    EXPECT_EQ(eeprom->word(12), weighted + 3);
    EXPECT_EQ(current(SINCE_LUBRICATION), 0);
    EXPECT_EQ(current(SINCE_MAINTENANCE), 3);

    // Setting a figure recomputes the total, stores and publishes.
    const int writes = eeprom->counterWrites();
    changeRequest(STITCHES_SEWING, 5);
    EXPECT_EQ(current(STITCHES_TOTAL), 5 + 412 + 200);
    EXPECT_EQ(eeprom->counterWrites(), writes + 1);
    EXPECT_EQ(eeprom->counters().counter3, 5);
    changeRequest(TIME_SEWING, 100);
    EXPECT_EQ(current(TIME_WORKING), 100 + 4 + 3);
    changeRequest(TIME_STANDBY, 1);  // subscribed, changes nothing
    EXPECT_EQ(eeprom->counterWrites(), writes + 2);
    terminate();
    EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
}

// (Plain tests, not parameterised ones: those would run after the bus test of this
// program, which leaves the message bus manager registered.)
struct ReadCase {
    FSAI::CEepromCounters block;
    int32_t lubrication, maintenance;
    int32_t total, sewing, powerOn, lubricationReference, maintenanceReference;
};

class ObserverReadTest : public ObserverTest {
protected:
    // Starts on the given block and looks at the observer's own records rather than published
    // parameters, so it tests the correction of bad stored data directly.
    void check(const ReadCase& c) {
        installEeprom(c.block, c.lubrication, c.maintenance);
        ASSERT_TRUE(start());
        EXPECT_EQ(observer()->getRecord(CMachineObserver::TOTAL).stitches, c.total);
        EXPECT_EQ(observer()->getRecord(CMachineObserver::SEWING).stitches, c.sewing);
        // The expected value is not part of ReadCase; this only makes sure that a negative stored
        // count, such as the -4 of the first case, does not get through.
        EXPECT_GE(observer()->getRecord(CMachineObserver::STITCH_REGULATOR).stitches, 0);
        EXPECT_EQ(observer()->getRecord(CMachineObserver::TOTAL).powerOnMinutes, c.powerOn);
        EXPECT_EQ(observer()->getLubricationReference(), c.lubricationReference);
        EXPECT_EQ(observer()->getMaintenanceReference(), c.maintenanceReference);
        terminate();
    }
};

TEST_F(ObserverReadTest, NegativeValuesReadAsZeroAndLubricationIsRaisedToMaintenance) {
    // -4 and -5 become 0, which leaves a weighted count of 1000. The lubrication reference of 500
    // lies below the maintenance reference of 800 and is lifted to it.
    check({counters(-4, 0, 1000, 0, 0, -5, 0), 500, 800, 1000, 1000, 0, 800, 800});
}

TEST_F(ObserverReadTest, ReferencesAboveTheWeightedCountAreLowered) {
    // The weighted count is 100, so references of 900 and 300 would give negative since-last
    // figures; both come down to 100.
    check({counters(0, 0, 100, 0, 0, 7, 0), 900, 300, 100, 100, 7, 100, 100});
}

TEST_F(ObserverReadTest, AnOverflowingStitchSumResetsEveryStitchCount) {
    // Twice INT_MAX does not fit into 32 bits. The stitch counts and with them both references go
    // to 0, while the power-on minute is a separate figure and survives.
    check({counters(0, INT_MAX, INT_MAX, 0, 0, 1, 0), 0, 0, 0, 0, 1, 0, 0});
}

// With no device installed the observer starts from zero and still counts in memory.
TEST_F(ObserverTest, WithoutEepromNothingIsCountedFromStoredData) {
    ASSERT_TRUE(start());
    EXPECT_EQ(observer()->getRecord(CMachineObserver::TOTAL).stitches, 0);
    stitches(4);
    EXPECT_EQ(observer()->getRecord(CMachineObserver::TOTAL).stitches, 4);
    EXPECT_TRUE(observer()->isStoreCountersAtPowerDown());  // the shipped configuration
    // The shipped white list was read; it allows every change.
    EXPECT_EQ(manager_->getModeController()->getRestrictor().getWhiteMap().size(), 9u);
    changeMode([](MAC::CModeController* c) { c->enterServiceMode(14); });
    EXPECT_EQ(currentMode(), (CSystemMode{2, 14}));
    terminate();
}

// Each stored object of the machine controller is needed: without it the start-up fails.
// Delivery then never opens, so the announcements of the groups read so far stay
// held (unless an earlier test of the process opened delivery).
std::vector<std::string> poolsOtherThanHeldAnnouncements() {
    std::vector<std::string> lines;
    for (const std::string& line : poolsOtherThanParameters()) {
        if (line.rfind("CMsgPARParameterChanged:", 0) != 0) lines.push_back(line);
    }
    return lines;
}

class MissingObjectTest : public ObserverTest {
protected:
    // Replaces the pool check from SetUp and deletes the file from the test's own copy of the data
    // before start-up reads it. start() is not used because the run mode is not reached, and
    // terminate() is not needed because the system ends by itself, within 50 ticks at most.
    void check(const char* file) {
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanHeldAnnouncements);
        std::filesystem::remove(dir_.file(std::string("AppData/") + file));
        CSystemMGR::announceSubSystemsRegistered();
        settle();
        for (int i = 0; i < 50 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
        EXPECT_TRUE(CSystemMGR::lastRunHadFatalError());
        EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
    }
};

TEST_F(MissingObjectTest, WhiteList) { check("ModeChangeWhiteList1.xml"); }
TEST_F(MissingObjectTest, ObserverConfiguration) { check("MAC_CMachineObserver1.xml"); }
TEST_F(MissingObjectTest, WatchDog) { check("MAC_CMaintenanceWatchDog1.xml"); }

TEST_F(ObserverTest, WatchDogWarnsAtTheIntervalsOncePerRun) {
    // No EEPROM is installed, so both since-last figures are 0 when the controller's own watch-dog
    // does its check.
    ASSERT_TRUE(start());
    // The check ran at the first start, with nothing counted yet.
    MAC::CMaintenanceWatchDog* shipped = manager_->getWatchDog();
    EXPECT_TRUE(shipped->isChecked());
    EXPECT_EQ(shipped->serviceStitchInterval, 2000000u);
    EXPECT_EQ(shipped->lubricationStitchInterval, 180000u);

    // Published into both OVER parameters before each check; finding it there afterwards proves
    // that no warning was sent, which a 0 could not show.
    constexpr int32_t kNone = -777;
    // s and l are the stitches since maintenance and since lubrication. The counts and the limit
    // are the state a dog starts with, followed by the published warnings and the counts it should
    // end with.
    struct Case {
        int32_t s, l;
        uint32_t serviceCount, serviceLimit, lubricationCount;
        int32_t overMaintenance, overLubrication;
        uint32_t serviceCountAfter, lubricationCountAfter;
    };
    // A warning carries the excess over its interval: 2000001 - 2000000 = 1, 200000 - 180000 =
    // 20000 and 7000000 - 2000000 = 5000000. Each one given raises its count by 1, even from 9 to
    // 10 with a limit of 3.
    const Case cases[] = {
        // Past the first interval: a maintenance warning, and no lubrication warning with it.
        {2000001, 500000, 0, 3, 0, 1, kNone, 1, 0},
        // Three warnings given: the next waits for the second interval.
        {2000001, 0, 3, 3, 0, kNone, kNone, 3, 0},
        // Not above 6,000,000 with three warnings given: the lubrication check runs instead.
        {3000000, 200000, 3, 3, 0, kNone, 20000, 3, 1},
        // From 6,000,000 on every run warns.
        {7000000, 0, 9, 3, 0, 5000000, kNone, 10, 0},
        // Below the intervals the warning counts start again.
        {100, 100, 2, 3, 5, kNone, kNone, 0, 0},
        // A stored limit of 0 counts as 1.
        {3000000, 0, 1, 0, 0, kNone, kNone, 1, 0},
    };
    for (const Case& c : cases) {
        int32_t overMaintenance = 0, overLubrication = 0;
        uint32_t serviceCount = 0, lubricationCount = 0;
        // Everything happens on the controller's thread in one closure; results are copied into
        // locals and compared after run() has returned.
        runner_->run([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            auto publish = [&sender](int32_t id, int32_t value) {
                sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                    new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
            };
            // The input figures and the markers have to be published before check(), since the dog
            // is handed nothing but its counts and limit.
            publish(SINCE_MAINTENANCE, c.s);
            publish(SINCE_LUBRICATION, c.l);
            publish(OVER_MAINTENANCE, kNone);
            publish(OVER_LUBRICATION, kNone);
            // A new dog for each case, because one that has checked does not check again. It is
            // given no intervals here, so the expected figures rest on those it is constructed
            // with.
            MAC::CMaintenanceWatchDog dog;
            dog.serviceWarningCount = c.serviceCount;
            dog.serviceWarningLimit = c.serviceLimit;
            dog.lubricationWarningCount = c.lubricationCount;
            dog.check();
            // A repeated check would show in the counts: the first case would end with 2 instead
            // of 1.
            dog.check();  // once per run
            overMaintenance = current(OVER_MAINTENANCE);
            overLubrication = current(OVER_LUBRICATION);
            serviceCount = dog.serviceWarningCount;
            lubricationCount = dog.lubricationWarningCount;
        });
        EXPECT_EQ(overMaintenance, c.overMaintenance) << c.s;
        EXPECT_EQ(overLubrication, c.overLubrication) << c.s;
        EXPECT_EQ(serviceCount, c.serviceCountAfter) << c.s;
        EXPECT_EQ(lubricationCount, c.lubricationCountAfter) << c.s;
    }

    // Further starts (after mode changes) do not check again.
    runner_->run([] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
        // 9,000,000 lies in the range where every check warns regardless of the limit.
        // OVER_MAINTENANCE still holds the marker from the last case, so any new check would
        // replace it.
        sender.send(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(SINCE_MAINTENANCE, new PARI::CVariant(int32_t{9000000}))));
    });
    changeMode([](MAC::CModeController* c) { c->enterServiceMode(1); });
    ASSERT_EQ(currentMode(), (CSystemMode{2, 1}));
    EXPECT_EQ(current(OVER_MAINTENANCE), kNone);
    EXPECT_EQ(shipped->serviceWarningCount, 0u);
    terminate();
}

namespace {

// A main drive that answers every start disable with the given state.
class AnsweringDrive : public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
public:
    void onMsgUMSDisableStart(const UMSI::CMsgUMSDisableStart& message) override {
        {
            // The lock is released before the answer goes out. Handling the answer can lead to
            // another disable-start message to this object, which would need the same mutex.
            std::lock_guard<std::mutex> guard(mutex_);
            requests_.push_back(message.getSet());
        }
        if (message.getSet()) result_.send(answer.load(), static_cast<int32_t>(message.getSerialNumber()));
    }
    std::vector<bool> requests() {
        std::lock_guard<std::mutex> guard(mutex_);
        return requests_;
    }
    // Atomic because the test's thread sets it while the controller's thread reads it.
    std::atomic<int32_t> answer{0};

private:
    UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender result_;
    std::mutex mutex_;
    std::vector<bool> requests_;
};

}  // namespace

TEST_F(ObserverTest, ARunningMainMotorRefusesTheModeChange) {
    ASSERT_TRUE(start());
    std::unique_ptr<AnsweringDrive> drive;
    // Created on the controller's thread and deleted there again at the end, which has to happen
    // before terminate() drops the runner.
    runner_->run([&] { drive = std::make_unique<AnsweringDrive>(); });
    drive->answer = 1;  // the motor runs
    changeMode([](MAC::CModeController* c) { c->enterServiceMode(1); });
    EXPECT_EQ(currentMode(), (CSystemMode{0, 0}));
    // A refusal takes back the target mode as well, so the controller is at rest in the old mode
    // and open to the next request.
    EXPECT_EQ(manager_->getModeController()->getTargetMode(), (CSystemMode{0, 0}));
    EXPECT_EQ(manager_->getModeController()->getState(), MAC::CModeController::InMode);
    // An answer with an unknown state (a message made by name) is ignored.
    runner_->run([] { UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender().send(7, 0); });
    settle();
    EXPECT_EQ(manager_->getModeController()->getState(), MAC::CModeController::InMode);
    drive->answer = 0;  // stopped: the change goes through
    changeMode([](MAC::CModeController* c) { c->enterServiceMode(1); });
    EXPECT_EQ(currentMode(), (CSystemMode{2, 1}));
    // Each change disables the start and allows it again once in the new mode.
    EXPECT_EQ(drive->requests(), (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    runner_->run([&] { drive.reset(); });
    terminate();
}

namespace {

// A power-down observer that only keeps its callbacks.
class KeepingObserver : public PDOI::IPowerDownObserver {
public:
    bool registerPowerDown(PDOI::IPowerDownCB* callback) override {
        std::lock_guard<std::mutex> guard(mutex_);
        callbacks_.push_back(callback);
        return true;
    }
    bool unregisterPowerDown(PDOI::IPowerDownCB* callback) override {
        std::lock_guard<std::mutex> guard(mutex_);
        std::erase(callbacks_, callback);
        return true;
    }
    std::vector<PDOI::IPowerDownCB*> callbacks() {
        std::lock_guard<std::mutex> guard(mutex_);
        return callbacks_;
    }

private:
    std::mutex mutex_;
    std::vector<PDOI::IPowerDownCB*> callbacks_;
};

class KeepingObserverMGR : public PDOI::IPowerDownObserverMGR {
public:
    // Refers to an observer that belongs to the test and does not delete it.
    explicit KeepingObserverMGR(KeepingObserver& observer) : observer_(observer) {}
    PDOI::IPowerDownObserver* getPowerDownObserver() override { return &observer_; }
    void doCreateSubSystem() override {}
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    // There is nothing to initialise, so the token is released at once; the other steps likewise
    // do nothing or report success.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override { token.release(); }
    void doTerminate() override {}

private:
    KeepingObserver& observer_;
};

}  // namespace

TEST_F(ObserverTest, PowerDownStoresTheCounters) {
    MemoryEeprom* eeprom = installEeprom(counters(0, 0, 10, 0, 0, 0, 0), 0, 0);
    KeepingObserver powerDown;
    // Has to be in place before start(), because the controller registers its callback during
    // start-up; the single callback found afterwards shows that it did.
    auto* pdo = new KeepingObserverMGR(powerDown);
    pdo->registerWithThreadManager();
    PDOI::IPowerDownObserverMGR::setInstance(pdo);
    ASSERT_TRUE(start());
    ASSERT_EQ(powerDown.callbacks().size(), 1u);
    PDOI::IPowerDownCB* callback = powerDown.callbacks().front();
    EXPECT_EQ(callback->getPriority(), 5u);
    EXPECT_EQ(callback->getThread(), manager_->getThread());
    stitches(4);
    const int writes = eeprom->counterWrites();
    // The write is checked directly after the call, without settle(): the counters must be stored
    // by the time the callback returns. 10 stored stitches and 4 new ones make 14.
    callback->onPowerDown();  // on the power-down observer's thread
    EXPECT_EQ(eeprom->counterWrites(), writes + 1);
    EXPECT_EQ(eeprom->counters().counter3, 14);
    terminate();
    // The controller must withdraw its callback when it ends, or the observer would keep a pointer
    // to an object that is gone.
    EXPECT_TRUE(powerDown.callbacks().empty());
}

}  // namespace mac_tests
