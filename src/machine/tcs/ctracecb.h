#pragma once
// The trace port's callback: only a lost record matters to the controller.
#include "spdi/iprotokollcb.h"

namespace TCS {

class CTraceController;

class CTraceCB : public SPDI::IProtokollCB {
public:
    explicit CTraceCB(CTraceController* controller) : controller_(controller) {}
    void onConnectionFailed() override;
    void onReceived() override {}
    void onSent() override {}

private:
    CTraceController* controller_;
};

}  // namespace TCS
