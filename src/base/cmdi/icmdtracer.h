#pragma once
// The trace lines of commands and the text form of a command (package-private).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace SERI {
class CStringBufferWriter;
}

namespace CMDI {

class ICmd::CTracer {
public:
    // Writes a command as text: class names, "name=value " per simple
    // attribute, nested objects of complex attributes when detailed,
    // collections not at all; two blanks of indentation per depth.
    class CMsg2TraceStreamer : public SERI::IOutputStreamer, public SERI::ISerContext {
    public:
        CMsg2TraceStreamer(std::string* target, bool detailed);
        ~CMsg2TraceStreamer() override;

        void endObject() override {}
        SERI::ISerContext* getContext() override { return this; }
        uint32_t getPosition() override { return 0; }
        bool isGood() override { return true; }

        SERI::IOutputStreamer& flush() override;
        SERI::IOutputStreamer& writeChar(char value) override;
        SERI::IOutputStreamer& writeByteArray(const BTI::CByteArray& value) override;
        SERI::IOutputStreamer& writeBool(bool value) override;
        SERI::IOutputStreamer& writeUChar(unsigned char value) override;
        SERI::IOutputStreamer& writeComplexAttribute(SERI::CComplexAttribute* attribute) override;
        SERI::IOutputStreamer& writeString(const std::string& value) override;
        SERI::IOutputStreamer& writeDouble(double value) override;
        SERI::IOutputStreamer& writeFloat(float value) override;
        SERI::IOutputStreamer& writeLong(int32_t value) override;
        SERI::IOutputStreamer& writeULong(uint32_t value) override;
        SERI::IOutputStreamer& writeShort(int16_t value) override;
        SERI::IOutputStreamer& writeUShort(uint16_t value) override;
        SERI::IOutputStreamer& writeSimpleAttribute(SERI::ISimpleAttribute* attribute) override;
        SERI::IOutputStreamer& writeCollection(SERI::ICollectionAttribute* collection) override;
        SERI::IOutputStreamer& writeComplexType(SERI::IComplexType* object) override;
        int32_t writeBytes(const char* data, int32_t length) override;

        int32_t getUserData() override { return 0; }
        bool hasAttribute(const std::string&) override { return false; }
        void addCollection(SERI::ICollectionAttribute& attribute) override { streamCollection(&attribute); }
        void addComplexAttribute(SERI::CComplexAttribute& attribute) override { streamComplexAttribute(&attribute); }
        void addSimpleAttribute(SERI::ISimpleAttribute& attribute) override { streamSimpleAttribute(&attribute); }

    private:
        SERI::CStringBufferWriter& writer();
        void indent();
        void text(const std::string& value);

        int32_t depth_ = 0;
        bool detailed_;
        SERI::CStringBufferWriter* writer_;
    };

    explicit CTracer(ICmd* command);
    void traceExecuting();
    void traceSuccessful();
    void traceFailed();
    // Three blanks per unit of the session's running depth.
    std::string indent() const;

private:
    void line(int32_t level, const char* label);

    ICmd* command_;
};

}  // namespace CMDI
