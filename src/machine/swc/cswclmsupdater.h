#pragma once
// The process-wide length-measurement updater: follows whether the stitches
// being sewn belong to a segment whose length is recorded. A stand-in until
// the measurement itself exists.
#include "framework/omreactive.h"
#include "framework/omstatechart.h"

namespace SWC {

class CSwcLMSUpdater : public OMReactive {
public:
    CSwcLMSUpdater(OMThread* thread, bool active);
    ~CSwcLMSUpdater() override;

    // The one of the process, or null; made and deleted by the sewing controller.
    static CSwcLMSUpdater* getInstance() { return myInstance; }
    static void setInstance(CSwcLMSUpdater* updater) { myInstance = updater; }

    bool startBehavior() override;
    // Each posted only while none of its class is pending.
    void receiveEvSwcEnterRecordableSegment();
    void receiveEvSwcExitRecordableSegment();

    const char* getStateName() const;

private:
    static CSwcLMSUpdater* myInstance;
    OMStatechartOf<CSwcLMSUpdater> chart_{this, "CSwcLMSUpdater"};
};

}  // namespace SWC
