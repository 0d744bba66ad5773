#pragma once
// The monitor port's callback: hands every report to the controller.
#include "spdi/iprotokollcb.h"

namespace TCS {

class CTraceController;

class CMonitorCB : public SPDI::IProtokollCB {
public:
    explicit CMonitorCB(CTraceController* controller) : controller_(controller) {}
    void onConnectionFailed() override;
    void onReceived() override;
    void onSent() override;

private:
    CTraceController* controller_;
};

}  // namespace TCS
