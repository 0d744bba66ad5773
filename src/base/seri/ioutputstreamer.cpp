/*
 * Guards the writing side of a streamer: each entry point forwards to its write method only while
 * the state is good, so output stops after the first failure that sets the state. References
 * register themselves while they are written, and streamReferences then writes the objects they
 * point to.
 */
#include "seri/ioutputstreamer.h"

#include "seri/cfixedpointvalue.h"
#include "seri/icomplextype.h"
#include "seri/ireference.h"

namespace SERI {

IStreamer& IOutputStreamer::streamObject(ISerializable* object) {
    if (getState() == eGood) writeObject(object);
    return *this;
}

IStreamer& IOutputStreamer::streamComplexAttribute(CComplexAttribute* attribute) {
    if (getState() == eGood) writeComplexAttribute(attribute);
    return *this;
}

IStreamer& IOutputStreamer::streamCollection(ICollectionAttribute* collection) {
    if (getState() == eGood) writeCollection(collection);
    return *this;
}

IStreamer& IOutputStreamer::streamComplexType(IComplexType* object) {
    if (getState() == eGood) writeComplexType(object);
    return *this;
}

IStreamer& IOutputStreamer::streamSimpleAttribute(ISimpleAttribute* attribute) {
    if (getState() == eGood) writeSimpleAttribute(attribute);
    return *this;
}

void IOutputStreamer::streamReferences() {
    std::vector<IReference*>* table = getReferenceTable();
    if (table == nullptr) return;
    // By index: the table may grow while it is walked.
    for (size_t i = 0; i < table->size() && getState() == eGood; ++i) {
        // A reference without an object adds nothing to the stream, not even a marker.
        IComplexType* object = (*table)[i]->getReferencedObject();
        if (object != nullptr) streamComplexType(object);
    }
}

// Dividing by a power of two is exact here: raw 3072 gives 1.5, which readValueObject turns back
// into 3072.
IOutputStreamer& IOutputStreamer::writeValueObject(const CFixedPointValue& value) {
    return writeDouble(value.raw / 2048.0);
}

// The state is not looked at between bytes; a count of 0 writes nothing.
IOutputStreamer& IOutputStreamer::writeUChars(const unsigned char* values, size_t count) {
    for (size_t i = 0; i < count; ++i) writeUChar(values[i]);
    return *this;
}

// Null is skipped silently and leaves the state as it was.
IOutputStreamer& IOutputStreamer::writeObject(ISerializable* object) {
    if (object != nullptr) object->write(*this);
    return *this;
}

}  // namespace SERI
