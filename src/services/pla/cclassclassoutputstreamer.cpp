#include "pla/cclassclassoutputstreamer.h"

#include "bti/itypedwriter.h"
#include "pla/iclassclass.h"
#include "pla/platrace.h"
#include "seri/cstreamingerror.h"
#include "seri/ireference.h"
#include "tcsi/assertionfailed.h"

namespace PLA {

CClassClassOutputStreamer::CClassClassOutputStreamer(BTI::ITypedWriter* writer, IClassClass* description)
    : SERI::CObj2ByteStream(writer, &references_), description_(description) {
    TQX_CHECK(description_ != nullptr, "pla\\defaultconfig\\cclassclassoutputstreamer");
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
    for (std::size_t i = 0; i < references_.size() && getState() == eGood; ++i) {
        SERI::IReference* reference = references_[i];
        IClassClass* target = IClassClass::findByName(reference->getClassName());
        if (!target) {
            plaTrace(eTraceError, std::string("CClassClassOutputStreamer: referenced class ") +
                                      reference->getClassName() + " not in class catalog");
            setState(eReadWriteError);
            return;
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
