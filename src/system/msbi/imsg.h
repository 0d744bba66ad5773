#pragma once
// A bus message: a type id, a reference count and a few fields, delivered by
// double dispatch to the typed handler of each handler that enabled its type.
#include <cstdint>

#include "msgi/ceventslot.h"

namespace BTI {
class ITypedWriter;
}

namespace MSBI {

class IMsgHandler;

class IMsg {
public:
    virtual ~IMsg() = default;
    virtual void addRef() = 0;
    // Deletes the message.
    virtual void destroy() = 0;
    // The class's name literal.
    virtual const char* getName() const = 0;
    virtual int32_t getType() const = 0;
    // Calls the handler's typed operation for this class.
    virtual void accept(IMsgHandler* handler) = 0;
    virtual void release() = 0;
    // Writes the fields as text; the default writes nothing.
    virtual BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const;
    virtual BTI::ITypedWriter& streamName(BTI::ITypedWriter& writer) const;

    IMsgHandler* getSender() const { return sender_; }
    void setSender(IMsgHandler* sender) { sender_ = sender; }

    // Room for the event that carries the message to the bus thread, and for
    // the one that carries it on to a client's thread.
    MSGI::CEventSlot& getSendSlot() { return sendSlot_; }
    MSGI::CEventSlot& getDispatchSlot() { return dispatchSlot_; }

private:
    IMsgHandler* sender_ = nullptr;
    MSGI::CEventSlot sendSlot_;
    MSGI::CEventSlot dispatchSlot_;
};

// Text form: the name, two blanks, the fields.
BTI::ITypedWriter& operator<<(BTI::ITypedWriter& writer, const IMsg& message);

}  // namespace MSBI
