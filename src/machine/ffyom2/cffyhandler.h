#pragma once
// Drives the fabric feed Y stepper (the feed regulator: its step position
// sets the stitch length and direction): reads the axis configuration and the
// parameter group "FFY", turns work feeds in mm and step requests into moves
// in the window "FFY_Enable", sizes that window and the shaft's speed limit by
// the coming range, switches the current off and on, calibrates, and
// announces every new position. Lives on the axis's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ffyi/cmsgffycalibrate.h"
#include "ffyi/cmsgffymovetopositionsteps.h"
#include "ffyi/cmsgffysetcurrent.h"
#include "ffyi/cmsgffysetmaxtraversingrangemm.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "ffyi/cmsgffystepperstrategy.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "iopi/cstepperramptraversingtimecalculator.h"
#include "iopi/istepperrampstrategy.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "seri/icomplextype.h"
#include "uhd/csteppercmdrunner.h"
#include "umsi/cmsgumspositionsetmaxspeed.h"
#include "umsi/cmsgumspositionwindowreached.h"

class OMThread;

namespace IOPI {
class IDigitalOutput;
}
namespace PARI {
class CPublicParamSetPacker;
}
namespace PLAI {
class IPersistenceMGR;
}
namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdTriggerUMSRestricted;
}  // namespace UHD

namespace FFYOM2 {

class CFFYStepperAdjustment;

class CFFYHandler : public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                    public SERI::IComplexType,
                    public FFYI::CMsgFFYCalibrate::CMsgFFYCalibrateReceiver,
                    public FFYI::CMsgFFYSetCurrent::CMsgFFYSetCurrentReceiver,
                    public FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver,
                    public FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsReceiver,
                    public FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmReceiver,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                    public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                    public FFYI::CMsgFFYStepperStrategy::CMsgFFYStepperStrategyReceiver {
public:
    // Limits the shaft speed in "FFY_SpeedLimit" while the coming stitches
    // use a long feed: MaxSpeed up to MaxSpeedStitchLength, then MaxSpeedSlope
    // rpm less per mm.
    class CFFYMaxSpeed : public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedSender,
                         public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                         public FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmReceiver {
    public:
        static constexpr const char* kWindow = "FFY_SpeedLimit";
        static constexpr int32_t kNoLimit = 2147483647;

        CFFYMaxSpeed(const double& maxSpeed, const double& slope, const double& stitchLength);
        void onMsgFFYSetMaxTraversingRangeMm(const FFYI::CMsgFFYSetMaxTraversingRangeMm& message) override;
        void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached&) override {}
        void updateSpeedLimit(double lower, double upper);
        int32_t getLastLimit() const { return lastLimit_; }

    private:
        void clearSpeedLimit();

        const double& maxSpeed_;
        const double& slope_;
        const double& stitchLength_;
        int32_t lastLimit_ = kNoLimit;
    };

    static constexpr const char* kClassName = "FFYOM2_CFFYHandler";
    static constexpr const char* kStepper = "stFabricFeedY";
    static constexpr const char* kWindow = "FFY_Enable";
    static constexpr int32_t kBalance = PARI::SEW_FEED_DOG_BALANCE_ADJUSTMENT;
    static constexpr int32_t kCalibrationButtonhole = 93;

    explicit CFFYHandler(OMThread* thread);
    ~CFFYHandler() override;

    // Loads the configuration, the parameter group and the adjustment table,
    // takes the strategies and the stepper, and announces a state without a
    // position.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    // Behavior 0: in the window "FFY_Enable"; else at once.
    // Ends the running move and drops the queued ones (the orderly end).
    void stop();
    void calibrate(int32_t behavior);
    // Linear, rounded half away from zero, clamped to the device range, plus the step origin.
    int32_t mmToSteps(double mm) const;
    // Through the adjustment table; false (mm unchanged) when it has no answer.
    bool stepsToMm(int32_t steps, double& mm) const;

    void onMsgFFYCalibrate(const FFYI::CMsgFFYCalibrate& message) override { calibrate(message.getBehavior()); }
    void onMsgFFYSetCurrent(const FFYI::CMsgFFYSetCurrent& message) override;
    void onMsgFFYSetWorkFeedMm(const FFYI::CMsgFFYSetWorkFeedMm& message) override;
    void onMsgFFYMoveToPositionSteps(const FFYI::CMsgFFYMoveToPositionSteps& message) override;
    void onMsgFFYSetMaxTraversingRangeMm(const FFYI::CMsgFFYSetMaxTraversingRangeMm& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;
    void onMsgFFYStepperStrategy(const FFYI::CMsgFFYStepperStrategy& message) override;
    void onStepperCmdDone(UHD::IStepperCmd* command) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    int32_t getPosition() const { return position_; }
    int32_t getTarget() const { return target_; }
    double getRemainder() const { return remainder_; }
    bool isCurrentOff() const { return currentOff_; }
    FFYI::FFYMapping getMapping() const;
    int32_t getMaxSteps() const;
    const IOPI::CStepperRampStrategyPtr& getDefault() const { return default_; }
    IOPI::CStepperRampStrategyPtr findStrategy(const std::string& name) const;
    UHD::CStepperCmdRunner& getRunner() { return *runner_; }
    UHD::CStepperCmdTriggerUMSRestricted* getTrigger() const { return trigger_.get(); }
    CFFYMaxSpeed* getMaxSpeed() const { return maxSpeed_.get(); }
    // The ramp the last work feed or balance move was given.
    const IOPI::CStepperRampStrategyPtr& getLastFeedRamp() const { return lastFeedRamp_; }

private:
    void useDefault(const IOPI::CStepperRampStrategyPtr& strategy);
    void feedTo(int32_t steps);
    void sendState(std::optional<int32_t> position, std::optional<double> mm);
    // A target beyond the axis's travel: refused with one Error line.
    bool refused(int32_t target);

    OMThread* thread_;
    // Configuration.
    float logicalMin_ = 0.0f;
    float logicalMax_ = 0.0f;
    float logicalOrigin_ = 0.0f;
    int32_t deviceMin_ = 0;
    int32_t deviceMax_ = 0;
    int32_t deviceOrigin_ = 0;
    int32_t calibrationSteps_ = 0;
    int32_t positionAfterCalibration_ = 0;
    bool useRemainder_ = false;
    double maxSpeedRpm_ = 0.0;
    double maxSpeedStitchLength_ = 0.0;
    double maxSpeedSlope_ = 0.0;
    IOPI::CStepperRampStrategyPtr root_;
    // Run time.
    int32_t position_ = 0;
    int32_t target_ = 0;
    bool currentOff_ = false;
    double remainder_ = 0.0;
    double requestedMm_ = 0.0;
    IOPI::CStepperRampStrategyPtr calibrate_;
    IOPI::CStepperRampStrategyPtr configuredDefault_;
    IOPI::CStepperRampStrategyPtr default_;
    IOPI::CStepperRampStrategyPtr back_;
    IOPI::CStepperRampStrategyPtr forward_;
    IOPI::CStepperRampStrategyPtr currentOffStrategy_;
    IOPI::CStepperRampStrategyPtr lastFeedRamp_;
    IOPI::CStepperRampTraversingTimeCalculator table_;
    std::unique_ptr<UHD::CStepperCmdRunner> runner_;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> trigger_;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> executor_;
    std::unique_ptr<CFFYMaxSpeed> maxSpeed_;
    std::unique_ptr<CFFYStepperAdjustment> adjustment_;
    std::unique_ptr<PARI::CPublicParamSetPacker> parameters_;
    IOPI::IDigitalOutput* probe_ = nullptr;
    FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender stateSender_;
};

}  // namespace FFYOM2
