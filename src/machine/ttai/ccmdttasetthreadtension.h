#pragma once
// "CCmdTTASetThreadTension": asks the tension stepper for the fixed tension
// "ThreadTension" and succeeds at the first report of that tension state;
// "TimeOut" in ms bounds the wait when positive, a negative one waits without
// limit, and 0 fails at once.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "ttai/cmsgttasettension.h"
#include "ttai/cmsgttastepperstatechanged.h"

namespace TTAI {

class CCmdTTASetThreadTension : public CMDI::ICmd, public CMsgTTASetTension::CMsgTTASetTensionSender {
public:
    // Hands every report's tension state to its command, whatever the position.
    class CSetThreadTensionReceiver : public CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver {
    public:
        explicit CSetThreadTensionReceiver(CCmdTTASetThreadTension* command);  // fatal for null
        void onMsgTTAStepperStateChanged(const CMsgTTAStepperStateChanged& message) override;

    private:
        CCmdTTASetThreadTension* command_;
    };

    static constexpr const char* kClassName = "CCmdTTASetThreadTension";
    static void registerCreator();
    CCmdTTASetThreadTension() = default;
    CCmdTTASetThreadTension(int32_t threadTension, int32_t timeOutMs)
        : threadTension_(threadTension), timeOutMs_(timeOutMs) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Makes the receiver on the preparing thread, detached.
    void prepare() override;
    void execute() override;
    void onCancel() override;
    void onTimeout() override;

    void onStepperStateChanged(int32_t tensionState);

private:
    void detach();

    int32_t threadTension_ = 0;
    int32_t timeOutMs_ = 0;
    std::unique_ptr<CSetThreadTensionReceiver> receiver_;
};

}  // namespace TTAI
