#pragma once
// Receives the needle position X actuator's state messages on the sewing
// controller's thread; while the machine stands it reads the position.
#include <cstdint>
#include <optional>

#include "npxi/cmsgnpxstatechanged.h"
#include "swc/aswcobject.h"

class OMThread;

namespace SWC {

class ISewingController;

class CSwcNeedlePositionXObserver : public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver, public ASwcObject {
public:
    CSwcNeedlePositionXObserver(ISewingController* controller, OMThread* thread);
    ~CSwcNeedlePositionXObserver() override;

    void onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged& message) override;

    // The position read from the last message while the machine stood.
    std::optional<int32_t> getLastPositionSteps() const { return lastPositionSteps_; }

private:
    ISewingController* itsISewingController_;
    std::optional<int32_t> lastPositionSteps_;
};

}  // namespace SWC
