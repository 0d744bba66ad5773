/*
 * Gives streamers one way to handle a nested object, whether it is fixed or sits behind an owner's
 * pointer. Reading and writing go through target(), which looks the pointer up on each call and so
 * sees an object that createObject() has just put there.
 */
#include "seri/ccomplexattribute.h"

#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "seri/istreamer.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CComplexAttribute::CComplexAttribute(const std::string& name, IComplexType* object) : object_(object), name_(name) {
    TQX_CHECK(object != nullptr);
}

CComplexAttribute::CComplexAttribute(const std::string& name, IComplexType** pointer, IComplexTypeFactory* factory)
    : pointer_(pointer), name_(name), factory_(factory), pointerForm_(true) {
    TQX_CHECK(pointer != nullptr);
}

IComplexType* CComplexAttribute::target() const { return pointerForm_ ? *pointer_ : object_; }

IInputStreamer& CComplexAttribute::read(IInputStreamer& streamer) {
    IComplexType* object = target();
    if (object != nullptr) object->read(streamer);
    return streamer;
}

IOutputStreamer& CComplexAttribute::write(IOutputStreamer& streamer) {
    IComplexType* object = target();
    if (object != nullptr) object->write(streamer);
    return streamer;
}

void CComplexAttribute::accept(IStreamer* streamer) {
    TQX_CHECK(streamer != nullptr);
    streamer->streamComplexAttribute(this);
}

const char* CComplexAttribute::getTypeName() {
    IComplexType* object = target();
    // A null pointer has no class to name, so callers test isNull() first.
    TQX_CHECK(object != nullptr);
    return object->getClassName();
}

bool CComplexAttribute::isNull() const { return pointerForm_ && *pointer_ == nullptr; }

IComplexType* CComplexAttribute::createObject(const std::string& className) {
    // A fixed object is returned as it is, without comparing the class name.
    if (!pointerForm_) return object_;
    // The previous object is deleted, so the owner's pointer must hold null or an object created
    // with new.
    delete *pointer_;
    *pointer_ = factory_ != nullptr ? factory_->create(className) : nullptr;
    return *pointer_;
}

void CComplexAttribute::setNull() {
    TQX_CHECK(pointerForm_);
    *pointer_ = nullptr;
}

}  // namespace SERI
