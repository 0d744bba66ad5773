#pragma once
// "UMS_CDrive": drives the main motor. Turns the position controller's speed
// requests into the motor's analog value on "aoMainMotor", sets the direction,
// sequences a change of direction through a fixed brake-and-reverse pattern and
// brakes when the speed must fall quickly. Events are processed synchronously
// inside the operation that raises them, on the main drive's thread.
#include <cstdint>
#include <memory>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "pdoi/ipowerdowncb.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablelong.h"

namespace IOPI {
class IAnalogOutput;
class IDigitalInput;
class IDigitalOutput;
}  // namespace IOPI

namespace PARI {
class CPublicParamSetPacker;
}

namespace UMS {

class CBrakeObserver;
class CBrakePWM;
class CHammerObserver;
class CSpeedRamp;

class CDrive : public OMReactive,
               public SERI::IComplexType,
               public MSGI::CMsgTimer::CMsgTimerReceiver,
               public PDOI::IPowerDownCB {
public:
    static constexpr const char* kClassName = "UMS_CDrive";
    enum EState { stopped, idle, Hammer, postHammer, braking, preChangeDir, changeDir, postChangeDir, endChangeDir };
    // The calibration parameters of the group "SRC_CALIBRATION_SPEED".
    enum : int32_t { kOffsetId = 265, kFactorId = 266, kDivisorId = 267, k55RpmId = 290 };

    // Builds the statechart on the thread; nothing is started.
    explicit CDrive(OMThread* thread);
    ~CDrive() override;

    void setPositionController(void* controller) { positionController_ = controller; }
    // Makes the speed ramp, the hammer observer, the brake observer and the brake PWM.
    bool resolveRelations();
    // The configuration (with the brake observer's) and the calibration set.
    bool readConfiguration();
    // IO points, companions, power-down registration.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // Refuses the framework's main thread.
    bool startBehavior() override;

    // Speed in rpm (negative: reverse); ramp in rpm per 20 ms (0 and 1: at once). Answers 0.
    int32_t setSpeed(int32_t speed, uint32_t ramp);
    uint32_t getSpeed() const;
    // Converts and writes the motor's analog value.
    void setReferenceSpeed(uint32_t speed);
    uint32_t speedToDac(uint32_t speed);
    bool isSpeedReached();
    bool isLowSpeedLowCurrent() const { return lowSpeedLowCurrent_; }
    void toStartHammer();
    void toStopHammer();

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(stopped)); }
    int32_t getDirection() const { return direction_; }
    uint32_t getTargetSpeed() const { return target_; }
    int32_t getReferenceSpeed() const { return referenceSpeed_; }
    int32_t getSpeedDac() const { return speedDac_.getValue(); }
    CSpeedRamp* getSpeedRamp() const { return ramp_.get(); }
    CBrakePWM* getBrakePWM() const { return brakePWM_.get(); }
    CBrakeObserver* getBrakeObserver() const { return brakeObserver_.get(); }
    CHammerObserver* getHammerObserver() const { return hammerObserver_.get(); }

    // IComplexType
    const char* getClassName() override { return kClassName; }
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Timer (braking, postHammer)
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    // IPowerDownCB
    uint32_t getPriority() const override { return 5; }
    OMThread* getThread() const override { return OMReactive::getThread(); }
    void onPowerDown() override;

private:
    void changeSpeed();
    void resetSpeed();
    void stopDrive(bool brake);
    void applyDirection();
    void setBrake(uint32_t value);
    void writeDac(uint32_t value);
    int32_t calibration(int32_t id, int32_t fallback) const;

    // Configuration
    uint32_t speedRateMs_ = 5000;
    int32_t brakeRateMs_ = 10;
    int32_t brakeTolerance_ = 10;
    int32_t speedCorrectionFactor_ = 4;
    uint32_t waitReduceCorrectionMs_ = 60000;
    uint32_t lowSpeedMax_ = 100;
    int32_t rpmPerBit_ = 1630;
    bool lowSpeedLowCurrentConfig_ = false;
    int32_t maxSpeed_ = 0;
    bool useBrakeAtDirChange_ = false;
    bool useSpeedConfig_ = true;
    int32_t speedFactor_ = 525;
    int32_t speedDivisor_ = 10;
    int32_t speedOffset_ = 55000;
    int32_t speedDac55rpm_ = 3070;
    uint16_t id_ = 1;

    // State
    uint32_t rampArgument_ = 0;
    TCSI::CObservableLong speedDac_;
    TCSI::CObservableLong speedRef_;
    uint32_t speedAtRequest_ = 0;
    int32_t direction_ = -1;
    uint32_t target_ = 0;
    int32_t followUp_ = 1;
    bool highSpeed_ = false;
    bool lowSpeedOutput_ = false;
    bool lowSpeedLowCurrent_ = false;
    bool brakeUsable_ = false;
    int32_t referenceSpeed_ = 0;
    void* positionController_ = nullptr;

    std::unique_ptr<PARI::CPublicParamSetPacker> calibration_;
    std::unique_ptr<CSpeedRamp> ramp_;
    std::unique_ptr<CHammerObserver> hammerObserver_;
    std::unique_ptr<CBrakeObserver> brakeObserver_;
    std::unique_ptr<CBrakePWM> brakePWM_;
    IOPI::IDigitalOutput* directionOutput_ = nullptr;
    IOPI::IDigitalOutput* brakeOutput_ = nullptr;
    IOPI::IAnalogOutput* motor_ = nullptr;
    IOPI::IDigitalInput* speedInput_ = nullptr;
    IOPI::IDigitalOutput* speedLowOutput_ = nullptr;
    IOPI::IDigitalOutput* lowSpeedHighCurrentOutput_ = nullptr;
    OMStatechartOf<CDrive> chart_{this, "CDrive"};
};

}  // namespace UMS
