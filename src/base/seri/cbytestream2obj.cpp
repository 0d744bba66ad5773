/*
 * Rebuilds objects from a typed reader by pulling class names, counts and values in the order they
 * are stored. Scalar reads go through readValue(), which turns exhausted input into an error
 * state, while the object and collection reads add checks on names and counts. Attributes and
 * objects are handed this streamer and call back into it for their own contents, so reading is
 * recursive. Errors are not thrown here: they are kept in the state, and callers test isGood()
 * between items.
 */
#include "seri/cbytestream2obj.h"

#include "bti/itypedreader.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstreamingerror.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CByteStream2Obj::CByteStream2Obj(BTI::ITypedReader* reader, std::vector<IReference*>* references)
    : references_(references), reader_(reader) {
    TQX_CHECK(reader != nullptr);
    context_.setStreamer(this);
}

// Every value takes at least one byte: a read that does not move the reader
// found the input exhausted, which is a read error at once.
template <class T>
void CByteStream2Obj::readValue(T& value) {
    const int32_t before = reader_->getCurrentPos();
    if (reader_->isValid()) *reader_ >> value;
    // A reader that is already invalid skips the read, so its position stands still and it ends
    // here too. The test for eGood keeps the first error in place and reports it once, even when
    // many reads follow.
    if (reader_->getCurrentPos() == before && getState() == eGood) {
        setState(eReadWriteError);
        CStreamingError::reportReadWriteError(before, nullptr);
    }
}

uint32_t CByteStream2Obj::getPosition() { return static_cast<uint32_t>(reader_->getCurrentPos()); }

bool CByteStream2Obj::isGood() { return getState() == eGood && reader_->isValid(); }

void CByteStream2Obj::setPosition(uint32_t position) {
    TQX_CHECK(reader_->isValid());
    reader_->setCurrentPos(static_cast<int32_t>(position));
}

IInputStreamer& CByteStream2Obj::readChar(char& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readByteArray(BTI::CByteArray& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readFloat(float& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readUShort(uint16_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readULong(uint32_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readString(std::string& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readShort(int16_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readLong(int32_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readDouble(double& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readUChar(unsigned char& value) {
    // The copy starts from the caller's value, so a read that is skipped leaves that value as it
    // was.
    uint8_t v = value;
    readValue(v);
    value = v;
    return *this;
}

IInputStreamer& CByteStream2Obj::readBool(bool& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CByteStream2Obj::readComplexAttribute(CComplexAttribute* attribute) {
    if (!reader_->isValid()) {
        trace(TCSI::TL_ERROR, std::string("Reader-Error while streaming ComplexAttribute: ") + attribute->getName());
        setState(eReadWriteError);
        return *this;
    }
    std::string className;
    readString(className);
    // The word NULL in place of a class name marks an absent object, and no body follows it. Only
    // an attribute over an owner's pointer can take that; an attribute over an existing object has
    // nothing to clear.
    if (className == "NULL") {
        if (attribute->isPointerForm())
            attribute->setNull();
        else
            refuseNull(attribute);
        return *this;
    }
    // The object has to exist before its body can be read into it. A null result, from the factory
    // or for want of one, counts as bad format, and the body is left unread.
    if (attribute->createObject(className) != nullptr) {
        attribute->read(*this);
    } else {
        setState(eBadFormat);
        CStreamingError::reportBadFormat(reader_->getCurrentPos(), attribute->getName());
    }
    return *this;
}

IInputStreamer& CByteStream2Obj::readCollection(ICollectionAttribute* collection) {
    if (!reader_->isValid()) {
        trace(TCSI::TL_ERROR,
              std::string("Reader-Error while streaming ICollectionAttribute: ") + collection->getName());
        setState(eReadWriteError);
        // The size is cleared so that the collection does not keep a count for items that were
        // never read.
        collection->setSize(0);
        return *this;
    }
    int32_t size = 0;
    readLong(size);
    if (size < 0) {
        // A count from outside: negative is refused before anything is read.
        collection->setSize(0);
        setState(eBadFormat);
        CStreamingError::reportBadFormat(reader_->getCurrentPos(), collection->getName());
        return *this;
    }
    // The count is set first because the collection's read() takes its loop bound from getSize():
    // after a stored 3, CComplexCollection tries at most three items.
    collection->setSize(size);
    collection->read(*this);
    return *this;
}

IInputStreamer& CByteStream2Obj::readSimpleAttribute(ISimpleAttribute* attribute) {
    attribute->read(*this);
    return *this;
}

// An object is stored as its class name, a 16-bit id, a 32-bit version and then its body. The id
// and version are set before object->read() runs, so the body can be read according to the
// version.
IInputStreamer& CByteStream2Obj::readComplexType(IComplexType* object) {
    if (!reader_->isValid()) {
        trace(TCSI::TL_ERROR, std::string("Reader-Error while streaming IComplexType: ") + object->getClassName());
        setState(eReadWriteError);
        return *this;
    }
    std::string className;
    readString(className);
    if (className != object->getClassName()) {
        setState(eBadFormat);
        CStreamingError::reportBadFormat(reader_->getCurrentPos(), object->getClassName());
    }
    uint16_t id = 0;
    readUShort(id);
    object->setObjectId(id);
    int32_t version = 0;
    readLong(version);
    object->setVersion(version);
    object->read(*this);
    return *this;
}

// Raw access goes straight to the reader and bypasses readValue(). No error state is set on a
// short result, so the caller has to look at the returned count.
int32_t CByteStream2Obj::readBytes(char* buffer, int32_t length) { return reader_->readRaw(buffer, length); }

const char* CByteStream2Obj::peekBytes(int32_t& length) { return reader_->peekRaw(length); }

int32_t CByteStream2Obj::skipBytes(int32_t length) { return reader_->skipRaw(length); }

}  // namespace SERI
