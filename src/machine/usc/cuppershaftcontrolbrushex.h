#pragma once
// The painting-attachment strategy: a start brings the shaft into its needle-down
// window and holds it there, a soft stop into its needle-up window, from where
// the owner resumes; every move runs at a fixed speed. It follows the shaft
// through the position-window messages and reports starts and stops itself.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "usc/cuppershaftcontrol.h"

namespace USC {

class CUpperShaftControlBrushex : public OMReactive,
                                  public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver,
                                  public CUpperShaftControl,
                                  public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    static constexpr const char* kNeedleDown = "BX_NeedleDown";
    static constexpr const char* kNeedleUp = "BX_NeedleUp";
    static constexpr uint32_t kSpeed = 100;
    static constexpr uint32_t kStartConditionMs = 1000;

    explicit CUpperShaftControlBrushex(OMThread* thread);
    ~CUpperShaftControlBrushex() override;

    // The innermost active state's name, for tests and traces.
    const char* getStateName() const { return chart_.getCurrentStateName(""); }

    void stopAtTop(bool softStop) override;
    void resume() override;
    uint32_t getMaxSpeed() override { return 1000; }
    void sendInitialMSSResult() override { sendMSSResult(7); }
    void onMsgUMSDisableStart(const UMSI::CMsgUMSDisableStart& message) override;
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;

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
    void onSubModeEntered() override;
    void onSubModeLeft() override;
    void onTimer() override;
    // The shaft is followed through the windows, not through the main drive's results.
    void toMSSKickbackEnd() override {}
    void toUMSControlLost() override {}
    void toUMSResultSoftStop() override {}
    void toUMSResultStart() override {}
    void toUMSResultStop() override {}
    void toMSSStopNozero() override { ignoreRequest("toMSSStopNozero"); }
    void toPresserFootIsDown() override { ignoreRequest("toPresserFootIsDown"); }
    void toPresserFootIsUp() override { ignoreRequest("toPresserFootIsUp"); }
    void toStartAccept() override { ignoreRequest("toStartAccept"); }

private:
    void borrowAndCheck(const char* name);
    void moveNeedleDown() { sendMove(kNeedleDown, 1, 0, kSpeed, true); }
    void moveNeedleUp(bool softStop) { sendMove(kNeedleUp, 1, 0, kSpeed, softStop); }

    std::string savedStartCondition_ = "USC_Default";
    OMStatechartOf<CUpperShaftControlBrushex> chart_{this, "CUpperShaftControlBrushex"};
};

}  // namespace USC
