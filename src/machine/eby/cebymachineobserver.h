#pragma once
// Has the stitch index written on power-down while embroidery running is
// allowed: registered with the power-down observer between a running-allowed
// notice with "IsAllowed" true and one with false.
#include <cstdint>

#include "ebyi/cmsgebyrunningisallowed.h"
#include "pdoi/ipowerdowncb.h"

namespace EBY {

class CEbyWriteToEeprom;

class CEbyMachineObserver : public PDOI::IPowerDownCB,
                            public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedReceiver {
public:
    explicit CEbyMachineObserver(CEbyWriteToEeprom* writer) : writer_(writer) {}
    // Leaves the power-down observer when still registered.
    ~CEbyMachineObserver() override;

    uint32_t getPriority() const override { return 5; }
    // The embroidery manager's thread.
    OMThread* getThread() const override;
    void onPowerDown() override;
    void onMsgEBYRunningIsAllowed(const EBYI::CMsgEBYRunningIsAllowed& message) override;

    bool isRegistered() const { return registered_; }

private:
    CEbyWriteToEeprom* writer_;
    bool registered_ = false;
};

}  // namespace EBY
