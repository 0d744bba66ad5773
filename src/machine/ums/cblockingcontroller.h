/*
 * Combines a reactive object, its statechart and its stored settings in one class. A measurement
 * is begun and ended through startMeasure and stopMeasure, and getState reads the progress back
 * from the chart. The same object sends condition item changes and receives the user's
 * cancellations.
 */
#pragma once
// "UMS_CBlockingController": declares the shaft blocked when "diSpeed2" reads 0
// for "WaitBlockingMs" while the position controller drives it to a window.
#include <cstdint>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/conditionitem.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtimeouthandle.h"
#include "seri/icomplextype.h"

namespace IOPI {
class IDigitalInput;
}

namespace UMS {

class CBlockingController : public OMReactive,
                            public SERI::IComplexType,
                            public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                            public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    static constexpr const char* kClassName = "UMS_CBlockingController";
    static constexpr int32_t kMainDriveUnblocked = CCVI::eMainDriveUnblocked;
    enum EState { start, measure, blockMeasure };

    explicit CBlockingController(OMThread* thread);
    ~CBlockingController() override;

    bool startBehavior() override;
    void startMeasure();
    void stopMeasure();
    // Exception "No Position Change", condition item 38 not fulfilled, trace.
    void raiseBlocked();
    void onMsgCCVConditionItemUserCancelled(const CCVI::CMsgCCVConditionItemUserCancelled& message) override;

    // The chart's tag is cast straight to EState, so a tag set on a state has to be one of its
    // values.
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(start)); }
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    // Unlike the brake and current observers, which ignore a new id, this object keeps the one it
    // is given.
    void setObjectId(uint16_t id) override { id_ = id; }

private:
    bool isBlocked() const;

    int32_t waitTimeMs_ = 1000;
    uint32_t waitBlockingMs_ = 5000;
    uint16_t id_ = 1;
    IOPI::IDigitalInput* input_ = nullptr;
    OMTimeoutHandle blockingTimeout_{this};
    // Declared last, so it is built after the fields above it and destroyed before them.
    OMStatechartOf<CBlockingController> chart_{this, "CBlockingController"};
};

}  // namespace UMS
