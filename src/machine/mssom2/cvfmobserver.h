#pragma once
// Follows a machine key through a pair of virtual functions (pressed, released)
// at a key-code handler of its own; a press waits while the upper shaft
// security is not active, a release is forwarded at once.
#include <cstdint>
#include <memory>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "mssom2/cmanualspeedsensor.h"
#include "ussi/cmsgussstate.h"
#include "vfm/istateobserver.h"

namespace VFM {
class CKeyCodeHandler;
}

namespace MSSOM2 {

class CManualSpeedSensor::CVFMObserver : public OMReactive,
                                         public USSI::CMsgUSSState::CMsgUSSStateReceiver,
                                         public VFM::IStateObserver {
public:
    // Built on the sensor's thread (its handler receives the keys there).
    CVFMObserver(int32_t enterCode, int32_t exitCode, CManualSpeedSensor* sensor, OMThread* thread);
    ~CVFMObserver() override;

    // Starts the handler and registers the key pair; starts the own behaviour.
    void activate();
    void deactivate();

    void onStateEntered(int32_t functionId) override;
    void onStateExited(int32_t functionId) override;
    void onMsgUSSState(const USSI::CMsgUSSState& message) override;
    VFM::CKeyCodeHandler* getHandler() const { return handler_.get(); }
    bool isWaitingForSecurity() const;

private:
    int32_t enterCode_;
    int32_t exitCode_;
    std::unique_ptr<VFM::CKeyCodeHandler> handler_;
    CManualSpeedSensor* sensor_;
    bool registered_ = false;
    OMStatechartOf<CVFMObserver> chart_{this, "CVFMObserver"};
};

}  // namespace MSSOM2
