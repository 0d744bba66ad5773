#include "pla/carchivebaseddevicewriter.h"

#include "fatal/assertionfailed.h"
#include "pla/cinternalstorage.h"
#include "pla/cstoragehandler.h"
#include "plai/caccesssynch.h"
#include "seri/attributes.h"

namespace PLA {

CArchiveBasedDeviceWriter::CArchiveBasedDeviceWriter(CStorageHandler* handler, const PCC::NodePtr& entry)
    : handler_(handler) {
    TQX_CHECK(handler_ != nullptr && !entry.isNull());
    className_ = CInternalStorage::classNameOf(*entry);
    TQX_CHECK(!className_.empty() && CInternalStorage::objectIdOf(*entry, objectId_));
}

void CArchiveBasedDeviceWriter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ClassName", className_);
}

bool CArchiveBasedDeviceWriter::writeObject(const SERI::ISerializable& object) {
    auto* complex = dynamic_cast<SERI::IComplexType*>(const_cast<SERI::ISerializable*>(&object));
    if (complex == nullptr || objectId_ == 0) return false;
    complex->setObjectId(objectId_);
    PLAI::CAccessSynch synch;
    handler_->storeObjectOfClass(complex, &synch, className_.c_str());
    synch.wait();
    return synch.isSuccessful();
}

}  // namespace PLA
