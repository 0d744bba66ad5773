#include "pla/cclassclassinputstreamer.h"

#include "bti/itypedreader.h"
#include "pla/iclassclass.h"
#include "pla/platrace.h"
#include "seri/cstreamingerror.h"
#include "seri/ireference.h"
#include "fatal/assertionfailed.h"

namespace PLA {

CClassClassInputStreamer::CClassClassInputStreamer(BTI::ITypedReader* reader, IClassClass* description)
    : SERI::CByteStream2Obj(reader, &references_), description_(description) {
    TQX_CHECK(description_ != nullptr);
    eeprom_ = description_->getArchiveName() == "Eeprom";
}

SERI::IInputStreamer& CClassClassInputStreamer::readComplexType(SERI::IComplexType* object) {
    // The record comes from outside: a reader that is not good fails the load.
    if (!reader_->isValid()) {
        setState(eReadWriteError);
        return *this;
    }
    if (!eeprom_) {
        std::string className;
        readString(className);
        if (className != object->getClassName()) {
            setState(eBadFormat);
            SERI::CStreamingError::reportBadFormat(reader_->getCurrentPos(), object->getClassName());
            return *this;
        }
        uint16_t id = 0;
        readUShort(id);
        object->setObjectId(id);
        int32_t version = 0;
        readLong(version);
        object->setVersion(version);
    }
    object->read(*this);
    if (!reader_->isValid()) {
        setState(eReadWriteError);
        SERI::CStreamingError::reportReadWriteError(reader_->getCurrentPos(), object->getClassName());
    }
    return *this;
}

void CClassClassInputStreamer::streamReferences() {
    // Each reference once, also when the object and its store both ask.
    for (; streamed_ < references_.size() && getState() == eGood; ++streamed_) {
        SERI::IReference* reference = references_[streamed_];
        IClassClass* target = IClassClass::findByName(reference->getClassName());
        SERI::IComplexType* object = reference->resolve();
        if (!target) {
            // A reference to no class of the catalogue: its object follows in this record.
            if (object) streamComplexType(object);
            if (getState() != eGood) return;
            reference->setReferencedObject(object);
            continue;
        }
        if (!object || !target->loadFromArchive(reference->getReferencedObjectId(), object)) {
            trace(TCSI::TL_ERROR, std::string("CClassClassInputStreamer: referenced object of class ") +
                                      reference->getClassName() + " could not be loaded");
            setState(eReadWriteError);
            return;
        }
        reference->setReferencedObject(object);
    }
}

}  // namespace PLA
