#pragma once
// The sewing strategy: starts on the foot control or the start/stop key, follows
// the demanded speed under the speed limit and stops at the chosen needle position;
// runs the kick-back. It runs entirely on the thread it is created for.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "usc/cuppershaftcontrol.h"
#include "usc/uscevents.h"

namespace USC {

class CUpperShaftControlSWC : public OMReactive, public CUpperShaftControl {
public:
    // The limit in force: the normal limit, or an override (fading) while one is active.
    class CSpeedLimitHolder {
    public:
        uint32_t setNormal(uint32_t value);
        uint32_t setNormalAndEndOverride(uint32_t value);
        uint32_t setOverride(uint32_t value);

    private:
        uint32_t normal_ = static_cast<uint32_t>(kNoSpeedLimit);
        uint32_t override_ = 0;
        bool overrideActive_ = false;
    };

    explicit CUpperShaftControlSWC(OMThread* thread);
    ~CUpperShaftControlSWC() override;

    // The innermost active state's name, for tests and traces.
    const char* getStateName() const { return chart_.getCurrentStateName(""); }

    void updateMaxSpeed() override;
    void startFading() override;
    void applyFadingSpeed() override;
    void startKickback() override { toMSSKickback(); }
    void stopAtBottom(bool softStop) override;
    void stopAtPreselectedPosition(bool softStop) override;
    void stopAtTop(bool softStop) override;
    void onKickbackPosition(bool inWindow) override;
    uint32_t getMSSSpeed() override;
    uint32_t getMaxSpeed() override;
    void setMaxSpeedLimit(uint32_t limit) override;
    void sendInitialMSSResult() override { sendMSSResult(7); }
    void onMsgMSSToggleStopPosition(const MSSI::CMsgMSSToggleStopPosition& message) override;

    void toChangeMaxSpeed() override { dispatchNow<evUSCChangeMaxSpeed>(); }
    void toConditionsFailed() override { dispatchNow<evUSCConditionsFailed>(); }
    void toConditionsOk() override { dispatchNow<evUSCConditionsOk>(); }
    void toDisableStart() override { dispatchNow<evUSCDisableStart>(); }
    void toEnableStart() override { dispatchNow<evUSCEnableStart>(); }
    void toMSSAbort() override { dispatchNow<evUSCMSSAbort>(); }
    void toMSSChange() override { dispatchNow<evUSCMSSChange>(); }
    void toMSSKickback() override { dispatchNow<evUSCMSSKickback>(); }
    void toMSSKickbackEnd() override { dispatchNow<evUSCMSSKickbackEnd>(); }
    void toMSSStart() override { dispatchNow<evUSCMSSStart>(); }
    void toMSSStop() override { dispatchNow<evUSCMSSStop>(); }
    void toMSSStopNozero() override { dispatchNow<evUSCMSSStopNozero>(); }
    void toPresserFootIsDown() override { dispatchNow<evUSCPresserFootIsDown>(); }
    void toPresserFootIsUp() override { dispatchNow<evUSCPresserFootIsUp>(); }
    void toScriptFailed() override { dispatchNow<evUSCScriptFailed>(); }
    void toScriptOk() override { dispatchNow<evUSCScriptOk>(); }
    void toStartAccept() override { dispatchNow<evUSCStartAccept>(); }
    void toStop() override { dispatchNow<evUSCStop>(); }
    void toUMSControlLost() override { dispatchNow<evUSCUMSControlLost>(); }
    void toUMSResultSoftStop() override { dispatchNow<evUSCUMSResultSoftStop>(); }
    void toUMSResultStart() override { dispatchNow<evUSCUMSResultStart>(); }
    void toUMSResultStop() override { dispatchNow<evUSCUMSResultStop>(); }

private:
    // A stop operation: refused with a soft stop, which this strategy has not.
    void stopAt(const char* window, bool softStop);

    CSpeedLimitHolder holder_;
    bool scriptStarted_ = false;
    OMStatechartOf<CUpperShaftControlSWC> chart_{this, "CUpperShaftControlSWC"};
};

}  // namespace USC
