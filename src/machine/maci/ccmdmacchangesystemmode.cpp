/*
 * Turns the two mode names into a target, sends the change request and leaves the outcome to three
 * callbacks: the announcement of the target succeeds, a refusal starts the retry timer, and the
 * timer resends or gives up. The target is worked out anew in each callback, so a part that is to
 * be kept is read from the current mode at that moment.
 */
#include "maci/ccmdmacchangesystemmode.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "symi/erunmodes.h"
#include "tcsi/ctracesource.h"

namespace MACI {

void CCmdMACChangeSystemMode::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdMACChangeSystemMode(); });
}

CCmdMACChangeSystemMode::~CCmdMACChangeSystemMode() { delete receiver_; }

void CCmdMACChangeSystemMode::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "RunMode", runMode_);
    SERI::addAttribute(context, "SubMode", subMode_);
}

bool CCmdMACChangeSystemMode::findTarget(int32_t& runMode, int32_t& subMode) {
    // Starts from the current mode, so a part whose name is empty or "*" keeps its value.
    CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    bool valid = true;
    if (!runMode_.empty() && runMode_ != "*") {
        // The end markers are no modes.
        const int32_t found = SYMI::findRunMode(runMode_, SYMI::LAST_RUNMODE - 1);
        if (found < 0) {
            logError("RunMode: " + runMode_ + " is not valid RunMode!", TCSI::TL_ERROR);
            valid = false;
        } else {
            runMode = found;
        }
    }
    if (!subMode_.empty() && subMode_ != "*") {
        const int32_t found = SYMI::findSubMode(subMode_, SYMI::LAST_SUBMODE - 1);
        if (found < 0) {
            logError("SubMode: " + subMode_ + " is not valid SubMode!", TCSI::TL_ERROR);
            valid = false;
        } else {
            subMode = found;
        }
    }
    return valid;
}

void CCmdMACChangeSystemMode::execute() {
    retries_ = 0;
    int32_t runMode = 0;
    int32_t subMode = 0;
    if (!findTarget(runMode, subMode)) {
        fail();
        return;
    }
    int32_t currentRun = 0;
    int32_t currentSub = 0;
    CMsgMACSystemModeChanged::getCurrentSystemMode(currentRun, currentSub);
    if (currentRun == runMode && currentSub == subMode) {
        succeed();
        return;
    }
    // The receiver exists before the request goes out, so that an answer delivered during the send
    // is heard.
    if (receiver_ == nullptr) receiver_ = new CModeReceiver(this);
    send(runMode, subMode);
}

void CCmdMACChangeSystemMode::onModeChanged(int32_t runMode, int32_t subMode) {
    if (!isRunning()) return;
    int32_t targetRun = 0;
    int32_t targetSub = 0;
    if (findTarget(targetRun, targetSub) && targetRun == runMode && targetSub == subMode) succeed();
}

void CCmdMACChangeSystemMode::onModeRefused(int32_t runMode, int32_t subMode) {
    if (!isRunning()) return;
    int32_t targetRun = 0;
    int32_t targetSub = 0;
    // Only a refusal before the first expiry starts the timer; from then on onTimeout restarts it
    // itself.
    if (findTarget(targetRun, targetSub) && targetRun == runMode && targetSub == subMode && retries_ == 0) {
        waitFor(kRetryMs);
    }
}

void CCmdMACChangeSystemMode::onTimeout() {
    if (!isRunning()) return;
    // Expiries 1 to 9 send the request again and the tenth fails, so with 200 ms each the command
    // gives up about 2 s after the refusal.
    if (++retries_ >= kMaxExpiries) {
        fail();
        return;
    }
    int32_t runMode = 0;
    int32_t subMode = 0;
    if (!findTarget(runMode, subMode)) {
        fail();
        return;
    }
    send(runMode, subMode);
    waitFor(kRetryMs);
}

}  // namespace MACI
