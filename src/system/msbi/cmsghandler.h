#pragma once
// A bus handler with a set of enabled message types (bit n for type n, bit 40
// for every type) and subscription through the bus manager.
#include <atomic>
#include <cstdint>

#include "msbi/imsghandler.h"

namespace MSBI {

class CMsgHandler : public IMsgHandler {
public:
    static constexpr uint32_t ALL_TYPES = 40;

    CMsgHandler() = default;
    // Still subscribed while a bus exists: unsubscribes and warns.
    ~CMsgHandler() override;

    bool accepts(IMsg* message) override;
    // A type above 40 is a broken precondition.
    bool isEnabled(uint32_t type) override;
    void enable(uint32_t type, bool on) override;

    // Without a bus both are broken preconditions.
    void subscribe(int32_t priority);
    void unsubscribe();
    bool isSubscribed() const { return subscribed_.load(); }

private:
    std::atomic<uint64_t> enabledTypes_{0};
    std::atomic<bool> subscribed_{false};
};

}  // namespace MSBI
