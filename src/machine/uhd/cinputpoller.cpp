#include "uhd/cinputpoller.h"

#include <algorithm>
#include <string>

#include "fatal/assertionfailed.h"
#include "iopi/iiopoint.h"
#include "uhd/uhdevents.h"
#include "uhd/uhdtrace.h"

namespace UHD {

namespace {

// The timer takes periods of 16 bits of milliseconds.
constexpr uint32_t kMaxPollingMs = 0xFFFF;

}  // namespace

CInputPoller::CInputPoller(const char* name, uint32_t pollingRateMs, UHDI::IInputPollerCB* callback,
                           IOPI::IIOPoint* point, OMThread* thread)
    : OMReactive(thread), pollingRate_(pollingRateMs), chart_(this, name), point_(point), callback_(callback) {
    TQX_CHECK(thread != nullptr && point != nullptr && callback != nullptr);
    using C = CInputPoller;
    auto working = chart_.orState("Working");
    auto idle = chart_.leaf("Idle", working).tag(Idle);
    auto running = chart_.leaf("Running", working).tag(Running).entry(&C::startPolling).exit(&C::endPolling);
    auto deinitialized = chart_.leaf("Deinitialized").tag(Deinitialized);
    chart_.on<evUHDStart>(idle).to(running);
    chart_.on<evUHDStop>(running).to(idle);
    chart_.on<evUHDDeinit>(working).to(deinitialized);
    setRootState(chart_.getRoot());
}

CInputPoller::~CInputPoller() {
    const EState state = getState();
    TQX_CHECK(state == NotStarted || state == Deinitialized);
    setRootState(nullptr);
}

void CInputPoller::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(pollingRate_ != 0);
    checkSettings();
    const bool initialized = point_->initialize();
    const bool started = startBehavior();
    if (!initialized || !started) token->confirmFailed();
}

void CInputPoller::start() { post(new evUHDStart()); }

void CInputPoller::stop() { post(new evUHDStop()); }

void CInputPoller::deinitialize(SYMI::CConfirmationTokenPtr token) { post(new evUHDDeinit(token)); }

void CInputPoller::startPolling() {
    point_->start();
    lastValue_ = read();
    callback_->onInputChanged(lastValue_);
    uint32_t period = pollingRate_;
    if (period > kMaxPollingMs) {
        trace(TCSI::TL_WARNING, std::string(getClassName()) + ": polling rate of " + std::to_string(period) +
                                    " ms taken as " + std::to_string(kMaxPollingMs) + " ms");
        period = kMaxPollingMs;
    }
    startPeriodic(period);
}

void CInputPoller::endPolling() {
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    point_->stop();
}

void CInputPoller::onMsgTimer(const MSGI::CMsgTimer&) {
    const uint32_t value = read();
    if (!differs(value)) return;
    lastValue_ = value;
    callback_->onInputChanged(value);
}

}  // namespace UHD
