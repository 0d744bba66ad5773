#pragma once
// Parameters travelling with an event into a queue.

class OMTimerManager;

class IExfEventGenerationParams {
public:
    virtual ~IExfEventGenerationParams() = default;
    virtual bool getFromInterrupt() const = 0;
    virtual void setFromInterrupt(bool fromInterrupt) = 0;
    virtual OMTimerManager* getSender() const = 0;
    virtual void setSender(OMTimerManager* sender) = 0;
};
