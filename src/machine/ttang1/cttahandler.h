#pragma once
// Drives the thread-tension stepper "stThreadTension": turns requested
// tensions into positions through the configured mapping (lowering by way of a
// hysteresis overshoot), answers the thread-tension requests, calibrates, owns
// the parameter group "TTA" and announces every position it reaches. Lives on
// the thread-tension thread.
#include <cstdint>
#include <memory>
#include <optional>

#include "iopi/cstepperramptraversingtimecalculator.h"
#include "iopi/istepperrampstrategy.h"
#include "msgi/cmsgvalue.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cpublicparamsetpacker.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "ttai/cmsgttaresetnotension.h"
#include "ttai/cmsgttasetnotension.h"
#include "ttai/cmsgttasettension.h"
#include "ttai/cmsgttasteppercalibrate.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cmsgttasteppermovetoregulatorposition.h"
#include "ttai/cmsgttasteppermovetotension.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "ttai/cmsgttastepperstrategy.h"
#include "ttang1/cdeviceunitrange.h"
#include "ttang1/itensionsetter.h"
#include "uhd/csteppercmdrunner.h"

class OMThread;

namespace IOPI {
class CStepperRampStrategyRoot;
}
namespace PLAI {
class IPersistenceMGR;
}
namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdExecutorScript;
}  // namespace UHD

namespace TTANG1 {

class CTraceTension;
class ITension2StepperPosition;

class CTTAHandler : public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                    public SERI::IComplexType,
                    public MSGI::CMsgValue::CMsgValueReceiver,
                    public TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedSender,
                    public TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionReceiver,
                    public TTAI::CMsgTTAStepperCalibrate::CMsgTTAStepperCalibrateReceiver,
                    public TTAI::CMsgTTASetNoTension::CMsgTTASetNoTensionReceiver,
                    public TTAI::CMsgTTAResetNoTension::CMsgTTAResetNoTensionReceiver,
                    public TTAI::CMsgTTAStepperMoveToRegulatorPosition::CMsgTTAStepperMoveToRegulatorPositionReceiver,
                    public TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionReceiver,
                    public TTAI::CMsgTTASetTension::CMsgTTASetTensionReceiver,
                    public PARI::CPublicParamSetPacker::CPublicParamSetPackerCB,
                    public TTAI::CMsgTTAStepperStrategy::CMsgTTAStepperStrategyReceiver,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                    public ITensionSetter {
public:
    static constexpr const char* kClassName = "TTANG1_CTTAHandler";
    static constexpr const char* kStepper = "stThreadTension";
    static constexpr const char* kCalibrationScript = "startupscripts.zip|_action_calibratetta.xml";
    enum : int32_t {
        kThreadTension = 300,
        kRegulatorMin = 375,
        kCurrentThread = 502,
        kMinTension = 511,
        kUseDynamicTension = 670,
    };
    enum : int32_t { kRegulated = -1, kNoTension = 0, kFixedTension = 10 };

    // thread: the thread-tension thread, on which the commands run.
    explicit CTTAHandler(OMThread* thread);
    ~CTTAHandler() override;
    CTTAHandler(const CTTAHandler&) = delete;
    CTTAHandler& operator=(const CTTAHandler&) = delete;

    // Loads the configuration and the "TTA" group, takes the ramp strategies,
    // builds the travel-time tables and announces a state without position.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    // The calibrate phase: the token is released when the calibration ended.
    void calibrate(SYMI::CConfirmationTokenPtr token);
    // Stores the tension and offset and applies them; true when the mapping was
    // ready and no tension move was running before.
    bool setTension(double tension, double offset) override;
    // The travel time in µs of the steps a tension difference needs.
    int32_t getSteppingTimeUs(double tensionDifference) override;
    // Moves to the target (clamped); false before a calibration has started.
    bool moveToPosition(int32_t target, bool withHysteresis);

    void onStepperCmdDone(UHD::IStepperCmd* command) override;
    void onStepperCmdFailed(UHD::IStepperCmd* command) override;
    void onMsgValue(const MSGI::CMsgValue& message) override;
    void onMsgTTAStepperMoveToPosition(const TTAI::CMsgTTAStepperMoveToPosition& message) override;
    void onMsgTTAStepperCalibrate(const TTAI::CMsgTTAStepperCalibrate& message) override;
    void onMsgTTASetNoTension(const TTAI::CMsgTTASetNoTension& message) override;
    void onMsgTTAResetNoTension(const TTAI::CMsgTTAResetNoTension& message) override;
    void onMsgTTAStepperMoveToRegulatorPosition(const TTAI::CMsgTTAStepperMoveToRegulatorPosition& message) override;
    void onMsgTTAStepperMoveToTension(const TTAI::CMsgTTAStepperMoveToTension& message) override;
    void onMsgTTASetTension(const TTAI::CMsgTTASetTension& message) override;
    void onMsgTTAStepperStrategy(const TTAI::CMsgTTAStepperStrategy& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    MMU::CRcPtrConst<PARI::CParameter> filterChange(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    int32_t getPosition() const { return position_; }
    int32_t getTarget() const { return target_; }
    int32_t getTensionState() const { return tensionState_; }
    bool isMoving() const { return moving_; }
    bool isCalibrated() const { return calibrated_; }
    double getRequestedTension() const { return requestedTension_; }
    CDeviceUnitRange& getRange() { return range_; }
    ITension2StepperPosition* getMapping() const { return mapping_; }
    // Tests: the mapping in place of the stored one (taken over).
    void setMapping(ITension2StepperPosition* mapping);
    const IOPI::CStepperRampStrategyPtr& getCurrentStrategy() const { return current_; }
    PARI::CPublicParamSetPacker& getPacker() { return *packer_; }
    UHD::CStepperCmdRunner& getRunner() { return *runner_; }
    // The curves of the mapping; null before the configuration was read.
    CTraceTension* getTensionTrace() const { return tensionTrace_.get(); }

private:
    void startCalibration();
    bool applyTension();
    void announce(std::optional<int32_t> position);
    void move(int32_t target, bool withTable);
    void commonMove();
    void chooseStrategyByParameter();
    double minimumTension() const;
    // The mapping's steps for a tension in the parameter's units; false and a
    // level-3 record when it cannot convert.
    bool stepsFor(double mappingTension, int32_t& steps);

    OMThread* thread_;
    // Configuration.
    int32_t stepOffsetAdjustment_ = 0;
    int32_t noTensionPosition_ = 0;
    CDeviceUnitRange range_;
    int32_t calibrationSteps_ = 0;
    int32_t positionAfterCalibration_ = 0;
    bool calibrateByScript_ = false;
    int32_t hysteresisOffset_ = 32;
    SERI::IComplexType* mappingObject_ = nullptr;  // as stored
    ITension2StepperPosition* mapping_ = nullptr;  // the same object
    IOPI::CStepperRampStrategyPtr root_;
    uint16_t objectId_ = 1;
    // Run time.
    int32_t position_ = 0;
    int32_t target_ = 0;
    int32_t offsetSteps_ = 0;
    int32_t regulatorPosition_ = 0;
    double requestedTension_ = 0.0;
    double offsetTension_ = 0.0;
    int32_t tensionState_ = kRegulated;
    bool calibrated_ = false;
    bool hysteresisPending_ = false;
    bool fixedTension_ = false;
    bool noTension_ = false;
    bool moving_ = false;
    SYMI::CConfirmationTokenPtr token_;
    IOPI::CStepperRampStrategyPtr calibrate_;
    IOPI::CStepperRampStrategyPtr current_;
    IOPI::CStepperRampStrategyPtr dynamic_;
    IOPI::CStepperRampStrategyPtr static_;
    std::unique_ptr<IOPI::CStepperRampTraversingTimeCalculator> dynamicTable_;
    std::unique_ptr<IOPI::CStepperRampTraversingTimeCalculator> staticTable_;
    std::unique_ptr<IOPI::CStepperRampTraversingTimeCalculator> messageTable_;
    IOPI::CStepperRampTraversingTimeCalculator* currentTable_ = nullptr;
    std::unique_ptr<PARI::CPublicParamSetPacker> packer_;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> executor_;
    std::unique_ptr<UHD::CStepperCmdExecutorScript> scriptExecutor_;
    std::unique_ptr<UHD::CStepperCmdRunner> runner_;
    std::unique_ptr<CTraceTension> tensionTrace_;
};

}  // namespace TTANG1
