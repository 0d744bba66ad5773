#pragma once
// The token of one asynchronous life-cycle operation. Success needs no call: the
// token reports done when its last reference goes, unless failure was reported.
#include <atomic>
#include <cstdint>

#include "mmu/crcptr.h"

namespace SYMI {

class IManagerCB;

class CConfirmationToken {
public:
    explicit CConfirmationToken(IManagerCB* callback);  // fatal when callback is null
    ~CConfirmationToken();                              // fatal while references remain
    CConfirmationToken(const CConfirmationToken&) = delete;
    CConfirmationToken& operator=(const CConfirmationToken&) = delete;

    void addReference();
    void addRef() { addReference(); }  // the spelling the reference-counted pointer uses
    void release();                    // fatal at count 0; deletes the token when the count reaches 0

    // Reports failure at once; the later deletion reports nothing.
    void confirmFailed();

    bool hasFailed() const { return failed_.load(); }
    uint32_t getReferenceCount() const { return count_.load(); }

private:
    std::atomic<bool> failed_{false};
    std::atomic<uint32_t> count_{0};
    IManagerCB* callback_;
};

using CConfirmationTokenPtr = MMU::CRcPtr<CConfirmationToken>;

}  // namespace SYMI
