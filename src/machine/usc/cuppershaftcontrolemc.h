#pragma once
// The embroidery strategy: starts only with the embroidery module attached and
// ready, runs the shaft freely at the demanded speed within the embroidery
// limits, soft-stops and resumes for its owner (also across a sub-mode) and
// stops with the needle up. It runs entirely on the thread it is created for.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "umsi/cmsgumsdisablestart.h"
#include "usc/cuppershaftcontrol.h"

namespace USC {

class CUpperShaftControlEMC : public OMReactive,
                              public CUpperShaftControl,
                              public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
public:
    static constexpr const char* kEmcNeedleStopTop = "EMC_NeedleStopTop";
    static constexpr const char* kModuleAttached = "EBY_ModuleAttached";
    static constexpr const char* kModuleReady = "EBY_ModuleReady";

    explicit CUpperShaftControlEMC(OMThread* thread);
    ~CUpperShaftControlEMC() override;

    // The innermost active state's name, for tests and traces.
    const char* getStateName() const { return chart_.getCurrentStateName(""); }

    void stopAtTop(bool softStop) override;
    void resume() override;
    // The smallest of EBY_SPEED_LIMIT, TQX_SPEED_LIMIT and TQX_PRESSER_FOOT_SPEED_MAX.
    uint32_t getMaxSpeed() override;
    // The base's formula; a minimum above the ceiling gives the ceiling.
    uint32_t getMSSSpeed() override;
    void sendInitialMSSResult() override { sendMSSResult(7); }
    void onMsgUMSDisableStart(const UMSI::CMsgUMSDisableStart& message) override;

    void toChangeMaxSpeed() override;
    void toConditionsFailed() override;
    void toConditionsOk() override;
    void toDisableStart() override;
    void toEnableStart() override;
    void toMSSAbort() override;
    void toMSSChange() override;
    void toMSSStart() override;
    void toMSSStop() override;
    void toScriptFailed() override;
    void toScriptOk() override;
    void toStop() override;
    void toUMSResultSoftStop() override;
    void toUMSResultStart() override;
    void toUMSResultStop() override;
    void onSubModeEntered() override;
    void onSubModeLeft() override;
    void toMSSStopNozero() override { ignoreRequest("toMSSStopNozero"); }
    void toPresserFootIsDown() override { ignoreRequest("toPresserFootIsDown"); }
    void toPresserFootIsUp() override { ignoreRequest("toPresserFootIsUp"); }
    void toStartAccept() override { ignoreRequest("toStartAccept"); }
    void onTimer() override { ignoreRequest("onTimer"); }

private:
    void showStopLEDs();
    void backToStop();
    // The module checks borrow the start condition name.
    void borrowAndCheck(const char* name);
    void moveSoftStop();
    void moveFinishSoftStop();
    void moveStopAtTop();
    void moveStopAfterScript();

    std::string savedStartCondition_ = "USC_Default";
    // The start script was started and has not reported its end.
    bool startScriptRunning_ = false;
    OMStatechartOf<CUpperShaftControlEMC> chart_{this, "CUpperShaftControlEMC"};
};

}  // namespace USC
