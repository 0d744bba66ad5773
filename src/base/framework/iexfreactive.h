#pragma once
// The framework's view of an object with a statechart.
#include <cstdint>

#include "framework/iexfeventsender.h"

class IExfActive;
class OMTimeout;
class OMThread;
class OMState;

class IExfReactive : public IExfEventSender {
public:
    virtual bool forgetTimeout(OMTimeout* timeout) = 0;
    virtual void terminate() = 0;
    virtual void setShouldTerminate() = 0;
    virtual int handleEvent(IExfEvent* event) = 0;
    virtual void popNullConfig() = 0;
    virtual void pushNullConfig() = 0;
    virtual bool startBehavior() = 0;
    virtual void onEventNotConsumed(IExfEvent* event, int reason) = 0;
    virtual void takeEventAndCleanUp(IExfEvent* event) = 0;
    virtual OMTimeout* scheduleTimeout(int32_t delayMs, OMState* state) = 0;
    virtual IExfActive* getThread() const = 0;
    virtual void assignThread(OMThread* thread) = 0;
    virtual IExfEvent* getCurrentEvent() const = 0;
};
