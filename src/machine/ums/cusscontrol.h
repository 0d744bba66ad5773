#pragma once
// Holds the upper shaft security active while the drive moves.
#include "ussi/cmsgussset.h"

namespace UMS {

class CUSSControl : public USSI::CMsgUSSSet::CMsgUSSSetSender {
public:
    // True when the security is active: holds it (once). Otherwise lets it go.
    bool request(bool keepActive);
    // Lets the security go unless the last request asked to keep it.
    void release();
    bool isActivated() const { return activated_; }

private:
    bool activated_ = false;
    bool keepActive_ = false;
};

}  // namespace UMS
