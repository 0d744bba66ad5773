#pragma once
// A pressure-control strategy: read, initialised and started by the presser-foot
// control unit, held through counted pointers and deleted with its last one.
#include <atomic>
#include <cstdint>

#include "symi/cconfirmationtoken.h"

namespace PLAI {
class IPersistenceMGR;
}

namespace PCSI {

class IPCS {
public:
    IPCS() = default;
    IPCS(const IPCS&) = delete;
    IPCS& operator=(const IPCS&) = delete;
    virtual ~IPCS() = default;

    // Keeps nothing of the token and does not confirm it.
    virtual void initialize(SYMI::CConfirmationTokenPtr token) = 0;
    // Loads the stored strategy object; false when it cannot be loaded.
    virtual bool readConfiguration(PLAI::IPersistenceMGR* persistence) = 0;
    virtual void start() = 0;

    void addRef() const { count_.fetch_add(1); }
    void release() const {
        if (count_.fetch_sub(1) == 1) delete this;
    }

private:
    mutable std::atomic<uint16_t> count_{0};
};

}  // namespace PCSI
