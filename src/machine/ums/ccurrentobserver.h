/*
 * Gathers sampling, the over-current statechart and the stored settings in one object. Timer
 * ticks, drive states and the fast or slow request arrive as message overrides, work on the same
 * ring, current values and chart, and lead to parameter or condition item messages. The object
 * works with a CDrive it is given and owns the power evaluator it creates.
 */
#pragma once
// "UMS_CCurrentObserverConfig": samples the main motor's current, publishes its
// average (TQX_CURRENT) and, through the power evaluator, the motor's power,
// and blocks the main drive when the current stays above its threshold longer
// than the warm-up time, until it has been normal for the cool-down time.
#include <cstdint>
#include <memory>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablelong.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsovercurrentcontrol.h"

namespace IOPI {
class IAnalogInput;
}

namespace UMS {

class CDrive;
class CPowerEvaluator;

class CCurrentObserver : public OMReactive,
                         public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                         public SERI::IComplexType,
                         public UMSI::CMsgUMSOverCurrentControl::CMsgUMSOverCurrentControlReceiver,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public MSGI::CMsgTimer::CMsgTimerReceiver,
                         public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr const char* kClassName = "UMS_CCurrentObserverConfig";
    static constexpr uint16_t kCurrentId = PARI::TQX_CURRENT;
    static constexpr int32_t kMainDriveUnblocked = CCVI::eMainDriveUnblocked;
    static constexpr int32_t kRingSize = 10;
    static constexpr uint32_t kFastMs = 10;
    static constexpr uint32_t kSlowMs = 100;
    enum EState { idle, warmUp, overCurrent, coolDown };

    // drive may be null; the fast offset and threshold then apply throughout.
    CCurrentObserver(CDrive* drive, OMThread* thread);
    ~CCurrentObserver() override;

    // Has to run before readConfiguration() if the evaluator's own settings are to be loaded as
    // well.
    bool createPowerEvaluator();
    bool readConfiguration();
    void initialize(SYMI::CConfirmationTokenPtr token);
    virtual void processCurrentSample(int32_t raw);

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(idle)); }
    // The ten-sample average as last sent, which can differ from the newest average by up to 50
    // mA; getLastCurrent() gives the newest single sample.
    int32_t getLastPublished() const { return lastPublished_; }
    int32_t getLastCurrent() const { return lastCurrent_; }
    // False until initialize() finds the input with a non-zero range; until then timer and control
    // messages are ignored.
    bool isSampling() const { return sampling_; }
    CPowerEvaluator* getPowerEvaluator() const { return evaluator_.get(); }

    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;
    void onMsgUMSOverCurrentControl(const UMSI::CMsgUMSOverCurrentControl& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

private:
    void raiseBlock();

    int32_t overCurrentFastMA_ = 5200;
    int32_t overCurrentSlowMA_ = 3500;
    int32_t warmUpTimeMs_ = 3000;
    // Factor in thousandths from mV to mA: mA = factorM_ * mV / 1000 + offset.
    int32_t factorM_ = -3746;
    int32_t offsetFastMA_ = 8802;
    int32_t offsetSlowMA_ = 8802;
    int32_t referenceVoltageMV_ = 3300;
    int32_t coolDownTimeMs_ = 6000;

    // Borrowed and asked on every sample, so the drive has to outlive the sampling.
    CDrive* drive_;
    IOPI::IAnalogInput* input_ = nullptr;
    bool sampling_ = false;
    // CPowerEvaluator is only forward declared here, so the destructor has to stay in a file that
    // includes the full type.
    std::unique_ptr<CPowerEvaluator> evaluator_;
    int32_t ring_[kRingSize] = {};
    int32_t ringIndex_ = 0;
    int32_t lastPublished_ = 0;
    int32_t lastCurrent_ = 0;
    TCSI::CObservableLong adc_;
    TCSI::CObservableLong adcMV_;
    TCSI::CObservableLong milliAmperes_;
    OMStatechartOf<CCurrentObserver> chart_{this, "CCurrentObserver"};
};

}  // namespace UMS
