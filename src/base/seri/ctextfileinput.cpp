#include "seri/ctextfileinput.h"

#include "bti/itypedreader.h"
#include "seri/cbufferedfilereader.h"
#include "seri/cbytestream2obj.h"
#include "seri/cstring2objstreamer.h"
#include "seri/ctextfileoutput.h"
#include "seri/cutilities.h"
#include "seri/iserializable.h"
#include "seri/seritrace.h"
#include "seri/cxmlenv2objstreamer.h"
#include "fatal/assertionfailed.h"

namespace SERI {

static_assert(CTextFileInput::kNoLimit == CBufferedFileReader::MAX_WHOLE_FILE);

CTextFileInput::CTextFileInput(const std::string& path, int32_t mode) : mode_(mode) { open(path, ""); }

CTextFileInput::CTextFileInput(const std::string& fileName, const std::string& directory, int32_t mode, bool,
                               int32_t limit)
    : mode_(mode) {
    open(fileName, directory, limit);
}

CTextFileInput::CTextFileInput(const MMU::CGenericRcPtr<BTI::ITypedReader>& reader, int32_t mode)
    : reader_(reader), mode_(mode) {
    TQX_CHECK(!reader_.isNull());
    if (reader_->isValid()) makeStreamer();
}

void CTextFileInput::open(const std::string& fileName, const std::string& directory, int32_t limit) {
    fileScope_ = std::make_unique<CTraceFileScope>(fileName);
    if (mode_ == 0) mode_ = CTextFileOutput::modeForName(fileName);
    auto* file = new CBufferedFileReader(fileName, directory, mode_, false, limit);
    reader_ = file;
    refusedSize_ = file->getRefusedSize();
    if (!reader_->isValid()) return;
    makeStreamer();
}

void CTextFileInput::makeStreamer() {
    if (mode_ == 1)
        format_ = std::make_unique<CString2ObjStreamer>(reader_.get(), &references_);
    else if (mode_ == 2)
        format_ = std::make_unique<CXMLENV2ObjStreamer>(reader_.get(), &references_);
    else
        format_ = std::make_unique<CByteStream2Obj>(reader_.get(), &references_);
}

CTextFileInput::~CTextFileInput() {
    format_.reset();
    if (mode_ == 2 && !reader_.isNull() && reader_->isValid()) CUtilities::readObjectEndTag(*reader_);
}

bool CTextFileInput::isGood() { return getState() == eGood && format_ != nullptr && format_->isGood(); }

int32_t CTextFileInput::getState() { return format_ ? format_->getState() : eReadWriteError; }

uint32_t CTextFileInput::getPosition() { return format_ ? format_->getPosition() : 0; }

void CTextFileInput::setPosition(uint32_t position) {
    if (format_) format_->setPosition(position);
}

void CTextFileInput::endObject() {
    if (format_) format_->endObject();
}

ISerContext* CTextFileInput::getContext() { return format_ ? format_->getContext() : nullptr; }

IInputStreamer& CTextFileInput::readChar(char& value) {
    if (forwarding()) format_->readChar(value);
    return *this;
}

IInputStreamer& CTextFileInput::readByteArray(BTI::CByteArray& value) {
    if (forwarding()) format_->readByteArray(value);
    return *this;
}

IInputStreamer& CTextFileInput::readFloat(float& value) {
    if (forwarding()) format_->readFloat(value);
    return *this;
}

IInputStreamer& CTextFileInput::readUShort(uint16_t& value) {
    if (forwarding()) format_->readUShort(value);
    return *this;
}

IInputStreamer& CTextFileInput::readULong(uint32_t& value) {
    if (forwarding()) format_->readULong(value);
    return *this;
}

IInputStreamer& CTextFileInput::readString(std::string& value) {
    if (forwarding()) format_->readString(value);
    return *this;
}

IInputStreamer& CTextFileInput::readShort(int16_t& value) {
    if (forwarding()) format_->readShort(value);
    return *this;
}

IInputStreamer& CTextFileInput::readLong(int32_t& value) {
    if (forwarding()) format_->readLong(value);
    return *this;
}

IInputStreamer& CTextFileInput::readDouble(double& value) {
    if (forwarding()) format_->readDouble(value);
    return *this;
}

IInputStreamer& CTextFileInput::readUChar(unsigned char& value) {
    if (forwarding()) format_->readUChar(value);
    return *this;
}

IInputStreamer& CTextFileInput::readBool(bool& value) {
    if (forwarding()) format_->readBool(value);
    return *this;
}

IInputStreamer& CTextFileInput::readComplexAttribute(CComplexAttribute* attribute) {
    if (forwarding()) format_->readComplexAttribute(attribute);
    return *this;
}

IInputStreamer& CTextFileInput::readCollection(ICollectionAttribute* collection) {
    if (forwarding()) format_->readCollection(collection);
    return *this;
}

IInputStreamer& CTextFileInput::readSimpleAttribute(ISimpleAttribute* attribute) {
    if (forwarding()) format_->readSimpleAttribute(attribute);
    return *this;
}

IInputStreamer& CTextFileInput::readComplexType(IComplexType* object) {
    if (forwarding()) format_->readComplexType(object);
    return *this;
}

IInputStreamer& CTextFileInput::readObject(ISerializable* object) {
    if (forwarding() && object != nullptr) object->read(*this);
    return *this;
}

int32_t CTextFileInput::readBytes(char* buffer, int32_t length) {
    return forwarding() ? format_->readBytes(buffer, length) : 0;
}

}  // namespace SERI
