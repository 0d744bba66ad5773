#pragma once
// The timeout operations every event answers.
#include <cstdint>

#include "framework/iexfevent.h"

class IExfTimeout : public IExfEvent {
public:
    virtual void cancel() = 0;
    virtual bool isCancelled() const = 0;
    virtual int32_t getDelay() const = 0;
    virtual void setDelay(int32_t delayMs) = 0;
    virtual uint32_t getDueTime() const = 0;
    virtual void setDueTime(uint32_t dueTime) = 0;
};
