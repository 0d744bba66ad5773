#pragma once
// Parameters given with a queued event.
#include "framework/iexfeventgenerationparams.h"

class OMOSEventGenerationParams : public IExfEventGenerationParams {
public:
    OMOSEventGenerationParams() = default;
    explicit OMOSEventGenerationParams(bool fromInterrupt) : fromInterrupt_(fromInterrupt) {}
    explicit OMOSEventGenerationParams(OMTimerManager* sender) : sender_(sender) {}

    bool getFromInterrupt() const override { return fromInterrupt_; }
    void setFromInterrupt(bool fromInterrupt) override { fromInterrupt_ = fromInterrupt; }
    OMTimerManager* getSender() const override { return sender_; }
    void setSender(OMTimerManager* sender) override { sender_ = sender; }

    // The shared instance used by plain sends.
    static const OMOSEventGenerationParams& defaultParams();

private:
    bool fromInterrupt_ = false;
    OMTimerManager* sender_ = nullptr;
};
