#include "pla/cfilebaseddevicewriter.h"

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pla/cstoragehandler.h"
#include "seri/attributes.h"

namespace PLA {

CFileBasedDeviceWriter::CFileBasedDeviceWriter(CStorageHandler* handler, const PCC::NodePtr& entry)
    : handler_(handler) {
    TQX_CHECK(handler_ != nullptr && !entry.isNull());
    fileName_ = entry->getName();
}

void CFileBasedDeviceWriter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
}

bool CFileBasedDeviceWriter::writeObject(const SERI::ISerializable& object) {
    if (FSAI::IAbstractFactory::isOwnFile(fileName_)) return false;
    return handler_->storeSerializable(const_cast<SERI::ISerializable*>(&object), fileName_);
}

}  // namespace PLA
