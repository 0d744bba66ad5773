/*
 * Streams a reference as an alias and an id, and enters it in the streamer's table so that the
 * object itself is streamed later.
 */
#include "seri/ireference.h"

#include "seri/attributes.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace SERI {

IReference::IReference() = default;

IReference::IReference(const std::string& className, const std::string& alias) : className_(className), alias_(alias) {}

// The table keeps a bare pointer, so this reference must stay alive until streamReferences has
// run.
IInputStreamer& IReference::read(IInputStreamer& streamer) {
    streamer.addReference(this);
    return IComplexType::read(streamer);
}

IOutputStreamer& IReference::write(IOutputStreamer& streamer) {
    streamer.addReference(this);
    return IComplexType::write(streamer);
}

void IReference::describeAttributes(ISerContext& context) {
    SERI::addAttribute(context, "Alias", alias_);
    // This is the id of the referenced object, not the reference's own objectId_.
    SERI::addAttribute(context, "ObjectId", referencedObjectId_);
}

// Null clears the pointer but keeps the last id.
void IReference::setReferencedObject(IComplexType* object) {
    referencedObject_ = object;
    if (object != nullptr) referencedObjectId_ = object->getObjectId();
}

void IReference::deleteReferencedObject() {
    delete referencedObject_;
    referencedObject_ = nullptr;
}

// Class name and object pointer do not count.
bool IReference::operator==(const IReference& other) const {
    return objectId_ == other.objectId_ && referencedObjectId_ == other.referencedObjectId_ && alias_ == other.alias_;
}

}  // namespace SERI
