#pragma once
// A thread with an event queue, as reactive objects see it.

class IExfEvent;
class IExfEventGenerationParams;

class IExfActive {
public:
    virtual ~IExfActive() = default;
    virtual void stopDispatching() = 0;
    virtual bool queue(IExfEvent* event, const IExfEventGenerationParams* params) = 0;
    virtual void start(bool fork) = 0;
    virtual int dispatchEvent(IExfEvent* event) = 0;
};
