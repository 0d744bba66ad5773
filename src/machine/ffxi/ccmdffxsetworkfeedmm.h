#pragma once
// "CCmdFFXSetWorkFeedMm": moves the fabric feed X axis to "Mm" (a window-bound
// move in steps) and succeeds when the axis announces that position, at once
// when it stands there. A position beyond the axis's travel fails at once with
// the refusal of its move; one the axis does not announce within
// kReportTimeoutMs (the main shaft stands still, the axis's current is off)
// fails then.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "ffxi/cmsgffxmovetopositionsteps.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"

namespace FFXI {

class CCmdFFXSetWorkFeedMm : public CMDI::ICmd {
public:
    // Made on the script's thread at the first execution; detached when the
    // target is reached, attached again by the next execution.
    class CStateReceiver : public CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedReceiver {
    public:
        explicit CStateReceiver(CCmdFFXSetWorkFeedMm* command);  // fatal for null
        void onMsgFFXWorkFeedStateChanged(const CMsgFFXWorkFeedStateChanged& message) override;

    private:
        CCmdFFXSetWorkFeedMm* command_;
    };

    static constexpr const char* kClassName = "CCmdFFXSetWorkFeedMm";
    static void registerCreator();
    CCmdFFXSetWorkFeedMm() = default;
    explicit CCmdFFXSetWorkFeedMm(float mm) : mm_(mm) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

    void onStateReported(int32_t steps);

    static constexpr int32_t kReportTimeoutMs = 5000;

private:
    float mm_ = 0.0f;
    int32_t target_ = 0;
    std::unique_ptr<CStateReceiver> receiver_;
    CMsgFFXMoveToPositionSteps::CMsgFFXMoveToPositionStepsSender sender_;
};

}  // namespace FFXI
