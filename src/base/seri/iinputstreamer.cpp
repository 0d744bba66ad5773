/*
 * Guards the reading side of a streamer: each entry point passes its argument to the matching read
 * method only while the state is good, so after a failure later calls fall through. Complex
 * attributes, collections and complex types also share one depth count. References gather in a
 * table as they are read, and streamReferences then reads the objects they stand for.
 */
#include "seri/iinputstreamer.h"

#include <cmath>
#include <string>

#include "seri/ccomplexattribute.h"
#include "seri/cfixedpointvalue.h"
#include "seri/cstreamingerror.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/ireference.h"
#include "seri/seritrace.h"

namespace SERI {

// True obliges the caller to lower depth_ after its read; a refusal leaves depth_ unchanged. With
// 100 levels open the next one sets eBadFormat, which bounds the recursion that nested input can
// cause.
bool IInputStreamer::enterNested(const char* name) {
    if (depth_ >= MAX_NESTING) {
        trace(TCSI::TL_ERROR, std::string("Objects nested too deeply at: ") + (name != nullptr ? name : ""));
        setState(eBadFormat);
        return false;
    }
    ++depth_;
    return true;
}

IStreamer& IInputStreamer::streamObject(ISerializable* object) {
    if (getState() == eGood) readObject(object);
    return *this;
}

IStreamer& IInputStreamer::streamComplexAttribute(CComplexAttribute* attribute) {
    if (getState() == eGood && enterNested(attribute->getName())) {
        readComplexAttribute(attribute);
        --depth_;
    }
    return *this;
}

IStreamer& IInputStreamer::streamCollection(ICollectionAttribute* collection) {
    if (getState() == eGood && enterNested(collection->getName())) {
        readCollection(collection);
        --depth_;
    }
    return *this;
}

IStreamer& IInputStreamer::streamComplexType(IComplexType* object) {
    if (getState() == eGood && enterNested(object->getClassName())) {
        readComplexType(object);
        --depth_;
    }
    return *this;
}

IStreamer& IInputStreamer::streamSimpleAttribute(ISimpleAttribute* attribute) {
    if (getState() == eGood) readSimpleAttribute(attribute);
    return *this;
}

void IInputStreamer::streamReferences() {
    std::vector<IReference*>* table = getReferenceTable();
    if (table == nullptr) return;
    // By index: reading a referenced object may add references of its own.
    for (size_t i = 0; i < table->size() && getState() == eGood; ++i) {
        // Copied out first, since growth of the table during the read can move its storage.
        IReference* reference = (*table)[i];
        IComplexType* object = reference->resolve();
        if (object != nullptr) streamComplexType(object);
        // Follows the read because IReference copies the object's id here, and the read may set
        // that id.
        reference->setReferencedObject(object);
    }
}

IInputStreamer& IInputStreamer::readValueObject(CFixedPointValue& value) {
    double x = 0.0;
    readDouble(x);
    const double scaled = std::trunc(x * 2048.0);
    // An x of 1.5 gives 3072, and 1048576 or more ends at INT32_MAX. The limits come before the
    // cast, which is undefined for a double outside int32_t. NaN fails both tests and differs from
    // itself, so it becomes 0.
    if (scaled >= 2147483647.0)
        value.raw = INT32_MAX;
    else if (scaled <= -2147483648.0)
        value.raw = INT32_MIN;
    else if (scaled == scaled)
        value.raw = static_cast<int32_t>(scaled);
    else
        value.raw = 0;
    return *this;
}

IInputStreamer& IInputStreamer::readObject(ISerializable* object) {
    if (object != nullptr) object->read(*this);
    return *this;
}

void IInputStreamer::refuseNull(CComplexAttribute* attribute) {
    setState(eBadFormat);
    CStreamingError::reportBadFormat(static_cast<int32_t>(getPosition()), attribute->getName());
}

const char* IInputStreamer::peekBytes(int32_t& length) {
    length = 0;
    return nullptr;
}

int32_t IInputStreamer::skipBytes(int32_t) { return 0; }

}  // namespace SERI
