#pragma once
// The message bus on its own thread, published while it lives, and a UI thread: for fixtures
// of UI objects that take part in the life cycle (they join the bus when initialised).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgexception.h"
#include "msbi/cmsghandler.h"
#include "msbi/imsg.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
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
    UICI::CUIConfirmationTokenRef ref{
        new UICI::CUIConfirmationToken(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), nullptr)};
    UICI::CUIConfirmationTokenRef take() {
        UICI::CUIConfirmationTokenRef copy = ref;
        ref.release();
        return copy;
    }
    bool done() const { return outcome.done.load() == 1; }
};

// Records the types of the bus messages it enabled (and the texts of exceptions) on the bus thread.
class UiBusRecorder : public MSBI::CMsgHandler {
public:
    UiBusRecorder(std::initializer_list<uint32_t> types) {
        for (uint32_t type : types) enable(type, true);
        subscribe(1);
    }
    ~UiBusRecorder() override { unsubscribe(); }
    const char* getName() override { return "UiBusRecorder"; }
    bool dispatchMsg(MSBI::IMsg* message) override {
        std::string text;
        if (auto* exception = dynamic_cast<MSBI::CMsgException*>(message)) text = exception->getText();
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.emplace_back(message->getType(), text);
        return true;
    }
    std::vector<std::pair<int32_t, std::string>> seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    size_t count(int32_t type) const {
        size_t n = 0;
        for (const auto& [seenType, text] : seen()) n += seenType == type ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int32_t, std::string>> seen_;
};

class UiBusFixture : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        bus_ = testsupport::startMsgBus(threads_, busReady_);
        ui_ = threads_.thread("UI", 21);
    }
    void TearDown() override {
        threads_.drain();
        MSBI::IMsgBusMGR::clearInstance();
        bus_->doTerminate();
        threads_.drain();
        bus_.reset();
    }

    NullSystemMGR system_;
    UiOutcome busReady_;
    std::unique_ptr<MSB::CMsgBusMGR> bus_;
};

}  // namespace testsupport
