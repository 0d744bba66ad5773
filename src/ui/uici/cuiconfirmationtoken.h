#pragma once
// The UI's completion token: counted through its handles, it is done when the
// last handle goes; then it tells its callback, releases the system's token and
// its parent, in that order. Children hold tokens whose parent is their owner's,
// so the system's token is confirmed only when the whole UI tree is done.
#include <atomic>
#include <cstdint>

#include "symi/cconfirmationtoken.h"

namespace UICI {

class CUIConfirmationToken;
class IUIConfirmationCB;

// The counted handle every holder keeps.
class CUIConfirmationTokenRef {
public:
    CUIConfirmationTokenRef() = default;
    CUIConfirmationTokenRef(CUIConfirmationToken* token);  // counts up
    CUIConfirmationTokenRef(const CUIConfirmationTokenRef& other);
    CUIConfirmationTokenRef& operator=(const CUIConfirmationTokenRef& other);
    ~CUIConfirmationTokenRef() { release(); }

    // Counts down (deleting the token at zero) and empties the handle.
    void release();
    CUIConfirmationToken* get() const { return token_; }
    explicit operator bool() const { return token_ != nullptr; }

private:
    CUIConfirmationToken* token_ = nullptr;
};

class CUIConfirmationToken {
public:
    CUIConfirmationToken(SYMI::CConfirmationTokenPtr systemToken, IUIConfirmationCB* callback);
    CUIConfirmationToken(const CUIConfirmationTokenRef& parent, IUIConfirmationCB* callback);
    CUIConfirmationToken(const CUIConfirmationToken&) = delete;
    CUIConfirmationToken& operator=(const CUIConfirmationToken&) = delete;

    uint16_t getReferenceCount() const { return count_.load(); }

private:
    friend class CUIConfirmationTokenRef;
    // Fatal while references remain.
    ~CUIConfirmationToken();
    void addReference();
    // Fatal at 0; the last one ends the token.
    void releaseReference();

    CUIConfirmationTokenRef parent_;
    SYMI::CConfirmationTokenPtr systemToken_;
    std::atomic<uint16_t> count_{0};
    IUIConfirmationCB* callback_;
};

}  // namespace UICI
