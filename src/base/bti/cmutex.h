#pragma once
// Small re-entrant mutex of the application packages.
#include <memory>

namespace platform {
class RecursiveMutex;
}

namespace BTI {

class CMutex {
public:
    CMutex();
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    void lock();
    void unlock();

private:
    std::unique_ptr<platform::RecursiveMutex> mutex_;
};

}  // namespace BTI
