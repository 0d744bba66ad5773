#pragma once
// Small re-entrant mutex of the application packages.
#include "platform/recursivemutex.h"

namespace BTI {

class CMutex {
public:
    CMutex();
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // Inline and without an indirection: channels take it on every send.
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

private:
    platform::RecursiveMutex mutex_;
};

}  // namespace BTI
