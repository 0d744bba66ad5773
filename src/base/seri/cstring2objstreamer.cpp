/*
 * Fills objects from text by matching the expected names and then letting the object, collection
 * or attribute read itself, which calls back into the value reads here. The reader supplies
 * position and validity, and the streamer's own state records what went wrong. Missing or
 * unparsable input sets eReadWriteError, and text that differs from the description sets
 * eBadFormat. Most structured reads go on after a differing name, so callers have to look at the
 * state and not only at the reader.
 */
#include "seri/cstring2objstreamer.h"

#include <cctype>
#include <cstring>

#include "bti/cbytearray.h"
#include "bti/itypedreader.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstreamingerror.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

namespace {
// The cast matters where char is signed: std::isspace is undefined for negative values other than
// EOF, which bytes above 127 would become.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

CString2ObjStreamer::CString2ObjStreamer(BTI::ITypedReader* reader, std::vector<IReference*>* references)
    : references_(references), reader_(reader) {
    TQX_CHECK(reader != nullptr);
    context_.setStreamer(this);
}

// Attributes added through the context go to the outer streamer, while the values are still parsed
// here. The outer streamer must not be null, as setStreamer checks it.
CString2ObjStreamer::CString2ObjStreamer(BTI::ITypedReader* reader, IStreamer* outer,
                                         std::vector<IReference*>* references)
    : references_(references), reader_(reader) {
    TQX_CHECK(reader != nullptr);
    context_.setStreamer(outer);
}

int32_t CString2ObjStreamer::readerPos() { return reader_->getCurrentPos(); }

bool CString2ObjStreamer::isGood() { return reader_->isValid(); }

void CString2ObjStreamer::setPosition(uint32_t position) { reader_->setCurrentPos(static_cast<int32_t>(position)); }

// A value read that does not move the reader failed (a value that does not
// parse, or no input left): a read error, so the failure is never silent.
template <class T>
void CString2ObjStreamer::readValue(T& value) {
    // The reader returns no result code, so an unmoved position is the sign of failure. An invalid
    // reader is not asked at all and so ends in the same branch.
    const int32_t before = reader_->getCurrentPos();
    if (reader_->isValid()) *reader_ >> value;
    // Only a failure that finds the state still eGood is reported, so one broken value does not
    // bring a report for each value after it.
    if (reader_->getCurrentPos() == before && getState() == eGood) {
        setState(eReadWriteError);
        CStreamingError::reportReadWriteError(before, nullptr);
    }
}

IInputStreamer& CString2ObjStreamer::readChar(char& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readByteArray(BTI::CByteArray& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readFloat(float& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readUShort(uint16_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readULong(uint32_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readString(std::string& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readShort(int16_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readLong(int32_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readDouble(double& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readUChar(unsigned char& value) {
    uint8_t v = value;
    readValue(v);
    value = v;
    return *this;
}

IInputStreamer& CString2ObjStreamer::readBool(bool& value) {
    readValue(value);
    return *this;
}

// A short read shows only in the returned count; the state is not changed.
int32_t CString2ObjStreamer::readBytes(char* buffer, int32_t length) { return reader_->readRaw(buffer, length); }

char CString2ObjStreamer::next() {
    // Zero comes back when the reader stores nothing, as CStringBufferReader does at its end.
    char c = 0;
    *reader_ >> c;
    return c;
}

char CString2ObjStreamer::skipAndRead() {
    char c = next();
    while (reader_->isValid() && isSpace(c)) c = next();
    return c;
}

// Consumes the name and the character that ends the comparison, which must be whitespace for
// success. For the name "Foo", the text "Foo 12" leaves the reader at the 1, while "Food" stops at
// the d and gives false.
bool CString2ObjStreamer::matchName(const char* name) {
    char c = skipAndRead();
    size_t i = 0;
    const size_t length = std::strlen(name);
    while (i < length && c == name[i] && reader_->isValid()) {
        ++i;
        c = next();
    }
    return isSpace(c);
}

// Each character that differs from the name, up to the "=", is a bad format;
// a text that ends before the "=" is a read error (false).
bool CString2ObjStreamer::compareNameUpToEquals(const char* name) {
    // A difference does not stop the scan, so true means that "=" was found and the reader stands
    // behind it. With the name "Key", the text "Kex=5" sets eBadFormat, reports once for the x and
    // still returns true. A blank before the "=" counts as a difference too.
    const size_t length = std::strlen(name);
    size_t i = 0;
    char c = skipAndRead();
    while (c != '=') {
        if (!reader_->isValid()) {
            setState(eReadWriteError);
            return false;
        }
        if (i >= length || name[i] != c) {
            setState(eBadFormat);
            CStreamingError::reportBadFormat(readerPos(), nullptr);
        }
        ++i;
        c = next();
    }
    return true;
}

// Entry test of the structured reads: with no input left they return before touching the object or
// attribute.
bool CString2ObjStreamer::structuredCheck() {
    if (reader_->isValid()) return true;
    setState(eReadWriteError);
    return false;
}

IInputStreamer& CString2ObjStreamer::readComplexType(IComplexType* object) {
    if (!structuredCheck()) return *this;
    if (!matchName(object->getClassName())) {
        // The text is left unread from here; made visible, not an error state.
        trace(TCSI::TL_ERROR, std::string("CString2ObjStreamer: class name differs from ") + object->getClassName());
        return *this;
    }
    // Starts from the current id, so a number that does not parse leaves the object's id as it
    // was.
    uint16_t id = object->getObjectId();
    readValue(id);
    object->setObjectId(id);
    object->read(*this);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readSimpleAttribute(ISimpleAttribute* attribute) {
    if (!structuredCheck()) return *this;
    if (!compareNameUpToEquals(attribute->getName())) return *this;
    // Reached after a differing name too, so the value is consumed and the reader stays in step
    // with the text.
    attribute->read(*this);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readCollection(ICollectionAttribute* collection) {
    if (!structuredCheck()) return *this;
    matchName(collection->getName());
    // Stays 0 if the count does not parse; the collection is then read as empty and the error is
    // in the state.
    int32_t size = 0;
    readValue(size);
    // Skips the rest up to and including the "=", so that the first element is read from behind
    // it.
    while (reader_->isValid() && next() != '=') {
    }
    if (size < 0) {
        // A count from outside: negative is refused.
        collection->setSize(0);
        setState(eBadFormat);
        CStreamingError::reportBadFormat(readerPos(), collection->getName());
        return *this;
    }
    // The size has to be set before the read, because collections such as CSimpleCollection use it
    // as their loop limit.
    collection->setSize(size);
    collection->read(*this);
    return *this;
}

IInputStreamer& CString2ObjStreamer::readComplexAttribute(CComplexAttribute* attribute) {
    if (!structuredCheck()) return *this;
    if (!compareNameUpToEquals(attribute->getName())) return *this;
    // The token runs to the next whitespace, which is consumed, or to the end of the input.
    std::string token(1, skipAndRead());
    while (reader_->isValid()) {
        const char c = next();
        if (isSpace(c)) break;
        token += c;
    }
    if (token == "NULL") {
        // Only the pointer form can become null; the other form goes to refuseNull. Nothing more
        // is read for the attribute in either case.
        if (attribute->isPointerForm())
            attribute->setNull();
        else
            refuseNull(attribute);
        return *this;
    }
    // The object must exist before the attribute reads into it; a token from which none can be
    // created is a bad format.
    if (attribute->createObject(token) != nullptr) {
        attribute->read(*this);
    } else {
        setState(eBadFormat);
        CStreamingError::reportBadFormat(readerPos(), nullptr);
    }
    return *this;
}

}  // namespace SERI
