#include "cmdi/icmdtracer.h"

#include "bti/cbytearray.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmditrace.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstringbufferwriter.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

ICmd::CTracer::CMsg2TraceStreamer::CMsg2TraceStreamer(std::string* target, bool detailed)
    : detailed_(detailed), writer_(target != nullptr ? new SERI::CStringBufferWriter(target, nullptr, 0) : nullptr) {}

ICmd::CTracer::CMsg2TraceStreamer::~CMsg2TraceStreamer() { delete writer_; }

SERI::CStringBufferWriter& ICmd::CTracer::CMsg2TraceStreamer::writer() {
    TQX_CHECK(writer_ != nullptr);
    return *writer_;
}

void ICmd::CTracer::CMsg2TraceStreamer::text(const std::string& value) {
    writer().writeRaw(value.data(), static_cast<int32_t>(value.size()));
}

void ICmd::CTracer::CMsg2TraceStreamer::indent() { text(std::string(static_cast<size_t>(depth_) * 2, ' ')); }

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::flush() {
    writer().flush();
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeChar(char value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeUChar(unsigned char value) {
    writer() << static_cast<char>(value);
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeByteArray(const BTI::CByteArray& value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeBool(bool value) {
    writer() << static_cast<int16_t>(value ? 1 : 0);
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeString(const std::string& value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeDouble(double value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeFloat(float value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeLong(int32_t value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeULong(uint32_t value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeShort(int16_t value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeUShort(uint16_t value) {
    writer() << value;
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeSimpleAttribute(SERI::ISimpleAttribute* attribute) {
    indent();
    text(std::string(attribute->getName()) + "=");
    attribute->write(*this);
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeComplexAttribute(SERI::CComplexAttribute* attribute) {
    if (!detailed_ || attribute->isNull()) return *this;
    indent();
    text(std::string(attribute->getName()) + ": " + attribute->getTypeName());
    // The held object as a complex type.
    indent();
    text(attribute->getTypeName());
    ++depth_;
    attribute->write(*this);
    --depth_;
    indent();
    return *this;
}

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeCollection(SERI::ICollectionAttribute*) { return *this; }

SERI::IOutputStreamer& ICmd::CTracer::CMsg2TraceStreamer::writeComplexType(SERI::IComplexType* object) {
    indent();
    text(object->getClassName());
    ++depth_;
    object->write(*this);
    --depth_;
    indent();
    return *this;
}

int32_t ICmd::CTracer::CMsg2TraceStreamer::writeBytes(const char* data, int32_t length) {
    return writer().writeRaw(data, length);
}

ICmd::CTracer::CTracer(ICmd* command) : command_(command) { TQX_CHECK(command != nullptr); }

std::string ICmd::CTracer::indent() const {
    CCmdSession* session = command_->getSession();
    const int32_t depth = session != nullptr ? session->getRunningDepth() : 0;
    return std::string(static_cast<size_t>(depth) * 3, ' ');
}

void ICmd::CTracer::line(int32_t level, const char* label) {
    CCmdSession* session = command_->getSession();
    TCSI::CTraceSource& source = session != nullptr ? session->getEffectiveTraceSource() : trace.source();
    if (!source.isTraceEnabled(level)) return;
    source.trace(level, indent() + label + command_->describe(command_->isTraceDetailed()));
}

void ICmd::CTracer::traceExecuting() { line(TCSI::TL_INFO, "executing:  "); }

void ICmd::CTracer::traceSuccessful() { line(TCSI::TL_INFO, "successful: "); }

void ICmd::CTracer::traceFailed() { line(TCSI::TL_WARNING, "failed:     "); }

std::string ICmd::describe(bool detailed) {
    std::string result;
    {
        CTracer::CMsg2TraceStreamer streamer(&result, detailed);
        streamer.streamComplexType(this);
        streamer.flush();
    }
    return result;
}

}  // namespace CMDI
