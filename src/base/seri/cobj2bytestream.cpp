/*
 * Turns objects into an unlabelled byte sequence by passing single values to a typed writer and
 * putting a small frame in front of the composite ones. A composite write emits its frame, lets
 * the object or attribute write its content through this same streamer, and ends with
 * writeCheck(). Single-value writes do nothing once the writer is invalid, so after a failure the
 * values that follow are passed over quietly until the enclosing composite write records the
 * error.
 */
#include "seri/cobj2bytestream.h"

#include "bti/itypedwriter.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstreamingerror.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CObj2ByteStream::CObj2ByteStream(BTI::ITypedWriter* writer, std::vector<IReference*>* references)
    : references_(references), writer_(writer) {
    // The context is bound to this object's address, so the streamer has to stay where it was
    // built.
    context_.setStreamer(this);
}

CObj2ByteStream::CObj2ByteStream(BTI::ITypedWriter* writer, IStreamer* outer, std::vector<IReference*>* references)
    : references_(references), writer_(writer) {
    context_.setStreamer(outer);
}

bool CObj2ByteStream::writerGood() {
    // A null writer is a broken precondition, while an invalid one merely makes the value writes
    // skip.
    TQX_CHECK(writer_ != nullptr);
    return writer_->isValid();
}

void CObj2ByteStream::writeCheck() {
    if (writer_ != nullptr && !writer_->isValid()) {
        // The state is set before the report, and isGood() tests it too, so the stream stays bad
        // even if the writer becomes valid again.
        setState(eReadWriteError);
        CStreamingError::reportReadWriteError(writer_->getCurrentPos(), nullptr);
    }
}

uint32_t CObj2ByteStream::getPosition() {
    TQX_CHECK(writer_ != nullptr);
    return static_cast<uint32_t>(writer_->getCurrentPos());
}

bool CObj2ByteStream::isGood() { return getState() == eGood && writer_ != nullptr && writer_->isValid(); }

void CObj2ByteStream::setPosition(uint32_t position) {
    TQX_CHECK(writer_ != nullptr);
    // The writer takes a signed 32-bit position, so values up to 2147483647 pass unchanged.
    writer_->setCurrentPos(static_cast<int32_t>(position));
}

IOutputStreamer& CObj2ByteStream::flush() {
    TQX_CHECK(writer_ != nullptr);
    writer_->flush();
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeChar(char value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeByteArray(const BTI::CByteArray& value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeBool(bool value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeUChar(unsigned char value) {
    if (writerGood()) *writer_ << static_cast<uint8_t>(value);
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeUChars(const unsigned char* values, size_t count) {
    // No count goes in front of the block, so a reader has to know its length by other means. An
    // empty block returns before the writer is looked at, and count must fit a signed 32-bit
    // length.
    if (count > 0 && writerGood()) writer_->writeRaw(values, static_cast<int32_t>(count));
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeString(const std::string& value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeDouble(double value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeFloat(float value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeLong(int32_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeULong(uint32_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeShort(int16_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeUShort(uint16_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeComplexAttribute(CComplexAttribute* attribute) {
    if (attribute->isNull()) {
        // The type name's place doubles as the null marker: a null attribute is just this string
        // with no content after it, so no real type may be called NULL.
        writeString("NULL");
    } else {
        writeString(attribute->getTypeName());
        attribute->write(*this);
    }
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeSimpleAttribute(ISimpleAttribute* attribute) {
    attribute->write(*this);
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeCollection(ICollectionAttribute* collection) {
    // The count goes first because no end mark follows the elements: three elements give a 32-bit
    // 3 and then their contents.
    writeLong(collection->getSize());
    collection->write(*this);
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2ByteStream::writeComplexType(IComplexType* object) {
    // The header order is class name, 16-bit object id, 32-bit version. With no names or tags in
    // the stream, changing the order or a width shifts everything after it.
    writeString(object->getClassName());
    writeUShort(object->getObjectId());
    writeLong(object->getVersion());
    object->write(*this);
    writeCheck();
    return *this;
}

int32_t CObj2ByteStream::writeBytes(const char* data, int32_t length) {
    TQX_CHECK(writer_ != nullptr);
    return writer_->writeRaw(data, length);
}

}  // namespace SERI
