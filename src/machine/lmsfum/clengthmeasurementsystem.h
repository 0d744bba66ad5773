#pragma once
// Measures the fabric's travel under the foot: from just before the main drive
// starts until "StopDelayMs" after it stopped, it reads the sensor's counter at
// every pass of the window "LMS_ReadPosition" (registered while a length
// control mode is set) and once at the end, and sends each change as
// CMsgLMSValueChanged. Counts taken while the machine stands are dropped.
// CMsgLMSActivate sets the channel sensitivities and republishes
// "TQX_LMS_REQUIRED".
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "lmsi/cmsglmsactivate.h"
#include "lmsi/cmsglmsvaluechanged.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"
#include "symi/cconfirmationtoken.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace IOPI {
class IDigitalInput;
}

namespace LMSFum {

class CLengthMeasurementSystemMGR;
class CLMSFumConfiguration;
class CSensitivityAdjust;

// The triggered operations, taken at once on the calling thread.
class toLMSOnReadPosition_CLengthMeasurementSystem_Event
    : public OMTypedEvent<toLMSOnReadPosition_CLengthMeasurementSystem_Event, 31000> {};
class toLmsDriveStarted_CLengthMeasurementSystem_Event
    : public OMTypedEvent<toLmsDriveStarted_CLengthMeasurementSystem_Event, 31001> {};
class toLmsDriveStopped_CLengthMeasurementSystem_Event
    : public OMTypedEvent<toLmsDriveStopped_CLengthMeasurementSystem_Event, 31002> {};
class toTimer_CLengthMeasurementSystem_Event : public OMTypedEvent<toTimer_CLengthMeasurementSystem_Event, 31003> {};

class CLengthMeasurementSystem : public OMReactive,
                                 public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                                 public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                                 public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                 public MSGI::CMsgTimer::CMsgTimerReceiver,
                                 public LMSI::CMsgLMSActivate::CMsgLMSActivateReceiver,
                                 public LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedSender {
public:
    enum EState { None, Idle, Measuring, WaitEnd };
    static constexpr const char* kWindowName = "LMS_ReadPosition";

    // The statechart runs on the thread (not owned).
    explicit CLengthMeasurementSystem(OMThread* thread);
    ~CLengthMeasurementSystem() override;

    void setConfiguration(CLMSFumConfiguration* configuration) { configuration_ = configuration; }
    void setSensitivityAdjust(CSensitivityAdjust* adjust) { sensitivityAdjust_ = adjust; }
    void setManager(CLengthMeasurementSystemMGR* manager) { manager_ = manager; }

    // False without an IO-point manager or a counter input.
    bool resolveRelations();
    void doInitialize(SYMI::CConfirmationTokenPtr token);

    void toLMSOnReadPosition();
    void toLmsDriveStarted();
    void toLmsDriveStopped();
    void toTimer();

    // The counter's change since the last read, the short way round its range.
    int32_t readCounterDelta();
    // Calibrated sensitivities while active, corrected by "Offset9mmCorrection" otherwise.
    void configureSensitivity(bool active);
    void sendValueChanged(int32_t delta);

    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;
    void onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onMsgLMSActivate(const LMSI::CMsgLMSActivate& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    const char* getStateName() const { return chart_.getCurrentStateName(""); }
    bool isWindowRegistered() const { return windowRegistered_; }
    int32_t getCounterRange() const { return counterRange_; }
    int32_t getHalfCounterRange() const { return halfCounterRange_; }
    IOPI::IDigitalInput* getCounter() const { return counter_; }

private:
    void enterOnControl();

    int32_t counterRange_ = 0;
    int32_t halfCounterRange_ = 0;
    bool windowRegistered_ = false;
    int32_t lastCount_ = 0;
    CLMSFumConfiguration* configuration_ = nullptr;
    CSensitivityAdjust* sensitivityAdjust_ = nullptr;
    IOPI::IDigitalInput* counter_ = nullptr;
    CLengthMeasurementSystemMGR* manager_ = nullptr;
    OMStatechartOf<CLengthMeasurementSystem> chart_{this, "CLengthMeasurementSystem"};
};

}  // namespace LMSFum
