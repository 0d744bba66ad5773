#pragma once
// Which stitch-regulator mode the machine is in: the sensor test of the
// service sub-mode "SensorDQP" or a stitch-regulator sewing sub-mode. Entering
// a mode switches the bus client into it, a mode change switches it out again,
// and a query is answered through IModeCB after every earlier entry has been
// taken. A second entry while a mode is active is dropped.
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CASLMsgBusClient;
class IModeCB;

class CMode : public OMReactive {
public:
    enum EState { None, modeChanging, testDqpSensorMode, stitchRegulatorMode, terminationPrepared };

    // Not on the framework's main thread (fatal).
    explicit CMode(OMThread* thread);
    ~CMode() override;

    // Starts the statechart; failure on the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void testDqpSensor(SYMI::CConfirmationTokenPtr token);
    void enterStitchRegulatorMode(SYMI::CConfirmationTokenPtr token);
    void prepareModeChange(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    // The answer goes to the requester, which must not be null (fatal).
    void getMode(IModeCB* requester);
    void setMsgBusClient(CASLMsgBusClient* client) { busClient_ = client; }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }

private:
    CASLMsgBusClient* busClient_ = nullptr;
    OMStatechartOf<CMode> chart_{this, "CMode"};
};

}  // namespace ASL
