#pragma once
// Told by the position point when the encoder loses its synchronisation:
// raises the sync error on the main drive's thread.
#include "framework/omreactive.h"
#include "iopi/iinterruptcb.h"
#include "ums/umsevents.h"

namespace UMS {

class CWindowEncoderManager;

class CSyncLostObserver : public OMReactive, public IOPI::IInterruptCB {
public:
    explicit CSyncLostObserver(CWindowEncoderManager* manager);
    ~CSyncLostObserver() override;

    void onInterruptData(int32_t value, bool forward) override;
    void onInterrupt() override;
    int takeEvent(IExfEvent* event) override;

private:
    evUMSEncoder* event_;
    CWindowEncoderManager* manager_;
};

}  // namespace UMS
