/*
 * Counts references to one operation and turns the last release into the done report, unless a
 * failure was reported before.
 */
#include "symi/cconfirmationtoken.h"

#include "ossi/iosservicemgr.h"
#include "symi/imanagercb.h"
#include "fatal/assertionfailed.h"

namespace SYMI {

CConfirmationToken::CConfirmationToken(IManagerCB* callback) : callback_(callback) { TQX_CHECK(callback != nullptr); }

CConfirmationToken::~CConfirmationToken() {
    TQX_CHECK(count_.load() == 0);
    if (!failed_.load()) callback_->confirmDone();
}

void CConfirmationToken::addReference() { OSSI::IOSServiceMGR::incrementCount16(count_); }

// The token deletes itself here, so it must come from new, and nothing may touch it afterwards.
void CConfirmationToken::release() {
    TQX_CHECK(count_.load() != 0);
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

void CConfirmationToken::confirmFailed() {
    // Set before the callback, so a release made during it already finds the failure recorded.
    failed_.store(true);
    callback_->confirmFailed();
}

}  // namespace SYMI
