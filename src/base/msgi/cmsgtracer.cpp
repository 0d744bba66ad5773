/*
 * Turns messages into trace records when the source is enabled at level 4. render drives a
 * CMsg2TraceStreamer over a string writer: the message's class name goes out first, then its
 * attributes call back into the streamer one by one. traceSend writes that text with the sender's
 * name, while traceReceive writes just the receiver and the message's age. A null source turns
 * both into no-ops.
 */
#include "msgi/cmsgtracer.h"

#include <cstring>

#include "bti/itypedwriter.h"
#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstringbufferwriter.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MSGI {

using Streamer = CMsgTracer::CMsg2TraceStreamer;

CMsgTracer::CMsg2TraceStreamer::CMsg2TraceStreamer(BTI::ITypedWriter* target) : target_(target) {
    context_.setStreamer(this);
}

// The constructor accepts a null target; the first use of it is fatal here. That includes
// targetGood, which therefore never answers false for null.
BTI::ITypedWriter& Streamer::target() {
    TQX_CHECK(target_ != nullptr);
    return *target_;
}

bool Streamer::targetGood() { return target().isValid(); }

void Streamer::text(const char* value) { target().writeRaw(value, static_cast<int32_t>(std::strlen(value))); }

// Two spaces for each object being written: none before the outermost class name, two before its
// attributes, four inside an object nested in it.
void Streamer::indent() {
    for (int i = 0; i < nesting_; ++i) text("  ");
}

SERI::IOutputStreamer& Streamer::flush() {
    target().flush();
    return *this;
}

// Defines one override per value type. A value is dropped when the target is no longer valid, and
// the returned streamer lets a chain of writes go on regardless.
#define TQX_TRACE_PRIMITIVE(Name, Type, Expr)           \
    SERI::IOutputStreamer& Streamer::Name(Type value) { \
        if (targetGood()) target() << Expr;             \
        return *this;                                   \
    }

TQX_TRACE_PRIMITIVE(writeChar, char, value)
TQX_TRACE_PRIMITIVE(writeByteArray, const BTI::CByteArray&, value)
TQX_TRACE_PRIMITIVE(writeBool, bool, value)
TQX_TRACE_PRIMITIVE(writeUChar, unsigned char, static_cast<uint8_t>(value))
TQX_TRACE_PRIMITIVE(writeString, const std::string&, value)
TQX_TRACE_PRIMITIVE(writeDouble, double, value)
TQX_TRACE_PRIMITIVE(writeFloat, float, value)
TQX_TRACE_PRIMITIVE(writeLong, int32_t, value)
TQX_TRACE_PRIMITIVE(writeULong, uint32_t, value)
TQX_TRACE_PRIMITIVE(writeShort, int16_t, value)
TQX_TRACE_PRIMITIVE(writeUShort, uint16_t, value)

#undef TQX_TRACE_PRIMITIVE

int32_t Streamer::writeBytes(const char* data, int32_t length) {
    // 0 tells the caller that nothing was written.
    if (!targetGood()) return 0;
    return target().writeRaw(data, length);
}

SERI::IOutputStreamer& Streamer::writeSimpleAttribute(SERI::ISimpleAttribute* attribute) {
    // An attribute at its default is left out unless it is marked as always written, so a name
    // missing from a trace line means the default value, not a lost one.
    if (!attribute->isAlwaysWritten() && attribute->isDefault()) return *this;
    indent();
    text(attribute->getName());
    text("=");
    attribute->write(*this);
    return *this;
}

SERI::IOutputStreamer& Streamer::writeComplexAttribute(SERI::CComplexAttribute* attribute) {
    indent();
    if (!attribute->isNull()) {
        text(attribute->getName());
        attribute->write(*this);
    }
    return *this;
}

// Collections leave no mark in the trace, neither name nor elements.
SERI::IOutputStreamer& Streamer::writeCollection(SERI::ICollectionAttribute*) { return *this; }

SERI::IOutputStreamer& Streamer::writeComplexType(SERI::IComplexType* object) {
    indent();
    text(object->getClassName());
    // Raised just around the object's own attributes, so the indentation of the enclosing object
    // holds again afterwards. For the outermost object nesting_ is back at 0 and the closing
    // indent writes nothing.
    ++nesting_;
    object->write(*this);
    --nesting_;
    indent();
    return *this;
}

std::string CMsgTracer::render(IMessage* message) {
    std::string rendered;
    {
        // The inner scope destroys the streamer and the writer before the string they point to is
        // returned.
        SERI::CStringBufferWriter writer(&rendered, nullptr, 0);
        CMsg2TraceStreamer streamer(&writer);
        streamer.streamComplexType(message);
    }
    return rendered;
}

void CMsgTracer::traceSend(IMessage* message) {
    if (source_ == nullptr || !source_->isTraceEnabled(4)) return;
    // Rendered before the trace writer is obtained, so the message's attribute code has finished
    // when the record is begun.
    const std::string rendered = render(message);
    IMsgSender* sender = message->getSender();
    TCSI::CTraceWriterPtr writer = source_->getTraceWriter(4, 4);
    *writer << message->getSerialNumber() << " >>> " << (sender != nullptr ? sender->getName() : std::string()) << ": "
            << rendered;
}

void CMsgTracer::traceReceive(IMessage* message, IMsgReceiver* receiver) {
    if (source_ == nullptr || !source_->isTraceEnabled(4)) return;
    // Taken before the trace writer is obtained, so time spent getting the writer does not count.
    // IMessage::deliverTo traces after the handler returns, so the age covers the wait and the
    // handling.
    const int32_t age = message->getAge();
    TCSI::CTraceWriterPtr writer = source_->getTraceWriter(4, 2);
    *writer << message->getSerialNumber() << "     " << receiver->getName() << ": processed after " << age
            << " microseconds";
}

}  // namespace MSGI
