/*
 * Checks the current mode against a condition supplied by the derived class and, if allowed, waits
 * for an announcement that meets it. The attributes give the names, attachChildren turns them into
 * the filter, and execute then decides at once or leaves the end to onModeChanged or onTimeout.
 */
#include "maci/csystemmodecheckcmd.h"

#include "seri/attributes.h"

namespace MACI {

CSystemModeCheckCmd::~CSystemModeCheckCmd() { delete receiver_; }

void CSystemModeCheckCmd::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "RunMode", runMode_);
    SERI::addAttribute(context, "SubMode", subMode_);
}

// Needs the two name lists already filled in, because the filter is built from them here and not
// updated later.
void CSystemModeCheckCmd::attachChildren() {
    filter_.parseRunModes(runMode_);
    filter_.parseSubModes(subMode_);
}

bool CSystemModeCheckCmd::isInSet(int32_t runMode, int32_t subMode) const {
    return filter_.containsRunMode(runMode) && filter_.containsSubMode(subMode);
}

void CSystemModeCheckCmd::execute() {
    // Listening before the current mode is read: a change delivered in between is heard, not lost.
    if (timeoutMs_ != 0 && receiver_ == nullptr) receiver_ = new CModeReceiver(this);
    int32_t runMode = 0;
    int32_t subMode = 0;
    CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (isMet(runMode, subMode)) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    // With 500 the command fails after 500 ms without a match; with -1 no timer is started and
    // only a matching announcement makes it succeed.
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CSystemModeCheckCmd::onModeChanged(int32_t runMode, int32_t subMode) {
    if (isRunning() && isMet(runMode, subMode)) succeed();
}

void CSystemModeCheckCmd::onTimeout() { fail(); }

}  // namespace MACI
