#pragma once
// Watches the working threads up to a priority level with one parasite each
// and checks them in turn, one per call.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "symi/cconfirmationtoken.h"

class OMThread;

namespace TWD {

class CThreadParasite;

class CThreadWatchDog {
public:
    // A null thread is fatal.
    explicit CThreadWatchDog(OMThread* owner);
    ~CThreadWatchDog();

    // One parasite per working thread up to the level, in thread-id order.
    void watchWorkingThreads(uint32_t deadlineMs, uint32_t level, SYMI::CConfirmationTokenPtr token);
    // Asks the next parasite in turn; true without parasites.
    bool checkNext();
    void retriggerAll() {}

    std::size_t getParasiteCount() const { return parasites_.size(); }
    // The parasite the next check asks; the count when none.
    std::size_t getCursor() const { return cursor_; }

private:
    [[maybe_unused]] OMThread* owner_;  // kept, not used
    std::vector<std::unique_ptr<CThreadParasite>> parasites_;
    std::size_t cursor_ = 0;
};

}  // namespace TWD
