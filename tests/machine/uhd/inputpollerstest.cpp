// The input pollers on a manual tick: the first value at every start, the
// changes a digital input reports, the dead band of an analog input, and the
// life cycle with its token.
#include <gtest/gtest.h>

#include <vector>

#include "iopi/ianaloginput.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "support/fakedigitalinput.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uhd/canaloginputpoller.h"
#include "uhd/cdigitalinputpoller.h"

namespace uhd_tests {

namespace {

class Reports : public UHDI::IInputPollerCB {
public:
    void onInputChanged(uint32_t value) override { values.add(value); }
    msgitest::Log<uint32_t> values;
};

// Counts the answers given through the confirmation tokens, for initialising and deinitialising
// alike.
class Phase : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// An input whose level the test sets directly. It keeps the option of the last read, so a test can
// see what the poller passed on.
class AnalogInput : public IOPI::IAnalogInput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 4095; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& v, int32_t option) override {
        v = value;
        lastOption = option;
        return true;
    }
    uint32_t value = 0;
    int32_t lastOption = 0;
};

class PollersTest : public testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        thread_ = threads_.thread("Poll");
    }
    // Builds the poller on its thread, initialises it and returns it.
    template <class Poller, class... Args>
    Poller* make(Args... args) {
        Poller* poller = nullptr;
        // The thread is added as the last constructor argument. Building and initialising both run
        // on that thread, and the drain lets the token be answered before the poller is returned.
        threads_.runOn(thread_, [&] { poller = new Poller(args..., thread_); });
        threads_.runOn(
            thread_, [&] { poller->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_))); });
        threads_.drain();
        return poller;
    }
    template <class Poller>
    void finish(Poller* poller) {
        // The poller may be deleted only after it has reached Deinitialized, and the deletion runs
        // on its own thread, like the construction.
        poller->deinitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
        threads_.drain();
        EXPECT_EQ(poller->getState(), UHD::CInputPoller::Deinitialized);
        threads_.runOn(thread_, [&] { delete poller; });
    }
    // Drains after each tick, so the poll has been handled before the test sets the next level.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            threads_.advance(1);
            threads_.drain();
        }
    }

    msgitest::Threads threads_;
    OMThread* thread_ = nullptr;
    Reports reports_;
    Phase phase_;
};

}  // namespace

TEST_F(PollersTest, ADigitalPollerReportsTheFirstValueAndEveryChange) {
    testsupport::FakeDigitalInput input;
    auto* poller = make<UHD::CDigitalInputPoller>(10u, static_cast<UHDI::IInputPollerCB*>(&reports_),
                                                  static_cast<IOPI::IDigitalInput*>(&input));
    EXPECT_EQ(input.initializations, 1);
    EXPECT_EQ(phase_.done, 1);
    EXPECT_EQ(poller->getState(), UHD::CInputPoller::Idle);
    poller->start();
    threads_.drain();
    EXPECT_EQ(input.starts, 1);
    // The second 1 repeats the level reported last and is dropped, so four levels give three
    // reports.
    for (uint32_t level : {0u, 1u, 1u, 0u}) {
        input.value = level;
        tick();
    }
    EXPECT_EQ(reports_.values.values(), (std::vector<uint32_t>{0, 1, 0}));
    // A new start reports the current value again, even an unchanged one.
    poller->stop();
    threads_.drain();
    EXPECT_EQ(input.stops, 1);
    // The level changes while the poller is stopped. Three ticks bring no report; the next start
    // does.
    input.value = 1;
    tick(3);
    EXPECT_EQ(reports_.values.size(), 3u);
    poller->start();
    poller->start();  // ignored while running
    threads_.drain();
    EXPECT_EQ(reports_.values.values().back(), 1u);
    // One more report, not two: the second start neither restarts the polling nor reports the
    // value again.
    EXPECT_EQ(reports_.values.size(), 4u);
    finish(poller);
    // Deinitialising a running poller also stops its input. The two confirmations are one for the
    // initialisation and one for the end.
    EXPECT_EQ(input.stops, 2);
    EXPECT_EQ(phase_.done, 2);
}

TEST_F(PollersTest, AnAnalogPollerReportsOnlyChangesBeyondItsDeadBand) {
    AnalogInput input;
    input.value = 100;
    auto* poller = make<UHD::CAnalogInputPoller>(10u, uint16_t{4}, 5u, static_cast<UHDI::IInputPollerCB*>(&reports_),
                                                 static_cast<IOPI::IAnalogInput*>(&input));
    poller->start();
    threads_.drain();
    // The distance is measured from the value reported last, and must exceed 5. From 100, 105 is
    // too near and 106 is reported; from 106, 110 and 111 are too near and 112 is reported.
    // Measuring from the last reading instead would let a slow drift pass unseen.
    for (uint32_t value : {105u, 106u, 110u, 111u, 112u, 100u}) {
        input.value = value;
        tick();
    }
    EXPECT_EQ(reports_.values.values(), (std::vector<uint32_t>{100, 106, 112, 100}));
    EXPECT_EQ(input.lastOption, 4);
    finish(poller);
}

TEST_F(PollersTest, AFailingInitialisationIsReportedOnTheToken) {
    testsupport::FakeDigitalInput input;
    input.acceptInitialize = false;
    auto* poller = make<UHD::CDigitalInputPoller>(10u, static_cast<UHDI::IInputPollerCB*>(&reports_),
                                                  static_cast<IOPI::IDigitalInput*>(&input));
    EXPECT_EQ(phase_.failed, 1);
    // A poller that failed to initialise goes through the same deinitialisation before it is
    // deleted.
    finish(poller);
}

}  // namespace uhd_tests
