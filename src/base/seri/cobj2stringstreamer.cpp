/*
 * Writes objects as indented name=value text with lines ended by CR LF. A composite write puts out
 * its heading, lets the object or attribute write its content through this same streamer, and
 * checks the writer at the end. The nesting depth in level_ is shared by these calls, so an
 * increase has to be undone as soon as the nested content is written. Names go out as raw
 * characters, while values go through the typed writer's operators, which decide how they look.
 */
#include "seri/cobj2stringstreamer.h"

#include <cstring>

#include "bti/itypedwriter.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstreamingerror.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CObj2StringStreamer::CObj2StringStreamer(BTI::ITypedWriter* writer, std::vector<IReference*>* references)
    : references_(references), writer_(writer) {
    context_.setStreamer(this);
}

CObj2StringStreamer::CObj2StringStreamer(BTI::ITypedWriter* writer, IStreamer* outer,
                                         std::vector<IReference*>* references)
    : references_(references), writer_(writer) {
    // The two entry points can differ: the context addresses outer, while write calls made on this
    // object still go straight to the writer.
    context_.setStreamer(outer);
}

BTI::ITypedWriter& CObj2StringStreamer::writer() {
    // The central null check: methods that go through writer() need none of their own. isGood()
    // avoids it, so that a null writer gives false instead of a failed check.
    TQX_CHECK(writer_ != nullptr);
    return *writer_;
}

bool CObj2StringStreamer::writerGood() { return writer().isValid(); }

uint32_t CObj2StringStreamer::getPosition() { return static_cast<uint32_t>(writer().getCurrentPos()); }

bool CObj2StringStreamer::isGood() { return writer_ != nullptr && writer_->isValid(); }

void CObj2StringStreamer::setPosition(uint32_t position) { writer().setCurrentPos(static_cast<int32_t>(position)); }

IOutputStreamer& CObj2StringStreamer::flush() {
    writer().flush();
    return *this;
}

// Sends the bytes up to the terminating zero and bypasses the writer's string operator, so data
// must be non-null and zero-terminated.
void CObj2StringStreamer::text(const char* data) { writer().writeRaw(data, static_cast<int32_t>(std::strlen(data))); }

void CObj2StringStreamer::indent() {
    // Two spaces per level: depth 3 gives six spaces, depth 0 none.
    for (int32_t i = 0; i < level_; ++i) writer().writeRaw("  ", 2);
}

void CObj2StringStreamer::lineEnd() { writer() << static_cast<uint8_t>('\r') << static_cast<uint8_t>('\n'); }

void CObj2StringStreamer::writeCheck() {
    if (!writer().isValid()) {
        // Recorded before the report, so the state already shows the failure while it is being
        // reported.
        setState(eReadWriteError);
        CStreamingError::reportReadWriteError(writer().getCurrentPos(), nullptr);
    }
}

IOutputStreamer& CObj2StringStreamer::writeChar(char value) {
    // The trailing space separates this value from the next one. It also follows a lone value, so
    // an attribute that writes itself this way has a space before its line end.
    if (writerGood()) writer() << value << static_cast<uint8_t>(' ');
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeByteArray(const BTI::CByteArray& value) {
    if (writerGood()) writer() << value << static_cast<uint8_t>(' ');
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeBool(bool value) {
    if (writerGood()) writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeUChar(unsigned char value) {
    if (writerGood()) writer() << static_cast<uint8_t>(value) << static_cast<uint8_t>(' ');
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeString(const std::string& value) {
    writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeDouble(double value) {
    if (writerGood()) writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeFloat(float value) {
    if (writerGood()) writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeLong(int32_t value) {
    if (writerGood()) writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeULong(uint32_t value) {
    if (writerGood()) writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeShort(int16_t value) {
    if (writerGood()) writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeUShort(uint16_t value) {
    if (writerGood()) writer() << value;
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeComplexType(IComplexType* object) {
    indent();
    text(object->getClassName());
    // For a CNullable the heading holds NullableValue, a space and the id 1. The version is not
    // part of the heading in this format.
    writer() << static_cast<uint8_t>(' ') << object->getObjectId();
    lineEnd();
    ++level_;
    object->write(*this);
    --level_;
    // Simple attributes end their own lines, so this leaves an empty line after an object whose
    // last attribute is a simple one.
    lineEnd();
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeSimpleAttribute(ISimpleAttribute* attribute) {
    indent();
    text(attribute->getName());
    writer() << static_cast<uint8_t>('=');
    attribute->write(*this);
    lineEnd();
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeCollection(ICollectionAttribute* collection) {
    indent();
    text(collection->getName());
    // The size stands between the name and the equals sign, so a reader can know the number of
    // elements before the first one.
    writer() << static_cast<uint8_t>(' ') << collection->getSize() << static_cast<uint8_t>('=');
    collection->write(*this);
    lineEnd();
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2StringStreamer::writeComplexAttribute(CComplexAttribute* attribute) {
    text(attribute->getName());
    writer() << static_cast<uint8_t>('=');
    if (attribute->isNull()) {
        // NULL takes the place of the type name. No content follows, so the depth stays as it is.
        text("NULL");
        lineEnd();
    } else {
        text(attribute->getTypeName());
        lineEnd();
        ++level_;
        attribute->write(*this);
        --level_;
    }
    writeCheck();
    return *this;
}

int32_t CObj2StringStreamer::writeBytes(const char* data, int32_t length) { return writer().writeRaw(data, length); }

}  // namespace SERI
