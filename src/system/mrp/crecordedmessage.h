#pragma once
// One entry of a recording: a message and the milliseconds since the entry before.
#include <cstdint>

#include "seri/icomplextype.h"

namespace MSGI {
class IMessage;
}

namespace MRP {

class CRecordedMessage : public SERI::IComplexType {
public:
    CRecordedMessage(uint32_t delayMs, MSGI::IMessage* message) : delay_(delayMs), message_(message) {}

    const char* getClassName() override { return "RecordedMessage"; }
    // "Delay" (unsigned long), "Message" (the message with its class name as TYPE).
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    uint32_t getDelay() const { return delay_; }

private:
    uint32_t delay_;
    MSGI::IMessage* message_;  // not owned
    uint16_t id_ = 1;
};

}  // namespace MRP
