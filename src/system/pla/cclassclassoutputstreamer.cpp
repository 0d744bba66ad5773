#include "pla/cclassclassoutputstreamer.h"

#include "bti/itypedwriter.h"
#include "pla/iclassclass.h"
#include "pla/platrace.h"
#include "seri/cstreamingerror.h"
#include "seri/ireference.h"
#include "fatal/assertionfailed.h"

namespace PLA {

CClassClassOutputStreamer::CClassClassOutputStreamer(BTI::ITypedWriter* writer, IClassClass* description)
    : SERI::CObj2ByteStream(writer, &references_), description_(description) {
    TQX_CHECK(description_ != nullptr);
    eeprom_ = description_->getArchiveName() == "Eeprom";
}

SERI::IOutputStreamer& CClassClassOutputStreamer::writeComplexType(SERI::IComplexType* object) {
    if (!eeprom_) {
        writeString(object->getClassName());
        writeUShort(object->getObjectId());
        writeLong(object->getVersion());
    }
    object->write(*this);
    if (!writerGood()) {
        setState(eReadWriteError);
        SERI::CStreamingError::reportReadWriteError(writer_->getCurrentPos(), nullptr);
    }
    return *this;
}

void CClassClassOutputStreamer::streamReferences() {
    // Each reference once, also when the object and its store both ask.
    for (; streamed_ < references_.size() && getState() == eGood; ++streamed_) {
        SERI::IReference* reference = references_[streamed_];
        IClassClass* target = IClassClass::findByName(reference->getClassName());
        if (!target) {
            // A reference to no class of the catalogue (a packer's parameter
            // set) has its object here, in this record.
            if (SERI::IComplexType* object = reference->getReferencedObject()) streamComplexType(object);
            continue;
        }
        if (!description_->getCascadeStore()) continue;
        SERI::IComplexType* object = reference->getReferencedObject();
        if (!object) continue;
        const bool previous = target->getCascadeStore();
        target->setCascadeStore(true);
        const bool stored = target->storeObject(object);
        target->setCascadeStore(previous);
        if (!stored) {
            setState(eReadWriteError);
            return;
        }
        reference->setReferencedObjectId(object->getObjectId());
    }
}

}  // namespace PLA
