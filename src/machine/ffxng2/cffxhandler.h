#pragma once
// Drives the fabric feed X stepper: reads the axis configuration, runs each
// work feed as a free motion to the start of the stroke in "FFX_FreeMotion"
// and the work motion over the stroke in "FFX_WorkMotion" (centred on step
// 0), switches the current off and on, calibrates, and announces every new
// position. Lives on the axis's thread.
#include <cstdint>
#include <memory>
#include <optional>

#include "ffxi/cmsgffxcalibrate.h"
#include "ffxi/cmsgffxmovetopositionsteps.h"
#include "ffxi/cmsgffxsetcurrent.h"
#include "ffxi/cmsgffxsetmaxtraversingrangemm.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"
#include "iopi/cstepperramptraversingtimecalculator.h"
#include "iopi/istepperrampstrategy.h"
#include "seri/icomplextype.h"
#include "uhd/csteppercmdrunner.h"

class OMThread;

namespace PLAI {
class IPersistenceMGR;
}
namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdTriggerUMSRestricted;
}  // namespace UHD

namespace FFXNG2 {

class CFFXHandler : public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                    public SERI::IComplexType,
                    public FFXI::CMsgFFXMoveToPositionSteps::CMsgFFXMoveToPositionStepsReceiver,
                    public FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmReceiver,
                    public FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmReceiver,
                    public FFXI::CMsgFFXSetCurrent::CMsgFFXSetCurrentReceiver,
                    public FFXI::CMsgFFXCalibrate::CMsgFFXCalibrateReceiver {
public:
    static constexpr const char* kClassName = "FFXNG2_CFFXHandler";
    static constexpr const char* kStepper = "stFabricFeedX";
    static constexpr const char* kFreeWindow = "FFX_FreeMotion";
    static constexpr const char* kWorkWindow = "FFX_WorkMotion";

    explicit CFFXHandler(OMThread* thread);
    ~CFFXHandler() override;

    // Loads the configuration, takes the strategies and the stepper, fills the
    // traversing-time tables and announces a state without a position.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    // Behavior 0: in the free-motion window; else at once.
    // Ends the running move and drops the queued ones (the orderly end).
    void stop();
    void calibrate(int32_t behavior);

    void onMsgFFXMoveToPositionSteps(const FFXI::CMsgFFXMoveToPositionSteps& message) override;
    void onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm& message) override;
    void onMsgFFXSetMaxTraversingRangeMm(const FFXI::CMsgFFXSetMaxTraversingRangeMm& message) override;
    void onMsgFFXSetCurrent(const FFXI::CMsgFFXSetCurrent& message) override;
    void onMsgFFXCalibrate(const FFXI::CMsgFFXCalibrate& message) override { calibrate(message.getBehavior()); }
    void onStepperCmdDone(UHD::IStepperCmd* command) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    int32_t getPosition() const { return position_; }
    bool isCurrentOff() const { return currentOff_; }
    bool isCalibrating() const { return calibrating_; }
    FFXI::FFXMapping getMapping() const;
    int32_t getMaxSteps() const;
    UHD::CStepperCmdTriggerUMSRestricted* getFreeTrigger() const { return free_.get(); }
    UHD::CStepperCmdTriggerUMSRestricted* getWorkTrigger() const { return work_.get(); }

private:
    void sendState(std::optional<int32_t> position);
    // A request the axis cannot travel (a refusal that is not empty): refused with one Error line.
    bool refused(const std::string& refusal);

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
    IOPI::CStepperRampStrategyPtr root_;
    // Run time.
    int32_t position_ = 0;
    int32_t target_ = 0;
    int32_t workFeedEnd_ = 0;
    bool calibrating_ = false;
    bool currentOff_ = false;
    IOPI::CStepperRampStrategyPtr defaultFree_;
    IOPI::CStepperRampStrategyPtr defaultWork_;
    IOPI::CStepperRampStrategyPtr calibrate_;
    IOPI::CStepperRampStrategyPtr currentOffStrategy_;
    IOPI::CStepperRampTraversingTimeCalculator freeTable_;
    IOPI::CStepperRampTraversingTimeCalculator workTable_;
    std::unique_ptr<UHD::CStepperCmdRunner> runner_;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> free_;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> work_;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> executor_;
    FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender stateSender_;
};

}  // namespace FFXNG2
