#pragma once
// The message bus on its own thread, published while it lives, and a UI thread: for fixtures
// of UI objects that take part in the life cycle (they join the bus when initialised).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "support/messagechannels.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uici/cuiconfirmationtoken.h"

namespace testsupport {

struct UiOutcome : SYMI::IManagerCB {
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
};

// A system token as the UI's root token.
struct UiRootToken {
    UiOutcome outcome;
    UICI::CUIConfirmationTokenRef ref{new UICI::CUIConfirmationToken(
        SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), nullptr)};
    UICI::CUIConfirmationTokenRef take() {
        UICI::CUIConfirmationTokenRef copy = ref;
        ref.release();
        return copy;
    }
    bool done() const { return outcome.done.load() == 1; }
};

class UiBusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetMessageChannels();
        MSGI::IMsgChannel::startDelivery();
        bus_ = std::make_unique<MSB::CMsgBusMGR>();
        bus_->registerWithThreadManager();
        threads_.runOn(bus_->getThread(), [&] { bus_->doCreateSubSystem(); });
        bus_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&busReady_)));
        MSBI::IMsgBusMGR::registerInstance(bus_.get());
        threads_.drain();
        ui_ = threads_.thread("UI", 21);
    }
    void TearDown() override {
        threads_.drain();
        MSBI::IMsgBusMGR::clearInstance();
        bus_->doTerminate();
        threads_.drain();
        bus_.reset();
        resetMessageChannels();
    }
    // Runs on the UI thread, then lets every thread finish.
    void onUi(const std::function<void()>& fn) {
        threads_.runOn(ui_, fn);
        threads_.drain();
    }

    msgitest::Threads threads_;
    NullSystemMGR system_;
    UiOutcome busReady_;
    std::unique_ptr<MSB::CMsgBusMGR> bus_;
    OMThread* ui_ = nullptr;
};

}  // namespace testsupport
