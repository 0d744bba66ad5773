#pragma once
// Something events can be sent to.

class IExfEvent;
class IExfEventGenerationParams;

class IExfEventSender {
public:
    virtual ~IExfEventSender() = default;
    virtual bool send(IExfEvent* event) = 0;
    virtual bool sendWithParams(IExfEvent* event, const IExfEventGenerationParams* params) = 0;
};
