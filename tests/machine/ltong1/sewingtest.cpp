// The lower thread on the authored emulated machine: the main drive turns the
// shaft, the bobbin counter of EmulatedMachine1.xml turns with it, and the
// observer with its authored configuration watches every stitch at the trigger
// window. The pedal and the stitch execution are not involved: the drive's
// speed is set directly and the drive state announced as the sewing would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "asli/cmsgaslsetstitchlength.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "ltong1/clowerthreadobserver.h"
#include "ltong1/cthreadbreakdetection.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/authoreddrive.h"
#include "support/poolcheck.h"
#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"

namespace ltong1_tests {

using namespace LTONG1;

namespace {

// Counts the answers to confirmation tokens. token() ties its tokens to this object and the drive
// receives it too, so one failed counter covers both.
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// Sends what the sewing would: the monitor switched on, the drive state, the stitch length.
class Sewing {
public:
    // These senders are created and destroyed on the user_ thread, and sew() also sends through
    // them from there.
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
    UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender drive;
    ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthSender stitchLength;
};

// The fixture keeps one thread per role and runs work on an object through runOn with the thread
// that object was built for. Messages sent between the threads are worked off by drain() or
// step(), so a check that depends on them has to come after one of these.
class LowerThreadMachine : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        // The point manager has to be in place before the machine is built, and TearDown deletes
        // it after everything that looks up points has gone.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        lto_ = threads_.thread("LTO", 15);
        user_ = threads_.thread("SWC", 13);
        // The names listed here are the machine's items that the tests reach later: the rotors
        // that step() passes on and the inputs that setItem() switches.
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "LtoBobbinRotor", "HandwheelTurn_In", "aoMainMotor",
                                     "MainShaftBlocked_In", "MainMotorOverload_In", "doMainMotorDirection",
                                     "LowerThreadRunOut_In", "LowerBobbinReversed_In"});
        mainDrive_ = std::make_unique<testsupport::AuthoredDrive>(
            threads_, ums_, outcome_,
            testsupport::AuthoredDrive::Options{.speedConversion = true, .currentObserver = true});
        ASSERT_TRUE(mainDrive_->built());
        threads_.runOn(lto_, [&] {
            // The observer is built on its own thread and reads its configuration before
            // initialize(), which answers through a token.
            observer_ = std::make_unique<CLowerThreadObserver>(lto_);
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("LowerThreadObserver1.xml"), *observer_));
            observer_->initialize(token());
        });
        threads_.runOn(user_, [&] { sewing_ = std::make_unique<Sewing>(); });
        threads_.drain();
        // start() waits for the drain above, so whatever initialize() set going is worked off
        // first.
        threads_.runOn(lto_, [&] { observer_->start(); });
        threads_.drain();
        // Checked after the last drain, when late confirmations have arrived as well. A failure
        // reported by the drive or by the observer stops the test here.
        ASSERT_EQ(outcome_.failed, 0);
    }
    void TearDown() override {
        // Taking down runs against the order of building. The observer is deinitialized and its
        // messages drained while it still exists, then it and the senders are destroyed on their
        // own threads, then the drive goes before the machine it was built on.
        threads_.runOn(lto_, [&] { observer_->deInit(token()); });
        threads_.drain();
        threads_.runOn(lto_, [&] { observer_.reset(); });
        threads_.runOn(user_, [&] { sewing_.reset(); });
        mainDrive_.reset();
        machine_.reset();
        threads_.drain();
        IOPI::IIOPointMGR::deleteInstance();
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)); }
    PFE::CExpression* top(const char* name) { return machine_->top(name); }
    void step(int n) { machine_->step(n, {"MainShaftRotor", "LtoBobbinRotor", "ShaftMotion"}); }
    void setItem(const char* key, double value) { machine_->setItem(key, value); }
    // Reads the bobbin counter by its point name through the point manager, the same singleton
    // that SetUp installed.
    uint32_t counter() {
        uint32_t value = 0;
        IOPI::IDigitalInput::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("diLtoAbCounter"))
            ->getValue(value);
        return value;
    }
    // Sewing with monitoring on, the shaft at 600 rpm: one stitch per 10 ticks.
    void sew() {
        // The order matters: monitoring is switched on and the observer enters sewing before the
        // shaft turns, and the running drive is announced only once the shaft is moving. The drain
        // before the last check delivers the drive state, which has to bring the observer to
        // MotorRunning.
        threads_.runOn(user_, [&] {
            sewing_->parameter.send(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(89, new PARI::CVariant(true))));
        });
        threads_.runOn(lto_, [&] { observer_->enterOperationalSewing(token()); });
        threads_.drain();
        threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(600, 0); });
        step(30);  // the drive's change of direction before it turns
        threads_.runOn(user_, [&] {
            sewing_->drive.send(1);
            sewing_->stitchLength.send(2500);
        });
        threads_.drain();
        ASSERT_EQ(observer_->getState(), CLowerThreadObserver::MotorRunning);
    }
    // True only when parameter 419 has been announced and its value is false. A parameter that is
    // absent or has no value gives false, so a false result does not prove that the thread is
    // reported as present.
    static bool tiedOnFalse() {
        MMU::CRcPtrConst<PARI::CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(419);
        if (!p) return false;
        const PARI::CVariant* v = p->getValue(PARI::CParameter::TEMP, true);
        return v != nullptr && !v->asBool();
    }

    // Declared first and therefore destroyed last, because the machine and the drive are built
    // with a reference to it. The thread pointers below come from it and are not deleted here.
    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* lto_ = nullptr;
    OMThread* user_ = nullptr;
    Outcome outcome_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<CLowerThreadObserver> observer_;
    std::unique_ptr<Sewing> sewing_;
};

}  // namespace

TEST_F(LowerThreadMachine, ARunOutBobbinIsFoundWithinFifteenStitches) {
    sew();
    // The bobbin turns two counts per stitch with the feed at rest.
    const uint32_t before = counter();
    // At ten ticks per stitch this is five stitches, so two counts each make the 10 expected
    // below.
    step(50);
    // The counter is taken as wrapping at 256, and adding 256 keeps the difference positive across
    // the wrap. From 250 to 4 this gives (4 + 256 - 250) % 256 = 10.
    EXPECT_EQ((counter() + 256 - before) % 256, 10u);
    step(500);  // fifty stitches
    // 550 ticks since the first reading make about 55 stitches, so 50 leaves room for where in a
    // turn the count began.
    EXPECT_GE(observer_->getDetection().getStitchCount(), 50u);
    EXPECT_FALSE(tiedOnFalse());
    // Condition 36 has to be fulfilled before the run-out, otherwise finding it unfulfilled
    // afterwards would prove nothing.
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(36));

    // The capture starts before the input changes, so the message of the run-out falls within it.
    testsupport::TraceCapture trace;
    setItem("LowerThreadRunOut_In", 1);
    const uint32_t stitches = observer_->getDetection().getStitchCount();
    // 150 ticks are the fifteen stitches allowed. Single ticks end the loop as soon as the
    // parameter turns false, so the stitch count below is taken close to the moment of detection.
    for (int i = 0; i < 150 && !tiedOnFalse(); ++i) step(1);
    EXPECT_TRUE(tiedOnFalse());
    EXPECT_LE(observer_->getDetection().getStitchCount() - stitches, 15u);
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(36));
    EXPECT_TRUE(trace.contains("Thread run  out!"));

    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(0, 0); });
    step(10);
}

TEST_F(LowerThreadMachine, ABobbinTurningBackwardsIsThreadedWrongly) {
    // Set before sew(), so the bobbin turns the wrong way from the first watched stitch on.
    setItem("LowerBobbinReversed_In", 1);
    sew();
    step(100);  // ten stitches
    // Together with the line above, twelve stitches pass before condition 39 is checked.
    step(20);
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(39));
    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(0, 0); });
    step(10);
}

}  // namespace ltong1_tests
