/*
 * Plays the answering side for one request in two phases, told apart by waiting_. The receiver
 * passes requests to onRequest(), and the command's one timer serves first as the limit for the
 * request and then as the delay before the second answer.
 */
#include "mssi/ccmdmsstest.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace MSSI {

void CCmdMSSTest::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdMSSTest(); });
}

CCmdMSSTest::CMSSSetReceiver::CMSSSetReceiver(CCmdMSSTest* command) : command_(command) {
    TQX_CHECK_AS(command != nullptr, "mssi\\defaultconfig\\ccmdmsstest");
}

void CCmdMSSTest::CMSSSetReceiver::onMsgMSSSet(const CMsgMSSSet& message) { command_->onRequest(message); }

CCmdMSSTest::~CCmdMSSTest() = default;

void CCmdMSSTest::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "State", state_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Result", result_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitMs", waitMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitState", waitState_, SERI::kMayBeLeftOut);
}

void CCmdMSSTest::execute() {
    // The receiver stays until the command is destroyed, hence the isRunning() test in
    // onRequest().
    if (!receiver_) receiver_ = std::make_unique<CMSSSetReceiver>(this);
    waiting_ = true;
    // A negative timeout starts no timer.
    const int32_t timeoutMs = timeoutMs_ == 0 ? 10 : timeoutMs_;
    if (timeoutMs > 0) waitFor(timeoutMs);
}

void CCmdMSSTest::onRequest(const CMsgMSSSet& message) {
    if (!isRunning() || !waiting_) return;
    if (message.getState() != state_) {
        // The timeout keeps running, so ignored requests do not prolong the wait.
        if (waitState_) return;
        cancelTimeout();
        fail();
        return;
    }
    serial_ = message.getSerialNumber();
    CMsgMSSResultSender::send(static_cast<int32_t>(serial_), state_);
    cancelTimeout();
    if (waitMs_ <= 0) {
        succeed();
        return;
    }
    // Makes onTimeout() take the next expiry as the end of the delay, and onRequest() ignore later
    // requests.
    waiting_ = false;
    waitFor(waitMs_);
}

void CCmdMSSTest::onTimeout() {
    if (waiting_) {
        fail();
        return;
    }
    // With WaitMs 500, this answer follows the first by 500 ms under the same serial.
    CMsgMSSResultSender::send(static_cast<int32_t>(serial_), result_);
    succeed();
}

}  // namespace MSSI
