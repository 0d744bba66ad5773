#pragma once
// Writes one record when a message is sent (with its content as text) and one
// when a receiver has handled it, when the source is enabled at level 4.
#include <cstdint>
#include <string>

#include "seri/cscontext.h"
#include "seri/ioutputstreamer.h"

namespace BTI {
class ITypedWriter;
}

namespace TCSI {
class CTraceSource;
}

namespace MSGI {

class IMessage;
class IMsgReceiver;

class CMsgTracer {
public:
    // Renders a message on one line: its class name, then "  name=value" per attribute.
    class CMsg2TraceStreamer : public SERI::IOutputStreamer {
    public:
        explicit CMsg2TraceStreamer(BTI::ITypedWriter* target);

        void endObject() override {}
        SERI::ISerContext* getContext() override { return &context_; }
        uint32_t getPosition() override { return 0; }
        bool isGood() override { return getState() == eGood; }

        IOutputStreamer& flush() override;
        IOutputStreamer& writeChar(char value) override;
        IOutputStreamer& writeByteArray(const BTI::CByteArray& value) override;
        IOutputStreamer& writeBool(bool value) override;
        IOutputStreamer& writeUChar(unsigned char value) override;
        IOutputStreamer& writeComplexAttribute(SERI::CComplexAttribute* attribute) override;
        IOutputStreamer& writeString(const std::string& value) override;
        IOutputStreamer& writeDouble(double value) override;
        IOutputStreamer& writeFloat(float value) override;
        IOutputStreamer& writeLong(int32_t value) override;
        IOutputStreamer& writeULong(uint32_t value) override;
        IOutputStreamer& writeShort(int16_t value) override;
        IOutputStreamer& writeUShort(uint16_t value) override;
        IOutputStreamer& writeSimpleAttribute(SERI::ISimpleAttribute* attribute) override;
        IOutputStreamer& writeCollection(SERI::ICollectionAttribute* collection) override;
        IOutputStreamer& writeComplexType(SERI::IComplexType* object) override;
        int32_t writeBytes(const char* data, int32_t length) override;

    private:
        BTI::ITypedWriter& target();
        bool targetGood();
        void indent();
        void text(const char* value);

        int nesting_ = 0;
        SERI::CSContext context_;
        BTI::ITypedWriter* target_;
    };

    explicit CMsgTracer(TCSI::CTraceSource* source) : source_(source) {}
    virtual ~CMsgTracer() = default;
    virtual void traceReceive(IMessage* message, IMsgReceiver* receiver);
    virtual void traceSend(IMessage* message);

    // The one-line text form of a message.
    static std::string render(IMessage* message);

private:
    TCSI::CTraceSource* source_;
};

}  // namespace MSGI
