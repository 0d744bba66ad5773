#pragma once
// Drives the needle position X stepper: reads the axis configuration, turns
// the requests into stepper commands on one runner, binds ordinary moves to
// the main-shaft window chosen by the fabric thickness, switches the current
// off and on, calibrates, and announces every new position. Lives on the
// axis's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "iopi/cstepperramptraversingtimecalculator.h"
#include "iopi/istepperrampstrategy.h"
#include "npxi/cmsgnpxcalibrate.h"
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxmovetopositionsteps.h"
#include "npxi/cmsgnpxsetcurrent.h"
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "uhd/csteppercmdrunner.h"

class OMThread;

namespace IOPI {
class IDigitalOutput;
}
namespace PLAI {
class IPersistenceMGR;
}
namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdTriggerUMSRestricted;
}  // namespace UHD

namespace NPXOM2 {

class CStepperCmdTriggerThickness;

class CNPXHandler : public NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                    public NPXI::CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsReceiver,
                    public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                    public NPXI::CMsgNPXCalibrate::CMsgNPXCalibrateReceiver,
                    public NPXI::CMsgNPXSetCurrent::CMsgNPXSetCurrentReceiver,
                    public NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmReceiver,
                    public SERI::IComplexType,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr const char* kClassName = "NPXOM2_CNPXHandler";
    static constexpr int32_t kPresserFootPosition = 313;
    static constexpr int32_t kStepperStrategy = 336;
    static constexpr const char* kStepper = "stNeedlePositionX";

    explicit CNPXHandler(OMThread* thread);
    ~CNPXHandler() override;

    // Loads the configuration, takes the strategies, the stepper and the
    // thickness window, and announces a state without a position. False
    // without persistence.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    // Behavior 0: in the window of the shaft; else at once.
    // Ends the running move and drops the queued ones (the orderly end).
    void stop();
    void calibrate(int32_t behavior);
    // Stops the axis and switches its current off until CMsgNPXSetCurrent 0.
    void onFatalError();
    IOPI::CStepperRampStrategyPtr chooseRampStrategy(int32_t current, int32_t target) const;
    void selectThicknessWindow(float thickness);
    int32_t getMaxSteps() const;

    void onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm& message) override;
    void onMsgNPXMoveToPositionSteps(const NPXI::CMsgNPXMoveToPositionSteps& message) override;
    void onMsgNPXCalibrate(const NPXI::CMsgNPXCalibrate& message) override;
    void onMsgNPXSetCurrent(const NPXI::CMsgNPXSetCurrent& message) override;
    void onMsgNPXSetMaxTraversingRangeMm(const NPXI::CMsgNPXSetMaxTraversingRangeMm& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onStepperCmdDone(UHD::IStepperCmd* command) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    int32_t getPosition() const { return position_; }
    bool isCurrentOff() const { return currentOff_; }
    NPXI::NPXMapping getMapping() const;
    UHD::CStepperCmdRunner& getRunner() { return *runner_; }
    UHD::CStepperCmdTriggerUMSRestricted* getTrigger() const { return trigger_.get(); }
    const IOPI::CStepperRampStrategyPtr& getDefault() const { return default_; }
    const IOPI::CStepperRampStrategyPtr& getReduceSwing() const { return reduceSwing_; }

private:
    void moveTo(int32_t target, int32_t behavior);
    // A target beyond the axis's travel: refused with one Error line naming the request.
    bool refused(const std::string& request, int32_t target);
    void switchCurrentOff();
    void sendState(std::optional<int32_t> position);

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
    bool useDiagnostic_ = false;
    std::vector<CStepperCmdTriggerThickness*> thickness_;
    IOPI::CStepperRampStrategyPtr root_;
    // Run time.
    int32_t position_ = 0;
    int32_t lastTarget_ = 0;
    bool currentOff_ = false;
    IOPI::CStepperRampStrategyPtr calibrate_;
    IOPI::CStepperRampStrategyPtr default_;
    IOPI::CStepperRampStrategyPtr reduceSwing_;
    IOPI::CStepperRampStrategyPtr currentOffStrategy_;
    IOPI::CStepperRampTraversingTimeCalculator calculator_;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> executor_;
    std::unique_ptr<UHD::CStepperCmdRunner> runner_;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> trigger_;
    CStepperCmdTriggerThickness* selected_ = nullptr;
    IOPI::IDigitalOutput* probe_ = nullptr;
    NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender stateSender_;
};

}  // namespace NPXOM2
