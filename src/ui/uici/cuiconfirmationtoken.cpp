/*
 * Counts a token through its handles and ends it at zero. A new token starts at 0, so it lives
 * from its first handle on. Ending it releases its parent handle, which can end the parent too.
 */
#include "uici/cuiconfirmationtoken.h"

#include "fatal/assertionfailed.h"
#include "uici/iuiconfirmationcb.h"

namespace UICI {

CUIConfirmationTokenRef::CUIConfirmationTokenRef(CUIConfirmationToken* token) : token_(token) {
    if (token_ != nullptr) token_->addReference();
}

CUIConfirmationTokenRef::CUIConfirmationTokenRef(const CUIConfirmationTokenRef& other) : token_(other.token_) {
    if (token_ != nullptr) token_->addReference();
}

CUIConfirmationTokenRef& CUIConfirmationTokenRef::operator=(const CUIConfirmationTokenRef& other) {
    if (other.token_ == token_) return *this;
    // Counted before the old token goes, since ending that one may drop another reference to the
    // new, as when it is the parent.
    if (other.token_ != nullptr) other.token_->addReference();
    release();
    token_ = other.token_;
    return *this;
}

void CUIConfirmationTokenRef::release() {
    CUIConfirmationToken* token = token_;
    token_ = nullptr;
    if (token != nullptr) token->releaseReference();
}

CUIConfirmationToken::CUIConfirmationToken(SYMI::CConfirmationTokenPtr systemToken, IUIConfirmationCB* callback)
    : systemToken_(systemToken), callback_(callback) {}

CUIConfirmationToken::CUIConfirmationToken(const CUIConfirmationTokenRef& parent, IUIConfirmationCB* callback)
    : parent_(parent), callback_(callback) {}

CUIConfirmationToken::~CUIConfirmationToken() {
    TQX_CHECK(count_.load() == 0);
    if (callback_ != nullptr) callback_->onUIConfirmDone();
    systemToken_.release();
    parent_.release();
}

void CUIConfirmationToken::addReference() { count_.fetch_add(1); }

void CUIConfirmationToken::releaseReference() {
    uint16_t count = count_.load();
    // A failed exchange reloads count, so 0 is caught before each try and cannot wrap to 65535.
    do {
        TQX_CHECK(count != 0);
    } while (!count_.compare_exchange_weak(count, static_cast<uint16_t>(count - 1)));
    // count is the value before the subtraction.
    if (count == 1) delete this;
}

}  // namespace UICI
