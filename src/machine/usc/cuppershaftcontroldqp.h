#pragma once
// The stitch-regulator strategy: gates the start as the sewing strategy does
// (start script, start condition, run condition held), then hands the shaft to
// the stitch regulator with a sew request and waits for its end; the stops only
// ask the regulator to stop. Every main-drive result moves the machine-state
// observer, whoever asked for the move. The strategy moves the shaft itself
// only for the kick-back and for fading.
#include <cstdint>

#include "asli/cmsgaslsew.h"
#include "asli/cmsgaslsewresult.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "pari/paramids.h"
#include "usc/cuppershaftcontrol.h"

namespace USC {

class CUpperShaftControlDQP : public OMReactive,
                              public ASLI::CMsgASLSew::CMsgASLSewSender,
                              public ASLI::CMsgASLSewResult::CMsgASLSewResultReceiver,
                              public CUpperShaftControl {
public:
    static constexpr int32_t kDqpNeedleStopIsUpId = PARI::DQP_NEEDLE_STOP_POSITION_IS_UP;
    enum ECommand : int32_t { eStop = 0, eStartByFootControl = 1, eStartByKey = 2, eStopNeedleUp = 3 };

    explicit CUpperShaftControlDQP(OMThread* thread);
    ~CUpperShaftControlDQP() override;

    // The innermost active state's name, for tests and traces.
    const char* getStateName() const { return chart_.getCurrentStateName(""); }
    int32_t getRegulatorRequestId() const { return regulatorRequestId_; }

    void startFading() override;
    void startKickback() override;
    void stopAtBottom(bool softStop) override;
    void stopAtPreselectedPosition(bool softStop) override;
    void stopAtTop(bool softStop) override;
    void onKickbackPosition(bool inWindow) override;
    void toChangeMaxSpeed() override {}
    void toConditionsFailed() override;
    void toConditionsOk() override;
    void toMSSKickback() override;
    void toMSSStart() override;
    void toMSSStop() override;
    void toScriptFailed() override;
    void toScriptOk() override;
    void toStop() override;
    void toUMSResultStop() override;
    uint32_t getMaxSpeed() override { return 0; }
    void sendInitialMSSResult() override { sendMSSResult(7); }

    void onMsgMSSSet(const MSSI::CMsgMSSSet& message) override;
    void onMsgUMSResult(const UMSI::CMsgUMSResult& message) override;
    void onMsgASLSewResult(const ASLI::CMsgASLSewResult& message) override;
    // Flips DQP_NEEDLE_STOP_POSITION_IS_UP; never published counts as false.
    void onMsgMSSToggleStopPosition(const MSSI::CMsgMSSToggleStopPosition& message) override;

private:
    void sendSew(int32_t command);
    void startRegulator() { sendSew(startedByFootControl_ ? eStartByFootControl : eStartByKey); }
    void runAtFadingSpeed();
    void moveToBigWindowAtFadingSpeed();

    int32_t regulatorRequestId_ = 0;
    bool startedByFootControl_ = true;
    bool scriptStarted_ = false;
    OMStatechartOf<CUpperShaftControlDQP> chart_{this, "CUpperShaftControlDQP"};
};

}  // namespace USC
