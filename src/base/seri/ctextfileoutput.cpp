#include "seri/ctextfileoutput.h"

#include "bti/itypedwriter.h"
#include "seri/cbufferedfilewriter.h"
#include "seri/cobj2bytestream.h"
#include "seri/cobj2stringstreamer.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cutilities.h"
#include "fatal/assertionfailed.h"

namespace SERI {

int32_t CTextFileOutput::modeForName(const std::string& name) {
    if (CUtilities::endsWithNoCase(name.c_str(), "xml")) return 2;
    if (CUtilities::endsWithNoCase(name.c_str(), "txt")) return 1;
    return 3;
}

CTextFileOutput::CTextFileOutput(const std::string& path, int32_t mode) : mode_(mode) { open(1, path); }

CTextFileOutput::CTextFileOutput(int32_t location, const std::string& path, int32_t mode) : mode_(mode) {
    open(location, path);
}

CTextFileOutput::CTextFileOutput(const MMU::CGenericRcPtr<BTI::ITypedWriter>& writer, int32_t mode)
    : mode_(mode == 0 ? 3 : mode), writer_(writer) {
    TQX_CHECK(!writer_.isNull() && writer_->isValid());
    makeStreamer();
}

void CTextFileOutput::open(int32_t location, const std::string& path) {
    if (mode_ == 0) mode_ = modeForName(path);
    file_ = new CBufferedFileWriter(location, path, mode_ == 3);
    writer_ = file_;
    if (!writer_->isValid()) return;
    makeStreamer();
}

void CTextFileOutput::makeStreamer() {
    if (mode_ == 2) {
        writer_->writeRaw("<root>\r\n", 8);
        format_ = std::make_unique<CObj2XMLENVStreamer>(writer_.get(), &references_);
    } else if (mode_ == 1) {
        format_ = std::make_unique<CObj2StringStreamer>(writer_.get(), this, &references_);
    } else {
        format_ = std::make_unique<CObj2ByteStream>(writer_.get(), this, &references_);
    }
}

CTextFileOutput::~CTextFileOutput() {
    if (format_) {
        format_->flush();
        format_.reset();
    }
    if (mode_ == 2 && !writer_.isNull() && writer_->isValid()) writer_->writeRaw("</root>\r\n", 9);
}

bool CTextFileOutput::close() {
    if (file_ == nullptr) return false;
    const bool good = isGood();
    if (format_) {
        format_->flush();
        format_.reset();
    }
    if (mode_ == 2 && file_->isValid()) file_->writeRaw("</root>\r\n", 9);
    const bool closed = file_->close();
    file_ = nullptr;
    writer_ = MMU::CGenericRcPtr<BTI::ITypedWriter>();
    return good && closed;
}

IOutputStreamer& CTextFileOutput::format() {
    TQX_CHECK(format_ != nullptr);
    return *format_;
}

bool CTextFileOutput::isGood() {
    return !writer_.isNull() && writer_->isValid() && getState() == eGood && format_ != nullptr && format_->isGood();
}

int32_t CTextFileOutput::getState() { return format_ ? format_->getState() : eReadWriteError; }

void CTextFileOutput::endObject() { format().endObject(); }
ISerContext* CTextFileOutput::getContext() { return format().getContext(); }
uint32_t CTextFileOutput::getPosition() { return format().getPosition(); }
void CTextFileOutput::setPosition(uint32_t position) { format().setPosition(position); }

IOutputStreamer& CTextFileOutput::flush() {
    format().flush();
    return *this;
}

IOutputStreamer& CTextFileOutput::writeChar(char value) {
    format().writeChar(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeByteArray(const BTI::CByteArray& value) {
    format().writeByteArray(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeBool(bool value) {
    format().writeBool(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeUChar(unsigned char value) {
    format().writeUChar(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeUChars(const unsigned char* values, size_t count) {
    format().writeUChars(values, count);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeComplexAttribute(CComplexAttribute* attribute) {
    format().writeComplexAttribute(attribute);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeString(const std::string& value) {
    format().writeString(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeDouble(double value) {
    format().writeDouble(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeFloat(float value) {
    format().writeFloat(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeLong(int32_t value) {
    format().writeLong(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeULong(uint32_t value) {
    format().writeULong(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeShort(int16_t value) {
    format().writeShort(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeUShort(uint16_t value) {
    format().writeUShort(value);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeSimpleAttribute(ISimpleAttribute* attribute) {
    format().writeSimpleAttribute(attribute);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeCollection(ICollectionAttribute* collection) {
    format().writeCollection(collection);
    return *this;
}

IOutputStreamer& CTextFileOutput::writeComplexType(IComplexType* object) {
    format().writeComplexType(object);
    return *this;
}

int32_t CTextFileOutput::writeBytes(const char* data, int32_t length) { return format().writeBytes(data, length); }

}  // namespace SERI
