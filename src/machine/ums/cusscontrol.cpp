/*
 * Pairs the hold and release messages: repeated requests send one hold, while keepActive_,
 * overwritten by each request, decides whether release() does anything.
 */
#include "ums/cusscontrol.h"

#include "ussi/cmsgussstate.h"

namespace UMS {

bool CUSSControl::request(bool keepActive) {
    if (USSI::CMsgUSSState::getLastActive()) {
        keepActive_ = keepActive;
        if (!activated_) {
            send(true);
            activated_ = true;
        }
        return true;
    }
    send(false);
    activated_ = false;
    keepActive_ = false;
    return false;
}

void CUSSControl::release() {
    if (keepActive_) return;
    send(false);
    activated_ = false;
}

}  // namespace UMS
