#pragma once
// An event as the framework's queues and dispatch see it.
#include <cstdint>

class IExfReactive;

class IExfEvent {
public:
    virtual ~IExfEvent() = default;
    virtual void release() = 0;
    virtual bool isFrameworkEvent() const = 0;
    virtual bool isTypeOf(int16_t id) const = 0;
    virtual int16_t getId() const = 0;
    virtual void setId(int16_t id) = 0;
    virtual int32_t getTag() const = 0;
    virtual void setTag(int32_t tag) = 0;
    virtual bool isSynchronous() const = 0;
    virtual void setSynchronous(bool synchronous) = 0;
    virtual IExfReactive* getDestination() const = 0;
    virtual void setDestination(IExfReactive* destination) = 0;
};
